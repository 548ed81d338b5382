/*
 * Shows the power-up store: a row of boxes for sale above a row of icons with the player's counts.
 * A touched box goes through a question, or straight on for real money, to buyByIdx(), which pays
 * with coins and opens the box in one commit or hands the purchase to the platform.
 * onBuyPowerSucceed() then starts a BuyPowerUpAction, which reports each landing and its end back
 * here. The bought power-ups are in the player's data before they fly, so inFlight_ keeps what is
 * still in the air and update() subtracts it from the counts shown.
 */
#include "shop/BuyPowerUpLayer.h"

#include <algorithm>
#include <cstdio>

#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "data/PowerUpConfig.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelAtlas.h"
#include "engine/widgets/TableViewCell.h"
#include "platform/IosUtility.h"
#include "round/BingoUtility.h"
#include "shop/BuyPowerUpAction.h"
#include "shop/OfferBillBoard.h"
#include "shop/OfferService.h"
#include "shop/PowerUpDelivery.h"
#include "shop/PowerUpIcon.h"
#include "shop/PowerUpStoreIcons.h"
#include "shop/PowerupOfferBillBoard.h"
#include "shop/PowerupProductsList.h"
#include "shop/ProductPU.h"
#include "shop/ShopLayer.h"
#include "shop/ShopNotice.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogTableView.h"
#include "ui/RewardVideoOffer.h"
#include "ui/UiServices.h"
#include "ui/UniversalAttentionLayer.h"

// The store now in the running scene, or null; it holds no reference. Callbacks that may come
// after a store has closed go through it instead of keeping a pointer of their own.
BuyPowerUpLayer* BuyPowerUpLayer::currentBuyPowerUpLayer = nullptr;

namespace {

// init() creates the box table 142 high, but its call to onOfferChanged() sets one of these view
// sizes before the store is seen.
constexpr float kFullViewWidth = 380, kNarrowViewWidth = 260, kViewHeight = 137;

void click() { UiServices::get().playGameEffcet("click.wav"); }

// A box that yields no power-ups has nothing to fly, so onBuyPowerSucceed() shows a notice for it
// instead of an animation.
bool allZero(const GameData::PowerUpCounts& counts) {
    return std::all_of(counts.begin(), counts.end(), [](int n) { return n == 0; });
}

// The prompt's buttons act on their first press only: a second one while it pops out
// would buy a second box.
UniversalAttentionLayer* twoButtonPrompt(const char* question, const char* right, const char* left,
                                         std::function<void()> onRight, std::function<void()> onLeft) {
    // An empty function is allowed and makes its button just close the prompt. The buttons capture
    // the prompt as a plain pointer because the prompt owns them; a counted reference would make
    // it keep itself alive.
    UniversalAttentionLayer* ask = UniversalAttentionLayer::create();
    if (!ask) return nullptr;
    ask->setDescription(question);
    ask->setRightButtonTxt(right);
    ask->setLeftButtonTxt(left);
    ask->rightAction = [ask, onRight] {
        if (ask->isClosing()) return;
        if (onRight) onRight();
        ask->closeLayer();
    };
    ask->leftAction = [ask, onLeft] {
        if (ask->isClosing()) return;
        if (onLeft) onLeft();
        ask->closeLayer();
    };
    return ask;
}

}  // namespace

bool BuyPowerUpLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    BackGround_ = DialogChrome::addPicture(this, "UIPowerUp_Bk.png", {win.width / 2, win.height / 2}, 1);
    if (!BackGround_) return false;
    eng::Sprite* bg = BackGround_;
    backgroundSize_ = bg->getContentSize();
    DialogChrome::addButton(bg, "UIPowerUp_Close.png", DialogChrome::at(bg, 0.945f, 0.908f), 2,
                            [this] { closeLayer(); });

    boxTable_ = DialogTableView::create(this, {kFullViewWidth, 142});
    if (!boxTable_) return false;
    boxTable_->setTableDelegate(this);
    boxTable_->setDirection(eng::ScrollView::Direction::Horizontal);
    boxTable_->setPosition(14, 84);
    bg->addChild(boxTable_, 3);
    boxTable_->reloadData();

    iconTable_ = DialogTableView::create(&iconSource_, {backgroundSize_.width - 30, PowerUpIcon::kSize});
    if (!iconTable_) return false;
    iconTable_->setContentSize({500, PowerUpIcon::kSize});
    iconTable_->setDirection(eng::ScrollView::Direction::Horizontal);
    iconTable_->setAnchorPoint({0, 0});
    iconTable_->setPosition(12, 5);
    iconTable_->setTableDelegate(&iconDelegate_);
    bg->addChild(iconTable_, 2);
    // The cells must exist before update() runs below, since it writes the counts into them.
    iconTable_->reloadData();

    offerBadge_ = OfferBillBoard::addOfferBadge(bg, {-0.04f, 1.02f}, OfferTime_);
    update();
    // Comes last because it moves the box table, works on the background and shows the badge, all
    // made above.
    onOfferChanged();
    return true;
}

void BuyPowerUpLayer::onEnter() {
    DialogLayer::onEnter();
    currentBuyPowerUpLayer = this;
}

void BuyPowerUpLayer::onExit() {
    // When another store has entered before this one leaves, the pointer is already the newer
    // store's and must stay.
    if (currentBuyPowerUpLayer == this) currentBuyPowerUpLayer = nullptr;
    DialogLayer::onExit();
}

eng::Size BuyPowerUpLayer::cellSizeForTable(eng::TableView*) { return {kCellWidth, kCellHeight}; }

unsigned BuyPowerUpLayer::numberOfCellsInTableView(eng::TableView*) { return kPowerupProductCount; }

eng::TableViewCell* BuyPowerUpLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    const float w = kCellWidth, h = kCellHeight;
    // A recycled cell still shows the row it had before. Children are therefore built once,
    // without any row's data, and fillCell() sets everything that depends on the row, finding each
    // child by its tag.
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = eng::TableViewCell::create();
        const char* font = CustomLabel::AardvarkBold;
        if (eng::Sprite* backing = DialogChrome::addPicture(cell, "powerupStoreItemBk.png", {w / 2, (h + 5) / 2}, 0)) {
            backing->setTag(kBackingTag);
        }
        if (eng::Sprite* box = DialogChrome::addPicture(cell, "powerupStoreItem0.png", {w / 2, (h + 5) / 2 + 12}, 0)) {
            box->setTag(kBoxPictureTag);
        }
        if (CustomLabel* count = DialogChrome::addLabel(cell, "", 14, font, {0.95f * w, h * 2.5f / 7}, 0)) {
            // Anchored at its right edge, so a longer count grows to the left and stays inside the
            // cell.
            count->setAnchorPoint({1, 0.5f});
            count->setTag(kCountTag);
        }
        if (CustomLabel* price = DialogChrome::addLabel(cell, "", 14, font, {0.45f * w, 20}, 3)) {
            price->setTag(kPriceTag);
        }
        const eng::Vec2 oldAt(0.4f * w, 36);
        if (CustomLabel* old = DialogChrome::addLabel(cell, "", 10, font, oldAt, 3)) {
            old->setTag(kOldPriceTag);
            old->setVisible(false);
        }
        if (eng::LayerColor* strike = eng::LayerColor::create({255, 0, 0, 255}, 40, 2)) {
            // The bar is 40 by 2, so moving it 20 left and 1 down puts its middle on the old
            // price's position.
            strike->setPosition(oldAt - eng::Vec2(20, 1));
            strike->setTag(kStrikeTag);
            strike->setVisible(false);
            cell->addChild(strike, 3);
        }
        if (eng::Sprite* video = DialogChrome::addPicture(cell, "WatchVideo1.png", {20, 114}, 1005)) {
            video->setScale(0.5f);
            video->setTag(kVideoBadgeTag);
            video->setVisible(false);
        }
    }
    fillCell(cell, static_cast<int>(idx));
    return cell;
}

void BuyPowerUpLayer::fillCell(eng::TableViewCell* cell, int row) {
    // The row only picks the entry; discounts and pictures go by the product's id. Product 3, for
    // example, shows powerupStoreItem2.png whatever row it is in.
    const PowerupProduct& product = PowerupProductsList[row];
    const int p = product.productId;
    // 1 is the full price and anything below 1 a discount.
    const double factor = ProductPU::getFactor(p);
    const float w = kCellWidth, h = kCellHeight;
    // The longest integer text is the box picture's name: 16 letters, up to 11 characters of
    // number, 4 of extension and the closing null make exactly 32.
    char text[32];
    if (auto* count = dynamic_cast<CustomLabel*>(cell->getChildByTag(kCountTag))) {
        if (product.count >= 1) {
            std::snprintf(text, sizeof text, "x%d", product.count);
            count->setString(text);
        }
        count->setVisible(product.count >= 1);
    }
    auto* price = dynamic_cast<CustomLabel*>(cell->getChildByTag(kPriceTag));
    auto* old = dynamic_cast<CustomLabel*>(cell->getChildByTag(kOldPriceTag));
    eng::Node* strike = cell->getChildByTag(kStrikeTag);
    auto* backing = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kBackingTag));
    const bool realMoney = product.currency == 1;
    if (realMoney) {
        std::snprintf(text, sizeof text, "%.2f", product.price * factor);
        if (price) {
            price->setString(text);
            price->setColor({255, 255, 255});
        }
        // Both branches set the backing, the colour and the old price's visibility, because a
        // recycled cell may come from a row of the other currency.
        if (backing) backing->setSpriteFrame("powerupStoreItemBkUSD.png");
        if (old) old->setVisible(false);
        if (strike) strike->setVisible(false);
    } else {
        const bool discounted = factor < 1;
        if (old && strike) {
            std::snprintf(text, sizeof text, "%d", static_cast<int>(product.price));
            old->setString(text);
            strike->setPosition(old->getPosition() - eng::Vec2(20, 1));
            old->setVisible(discounted);
            strike->setVisible(discounted);
        }
        if (price) {
            // Fractions of a coin are dropped: 25 coins at a factor of 0.5 show as 12.
            std::snprintf(text, sizeof text, "%d", static_cast<int>(product.price * factor));
            price->setString(text);
            price->setColor(discounted ? eng::Color3B{0, 255, 0} : eng::Color3B{255, 255, 255});
        }
        if (backing) backing->setSpriteFrame("powerupStoreItemBk.png");
    }
    if (auto* box = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kBoxPictureTag))) {
        std::snprintf(text, sizeof text, "powerupStoreItem%d.png", p - 1);
        box->setSpriteFrame(text);
    }
    // Only this product carries the digit. It is added on demand and taken out again when the cell
    // is reused for another product, or it would stay over the wrong box.
    if (p == kDaubAlertProduct) {
        auto* hours = dynamic_cast<eng::LabelAtlas*>(cell->getChildByTag(kHoursTag));
        if (!hours) {
            hours = eng::LabelAtlas::create("4", "fonts/labelAtlas1.png", 34, 46, '0');
            if (hours) {
                hours->setAnchorPoint({0.5f, 0.5f});
                hours->setPosition(0.5f * w, 0.58f * h);
                cell->addChild(hours, 3, kHoursTag);
            }
        } else {
            hours->setString("4");
        }
    } else {
        cell->removeChildByTag(kHoursTag);
    }
    if (eng::Node* video = cell->getChildByTag(kVideoBadgeTag)) {
        // This visibility is more than decoration: tableCellTouched() reads it to choose between
        // the video offer and the plain question, so a touch follows what the cell showed when it
        // was last filled.
        video->setVisible(!realMoney && factor == 1 && RewardVideoOffer::isReady());
    }
}

void BuyPowerUpLayer::reloadBoxes() {
    if (boxTable_) boxTable_->reloadData();
}

void BuyPowerUpLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    // Still touchable while it pops out: a box pressed then is not bought.
    if (isClosing()) return;
    const int row = static_cast<int>(cell->getIdx());
    if (row < 0 || row >= kPowerupProductCount) return;
    // Real money skips the store's own question and goes straight to the platform's purchase.
    if (PowerupProductsList[row].currency == 1) {
        click();
        buyByIdx(row);
        return;
    }
    eng::Node* video = cell->getChildByTag(kVideoBadgeTag);
    // A box that is already discounted is not offered a video again, so the discount cannot be
    // earned twice for one purchase.
    if (ProductPU::getFactor(PowerupProductsList[row].productId) < 1 || !video || !video->isVisible()) {
        askToBuy(row);
    } else {
        askToWatch(row);
    }
}

void BuyPowerUpLayer::askToBuy(int row) {
    // The prompt's button holds this reference, so the store is still there when YES is pressed,
    // even if it has been closed meanwhile.
    eng::RefPtr<BuyPowerUpLayer> self(this);
    if (UniversalAttentionLayer* ask =
            twoButtonPrompt(kBuyQuestion, "YES", "NO", [self, row] { self->buyByIdx(row); }, {}))
        ask->showTheDialog();
    click();
}

void BuyPowerUpLayer::askToWatch(int row) {
    const int p = PowerupProductsList[row].productId;
    // Captures the product id alone, because the video may end after this store is gone. The
    // discount is recorded either way, and whichever store is open by then redraws its prices.
    auto discount = [p] {
        ProductPU::setFactor(p, ProductPU::kVideoDiscount);
        if (BuyPowerUpLayer* store = currentBuyPowerUpLayer) store->reloadBoxes();
    };
    eng::RefPtr<BuyPowerUpLayer> self(this);
    UniversalAttentionLayer* ask =
        twoButtonPrompt(kVideoQuestion, "Watch", "Buy Now", {}, [self, row] { self->buyByIdx(row); });
    // When the offer is refused the boxes are filled again, so that the video badges reflect
    // whether a video is ready now.
    if (!RewardVideoOffer::ask(ask, {.pay = discount})) reloadBoxes();
    click();
}

void BuyPowerUpLayer::buyByIdx(int row) {
    if (row < 0 || row >= kPowerupProductCount) return;
    const PowerupProduct& product = PowerupProductsList[row];
    const int p = product.productId;
    if (product.currency == 1) {
        // Nothing is charged or delivered here for real money; the store is passed along with the
        // product id.
        IosUtility::buyPowerup(p, this);
        return;
    }
    // Rounded down like the price on the box: 25 coins at a factor of 0.5 cost 12.
    const int cost = static_cast<int>(ProductPU::getFactor(p) * static_cast<int>(product.price));
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    bool discountSpent = true;
    // The coins, the box and the spent discount are one change of the player's files.
    PlayerCommit commit;
    // Remembered before the discount is reset below, so that a failed commit can put it back.
    const double factor = ProductPU::getFactor(p);
    if (info->consumeCoin(cost)) {
        GameData::PowerUpCounts counts;
        const bool opened = PowerUpDelivery::open(p, "", counts) != PowerUpDelivery::Result::NotSaved;
        if (opened) ProductPU::setFactor(p, 1);
        // The commit is finished only when the box was opened; otherwise the second test is not
        // reached.
        if (!opened || !commit.finish()) {
            // Never the price without the goods: the coins go back, the discount waits.
            if (opened) ProductPU::setFactor(p, factor);
            else info->addCoin(cost);
            discountSpent = false;
            if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
            ShopNotice::prompt(kCoinsNotSavedText);
        } else {
            discountSpent = false;  // spent within the commit already
            onBuyPowerSucceed(p, counts);
        }
    } else if (info->getTotalCoins() >= cost) {
        // Enough coins, but the inventory could not store the payment: nothing happened.
        discountSpent = false;
        ShopNotice::prompt(kSpendNotSavedText);
    } else if (ShopLayer* shop = ShopLayer::create(kShopCoins)) {
        // The coin shop reports to this store's own listener, which thus also learns of coins
        // bought there.
        shop->setDelegate(getDelegate());
        shop->showTheDialog();
    }
    if (discountSpent) ProductPU::setFactor(p, 1);
    reloadBoxes();
}

// Expects the power-ups to be in the player's data already; what happens here only shows them. The
// counts are indexed by power-up index, as update() and the animation read them.
void BuyPowerUpLayer::onBuyPowerSucceed(int productId, const GameData::PowerUpCounts& counts) {
    DialogLayerDelegate* delegate = getDelegate();
    if (allZero(counts)) {
        if (delegate) delegate->gameDataChanged(this);
        update();
        ShopNotice::alert(kAlertPurchaseSucceeded);
        return;
    }
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    // The top middle of the visible area serves as the start when the table has no cell to fly
    // from.
    eng::Vec2 start = origin + eng::Vec2(visible.width / 2, visible.height);
    if (eng::TableViewCell* box = boxTable_->cellAtIndex(static_cast<unsigned>(productId))) {
        start = box->convertToWorldSpace({kCellWidth / 2, 0.6f * kCellHeight});
    }
    int first = -1, last = -1;
    for (int slot = 0; slot < PowerUpStoreIcons::kCount; ++slot) {
        // The table has cells only for slots in or near its view, so the first and last cell found
        // bound the range the flyers may aim at.
        if (!iconTable_->cellAtIndex(static_cast<unsigned>(slot))) continue;
        if (first < 0) first = slot;
        last = slot;
    }
    eng::Vec2 end = iconTable_->convertToWorldSpace({PowerUpIcon::kSize / 2, PowerUpIcon::kSize / 2});
    if (first >= 0) {
        // The animation wants the place of slot 0 even when it is scrolled away, so it is worked
        // out from the first cell present. If that is slot 3, the point lies three spacings to its
        // left, and a flyer for slot 5 lands two spacings to its right.
        end = iconTable_->cellAtIndex(static_cast<unsigned>(first))->convertToWorldSpace({40, 40}) -
              eng::Vec2(first * kIconSpacing, 0);
    } else {
        // Without any cell to go by, the whole row counts as visible and no target is clamped.
        first = 0;
        last = PowerUpStoreIcons::kCount - 1;
    }
    BuyPowerUpAction* action = BuyPowerUpAction::create(start, end, counts, kIconSpacing, first, last);
    if (!action) {
        // With no animation nothing is entered in inFlight_, so the icons show the new counts at
        // once.
        update();
        return;
    }
    // The animation keeps a reference to the store, so its reports still reach a live object if
    // the store is closed during the flight.
    action->setBPUDelegate(this);
    // Entered before update(), or the icons would jump to the new counts before anything has
    // landed.
    inFlight_.emplace_back(action, counts);
    update();
    action->showTheDialog();
    if (delegate) delegate->gameDataChanged(this);
}

void BuyPowerUpLayer::onePowerUpAdded(const std::string& name) {
    const int k = BingoUtility::getPUIndexByKey(name);
    for (auto& [action, counts] : inFlight_) {
        // Several deliveries can be entered at once; the oldest one still carrying this kind is
        // credited, with its whole count. With 7 owned and 3 in the air the icon shows 4, and 7
        // after this landing.
        if (k > 0 && counts[static_cast<size_t>(k)] > 0) {
            counts[static_cast<size_t>(k)] = 0;
            break;
        }
    }
    update();
}

void BuyPowerUpLayer::actionEnded(BuyPowerUpAction* action) {
    // Dropping the whole entry also releases any kind whose flyer could not be made and so never
    // reported a landing; the icons then show the full counts.
    inFlight_.erase(std::remove_if(inFlight_.begin(), inFlight_.end(),
                                   [action](const auto& entry) { return entry.first == action; }),
                    inFlight_.end());
    if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
    update();
    // Used after its entry is gone from inFlight_, which works because allActionsEnd() holds a
    // reference to the animation during this call.
    action->closeLayer();
}

void BuyPowerUpLayer::update() {
    if (!iconTable_) return;
    GameData* data = DataManager::sharedDataManager()->getMyData();
    for (int slot = 0; slot < PowerUpStoreIcons::kCount; ++slot) {
        auto* icon = dynamic_cast<PowerUpIcon*>(iconTable_->cellAtIndex(static_cast<unsigned>(slot)));
        // Slots scrolled out of view have no cell, and there is nothing to write to.
        if (!icon) continue;
        const PowerUpInfo& info = PowerUpStoreIcons::at(slot);
        int count = data->getPUCountByKey(info.key);
        // Every running delivery is subtracted, since the player's data already include them all.
        for (const auto& entry : inFlight_) count -= entry.second[static_cast<size_t>(info.index)];
        icon->showCount(count);
    }
}

void BuyPowerUpLayer::onOfferChanged() {
    if (OfferService::get().getCurOfferType() == OfferService::kPowerUpOffer) {
        boxTable_->setPosition(135, 84);
        // The narrow table leaves the left side to the billboard and keeps nearly the same right
        // edge: 135 + 260 = 395, against 12 + 380 = 392 without an offer.
        boxTable_->setViewSize({kNarrowViewWidth, kViewHeight});
        // A board already in place is kept, so a repeated call during the same offer neither
        // stacks a second one nor restarts the countdown.
        if (!BackGround_->getChildByTag(kBillBoardTag)) {
            if (PowerupOfferBillBoard* board = PowerupOfferBillBoard::create()) {
                board->setPosition(12, 86);
                // Under the boxes, so that its backing reaching to the right goes behind
                // the first box instead of over it.
                BackGround_->addChild(board, 2, kBillBoardTag);
            }
            if (offerBadge_) offerBadge_->setVisible(true);
            if (OfferTime_) OfferTime_->setEndTimeAndStart(OfferService::get().getOfferExpire());
        }
        return;
    }
    // Undoes whatever an earlier offer set up; init() also comes through here when no offer is
    // running, to give the table its full width.
    if (offerBadge_) offerBadge_->setVisible(false);
    BackGround_->removeChildByTag(kBillBoardTag);
    boxTable_->setPosition(12, 84);
    boxTable_->setViewSize({kFullViewWidth, kViewHeight});
}
