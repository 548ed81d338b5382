/*
 * Takes one test purchase at a time from request to delivered goods. buyMarketItem holds it in
 * open_ and gets an Answer from the script, the player's dialog or, with neither, a default;
 * answer() then closes it, or leaves it open on Later. complete() records the purchase in the
 * inventory before deliver() tells the listener, and deliver() has it taken off the pending list
 * once the listener accepts. What stays pending is offered again when setEventListener installs a
 * listener.
 */
#include "platform/DesktopStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/PurchaseConfirmer.h"
#include "platform/StoreCatalogue.h"
#include "platform/StoreEventListener.h"
#include "platform/StoreInventory.h"

DesktopStore::DesktopStore() : alive_(std::make_shared<int>(0)) {}

DesktopStore::~DesktopStore() = default;

DesktopStore* DesktopStore::current() { return dynamic_cast<DesktopStore*>(&StoreService::getInstance()); }

void DesktopStore::scriptAnswers(std::vector<Answer> answers) {
    for (Answer a : answers) script_.push_back(a);
}

void DesktopStore::storeOpening() {
    ++storeOpenings_;
    eng::logDebug("DesktopStore: a store screen opens");
}

void DesktopStore::buyMarketItem(const std::string& productId) {
    if (!open_.empty()) {
        eng::log("DesktopStore: %s refused: %s is still waiting for an answer", productId.c_str(), open_.c_str());
        return;
    }
    const StoreItem* item = StoreCatalogue::find(productId);
    if (!item) {
        eng::log("DesktopStore: %s is not in the catalogue", productId.c_str());
        tell(kFailedText);
        return;
    }
    open_ = productId;
    // The dialog may answer late. If purchase 1 is closed through answerOpenPurchase and purchase
    // 2 opens, the first dialog still carries serial 1, which no longer equals serial_, so it
    // cannot answer for the second.
    const uint64_t serial = ++serial_;
    if (!script_.empty()) {
        // Taken off the script before use; Later leaves open_ set, with no dialog, until
        // answerOpenPurchase.
        Answer a = script_.front();
        script_.pop_front();
        answer(a);
        return;
    }
    if (PurchaseConfirmer* confirmer = PurchaseConfirmer::get()) {
        std::weak_ptr<int> alive = alive_;
        confirmer->confirm(item->title, StoreCatalogue::priceText(*item), [this, alive, serial](bool buy) {
            if (alive.expired() || serial != serial_ || open_.empty()) return;
            answer(buy ? Answer::Complete : Answer::Cancel);
        });
        return;
    }
    eng::log("DesktopStore: no one to ask about %s; completing it as a test purchase", productId.c_str());
    answer(Answer::Complete);
}

void DesktopStore::answerOpenPurchase(Answer a) {
    if (open_.empty()) return;
    answer(a);
}

void DesktopStore::answer(Answer a) {
    switch (a) {
        case Answer::Complete: complete(); break;
        case Answer::Cancel:
            eng::log("DesktopStore: %s cancelled", open_.c_str());
            open_.clear();
            break;
        case Answer::Fail:
            eng::log("DesktopStore: %s failed", open_.c_str());
            open_.clear();
            tell(kFailedText);
            break;
        case Answer::Later: break;
    }
}

void DesktopStore::complete() {
    // open_ is emptied before anything is delivered, so a listener that asks for another purchase
    // from its callback is not refused.
    const std::string productId = std::exchange(open_, {});
    const StoreItem* item = StoreCatalogue::find(productId);
    std::string purchaseId;
    if (item) purchaseId = StoreInventory::getInstance().recordPurchase(productId, item->currencyId, item->amount);
    if (purchaseId.empty()) {
        eng::log("DesktopStore: %s could not be recorded; nothing charged", productId.c_str());
        tell(kNotRecordedText);
        return;
    }
    eng::logDebug("DesktopStore: %s completed as %s", productId.c_str(), purchaseId.c_str());
    deliver({purchaseId, productId});
}

void DesktopStore::deliver(const StorePurchase& purchase) {
    if (!listener_) {
        eng::log("DesktopStore: no one takes %s now; it is delivered at the next start", purchase.purchaseId.c_str());
        return;
    }
    // A false answer leaves the purchase pending: finishing it first would lose the goods if the
    // game could not keep them.
    if (!listener_->onMarketPurchase(purchase.productId, purchase.purchaseId)) {
        eng::log("DesktopStore: %s is not delivered yet; kept for the next start", purchase.purchaseId.c_str());
        return;
    }
    if (!StoreInventory::getInstance().finishPurchase(purchase.purchaseId)) {
        eng::log("DesktopStore: %s delivered but still listed; the game will recognise it at the next start",
                 purchase.purchaseId.c_str());
    }
}

void DesktopStore::setEventListener(StoreEventListener* listener) {
    listener_ = listener;
    if (!listener_) return;
    // Purchases from an earlier run, or completed while no listener was set, are delivered here. A
    // callback may replace or clear the listener, hence the check before each delivery.
    for (const StorePurchase& p : StoreInventory::getInstance().getPendingPurchases()) {
        if (listener_ != listener) break;  // the listener went while a delivery ran
        deliver(p);
    }
}

void DesktopStore::tell(const std::string& message) {
    eng::log("DesktopStore: %s", message.c_str());
    if (PurchaseConfirmer* confirmer = PurchaseConfirmer::get()) confirmer->tell(message);
}
