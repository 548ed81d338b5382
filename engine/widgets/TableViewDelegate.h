#pragma once
#include "engine/widgets/ScrollViewDelegate.h"

namespace eng {

class TableView;
class TableViewCell;

// Hears taps on a table's cells, and its scrolls. Not owned by the table.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch that began on the cell ended inside the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // A touch went down on the cell / left it or ended.
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell scrolled out of view and goes back to the reuse pool.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

}  // namespace eng
