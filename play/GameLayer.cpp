/*
 * Runs one round, from the purchase panel to the report that it is over. The state goes from
 * GameReady to GamePlaying in loadCards, which replaces the panel with the cards, the call strip,
 * the room and the board, and then to one of the end states in gameOverWithState. The countdown's
 * closing starts the call timer, and each call is passed to the strip, the room, the cards and the
 * board. The cards report daubs and bingos back here, where they feed the power-up meter and the
 * room's count. The end is entered once: it sums the cards' rewards, stops the calls and tells the
 * delegate after a delay.
 */
#include "play/GameLayer.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "data/PowerUpConfig.h"
#include "data/UserInfo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "home/GameScrollView.h"
#include "home/SettingLayer.h"
#include "play/AppearedNumsLayer.h"
#include "play/CardLayer.h"
#include "play/GameInfoLayer.h"
#include "play/GameLayerDelegate.h"
#include "play/GenPowerUpLayer.h"
#include "play/NewNumsLayer.h"
#include "play/PauseLayer.h"
#include "play/PreviewCardNode.h"
#include "play/PreviewCardsLayer.h"
#include "play/RoundInputLayer.h"
#include "play/ThemeTitleLayer.h"
#include "play/Under2CardsLoader.h"
#include "play/WaitingLayer.h"
#include "play/WinPatternsLayer.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/RandomNum.h"
#include "round/Room.h"
#include "round/RoundTiming.h"
#include "shop/ShopLayer.h"
#include "shop/ShopNotice.h"
#include "ui/CustomLabel.h"
#include "ui/DoubleAlertLayer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/SceneRouter.h"
#include "ui/UiServices.h"
#include "ui/Utils.h"

namespace {
// Higher values are drawn over lower ones. The board covers the info panel, which shares its
// corner, and the board's toggle lies above both the board and the previews.
constexpr int kMenuZ = 2;
constexpr int kHolderZ = 2;
constexpr int kStripZ = 3;
constexpr int kInfoZ = 3;
constexpr int kBoardZ = 4;
constexpr int kPreviewZ = 5;
constexpr int kBoardMenuZ = 6;
// The top band holds the home and settings buttons, the daub-alert badge, the strip, the
// board's toggle and the meter side by side; at their nominal places the toggle covered the
// strip's oldest ball and the meter's edge. The strip and the badge stand further left and
// the toggle is smaller, so that none covers another.
constexpr float kStripX = -125;  // from the middle of the visible width
// Also measured from the middle: with a visible width of 480 the badge stands at 59, the strip at
// 115 and the toggle at 350.
constexpr float kAlertX = -181;
constexpr float kBoardButtonX = 110;
constexpr float kBoardButtonScale = 0.75f;
// The cards stand a little left of the nominal place, so that the right-hand card clears
// the round info panel.
constexpr float kHolderX = -8;

GameData* playerData() { return DataManager::sharedDataManager()->getMyData(); }

ScaleSpriteMenuItem* button(const char* image, eng::Ref* target, eng::SEL_MenuHandler action) {
    return ScaleSpriteMenuItem::create(eng::Sprite::createWithName(image), eng::Sprite::createWithName(image), nullptr,
                                       target, action);
}
}  // namespace

GameLayer* GameLayer::createWithTheme(GameTheme* theme) {
    auto* g = new (std::nothrow) GameLayer();
    // A failed allocation gives null, and the check before initWithTheme then passes false on to
    // finishCreate.
    return eng::finishCreate(g, g && g->initWithTheme(theme));
}

GameLayer::~GameLayer() {
    // The room and the cards may outlive this layer by a frame in the release pool.
    if (myRoom_) myRoom_->setStopDelegate(nullptr);
    // The cards keep a plain way back to this layer through their delegate, so it is cleared
    // before the layer's memory goes.
    for (CardLayer* card : cards_) card->setDelegate(nullptr);
}

bool GameLayer::initWithTheme(GameTheme* theme) {
    if (!eng::Layer::init() || !theme) return false;
    eng::Director* d = eng::Director::getInstance();
    designSize_ = d->getDesignResolutionSize();
    cardIndex_ = 0;
    setMyTheme(theme);
    randomer_ = RandomNum::create(theme->getThemeIndex());
    curGameState_ = GameReady;
    called_.reset();
    calledCount_ = 0;

    homeItem_ = button("GameLayer_HomeButton.png", this, menu_selector(GameLayer::backButton));
    settingItem_ = button("GameLayer_SetButton.png", this, menu_selector(GameLayer::settingButton));
    publicMenu_ = eng::Menu::create();
    // The number source and the two buttons are required, and the entrance methods use the buttons
    // without a check. The meter, purchase panel and input layer below may be missing, so later
    // code tests for them.
    if (!randomer_ || !homeItem_ || !settingItem_ || !publicMenu_) return false;
    homeItem_->setPosition(0.059375f * designSize_.width, 0.925f * designSize_.height);
    settingItem_->setPosition(homeItem_->getPosition() + eng::Vec2(48, 0));
    publicMenu_->addChild(homeItem_);
    publicMenu_->addChild(settingItem_);
    addChild(publicMenu_, kMenuZ);

    puGener_ = GenPowerUpLayer::create();
    if (puGener_) {
        addChild(puGener_, kMenuZ);
        puGener_->setDelegate(this);
    }
    loadObjectsInBuyCards();
    roundInput_ = RoundInputLayer::create(this);
    if (roundInput_) addChild(roundInput_);
    return true;
}

// Builds what is seen only before the round: the purchase panel, the cash display, the winning
// patterns and the title. Except for the purchase panel, removePurchasePanel takes these away
// again when the cards are bought.
void GameLayer::loadObjectsInBuyCards() {
    eng::Director* d = eng::Director::getInstance();
    const eng::Size visible = d->getVisibleSize();
    const eng::Vec2 origin = d->getVisibleOrigin();

    buyCardLayer_ = BuyCardLayer::create(this, getMyTheme());
    if (buyCardLayer_) {
        // Its picture is centred on its origin, so the layer's position is the panel's centre.
        buyCardLayer_->setAnchorPoint({0.5f, 0.5f});
        buyCardLayer_->setPosition(origin + eng::Vec2(0.4f * visible.width, 0.41f * visible.height));
        addChild(buyCardLayer_, kInfoZ);
    }

    addCashBk_ = eng::Node::create();
    addCashBk_->setPosition(origin + eng::Vec2(visible.width - 90, visible.height - 90));
    addChild(addCashBk_, kMenuZ);
    if (eng::Sprite* bk = eng::Sprite::createWithName("backCash.png")) addCashBk_->addChild(bk, 1);
    cashLabel_ = CustomLabel::create("0", 12, CustomLabel::AardvarkBold);
    if (cashLabel_) {
        cashLabel_->setPosition(11.5f, 0);
        addCashBk_->addChild(cashLabel_, 2);
    }
    if (ScaleSpriteMenuItem* add = button("buttonAdd.png", this, menu_selector(GameLayer::addCash))) {
        add->setPosition(50.5f, 0);
        addCashMenu_ = eng::Menu::createWithItem(add);
        addCashBk_->addChild(addCashMenu_, 2);
    }
    // Needs cashLabel_ to exist already; it replaces the placeholder "0" with the player's cash.
    updateUI();

    winPatternsLayer_ = WinPatternsLayer::create();
    if (winPatternsLayer_) addChild(winPatternsLayer_, kInfoZ);
    titleLayer_ = ThemeTitleLayer::create(getMyTheme()->getThemeName());
    if (titleLayer_) {
        titleLayer_->setPosition(457.0f / 960.0f * designSize_.width, 0.9125f * designSize_.height);
        addChild(titleLayer_, kInfoZ);
    }
}

void GameLayer::updateUI() {
    // The label is gone once the round starts, yet gameDataChanged can still lead here, so a
    // missing label means there is nothing to refresh.
    if (!cashLabel_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", DataManager::sharedDataManager()->getMyInfo()->getTotalCashs());
    cashLabel_->setString(text);
}

// --- the start of the round ---

void GameLayer::loadCards(int count, double factor) {
    // Only a layer still at its purchase panel may start, with one to four cards. startPlaying
    // leaves GameReady at once, so a second call stops here.
    if (curGameState_ != GameReady || count < 1 || count > 4) return;
    // The steps depend on each other: dealing creates the cards and the player that the holder and
    // the room need, and addPreviews sets the page the scroll view opens on. The delegate is told
    // last, because starting the entrance needs a finished card holder.
    startPlaying(count);
    removePurchasePanel();
    std::vector<PreviewCardNode*> previews;
    if (!dealCards(count, factor, &previews)) return;
    if (count >= 3) addPreviews(previews);
    addCallStrip();
    holdCards(count);
    openRoom();
    addBoard();
    if (delegate_) delegate_->startGame(this);
}

void GameLayer::startPlaying(int count) {
    called_.reset();
    calledCount_ = 0;
    curGameState_ = GamePlaying;
    UiServices::get().setMutipleTouchEnabled(true);
    // Both flags are global to the UI, and onExit switches them off again.
    UiServices::get().setIsPlayingGame(true);
    buyCardLayer_ = nullptr;
    // The panel's ring went with the panel; the round's shows with the next key.
    if (roundInput_) roundInput_->hideRing();

    boughtBingoCards(count);

    if (WaitingLayer* countdown = WaitingLayer::create(kStartCountdown)) {
        // The countdown reports its closing to dialogLayerClosed, and that is what starts the
        // calls.
        countdown->setDelegate(this);
        countdown->showTheDialog();
    }
}

void GameLayer::removePurchasePanel() {
    // The cash label and the add button are children of this node and leave with it, so their
    // pointers are cleared too.
    if (addCashBk_) addCashBk_->removeFromParentAndCleanup(true);
    addCashBk_ = nullptr;
    cashLabel_ = nullptr;
    addCashMenu_ = nullptr;
    if (winPatternsLayer_) winPatternsLayer_->removeFromParentAndCleanup(true);
    winPatternsLayer_ = nullptr;
    if (titleLayer_) titleLayer_->removeFromParentAndCleanup(true);
    titleLayer_ = nullptr;
}

// Creates the cards, their views and the player who holds them, filling previews only for three or
// four cards. Returns false as soon as one view cannot be built.
bool GameLayer::dealCards(int count, double factor, std::vector<PreviewCardNode*>* previews) {
    // The round's first power-up is drawn before the cards' numbers.
    if (puGener_) {
        puGener_->productAPowerUp();
        puGener_->changePUSprite(puGener_->getCurPUIndex());
    }

    CardLayer::preloadEffects();
    cards_.clear();
    GameTheme* theme = getMyTheme();
    for (int i = 1; i <= count; ++i) {
        Card* card = Card::create();
        // All cards of a round get the same factor, which lets getBaseFactor ask only the first.
        card->factor = factor;
        CardLayer* view = count == 1 ? CardLayer::createTheOnlyCard(card, theme) : CardLayer::create(card, i, theme);
        if (!view) return false;
        // The card gets the address of the number source's own record, not a copy, so that record
        // has to stay in place while the card uses it.
        view->setAppearedNums(&randomer_->getAppearedNums());
        view->setDelegate(this);
        if (count >= 3) {
            if (PreviewCardNode* preview = PreviewCardNode::create()) {
                view->setMyPreviewCard(preview);
                previews->push_back(preview);
            }
        }
        cards_.push_back(view);
    }

    // The player is made from the complete list of cards, and the corner numbers must reach the
    // number source before the first call is drawn, so both steps follow the loop.
    myPlayer_ = Player::create(cards_, playerData()->getUserName());
    randomer_->gameNumsWithPlayerCornerNums(myPlayer_->getPlayerCornerNums());
    return true;
}

void GameLayer::addPreviews(const std::vector<PreviewCardNode*>& previews) {
    // Three or four cards open on page 1, not page 0. holdCards passes the same index to the
    // scroll view, so the previews and the cards start on the same page.
    cardIndex_ = 1;
    previewLayer_ = PreviewCardsLayer::create(previews, cardIndex_);
    if (previewLayer_) {
        previewLayer_->setPosition(0, 0);
        previewLayer_->setDelegate(this);
        addChild(previewLayer_, kPreviewZ);
    }
}

void GameLayer::addCallStrip() {
    eng::Director* d = eng::Director::getInstance();
    const eng::Size visible = d->getVisibleSize();
    const eng::Vec2 origin = d->getVisibleOrigin();
    myNewsLayer_ = NewNumsLayer::create();
    if (myNewsLayer_) {
        myNewsLayer_->setPosition(origin + eng::Vec2(visible.width / 2 + kStripX, visible.height - 26));
        addChild(myNewsLayer_, kStripZ);
    }
    boardOpen_ = false;

    doubleAlert_ = DoubleAlertLayer::create();
    if (doubleAlert_) {
        doubleAlert_->setPosition(origin + eng::Vec2(visible.width / 2 + kAlertX, visible.height - 26));
        doubleAlert_->setDelegate(this);
        addChild(doubleAlert_, kStripZ);
        // An expiry of 1000 at time 940 leaves 60 to run; one already past gives a negative value
        // and no alert starts.
        const int64_t left = playerData()->getdaubRemindExpire() - Utils::getCurrentTime();
        if (left >= 0) doubleAlert_->startAlert(static_cast<float>(left));
    }
}

void GameLayer::holdCards(int count) {
    std::vector<eng::Node*> nodes(cards_.begin(), cards_.end());
    // Three or four cards go into a paged scroll view, one or two into a fixed holder. Only one of
    // the two holders is made, and cardHolder returns whichever exists.
    if (count > 2) {
        cardsLoader_ = GameScrollView::createWithArray(nodes, kScrollViewCardPages, cardIndex_);
        cardsLoader_->setPosition(kHolderX, 0);
        // Page changes made in the scroll view come back through indexChanged, which keeps the
        // previews in step.
        cardsLoader_->indexDelegate = this;
        addChild(cardsLoader_, kHolderZ);
    } else {
        u2CardsLoader_ = Under2CardsLoader::createWithCards(cards_);
        u2CardsLoader_->setPosition(kHolderX, 0);
        addChild(u2CardsLoader_, kHolderZ);
        if (count == 1) cards_[0]->loadBingoButton(true);
    }
}

void GameLayer::openRoom() {
    // A positive roomCardCount_ fixes the number of cards in the room; otherwise the room is
    // created from the player alone.
    myRoom_ = roomCardCount_ > 0 ? Room::createWithCardCount(myPlayer_, roomCardCount_) : Room::create(myPlayer_);
    myRoom_->setStopDelegate(this);
    // Has to come before the info panel is created, because the panel reads the total while it
    // initialises.
    myRoom_->setTotalBingoNum(Room::totalBingosFor(myRoom_->getTotalCardsNum(), getMyTheme()->getThemeIndex()));
    addChild(myRoom_);

    myInfoLayer_ = GameInfoLayer::create(myRoom_);
    if (myInfoLayer_) {
        myInfoLayer_->setGameLayer(this);
        // From here on the room's announced bingos go to the panel, which passes the new count
        // back to onLeftBingosChanged.
        myRoom_->setUpdateDelegate(myInfoLayer_.get());
        addChild(myInfoLayer_, kInfoZ);
    }
}

void GameLayer::addBoard() {
    eng::Director* d = eng::Director::getInstance();
    const eng::Size visible = d->getVisibleSize();
    const eng::Vec2 origin = d->getVisibleOrigin();
    appNumsLayer_ = AppearedNumsLayer::create();
    if (appNumsLayer_) {
        appNumsLayer_->setPosition(origin + eng::Vec2(visible.width - 80, visible.height - 150));
        appNumsLayer_->setLayerVisible(false);
        addChild(appNumsLayer_, kBoardZ);
    }
    appAllItem_ = button("AppearedNum_AllButton.png", this, menu_selector(GameLayer::allButtonClicked));
    appCloseItem_ = button("AppearedNum_CloseButton.png", this, menu_selector(GameLayer::allButtonClicked));
    if (appAllItem_ && appCloseItem_) {
        const eng::Vec2 at = origin + eng::Vec2(visible.width / 2 + kBoardButtonX, visible.height - 25);
        // Both buttons stand on the same spot and call the same handler; only one is visible at a
        // time, starting with the one that opens the board.
        for (ScaleSpriteMenuItem* item : {appAllItem_, appCloseItem_}) {
            item->setPosition(at);
            item->setScale(kBoardButtonScale);
        }
        appCloseItem_->setVisible(false);
        addChild(eng::Menu::create(appAllItem_, appCloseItem_), kBoardMenuZ);
    }
}

void GameLayer::dialogLayerClosed(DialogLayer* dialog) {
    // Other dialogs, such as the shop, also report here, so the cast picks out the countdown. The
    // state check keeps calls from starting for a round that is not being played.
    if (dynamic_cast<WaitingLayer*>(dialog) && curGameState_ == GamePlaying) startGameTimer();
}

void GameLayer::gameDataChanged(DialogLayer*) { updateUI(); }

// --- calls ---

void GameLayer::startGameTimer() {
    schedule(schedule_selector(GameLayer::gameTimer), RoundTiming::kCallInterval, RoundTiming::kCallRepeats,
             RoundTiming::kFirstCallDelay);
}

void GameLayer::stopGameTimer() { unschedule(schedule_selector(GameLayer::gameTimer)); }

void GameLayer::gameTimer(float) {
    const int number = randomer_->getANum();
    // -1 means there is no number left to draw, so the timer stops before its repeats run out.
    if (number == -1) {
        stopGameTimer();
        return;
    }
    gameHadANewNum(number);
}

void GameLayer::gameHadANewNum(int number) {
    if (number < 1 || number > 75) return;
    // Numbers 1 to 75 map to bits 0 to 74. The set and the count are updated before the cards hear
    // the number, because a card may claim a bingo during its cardTimer and getABingo passes
    // calledCount_ on.
    called_.set(static_cast<size_t>(number - 1));
    ++calledCount_;
    if (myNewsLayer_) myNewsLayer_->getANewNode(number);
    if (myRoom_) myRoom_->roomGetANewNum(number);
    for (CardLayer* card : cards_) card->cardTimer(number);
    if (appNumsLayer_) appNumsLayer_->getANewNum(number);
}

// --- daubs and bingos ---

bool GameLayer::anyCardInWild() const {
    // A card that has already had its bingo no longer counts, even if it is still in the custom
    // daub.
    for (CardLayer* card : cards_)
        if (card->getCurState() != CardBingoed && card->isInPowerUpCustomDaub()) return true;
    return false;
}

void GameLayer::getADaub(int bonus, int exp, GameCellProperties kind) {
    if (curGameState_ != GamePlaying) return;
    if (puGener_) {
        // The wild state is refreshed first, so the meter takes this daub with the cards' present
        // state and not that of an earlier one.
        puGener_->setInWild(anyCardInWild());
        puGener_->addADaub();
    }
    haveADoub(getMyTheme(), bonus, exp, kind);
}

void GameLayer::getABingo(CardLayer* card, int patterns) {
    if (curGameState_ != GamePlaying || !card) return;
    if (card->getCurState() == CardBingoed) {
        // The room counts the claim at once, so the count read next is this card's own place:
        // after four earlier bingos it gets order 5.
        myRoom_->haveACardBingoed(myPlayer_, false);
        const int order = myRoom_->getCurBingoNum();
        card->setRewordsWithBingoOrder(order);
        // The called set already holds the call that completed the pattern, also when an
        // instant-win cell claimed during that call, before the board had marked it.
        haveABingo(order, patterns, calledCount_, static_cast<int>(card->getCurCard()->factor));
    }
    // One unfinished card keeps the round going; when every card has its bingo the round ends,
    // even if the room has bingos left.
    for (CardLayer* c : cards_)
        if (c->getCurState() != CardBingoed) return;
    gameOverWithState(GameAllCardsBingoed);
}

// Before the room is opened there is nothing to count, and the answer is 0.
int GameLayer::getLeftBingos() { return myRoom_ ? myRoom_->getTotalBingoNum() - myRoom_->getCurBingoNum() : 0; }

void GameLayer::noMoreBingoes() {
    if (curGameState_ == GamePlaying) gameOverWithState(GameNoBingosLeft);
}

// The answer is 1 until cards are dealt, and the cast drops any fraction of the factor.
int GameLayer::getBaseFactor() { return cards_.empty() ? 1 : static_cast<int>(cards_[0]->getCurCard()->factor); }

void GameLayer::onLeftBingosChanged(int left) {
    for (CardLayer* card : cards_) card->onLeftBingosChanged(left);
}

// --- the end ---

void GameLayer::gameOverWithState(GameState state) {
    // The last card's bingo and the room running out can both ask for the end. Only the first gets
    // through, so the rewards are not summed twice and the delegate is not told twice.
    if (curGameState_ != GamePlaying) return;
    // Set before the cards are closed, so a daub, bingo or power-up reported from now on is turned
    // away by its own state check.
    curGameState_ = state;
    for (CardLayer* card : cards_) {
        // The daubs and rewards are read from each card before endRound closes it.
        overBingo(card->getDaubs());
        rewards_ += card->getCardRewards();
        card->endRound();
    }
    stopGameTimer();
    if (roundInput_) roundInput_->hideRing();
    // Nothing may be spent now that the record is summed.
    if (puGener_) puGener_->endRound();
    UiServices::get().playGameEffcet(rewards_.bingoCount > 0 ? "RoundOver.mp3" : "RoundOverNoBingo.mp3");
    // The delay runs as an action on this layer, so the layer has to stay in the scene for the
    // delegate to hear of the end.
    runAction(eng::Sequence::create(eng::DelayTime::create(kGameOverDelay),
                                    eng::CallFunc::create(this, callfunc_selector(GameLayer::tellGameOver))));
}

void GameLayer::tellGameOver() {
    // A second call, from whatever source, does nothing, so the delegate pays and saves the round
    // once.
    if (overToldFlow_) return;
    overToldFlow_ = true;
    if (delegate_) delegate_->gameOver(this);
}

// --- power-ups and the daub alert ---

void GameLayer::usePowerUp(GenPowerUpLayer* meter) {
    if (meter) applyPowerUp(meter->getCurPUIndex());
}

void GameLayer::applyPowerUp(int index) {
    const PowerUpInfo& power = powerUpAt(index);
    // A use outside play, or an entry without an effect, is refused before useAPowerUp records it.
    if (curGameState_ != GamePlaying || power.effect == PowerUpEffect::None) return;
    useAPowerUp(index);
    // Super charge and double winnings belong to the whole round and are kept in the meter and the
    // record. The other effects are given to every card.
    switch (power.effect) {
        case PowerUpEffect::SuperCharge:
            if (puGener_) puGener_->setSuperCharge(true);
            break;
        case PowerUpEffect::DoubleWinnings:
            if (puGener_) puGener_->setAlreadyDoubleWin(true);
            // Assigned and not multiplied, so a second use leaves the rate at 2.
            rewards_.rewardRate = 2.0;
            break;
        default:
            for (CardLayer* card : cards_) card->getANewPowerUp(index);
            // Set at once for the meter; each later daub works it out again from the cards.
            if (power.effect == PowerUpEffect::Wild && puGener_) puGener_->setInWild(true);
            break;
    }
    UiServices::get().playGameEffcet(power.sound);
    UiServices::get().playGameEffcet("PU_use.mp3");
}

void GameLayer::addDoubleAlertTime(GenPowerUpLayer*) {
    if (!doubleAlert_) return;
    // The time left is taken afresh from the stored expiry, so the alert restarts with the full
    // remainder and nothing is added to its old time.
    const int64_t left = playerData()->getdaubRemindExpire() - Utils::getCurrentTime();
    if (left >= 0) doubleAlert_->startAlert(static_cast<float>(left));
}

void GameLayer::startAlertActions() {
    for (CardLayer* card : cards_) card->startAlertActions();
}

void GameLayer::stopAlertActions() {
    for (CardLayer* card : cards_) card->stopAlertActions();
}

void GameLayer::onBuyPowerUpLayer() {
    if (puGener_) puGener_->buyPowerUp();
}

// --- buttons and pages ---

void GameLayer::backButton(eng::Ref*) {
    // Before the purchase there is no round to give up, so the way home is direct. During play the
    // delegate is asked, and it puts up the confirmation.
    if (curGameState_ == GameReady) {
        SceneRouter::get().goHome(getMyTheme());
    } else if (curGameState_ == GamePlaying) {
        if (delegate_) delegate_->quitWhenPlay(this);
    }
    // A round that has ended is being paid: the button waits for the rewards screen, which
    // takes this layer away.
}

void GameLayer::settingButton(eng::Ref*) {
    if (SettingLayer* settings = SettingLayer::create()) {
        settings->setType(kSettingLayerInGame);
        settings->showTheDialog();
    }
}

void GameLayer::addCash(eng::Ref*) {
    if (ShopLayer* shop = ShopLayer::create(kShopCash)) {
        // Changes the shop reports arrive at gameDataChanged, which rewrites the cash label.
        shop->setDelegate(this);
        shop->showTheDialog();
    }
}

void GameLayer::allButtonClicked(eng::Ref*) {
    boardOpen_ = !boardOpen_;
    // The open board stands where the info panel is, so that panel and the previews are hidden
    // while it shows and return when it closes.
    if (previewLayer_) previewLayer_->setVisible(!boardOpen_);
    if (myInfoLayer_) myInfoLayer_->setVisible(!boardOpen_);
    if (appNumsLayer_) {
        if (boardOpen_) appNumsLayer_->show();
        else appNumsLayer_->hidden();
    }
    if (appAllItem_) appAllItem_->setVisible(!boardOpen_);
    if (appCloseItem_) appCloseItem_->setVisible(boardOpen_);
}

void GameLayer::indexChanged(GameScrollView* view) {
    cardIndex_ = view->getIndex();
    if (previewLayer_) {
        // The previews get the new index before they are told to redraw for it.
        previewLayer_->setCurIndex(cardIndex_);
        previewLayer_->indexChanged();
    }
    UiServices::get().playGameEffcet("ScrollIndexChange.mp3");
}

void GameLayer::changeTheIndex(PreviewCardsLayer*) {
    // While the cards are moving or held by a finger the request is dropped; otherwise cardIndex_
    // could name a page the scroll view is not on.
    if (!cardsLoader_ || cardsLoader_->isAnimating || cardsLoader_->isTouching || cardsLoader_->isDragging()) return;
    // Switches between the two pages: 1 - 0 gives 1 and 1 - 1 gives 0. Going to page 1 asks the
    // scroll view for the next page, going to page 0 for the previous one.
    cardIndex_ = 1 - cardIndex_;
    if (previewLayer_) {
        previewLayer_->setCurIndex(cardIndex_);
        previewLayer_->indexChanged();
    }
    cardsLoader_->go2NextOrPre(cardIndex_ != 0);
}

// --- entrances ---

eng::Node* GameLayer::cardHolder() const {
    // Null until holdCards has run, so callers check the result.
    if (cardsLoader_) return cardsLoader_.get();
    return u2CardsLoader_.get();
}

void GameLayer::beforeShowBuyCard() {
    // Hidden and at half size, so that showBuyCard can make them pop up from there.
    for (ScaleSpriteMenuItem* item : {homeItem_, settingItem_}) {
        item->setVisible(false);
        item->setScale(0.5f);
    }
}

void GameLayer::showBuyCard() {
    for (ScaleSpriteMenuItem* item : {homeItem_, settingItem_}) {
        item->setVisible(true);
        // Grows to 1.1 and settles at 1 in 0.25 s, the same time showBuyCardAction waits before
        // afterShowBuyCard.
        item->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
    }
}

void GameLayer::afterShowBuyCard() {
    for (ScaleSpriteMenuItem* item : {homeItem_, settingItem_}) {
        item->setVisible(true);
        // Sets the resting state outright, whatever point the animation has reached.
        item->setScale(1);
    }
}

void GameLayer::showBuyCardAction() {
    runAction(eng::Sequence::create(eng::CallFunc::create(this, callfunc_selector(GameLayer::beforeShowBuyCard)),
                                    eng::CallFunc::create(this, callfunc_selector(GameLayer::showBuyCard)),
                                    eng::DelayTime::create(0.25f),
                                    eng::CallFunc::create(this, callfunc_selector(GameLayer::afterShowBuyCard))));
}

void GameLayer::beforeShowCards() {
    // Lifts the cards by one design height and hides their bingo buttons. It must run before
    // showCardsAction, which brings them down to height 0 in 0.4 s and has afterShowCards bring
    // the buttons back.
    if (eng::Node* holder = cardHolder()) holder->setPosition(kHolderX, designSize_.height);
    for (CardLayer* card : cards_) card->hiddenBingoButton();
}

void GameLayer::showCardsAction() {
    eng::Node* holder = cardHolder();
    if (!holder) return;
    holder->runAction(eng::Sequence::create(eng::MoveTo::create(0.4f, {kHolderX, 0}),
                                            eng::CallFunc::create(this, callfunc_selector(GameLayer::afterShowCards))));
}

void GameLayer::afterShowCards() {
    if (eng::Node* holder = cardHolder()) holder->setPosition(kHolderX, 0);
    for (CardLayer* card : cards_) card->showBingoButton();
}

void GameLayer::pauseRound() {
    // Only a round in play can be paused, and an open pause layer makes a second request do
    // nothing.
    if (curGameState_ != GamePlaying || pauseLayer_) return;
    eng::Node* root = this;
    while (root->getParent()) root = root->getParent();
    // The whole tree is paused from its topmost node, before the pause layer is shown, so that
    // layer is not among the nodes being stopped.
    roundPause_.pause(root);
    pauseLayer_ = PauseLayer::create([this] { resumeRound(); });
    if (!pauseLayer_) {
        // Without a pause layer the player would have no button to go on with, so the pause is
        // undone at once.
        roundPause_.resume();
        return;
    }
    pauseLayer_->showTheDialog();
}

void GameLayer::resumeRound() {
    // Does nothing when the round is not paused, which lets onExit call it every time.
    if (!pauseLayer_) return;
    // Kept to the end of the frame: its Resume button may be what called.
    eng::RefPtr<PauseLayer> gone = std::move(pauseLayer_);
    gone->removeFromParentAndCleanup(true);
    roundPause_.resume();
}

void GameLayer::onExit() {
    // The pause holds the scene, which holds this layer.
    resumeRound();
    // Undoes what startPlaying switched on; it also runs when the layer leaves without a round
    // having begun.
    UiServices::get().setMutipleTouchEnabled(false);
    UiServices::get().setIsPlayingGame(false);
    eng::Layer::onExit();
}
