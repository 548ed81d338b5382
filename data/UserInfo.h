#pragma once
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// The two currencies, coins and cash. Their balances live in the store service's inventory,
// not in the save file; every change goes through here.
class UserInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(UserInfo)
    // Runs the first-start grant (25 cash, 2500 coins): once per inventory, recorded in it.
    bool init();

    int getTotalCoins() const;
    int getTotalCashs() const;
    // False and no change when n is 0 or less.
    bool addCoin(int n);
    bool addCash(int n);
    // False and no change when n is 0 or less or the balance is below n.
    bool consumeCoin(int n);
    bool consumeCash(int n);

    static constexpr int kStartCoins = 2500;
    static constexpr int kStartCash = 25;

protected:
    UserInfo() = default;
};
