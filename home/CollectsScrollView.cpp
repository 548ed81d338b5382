/*
 * Lays the given nodes side by side in one wide layer and scrolls it horizontally, one page at a
 * time. The base class keeps the nodes and does the paging; the code here supplies what the base
 * leaves out for horizontal pages: page size, container, direction and starting offset.
 */
#include "home/CollectsScrollView.h"

#include <algorithm>
#include <new>

#include "engine/core/Layer.h"

CollectsScrollView* CollectsScrollView::create(const std::vector<eng::Node*>& items, int initIndex) {
    auto* v = new (std::nothrow) CollectsScrollView();
    return eng::finishCreate(v, v && v->initWithArray(items, kScrollViewHorizontalPages, initIndex));
}

bool CollectsScrollView::initWithArray(const std::vector<eng::Node*>& items, ScrollViewType, int initIndex) {
    if (!GameScrollView::initWithArray(items, kScrollViewHorizontalPages, initIndex)) return false;
    const int count = static_cast<int>(items.size());
    setNodesCount(count);
    // With no items, count - 1 is -1 and the outer max still gives 0; with 3 items, a request for
    // page 7 opens page 2.
    setInitIndex(std::max(0, std::min(initIndex, count - 1)));
    setNodeWidth(kPageWidth);
    setNodeHeight(kPageHeight);
    setViewSize({kPageWidth, kPageHeight});

    eng::Layer* content = eng::Layer::create();
    if (!content) return false;
    content->setContentSize({kPageWidth * static_cast<float>(count), kPageHeight});
    for (int i = 0; i < count; ++i) {
        eng::Node* item = items[static_cast<size_t>(i)];
        item->setPosition(kPageWidth / 2 + kPageWidth * static_cast<float>(i), kPageHeight / 2);
        content->addChild(item);
    }
    setContainer(content);
    setDirection(Direction::Horizontal);
    setDelegate(this);
    // Needs the container and the page width set above. Page 2 gives an offset of -520, from which
    // getCurThemeIndex() reads (130 + 520) / 260 = 2.
    setContentOffset({-kPageWidth * static_cast<float>(getInitIndex()), 0});
    pageIndex = getCurThemeIndex();
    // Nothing on the pages takes touches: a drag on the carousel is the carousel's alone.
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}
