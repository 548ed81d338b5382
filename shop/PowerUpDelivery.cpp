#include "shop/PowerUpDelivery.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/io/FileCommit.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/ShopNotice.h"
#include "ui/HudRefresh.h"

PowerUpDelivery::Result PowerUpDelivery::open(int productId, const std::string& purchaseId,
                                              GameData::PowerUpCounts& counts) {
    counts = {};
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    if (!purchaseId.empty() && data->hasDeliveredPurchase(purchaseId)) {
        eng::log("PowerUpDelivery: %s is already in the record", purchaseId.c_str());
        return Result::AlreadyDelivered;
    }
    const eng::Value::Dictionary stock = data->getPowerUpDict();
    const int expiry = data->getdaubRemindExpire();
    counts = data->buyPU(productId);
    if (!purchaseId.empty()) data->addDeliveredPurchase(purchaseId);
    // Goods only in memory would be lost at the next start, or kept without their purchase
    // id and then paid again: take them back.
    eng::RefPtr<GameData> record(data);
    auto takeBack = [record, stock, expiry, purchaseId] {
        record->getPowerUpDict() = stock;
        record->setdaubRemindExpire(expiry);
        if (!purchaseId.empty()) record->removeDeliveredPurchase(purchaseId);
    };
    eng::FileCommit::onFailure(takeBack);
    if (manager->saveDatas()) return Result::Delivered;
    takeBack();
    counts = {};
    eng::log("PowerUpDelivery: product %d could not be saved; not delivered", productId);
    return Result::NotSaved;
}

bool PowerUpDelivery::deliver(int productId, const std::string& purchaseId) {
    GameData::PowerUpCounts counts;
    switch (open(productId, purchaseId, counts)) {
        case Result::NotSaved: ShopNotice::prompt(kNotSavedText); return false;
        case Result::AlreadyDelivered: return true;
        case Result::Delivered: break;
    }
    if (BuyPowerUpLayer* store = BuyPowerUpLayer::currentBuyPowerUpLayer) {
        store->onBuyPowerSucceed(productId, counts);
    } else {
        HudRefresh::refresh();
    }
    return true;
}

bool PowerUpDelivery::deliverBoxes(int boxes, const std::string& purchaseId) {
    for (int i = 1; i <= boxes; ++i) {
        // Each box is remembered on its own, so when a save fails after the first box only
        // the rest is delivered at the next start.
        if (!deliver(4, purchaseId + "/box" + std::to_string(i))) return false;
    }
    return true;
}
