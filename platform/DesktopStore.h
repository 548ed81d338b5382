#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/StoreService.h"

struct StorePurchase;

// The desktop's store service: a test store that behaves like a real one, so that every
// purchase path of the game runs, while no money can be charged. A purchase is shown to the
// player with its price and "Test purchase: no money is charged" (through the installed
// PurchaseConfirmer) unless a scripted answer is waiting; headless without either, it
// completes. A completed purchase is written to the inventory (the pack's currency and the
// pending purchase, in one write) before the game hears of it, and stays pending until the
// game has kept its goods: one completed while the game could not listen is delivered at
// the next start. One purchase at a time: a second one asked for while the first waits for
// its answer is refused, so a double press buys once.
class DesktopStore : public StoreService {
public:
    enum class Answer {
        Complete,
        Cancel,
        Fail,
        // No answer yet: the purchase stays open until answerOpenPurchase.
        Later,
    };
    static constexpr const char* kNoMoneyText = "Test purchase: no money is charged";
    static constexpr const char* kFailedText = "The test purchase failed. No money was charged.";
    static constexpr const char* kNotRecordedText = "The purchase could not be recorded, so no money was charged.";

    DesktopStore();
    ~DesktopStore() override;

    void buyMarketItem(const std::string& productId) override;
    void storeOpening() override;
    void setEventListener(StoreEventListener* listener) override;
    StoreEventListener* getEventListener() const override { return listener_; }

    // Answers for the next purchases, in order, taken before anyone is asked.
    void scriptAnswers(std::vector<Answer> answers);
    size_t getScriptedAnswersLeft() const { return script_.size(); }
    // A purchase is waiting for its answer; its full product id ("" when none).
    bool isPurchaseOpen() const { return !open_.empty(); }
    const std::string& getOpenProductId() const { return open_; }
    // Answers the open purchase now (one a Later answer held, or one the player is looking
    // at); nothing when none is open.
    void answerOpenPurchase(Answer answer);
    int getStoreOpenings() const { return storeOpenings_; }

    // The DesktopStore in use, or null when another service is installed.
    static DesktopStore* current();

private:
    void answer(Answer a);
    void complete();
    void deliver(const StorePurchase& purchase);
    void tell(const std::string& message);

    std::deque<Answer> script_;
    std::string open_;
    // Counts purchases, so that a late answer from a dialog reaches only its own purchase.
    uint64_t serial_ = 0;
    // Dropped with the store: an answer arriving after that is ignored.
    std::shared_ptr<int> alive_;
    StoreEventListener* listener_ = nullptr;
    int storeOpenings_ = 0;
};
