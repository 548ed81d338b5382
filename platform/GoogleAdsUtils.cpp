#include "platform/GoogleAdsUtils.h"

#include <utility>

#include "engine/core/ResetRegistry.h"

namespace {
GoogleAdsUtils::Source& source() {
    static GoogleAdsUtils::Source s = [] {
        eng::ResetRegistry::join("GoogleAdsUtils", [] { GoogleAdsUtils::setRewardedAdSource({}); });
        return GoogleAdsUtils::Source();
    }();
    return s;
}
}  // namespace

GoogleAdsCpp* GoogleAdsUtils::getRewardedAd() { return source() ? source()() : nullptr; }

void GoogleAdsUtils::setRewardedAdSource(Source s) { source() = std::move(s); }
