// A round's own panels: the card purchase, the power-up meter in each of its states, and the
// rewards screen after a round.
#include <string>

#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "play/BuyCardLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/RewardsLayer.h"
#include "programs/pelora-gallery/Gallery.h"
#include "round/GameRewards.h"
#include "ui/CustomLabel.h"
#include "ui/TarnConfig.h"

namespace {

// The purchase panel has no round behind it here.
struct NoRound : BuyCardLayerOwner {
    void loadCards(int, double) override {}
    void updateUI() override {}
};
NoRound noRound;

// A video that is watched the moment it is shown.
struct InstantVideo : GoogleAdsCpp {
    void show() override {
        // Pays out inside show() itself, so whatever the callback changes is already done when
        // show() returns. With no callback set, the call does nothing.
        if (rewardCallback) rewardCallback();
    }
};
InstantVideo instantVideo;

// Hands out the shared record itself, so a write through it outlives the helper that made it.
// purchasePanel and meterStates therefore set the stock they need before they build anything.
GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

void setStock(std::initializer_list<std::pair<const char*, int>> counts) {
    auto& dict = record()->getPowerUpDict();
    // Emptied first, so a kind missing from the list is gone and not left at an older count; an
    // empty list leaves the player with no stock. The reference above matters, as a copy would
    // leave the record unchanged.
    dict = {};
    for (const auto& [key, n] : counts) dict.set(key, n);
}

void roundBackground(eng::Scene* scene, int city) {
    // Without a sprite the scene is still built, just with no picture behind it. The order of -50
    // keeps the picture under everything else a shot adds.
    if (eng::Sprite* bg = eng::Sprite::createWithName("Background_" + std::to_string(city) + ".png")) {
        bg->setPosition(galleryCentre());
        scene->addChild(bg, -50);
    }
}

// The panel where the round layer puts it, with the meter above it.
void purchasePanel(eng::Scene* scene, int city, int level, int extraFactors) {
    roundBackground(scene, city);
    // Level and stock go into the record before the panel and the meter are created, so both find
    // them whenever they first look.
    record()->setCurLevel(level);
    setStock({{"PowerUpXp", 4}, {"PowerUpGather", 4}, {"PowerUpSinRandomDaub", 4}});
    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    BuyCardLayer* panel = BuyCardLayer::create(&noRound, record()->getThemeByIndex(city));
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(visible.width * 0.4f, visible.height * 0.41f);
    scene->addChild(panel);
    panel->show();
    // Steps the bet factor up after the panel is shown. With 0 the panel keeps its starting
    // factor; purchase_locked_factor passes 1 for a single step at level 20.
    for (int i = 0; i < extraFactors; ++i) panel->addBaseFactorValue();
    GenPowerUpLayer* meter = GenPowerUpLayer::create();
    scene->addChild(meter, 2);
    meter->show();
}

void caption(eng::Scene* scene, const char* text, eng::Vec2 at) {
    if (CustomLabel* l = CustomLabel::create(text, 12, CustomLabel::AardvarkBold)) {
        l->setPosition(at);
        scene->addChild(l, 5);
    }
}

// Six meters side by side, each moved from the top-right corner to its own cell.
void meterStates(eng::Scene* scene) {
    roundBackground(scene, 3);
    struct Shown {
        const char* caption;
        eng::Vec2 cell;  // where the meter's node goes
    } cells[] = {
        {"charging: 1 of 3 daubs", {110, 260}}, {"ready: USE", {290, 260}},    {"cooling down", {470, 260}},
        {"no power-ups owned", {110, 150}},     {"super-charged", {290, 150}}, {"wild", {470, 150}},
    };
    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < 6; ++i) {
        // The six meters share one record, so the stock is written again on each pass, before that
        // pass's meter exists. Pass 3 empties it for the "no power-ups owned" cell and pass 4
        // fills it again.
        setStock(i == 3 ? std::initializer_list<std::pair<const char*, int>>{}
                        : std::initializer_list<std::pair<const char*, int>>{{"PowerUpCoin", 3}, {"PowerUpWild", 2}});
        GenPowerUpLayer* m = GenPowerUpLayer::create();
        // The layer is shifted as a whole: the point at (width - 80, height - 30) inside it lands
        // on the cell. For the first cell that point ends up at (110, 260), and the caption 48
        // lower, at y 212, still clear of the row at 150.
        m->setPosition(cells[i].cell - eng::Vec2(visible.width - 80, visible.height - 30));
        scene->addChild(m);
        m->productAPowerUp();
        // The index is read only after productAPowerUp, so the picture matches the state that call
        // leaves behind.
        m->changePUSprite(m->getCurPUIndex());
        caption(scene, cells[i].caption, cells[i].cell + eng::Vec2(0, -48));
        switch (i) {
            case 0: m->addADaub(); break;
            // Cells 1 to 3 get the same three daubs. What sets them apart lies elsewhere: cell 3
            // had no stock when it was built, and cell 2 has its power-up used later by the
            // meter_states shot.
            case 1:
            case 2:
            case 3:
                for (int d = 0; d < 3; ++d) m->addADaub();
                break;
            case 4: m->setSuperCharge(true); break;
            case 5: m->setInWild(true); break;
        }
        // The tag is the cell's index, by which meter_states finds the cool-down meter again among
        // the scene's children.
        m->setTag(i);
    }
}

// Sample results of a round with two bingos. Fields not named here keep their GameRewards
// defaults, and each caller gets its own copy.
GameRewards roundRecord() {
    GameRewards r;
    r.exp = 184;
    r.coins = 150;
    r.cash = 7;
    r.collects[2] = 2;
    r.collects[7] = 1;
    r.bingoCount = 2;
    r.daubCount = 41;
    r.bestOrder = 2;
    r.rewardRate = 2.0;
    return r;
}

void rewards(eng::Scene* scene, const GameRewards& r, bool complete, bool video) {
    roundBackground(scene, 1);
    // A count of 0, dated to the start of today, keeps videos counted in an earlier shot from
    // deciding what this screen offers.
    TarnConfig::sharedConfig()->setRoundOverVideoCount(0);
    TarnConfig::sharedConfig()->setRoundOverVideoCountDate(TarnConfig::getTodayBeginTime());
    if (video) {
        GoogleAdsUtils::setRewardedAdSource([]() -> GoogleAdsCpp* { return &instantVideo; });
    } else {
        GoogleAdsUtils::setRewardedAdSource({});
    }
    RewardsLayer* layer = RewardsLayer::create(r, complete, record()->getThemeByIndex(1));
    layer->showTheDialog();
    // The ad source is shared by the whole program, so it is dropped once the dialog is up. A shot
    // that acts on the video afterwards has to install it again.
    GoogleAdsUtils::setRewardedAdSource({});
}

void purchaseAndRewards(Gallery& g) {
    g.shoot(
        "purchase_level_1", [](eng::Scene* s) { purchasePanel(s, 1, 1, 0); }, 1.5);
    // Same city and factor as the shot before, so only the level, 60 instead of 1, sets the two
    // pictures apart.
    g.shoot(
        "purchase_level_60", [](eng::Scene* s) { purchasePanel(s, 1, 60, 0); }, 1.5);
    g.shoot(
        "purchase_not_enough_cash",
        [](eng::Scene* s) {
            purchasePanel(s, 5, 40, 0);
            UserInfo* cash = DataManager::sharedDataManager()->getMyInfo();
            // Spending the whole balance and then adding 7 gives 7 cash whatever the player held
            // before: 67 goes to 0, then to 7.
            cash->consumeCash(cash->getTotalCashs());
            cash->addCash(7);
            BuyCardLayer* panel = nullptr;
            for (eng::Node* n : s->getChildren()) {
                // purchasePanel returns nothing, so the panel is looked up by type among the
                // scene's children; the pointer stays null if there is none.
                if (auto* p = dynamic_cast<BuyCardLayer*>(n)) panel = p;
            }
            // Opens the notice on the scene, so not from inside the walk over its children.
            if (panel) panel->buyCardByNum(4);
        },
        1.5);
    g.shoot(
        "purchase_locked_factor", [](eng::Scene* s) { purchasePanel(s, 2, 20, 1); }, 1.5);

    // Needs the gallery itself inside the builder, because the app must run for 4.5 s before the
    // power-up can be used; the 3.0 below comes on top of that.
    g.shoot(
        "meter_states",
        [&g](eng::Scene* s) {
            meterStates(s);
            // Let the full ones charge, then use the power-up of the cool-down one.
            g.app().runFor(4.5);
            for (eng::Node* n : s->getChildren()) {
                if (auto* m = dynamic_cast<GenPowerUpLayer*>(n); m && m->getTag() == 2) m->usePU();  // cooling down
            }
        },
        3.0);

    g.shoot(
        "rewards_with_video", [](eng::Scene* s) { rewards(s, roundRecord(), false, true); }, 1.5);
    g.shoot(
        "rewards_video_question",
        [](eng::Scene* s) {
            rewards(s, roundRecord(), false, true);
            // rewards() has cleared the source by now, so it is installed again for the tap on the
            // watch button and cleared once the tap is handled.
            GoogleAdsUtils::setRewardedAdSource([]() -> GoogleAdsCpp* { return &instantVideo; });
            RewardsLayer* layer = nullptr;
            for (eng::Node* n : s->getChildren()) {
                if (auto* l = dynamic_cast<RewardsLayer*>(n)) layer = l;
            }
            if (layer) layer->onTouchWatchVideo(nullptr);
            GoogleAdsUtils::setRewardedAdSource({});
        },
        1.5);
    g.shoot(
        "rewards_without_video", [](eng::Scene* s) { rewards(s, roundRecord(), false, false); }, 1.5);
    g.shoot(
        "rewards_full_no_bingo",
        [](eng::Scene* s) {
            // Only experience, coins and daubs are filled in; the bingo count stays at its
            // default. The true passed below marks the round as complete, unlike in the other
            // rewards shots.
            GameRewards r;
            r.exp = 36;
            r.coins = 0;
            r.daubCount = 12;
            rewards(s, r, true, false);
        },
        1.5);
    g.shoot(
        "rewards_video_bonus_paid",
        [](eng::Scene* s) {
            rewards(s, roundRecord(), false, true);
            for (eng::Node* n : s->getChildren()) {
                // Asks for the bonus directly, so this shot does not depend on a video being shown
                // or on its callback.
                if (auto* l = dynamic_cast<RewardsLayer*>(n)) l->payVideoBonus();
            }
        },
        1.5);
}

}  // namespace

PELORA_GALLERY_SECTION("purchase", purchaseAndRewards);
