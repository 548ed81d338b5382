/*
 * Builds the purchase panel and turns a tap on one of its buttons into a cash payment and a
 * started round. Initialisation creates the nodes once, and from then on two refresh methods only
 * show, hide or rewrite them, finding some by tag and the rest through parallel vectors. The plus
 * and minus buttons move the chosen factor and trigger a refresh, so prices, locks, gauge and tip
 * follow that one number. A buy button leads through its tag to the single method that spends
 * cash, which either hands control to the round's owner or leaves the panel open, with the shop
 * over it when cash is short.
 */
#include "play/BuyCardLayer.h"

#include <cstdio>
#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Sprite.h"
#include "shop/ShopLayer.h"
#include "ui/CustomLabel.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

eng::Sprite* picture(const char* name) { return eng::Sprite::createWithName(name); }

// Builds the name in a fixed buffer, so a result beyond 63 characters would be cut. The result can
// be null, and callers test it before use.
eng::Sprite* picture(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return eng::Sprite::createWithName(name);
}

// A button of one picture; pressed and disabled show its grey copy.
ScaleSpriteMenuItem* button(const std::string& name, std::function<void(eng::Ref*)> action) {
    eng::Sprite* normal = eng::Sprite::createWithName(name);
    // Without its picture there is no button, and initWithGameLayer then gives up on the whole
    // panel.
    if (!normal) return nullptr;
    ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::create(normal, eng::Sprite::createWithName(name),
                                                            eng::Sprite::createWithName(name), nullptr, nullptr);
    if (item) item->setCallback(std::move(action));
    return item;
}

std::string cardPicture(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "BuyCardLayer_Card_%d.png", i);
    return name;
}

}  // namespace

BuyCardLayer* BuyCardLayer::create(BuyCardLayerOwner* game, GameTheme* theme) {
    auto* p = new (std::nothrow) BuyCardLayer();
    return eng::finishCreate(p, p && p->initWithGameLayer(game, theme));
}

// Tests the highest step first, so the first match is the answer. In city 2 the base t is 6: level
// 17 reaches 16 but not 26 and gives 3, while level 5 is below 6 and gives 1.
int BuyCardLayer::maxFactorFor(int themeIndex, int level) {
    int t = 3 * themeIndex;
    if (level >= t + 30) return 5;
    if (level >= t + 20) return 4;
    if (level >= t + 10) return 3;
    if (level >= t) return 2;
    return 1;
}

// The inverse of maxFactorFor, and the two must change together. City 2 with factor 3 gives 6 + 30
// - 20 = 16, the first level at which maxFactorFor returns 3. Factor 1 has no threshold there, so
// it is answered separately.
int BuyCardLayer::levelNeededFor(int themeIndex, int factor) {
    if (factor <= 1) return 1;
    return 3 * themeIndex + 10 * factor - 20;
}

// A null theme fails here because prices and levels come from it. A null game is accepted, and
// buyCardByNum checks for it before each use.
bool BuyCardLayer::initWithGameLayer(BuyCardLayerOwner* game, GameTheme* theme) {
    if (!Layer::init() || !theme) return false;
    CurGame_ = game;
    theme_ = theme;
    cardPriceBase_ = theme->getBaseCash();
    int level = DataManager::sharedDataManager()->getMyData()->getCurLevel();
    maxBaseFactor_ = maxFactorFor(theme->getThemeIndex(), level);
    // The panel opens on the best factor the player has unlocked, so its first state can be
    // bought.
    baseFactor_ = maxBaseFactor_;

    BackSprite_ = picture("BuyCardLayer_Bk.png");
    if (!BackSprite_) return false;
    BackSprite_->setPosition(15, 0);
    BackSprite_->setScale(0.9f);
    // Stays invisible until show() runs the fade, so a panel that is only created shows nothing.
    BackSprite_->setOpacity(0);
    // The whole panel fades in with its background.
    BackSprite_->setCascadeOpacityEnabled(true);
    addChild(BackSprite_, -1);
    const eng::Size bg = BackSprite_->getContentSize();

    for (int i = 1; i <= 4; ++i) {
        eng::Node* choice = eng::Node::create();
        choice->setAnchorPoint({0.5f, 0.5f});
        // The choices stand at 14, 38, 62 and 86 percent of the background's width.
        choice->setPosition(bg.width * ((i - 1) * 24 + 14) / 100.0f, bg.height * 0.65f);
        // Hidden and shrunk until show() reveals the choices in turn.
        choice->setVisible(false);
        choice->setScale(0.2f);
        choice->setCascadeOpacityEnabled(true);
        BackSprite_->addChild(choice);

        // Card and cash button share this callback; only the last digit of the tag tells how many
        // cards are meant.
        auto buy = [this](eng::Ref* item) { onTouchBuyCardMenuItem(item); };
        ScaleSpriteMenuItem* card = button(cardPicture(i), buy);
        ScaleSpriteMenuItem* cash = button("BuyCardLayer_CashBk.png", buy);
        if (!card || !cash) return false;
        // For three cards the tags are 103 and 113, and both leave 3 modulo 10. The bases must
        // stay multiples of ten for this to work.
        card->setTag(kCardButtonTag + i);
        cash->setTag(kCashButtonTag + i);
        if (eng::Sprite* lock = picture("BuyCardLayer_ProgressLock.png")) {
            // Over the card's picture, clear of its "N CARDS" words.
            lock->setPosition(32, 46);
            lock->setScale(1.4f);
            card->addChild(lock, 1, kCardLockTag);
        }
        cash->setPosition(0, -58);
        eng::Menu* menu = eng::Menu::create(card, cash);
        menu->setPosition(0, 0);
        choice->addChild(menu);

        // The text is empty here because the closing refresh writes the price. The label gets a
        // higher order than the menu so that it draws over the cash button.
        CustomLabel* price = CustomLabel::create("", 12, CustomLabel::AardvarkBold);
        if (!price) return false;
        price->setPosition(-12, -60);
        choice->addChild(price, 1);

        // These five vectors grow together: index i in each belongs to the choice of i + 1 cards.
        // baseFactorValueChanged uses one index for all of them, so a push left out would pair the
        // wrong nodes.
        CardsArr_.push_back(choice);
        cardMenus_.push_back(menu);
        cardButtons_.push_back(card);
        cashButtons_.push_back(cash);
        PriceLabArr_.push_back(price);
    }

    // The tip shows only for a locked factor, when the cash buttons are hidden: it takes
    // their row, below the cards instead of across their lower edge.
    tipSprite_ = picture("BuyCardLayer_TipBk.png");
    if (tipSprite_) {
        tipSprite_->setPosition(bg.width / 2, bg.height * 0.65f - 58);
        BackSprite_->addChild(tipSprite_, 2);
        tipLabel_ = CustomLabel::create("Unlocks at level", 10, CustomLabel::AardvarkBold);
        if (tipLabel_) {
            const eng::Size tip = tipSprite_->getContentSize();
            tipLabel_->setPosition(tip.width / 2, tip.height / 2);
            tipSprite_->addChild(tipLabel_);
        }
    }

    ScaleSpriteMenuItem* minus = button("BuyCardFactor_reduce.png", [this](eng::Ref*) { reduceBaseFactorValue(); });
    ScaleSpriteMenuItem* plus = button("BuyCardFactor_add.png", [this](eng::Ref*) { addBaseFactorValue(); });
    // Unlike the tip and the gauge pictures, which may be missing, both factor buttons are
    // required.
    if (!minus || !plus) return false;
    addItem_ = plus;
    reduceItem_ = minus;
    minus->setPosition(bg.width * 0.287f, bg.height * 0.11f);
    plus->setPosition(bg.width * 0.712f, bg.height * 0.11f);
    eng::Menu* factorMenu = eng::Menu::create(minus, plus);
    factorMenu->setPosition(0, 0);
    BackSprite_->addChild(factorMenu, 1);

    // One horizontal place for each gauge segment's lock, indexed by factor minus one.
    const float lockX[kMaxFactor] = {124, 143, 166, 191, 217};
    for (int j = 1; j <= kMaxFactor; ++j) {
        if (eng::Sprite* segment = picture("BuyCardFactor_%d.png", j)) {
            segment->setPosition(bg.width / 2, bg.height * 0.118f);
            BackSprite_->addChild(segment, 1, kGaugeTag + j);
        }
        if (eng::Sprite* lock = picture("BuyCardLayer_ProgressLock.png")) {
            lock->setAnchorPoint({0.5f, 0});
            lock->setPosition(lockX[j - 1], 15);
            // Locks grow along the gauge, from 0.2 for the first segment to full size for the
            // fifth.
            lock->setScale(0.2f * j);
            BackSprite_->addChild(lock, 2, kGaugeLockTag + j);
        }
    }
    factorTitle_ = picture("BuyCardFactor_%d_title.png", baseFactor_);
    if (factorTitle_) {
        factorTitle_->setPosition(bg.width / 2, 42.5f);
        BackSprite_->addChild(factorTitle_, 1);
    }

    // Both refreshes come last because they look up the nodes built above by tag or through the
    // vectors.
    baseFactorValueChanged();
    onMaxBaseFactorChanged();
    return true;
}

// The background overshoots to 1.1 and settles at 1.0 within 0.16 seconds. The choices wait 0.2,
// 0.4, 0.6 and 0.8 seconds and take another 0.2 to pop, so the last is at rest after one second.
void BuyCardLayer::show() {
    if (!BackSprite_) return;
    BackSprite_->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.11f, 1.1f), eng::FadeIn::create(0.11f)),
                              eng::ScaleTo::create(0.05f, 1.0f)));
    for (size_t i = 0; i < CardsArr_.size(); ++i) {
        CardsArr_[i]->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f * static_cast<float>(i + 1)),
                                                      eng::Show::create(), eng::ScaleTo::create(0.12f, 1.2f),
                                                      eng::ScaleTo::create(0.08f, 1.0f)));
    }
}

void BuyCardLayer::onTouchBuyCardMenuItem(eng::Ref* item) {
    auto* node = dynamic_cast<eng::Node*>(item);
    if (!node) return;
    buyCardByNum(node->getTag() % 10);
}

bool BuyCardLayer::buyCardByNum(int count) {
    // One panel pays for one round: once bought_ is set, a second tap is refused before any cash
    // is touched.
    if (bought_ || count < 1 || count > 4) return false;
    // A locked factor's buttons are disabled; a call from elsewhere is refused the same way.
    if (baseFactor_ > maxBaseFactor_) return false;
    int price = getCardsPrice(count);
    DataManager* dm = DataManager::sharedDataManager();
    // The payment itself happens inside this condition, so nothing after it may refuse the
    // purchase.
    if (!dm->getMyInfo()->consumeCash(price)) {
        // With the cash held, the spend failed on the disk: more cash would not help.
        if (const int held = dm->getMyInfo()->getTotalCashs(); held >= price) {
            eng::log("BuyCardLayer: %d cash needed, %d held, but the spend could not be saved (%s); no cards bought",
                     price, held, eng::lastWriteError().c_str());
            return false;
        }
        openCashShop(price);
        return false;
    }
    // Set before the owner is called, so a purchase attempted from within those calls is refused.
    bought_ = true;
    // The round layer may drop its last reference to the panel; keep it for the rest of
    // this call.
    eng::RefPtr<BuyCardLayer> keep(this);
    // Copied before the panel is taken down, so the round starts with the factor that was paid
    // for.
    BuyCardLayerOwner* game = CurGame_;
    int factor = baseFactor_;
    // The balance is redrawn first, then the panel leaves, and only then does the round load.
    if (game) game->updateUI();
    removeFromParentAndCleanup(true);
    if (game) game->loadCards(count, factor);
    return true;
}

void BuyCardLayer::openCashShop(int price) {
    eng::logDebug("BuyCardLayer: %d cash needed, %d held; opening the cash shop", price,
                  DataManager::sharedDataManager()->getMyInfo()->getTotalCashs());
    ShopLayer* shop = ShopLayer::create(kShopCash);
    if (!shop) return;
    // The round layer rewrites its cash label when the shop reports a purchase.
    shop->setDelegate(dynamic_cast<DialogLayerDelegate*>(CurGame_));
    shop->showTheDialog();
}

void BuyCardLayer::addBaseFactorValue() {
    if (baseFactor_ >= kMaxFactor) return;
    ++baseFactor_;
    baseFactorValueChanged();
}

void BuyCardLayer::reduceBaseFactorValue() {
    if (baseFactor_ <= 1) return;
    --baseFactor_;
    baseFactorValueChanged();
}

eng::MenuItem* BuyCardLayer::getCardButton(int count) const {
    return count >= 1 && static_cast<size_t>(count) <= cardButtons_.size()
               ? cardButtons_[static_cast<size_t>(count - 1)]
               : nullptr;
}

// With a base of 20 and factor 3, two cards cost 2 * 20 * 3 = 120.
int BuyCardLayer::getCardsPrice(int count) const { return count * cardPriceBase_ * baseFactor_; }

void BuyCardLayer::baseFactorValueChanged() {
    const bool unlocked = baseFactor_ <= maxBaseFactor_;
    for (size_t i = 0; i < CardsArr_.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", getCardsPrice(static_cast<int>(i + 1)));
        PriceLabArr_[i]->setString(text);
        PriceLabArr_[i]->setVisible(unlocked);
        cashButtons_[i]->setVisible(unlocked);
        // The lock hangs below the card button, not directly below the menu, so it takes two
        // lookups.
        if (eng::Node* card = cardMenus_[i]->getChildByTag(kCardButtonTag + static_cast<int>(i + 1))) {
            if (eng::Node* lock = card->getChildByTag(kCardLockTag)) lock->setVisible(!unlocked);
        }
        // Disabling the menu covers the card button and the cash button at once.
        cardMenus_[i]->setEnabled(unlocked);
    }

    if (factorTitle_) {
        char name[64];
        std::snprintf(name, sizeof name, "BuyCardFactor_%d_title.png", baseFactor_);
        // The new sprite only supplies its frame. If its picture is missing, the previous title
        // stays.
        if (eng::Sprite* title = eng::Sprite::createWithName(name)) factorTitle_->setSpriteFrame(title->displayFrame());
    }
    for (int j = 1; j <= kMaxFactor; ++j) {
        // The gauge fills cumulatively: factor 3 shows segments 1 to 3 and hides 4 and 5.
        if (eng::Node* segment = BackSprite_->getChildByTag(kGaugeTag + j)) segment->setVisible(j <= baseFactor_);
    }

    if (tipSprite_) tipSprite_->setVisible(!unlocked);
    if (tipLabel_ && !unlocked) {
        char text[48];
        std::snprintf(text, sizeof text, "Unlocks at level %d", levelNeededFor(theme_->getThemeIndex(), baseFactor_));
        tipLabel_->setString(text);
    }
}

void BuyCardLayer::onMaxBaseFactorChanged() {
    if (!BackSprite_) return;
    for (int j = 1; j <= kMaxFactor; ++j) {
        // Depends on the unlocked maximum, not on the chosen factor: a maximum of 3 leaves locks
        // on 4 and 5 however the player moves.
        if (eng::Node* lock = BackSprite_->getChildByTag(kGaugeLockTag + j)) lock->setVisible(j > maxBaseFactor_);
    }
}
