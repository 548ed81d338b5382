#include "shop/StoreEventHandler.h"

#include <set>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "platform/StoreInventory.h"
#include "platform/StoreService.h"
#include "shop/OfferService.h"
#include "shop/PowerUpDelivery.h"
#include "shop/ShopLayer.h"
#include "ui/HudRefresh.h"

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

StoreEventHandler& StoreEventHandler::get() {
    static StoreEventHandler handler;
    return handler;
}

void StoreEventHandler::install() {
    StoreService::getInstance().setEventListener(&get());
    // A purchase id stays in the record until the store has let go of the purchase; after
    // that nothing can deliver it again. The offer's boxes are kept as "<id>/box<n>".
    std::set<std::string> pending;
    for (const StorePurchase& p : StoreInventory::getInstance().getPendingPurchases()) pending.insert(p.purchaseId);
    GameData* data = DataManager::sharedDataManager()->getMyData();
    const std::vector<std::string> delivered = data->getDeliveredPurchases();
    for (const std::string& id : delivered) {
        if (!pending.count(id.substr(0, id.find('/')))) data->removeDeliveredPurchase(id);
    }
}

void StoreEventHandler::uninstall() {
    StoreService& store = StoreService::getInstance();
    if (store.getEventListener() == &get()) store.setEventListener(nullptr);
}

bool StoreEventHandler::onMarketPurchase(const std::string& s, const std::string& purchaseId) {
    eng::logDebug("StoreEventHandler: %s completed (%s)", s.c_str(), purchaseId.c_str());
    if (contains(s, "powerupoffer200") || contains(s, "cashoffer200") || contains(s, "coinoffer200")) {
        OfferService& offers = OfferService::get();
        if (offers.hasController()) return offers.onPurchaseComplete(s, purchaseId);
        return offerWithoutController(s);
    }
    if (contains(s, "powerup")) return PowerUpDelivery::deliver(contains(s, "powerup5") ? 5 : 4, purchaseId);
    if (contains(s, "daubalert")) return PowerUpDelivery::deliver(6, purchaseId);
    if (ShopLayer* shop = ShopLayer::currentShopLayerPointer) {
        shop->onPurchaseComplete();
    } else {
        // An offer wall's "tapjoyfree" award, or a pack that completed after its shop had
        // closed: the balances on the HUD are the only ones left to refresh.
        HudRefresh::refresh();
    }
    return true;
}

bool StoreEventHandler::offerWithoutController(const std::string& productId) {
    eng::log("StoreEventHandler: no controller credits %s yet; it waits with the store", productId.c_str());
    if (ShopLayer* shop = ShopLayer::currentShopLayerPointer) shop->update();
    HudRefresh::refresh();
    return false;
}
