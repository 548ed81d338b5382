/*
 * Moves a scroll view one page at a time, by button, wheel or drag. Buttons and wheel go through
 * go2NextOrPre(), a finished drag through settleAfterDrag(); both slide the container and queue
 * ScrollViewDidEndScroll() for the moment the slide ends. Meanwhile scrollViewDidScroll() follows
 * the offset and reports page changes. Offsets run from zero downwards, so page n rests at minus n
 * page sizes. isAnimating marks a button or wheel move, while isTouching lasts from touch down
 * until the settle is over.
 */
#include "home/GameScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"

namespace {
// Marks the pending end of a move on the container, so that a newer move can find and cancel it.
constexpr int kEndScrollTag = 0x6E5D;
}  // namespace

GameScrollView* GameScrollView::createWithArray(const std::vector<eng::Node*>& items, ScrollViewType type,
                                                int initIndex) {
    auto* v = new (std::nothrow) GameScrollView();
    return eng::finishCreate(v, v && v->initWithArray(items, type, initIndex));
}

bool GameScrollView::initWithArray(const std::vector<eng::Node*>& items, ScrollViewType type, int initIndex) {
    if (!initWithViewSize({0, 0}, nullptr)) return false;
    // Buttons on the pages sit in menus behind the view's priority; they must still see
    // the touch.
    setSwallowsTouches(false);
    // Items and type are stored first because setUpCardPages() reads both.
    setSubNodes(items);
    myType_ = type;
    initIndex_ = initIndex;
    if (type == kScrollViewCardPages) setUpCardPages();
    return true;
}

void GameScrollView::setSubNodes(const std::vector<eng::Node*>& nodes) { subNodes_.assign(nodes.begin(), nodes.end()); }

void GameScrollView::setUpCardPages() {
    const int count = static_cast<int>(subNodes_.size());
    nodesCount_ = (count + 1) / 2;
    if (nodesCount_ <= 1) setTouchEnabled(false);
    initIndex_ = std::max(0, std::min(initIndex_, nodesCount_ - 1));

    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    nodeWidth_ = 0.8f * visible.width;
    nodeHeight_ = 0.84f * visible.height;
    const float w = nodeWidth_, h = nodeHeight_;
    setViewSize({w, h});

    eng::Layer* content = eng::Layer::create();
    content->setContentSize({w, 2 * h});
    for (int i = 0; i < count; ++i) {
        eng::Node* item = subNodes_[static_cast<size_t>(i)].get();
        // Two cards to a row, centred at a quarter and three quarters of the width. The y axis
        // points up, so cards 0 and 1 sit at 1.5 h in the upper half and cards 2 and 3 at 0.5 h in
        // the lower.
        item->setPosition((0.25f + 0.5f * static_cast<float>(i % 2)) * w, (1.5f - static_cast<float>(i / 2)) * h);
        content->addChild(item);
    }
    setContainer(content);
    setDirection(Direction::Vertical);
    setDelegate(this);
    pageIndex = getIndex();
    if (nodesCount_ <= 1) {
        // A single page has nothing to move to: rest on the cards at once.
        setContentOffset({getContentOffset().x, -h});
        pageIndex = getIndex();
        return;
    }
    // The first cards are on the upper page, index 1, so the move that brings them into view from
    // index 0 is a forward one.
    go2NextOrPre(true);
}

bool GameScrollView::onMouseWheel(eng::Vec2 location, eng::Vec2 notches) {
    if (!isShownAt(location)) return false;
    // During a touch or its settle the wheel is taken but moves nothing, so two slides never
    // compete.
    if (isTouching) return true;
    float towardsNext = myType_ == kScrollViewCardPages ? notches.y : notches.x - notches.y;
    if (towardsNext != 0) go2NextOrPre(towardsNext > 0);
    return true;
}

int GameScrollView::getIndex() const {
    if (nodeHeight_ <= 0) return 0;
    // Adding half a page makes the index change midway between pages. With a height of 400, an
    // offset of -150 gives 350 / 400, page 0, and -250 gives 450 / 400, page 1.
    int t = static_cast<int>(nodeHeight_ / 2 - getContentOffset().y);
    return static_cast<int>(static_cast<float>(t) / nodeHeight_);
}

int GameScrollView::getCurThemeIndex() const {
    int w = static_cast<int>(nodeWidth_);
    if (w == 0) return 0;
    return static_cast<int>(nodeWidth_ / 2 - getContentOffset().x) / w;
}

int GameScrollView::indexFromOffset() const {
    return myType_ == kScrollViewCardPages ? getIndex() : getCurThemeIndex();
}

int GameScrollView::clampCardPage(int index) const {
    // The content is two pages high; a single page of cards is the upper one.
    int lowest = nodesCount_ <= 1 ? 1 : 0;
    // One page of cards allows only index 1; two or more allow 0 and 1.
    int highest = std::max(lowest, std::min(1, nodesCount_ - 1));
    return std::max(lowest, std::min(highest, index));
}

void GameScrollView::go2NextOrPre(bool forward) {
    int c = indexFromOffset();
    int first = 0;
    int last = static_cast<int>(subNodes_.size()) - 1;
    if (myType_ == kScrollViewCardPages) {
        // Card pages hold two items each, so their last page is the upper one; a single
        // page of cards has no lower page to move to.
        first = clampCardPage(0);
        last = std::min(last, 1);
    }
    if (forward && c >= last) return;
    if (!forward && c <= first) return;
    if (isDragging() || isAnimating) return;

    isAnimating = true;
    stopDeceleration();
    // Drops every timer scheduled on this view, so a subclass timer would not outlive a page move.
    unscheduleAllSelectors();
    getContainer()->stopActionByTag(kEndScrollTag);
    int target = forward ? c + 1 : c - 1;
    eng::Vec2 offset = getContentOffset();
    float seconds;
    if (myType_ == kScrollViewCardPages) {
        offset.y = -static_cast<float>(target) * nodeHeight_;
        seconds = kCardPageSeconds;
    } else {
        offset.x = -static_cast<float>(target) * nodeWidth_;
        seconds = kThemePageSeconds;
    }
    setContentOffsetInDuration(offset, seconds);
    endScrollAfter(seconds);
}

void GameScrollView::endScrollAfter(float seconds) {
    // Run beside the offset slide on the same node, after it: in the frame where both end,
    // the slide reaches its target first and the end of the move snaps from there.
    eng::Node* content = getContainer();
    // An end left over from an earlier move would fire during the new slide, clear isAnimating too
    // soon and snap a card view before it arrives.
    content->stopActionByTag(kEndScrollTag);
    eng::Action* end = eng::Sequence::create(eng::DelayTime::create(seconds),
                                             eng::CallFunc::create([this] { ScrollViewDidEndScroll(); }));
    end->setTag(kEndScrollTag);
    content->runAction(end);
}

void GameScrollView::ScrollViewDidEndScroll() {
    if (isAnimating) {
        isAnimating = false;
        // scrollViewDidScroll() leaves pageIndex alone while a card move runs, so the page reached
        // is read here, before the snap below uses it.
        if (myType_ == kScrollViewCardPages) pageIndex = clampCardPage(getIndex());
    }
    isTouching = false;
    if (myType_ == kScrollViewCardPages) {
        setContentOffset({getContentOffset().x, -nodeHeight_ * static_cast<float>(pageIndex)});
    }
}

bool GameScrollView::onTouchBegan(eng::Touch* touch) {
    bool claimed = ScrollView::onTouchBegan(touch);
    if (claimed) {
        isTouching = true;
        touchBeginOffset = getContentOffset();
    }
    return claimed;
}

void GameScrollView::onTouchEnded(eng::Touch* touch) {
    // Read before the base class handles the end of the touch, which also ends the drag.
    bool wasDragging = isDragging();
    ScrollView::onTouchEnded(touch);
    settleAfterDrag(wasDragging);
}

void GameScrollView::onTouchCancelled(eng::Touch* touch) {
    // A cancelled drag (a scene switch, the window losing focus) still ends on a page, so
    // the view never stays marked as touched.
    bool wasDragging = isDragging();
    ScrollView::onTouchCancelled(touch);
    settleAfterDrag(wasDragging);
}

void GameScrollView::settleAfterDrag(bool wasDragging) {
    if (!wasDragging) {
        isTouching = false;
        return;
    }
    const bool cards = myType_ == kScrollViewCardPages;
    eng::Vec2 offset = getContentOffset();
    int p = static_cast<int>(cards ? offset.y : offset.x);
    int s = static_cast<int>(cards ? nodeHeight_ : nodeWidth_);
    int b = static_cast<int>(cards ? touchBeginOffset.y : touchBeginOffset.x);
    int d = p - b;
    eng::Vec2 mn = getMinContainerOffset(), mx = getMaxContainerOffset();
    float lo = cards ? mn.y : mn.x, hi = cards ? mx.y : mx.x;
    if (static_cast<float>(p) < lo || static_cast<float>(p) > hi) {
        isTouching = false;
        // Card pages spring back through the view's own bounce.
        if (!cards) ScrollViewDidEndScroll();
        return;
    }
    // A page size below one point truncates to 0 and would divide by zero in the remainder below.
    if (s == 0) {
        isTouching = false;
        return;
    }
    stopDeceleration();
    // The remainder takes the sign of p, so for offsets at or below zero p - r is the page edge on
    // the lower-index side.
    int r = p % s;
    int q = s / 4;
    int target, distance;
    // Picks the higher-index edge for a long drag forward or a short one back. With pages of 260
    // the quarter is 65: from -260, a drag to -350 has d = -90 and r = -90 and goes on to -520,
    // 170 points away; a drag to -230 has d = 30 and returns to -260. A drag to -160 has d = 100
    // and takes the other branch, to 0.
    if (d < -q || (d >= 1 && d < q)) {
        target = p - r - s;
        distance = r + s;
    } else {
        target = p - r;
        distance = std::abs(r);
    }
    eng::Vec2 to = offset;
    (cards ? to.y : to.x) = static_cast<float>(target);
    float seconds = static_cast<float>(distance) / kSettleSpeed;
    setContentOffsetInDuration(to, seconds);
    endScrollAfter(seconds);
}

void GameScrollView::scrollViewDidScroll(eng::ScrollView*) {
    const bool cards = myType_ == kScrollViewCardPages;
    eng::Vec2 offset = getContentOffset();
    eng::Vec2 mn = getMinContainerOffset(), mx = getMaxContainerOffset();
    float v = cards ? offset.y : offset.x;
    float lo = cards ? mn.y : mn.x, hi = cards ? mx.y : mx.x;
    // Beyond the ends, as in a bounce, no page change is reported.
    if (v < lo || v > hi) return;
    if (cards && isAnimating) return;
    int idx = indexFromOffset();
    if (idx != pageIndex) {
        // The listener is called while pageIndex still holds the page being left, so it must take
        // the new page from the offset-based getters.
        if (indexDelegate) indexDelegate->indexChanged(this);
        pageIndex = idx;
    }
}
