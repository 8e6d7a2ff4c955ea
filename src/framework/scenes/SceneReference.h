#pragma once

#include <string>

namespace Zember::Ostrin::SceneManagement {

/// A scene named by its asset path, as the scene lists hold it.
struct SceneReference {
    std::string path;  ///< Asset path, e.g. "Scenes/Splash.scene"; empty when unset.

    bool IsSet() const { return !path.empty(); }
    /// The path's file name without extension ("Scenes/Splash.scene" gives "Splash"); the
    /// name the scene is registered and loaded under.
    std::string SceneName() const;
};

}  // namespace Zember::Ostrin::SceneManagement
