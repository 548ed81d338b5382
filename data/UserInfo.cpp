#include "data/UserInfo.h"

#include "platform/IosUtility.h"

bool UserInfo::init() {
    // The grant rests on its own record in the inventory, not on "launchedBefore": that is
    // stored at launch, and a grant that failed after it would be lost for good.
    IosUtility::setUpDefaultUserInfo(kStartCoins, kStartCash);
    return true;
}

int UserInfo::getTotalCoins() const { return IosUtility::getTotalCoins(); }

int UserInfo::getTotalCashs() const { return IosUtility::getTotalCashs(); }

bool UserInfo::addCoin(int n) { return IosUtility::addCoin(n); }

bool UserInfo::addCash(int n) { return IosUtility::addCash(n); }

bool UserInfo::consumeCoin(int n) { return IosUtility::consumeCoin(n); }

bool UserInfo::consumeCash(int n) { return IosUtility::consumeCash(n); }
