#pragma once
#include <memory>
#include <string>

class StoreEventListener;

// The platform's in-app store: it sells the catalogue's items for real money, credits the
// currency packs to the inventory itself and tells the game of every completed purchase.
// Purchases do not wait: the answer comes through the event listener, or not at all for a
// purchase that was cancelled or failed. On the desktop it is a test store (DesktopStore).
class StoreService {
public:
    virtual ~StoreService() = default;

    // Starts buying the item of a full product id.
    virtual void buyMarketItem(const std::string& productId) = 0;
    // A store screen is opening (the first shop of a run says so).
    virtual void storeOpening() = 0;
    // Not owned; null while the game cannot take purchases (it is closing). Setting one
    // delivers every purchase still pending, oldest first.
    virtual void setEventListener(StoreEventListener* listener) = 0;
    virtual StoreEventListener* getEventListener() const = 0;

    // The service in use: the desktop test store, made on first use, unless one was installed.
    static StoreService& getInstance();
    static void setInstance(std::unique_ptr<StoreService> service);
    // Drops the instance (and any purchase it had open), as a restart would.
    static void resetForTests();
};
