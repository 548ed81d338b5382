#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the shop's screens need of the global controller's timed offer: which offer runs,
// when it ends, whether an offer item may still be bought today, and who credits a bought
// offer. The controller lives above every screen and fills the hooks when it starts; until
// then there is no offer and nobody to credit one.
class OfferService {
public:
    static constexpr int kNoOffer = 0;
    static constexpr int kCoinOffer = 1;
    static constexpr int kCashOffer = 2;
    static constexpr int kPowerUpOffer = 3;

    static OfferService& get();

    struct Hooks {
        // 0 none, 1 coins, 2 cash, 3 power-ups.
        std::function<int()> curOfferType;
        // When the current offer ends, in seconds since 1970.
        std::function<long()> offerExpire;
        // The day (days since 1970) on which an offer item ("coinoffer200", ...) was last
        // bought, 0 if never; and today's day as the controller counts it.
        std::function<int64_t(const std::string& item)> buyDay;
        std::function<int64_t()> curDay;
        // Credits a bought offer (full product id); true once its goods are kept.
        std::function<bool(const std::string& productId, const std::string& purchaseId)> onPurchaseComplete;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void reset() { hooks_ = {}; }

    int getCurOfferType() const;
    long getOfferExpire() const;
    // The item was last bought before today.
    bool canBuyToday(const std::string& item) const;
    // Someone credits bought offers.
    bool hasController() const { return static_cast<bool>(hooks_.onPurchaseComplete); }
    // False when nobody credits offers yet.
    bool onPurchaseComplete(const std::string& productId, const std::string& purchaseId);

private:
    OfferService();
    Hooks hooks_;
};
