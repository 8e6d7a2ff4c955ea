/*
 * Makes the state of the ad network and of RwManager readable by name under "Ads" in the
 * Inspector. RegisterAdFields only stores a reader for each field; the value is fetched when that
 * reader is called, so it reflects the state at that moment.
 */
#include <functional>
#include <string>
#include <utility>

#include "engine/inspect/Inspector.h"
#include "engine/sdk/AdNetwork.h"
#include "game/monetization/RwManager.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterAdFields() {
    using Engine::AdNetwork;
    using Engine::Inspector;
    using Engine::InspectValue;
    // Wraps a reader so that the AdNetwork instance is looked up on each call and not at
    // registration. The reader is moved into the stored lambda, which therefore owns it after this
    // function has returned.
    auto ads = [](const char* field, std::function<InspectValue(const AdNetwork&)> read) {
        Inspector::RegisterVirtual("Ads", field,
                                   [read = std::move(read)] { return read(AdNetwork::Instance()); });
    };
    ads("showing", [](const AdNetwork& n) {
        switch (n.showing()) {
            case AdNetwork::Showing::Rewarded:
                return InspectValue(std::string("rewarded"));
            case AdNetwork::Showing::Interstitial:
                return InspectValue(std::string("interstitial"));
            case AdNetwork::Showing::Nothing:
                break;
        }
        // Reached when nothing is showing, so a script compares against a word and not an empty
        // string.
        return InspectValue(std::string("none"));
    });
    ads("showingRemaining",
        [](const AdNetwork& n) { return InspectValue(static_cast<float>(n.showingRemaining())); });
    ads("initialized", [](const AdNetwork& n) { return InspectValue(n.initialized()); });
    ads("rewardedShown", [](const AdNetwork& n) { return InspectValue(n.rewardedShown()); });
    ads("rewardedFinished", [](const AdNetwork& n) { return InspectValue(n.rewardedFinished()); });
    ads("interstitialsShown", [](const AdNetwork& n) { return InspectValue(n.interstitialsShown()); });
    ads("impressions", [](const AdNetwork& n) { return InspectValue(n.impressions()); });
    ads("bannerVisible", [](const AdNetwork& n) { return InspectValue(n.bannerVisible()); });
    ads("rewardedAvailable", [](const AdNetwork& n) { return InspectValue(n.IsRewardedVideoAvailable()); });
    ads("interstitialReady", [](const AdNetwork& n) { return InspectValue(n.IsInterstitialReady()); });
    using Monetization::RwManager;
    // This field and the next differ only in the case of one letter and read two separate
    // RwManager members, so a script must spell the one it means.
    Inspector::RegisterVirtual("Ads", "isRwWatching", [] { return InspectValue(RwManager::isRwWatching); });
    Inspector::RegisterVirtual("Ads", "isRWWatching", [] { return InspectValue(RwManager::isRWWatching); });
    Inspector::RegisterVirtual("Ads", "IsAdsEnable", [] { return InspectValue(RwManager::IsAdsEnable()); });
    Inspector::RegisterVirtual("Ads", "IsDebugAdsEnable",
                               [] { return InspectValue(RwManager::IsDebugAdsEnable()); });
}

}  // namespace Halcyra::Level::Script
