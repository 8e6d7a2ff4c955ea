/*
 * Connects the purchase service to the game for one run. Settings are read from a JSON file, then
 * StartPurchaseService resets the service with them and sets the static hooks through which
 * analytics and the settings panel reach it. The two builders add the matching scene objects.
 */
#include "level/StoreBuilder.h"

#include "engine/core/BoundedFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/PurchaseService.h"
#include "engine/sdk/PurchaseSheetOverlay.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/time/Time.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/UIManager.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/monetization/NoAdsUtilities.h"
#include "game/ui/SettingsUI.h"

namespace Halcyra::Level {

// The asset folder is a macro fixed at compile time, so the path does not follow a folder moved
// after the build.
std::filesystem::path DefaultStoreSettingsPath() {
    return std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR) / "store" / "default.json";
}

// A read error is passed on as it is; the parser also gets the path, for its own messages.
Engine::Result<Engine::PurchaseServiceSettings> LoadStoreSettings(const std::filesystem::path& file) {
    const std::filesystem::path path = file.empty() ? DefaultStoreSettingsPath() : file;
    auto text = Engine::BoundedFile::Read(path, kMaxStoreSettingsBytes);
    if (!text) return Engine::Result<Engine::PurchaseServiceSettings>::Failure(text.error());
    return Engine::PurchaseServiceSettings::FromJson(text.value(), path.string());
}

Engine::Status StartPurchaseService(Engine::World& world, const Engine::PurchaseServiceSettings& settings,
                                    const std::filesystem::path& dataFolder) {
    // Resets first: on failure the function returns before it has touched the flag, the system
    // slot or the hooks.
    if (auto reset = Engine::PurchaseService::Instance().Reset(settings, dataFolder); !reset) return reset;
    // Static, so a value left by an earlier run in the same process would otherwise carry over.
    Monetization::InAppPurchaser::m_StoreController = false;
    // Unscaled time keeps the service advancing while the game's time scale is zero.
    world.InstallSystem(Engine::SystemSlot::PurchaseService, [] {
        Engine::PurchaseService::Instance().Advance(Engine::Time::unscaledDeltaTime());
    });
    Zember::Ostrin::Analytics::AnalyticsManager::InAppPurchaseSetup = [] {
        // The price point must be the remote one when the product is registered, and the remote
        // tables are applied only in the level scene: take the key from the settled document now
        // (any value but 1, 2, 3 leaves the built-in choice).
        Monetization::NoAdsUtilities::SetTargetType(
            Engine::RemoteConfigService::Instance().GetInt("no_ads_price", 0));
        // Setup comes after the target type is set, and is skipped when no purchaser exists.
        if (auto* purchaser = Monetization::InAppPurchaser::Instance()) purchaser->Setup();
    };
    UI::SettingsUI::PlatformName = [] {
        return std::string_view(Engine::PurchaseService::Instance().platform());
    };
    // Does nothing without a UIManager or when its prompt is of another type.
    UI::SettingsUI::RestorePurchasesHook = [] {
        if (auto* hud = Zember::Ostrin::UI::UIManager::Instance())
            if (auto* offer = dynamic_cast<Monetization::NoAdsOfferPrompt*>(hud->NoAdsOfferPrompt()))
                offer->OnRestoreTapped();
    };
    return Engine::Ok();
}

void BuildPurchaser() {
    Engine::GameObject::Create("InAppPurchaser")->AddComponent<Monetization::InAppPurchaser>();
}

void BuildPurchaseSheet() {
    Engine::GameObject::Create("PurchaseSheet")->AddComponent<Engine::PurchaseSheetOverlay>();
}

}  // namespace Halcyra::Level
