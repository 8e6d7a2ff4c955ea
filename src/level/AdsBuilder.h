#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/core/Result.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Largest ad network settings file read (bytes); the shipped one is a few hundred.
inline constexpr std::size_t kMaxAdSettingsBytes = std::size_t{64} << 10;

/// assets/ads/default.json under the asset folder.
std::filesystem::path DefaultAdSettingsPath();

/// Reads the ad network settings of a run from `file` (the default when empty): a regular
/// file of at most kMaxAdSettingsBytes. Failures read "FILE: reason".
Engine::Result<Engine::AdNetworkSettings> LoadAdSettings(const std::filesystem::path& file);

/// A fresh ad network for a run of `world`: reset with `settings` (its outcomes then follow
/// the run's seed) and advanced in the world's AdNetwork slot with the frame's unscaled delta,
/// so that a video plays on while the debug time toggle speeds the game up.
void StartAdNetwork(Engine::World& world, const Engine::AdNetworkSettings& settings);

/// The hotel scene's advertising: "RwManager" (the ad manager), "UserJourneyReporter" (the
/// journey timers that ask for interstitials) and "AdOverlay" (what the network shows: the
/// video card under "AdOverlay/AdNetworkOverlay/Video" with its "CloseButton", and the banner
/// strip "AdOverlay/AdNetworkOverlay/Banner"). All three belong to the scene: a reload makes
/// new ones, which pick up the network where it is.
void BuildAds();

}  // namespace Halcyra::Level
