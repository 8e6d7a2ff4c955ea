#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace Engine {

/// Whole-file reads of the files a user names on the command line (a level, a script), with
/// a size limit so that a wrong path (/dev/zero, a log, a directory) fails at once instead
/// of filling the memory.
class BoundedFile {
public:
    BoundedFile() = delete;

    /// The bytes of the regular file `path` (symbolic links followed). Fails with
    /// "PATH: reason" when it cannot be opened, is not a regular file (a directory, a device,
    /// a pipe), holds more than `maxBytes` bytes or cannot be read.
    static Result<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);
    /// A byte count as people read it: "512 bytes", "64 KiB", "4 MiB", "1.5 MiB".
    static std::string FormatSize(std::size_t bytes);
};

}  // namespace Engine
