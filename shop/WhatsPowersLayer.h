#pragma once
#include <array>

#include "data/PowerUpConfig.h"
#include "engine/widgets/TableViewDataSource.h"
#include "ui/DialogLayer.h"

class DialogTableView;

// The power-up help: every power-up, one row each in its help order, with the tier backing
// and icon, the title and the explanation from the catalogue. Only a close button.
class WhatsPowersLayer : public DialogLayer, public eng::TableViewDataSource {
public:
    static constexpr int kRowCount = kPowerUpCount;
    static constexpr int kIconTag = 1000;
    static constexpr int kTitleTag = 1001;
    static constexpr int kTextTag = 1002;
    // Power-up indexes in the order of the rows.
    static constexpr std::array<int, kRowCount> kDisplayOrder = powerUpsInOrder<kRowCount>(&PowerUpInfo::helpOrder);

    ENG_CREATE_FUNC(WhatsPowersLayer)
    bool init() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;

    DialogTableView* getTable() const { return table_; }

protected:
    WhatsPowersLayer() = default;

private:
    DialogTableView* table_ = nullptr;
};
