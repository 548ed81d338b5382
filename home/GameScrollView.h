#pragma once
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/widgets/ScrollView.h"
#include "home/GameScrollViewDelegate.h"
#include "home/ScrollViewType.h"

// A scroll view that moves page by page. A drag of more than a quarter page towards the
// higher pages moves on one page, one of at least a quarter page back moves back one, and
// anything shorter returns to the page where the touch began. Its listener hears each page
// crossing as the offset passes the middle between two pages.
// Card pages (type 0): page index 1 is the upper page (cards 0 and 1), 0 the lower one.
// The view does not swallow touches, so the card cells' menus behind it still get them.
class GameScrollView : public eng::ScrollView, public eng::ScrollViewDelegate {
public:
    static GameScrollView* createWithArray(const std::vector<eng::Node*>& items, ScrollViewType type, int initIndex);
    // Card pages are laid out here; horizontal pages are left to the subclass.
    virtual bool initWithArray(const std::vector<eng::Node*>& items, ScrollViewType type, int initIndex);

    // Moves one page: forward to the next index, else to the previous one. Refused at the
    // ends, while a finger drags the view and while a move of this kind is running.
    void go2NextOrPre(bool forward);
    // The page under the view: card pages from the y offset, horizontal pages from x.
    int getIndex() const;
    int getCurThemeIndex() const;
    // Ends a move: the view rests exactly on a page.
    void ScrollViewDidEndScroll();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    // One wheel turn moves one page (up: the upper card page; down or right: the next
    // horizontal page), so the wheel never leaves the view between two pages.
    bool onMouseWheel(eng::Vec2 location, eng::Vec2 notches) override;

    const std::vector<eng::RefPtr<eng::Node>>& getSubNodes() const { return subNodes_; }
    void setSubNodes(const std::vector<eng::Node*>& nodes);
    ScrollViewType getMyType() const { return myType_; }
    void setMyType(ScrollViewType t) { myType_ = t; }
    int getNodesCount() const { return nodesCount_; }
    void setNodesCount(int n) { nodesCount_ = n; }
    float getNodeWidth() const { return nodeWidth_; }
    void setNodeWidth(float w) { nodeWidth_ = w; }
    float getNodeHeight() const { return nodeHeight_; }
    void setNodeHeight(float h) { nodeHeight_ = h; }
    int getInitIndex() const { return initIndex_; }
    void setInitIndex(int i) { initIndex_ = i; }

    // How long the moves of go2NextOrPre take, and the speed of a settle (points a second).
    static constexpr float kThemePageSeconds = 0.2f;
    static constexpr float kCardPageSeconds = 0.1f;
    static constexpr float kSettleSpeed = 1500;

    // The page the view considers current.
    int pageIndex = 0;
    // A move started by go2NextOrPre is running.
    bool isAnimating = false;
    // A touch went down on the view and is not finished yet.
    bool isTouching = false;
    eng::Vec2 touchBeginOffset;
    // Not owned; set by the owner.
    GameScrollViewDelegate* indexDelegate = nullptr;

protected:
    GameScrollView() = default;
    void setUpCardPages();
    // The index that the offset shows, for this view's type.
    int indexFromOffset() const;
    // The page index a card view may rest on.
    int clampCardPage(int index) const;
    void settleAfterDrag(bool wasDragging);
    void endScrollAfter(float seconds);

private:
    std::vector<eng::RefPtr<eng::Node>> subNodes_;
    ScrollViewType myType_ = kScrollViewCardPages;
    int nodesCount_ = 0;
    float nodeWidth_ = 0;
    float nodeHeight_ = 0;
    int initIndex_ = 0;
};
