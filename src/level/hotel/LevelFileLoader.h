#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Result.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {

/// Reads and checks a level file. Every failure is a Result with the first bad field as
/// `path: reason`, in the order the file is read, e.g. `storeys[3].stair.steps: expected an
/// integer`, `storeys: expected 26 entries, got 25`, `storeyHeight: must be greater than 0`.
/// Unknown fields and duplicate keys are errors too, so that a misspelt or repeated name is
/// not silently ignored. Nothing here throws.
class LevelFileLoader {
public:
    LevelFileLoader() = delete;

    /// Largest level file read (bytes); the shipped hotel is about 100 KiB.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    /// Reads `path` (a regular file of at most kMaxFileBytes); errors are prefixed with the
    /// file name ("hotel.json: storeys: …").
    static Engine::Result<LevelFile> LoadFile(const std::filesystem::path& path);
    /// Parses a whole document; a syntax error names its line, column and byte offset.
    static Engine::Result<LevelFile> Parse(std::string_view text);
    /// Checks an already parsed document.
    static Engine::Result<LevelFile> FromJson(const nlohmann::json& document);
};

}  // namespace Halcyra::Level
