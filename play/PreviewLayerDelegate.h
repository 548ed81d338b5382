#pragma once

class PreviewCardsLayer;

// The round loop as the preview panel sees it: the panel's button asks it to switch pages.
// The round loop then sets the panel's CurIndex and calls indexChanged(), unless its cards
// are still moving.
class PreviewLayerDelegate {
public:
    virtual ~PreviewLayerDelegate() = default;
    virtual void changeTheIndex(PreviewCardsLayer* layer) = 0;
};
