/*
 * Supplies the icon row with cells: a cell the table hands back is used again, otherwise a new one
 * is created.
 */
#include "shop/PowerUpIconDataSouce.h"

#include "engine/widgets/TableView.h"
#include "shop/PowerUpIcon.h"
#include "shop/PowerUpStoreIcons.h"

eng::Size PowerUpIconDataSouce::cellSizeForTable(eng::TableView*) { return {PowerUpIcon::kSize, PowerUpIcon::kSize}; }

unsigned PowerUpIconDataSouce::numberOfCellsInTableView(eng::TableView*) { return PowerUpStoreIcons::kCount; }

eng::TableViewCell* PowerUpIconDataSouce::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    auto* icon = dynamic_cast<PowerUpIcon*>(table->dequeueCell());
    if (!icon) icon = PowerUpIcon::create();
    // This overload fills the cell for its slot; create() alone leaves it without a picture.
    if (icon) icon->init(static_cast<int>(idx));
    return icon;
}
