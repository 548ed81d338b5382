#include "platform/GoogleAdsUtils.h"

#include <utility>

namespace {
GoogleAdsUtils::Source& source() {
    static GoogleAdsUtils::Source s;
    return s;
}
}  // namespace

GoogleAdsCpp* GoogleAdsUtils::getRewardedAd() { return source() ? source()() : nullptr; }

void GoogleAdsUtils::setRewardedAdSource(Source s) { source() = std::move(s); }
