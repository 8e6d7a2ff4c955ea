#pragma once

#include <string_view>

namespace Halcyra::Analytics {

/// The attribution event tokens, set when the game is built (HALCYRA_ATTRIBUTION_* from the
/// build's environment or its credentials file; placeholders otherwise, see docs/ADS.md). Six lower-case
/// letters or digits each; handed to the attribution SDK only, never written to a log.
struct AttributionBuildSettings {
    static const std::string_view kFloor3, kFloor5, kFloor10, kFloor15, kFloor24;  ///< Build milestones.
    static const std::string_view kNoAds1, kNoAds2, kNoAds3;  ///< Purchases of the three price points.
    /// The milestone token of floor `floorNumber`, or empty for a floor without one.
    static std::string_view FloorToken(int floorNumber);
    /// The setting's name of a token ("FLOOR5", "NOADS3"), for scripts that must not print the
    /// value; empty for a token that is none of these.
    static std::string_view NameOf(std::string_view token);
};

}  // namespace Halcyra::Analytics
