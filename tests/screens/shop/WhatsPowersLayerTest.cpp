/*
 * Reads the power-up help as a player would, by scrolling its table and collecting the rows that
 * come into view. The collected list is compared with PowerUpConfig in the help's own order, once
 * scrolling down and once scrolling back. Both directions matter because rows come and go while
 * the table moves.
 */
#include "shop/WhatsPowersLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PowerUpConfig.h"
#include "engine/widgets/TableViewCell.h"
#include "screens/shop/ShopTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/DialogTableView.h"
#include "ui/StrokeLabelSequence.h"

namespace {

using namespace shoptest;

class WhatsPowersLayerTest : public ShopTest {
protected:
    // Title and text of every row, scrolling the table from the top to its end.
    static std::vector<std::string> rows(DialogTableView* table, bool backwards) {
        // A row that never comes into view keeps its empty string, so the comparison with the
        // expected list fails on it.
        std::vector<std::string> out(WhatsPowersLayer::kRowCount);
        auto read = [&] {
            for (unsigned i = 0; i < WhatsPowersLayer::kRowCount; ++i) {
                eng::TableViewCell* row = table->cellAtIndex(i);
                // Rows outside the view have no cell at this offset; another step of the scroll
                // picks them up.
                if (!row) continue;
                auto* text =
                    dynamic_cast<StrokeLabelSequence<CustomLabel>*>(row->getChildByTag(WhatsPowersLayer::kTextTag));
                out[i] = textOf(row->getChildByTag(WhatsPowersLayer::kTitleTag)) + ": " +
                         (text ? text->getLabel(0)->getString() : "<none>");
            }
        };
        const eng::Vec2 top = table->getMinContainerOffset(), end = table->getMaxContainerOffset();
        for (int s = 0; s <= 20; ++s) {
            // Takes 21 positions from one end to the other. For s = 5, t is 0.25 going forwards
            // and 0.75 going backwards.
            const float t = (backwards ? 20 - s : s) / 20.0f;
            table->setContentOffset({0, top.y + (end.y - top.y) * t});
            read();
        }
        return out;
    }
};

TEST_F(WhatsPowersLayerTest, EveryPowerUpIsListedWithItsTextInTheHelpsOrder) {
    WhatsPowersLayer* help = open(WhatsPowersLayer::create());
    std::vector<std::string> expected;
    // These are indexes into PowerUpConfig, in the order in which the help lists them.
    for (int index : {8, 7, 11, 9, 10, 6, 5, 4, 3, 1, 2}) {
        expected.push_back(std::string(PowerUpConfig[index].title) + ": " + PowerUpConfig[index].description);
    }
    // The two ends are also checked against literal text, since the list above comes from the same
    // table as the screen and would follow a wrong entry there.
    EXPECT_EQ(expected.front(), "WILD DAUB: Daub any Square that isn't covered by an Instant Win!");
    EXPECT_EQ(expected.back(), "MONEY POWER: Adds coins to each card");
    const std::vector<std::string> down = rows(help->getTable(), false);
    EXPECT_EQ(down, expected);
    EXPECT_EQ(rows(help->getTable(), true), expected) << "scrolling back shows the same rows";

    // The first row's explanation is drawn at 0.9 of its size.
    help->getTable()->setContentOffset(help->getTable()->getMinContainerOffset());
    eng::TableViewCell* first = help->getTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getChildByTag(WhatsPowersLayer::kTextTag)->getScale(), 0.9f);
    eng::TableViewCell* second = help->getTable()->cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getChildByTag(WhatsPowersLayer::kTextTag)->getScale(), 1.0f);
}

}  // namespace
