#include "play/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "data/UserInfo.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Sprite.h"
#include "home/DailyBonusLayer.h"
#include "home/GameScrollView.h"
#include "home/HaveANewStarRewardsLayer.h"
#include "home/HaveNewCollectLayer.h"
#include "home/HudLayer.h"
#include "home/LevelUpLayer.h"
#include "home/MapCityLayer.h"
#include "home/MapNode.h"
#include "home/UIHomeLayer.h"
#include "platform/GoogleAdsUtils.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameControler.h"
#include "play/GameLayer.h"
#include "play/GameOverLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/PauseLayer.h"
#include "play/PreviewCardsLayer.h"
#include "play/RewardsLayer.h"
#include "play/WaitingLayer.h"
#include "round/Card.h"
#include "shop/ShopLayer.h"
#include "ui/DialogLayer.h"
#include "ui/DialogMenu.h"
#include "ui/DialogTableView.h"
#include "ui/KeyHelpLayer.h"
#include "ui/MenuEx.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/SceneRouter.h"
#include "ui/TarnConfig.h"
#include "ui/TestPurchaseLayer.h"
#include "ui/UniversalAttentionLayer.h"

namespace {
// How long the hand looks at a screen before it presses its button: long enough for the
// screen to have popped in (the rewards' groups are all in at 1.4 s).
constexpr double kReadNotice = 1.0;
constexpr double kReadRewards = 1.6;
constexpr double kReadLevelUp = 1.0;
constexpr double kReadPieces = 3.0;  // the new pieces show for 2 s, then fly into the jigsaw
constexpr double kReadNewStar = 1.5;
constexpr double kReadOther = 2.0;
// The purchase panel's cards are all in 1 s after it comes.
constexpr double kPanelIn = 1.2;
// A turn of the card page takes 0.1 s; the hand waits a little more before it turns again.
constexpr double kPageTurn = 0.4;
// How long a video or a purchase may take to pay before the hand stops waiting for it.
constexpr double kPaymentTimeout = 120;
// How long the round scene may take to come after it was asked for.
constexpr double kEnterTimeout = 10;
constexpr int kTouchId = 0;
// Frame times add up with rounding: six frames of 1/60 s are a tenth of a second.
constexpr double kTimeSlack = 1e-6;

DataManager* manager() { return DataManager::sharedDataManager(); }

const eng::MenuItem* firstItem(const eng::Node* menu) {
    if (!menu || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<const eng::MenuItem*>(menu->getChildren()[0]);
}

// The minus and plus of the purchase panel: the two items of the only menu that stands
// directly on its background, minus on the left.
std::pair<eng::MenuItem*, eng::MenuItem*> factorButtons(BuyCardLayer* panel) {
    eng::Node* back = panel->getBackSprite();
    if (!back) return {};
    for (eng::Node* child : back->getChildren()) {
        if (!dynamic_cast<eng::Menu*>(child) || child->getChildren().size() != 2) continue;
        auto* a = dynamic_cast<eng::MenuItem*>(child->getChildren()[0]);
        auto* b = dynamic_cast<eng::MenuItem*>(child->getChildren()[1]);
        if (!a || !b) continue;
        if (a->getPositionX() > b->getPositionX()) std::swap(a, b);
        return {a, b};
    }
    return {};
}

eng::MenuItem* cardButton(BuyCardLayer* panel, int count) {
    const auto& choices = panel->getCardsArr();
    if (count < 1 || static_cast<size_t>(count) > choices.size()) return nullptr;
    for (eng::Node* child : choices[static_cast<size_t>(count - 1)]->getChildren()) {
        if (!dynamic_cast<eng::Menu*>(child)) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(child->getChildByTag(BuyCardLayer::kCardButtonTag + count)))
            return item;
    }
    return nullptr;
}

bool shownOnScreen(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node && AutoPlayer::isOnScreen(AutoPlayer::worldCentreOf(node));
}
}  // namespace

std::string AutoPlayer::RoundLine::toString() const {
    char text[480];
    std::snprintf(text, sizeof text,
                  "round %d: city %d cards %d factor %d calls %d bingos %d rank %d daubs %d pieces %d power-ups %d "
                  "coins %+d cash %+d exp %+d paid %d level-up %+d collections %d collection-coins %+d "
                  "collection-cash %+d collection-exp %+d wanted %d videos %+d store %+d bonus %+d",
                  round, city, cards, factor, calls, bingos, rank, daubs, pieces, powerUps, coins, cash, exp, paid,
                  levelUpCash, collections, collectionCoins, collectionCash, collectionExp, wanted, videoCash,
                  storeCash, bonusCash);
    return text;
}

AutoPlayer* AutoPlayer::create(const Options& options) {
    auto* p = new (std::nothrow) AutoPlayer();
    return eng::finishCreate(p, p && p->init(options));
}

bool AutoPlayer::init(const Options& options) {
    if (options.rounds < 1 || options.cards < 1 || options.cards > 4) return false;
    options_ = options;
    return true;
}

eng::Vec2 AutoPlayer::worldCentreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    eng::Rect box = eng::applyTransform(eng::Rect(0, 0, s.width, s.height), node->nodeToWorldTransform());
    return {box.getMidX(), box.getMidY()};
}

bool AutoPlayer::isOnScreen(eng::Vec2 p) {
    eng::Director* d = eng::Director::getInstance();
    const eng::Vec2 o = d->getVisibleOrigin();
    const eng::Size s = d->getVisibleSize();
    return p.x >= o.x && p.y >= o.y && p.x <= o.x + s.width && p.y <= o.y + s.height;
}

void AutoPlayer::start() {
    if (running_ || finishedOnce_) return;
    running_ = true;
    if (options_.throughInputFeed) {
        // Between frames, where a player's input comes in, each frame's outcome complete.
        eng::InputFeed::getInstance().setHand(
            [this](uint64_t) { update(static_cast<float>(eng::Director::getInstance()->getAnimationInterval())); });
        return;
    }
    // After the screens' own updates, so the hand sees each frame's outcome.
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 1, false);
}

void AutoPlayer::stop() {
    if (!running_) return;
    running_ = false;
    if (options_.throughInputFeed) {
        eng::InputFeed::getInstance().setHand({});
        return;
    }
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

bool AutoPlayer::tap(const eng::Node* node) {
    if (!shownOnScreen(node) || (lastTap_ >= 0 && now_ - lastTap_ < kTapGap - kTimeSlack)) return false;
    const eng::Vec2 at = worldCentreOf(node);
    if (options_.throughInputFeed) {
        eng::InputFeed::getInstance().touchBegan(kTouchId, at);
        eng::InputFeed::getInstance().touchEnded(kTouchId, at);
        lastTap_ = now_;
        return true;
    }
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(kTouchId, at);
    touches->touchEnded(kTouchId, at);
    lastTap_ = now_;
    return true;
}

void AutoPlayer::enterThroughHome() {
    UIHomeLayer* home = UIHomeLayer::currentHomeLayerPointer;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!home || !scene) return;  // on the way into the round already, or not home yet
    if (DialogLayer* dialog = topDialog()) {
        auto* city = dynamic_cast<MapCityLayer*>(dialog);
        if (!city) {
            handleDialog(dialog);
            return;
        }
        if (dialog != seenDialog_) {
            seenDialog_ = dialog;
            dialogSince_ = now_;
        } else if (!dialog->isClosing() && now_ - dialogSince_ >= kReadNotice) {
            tap(city->getPlayItem());
        }
        return;
    }
    for (const auto& page : home->getMapNodeArr()) {
        ScaleSpriteMenuItem* button = page ? page->getCityButton(options_.city) : nullptr;
        if (!button) continue;
        if (tap(button)) return;
        // Not on screen yet: one notch of the wheel over the map, towards the button.
        if (lastTap_ >= 0 && now_ - lastTap_ < kTapGap - kTimeSlack) return;
        eng::Director* d = eng::Director::getInstance();
        eng::Vec2 middle =
            d->getVisibleOrigin() + eng::Vec2(d->getVisibleSize().width, d->getVisibleSize().height) * 0.5f;
        eng::InputFeed::getInstance().wheel(middle, {0, worldCentreOf(button).x > middle.x ? -1.0f : 1.0f});
        lastTap_ = now_;
        return;
    }
}

GameControler* AutoPlayer::findFlow() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* flow = dynamic_cast<GameControler*>(child)) return flow;
    return nullptr;
}

DialogLayer* AutoPlayer::topDialog() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    DialogLayer* top = nullptr;
    if (!scene) return nullptr;
    // Children are kept in drawing order: the last dialog is the one on top.
    for (eng::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<DialogLayer*>(child)) top = dialog;
    return top;
}

void AutoPlayer::update(float dt) {
    now_ += dt;
    if (!running_ || finishedOnce_) return;
    // The hand looks at the screen every tenth of a second, as often as it may tap.
    if (lastLook_ >= 0 && now_ - lastLook_ < kTapGap - kTimeSlack) return;
    lastLook_ = now_;
    GameControler* flow = findFlow();
    if (!flow) {
        if (!askedForRound_) {
            GameTheme* theme = manager()->getMyData()->getThemeByIndex(options_.city);
            if (!theme || theme->getIsLocked()) {
                fail("city " + std::to_string(options_.city) + " is not open");
                return;
            }
            askedForRound_ = true;
            roundSince_ = now_;
            if (!options_.throughInputFeed) SceneRouter::get().goToRound(theme);
        }
        if (options_.throughInputFeed && phase_ == kWaiting && now_ - roundSince_ <= kEnterTimeout) {
            enterThroughHome();
        } else if (phase_ == kWaiting && now_ - roundSince_ > kEnterTimeout) {
            fail("the round scene did not come");
        }
        return;
    }
    if (phase_ != kWaiting && now_ - roundSince_ > kRoundTimeout) {
        char why[96];
        std::snprintf(why, sizeof why, "round %d did not end within %.0f s; ", roundsPlayed_ + 1, kRoundTimeout);
        fail(why + describe(flow));
        return;
    }

    if (phase_ == kPlaying && flow->getAfterRoundScreen() != kNoAfterRoundScreen) roundEnded(flow);
    GameLayer* game = flow->getCurGame();
    if (game != seenGame_) {
        seenGame_ = game;
        gameSince_ = now_;
    }
    if (phase_ == kAfterRound && flow->getAfterRoundScreen() == kNoAfterRoundScreen && game &&
        game->getCurGameState() == GameReady) {
        finishRound();
        if (finishedOnce_) return;
    }

    if (DialogLayer* dialog = topDialog()) {
        handleDialog(dialog);
        return;
    }
    seenDialog_ = nullptr;
    if (!game) return;
    switch (game->getCurGameState()) {
        case GameReady:
            if (phase_ == kWaiting) {
                phase_ = kBuying;
                roundSince_ = now_;
            }
            if (phase_ == kBuying) buyCards(game);
            break;
        case GamePlaying:
            if (phase_ == kPlaying) playRound(game);
            break;
        default: break;  // the round is being paid
    }
}

void AutoPlayer::handleDialog(DialogLayer* dialog) {
    if (dynamic_cast<WaitingLayer*>(dialog)) return;  // the start countdown
    if (dialog != seenDialog_) {
        seenDialog_ = dialog;
        dialogSince_ = now_;
        return;
    }
    if (dialog->isClosing()) return;
    const double shown = now_ - dialogSince_;
    if (dynamic_cast<PauseLayer*>(dialog) || dynamic_cast<KeyHelpLayer*>(dialog)) {
        // The window lost its focus, or the player pressed a key: the hand plays on as a
        // player would.
        if (shown >= kReadNotice) tap(dialog->getCancelButton());
    } else if (auto* notice = dynamic_cast<GameOverLayer*>(dialog)) {
        if (shown >= kReadNotice) tap(notice->getOkItem());
    } else if (auto* rewards = dynamic_cast<RewardsLayer*>(dialog)) {
        if (shown >= kReadRewards) tap(rewards->getContinueItem());
    } else if (auto* pieces = dynamic_cast<HaveNewCollectLayer*>(dialog)) {
        if (shown >= kReadPieces) tap(pieces->getContinueItem());
    } else if (auto* star = dynamic_cast<HaveANewStarRewardsLayer*>(dialog)) {
        if (shown < kReadNewStar) return;
        const CollectRewards paid = star->getShownRewards();
        const bool before = star->hasClaimed();
        if (tap(star->getContinueItem()) && !before && star->hasClaimed()) {
            ++line_.collections;
            line_.collectionCoins += paid.coins;
            line_.collectionCash += paid.cash;
            line_.collectionExp += paid.exp;
        }
    } else if (auto* levelUp = dynamic_cast<LevelUpLayer*>(dialog)) {
        if (shown < kReadLevelUp) return;
        GameData* data = manager()->getMyData();
        const int level = data->getCurLevel();
        const int bonus = static_cast<int>(levelUp->getFactor() * LevelUpLayer::getBaseBonus(level));
        if (tap(levelUp->getOkItem())) {
            if (data->getCurLevel() == level + 1) line_.levelUpCash += bonus;
            // The screen stays for the next level when the experience covers it.
            dialogSince_ = now_;
        }
    } else if (topUp_.shopping && dynamic_cast<ShopLayer*>(dialog)) {
        if (shown >= kReadNotice) handleShop(dialog);
    } else if (auto* ask = dynamic_cast<UniversalAttentionLayer*>(dialog); ask && topUp_.shopping) {
        // The shop's question before a video, or its notice after one: the right button
        // says yes, a notice alone has only the left one.
        if (shown < kReadNotice) return;
        DialogMenu* menu = ask->getRightMenu() ? ask->getRightMenu() : ask->getLeftMenu();
        if (!tap(firstItem(menu))) fail("the shop's question shows no button");
    } else if (auto* confirm = dynamic_cast<TestPurchaseLayer*>(dialog); confirm && topUp_.shopping) {
        // The window's test store asks before it pays: the hand buys, as it meant to.
        if (shown >= kReadNotice) tap(firstItem(confirm->getBuyMenu()));
    } else if (shown >= kReadOther && options_.throughInputFeed) {
        // Closed by hand it would not be closed by input, and a recording of the run
        // would not replay.
        fail(std::string("a dialog it has no button for (") + typeid(*dialog).name() + ")");
    } else if (shown >= kReadOther) {
        // A screen whose button the hand does not know: closed as its button would.
        eng::log("autoplay: closing a dialog it has no button for");
        dialog->closeLayer();
    }
}

void AutoPlayer::buyCards(GameLayer* game) {
    BuyCardLayer* panel = game->getBuyCardLayer();
    if (!panel || now_ - gameSince_ < kPanelIn) return;
    const int base = panel->getCardPriceBase();
    const int cash = manager()->getMyInfo()->getTotalCashs();
    // The highest unlocked factor that pays for all the cards; short of cash for them even
    // at factor 1, as many cards as the cash pays for.
    int count = options_.cards;
    int factor = 0;
    for (int f = panel->getMaxBaseFactor(); f >= 1 && factor == 0; --f)
        if (count * base * f <= cash) factor = f;
    if (factor == 0 && !topUp_.done && !topUp_.bonusAsked) {
        topUp_.bonusAsked = true;
        if (claimDailyBonus() > 0) return;
    }
    if (factor == 0 && !topUp_.done) {
        // Pressed at factor 1 without the cash, the cards' button opens the cash shop.
        if (panel->getBaseFactor() != 1) {
            auto [minus, plus] = factorButtons(panel);
            if (!minus) {
                fail("the purchase panel shows no factor buttons");
                return;
            }
            tap(minus);
            return;
        }
        eng::MenuItem* buy = cardButton(panel, count);
        if (!buy) {
            fail("the purchase panel shows no button for " + std::to_string(count) + " cards");
            return;
        }
        if (tap(buy)) topUp_.shopping = true;
        return;
    }
    if (factor == 0 && base > 0 && cash / base >= 1) {
        count = cash / base;
        factor = 1;
    }
    if (factor == 0) {
        char why[128];
        std::snprintf(why, sizeof why, "round %d: a card costs %d cash and the player has %d", roundsPlayed_ + 1, base,
                      cash);
        fail(why);
        return;
    }
    if (panel->getBaseFactor() != factor) {
        auto [minus, plus] = factorButtons(panel);
        if (!minus || !plus) {
            fail("the purchase panel shows no factor buttons");
            return;
        }
        tap(panel->getBaseFactor() > factor ? minus : plus);
        return;
    }
    eng::MenuItem* buy = cardButton(panel, count);
    if (!buy) {
        fail("the purchase panel shows no button for " + std::to_string(count) + " cards");
        return;
    }
    if (!tap(buy)) return;
    if (game->getCurGameState() != GamePlaying) {
        // The cash was there: the cause is the disk, not the balance.
        const bool held = manager()->getMyInfo()->getTotalCashs() >= count * base * factor;
        fail("buying " + std::to_string(count) + " cards did not start the round" +
             (held ? ": the spend could not be saved (" + eng::lastWriteError() + ")" : std::string()));
        return;
    }
    line_ = RoundLine{};
    line_.round = roundsPlayed_ + 1;
    line_.city = options_.city;
    line_.cards = count;
    line_.factor = factor;
    line_.paid = count * base * factor;
    line_.wanted = options_.cards;
    line_.videoCash = topUp_.videoCash;
    line_.storeCash = topUp_.storeCash;
    line_.bonusCash = topUp_.bonusCash;
    topUp_ = TopUp{};
    phase_ = kPlaying;
}

int AutoPlayer::claimDailyBonus() {
    // A recorded run takes only what its taps take, so that the recording replays alone.
    if (options_.throughInputFeed || !HudLayer::isDailyBonusDue()) return 0;
    const int before = manager()->getMyInfo()->getTotalCashs();
    DailyBonusLayer::payBonus(DailyBonusLayer::todaysBonus());
    const int got = manager()->getMyInfo()->getTotalCashs() - before;
    topUp_.bonusCash += std::max(got, 0);
    return got;
}

void AutoPlayer::handleShop(DialogLayer* dialog) {
    auto* shop = static_cast<ShopLayer*>(dialog);
    GameLayer* game = findFlow() ? findFlow()->getCurGame() : nullptr;
    BuyCardLayer* panel = game ? game->getBuyCardLayer() : nullptr;
    const int need = panel ? options_.cards * panel->getCardPriceBase() : 0;
    const int cash = manager()->getMyInfo()->getTotalCashs();
    if (topUp_.waitingSince >= 0) {
        const int got = cash - topUp_.cashBefore;
        if (got > 0 || now_ - topUp_.waitingSince > kPaymentTimeout) {
            // A video that paid nothing (or never ended) is not asked for again.
            (topUp_.storeDone ? topUp_.storeCash : topUp_.videoCash) += std::max(got, 0);
            if (got <= 0 && !topUp_.storeDone) topUp_.videosDone = true;
            topUp_.waitingSince = -1;
        }
        return;
    }
    const bool enough = cash >= need;
    if (!enough && !topUp_.videosDone && TarnConfig::sharedConfig()->homeVideoAllowCheck() &&
        GoogleAdsUtils::getRewardedAd()) {
        if (tap(shop->getFreeVideoItem())) {
            topUp_.cashBefore = cash;
            topUp_.waitingSince = now_;
        }
        return;
    }
    topUp_.videosDone = true;
    if (!enough && !topUp_.storeDone) {
        DialogTableView* packs = shop->getCashView();
        eng::TableViewCell* smallest = packs ? packs->cellAtIndex(0) : nullptr;
        if (!smallest) {
            fail("the cash shop shows no pack");
            return;
        }
        if (tap(smallest)) {
            topUp_.storeDone = true;
            topUp_.cashBefore = cash;
            topUp_.waitingSince = now_;
        }
        return;
    }
    // Paid for, or nothing more to take: back on the panel, it buys what the cash pays for.
    if (tap(shop->getCancelButton())) {
        topUp_.shopping = false;
        topUp_.done = true;
    }
}

void AutoPlayer::playRound(GameLayer* game) {
    bool elsewhere = false;  // something to do on the other page of cards
    for (CardLayer* card : game->getCards()) {
        if (card->getCurState() != CardPlaying || card->isRoundOver() || card->getCurCard()->hasWinPattern() == 0)
            continue;
        if (shownOnScreen(card->getBingoItem())) {
            tap(card->getBingoItem());
            return;
        }
        elsewhere = true;
    }
    GenPowerUpLayer* meter = game->getPuGener();
    if (meter && meter->getCurState() == MeterReady && meter->getCurPUIndex() != 0 && meter->getPuButtonItem() &&
        meter->getPuButtonItem()->isEnabled()) {
        if (tap(meter->getPuButtonItem())) {
            if (meter->getCurState() == MeterCoolingDown) ++line_.powerUps;
            return;
        }
    }
    for (CardLayer* card : game->getCards()) {
        if (card->getCurState() != CardPlaying || card->isRoundOver()) continue;
        for (GameCell* cell : card->getCellsArr()) {
            if (cell->getIsValidDoub() || !game->isNumCalled(cell->getMyNum())) continue;
            const eng::MenuItem* number = firstItem(cell->getNumButton());
            if (!shownOnScreen(number)) {
                elsewhere = true;
                continue;
            }
            tap(number);
            return;
        }
    }
    if (elsewhere) switchPage(game);
}

bool AutoPlayer::switchPage(GameLayer* game) {
    PreviewCardsLayer* previews = game->getPreviewLayer();
    if (!previews || (pageSince_ >= 0 && now_ - pageSince_ < kPageTurn)) return false;
    for (const eng::Node* menu :
         {static_cast<eng::Node*>(previews->getMenuIndex1()), static_cast<eng::Node*>(previews->getMenuIndex2())}) {
        if (menu && menu->isVisible() && tap(firstItem(menu))) {
            pageSince_ = now_;
            return true;
        }
    }
    return false;
}

void AutoPlayer::roundEnded(GameControler* flow) {
    const GameRewards& r = flow->getRewards();
    const double extra = r.rewardRate - 1;
    auto withShare = [extra](int value) { return value + (extra > 0 ? static_cast<int>(extra * value) : 0); };
    if (GameLayer* game = flow->getCurGame()) line_.calls = game->getCalledCount();
    line_.bingos = r.bingoCount;
    line_.rank = r.bestOrder;
    line_.daubs = r.daubCount;
    line_.pieces = 0;
    for (int count : r.collects) line_.pieces += count;
    line_.coins = withShare(r.coins);
    line_.cash = withShare(r.cash);
    line_.exp = withShare(r.exp);
    phase_ = kAfterRound;
}

void AutoPlayer::finishRound() {
    ++roundsPlayed_;
    if (report_) report_(line_);
    phase_ = kBuying;
    roundSince_ = now_;
    pageSince_ = -1;
    if (roundsPlayed_ >= options_.rounds) finish(true, {});
}

std::string AutoPlayer::describe(GameControler* flow) const {
    static const char* const phases[] = {"waiting", "buying", "playing", "after the round"};
    std::string s = std::string("the hand was ") + phases[phase_];
    GameLayer* game = flow ? flow->getCurGame() : nullptr;
    if (game) {
        s += ", the round layer in state " + std::to_string(game->getCurGameState());
        s += " after " + std::to_string(game->getCalledCount()) + " calls";
    }
    if (flow) s += ", after-round screen " + std::to_string(flow->getAfterRoundScreen());
    if (DialogLayer* dialog = topDialog()) s += std::string(", a dialog on top (") + typeid(*dialog).name() + ")";
    s += ", cash " + std::to_string(manager()->getMyInfo()->getTotalCashs());
    return s;
}

void AutoPlayer::fail(const std::string& why) {
    eng::log("autoplay: %s", why.c_str());
    finish(false, why);
}

void AutoPlayer::finish(bool ok, const std::string& why) {
    if (finishedOnce_) return;
    finishedOnce_ = true;
    succeeded_ = ok;
    failure_ = why;
    // Whatever the rounds earned is on disk when the hand lets go.
    manager()->saveDatas();
    stop();
    if (finished_) finished_(ok, why);
}
