/*
 * Checks the dialog that lists what a round earned, offers a bonus for watching a video and closes
 * through its Continue button. The fixture's open() builds the layer from a GameRewards, sets the
 * delegate and starts the show, and tests step time until the groups have popped in before they
 * tap. The video path runs from the button through a question dialog to a fake video, whose
 * finish() triggers the payout, the save and the "+" amounts. The fake video, its ready flag and
 * the close counter live in the fixture, so a test can change them while the dialog is open.
 */
#include "play/RewardsLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GameTheme.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Sprite.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "screens/play/RoundScreenSupport.h"
#include "support/FakeRewardVideo.h"
#include "ui/AlertLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabelSequence.h"
#include "ui/TarnConfig.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

// True when the node and all its ancestors are visible.
bool shown(const eng::Node* n) {
    // Starts at the node itself and walks up to the root, since a hidden ancestor hides everything
    // below it. A null node skips the loop and counts as shown.
    for (; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

using AmountLabel = StrokeLabelSequence<CustomLabel>;

struct Closes : DialogLayerDelegate {
    int closed = 0;
    void dialogLayerClosed(DialogLayer*) override { ++closed; }
    // Has to be defined for the struct to serve as a delegate, but these tests only count
    // closings.
    void gameDataChanged(DialogLayer*) override {}
};

class RewardsLayerTest : public RoundScreenTest {
protected:
    void SetUp() override {
        RoundScreenTest::SetUp();
        // Piece pictures are looked up by frame name, so their atlas must be loaded first. A
        // failed ASSERT in SetUp() also keeps the test body from running.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("AllCollects.plist"));
    }
    void fillVideoSource() {
        // The lambda reads videoReady at every request, so a test can withdraw the video after the
        // source has been set.
        GoogleAdsUtils::setRewardedAdSource([this]() -> GoogleAdsCpp* { return videoReady ? &video : nullptr; });
    }
    RewardsLayer* open(const GameRewards& r, bool complete = false, int theme = 1) {
        RewardsLayer* layer = RewardsLayer::create(r, complete, data()->getThemeByIndex(theme));
        // Passes a failed create() on as null. The delegate is set before the dialog is shown, so
        // no closing can be missed.
        if (!layer) return nullptr;
        layer->setDelegate(&closes);
        layer->showTheDialog();
        return layer;
    }
    static std::string amount(RewardsLayer* layer, int tag, int piece) {
        auto* l = dynamic_cast<AmountLabel*>(layer->getChildByTag(tag));
        return l ? l->getLabel(piece)->getString() : "<none>";
    }
    template <class T>
    T* dialogOnScreen() const {
        // Dialogs are searched among the scene's direct children only, and the first of the wanted
        // type is returned.
        for (eng::Node* c : scene()->getChildren()) {
            if (auto* d = dynamic_cast<T*>(c)) return d;
        }
        return nullptr;
    }
    static eng::Node* labelWithText(eng::Node* root, const std::string& text) {
        // The whole text must match, so looking for "2" does not stop at "2nd". The node itself is
        // tried before its children, depth first.
        if (auto* l = dynamic_cast<eng::LabelProtocol*>(root); l && l->getString() == text) return root;
        for (eng::Node* c : root->getChildren()) {
            if (eng::Node* found = labelWithText(c, text)) return found;
        }
        return nullptr;
    }
    // The "Okay" (right) or "Cancel" (left) button of a question.
    eng::Node* questionButton(UniversalAttentionLayer* q, bool okay) {
        // The cast gives both branches of the conditional one common type.
        eng::Menu* menu = okay ? static_cast<eng::Menu*>(q->getRightMenu()) : q->getLeftMenu();
        return menu->getChildren().front();
    }

    FakeRewardVideo video;
    bool videoReady = true;
    Closes closes;
};

TEST(RewardsOrderTest, BingoPositionsReadAsEnglishOrdinals) {
    // The last digit picks the ending, except that 11, 12 and 13 take "th" in every hundred: 111
    // is "111th" while 101 is "101st". 0 gets no ending.
    struct Case {
        int order;
        const char* text;
    } cases[] = {{0, "0"},       {1, "1st"},     {2, "2nd"},     {3, "3rd"},    {4, "4th"},     {10, "10th"},
                 {11, "11th"},   {12, "12th"},   {13, "13th"},   {14, "14th"},  {21, "21st"},   {22, "22nd"},
                 {23, "23rd"},   {24, "24th"},   {31, "31st"},   {42, "42nd"},  {100, "100th"}, {101, "101st"},
                 {111, "111th"}, {112, "112th"}, {113, "113th"}, {122, "122nd"}};
    for (const Case& c : cases) EXPECT_EQ(RewardsLayer::getOrderString(c.order), c.text) << c.order;
}

TEST_F(RewardsLayerTest, GroupsPopInOneAfterAnother) {
    GameRewards r;
    r.exp = 40;
    r.coins = 150;
    r.cash = 7;
    r.collects[4] = 1;
    r.bingoCount = 2;
    r.daubCount = 31;
    r.bestOrder = 3;
    RewardsLayer* layer = open(r);
    ASSERT_NE(layer, nullptr);
    std::vector<const RewardsLayer::Group*> groups = layer->getElementsArr();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0]->size(), 2u);   // icon and amount
    EXPECT_EQ(groups[3]->size(), 2u);   // icon and the one piece
    EXPECT_EQ(groups[4]->size(), 10u);  // three boxes, badge, three captions, three values
    auto visibleGroups = [&] {
        int n = 0;
        for (const auto* g : groups) {
            bool all = true, none = true;
            // Each node clears one flag: a visible node clears none, a hidden one clears all. A
            // half-shown group ends with both false and fails the check below.
            for (eng::Node* node : *g) (node->isVisible() ? none : all) = false;
            EXPECT_TRUE(all || none);
            n += all ? 1 : 0;
        }
        return n;
    };
    step(0.3);
    EXPECT_EQ(visibleGroups(), 0);
    EXPECT_TRUE(shown(labelWithText(layer, "Rewards")));
    // Groups appear at 0.4, 0.6, 0.8, 1.0 and 1.2 s, in this order.
    for (int expected = 1; expected <= 5; ++expected) {
        // Samples at 0.5, 0.7, 0.9, 1.1 and 1.3 s, each 0.1 s after a group is due, so a group
        // that is late or early by a whole beat is noticed.
        step(0.2);
        EXPECT_EQ(visibleGroups(), expected) << expected;
    }
    // The pop changes the scale, so the last groups get time to finish before scales are compared.
    step(0.3);
    EXPECT_FLOAT_EQ((*groups[3])[1]->getScale(), 0.4f);  // the piece is back at its own scale
    EXPECT_FLOAT_EQ((*groups[0])[1]->getScale(), 1.0f);
    EXPECT_NE(labelWithText(layer, "3rd"), nullptr);
    EXPECT_NE(labelWithText(layer, "31"), nullptr);
    EXPECT_NE(labelWithText(layer, "2"), nullptr);
}

TEST_F(RewardsLayerTest, AmountsShowTheRoundsRate) {
    GameRewards r;
    r.coins = 150;
    r.cash = 5;
    r.exp = 121;
    r.rewardRate = 2.0;
    RewardsLayer* layer = open(r);
    // Read without stepping time: the amounts are already multiplied when the dialog opens, 150 *
    // 2 = 300 and 121 * 2 = 242.
    EXPECT_EQ(amount(layer, RewardsLayer::kCoinTag, 0), "300");
    EXPECT_EQ(amount(layer, RewardsLayer::kCashTag, 0), "10");
    EXPECT_EQ(amount(layer, RewardsLayer::kXpTag, 0), "242");
    // The bonus piece exists from the start but stays empty until a video has paid.
    EXPECT_EQ(amount(layer, RewardsLayer::kCoinTag, 1), "");
}

TEST_F(RewardsLayerTest, PiecesRunLeftToRightInIdOrder) {
    GameRewards r;
    // Three pieces of id 2 and one of id 7. Picture numbers are one higher than the ids, so id 2
    // shows lasvegas_3.png.
    r.collects[2] = 3;
    r.collects[7] = 1;
    RewardsLayer* layer = open(r, true);
    const RewardsLayer::Group& collect = layer->getCollectArr();
    ASSERT_EQ(collect.size(), 5u);  // the icon, four pieces, no "FULL"
    EXPECT_EQ(layer->getRewardCollectsNum(), 4);
    const char* pictures[] = {"lasvegas_3.png", "lasvegas_3.png", "lasvegas_3.png", "lasvegas_8.png"};
    for (int i = 0; i < 4; ++i) {
        auto* piece = static_cast<eng::Sprite*>(collect[i + 1]);
        EXPECT_EQ(piece->displayFrame(), eng::SpriteFrameCache::getInstance().getSpriteFrameByName(pictures[i])) << i;
        // Places are given on a 480 by 640 layout and scaled to 568 by 320: the first piece lands
        // at about 323, and each next one 35.5 points further right.
        EXPECT_FLOAT_EQ(piece->getPositionX(), (273.0f + 30 * i) / 480 * 568) << i;
        EXPECT_FLOAT_EQ(piece->getPositionY(), 238.0f / 640 * 320) << i;
    }
}

TEST_F(RewardsLayerTest, ManyPiecesStayOnScreen) {
    GameRewards r;
    for (int id = 0; id < 12; ++id) r.collects[id] = 1;
    RewardsLayer* layer = open(r);
    const RewardsLayer::Group& collect = layer->getCollectArr();
    ASSERT_EQ(collect.size(), 13u);
    // At the usual 35.5 points, the twelfth piece would stand at about 714, far beyond 568, so a
    // long row has to close up.
    EXPECT_LT(collect.back()->getPositionX(), 568.0f);
    // Starts at 2 because index 0 is the icon. Strictly growing positions mean that no two pieces
    // share a place.
    for (size_t i = 2; i < collect.size(); ++i) EXPECT_GT(collect[i]->getPositionX(), collect[i - 1]->getPositionX());
}

TEST_F(RewardsLayerTest, FullOnlyForACompleteCollectionWithoutNewPieces) {
    struct Case {
        bool complete;
        int pieces;
        bool full;
    } cases[] = {{true, 0, true}, {true, 2, false}, {false, 0, false}, {false, 1, false}};
    for (const Case& c : cases) {
        GameRewards r;
        // Written even when the count is 0, so an entry without pieces must act like no entry at
        // all.
        r.collects[0] = c.pieces;
        RewardsLayer* layer = open(r, c.complete);
        step(1.5);
        eng::Node* full = labelWithText(layer, "FULL");
        EXPECT_EQ(full != nullptr, c.full) << c.complete << " " << c.pieces;
        if (full) {
            EXPECT_TRUE(shown(full));
            // "FULL" belongs to the collection group, as its last node, and so pops in together
            // with the icon.
            EXPECT_EQ(layer->getCollectArr().back(), full);
            EXPECT_FLOAT_EQ(full->getPositionX(), 364.0f / 480 * 568);
        }
        layer->removeFromParent();
    }
}

TEST_F(RewardsLayerTest, VideoButtonOnlyWhereAVideoIsReadyAndAllowed) {
    // The daily limit is 20: after 19 videos the button is still offered, after 20 it is gone.
    struct Case {
        const char* name;
        bool source;  // the video service fills its seam
        bool ready;   // and has a video loaded
        int watchedToday;
        bool button;
    } cases[] = {
        {"no video service", false, false, 0, false}, {"no video loaded", true, false, 0, false},
        {"video ready", true, true, 0, true},         {"19 watched today", true, true, 19, true},
        {"20 watched today", true, true, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the source left by the case before, otherwise "no video service" would depend on
        // the order of the cases.
        GoogleAdsUtils::setRewardedAdSource({});
        if (c.source) fillVideoSource();
        videoReady = c.ready;
        TarnConfig* config = TarnConfig::sharedConfig();
        config->setRoundOverVideoCount(c.watchedToday);
        // The count goes with a day, so it is stamped with the start of today to make it count as
        // today's.
        config->setRoundOverVideoCountDate(TarnConfig::getTodayBeginTime());
        RewardsLayer* layer = open(GameRewards{});
        EXPECT_EQ(layer->getVideoItem()->isVisible(), c.button);
        // A sixth of the width, about 94.7 points, to either side of the middle. Without the video
        // button, Continue moves to the middle, while the hidden button keeps its place.
        const float third = 568.0f / 6;
        EXPECT_EQ(layer->getContinueItem()->getPosition(), eng::Vec2(c.button ? -third : 0, 0));
        EXPECT_EQ(layer->getVideoItem()->getPosition(), eng::Vec2(third, 0));
        layer->removeFromParent();
    }
}

TEST_F(RewardsLayerTest, WatchedVideoPaysAFifthOnceAndSaves) {
    // The bonus is a fifth of the multiplied amount, rounded up: 150 * 2 / 5 = 60, while 7 / 5 =
    // 1.4 pays 2 and 33 / 5 = 6.6 pays 7. Nothing earned pays nothing.
    struct Case {
        double rate;
        int coins, cash, exp;
        int plusCoins, plusCash, plusExp;  // credited and shown
        const char *shownCoins, *shownCash, *shownExp;
    } cases[] = {
        {2.0, 150, 0, 10, 60, 0, 4, "300", "0", "20"},
        {1.0, 0, 7, 33, 0, 2, 7, "0", "7", "33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        fillVideoSource();
        // A fresh fake puts the count of shows back to 0. The source hands out the address of this
        // same member, so it stays valid after the assignment.
        video = FakeRewardVideo();
        GameRewards r;
        r.coins = c.coins;
        r.cash = c.cash;
        r.exp = c.exp;
        r.rewardRate = c.rate;
        // Read anew for each case, because the first case's payout is still in the balances when
        // the second begins.
        const int coins = info()->getTotalCoins(), cash = info()->getTotalCashs(), exp = data()->getExperiences();
        const int watched = TarnConfig::sharedConfig()->getRoundOverVideoCount();
        // Removed first, so that finding the file after the payout means it was written during
        // this case.
        std::filesystem::remove(dataDir() + "gameWorld.dat");
        RewardsLayer* layer = open(r);
        step(1.5);
        ASSERT_TRUE(tapNode(layer->getVideoItem()));
        step(0.3);
        auto* question = dialogOnScreen<UniversalAttentionLayer>();
        ASSERT_NE(question, nullptr);
        auto* words = dynamic_cast<eng::LabelProtocol*>(question->getDescription());
        EXPECT_EQ(words->getString(), RewardsLayer::kVideoOffer);
        // The bonus is only a fifth, so the offer must not speak of doubling the rewards.
        EXPECT_EQ(words->getString().find("double"), std::string::npos);
        ASSERT_TRUE(tapNode(questionButton(question, true)));
        // The video starts with the tap itself, before the question has finished closing.
        EXPECT_EQ(video.shows, 1);
        step(0.3);
        EXPECT_EQ(dialogOnScreen<UniversalAttentionLayer>(), nullptr);
        EXPECT_EQ(info()->getTotalCoins(), coins);  // nothing before the video is watched

        video.finish();
        video.finish();  // a second report pays nothing more
        EXPECT_EQ(info()->getTotalCoins(), coins + c.plusCoins);
        EXPECT_EQ(info()->getTotalCashs(), cash + c.plusCash);
        EXPECT_EQ(data()->getExperiences(), exp + c.plusExp);
        EXPECT_EQ(TarnConfig::sharedConfig()->getRoundOverVideoCount(), watched + 1);
        EXPECT_TRUE(std::filesystem::exists(dataDir() + "gameWorld.dat"));
        // The payout leaves the first piece as it was and fills the second: "300" stays and "+60"
        // follows it.
        EXPECT_EQ(amount(layer, RewardsLayer::kCoinTag, 0), c.shownCoins);
        EXPECT_EQ(amount(layer, RewardsLayer::kCoinTag, 1), "+" + std::to_string(c.plusCoins));
        EXPECT_EQ(amount(layer, RewardsLayer::kCashTag, 0), c.shownCash);
        // A bonus of zero is still written out, so the first case shows "+0" for cash.
        EXPECT_EQ(amount(layer, RewardsLayer::kCashTag, 1), "+" + std::to_string(c.plusCash));
        EXPECT_EQ(amount(layer, RewardsLayer::kXpTag, 0), c.shownExp);
        EXPECT_EQ(amount(layer, RewardsLayer::kXpTag, 1), "+" + std::to_string(c.plusExp));
        EXPECT_EQ(layer->getChildByTag(RewardsLayer::kCoinTag)->getChildren()[1]->getColor(),
                  (eng::Color3B{255, 255, 0}));
        // The offer is good for one video per dialog: its button goes and Continue takes the
        // middle, as if there had been no video.
        EXPECT_FALSE(layer->getVideoItem()->isVisible());
        EXPECT_EQ(layer->getContinueItem()->getPosition(), eng::Vec2(0, 0));
        layer->removeFromParent();
        step(0.1);
    }
}

TEST_F(RewardsLayerTest, CancelledOrMissingVideoPaysNothing) {
    fillVideoSource();
    GameRewards r;
    r.coins = 100;
    RewardsLayer* layer = open(r);
    step(1.5);
    const int coins = info()->getTotalCoins();

    ASSERT_TRUE(tapNode(layer->getVideoItem()));
    step(0.3);
    auto* question = dialogOnScreen<UniversalAttentionLayer>();
    ASSERT_NE(question, nullptr);
    // The left button turns the offer down, so the question closes without the video ever being
    // asked to show.
    ASSERT_TRUE(tapNode(questionButton(question, false)));
    step(0.3);
    EXPECT_EQ(dialogOnScreen<UniversalAttentionLayer>(), nullptr);
    EXPECT_EQ(video.shows, 0);

    // The video went elsewhere after the screen opened.
    videoReady = false;
    // The button is still up from when the dialog opened, so the tap itself has to ask the source
    // again. With no video left, an alert comes instead of the question.
    ASSERT_TRUE(tapNode(layer->getVideoItem()));
    step(0.3);
    auto* alert = dialogOnScreen<AlertLayer>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getType(), kAlertNoVideo);
    EXPECT_EQ(dialogOnScreen<UniversalAttentionLayer>(), nullptr);
    EXPECT_EQ(info()->getTotalCoins(), coins);
    // The button stays, since nothing was watched or paid.
    EXPECT_TRUE(layer->getVideoItem()->isVisible());
}

TEST_F(RewardsLayerTest, ContinueClosesAndTellsTheOpenerOnce) {
    RewardsLayer* layer = open(GameRewards{});
    step(1.5);
    ASSERT_TRUE(tapNode(layer->getContinueItem()));
    // The result of this second tap is ignored: whether or not it lands while the dialog is
    // closing, the opener must be told only once.
    tapNode(layer->getContinueItem());
    step(0.1);
    EXPECT_EQ(closes.closed, 0);  // still popping out
    // The delegate is called when the pop-out has ended, between 0.1 s and 0.4 s after the tap,
    // and by then the layer has left the scene.
    step(0.3);
    EXPECT_EQ(closes.closed, 1);
    EXPECT_EQ(dialogOnScreen<RewardsLayer>(), nullptr);
}

}  // namespace
