#include "play/GameControler.h"

#include <cstdio>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/PlayerCommit.h"
#include "data/UserInfo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "home/HaveANewStarRewardsLayer.h"
#include "home/HaveNewCollectLayer.h"
#include "home/LevelUpLayer.h"
#include "play/BuyCardLayer.h"
#include "play/GameLayer.h"
#include "play/GameOverLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/RewardsLayer.h"
#include "play/ThemeTitleLayer.h"
#include "ui/AttentionLayer.h"
#include "ui/DialogLayer.h"
#include "ui/InputGuard.h"
#include "ui/UiServices.h"

namespace {
constexpr int kBuyCardEntranceTag = 0x6b1;
// How long the purchase phase's buttons take to pop in (GameLayer::showBuyCardAction).
constexpr float kBuyCardEntranceSeconds = 0.25f;

DataManager* manager() { return DataManager::sharedDataManager(); }
}  // namespace

eng::Scene* GameControler::sceneWithTheme(GameTheme* theme) {
    eng::Scene* scene = eng::Scene::create();
    GameControler* controler = create(theme);
    if (!scene || !controler) return nullptr;
    scene->addChild(controler);
    return scene;
}

GameControler* GameControler::create(GameTheme* theme) {
    auto* c = new (std::nothrow) GameControler();
    return eng::finishCreate(c, c && c->initWithTheme(theme));
}

GameControler::~GameControler() {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    if (CurGame_) CurGame_->setDelegate(nullptr);
}

bool GameControler::initWithTheme(GameTheme* theme) {
    if (!eng::Layer::init() || !theme) return false;
    UiServices::get().playBackgroundMusicGame();
    char name[32];
    std::snprintf(name, sizeof name, "Background_%d.png", theme->getThemeIndex());
    if (eng::Sprite* background = eng::Sprite::createWithName(name)) {
        const eng::Size design = eng::Director::getInstance()->getDesignResolutionSize();
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(design.width / 2, design.height / 2);
        addChild(background, -1);
    }
    CurTheme_ = theme;
    // The application saves right after this notice, so a share paid here is kept.
    eng::NotificationCenter::getInstance().addObserver(
        this, [this](eng::Ref*) { payRoundShare(CurGame_.get()); }, UiServices::kEventWillSaveForBackground);
    showGameLayer();
    return CurGame_ != nullptr;
}

void GameControler::setCurGame(GameLayer* game) {
    if (CurGame_ && CurGame_.get() != game) CurGame_->setDelegate(nullptr);
    CurGame_ = game;
}

// --- a new round ---

void GameControler::showGameLayer() {
    stopActionByTag(kBuyCardEntranceTag);
    if (CurGame_) {
        CurGame_->setDelegate(nullptr);
        CurGame_->removeFromParentAndCleanup(true);
        CurGame_ = nullptr;
    }
    Rewards_ = GameRewards{};
    newCollects_ = newLevel_ = newStar_ = false;
    afterRound_ = kNoAfterRoundScreen;
    sharePaid_ = false;
    afterRoundDialog_ = nullptr;
    quitDialog_ = nullptr;

    GameLayer* game = GameLayer::createWithTheme(CurTheme_.get());
    if (!game) {
        eng::log("GameControler: could not build a round in city %d", CurTheme_->getThemeIndex());
        return;
    }
    game->setPosition(0, 0);
    addChild(game);
    game->setDelegate(this);
    CurGame_ = game;

    game->beforeShowBuyCard();
    eng::Action* entrance = eng::Sequence::create(eng::CallFunc::create([this] { showAciton(); }),
                                                  eng::DelayTime::create(kBuyCardEntranceSeconds),
                                                  eng::CallFunc::create([this] { afterShowBuyCard(); }));
    entrance->setTag(kBuyCardEntranceTag);
    runAction(entrance);
}

void GameControler::showAciton() {
    if (!CurGame_) return;
    if (GenPowerUpLayer* meter = CurGame_->getPuGener()) meter->show();
    if (BuyCardLayer* panel = CurGame_->getBuyCardLayer()) panel->show();
    CurGame_->showBuyCardAction();
    if (ThemeTitleLayer* title = CurGame_->getTitleLayer()) title->show();
}

void GameControler::afterShowBuyCard() {
    if (CurGame_) CurGame_->afterShowBuyCard();
}

void GameControler::startGame(GameLayer* layer) {
    if (!layer) return;
    layer->beforeShowCards();
    // On the layer, so that a round dropped meanwhile takes its entrance with it.
    eng::RefPtr<GameLayer> game(layer);
    layer->runAction(eng::Sequence::create(eng::DelayTime::create(kCardsEntranceDelay),
                                           eng::CallFunc::create([game] { game->showCardsAction(); })));
}

// --- leaving a round ---

void GameControler::quitWhenPlay(GameLayer* layer) {
    if (!layer || layer != CurGame_.get() || layer->getCurGameState() != GamePlaying) return;
    if (quitDialog_) return;  // one confirmation at a time
    AttentionLayer* confirm = AttentionLayer::create();
    if (!confirm) return;
    confirm->setDelegate(this);
    confirm->showTheDialog();
    quitDialog_ = confirm;
}

void GameControler::gameDataChanged(DialogLayer* dialog) {
    if (!dialog || dialog != quitDialog_.get()) return;
    // A confirmation opened during the round and answered after its end leaves nothing:
    // the round's record is being paid and the after-round screens are on their way.
    if (!CurGame_ || CurGame_->getCurGameState() != GamePlaying) {
        eng::log("GameControler: the round is over; leaving waits for its rewards");
        return;
    }
    // What the round credited so far stays the player's, also if the game stops now.
    manager()->saveDatas();
    showGameLayer();
}

// --- the end of a round ---

void GameControler::closeOpenDialogs() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    std::vector<DialogLayer*> open;
    for (eng::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<DialogLayer*>(child)) open.push_back(dialog);
    // The release pool keeps each one alive until the end of the frame.
    for (DialogLayer* dialog : open) dialog->removeFromParentAndCleanup(true);
    quitDialog_ = nullptr;
}

void GameControler::payRoundShare(GameLayer* layer) {
    if (sharePaid_ || !layer) return;
    if (layer->getCurGameState() == GameReady || layer->getCurGameState() == GamePlaying) return;
    sharePaid_ = true;
    Rewards_ = layer->getRewards();
    const double extra = Rewards_.rewardRate - 1;
    if (extra <= 0) return;
    UserInfo* info = manager()->getMyInfo();
    info->addCash(static_cast<int>(extra * Rewards_.cash));
    info->addCoin(static_cast<int>(extra * Rewards_.coins));
    manager()->getMyData()->addExp(static_cast<int>(extra * Rewards_.exp));
}

void GameControler::gameOver(GameLayer* layer) {
    // Once per round, for the round on show.
    if (!layer || layer != CurGame_.get() || afterRound_ != kNoAfterRoundScreen) return;
    if (layer->getCurGameState() == GameReady || layer->getCurGameState() == GamePlaying) return;
    closeOpenDialogs();
    // The round's experience, pieces and statistics are in the record now, with the share
    // in the same commit: a crash from here on loses none of them and pays nothing twice.
    PlayerCommit commit;
    payRoundShare(layer);
    manager()->saveDatas();
    commit.finish();

    GameData* data = manager()->getMyData();
    newCollects_ = false;
    for (int count : Rewards_.collects) newCollects_ = newCollects_ || count > 0;
    newLevel_ = data->checkForLevelUp();
    newStar_ = CurTheme_->checkForNewLevel();

    afterRound_ = kRoundOverScreen;
    if (!openAfterRound(GameOverLayer::create(layer->getCurGameState() == GameAllCardsBingoed, Rewards_.bingoCount),
                        kRoundOverScreen)) {
        showRewards();
    }
}

bool GameControler::openAfterRound(DialogLayer* dialog, AfterRoundScreen screen) {
    afterRound_ = screen;
    if (!dialog) {
        afterRoundDialog_ = nullptr;
        return false;
    }
    afterRoundDialog_ = dialog;
    dialog->setDelegate(this);
    // Taps and keys still meant for the round must not skip what it paid.
    InputGuard::attachTo(dialog);
    dialog->showTheDialog();
    return true;
}

bool GameControler::showRewards() {
    const bool opened =
        openAfterRound(RewardsLayer::create(Rewards_, CurTheme_->checkForNewLevel(), CurTheme_.get()), kRewardsScreen);
    // The round is over and paid; its layer goes under the rewards screen.
    if (CurGame_) {
        CurGame_->setDelegate(nullptr);
        CurGame_->removeFromParentAndCleanup(true);
        CurGame_ = nullptr;
    }
    if (!opened) afterRewards();
    return opened;
}

DialogLayer* GameControler::makeCollectsScreen() {
    return HaveNewCollectLayer::create(CurTheme_.get(), Rewards_.collects);
}

DialogLayer* GameControler::makeNewStarScreen() { return HaveANewStarRewardsLayer::create(CurTheme_.get()); }

bool GameControler::showCollects() { return openAfterRound(makeCollectsScreen(), kCollectsScreen); }

bool GameControler::showNewStarRewards() { return openAfterRound(makeNewStarScreen(), kNewStarScreen); }

bool GameControler::showLevelUp() { return openAfterRound(LevelUpLayer::create(), kLevelUpScreen); }

void GameControler::afterRewards() {
    if (newCollects_) {
        newCollects_ = false;
        if (!showCollects()) afterCollects();
        return;
    }
    levelUpOrNextRound();
}

void GameControler::afterCollects() {
    // The new star comes only after the pieces that brought it.
    if (newStar_) {
        newStar_ = false;
        if (showNewStarRewards()) return;
    }
    levelUpOrNextRound();
}

void GameControler::levelUpOrNextRound() {
    // Asked again now: the rewards screen's video bonus may have brought the level.
    const bool due = newLevel_ || manager()->getMyData()->checkForLevelUp();
    newLevel_ = false;
    if (due && showLevelUp()) return;
    showGameLayer();
}

void GameControler::dialogLayerClosed(DialogLayer* dialog) {
    if (!dialog) return;
    if (dialog == quitDialog_.get()) {
        quitDialog_ = nullptr;
        return;
    }
    // Anything else (a shop, the settings) leads nowhere.
    if (dialog != afterRoundDialog_.get()) return;
    afterRoundDialog_ = nullptr;
    switch (afterRound_) {
        case kRoundOverScreen: showRewards(); break;
        case kRewardsScreen: afterRewards(); break;
        case kCollectsScreen: afterCollects(); break;
        case kNewStarScreen: levelUpOrNextRound(); break;
        case kLevelUpScreen: showGameLayer(); break;
        case kNoAfterRoundScreen: break;
    }
}
