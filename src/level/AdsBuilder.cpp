/*
 * Reads the ad network's settings, ties the network to a world and creates the scene objects for
 * advertising. Reading is the step that reports failure, so a caller can stop before anything is
 * changed. Starting then applies the settings to the one shared network, while building takes no
 * settings and can be repeated for each scene.
 */
#include "level/AdsBuilder.h"

#include "engine/core/BoundedFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdNetworkOverlay.h"
#include "engine/time/Time.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::Level {

std::filesystem::path DefaultAdSettingsPath() {
    return Engine::Resources::AssetRoot() / "ads" / "default.json";
}

Engine::Result<Engine::AdNetworkSettings> LoadAdSettings(const std::filesystem::path& file) {
    const std::filesystem::path path = file.empty() ? DefaultAdSettingsPath() : file;
    // The size limit applies to the read, so an oversized file fails before it is parsed.
    auto text = Engine::BoundedFile::Read(path, kMaxAdSettingsBytes);
    if (!text) return Engine::Result<Engine::AdNetworkSettings>::Failure(text.error());
    return Engine::AdNetworkSettings::FromJson(text.value(), path.string());
}

void StartAdNetwork(Engine::World& world, const Engine::AdNetworkSettings& settings) {
    // Reset comes before the system is installed, so the first Advance already works with these
    // settings. The callback captures nothing and therefore does not depend on `settings`
    // outliving this call.
    Engine::AdNetwork::Instance().Reset(settings);
    world.InstallSystem(Engine::SystemSlot::AdNetwork,
                        [] { Engine::AdNetwork::Instance().Advance(Engine::Time::unscaledDeltaTime()); });
}

void BuildAds() {
    Engine::GameObject::Create("RwManager")->AddComponent<Monetization::RwManager>();
    Engine::GameObject::Create("UserJourneyReporter")->AddComponent<Analytics::UserJourneyReporter>();
    Engine::GameObject::Create("AdOverlay")->AddComponent<Engine::AdNetworkOverlay>();
}

}  // namespace Halcyra::Level
