#include "home/ProfileLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/MenuItemSprite.h"
#include "engine/input/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "home/AchieveLayer.h"
#include "home/ChangeAvatarLayer.h"
#include "home/CollectsLayer.h"
#include "home/CollectsScrollView.h"
#include "home/InputNameLayer.h"
#include "platform/DesktopStore.h"
#include "platform/IosUtility.h"
#include "screens/home/CollectionsTestSupport.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/ShopLayer.h"
#include "shop/StoreEventHandler.h"
#include "ui/DialogTableView.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/StrokeLabel.h"

namespace {

class ProfileLayerTest : public CollectionsTest {
protected:
    ProfileLayer* openProfile(int index = 1) {
        return openProfileWith(data()->getMyAchieve()->getMyAchieveDict(), index);
    }
    // Takes the dictionary separately so that a test can show a record of a different size from
    // the player's own.
    ProfileLayer* openProfileWith(const AchieveNodeDict& dict, int index) {
        ProfileLayer* p = ProfileLayer::create(dict, index);
        p->setDelegate(&hud);
        return open(p);
    }
    // The statistics rows' texts, scrolling through the whole table.
    std::vector<std::pair<std::string, std::string>> statistics(ProfileLayer* p) {
        std::vector<std::pair<std::string, std::string>> rows;
        DialogTableView* t = p->getTable();
        const unsigned n = p->numberOfCellsInTableView(t);
        const float h = p->cellSizeForTable(t).height;
        // Starts at the minimum offset, where row 0 is in view, and moves one row height per step.
        // The cap at the maximum offset keeps the table within its range, so the last rows may
        // share one offset.
        for (unsigned r = 0; r < n; ++r) {
            eng::Vec2 offset = t->getMinContainerOffset();
            offset.y = std::min(offset.y + h * static_cast<float>(r), t->getMaxContainerOffset().y);
            t->setContentOffset(offset);
            eng::TableViewCell* cell = t->cellAtIndex(r);
            if (!cell) {
                // A placeholder keeps later rows at their own index, so a missing cell fails the
                // comparison for its row instead of crashing the test.
                rows.emplace_back("<missing>", "");
                continue;
            }
            rows.emplace_back(textOf(cell->getChildByTag(ProfileLayer::kStatNameTag)),
                              textOf(cell->getChildByTag(ProfileLayer::kStatValueTag)));
        }
        return rows;
    }
    ScaleSpriteMenuItem* button(ProfileLayer* p, ProfileLayer::ButtonTag tag) {
        ScaleSpriteMenuItem* b = p->getButton(tag);
        // EXPECT rather than ASSERT, since a googletest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_NE(b, nullptr) << tag;
        return b;
    }
};

TEST_F(ProfileLayerTest, ShowsTheBalancesLevelExperienceAndTheCitysProgress) {
    data()->setCurLevel(3);
    // The total that opens level 3 plus half of what the level itself takes puts the bar at 50
    // percent; the tolerance of 1 covers rounding.
    data()->setExperiences(data()->getNeededExpForLevel(3) + data()->getNeededExpInLevel(3) / 2);
    cityWith(2, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    ProfileLayer* p = openProfile(2);
    EXPECT_EQ(p->getCoinsLabel()->getString(), std::to_string(coins()));
    EXPECT_EQ(p->getCashLabel()->getString(), std::to_string(cash()));
    EXPECT_EQ(p->getPUCountLabel()->getString(), std::to_string(data()->getTotalPUCount()));
    EXPECT_EQ(p->getLevelLabel()->getString(), "3");
    // The label sets the lifetime total against the total for level 4, whereas the bar measures
    // only the part gained inside level 3.
    EXPECT_EQ(p->getExpLabel()->getString(),
              std::to_string(data()->getExperiences()) + " /" + std::to_string(data()->getNeededExpForLevel(4)));
    EXPECT_NEAR(p->getExpProgress()->getPercentage(), 50, 1);
    // Pieces 0, 1, 2 and 11 are held. The second copy of piece 11 does not count again.
    EXPECT_EQ(p->getCurCollects()->getString(), "4/12");
    EXPECT_EQ(p->getNameLabel(), nullptr) << "no name yet, no name label";
}

TEST_F(ProfileLayerTest, ThePlusButtonsOpenTheShopPagesAndTheStoreOverTheProfile) {
    StoreEventHandler::install();
    ProfileLayer* p = openProfile();
    struct Case {
        ProfileLayer::ButtonTag button;
        int shopType;  // 0: the power-up store
    } cases[] = {
        {ProfileLayer::kCoinsPlus, kShopCoins},
        {ProfileLayer::kCashPlus, kShopCash},
        {ProfileLayer::kPowerUpPlus, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tapNode(button(p, c.button)));
        step(0.3);
        // The shop and the power-up store each publish their own current pointer; the shared base
        // type lets one set of checks serve both.
        DialogLayer* opened = c.shopType ? static_cast<DialogLayer*>(ShopLayer::currentShopLayerPointer)
                                         : static_cast<DialogLayer*>(BuyPowerUpLayer::currentBuyPowerUpLayer);
        ASSERT_NE(opened, nullptr);
        if (c.shopType) {
            EXPECT_EQ(ShopLayer::currentShopLayerPointer->getCurType(), c.shopType);
        }
        // With the profile as delegate, whatever is bought there reaches its labels.
        EXPECT_EQ(opened->getDelegate(), p);
        EXPECT_GT(opened->getZOrder(), p->getZOrder()) << "drawn over the profile";
        // The opened screen lies over the profile, so it must be gone before the next plus button
        // can be tapped.
        opened->closeLayer();
        step(0.3);
    }
    EXPECT_TRUE(onScreen(p));

    // A pack bought from the profile's shop shows on the profile, and the HUD hears of it.
    ASSERT_TRUE(tapNode(button(p, ProfileLayer::kCoinsPlus)));
    step(0.3);
    const int coins0 = coins();
    // Scripts the store's answer in advance, so the purchase below completes within the call and
    // the balances can be checked straight away.
    DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
    IosUtility::buyCoin(1, ShopLayer::currentShopLayerPointer);
    EXPECT_EQ(coins(), coins0 + 6000);
    EXPECT_EQ(p->getCoinsLabel()->getString(), std::to_string(coins0 + 6000));
    // Searches for the event instead of comparing the whole list, as the screens opened and closed
    // above may have left entries too.
    EXPECT_NE(std::find(hud.events.begin(), hud.events.end(), "changed"), hud.events.end());
}

TEST_F(ProfileLayerTest, TheStatisticsListTheLifetimeValuesInTheFixedOrder) {
    AchieveNodeDict& dict = data()->getMyAchieve()->getMyAchieveDict();
    ASSERT_EQ(dict.size(), 21u);
    // Gives each entry a value that names its index, so a row's value shows which entry it came
    // from: the first row must read 108, from entry 8.
    for (size_t i = 0; i < dict.size(); ++i) dict.at(i).second->setGeneralValue(static_cast<int>(100 + i));
    ProfileLayer* p = openProfile();
    const std::vector<std::pair<std::string, std::string>> rows = statistics(p);
    ASSERT_EQ(rows.size(), 21u);
    // The order is written out here instead of being read from ProfileLayer::kRowOrder, so a
    // change to that array makes this test fail.
    const int order[] = {8, 7, 9, 15, 0, 5, 14, 6, 13, 2, 4, 3, 1, 11, 12, 10, 17, 16, 20, 19, 18};
    for (size_t r = 0; r < rows.size(); ++r) {
        AchieveNode* n = dict.at(static_cast<size_t>(order[r])).second.get();
        EXPECT_EQ(rows[r].first, n->getName()) << "row " << r;
        EXPECT_EQ(rows[r].second, std::to_string(100 + order[r])) << "row " << r;
    }
    EXPECT_EQ(rows[0].first, "Rounds Played");
}

TEST_F(ProfileLayerTest, ARecordWithFewerOrMoreAchievementsNeverReadsPastItsKeys) {
    const AchieveNodeDict& full = data()->getMyAchieve()->getMyAchieveDict();
    // The row count is capped by the 21 positions in the order: 25 achievements still give 21
    // rows. With 5, only positions 0 to 4 survive, which leaves the order 0, 2, 4, 3, 1.
    struct Case {
        size_t achievements;
        size_t rows;
    } cases[] = {{0, 0}, {5, 5}, {10, 10}, {21, 21}, {25, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.achievements) + " achievements");
        AchieveNodeDict dict;
        for (size_t i = 0; i < c.achievements; ++i) {
            if (i < full.size()) {
                // Reuses the player's own nodes for the first 21 entries; indices from 21 up get
                // made-up nodes with names that must not appear in the table.
                dict.set(full.at(i).first, full.at(i).second.get());
            } else {
                AchieveNode* extra = AchieveNode::create(0, 0);
                extra->setName("Extra " + std::to_string(i));
                dict.set("Extra" + std::to_string(i), extra);
            }
        }
        ProfileLayer* p = openProfileWith(dict, 1);
        const auto rows = statistics(p);
        ASSERT_EQ(rows.size(), c.rows);
        // Only order positions below the count are shown, still in their order.
        std::vector<std::string> expected;
        // Filters the order the way the table should: positions without an achievement are
        // skipped, and the rest close up without gaps.
        for (int o : ProfileLayer::kRowOrder) {
            if (static_cast<size_t>(o) < c.achievements)
                expected.push_back(dict.at(static_cast<size_t>(o)).second->getName());
        }
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.first);
        EXPECT_EQ(names, expected);
        // The layer is closed before `dict` goes out of scope at the end of the pass.
        p->closeLayer();
        step(0.5);
    }
}

TEST_F(ProfileLayerTest, ANewAvatarIsSavedAtOnceAndReachesTheProfileAndItsListener) {
    // Starts from an avatar other than the 9 chosen below, so both the chooser's opening state and
    // the later change can be seen.
    data()->setAvatarIndex(4);
    ProfileLayer* p = openProfile();
    ASSERT_TRUE(tapNode(p->getAvatarItem()));
    EXPECT_EQ(sounds.back(), "click.wav");
    std::vector<ChangeAvatarLayer*> choosers = childrenOf<ChangeAvatarLayer>();
    ASSERT_EQ(choosers.size(), 1u);
    ChangeAvatarLayer* a = choosers[0];
    step(0.3);
    EXPECT_EQ(a->getChosenIndex(), 4);
    a->chooseAvatar(9);
    ASSERT_TRUE(tapNode(a->getOkItem()));
    EXPECT_EQ(data()->getAvatarIndex(), 9);
    EXPECT_EQ(hud.events, std::vector<std::string>{"changed"}) << "the HUD hears it through the profile";
    // The picture has to be looked up again after the change and compared by frame, since the
    // saved index alone does not show that the button was redrawn.
    auto* normal = dynamic_cast<eng::Sprite*>(p->getAvatarItem()->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("Avatar_9.png")));
    // Reloads the data, so the 9 read next has to come from storage and not from memory.
    restartData();
    EXPECT_EQ(data()->getAvatarIndex(), 9) << "saved without waiting for anything else";
}

TEST_F(ProfileLayerTest, ANameEnteredShowsAtOnceWithoutReopening) {
    ProfileLayer* p = openProfile();
    ASSERT_EQ(p->getNameLabel(), nullptr);
    ASSERT_TRUE(tapNode(button(p, ProfileLayer::kNameButton)));
    std::vector<InputNameLayer*> editors = childrenOf<InputNameLayer>();
    ASSERT_EQ(editors.size(), 1u);
    step(0.3);
    // Text goes through the shared input object to the editor that is currently open, which is why
    // the editor gets time to open first.
    eng::TextInput::getInstance().insertText("Ana");
    ASSERT_TRUE(tapNode(editors[0]->getOkItem()));
    // The label did not exist before: the first name creates it, and later names only change its
    // string.
    ASSERT_NE(p->getNameLabel(), nullptr);
    EXPECT_EQ(p->getNameLabel()->getString(), "Ana");
    EXPECT_EQ(hud.events, std::vector<std::string>{"changed"});
    step(0.5);

    // A second change replaces the text of the same label.
    ASSERT_TRUE(tapNode(button(p, ProfileLayer::kPencilButton)));
    step(0.3);
    // The editor starts with the current name, so typing "s" extends "Ana" to "Anas".
    eng::TextInput::getInstance().insertText("s");
    ASSERT_TRUE(tapNode(childrenOf<InputNameLayer>().back()->getOkItem()));
    EXPECT_EQ(p->getNameLabel()->getString(), "Anas");
}

TEST_F(ProfileLayerTest, ClaimsInTheScreensOpenedFromHereRefreshTheProfile) {
    data()->setCurLevel(GameData::kMaxLevel);
    // One copy of each of the twelve pieces makes the set complete, which the claim below needs.
    cityWith(1, std::vector<int>(12, 1));
    ProfileLayer* p = openProfile(1);
    EXPECT_EQ(p->getCurCollects()->getString(), "12/12");
    ASSERT_TRUE(tapNode(button(p, ProfileLayer::kCollectsButton)));
    std::vector<CollectsLayer*> lists = childrenOf<CollectsLayer>();
    ASSERT_EQ(lists.size(), 1u);
    step(0.3);
    EXPECT_EQ(lists[0]->getShownIndex(), 1) << "opens on the profile's city";
    ASSERT_TRUE(tapNode(lists[0]->getClaimItem()));
    // Claiming uses up one copy of each piece, so a set of single copies drops from 12 to 0. The
    // label must show it while the list is still open above the profile.
    EXPECT_EQ(p->getCurCollects()->getString(), "0/12");
    EXPECT_EQ(p->getCashLabel()->getString(), std::to_string(cash()));
    EXPECT_EQ(hud.events, std::vector<std::string>{"changed"});
    lists[0]->closeLayer();
    step(0.5);

    AchieveNode* n = data()->getMyAchieve()->getMyAchieveDict().at(0).second.get();
    // Raises the first achievement exactly to its threshold, which is enough to make it claimable.
    n->setCurValue(n->getNeeded4NextLevel());
    // Drops what the collections part logged, so the list compared at the end belongs to the
    // achievements alone.
    hud.events.clear();
    ASSERT_TRUE(tapNode(button(p, ProfileLayer::kAchieveButton)));
    std::vector<AchieveLayer*> achievements = childrenOf<AchieveLayer>();
    ASSERT_EQ(achievements.size(), 1u);
    step(0.3);
    // Claims by a direct call on entry 0 with factor 1, without going through the table's buttons.
    ASSERT_TRUE(achievements[0]->claimRewardsWithFactor(0, 1.0f));
    EXPECT_EQ(p->getCoinsLabel()->getString(), std::to_string(coins()));
    achievements[0]->closeLayer();
    step(0.5);
    // The HUD still hears that the achievements closed, to re-check its marker.
    EXPECT_EQ(hud.events, (std::vector<std::string>{"changed", "closed"}));
    EXPECT_TRUE(onScreen(p));
}

}  // namespace

namespace {

// Turns a node's own content rectangle into world coordinates, so boxes of nodes under different
// parents can be compared.
eng::Rect worldBox(const eng::Node* n) {
    const eng::Size& s = n->getContentSize();
    return eng::applyTransform({0, 0, s.width, s.height}, n->nodeToWorldTransform());
}

// Shared edges count as inside: a box is within itself.
bool within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Looks at direct children only and returns the first whose text matches, or null when none does.
const eng::Node* labelReading(const eng::Node* parent, const std::string& text) {
    for (const eng::Node* c : parent->getChildren())
        if (nodetext::textOf(c) == text) return c;
    return nullptr;
}

}  // namespace

TEST_F(ProfileLayerTest, TheRowsStayInTheFrameAndTheButtonsWordsOnTheirOwnButton) {
    ProfileLayer* p = openProfile();
    const eng::Rect frame = worldBox(p->getBackground());
    DialogTableView* t = p->getTable();
    for (unsigned r = 0; r < p->numberOfCellsInTableView(t); ++r) {
        eng::TableViewCell* cell = t->cellAtIndex(r);
        // The table is not scrolled here, so rows without a cell at the opening offset are passed
        // over.
        if (!cell) continue;
        for (const eng::Node* c : cell->getChildren())
            EXPECT_TRUE(within(worldBox(c), frame)) << "row " << r << " reaches past the frame";
    }
    struct Case {
        std::string words;
        ProfileLayer::ButtonTag button;
    };
    for (const Case& c :
         {Case{"Collections", ProfileLayer::kCollectsButton}, Case{"Achievements", ProfileLayer::kAchieveButton}}) {
        // The words are children of the background, not of the button, so only their positions tie
        // the two together. That is why the boxes are compared in world space.
        const eng::Node* words = labelReading(p->getBackground(), c.words);
        ASSERT_NE(words, nullptr) << "no \"" << c.words << "\" on its button";
        EXPECT_TRUE(within(worldBox(words), worldBox(button(p, c.button)))) << c.words;
    }
    EXPECT_TRUE(within(worldBox(p->getCurCollects()), worldBox(button(p, ProfileLayer::kCollectsButton))));
}
