/*
 * Binds the attribution tokens to macros fixed at build time and offers two lookups over them.
 * FloorToken goes from a floor number to its token, and NameOf goes from a token back to a
 * printable name. Both answer with an empty view when nothing matches.
 */
#include "game/analytics/AttributionBuildSettings.h"

#include <utility>

#include "game/analytics/AttributionTokens.h"

namespace Halcyra::Analytics {

const std::string_view AttributionBuildSettings::kFloor3 = HALCYRA_ATTRIBUTION_FLOOR3;
const std::string_view AttributionBuildSettings::kFloor5 = HALCYRA_ATTRIBUTION_FLOOR5;
const std::string_view AttributionBuildSettings::kFloor10 = HALCYRA_ATTRIBUTION_FLOOR10;
const std::string_view AttributionBuildSettings::kFloor15 = HALCYRA_ATTRIBUTION_FLOOR15;
const std::string_view AttributionBuildSettings::kFloor24 = HALCYRA_ATTRIBUTION_FLOOR24;
const std::string_view AttributionBuildSettings::kNoAds1 = HALCYRA_ATTRIBUTION_NOADS1;
const std::string_view AttributionBuildSettings::kNoAds2 = HALCYRA_ATTRIBUTION_NOADS2;
const std::string_view AttributionBuildSettings::kNoAds3 = HALCYRA_ATTRIBUTION_NOADS3;

std::string_view AttributionBuildSettings::FloorToken(int floorNumber) {
    switch (floorNumber) {
        case 3:
            return kFloor3;
        case 5:
            return kFloor5;
        case 10:
            return kFloor10;
        case 15:
            return kFloor15;
        case 24:
            return kFloor24;
        // Floors match exactly, not as thresholds: 5 gives its token, while 4 and 6 both end here
        // with an empty view.
        default:
            return {};
    }
}

std::string_view AttributionBuildSettings::NameOf(std::string_view token) {
    const std::pair<std::string_view, std::string_view> names[] = {
        {kFloor3, "FLOOR3"},   {kFloor5, "FLOOR5"}, {kFloor10, "FLOOR10"}, {kFloor15, "FLOOR15"},
        {kFloor24, "FLOOR24"}, {kNoAds1, "NOADS1"}, {kNoAds2, "NOADS2"},   {kNoAds3, "NOADS3"}};
    // The first match wins, so if two settings held the same token, the one listed earlier would
    // supply the name, for example FLOOR3 before NOADS1.
    for (const auto& [value, name] : names)
        if (value == token) return name;
    return {};
}

}  // namespace Halcyra::Analytics
