#include "data/UserInfo.h"

#include "platform/IosUtility.h"
#include "ui/TarnConfig.h"

bool UserInfo::init() {
    IosUtility::setUpDefaultUserInfo(kStartCoins, kStartCash, TarnConfig::sharedConfig()->getLaunchedBefore());
    return true;
}

int UserInfo::getTotalCoins() const { return IosUtility::getTotalCoins(); }

int UserInfo::getTotalCashs() const { return IosUtility::getTotalCashs(); }

bool UserInfo::addCoin(int n) { return IosUtility::addCoin(n); }

bool UserInfo::addCash(int n) { return IosUtility::addCash(n); }

bool UserInfo::consumeCoin(int n) { return IosUtility::consumeCoin(n); }

bool UserInfo::consumeCash(int n) { return IosUtility::consumeCash(n); }
