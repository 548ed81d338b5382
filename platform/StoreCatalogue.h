#pragma once
#include <string>
#include <vector>

// One item the store sells: its name (the product id without the product prefix), what
// the buyer is shown, its price, and the virtual currency the store credits with it.
// Items whose goods the game hands out itself (power-up boxes, the daub alert) credit no
// currency.
struct StoreItem {
    std::string name;
    std::string title;
    double priceUsd = 0;
    std::string currencyId;
    int amount = 0;
};

// The store's catalogue: every item the game can buy, with the amounts its packs credit.
class StoreCatalogue {
public:
    static const std::vector<StoreItem>& items();
    // The item of that name, or of a full product id; nullptr for an unknown one.
    static const StoreItem* find(const std::string& nameOrProductId);
    // "USD 1.99".
    static std::string priceText(const StoreItem& item);
};
