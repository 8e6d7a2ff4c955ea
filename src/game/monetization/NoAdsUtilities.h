#pragma once

#include <string>
#include <string_view>

#include "engine/sdk/PurchaseService.h"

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

    /// The product id of the price point on sale.
    static std::string GetProductID();
    /// Its attribution token (a build setting).
    static std::string_view GetAttributionToken();
    /// The purchase's effects: adverts off for good, the banner hidden, the offer not shown again.
    static void SetNoAdsPurchased();
    /// "iap_item_purchased" for the button at `place`, and the attribution event with the price
    /// as revenue in the store's currency.
    static void SendNoAdsEvent(const std::string& place, const Engine::PurchaseService::Product& product);

    /// Puts the start values back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        targetPrice = TargetPrice::P399;
        ShowFrequency = 0;
    }
};

}  // namespace Halcyra::Monetization
