#pragma once
#include "engine/widgets/TableViewDataSource.h"

// The cells of the power-up store's icon row: 80 x 80 points, one per icon slot.
class PowerUpIconDataSouce : public eng::TableViewDataSource {
public:
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
};
