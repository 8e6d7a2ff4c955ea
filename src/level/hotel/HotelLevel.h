#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {

/// The level file the hotel scene is built from. The game session loads it before the
/// first frame (so that a bad file stops the run before anything starts) and installs it
/// here; the hotel scene builder reads it at every load of the scene.
class HotelLevel {
public:
    HotelLevel() = delete;

    /// assets/levels/hotel.json under the asset folder.
    static std::filesystem::path DefaultPath();
    /// Loads `path` (the default when empty) and installs it; on failure the installed
    /// level stays and the error names the file, the field and the reason.
    static Engine::Status Load(const std::filesystem::path& path = {});
    static void Use(std::shared_ptr<const LevelFile> level);
    /// The installed level. When none is installed the default file is loaded now; if that
    /// fails too, the error is logged and an empty level (no storeys) is returned.
    static std::shared_ptr<const LevelFile> Current();
};

}  // namespace Halcyra::Level
