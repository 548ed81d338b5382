/*
 * Shows a long list with only the cells in view, recycling those that scroll out.
 * updateContentSize() asks the data source for the sizes and turns them into running start
 * positions, which the index and offset lookups share. Each scroll reaches onScroll(), where
 * layoutVisibleCells() moves cells that left the view to `cellsFreed_` and fetches the missing
 * ones from the data source, which can reuse freed cells through dequeueCell(). `cellsUsed_` must
 * stay sorted by index, since lookups search it by halves. Touch handling follows one highlighted
 * cell until it is tapped, dragged or recycled.
 */
#include "engine/widgets/TableView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace eng {

TableView::TableView() = default;

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* t = new TableView();
    // Set before initialisation, so the data source is in place for the first size calculation.
    t->dataSource_ = dataSource;
    bool ok = t->initWithViewSize(viewSize, container);
    if (ok) t->updateContentSize();
    return finishCreate(t, ok);
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    direction_ = Direction::Vertical;
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // With no cells in use the reload is skipped; the next updateContentSize() notices the new
    // order by comparing it with `laidOutOrder_`.
    if (!cellsUsed_.empty()) reloadData();
}

void TableView::setDirection(Direction d) {
    if (d == direction_) return;
    ScrollView::setDirection(d);
    if (laidOutOnce_) reloadData();
}

// `positions_` holds one entry more than there are cells, the last being the total length.
unsigned TableView::cellCount() const { return positions_.empty() ? 0 : static_cast<unsigned>(positions_.size() - 1); }

// Builds the table of starts: cells 40, 60 and 50 long give 0, 40, 100, 150. Any direction other
// than Horizontal is laid out vertically. The container is sized before it is placed, because the
// offset limits depend on its size.
void TableView::updateContentSize() {
    positions_.clear();
    unsigned n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    const bool horizontal = direction_ == Direction::Horizontal;
    float pos = 0;
    positions_.reserve(n + 1);
    for (unsigned i = 0; i < n; ++i) {
        positions_.push_back(pos);
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        pos += horizontal ? s.width : s.height;
    }
    positions_.push_back(pos);
    Size size = horizontal ? Size(pos, viewSize_.height) : Size(viewSize_.width, pos);
    setContentSize(size);

    if (!laidOutOnce_ || laidOutDirection_ != direction_ || laidOutOrder_ != fillOrder_) {
        laidOutOnce_ = true;
        laidOutDirection_ = direction_;
        laidOutOrder_ = fillOrder_;
        // Open on the first cells: the left end, or the top of a vertical table.
        placeContainer(horizontal ? Vec2(0, 0) : Vec2(0, getMinContainerOffset().y));
    } else {
        // A reload keeps the scroll position, but a list that has become shorter may no longer
        // reach that far, so the offset is clamped.
        placeContainer(clampOffset(getContentOffset()));
    }
}

void TableView::reloadData() {
    for (RefPtr<TableViewCell>& c : cellsUsed_) {
        TableViewCell* cell = c.get();
        // The delegate is told before reset(), while the cell still has its old state.
        // `cellsUsed_` keeps its reference until the loop is over.
        if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
        cellsFreed_.push_back(cell);
        cell->reset();
        if (cell->getParent() == container_.get()) container_->removeChild(cell, true);
    }
    cellsUsed_.clear();
    // The cell may now be recycled, so later touch events must not act on it.
    touchedCell_ = nullptr;
    updateContentSize();
    // The container was placed silently, so this call is what fetches the cells and tells the
    // scroll delegate.
    onScroll();
}

void TableView::insertCellAtIndex(unsigned) { reloadData(); }
void TableView::removeCellAtIndex(unsigned) { reloadData(); }

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front().get();
    // The autoreleased reference keeps the cell alive for the caller once the list drops its own.
    cell->retain();
    cell->autorelease();
    cellsFreed_.erase(cellsFreed_.begin());
    return cell;
}

// Finds only cells now in use; an index scrolled out of view gives nullptr.
TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    return it != cellsUsed_.end() && (*it)->getIdx() == idx ? it->get() : nullptr;
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    if (idx >= cellCount()) return {};
    float start = positions_[idx];
    if (direction_ == Direction::Horizontal) return {start, 0};
    if (fillOrder_ == VerticalFillOrder::TopDown) {
        // Index 0 sits at the top while y grows upwards, so the start is measured down from the
        // container's height. With cells 40, 60 and 50 long, cell 1 lies at 150 - 40 - 60 = 50.
        float size = positions_[idx + 1] - positions_[idx];
        return {0, getContainerSize().height - start - size};
    }
    return {0, start};
}

// Clamps to the nearest cell instead of failing: a position before the start gives 0, one past the
// end the last cell. With starts 0, 40, 100, position 40 gives cell 1, as a boundary belongs to
// the cell that begins there.
unsigned TableView::indexFromPosition(float pos) const {
    unsigned n = cellCount();
    if (n == 0) return TableViewCell::kInvalidIndex;
    if (pos <= 0) return 0;
    // The last start at or before pos.
    auto it = std::upper_bound(positions_.begin(), positions_.end() - 1, pos);
    unsigned idx = static_cast<unsigned>(it - positions_.begin()) - 1;
    return std::min(idx, n - 1);
}

unsigned TableView::indexFromOffset(Vec2 p) const {
    unsigned n = cellCount();
    if (n == 0) return TableViewCell::kInvalidIndex;
    float pos;
    if (direction_ == Direction::Horizontal) {
        pos = p.x;
    } else if (fillOrder_ == VerticalFillOrder::TopDown) {
        pos = getContainerSize().height - p.y;
    } else {
        pos = p.y;
    }
    // Unlike indexFromPosition(), a point outside the cells gives no index, so a tap on empty
    // space picks nothing.
    if (pos < 0 || pos > positions_.back()) return TableViewCell::kInvalidIndex;
    return indexFromPosition(pos);
}

void TableView::setIndexForCell(unsigned idx, TableViewCell* cell) {
    // offsetFromIndex() gives a bottom-left corner, so the anchor must match it.
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

// Takes one cell out of use. A highlight is ended first, so that `touchedCell_` never points to a
// cell waiting for reuse.
void TableView::moveCellOutOfSight(TableViewCell* cell) {
    if (touchedCell_ == cell) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
        touchedCell_ = nullptr;
    }
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // Holds the cell while it passes between the two lists, since the erase drops a reference.
    RefPtr<TableViewCell> keep(cell);
    cellsUsed_.erase(std::remove_if(cellsUsed_.begin(), cellsUsed_.end(),
                                    [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; }),
                     cellsUsed_.end());
    cellsFreed_.push_back(cell);
    cell->reset();
    if (cell->getParent() == container_.get()) container_->removeChild(cell, true);
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (!dataSource_ || idx >= cellCount()) return;
    // The old cell is freed before the data source is asked, so it can be dequeued again for this
    // same index.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // The index stays without a cell, and the next layout asks for it again.
    if (!cell) return;
    // A data source may hand back a cell it already uses elsewhere.
    if (cell->getIdx() != TableViewCell::kInvalidIndex && cellAtIndex(cell->getIdx()) == cell) {
        moveCellOutOfSight(cell);
        cellsFreed_.pop_back();
    }
    cellsFreed_.erase(std::remove_if(cellsFreed_.begin(), cellsFreed_.end(),
                                     [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; }),
                      cellsFreed_.end());
    setIndexForCell(idx, cell);
    // Inserting at the lower bound keeps the list in index order, which cellAtIndex() and the
    // trimming in layoutVisibleCells() rely on.
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    cellsUsed_.insert(it, cell);
    if (cell->getParent() != container_.get()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        container_->addChild(cell);
    }
}

// Turns the view's window into a range of positions, drops cells outside it from both ends of the
// sorted list, then fills the gaps. Cells still in view are left untouched.
void TableView::layoutVisibleCells() {
    unsigned n = cellCount();
    if (!container_ || !dataSource_) return;
    if (n == 0) {
        while (!cellsUsed_.empty()) moveCellOutOfSight(cellsUsed_.back().get());
        return;
    }
    // A zero scale is replaced by 1, as the offsets are divided by it.
    const float sx = container_->getScaleX() != 0 ? container_->getScaleX() : 1;
    const float sy = container_->getScaleY() != 0 ? container_->getScaleY() : 1;
    const Vec2 off = getContentOffset();
    float start, end;
    if (direction_ == Direction::Horizontal) {
        // The offset goes negative as the content scrolls. Dividing by the scale gives content
        // units: offset -100, scale 2 and a view 200 wide show 50 to 150.
        start = -off.x / sx;
        end = start + viewSize_.width / sx;
    } else {
        float bottom = -off.y / sy;
        float top = bottom + viewSize_.height / sy;
        if (fillOrder_ == VerticalFillOrder::TopDown) {
            float h = getContainerSize().height;
            // Flipped to count from the top: a container 1000 high at offset -800 in a 200 high
            // view has bottom 800 and top 1000, giving 0 to 200. With 50 high cells, that is cells
            // 0 to 3.
            start = h - top;
            end = h - bottom;
        } else {
            start = bottom;
            end = top;
        }
    }
    unsigned first = indexFromPosition(start);
    // A cell that only touches the far edge is not in view.
    unsigned last = indexFromPosition(std::max(start, end - 0.001f));
    while (!cellsUsed_.empty() && cellsUsed_.front()->getIdx() < first) moveCellOutOfSight(cellsUsed_.front().get());
    while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() > last) moveCellOutOfSight(cellsUsed_.back().get());
    for (unsigned i = first; i <= last && i < n; ++i) {
        if (!cellAtIndex(i)) updateCellAtIndex(i);
    }
}

void TableView::onScroll() {
    // Runs before the base class, so the scroll delegate finds the cells already in place.
    layoutVisibleCells();
    ScrollView::onScroll();
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!isVisible()) return false;
    bool claimed = ScrollView::onTouchBegan(touch);
    if (claimed) {
        // Converted to the container's space, so scrolling and zoom are already accounted for.
        unsigned idx = indexFromOffset(container_->convertTouchToNodeSpace(touch));
        touchedCell_ = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
        if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    }
    return claimed;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // The base class has just updated isTouchMoved(). Once the touch counts as a drag, it can no
    // longer end as a tap.
    if (touchedCell_ && isTouchMoved()) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch) {
    if (TableViewCell* cell = touchedCell_) {
        // Cleared before the delegate is called, so a reload or recycling from inside it does not
        // unhighlight the cell a second time.
        touchedCell_ = nullptr;
        if (isVisible() && getViewRect().containsPoint(touch->getLocation()) && tableDelegate_) {
            RefPtr<TableViewCell> keep(cell);  // the delegate may reload the table
            tableDelegate_->tableCellUnhighlight(this, cell);
            tableDelegate_->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch) {
    // A cancelled touch ends the highlight without reporting a tap.
    if (touchedCell_) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
    ScrollView::onTouchCancelled(touch);
}

}  // namespace eng
