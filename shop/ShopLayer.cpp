/*
 * Runs the coin and cash shop dialog: two tabs of packs, the balances, a free-video reward and the
 * timed-offer billboard. initWithType builds the fixed parts and then calls loadViewByType, which
 * a tab press also reaches through changeButton. Only the open tab has a table; the other tab's
 * pointer is null, and the table callbacks tell the tabs apart by comparing with CashView_.
 * loadViewByType ends in onOfferChanged, which fits the table to the running offer. Touched packs
 * go to IosUtility, and onPurchaseComplete tells the delegate and redraws the balances.
 */
#include "shop/ShopLayer.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "platform/IosUtility.h"
#include "platform/StoreService.h"
#include "shop/OfferService.h"
#include "shop/ShopNotice.h"
#include "shop/ShopOfferBillBoard.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/DialogTableView.h"
#include "ui/HudRefresh.h"
#include "ui/RewardVideoOffer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/TarnConfig.h"
#include "ui/UiServices.h"

// Set in onEnter and cleared in onExit, so code that outlives a shop, such as the video reward,
// can ask whether one is on screen.
ShopLayer* ShopLayer::currentShopLayerPointer = nullptr;
bool ShopLayer::isStoreOpened = false;

// Each row is a price and an amount: rows 0 to 5 are coins, rows 6 to 11 cash. Cell 2 of the cash
// tab is therefore row 8, 120 cash for 9.99.
const ShopLayer::Pack ShopLayer::kPacks[12] = {
    {1.99f, 2200}, {4.99f, 6000}, {9.99f, 13000}, {19.99f, 30000}, {49.99f, 90000}, {99.99f, 200000},
    {1.99f, 20},   {4.99f, 55},   {9.99f, 120},   {19.99f, 260},   {49.99f, 700},   {99.99f, 1500},
};

namespace {

constexpr float kCellWidth = 133, kCellHeight = 161;
constexpr float kFullViewWidth = 414, kViewHeight = 171;
// Beside the billboard two cells fit (2 x 133 = 266 of 285 points); the full width of 414 holds
// three (399).
constexpr float kNarrowViewWidth = 285;
constexpr float kFullViewX = 12, kNarrowViewX = 145;

// Wraps one item in its own menu. The tag goes on the menu, not the item, which is why
// changeButton reads the tag of the sender's parent. A null item gives a null menu.
DialogMenu* menuWith(eng::MenuItem* item, int tag, eng::Vec2 position) {
    DialogMenu* menu = DialogMenu::create();
    if (!menu || !item) return nullptr;
    item->setPosition(0, 0);
    menu->addChild(item);
    menu->setTag(tag);
    menu->setPosition(position);
    return menu;
}

eng::MenuItemSprite* tabItem(ShopLayer* shop) {
    // The open tab is disabled and must look bright: "Up" is the orange picture, "Down"
    // the grey one.
    eng::Sprite* closed = eng::Sprite::createWithName("UIShop_ButtonDown.png");
    eng::Sprite* pressed = eng::Sprite::createWithName("UIShop_ButtonUp.png");
    // Shows the same picture as the pressed state but needs its own sprite, as a node can have
    // only one parent.
    eng::Sprite* open = eng::Sprite::createWithName("UIShop_ButtonUp.png");
    // A missing picture gives a null item, then a null menu from menuWith, and initWithType gives
    // up.
    if (!closed || !pressed || !open) return nullptr;
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(closed, pressed, open);
    if (item) item->setCallback([shop](eng::Ref* sender) { shop->changeButton(sender); });
    return item;
}

}  // namespace

ShopLayer* ShopLayer::create(ShopLayerType type) {
    auto* s = new (std::nothrow) ShopLayer();
    return eng::finishCreate(s, s && s->initWithType(type));
}

bool ShopLayer::initWithType(ShopLayerType type) {
    if (!DialogLayer::init()) return false;
    // The flag is static, so storeOpening runs for the first shop only and not again for later
    // ones, until the registered reset clears it.
    if (!isStoreOpened) {
        isStoreOpened = true;
        eng::ResetRegistry::join(
            "ShopLayer", [] { ShopLayer::isStoreOpened = false; }, eng::ResetRegistry::Kind::Launch);
        StoreService::getInstance().storeOpening();
    }
    tableFactor_ = UiServices::get().getHanlderPriority();
    // Any type other than cash opens the coins tab, so CurType_ holds one of the two tabs from
    // here on.
    CurType_ = type == kShopCash ? kShopCash : kShopCoins;
    setDialogType(2);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    BackGround_ = DialogChrome::addPicture(this, "UIShop_Bk.png", {win.width / 2, win.height / 2}, 1);
    if (!BackGround_) return false;
    eng::Sprite* bg = BackGround_;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    const char* font = CustomLabel::AardvarkBold;

    DialogChrome::addButton(bg, "UIPowerUp_Close.png", at(0.948f, 0.925f), 2, [this] { close(); });
    // The balance pictures are decoration: if one is missing the shop still opens without it.
    if (eng::Sprite* coin = DialogChrome::addPicture(bg, "backCoin.png", at(0.381f, 0.092f), 1)) coin->setScale(0.9f);
    if (eng::Sprite* cash = DialogChrome::addPicture(bg, "backCash.png", at(0.626f, 0.098f), 1)) cash->setScale(0.9f);
    CoinsLabel_ = DialogChrome::addLabel(bg, "0", 12, font, at(0.405f, 0.095f), 2);
    CashLabel_ = DialogChrome::addLabel(bg, "0", 12, font, at(0.662f, 0.095f), 2);

    eng::Sprite* ads = eng::Sprite::createWithName("Shop_FreeAds.png");
    if (ads) {
        freeVideoItem_ = eng::MenuItemSprite::create(ads, eng::Sprite::createWithName("Shop_FreeAds.png"),
                                                     eng::Sprite::createWithName("Shop_FreeAds.png"));
        freeVideoItem_->setCallback([this](eng::Ref*) { freeCashBtnClicked(); });
        // At the lower left, by the balances: the header holds the shop's title and the
        // offer badge, which the button would cover.
        if (DialogMenu* menu = menuWith(freeVideoItem_, kFreeVideoTag, {60, 31})) bg->addChild(menu, 2);
    }

    AddCoinItem_ = tabItem(this);
    AddCashItem_ = tabItem(this);
    DialogMenu* coinsTab = menuWith(AddCoinItem_, kCoinsTabTag, at(0.515f, 0.801f));
    DialogMenu* cashTab = menuWith(AddCashItem_, kCashTabTag, at(0.825f, 0.801f));
    // Must come before loadViewByType, which uses both tab items without a null check.
    if (!coinsTab || !cashTab) return false;
    bg->addChild(coinsTab, 2);
    bg->addChild(cashTab, 2);
    DialogChrome::addLabel(bg, "COINS", 20, font, at(0.515f, 0.801f), 2);
    DialogChrome::addLabel(bg, "CASH", 20, font, at(0.825f, 0.801f), 2);

    // On the header between the shop's title and the tabs: at the corner, where the power-up
    // store has it, it would cover the title.
    offerBadge_ = OfferBillBoard::addOfferBadge(bg, {0.29f, 1.0f}, OfferTime_);

    // Runs after the badge and its clock exist, because the onOfferChanged call inside shows or
    // hides the badge and starts the clock.
    loadViewByType(CurType_);
    update();
    return CoinsLabel_ && CashLabel_;
}

void ShopLayer::onEnter() {
    DialogLayer::onEnter();
    currentShopLayerPointer = this;
}

void ShopLayer::onExit() {
    // Cleared only if it still points here, so a shop that entered in the meantime keeps its
    // place.
    if (currentShopLayerPointer == this) currentShopLayerPointer = nullptr;
    DialogLayer::onExit();
}

void ShopLayer::close() { closeLayer(); }

// Finds the tab by the tag menuWith put on the item's menu. A sender without a parent, or with
// another tag, changes no tab but still clicks.
void ShopLayer::changeButton(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tag = item && item->getParent() ? item->getParent()->getTag() : 0;
    if (tag == kCoinsTabTag || tag == kCashTabTag) {
        CurType_ = tag == kCoinsTabTag ? kShopCoins : kShopCash;
        loadViewByType(CurType_);
    }
    UiServices::get().playGameEffcet("click.wav");
}

DialogTableView* ShopLayer::getOpenView() const { return CurType_ == kShopCash ? CashView_ : CoinView_; }

// Drops the other tab's table before making this one and nulls its pointer, so getOpenView and the
// comparisons with CashView_ stay right. The open tab's item is disabled, so it cannot be pressed
// again while it is open.
void ShopLayer::loadViewByType(ShopLayerType type) {
    if (type == kShopCoins) {
        if (CashView_) CashView_->removeFromParentAndCleanup(true);
        CashView_ = nullptr;
        loadCoinView();
        AddCoinItem_->setEnabled(false);
        AddCashItem_->setEnabled(true);
    } else if (type == kShopCash) {
        if (CoinView_) CoinView_->removeFromParentAndCleanup(true);
        CoinView_ = nullptr;
        loadCashView();
        AddCashItem_->setEnabled(false);
        AddCoinItem_->setEnabled(true);
    }
    // Comes last because a new table starts at full width and has to be narrowed when the offer
    // belongs to this tab; it also takes the billboard away when leaving the offer's tab.
    onOfferChanged();
}

DialogTableView* ShopLayer::makeTable(ShopLayerType type) {
    // Both tabs use the phone's cells: the game runs on no tablet.
    DialogTableView* table =
        DialogTableView::createWithFactor(this, {kFullViewWidth, kViewHeight}, nullptr, tableFactor_);
    if (!table) return nullptr;
    // Known before its first cells are asked for (which a change of direction does), as
    // it tells the tabs' cells apart.
    (type == kShopCash ? CashView_ : CoinView_) = table;
    table->setTableDelegate(this);
    table->setDirection(eng::ScrollView::Direction::Horizontal);
    // The height set here stays, but x is soon replaced by onOfferChanged with 12 or 145.
    table->setPosition(DialogChrome::at(BackGround_, 0.028f, 0.17f));
    BackGround_->addChild(table, 3);
    table->reloadData();
    return table;
}

void ShopLayer::loadCoinView() {
    // A table that already exists is kept, so asking for the open tab again does not rebuild it.
    if (!CoinView_) makeTable(kShopCoins);
}

void ShopLayer::loadCashView() {
    if (!CashView_) makeTable(kShopCash);
}

eng::Size ShopLayer::cellSizeForTable(eng::TableView*) { return {kCellWidth, kCellHeight}; }

unsigned ShopLayer::numberOfCellsInTableView(eng::TableView*) { return kCellCount; }

// Fills a new or reused cell. The backing and title are set once, as a table's cells stay within
// its own tab; amount, price and picture depend on the index and are written every time, with the
// labels found again by tag.
eng::TableViewCell* ShopLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    const bool cash = table == CashView_;
    const float w = kCellWidth, h = kCellHeight;
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = eng::TableViewCell::create();
        const char* font = CustomLabel::AardvarkBold;
        DialogChrome::addPicture(cell, "UIShop_BuyBk.png", {w / 2, (h + 10) / 2}, 2);
        if (CustomLabel* title =
                DialogChrome::addLabel(cell, cash ? "CASHES" : "COINS", 12, font, {w / 2, h * 5.7f / 7}, 2)) {
            title->setColor({251, 250, 130});
            title->setTag(kTitleTag);
        }
        if (CustomLabel* amount = DialogChrome::addLabel(cell, "", 16, font, {w / 2, h * 6.4f / 7}, 2)) {
            amount->setColor({251, 250, 130});
            amount->setTag(kAmountTag);
        }
        // In the middle of the pack picture's price strip (22 points high, 10 above its foot).
        if (CustomLabel* price = DialogChrome::addLabel(cell, "", 14, font, {w / 2, (h + 10) / 2 - 70 + 21}, 2)) {
            price->setTag(kPriceTag);
        }
    }
    // The index counts within the tab, so the cash tab skips the six coin rows: its index 0 reads
    // row 6, 20 cash.
    const Pack& row = kPacks[cash ? idx + 6 : idx];
    char text[16];
    if (auto* amount = dynamic_cast<CustomLabel*>(cell->getChildByTag(kAmountTag))) {
        std::snprintf(text, sizeof text, "%d", row.amount);
        amount->setString(text);
    }
    if (auto* price = dynamic_cast<CustomLabel*>(cell->getChildByTag(kPriceTag))) {
        // Prices come from the coin rows on both tabs, as the two columns are equal.
        std::snprintf(text, sizeof text, "USD %.2f", kPacks[idx].price);
        price->setString(text);
    }
    // A reused cell still carries the picture of its earlier pack, which has to go before the new
    // one is added under the same tag.
    cell->removeChildByTag(kPackPictureTag);
    char picture[32];
    // Picture names count from 1, so index 0 of the coins tab loads UIShop_Coin_1.png.
    std::snprintf(picture, sizeof picture, cash ? "UIShop_Cash_%u.png" : "UIShop_Coin_%u.png", idx + 1);
    if (eng::Sprite* pack = DialogChrome::addPicture(cell, picture, {w / 2, (h + 10) / 2}, 2)) {
        pack->setTag(kPackPictureTag);
    }
    return cell;
}

void ShopLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    // Still touchable while it pops out: a pack pressed then is not bought.
    if (isClosing()) return;
    UiServices::get().playGameEffcet("click.wav");
    // The index sent on is the one within the tab, 0 to 5, not the kPacks row: the first cash pack
    // is 0, not 6.
    const int index = static_cast<int>(cell->getIdx());
    if (table == CashView_) {
        IosUtility::buyCash(index, this);
    } else {
        IosUtility::buyCoin(index, this);
    }
}

// Credits nothing itself: it tells the delegate that the data changed and redraws the balances
// from the player's record.
void ShopLayer::onPurchaseComplete() {
    if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
    update();
}

void ShopLayer::update() {
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    char text[16];
    std::snprintf(text, sizeof text, "%d", info->getTotalCoins());
    CoinsLabel_->setString(text);
    std::snprintf(text, sizeof text, "%d", info->getTotalCashs());
    CashLabel_->setString(text);
}

// Compares the offer number directly with the tab type, so the values of ShopLayerType have to
// agree with OfferService's 1 for coins and 2 for cash. No offer (0) and the power-up offer (3)
// match neither tab and give the full-width layout.
void ShopLayer::onOfferChanged() {
    const int offer = OfferService::get().getCurOfferType();
    if (offer == CurType_) {
        if (DialogTableView* view = getOpenView()) {
            view->setViewSize({kNarrowViewWidth, kViewHeight});
            view->setPositionX(kNarrowViewX);
        }
        // The billboard's presence marks an offer already shown: further calls only repeat the
        // narrow layout and neither add a second board nor restart the clock.
        if (!dynamic_cast<OfferBillBoard*>(BackGround_->getChildByTag(kBillBoardTag))) {
            if (ShopOfferBillBoard* board = ShopOfferBillBoard::create(
                    CurType_ == kShopCash ? OfferService::kCashOffer : OfferService::kCoinOffer)) {
                board->setPosition(12, 68);
                // Under the packs, so that its backing reaching to the right goes behind
                // the first pack instead of over it.
                BackGround_->addChild(board, 2, kBillBoardTag);
            }
            if (offerBadge_) offerBadge_->setVisible(true);
            if (OfferTime_) OfferTime_->setEndTimeAndStart(OfferService::get().getOfferExpire());
        }
        return;
    }
    if (offerBadge_) offerBadge_->setVisible(false);
    // Just one of the two tables normally exists, so the null one is skipped.
    for (DialogTableView* view : {CoinView_, CashView_}) {
        if (!view) continue;
        view->setPositionX(kFullViewX);
        view->setViewSize({kFullViewWidth, kViewHeight});
    }
    BackGround_->removeChildByTag(kBillBoardTag);
}

// Pays 1 cash and 500 coins for a watched video. It works on the player's record and not on a shop
// object, so the reward is paid even if the dialog was closed before the video ended.
void ShopLayer::payFreeVideo() {
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    // Opened before the first change and finished after the last, so that both amounts and the
    // video count are in place before the screens are refreshed.
    PlayerCommit commit;
    info->addCash(1);
    info->addCoin(500);
    TarnConfig::sharedConfig()->onHomeVideoCompleted();
    commit.finish();
    HudRefresh::refresh();
    // Looked up only now, since the shop that offered the video may be gone; without one, only the
    // HUD is refreshed.
    if (ShopLayer* shop = currentShopLayerPointer) {
        shop->update();
        if (DialogLayerDelegate* d = shop->getDelegate()) d->gameDataChanged(shop);
    }
}

void ShopLayer::freeCashBtnClicked() {
    if (isClosing()) return;
    UiServices::get().playGameEffcet("click.wav");
    // The allowance is checked before the question is asked, so a player over the limit gets the
    // alert and is not offered a video.
    if (!TarnConfig::sharedConfig()->homeVideoAllowCheck()) {
        ShopNotice::alert(kAlertTooManyVideos);
        return;
    }
    // The callback captures no shop pointer, so it can run after this dialog is destroyed.
    RewardVideoOffer::ask(kVideoQuestion, {.pay = [] { payFreeVideo(); }});
}
