#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Result.h"

namespace Zember::Ostrin::SceneManagement {

/// Build information, read from the built-in resources under "GameConfigs".
struct GameConfigsSO {
    static constexpr const char* RESOURCEPATH = "GameConfigs";

    std::string companyName;
    std::string teamID;
    std::string productName;
    std::string bundleID;
    std::string version;  ///< The application's version text, e.g. "0.1.0".
    int buildNo = 0;      ///< Build number. [>= 0]
    std::string icon;     ///< Asset path of the app icon.

    /// Absent or mistyped fields keep their defaults.
    static GameConfigsSO FromJson(const nlohmann::json& json);
    /// Fails when the resource is missing or not valid JSON.
    static Engine::Result<GameConfigsSO> Load();
};

}  // namespace Zember::Ostrin::SceneManagement
