#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// Writes files the player names (a screenshot) so that a failure never leaves a torn file, a
/// blocked game or a new folder: the bytes go to a temporary file beside the target, every write,
/// the sync and the close are checked, and only a whole file is renamed into place.
class ReplaceFile {
public:
    ReplaceFile() = delete;

    /// Replaces `path` with `bytes`. Fails with "PATH: reason", leaving no file behind, when the
    /// folder does not exist (it is never created), when `path` names something other than a
    /// regular file (a folder, a pipe, a device; a link is followed to its target), or when a
    /// write fails (a full disk: "No space left on device").
    static Status Write(const std::filesystem::path& path, std::string_view bytes);
    /// Whether Write could replace `path`: its folder exists and it is a regular file or absent.
    /// Lets a run refuse a bad target before it starts instead of when the file is due.
    static Status CheckTarget(const std::filesystem::path& path);
};

}  // namespace Engine
