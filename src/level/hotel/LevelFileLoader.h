#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Result.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {

/// Reads and checks a level file. Every failure is a Result with the first bad field as
/// `path: reason`, in the order the file is read, e.g. `storeys[3].stair.steps: expected an
/// integer`, `storeys: expected 26 entries, got 25`, `storeyHeight: must be greater than 0`.
/// Unknown fields are errors too, so that a misspelt name is not silently ignored. Nothing
/// here throws.
class LevelFileLoader {
public:
    LevelFileLoader() = delete;

    /// Reads `path`; errors are prefixed with the file name ("hotel.json: storeys: …").
    static Engine::Result<LevelFile> LoadFile(const std::filesystem::path& path);
    /// Parses a whole document.
    static Engine::Result<LevelFile> Parse(std::string_view text);
    /// Checks an already parsed document.
    static Engine::Result<LevelFile> FromJson(const nlohmann::json& document);
};

}  // namespace Halcyra::Level
