#pragma once

#include <string_view>

namespace Halcyra::Monetization {

/// The ad network's application key and unit ids, set when the game is built
/// (HALCYRA_AD_* in CMake). Handed to the network only; never written to a log.
struct AdBuildSettings {
    static const std::string_view kAppKey;
    static const std::string_view kBannerId;
    static const std::string_view kInterstitialId;
    static const std::string_view kRewardedId;
};

}  // namespace Halcyra::Monetization
