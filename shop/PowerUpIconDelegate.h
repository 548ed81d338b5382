#pragma once
#include "engine/widgets/TableViewDelegate.h"

// Touching any icon of the power-up store's row opens the power-up help.
class PowerUpIconDelegate : public eng::TableViewDelegate {
public:
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
};
