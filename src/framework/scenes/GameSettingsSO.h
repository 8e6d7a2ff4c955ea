#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "framework/scenes/SceneLoadSettingsSO.h"

namespace Zember::Ostrin::SceneManagement {

/// Build settings of the framework, read from the "GameSettings" resource.
struct GameSettingsSO {
    /// The scene list of this build; none when the asset sets it to null explicitly.
    std::optional<SceneLoadSettingsSO> SelectedSceneLoadSettings = SceneLoadSettingsSO::Default();
    bool IsUsingLevelScene = false;  ///< Framework flag; the hotel flow does not read it.
    bool IsDebugBuild = true;        ///< The framework's debug buttons exist only when set.

    /// Reads the fields it knows and ignores the rest (the resource also carries other
    /// settings). Absent fields keep their defaults, so an asset without a scene list
    /// gets the built-in one; fields of the wrong type keep them too, with a warning.
    static GameSettingsSO FromJson(const nlohmann::json& json);
};

}  // namespace Zember::Ostrin::SceneManagement
