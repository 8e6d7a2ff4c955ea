#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/core/Result.h"
#include "engine/sdk/PurchaseServiceSettings.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Largest purchase service settings file read (bytes).
inline constexpr std::size_t kMaxStoreSettingsBytes = std::size_t{64} << 10;

/// assets/store/default.json under the asset folder.
std::filesystem::path DefaultStoreSettingsPath();

/// Reads the purchase service settings of a run from `file` (the default when empty).
/// Failures read "FILE: reason".
Engine::Result<Engine::PurchaseServiceSettings> LoadStoreSettings(const std::filesystem::path& file);

/// A fresh purchase service for a run of `world`, with its ledger in `dataFolder`, advanced in
/// the world's PurchaseService slot; the splash's start-up sets the purchaser up, and the
/// settings panel takes its platform and restore from it. Fails when the ledger is damaged.
Engine::Status StartPurchaseService(Engine::World& world, const Engine::PurchaseServiceSettings& settings,
                                    const std::filesystem::path& dataFolder);

/// The splash scene's purchaser ("InAppPurchaser", kept for the whole run).
void BuildPurchaser();
/// The level scene's confirmation sheet ("PurchaseSheet").
void BuildPurchaseSheet();

}  // namespace Halcyra::Level
