#pragma once
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

namespace eng {

// A scroll view of cells in one row or one column, asked of a data source. Only the cells in
// view exist; cells that scroll out go to a reuse pool (dequeueCell). Vertical tables fill
// from the top by default (cell 0 at the top) and open showing their top.
// Touch stages are public and virtual so that a subclass can run the table's or the
// scroll view's handling of each stage on its own (ScrollView::onTouchMoved(touch)).
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* ds) { dataSource_ = ds; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setTableDelegate(TableViewDelegate* d) {
        tableDelegate_ = d;
        ScrollView::setDelegate(d);
    }
    // Same as setTableDelegate.
    void setDelegate(TableViewDelegate* d) { setTableDelegate(d); }
    using ScrollView::setDelegate;
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setDirection(Direction d);

    // Asks the data source again for everything; cells in use go to the reuse pool. The
    // offset is kept where it still fits.
    void reloadData();
    // Recomputes the content size from the data source (the table's creators call it).
    void updateContentSize();
    // A cell from the reuse pool, or nullptr.
    TableViewCell* dequeueCell();
    // The cell on show at idx, or nullptr.
    TableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);

    // Where cell idx sits in the container, and the cell under a container point (or
    // kInvalidIndex).
    Vec2 offsetFromIndex(unsigned idx) const;
    unsigned indexFromOffset(Vec2 offset) const;

    // The cell a touch went down on (highlighted), or nullptr.
    TableViewCell* getTouchedCell() const { return touchedCell_; }
    void setTouchedCell(TableViewCell* cell) { touchedCell_ = cell; }

    size_t getCellsInUseCount() const { return cellsUsed_.size(); }
    size_t getCellsFreeCount() const { return cellsFreed_.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    TableView();
    void onScroll() override;
    void layoutVisibleCells();
    void moveCellOutOfSight(TableViewCell* cell);
    void setIndexForCell(unsigned idx, TableViewCell* cell);
    unsigned cellCount() const;
    // Index from a position along the scrolling axis, counted from the content's start.
    unsigned indexFromPosition(float pos) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<float> positions_;                  // start of each cell along the axis, then the total
    std::vector<RefPtr<TableViewCell>> cellsUsed_;  // sorted by index
    std::vector<RefPtr<TableViewCell>> cellsFreed_;
    TableViewCell* touchedCell_ = nullptr;
    bool laidOutOnce_ = false;
    Direction laidOutDirection_ = Direction::None;
    VerticalFillOrder laidOutOrder_ = VerticalFillOrder::TopDown;
};

}  // namespace eng
