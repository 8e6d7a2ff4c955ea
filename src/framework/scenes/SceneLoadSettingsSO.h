#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/scenes/SceneReference.h"

namespace Zember::Ostrin::SceneManagement {

/// The scenes of the game's flow. Levels map onto `tutorialScenes` first and then cycle
/// through `gameSceneList` (see GameManager::LevelScene).
struct SceneLoadSettingsSO {
    SceneReference splashScene;                  ///< First scene of the app.
    SceneReference levelSelectScene;             ///< Framework level-select screen; unset in this game.
    SceneReference loadingScene;                 ///< Shown while a level loads, when asked for.
    std::vector<SceneReference> tutorialScenes;  ///< Levels 1..T, in order.
    std::vector<SceneReference> gameSceneList;   ///< Levels after T cycle through these. Not empty.
    std::vector<SceneReference> otherScenes;     ///< Not used by the flow.

    /// The built-in list: "Scenes/Splash.scene", "Scenes/Loading.scene", no tutorial
    /// scenes and the one hotel scene "Scenes/GameScene1.scene" that every level loads.
    static SceneLoadSettingsSO Default();

    /// Reads the asset form: each scene is its path text, each list an array of them.
    /// A field that is absent keeps its built-in value; one of the wrong type does too and
    /// is logged as a warning, so a half-edited asset still starts the game.
    static SceneLoadSettingsSO FromJson(const nlohmann::json& json);
};

}  // namespace Zember::Ostrin::SceneManagement
