#pragma once
#include "engine/core/Geometry.h"

namespace eng {

class TableView;
class TableViewCell;

// Supplies a table view's cells. Not owned by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell (unless tableCellSizeForIndex says otherwise).
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { return cellSizeForTable(table); }
    // The cell to show at idx: usually table->dequeueCell(), refilled, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace eng
