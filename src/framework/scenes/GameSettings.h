#pragma once

#include <optional>

#include "framework/scenes/GameSettingsSO.h"

namespace Zember::Ostrin::SceneManagement {

/// The build settings asset, read once from the built-in resources under
/// `SETTINGSFILEPATH` on first use. A missing or unreadable asset reads as no settings:
/// no scene list, `IsUsingLevelScene` false and no debug build (logged once).
class GameSettings {
public:
    GameSettings() = delete;

    static constexpr const char* SETTINGSFILEPATH = "GameSettings";

    /// The asset; empty when it is missing.
    static const GameSettingsSO* GameSettingsSo();
    /// The asset's scene list; empty when the asset or its list is missing.
    static const SceneLoadSettingsSO* SelectedSceneLoadSettings();
    static bool IsUsingLevelScene();
    static bool IsDebugBuild();

    /// Uses `settings` instead of the resource (tools and tests); empty means "missing".
    static void Use(std::optional<GameSettingsSO> settings);
    /// Forgets what was read; the next access reads the resource again.
    static void Reload();
};

}  // namespace Zember::Ostrin::SceneManagement
