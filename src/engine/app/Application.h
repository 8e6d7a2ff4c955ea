#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// Facts about the running application that game code may read.
class Application {
public:
    /// The build's version text (from the build information asset when the app sets it).
    static const std::string& version();
    static void SetVersion(std::string version);
    /// Folder for everything the game writes (preference store, saves, logs, caches).
    /// Default: $XDG_DATA_HOME/halcyra, else ~/.local/share/halcyra; the app may override it.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultDataPath();
    /// Back to the built-in version text and the default data folder.
    static void ResetSettings();
    static const char* platform() { return "Linux"; }
    static bool isMobilePlatform() { return false; }
    /// Asks the current world to end after this frame.
    static void Quit();
};

}  // namespace Engine
