// The shop and the power-up store with their offers, the desktop test store's confirmation,
// the power-up help and a delivery of power-ups caught in flight.
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/PowerUpConfig.h"
#include "engine/core/Scene.h"
#include "engine/widgets/TableView.h"
#include "platform/DesktopStore.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreCatalogue.h"
#include "platform/StoreInventory.h"
#include "programs/pelora-gallery/Gallery.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/OfferService.h"
#include "shop/ProductPU.h"
#include "shop/ShopLayer.h"
#include "shop/WhatsPowersLayer.h"
#include "ui/DialogTableView.h"
#include "ui/TestPurchaseLayer.h"
#include "ui/UniversalAttentionLayer.h"
#include "ui/Utils.h"

namespace {

// A video that is on offer but does nothing when shown: its show() never calls the reward
// callback, so no reward comes from it during a shot.
class IdleVideo : public GoogleAdsCpp {
public:
    void show() override {}
};

// Built on first use and kept until the program ends, so the pointer handed to the ad source stays
// valid long after withVideo has returned.
IdleVideo& idleVideo() {
    static IdleVideo video;
    return video;
}

// Sets the program-wide ad source, which stays as it is until the next call. Shots that care about
// the video say so before they build their layer, and the section ends with false.
void withVideo(bool ready) {
    if (ready) {
        GoogleAdsUtils::setRewardedAdSource([] { return &idleVideo(); });
    } else {
        GoogleAdsUtils::setRewardedAdSource({});
    }
}

// Replaces the offer hooks with fixed answers. The type is captured by value because the hooks are
// called after this function has returned. The expiry is worked out from the current time on each
// call, so the time left stays at 7987 seconds however long a shot runs.
void withOffer(int type) {
    OfferService::Hooks hooks;
    hooks.curOfferType = [type] { return type; };
    // Two hours, thirteen minutes and seven seconds left.
    hooks.offerExpire = [] { return static_cast<long>(Utils::getCurrentTime() + 2 * 3600 + 13 * 60 + 7); };
    OfferService::get().setHooks(hooks);
}

// Replaces the whole stock, so the store shows the same counts whatever earlier shots left. Two
// kinds are stored with a count of 0 and not left out, which puts owned and used-up kinds side by
// side.
void setStock() {
    eng::Value::Dictionary& dict = DataManager::sharedDataManager()->getMyData()->getPowerUpDict();
    dict = {};
    const std::pair<const char*, int> counts[] = {
        {"PowerUpXp", 4},        {"PowerUpGather", 12},     {"PowerUpSinRandomDaub", 7}, {"PowerUpDouRandomDaub", 2},
        {"PowerUpDoubleWin", 1}, {"PowerUpSuperCharge", 3}, {"PowerUpInstantWin", 0},    {"PowerUpTriRandomDaub", 0},
        {"PowerUpWild", 1},
    };
    for (const auto& [key, n] : counts) dict.set(key, n);
}

void showShop(Gallery& g, const std::string& name, ShopLayerType type, int offer) {
    g.shoot(name, [type, offer](eng::Scene* scene) {
        // The offer is set inside the builder, before the shop is created, so each shot gets its
        // own and not the one set by the shot before.
        withOffer(offer);
        scene->addChild(ShopLayer::create(type), 1000);
    });
}

void showStore(Gallery& g, const std::string& name, int offer, bool video, double discount) {
    g.shoot(name, [offer, video, discount](eng::Scene* scene) {
        withOffer(offer);
        withVideo(video);
        setStock();
        // The factor is static and outlives the shot, which is why every store shot passes its
        // own: 1.0 for the full price, 0.8 for the discount. It has to be set before the layer is
        // created on the next line.
        ProductPU::setFactor(2, discount);
        scene->addChild(BuyPowerUpLayer::create(), 1000);
    });
}

void shopScreens(Gallery& g) {
    // Nothing bought here may reach the player's inventory file.
    StoreInventory::setInstance(std::make_unique<MemoryStoreInventory>());
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    // These amounts are added to what the player already has; they do not set the balance.
    info->addCoin(12345);
    info->addCash(67);

    showShop(g, "shop_coins_tab_coin_offer", kShopCoins, OfferService::kCoinOffer);
    showShop(g, "shop_cash_tab_cash_offer", kShopCash, OfferService::kCashOffer);
    showShop(g, "shop_cash_tab_no_offer", kShopCash, OfferService::kNoOffer);
    g.shoot("shop_free_video_question", [](eng::Scene* scene) {
        withOffer(OfferService::kNoOffer);
        withVideo(true);
        ShopLayer* shop = ShopLayer::create(kShopCoins);
        scene->addChild(shop, 1000);
        // Stands in for a tap on the free video button, so it comes after the shop has joined the
        // scene.
        shop->freeCashBtnClicked();
    });
    g.shoot("test_purchase_confirmation", [](eng::Scene* scene) {
        withOffer(OfferService::kNoOffer);
        scene->addChild(ShopLayer::create(kShopCash), 1000);
        // The id has to exist in the catalogue, since the item is read right away for its title
        // and price.
        const StoreItem* item = StoreCatalogue::find("cash4");
        // The empty callback ignores the answer, so the dialog can be pictured without a purchase
        // following from it.
        scene->addChild(TestPurchaseLayer::create(item->title, StoreCatalogue::priceText(*item), [](bool) {}),
                        TestPurchaseLayer::kZOrder);
    });
    g.shoot("test_purchase_confirmation_offer", [](eng::Scene* scene) {
        withOffer(OfferService::kPowerUpOffer);
        scene->addChild(BuyPowerUpLayer::create(), 1000);
        const StoreItem* item = StoreCatalogue::find("powerupoffer200");
        scene->addChild(TestPurchaseLayer::create(item->title, StoreCatalogue::priceText(*item), [](bool) {}),
                        TestPurchaseLayer::kZOrder);
    });

    showStore(g, "power_up_store", OfferService::kNoOffer, false, 1.0);
    showStore(g, "power_up_store_offer_discount_video", OfferService::kPowerUpOffer, true, 0.8);
    g.shoot("power_up_store_buy_question", [](eng::Scene* scene) {
        withOffer(OfferService::kNoOffer);
        withVideo(false);
        scene->addChild(BuyPowerUpLayer::create(), 1000);
        // The question is built here by hand, with the store's own text constant, so a change to
        // its wording shows up in the picture too.
        UniversalAttentionLayer* ask = UniversalAttentionLayer::create();
        ask->setDescription(BuyPowerUpLayer::kBuyQuestion);
        ask->setRightButtonTxt("YES");
        ask->setLeftButtonTxt("NO");
        ask->showTheDialog();
    });
    g.shoot("power_up_store_daub_alert_thanks", [](eng::Scene* scene) {
        withOffer(OfferService::kNoOffer);
        BuyPowerUpLayer* store = BuyPowerUpLayer::create();
        scene->addChild(store, 1000);
        // No counts are passed, so this purchase has no power-ups to deliver.
        store->onBuyPowerSucceed(6, {});
    });
    g.shoot("power_up_help_top", [](eng::Scene* scene) { scene->addChild(WhatsPowersLayer::create(), 1000); });
    g.shoot("power_up_help_end", [](eng::Scene* scene) {
        WhatsPowersLayer* help = WhatsPowersLayer::create();
        scene->addChild(help, 1000);
        // Moves the list straight to its last offset, so the shot shows the end of the help
        // without any scrolling.
        help->getTable()->setContentOffset(help->getTable()->getMaxContainerOffset());
    });
    // Three kinds left 0.4 s apart: at 1.5 s the first has landed and two are in the air.
    g.shoot(
        "power_up_delivery_midway",
        [](eng::Scene* scene) {
            withOffer(OfferService::kNoOffer);
            withVideo(false);
            setStock();
            BuyPowerUpLayer* store = BuyPowerUpLayer::create();
            scene->addChild(store, 1000);
            GameData::PowerUpCounts counts{};
            counts[1] = 9;   // Xp
            counts[5] = 10;  // single daub
            counts[11] = 6;  // super charger
            GameData* data = DataManager::sharedDataManager()->getMyData();
            // Credits the player one power-up at a time before the store is told, 9 + 10 + 6 = 25
            // calls in all. Slots left at zero add nothing, and slot 0 is skipped.
            for (int k = 1; k < GameData::kPowerUpSlots; ++k) {
                for (int n = 0; n < counts[static_cast<size_t>(k)]; ++n) data->addAPUByKey(PowerUpConfig[k].key);
            }
            store->onBuyPowerSucceed(3, counts);
        },
        1.5);

    // Video source, offer hooks and price factor are shared by the whole program, so they are put
    // back here for whatever runs after this section.
    withVideo(false);
    OfferService::get().reset();
    ProductPU::setFactor(2, 1);
}

}  // namespace

PELORA_GALLERY_SECTION("shop", shopScreens);
