/*
 * Decides whether the no-ads offer may open, maps the price point on sale to its product id and
 * attribution token, and applies or reports a purchase. Both mappings read targetPrice at each
 * call, so a change of price point moves them together. Applying a purchase and reporting it are
 * separate calls, and neither triggers the other.
 */
#include "game/monetization/NoAdsUtilities.h"

#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AttributionSdk.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/AttributionBuildSettings.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::Monetization {

bool NoAdsUtilities::IsNoAdsPromptShowAble() {
    using Keys = Zember::Ostrin::PlayerPrefKeys::Key;
    if (Engine::PlayerPrefs::GetInt(Keys::IsNoAdsPromptShown, 0) == 0) return true;
    if (ShowFrequency == 0) return false;
    // Not below 0, so that the difference below cannot overflow.
    const int lastShown =
        Engine::PlayerPrefs::GetIntInRange(Keys::NoAdsLastShownLevel, 0, 0, std::numeric_limits<int>::max());
    // With a frequency of 5 and a last showing at level 12, level 16 gives 4 and stays closed,
    // while level 17 gives 5 and opens.
    return Analytics::UserJourneyReporter::JourneyLevel - lastShown >= ShowFrequency;
}

std::string NoAdsUtilities::GetProductID() {
    switch (targetPrice) {
        case TargetPrice::P299:
            return std::string(noAds_1);
        case TargetPrice::P399:
            return std::string(noAds_2);
        case TargetPrice::P499:
            return std::string(noAds_3);
    }
    // Reached only if targetPrice holds a value outside the enum; it falls back to the built-in
    // P399, as the token lookup does.
    return std::string(noAds_2);
}

std::string_view NoAdsUtilities::GetAttributionToken() {
    using Analytics::AttributionBuildSettings;
    switch (targetPrice) {
        case TargetPrice::P299:
            return AttributionBuildSettings::kNoAds1;
        case TargetPrice::P399:
            return AttributionBuildSettings::kNoAds2;
        case TargetPrice::P499:
            return AttributionBuildSettings::kNoAds3;
    }
    return AttributionBuildSettings::kNoAds2;
}

void NoAdsUtilities::SetNoAdsPurchased() {
    RwManager::SetAdsEnable(false);
    // The manager hides the backdrop along with the banner; without a manager only the network's
    // banner is left to hide.
    if (RwManager* ads = RwManager::Instance())
        ads->SetBannerActive(false);
    else
        Engine::AdNetwork::Instance().HideBanner();
    Zember::Ostrin::PlayerPrefKeys::SetBool(Zember::Ostrin::PlayerPrefKeys::Key::IsNoAdsPromptShown, true);
}

void NoAdsUtilities::SendNoAdsEvent(const std::string& place,
                                    const Engine::PurchaseService::Product& product) {
    using Zember::Ostrin::Analytics::AnalyticsManager;
    AnalyticsManager::LogIAPEvents(AnalyticsManager::IapItemStatus::iap_item_purchased,
                                   Engine::AnalyticsParams()
                                       .Set("item_name", "noads")
                                       .Set("location", place)
                                       .Set("product_id", product.id));
    // Revenue uses the store's price and currency from the product, not the nominal price point;
    // the token still follows targetPrice.
    Engine::AttributionSdk::TrackEvent(
        {std::string(GetAttributionToken()),
         Engine::AttributionSdk::Revenue{product.metadata.price, product.metadata.isoCurrencyCode},
         {{"product_id", product.id}}});
}

}  // namespace Halcyra::Monetization
