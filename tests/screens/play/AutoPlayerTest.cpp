// The hand that plays by itself: it enters the city's round, buys at the factor it can
// afford, daubs, claims and uses power-ups through touches, clicks through the after-round
// screens, and reports what each round paid, which is what the balances and the save file
// moved by.
#include "play/AutoPlayer.h"

#include <functional>
#include <numeric>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/DesktopStore.h"
#include "play/PauseLayer.h"
#include "round/RandomNum.h"
#include "screens/play/FlowTestSupport.h"
#include "shop/StoreEventHandler.h"
#include "support/HouseVideoSupport.h"
#include "ui/TarnConfig.h"
#include "ui/Utils.h"

namespace {

class AutoPlayerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("AllCollects.plist"));
        // As the application routes a city's play button: into the round scene.
        SceneRouter::get().setRoutes(
            [](GameTheme* t) { eng::Director::getInstance()->replaceScene(GameControler::sceneWithTheme(t)); }, {});
    }
    void TearDown() override {
        if (hand_) hand_->stop();
        hand_ = nullptr;
        FlowTest::TearDown();
    }
    // Plays until the hand is done (or gives up); false when it neither finished nor gave up.
    // At every call, the calls before it are daubed on every card still playing, on both
    // pages of cards; `missed` counts the cells that were not.
    bool play(int rounds, int cards, int city = 1) {
        hand_ = AutoPlayer::create({rounds, cards, city});
        if (!hand_) return false;
        hand_->setReport([this](const AutoPlayer::RoundLine& l) { lines.push_back(l); });
        hand_->start();
        int calls = -1;
        return fastForwardUntil(
            [&] {
                GameControler* f = flow();
                GameLayer* g = f ? f->getCurGame() : nullptr;
                if (g && meanwhile) meanwhile(g);
                if (g && g->getCurGameState() == GamePlaying && g->getCalledCount() != calls) {
                    calls = g->getCalledCount();
                    const std::vector<int>& called = g->getRandomer()->getAppearedNums();
                    for (CardLayer* c : g->getCards()) {
                        if (c->getCurState() != CardPlaying) continue;
                        for (GameCell* cell : c->getCellsArr())
                            missed += !cell->getIsValidDoub() && g->isNumCalled(cell->getMyNum()) &&
                                      cell->getMyNum() != called.back();
                    }
                }
                return hand_->isFinished();
            },
            1000.0 * rounds);
    }
    template <class F>
    int sum(F field) const {
        return std::accumulate(lines.begin(), lines.end(), 0, [&](int a, const auto& l) { return a + field(l); });
    }
    GameControler* flow() const {
        for (eng::Node* n : running()->getChildren())
            if (auto* f = dynamic_cast<GameControler*>(n)) return f;
        return nullptr;
    }

    eng::RefPtr<AutoPlayer> hand_;
    // What else happens at every frame of play().
    std::function<void(GameLayer*)> meanwhile;
    std::vector<AutoPlayer::RoundLine> lines;
    int missed = 0;
};

// One, two, three and four cards: with three or four the hand turns the card page to daub
// and claim on the cards below.
TEST_F(AutoPlayerTest, PlaysRoundsWhoseLinesAddUpToTheSavedRecord) {
    // Two rounds of one card hold a bingo only on some seeds; these do.
    eng::seedRandom(7);
    for (int cards : {1, 2, 3, 4}) {
        SCOPED_TRACE(cards);
        lines.clear();
        info()->addCash(100);
        const int coins = info()->getTotalCoins(), cash = info()->getTotalCashs(), exp = data()->getExperiences();
        const int played = statistic(data(), "PlayGameTimes");
        ASSERT_TRUE(play(2, cards));
        ASSERT_TRUE(hand_->succeeded()) << hand_->getFailure();
        ASSERT_EQ(lines.size(), 2u);
        for (const auto& l : lines) {
            EXPECT_EQ(l.city, 1);
            EXPECT_EQ(l.cards, cards);
            EXPECT_GT(l.calls, 0);
            EXPECT_GT(l.daubs, 0) << "every called number on the cards is daubed";
        }
        EXPECT_GE(sum([](auto& l) { return l.bingos; }), 1) << "the hand claims what it completes";
        EXPECT_EQ(missed, 0) << "called numbers left undaubed at the next call";
        EXPECT_EQ(lines[1].round, 2);
        EXPECT_EQ(info()->getTotalCoins(), coins + sum([](auto& l) { return l.coins + l.collectionCoins; }));
        EXPECT_EQ(info()->getTotalCashs(),
                  cash + sum([](auto& l) { return l.cash - l.paid + l.levelUpCash + l.collectionCash; }));
        EXPECT_EQ(data()->getExperiences(), exp + sum([](auto& l) { return l.exp + l.collectionExp; }));
        eng::RefPtr<GameData> saved = savedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->getExperiences(), data()->getExperiences()) << "the hand lets go with the record saved";
        EXPECT_EQ(statistic(saved, "PlayGameTimes"), played + 2);
        EXPECT_EQ(statistic(saved, "TotalDaubs"), statistic(data(), "TotalDaubs"));
        ASSERT_TRUE(flow());
        EXPECT_EQ(flow()->getCurGame()->getCurGameState(), GameReady) << "it stops at the next purchase panel";
        hand_->stop();
        hand_ = nullptr;
    }
}

// The window losing its focus mid-round pauses it; the hand presses Resume as a player
// would, by its button rather than by hand, and also closes the key help that a key
// opened over the pause.
TEST_F(AutoPlayerTest, PlaysOnThroughAPauseAndTheKeyHelp) {
    eng::seedRandom(7);
    int pauses = 0, helps = 0;
    meanwhile = [&](GameLayer* g) {
        if (g->getCurGameState() != GamePlaying || g->isRoundPaused()) return;
        if (g->getCalledCount() == 3 && pauses == 0) {
            ++pauses;
            app().setFocus(false);
            app().setFocus(true);
        } else if (g->getCalledCount() == 6 && helps == 0) {
            ++helps;
            pressKey(eng::KeyCode::F1);
        }
    };
    ASSERT_TRUE(play(1, 2));
    ASSERT_TRUE(hand_->succeeded()) << hand_->getFailure();
    EXPECT_FALSE(logContains("no button for"));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(helps, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].daubs, 0);
    EXPECT_FALSE(flow()->getCurGame()->isRoundPaused());
}

TEST_F(AutoPlayerTest, BuysAtTheHighestUnlockedFactorItCanAfford) {
    struct Case {
        const char* name;
        int level;  // factor 5 unlocks at 33 in city 1, factor 2 at 3
        int cash;
        int factor, cards, paid;
    } cases[] = {
        {"everything unlocked and paid for", 40, 100, 5, 4, 20},
        {"the cash pays for factor 2", 40, 9, 2, 4, 8},
        {"the level stops at factor 2", 3, 100, 2, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        data()->setCurLevel(c.level);
        info()->consumeCash(info()->getTotalCashs());
        info()->addCash(c.cash);
        start();  // a purchase panel for this level
        ASSERT_TRUE(play(1, 4));
        ASSERT_TRUE(hand_->succeeded()) << hand_->getFailure();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].factor, c.factor);
        EXPECT_EQ(lines[0].cards, c.cards);
        EXPECT_EQ(lines[0].paid, c.paid);
        hand_->stop();
        hand_ = nullptr;
    }
}

TEST_F(AutoPlayerTest, UsesPowerUpsAndPaysOutLevelUps) {
    info()->addCash(100);
    data()->addExp(data()->getNeededExpForLevel(3) - 1);  // the first round's daubs bring two levels
    ASSERT_TRUE(play(2, 4));
    ASSERT_TRUE(hand_->succeeded()) << hand_->getFailure();
    const int used = sum([](auto& l) { return l.powerUps; });
    EXPECT_GE(used, 1) << "the meter offers what the stock holds";
    EXPECT_EQ(statistic(data(), "UsePUCounts"), used);
    EXPECT_GE(lines[0].levelUpCash, 2 + 2) << "levels 1 and 2 pay 2 cash each";
    EXPECT_GE(data()->getCurLevel(), 3);
    EXPECT_FALSE(data()->checkForLevelUp()) << "every level due was taken on the level-up screen";
}

// The city held every piece before: the first piece found completes the collection, and the
// hand goes through the new pieces and the new star, which pays.
TEST_F(AutoPlayerTest, CompletesACollectionThroughTheNewPiecesAndTheNewStar) {
    info()->addCash(100);
    for (int id = 0; id < 12; ++id) theme(1)->addACollect(id);
    const int coins = info()->getTotalCoins(), cash = info()->getTotalCashs(), exp = data()->getExperiences();
    ASSERT_TRUE(play(2, 4));
    ASSERT_TRUE(hand_->succeeded()) << hand_->getFailure();
    ASSERT_GE(sum([](auto& l) { return l.pieces; }), 1);
    const int completed = sum([](auto& l) { return l.collections; });
    EXPECT_GE(completed, 1);
    EXPECT_EQ(theme(1)->getStarCount(), completed);
    EXPECT_GT(sum([](auto& l) { return l.collectionCoins; }), 0);
    EXPECT_EQ(info()->getTotalCoins(), coins + sum([](auto& l) { return l.coins + l.collectionCoins; }));
    EXPECT_EQ(info()->getTotalCashs(),
              cash + sum([](auto& l) { return l.cash - l.paid + l.levelUpCash + l.collectionCash; }));
    EXPECT_EQ(data()->getExperiences(), exp + sum([](auto& l) { return l.exp + l.collectionExp; }));
}

TEST_F(AutoPlayerTest, GivesUpWithAReasonWhereItCannotPlay) {
    struct Case {
        int city;
        int cash;
        const char* why;
    } cases[] = {{2, 100, "city 2 is not open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        info()->consumeCash(info()->getTotalCashs());
        info()->addCash(c.cash);
        ASSERT_TRUE(play(1, 4, c.city));
        EXPECT_FALSE(hand_->succeeded());
        EXPECT_NE(hand_->getFailure().find(c.why), std::string::npos) << hand_->getFailure();
        EXPECT_TRUE(lines.empty());
        hand_->stop();
        hand_ = nullptr;
    }
}

// A fresh profile runs out of cash within a few dozen rounds: the hand takes the free
// videos the day still allows, then the smallest pack through the store, and buys fewer
// cards (or none) only when nothing paid.
TEST_F(AutoPlayerTest, ShortOfCashItTakesTheDailyBonusThenTheFreeVideosThenBuysThroughTheStore) {
    using Answer = DesktopStore::Answer;
    struct Case {
        const char* name;
        int cash;
        bool video;                 // a video is ready
        int watchedToday;           // videos already watched today
        std::vector<Answer> store;  // the store's answer to a pack, when it is asked
        int cards, videoCash, storeCash;
        const char* failure;  // nullptr: the round is played
        bool bonusDue = false;
    } cases[] = {
        {"a video pays the last cash", 3, true, 0, {}, 4, 1, 0, nullptr},
        {"no video: the smallest pack", 0, false, 0, {Answer::Complete}, 4, 0, 20, nullptr},
        {"the day's videos are used up", 3, true, TarnConfig::kDailyVideoCap, {Answer::Complete}, 4, 0, 20, nullptr},
        {"the store refuses: fewer cards", 2, false, 0, {Answer::Cancel}, 2, 0, 0, nullptr},
        {"nothing pays and no cash", 0, false, 0, {Answer::Fail}, 0, 0, 0, "a card costs 1 cash and the player has 0"},
        {"the daily bonus is due: taken before the videos", 0, true, 0, {}, 4, 0, 0, nullptr, true},
        {"the daily bonus is due but the cash suffices", 4, true, 0, {}, 4, 0, 0, nullptr, true},
    };
    StoreEventHandler::install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        HouseVideos videos;
        if (c.video) {
            videos.install();
        } else {
            GoogleAdsUtils::setRewardedAdSource([]() -> GoogleAdsCpp* { return nullptr; });
        }
        for (int i = 0; i < c.watchedToday; ++i) TarnConfig::sharedConfig()->onHomeVideoCompleted();
        const int64_t lastBonus = Utils::getCurrentTime() - (c.bonusDue ? 2 * 86400 : 0);
        TarnConfig::sharedConfig()->setLastBonusTime(lastBonus);
        GameData* record = DataManager::sharedDataManager()->getMyData();
        // What the daily bonus dialog pays a player who claims it.
        const int bonus = GameData::getDailyLevelCashBonus(record->getCurLevel()) + record->getTotalStarCount();
        const bool takesBonus = c.bonusDue && c.cash < 4;
        info()->consumeCash(info()->getTotalCashs());
        info()->addCash(c.cash);
        DesktopStore::current()->scriptAnswers(c.store);
        start();
        ASSERT_TRUE(play(1, 4));
        if (c.failure) {
            EXPECT_FALSE(hand_->succeeded());
            EXPECT_NE(hand_->getFailure().find(c.failure), std::string::npos) << hand_->getFailure();
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_TRUE(hand_->succeeded()) << hand_->getFailure();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].cards, c.cards);
            EXPECT_EQ(lines[0].wanted, 4);
            EXPECT_EQ(lines[0].videoCash, c.videoCash);
            EXPECT_EQ(lines[0].storeCash, c.storeCash);
            EXPECT_EQ(lines[0].bonusCash, takesBonus ? bonus : 0);
            EXPECT_EQ(TarnConfig::sharedConfig()->getLastBonusTime() != lastBonus, takesBonus)
                << "claimed as the dialog claims it: the next day counts from now";
            EXPECT_EQ(lines[0].paid, lines[0].cards * lines[0].factor);
        }
        hand_->stop();
        hand_ = nullptr;
    }
    GoogleAdsUtils::setRewardedAdSource({});
}

TEST(AutoPlayerLineTest, NamesAndValuesAlternateAfterTheRoundNumber) {
    AutoPlayer::RoundLine l;
    l.round = 7;
    l.city = 3;
    l.cards = 4;
    l.factor = 2;
    l.calls = 31;
    l.bingos = 2;
    l.rank = 1;
    l.daubs = 38;
    l.pieces = 2;
    l.powerUps = 1;
    l.coins = 470;
    l.cash = 4;
    l.exp = 380;
    l.paid = 8;
    l.levelUpCash = 0;
    l.collections = 1;
    l.collectionCoins = 300;
    l.collectionCash = 3;
    l.collectionExp = 500;
    l.wanted = 4;
    l.storeCash = 20;
    l.bonusCash = 7;
    EXPECT_EQ(l.toString(),
              "round 7: city 3 cards 4 factor 2 calls 31 bingos 2 rank 1 daubs 38 pieces 2 power-ups 1 coins +470 "
              "cash +4 exp +380 paid 8 level-up +0 collections 1 collection-coins +300 collection-cash +3 "
              "collection-exp +500 wanted 4 videos +0 store +20 bonus +7");
}

}  // namespace
