/*
 * Fills the four ad settings from macros in a header generated in the build tree, so changing a
 * value means building again.
 */
#include "game/monetization/AdBuildSettings.h"

#include "game/monetization/AdCredentials.h"  // generated in the build tree

namespace Halcyra::Monetization {

const std::string_view AdBuildSettings::kAppKey = HALCYRA_AD_APP_KEY;
const std::string_view AdBuildSettings::kBannerId = HALCYRA_AD_BANNER_ID;
const std::string_view AdBuildSettings::kInterstitialId = HALCYRA_AD_INTERSTITIAL_ID;
const std::string_view AdBuildSettings::kRewardedId = HALCYRA_AD_REWARDED_ID;

}  // namespace Halcyra::Monetization
