#pragma once

#include <string_view>

namespace Halcyra::Monetization {

/// The no-ads product: which price point is on sale and how often the offer returns.
class NoAdsUtilities {
public:
    /// Price points of the three products.
    enum class TargetPrice { P299 = 0, P399 = 1, P499 = 2 };

    static constexpr std::string_view noAds_1 = "noads_halcyra";   ///< Product id of P299.
    static constexpr std::string_view noAds_2 = "noads_halcyra2";  ///< Product id of P399.
    static constexpr std::string_view noAds_3 = "noads_halcyra3";  ///< Product id of P499.

    static inline TargetPrice targetPrice = TargetPrice::P399;  ///< The price point on sale.
    /// Journeys that must pass before a declined offer is shown again; 0 = never again.
    static inline int ShowFrequency = 0;

    /// Remote choice of the price point: 1 → P299, 2 → P399, 3 → P499. Returns false and
    /// leaves `targetPrice` as it is for any other value.
    static bool SetTargetType(int value) {
        switch (value) {
            case 1:
                targetPrice = TargetPrice::P299;
                return true;
            case 2:
                targetPrice = TargetPrice::P399;
                return true;
            case 3:
                targetPrice = TargetPrice::P499;
                return true;
            default:
                return false;
        }
    }

    /// Whether the offer may open after an interstitial: always until it has been declined
    /// or bought once; then every `ShowFrequency` journeys, or never when that is 0.
    static bool IsNoAdsPromptShowAble();

    /// Puts the start values back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        targetPrice = TargetPrice::P399;
        ShowFrequency = 0;
    }
};

}  // namespace Halcyra::Monetization
