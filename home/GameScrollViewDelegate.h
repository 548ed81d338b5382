#pragma once

class GameScrollView;

// Hears when the page under a paging scroll view changes; read the new page from the view
// (getIndex() for card pages, getCurThemeIndex() for horizontal pages).
class GameScrollViewDelegate {
public:
    virtual ~GameScrollViewDelegate() = default;
    virtual void indexChanged(GameScrollView* view) = 0;
};
