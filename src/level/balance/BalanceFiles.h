#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Halcyra::Level::Balance {

/// The report's file chores, each failing with the path and the reason.
class BalanceFiles {
public:
    BalanceFiles() = delete;

    /// Largest file the report reads back (a series of a day of game time is about 600 KB).
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

    /// The whole of a regular file.
    static Engine::Result<std::string> Read(const std::filesystem::path& path);
    /// Replaces the file as a whole (never a torn file).
    static Engine::Status Write(const std::filesystem::path& path, std::string_view bytes);
    /// A folder the report may write into: made when absent; refused when the path is a file.
    static Engine::Status PrepareFolder(const std::filesystem::path& path);
    /// 64-bit FNV-1a of the bytes, in hexadecimal.
    static std::string Fingerprint(std::string_view bytes);
};

}  // namespace Halcyra::Level::Balance
