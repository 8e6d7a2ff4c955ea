#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// Built-in resources by path ("GameSettings", "AHAP/NV/Success"): JSON files under the
/// resource folder, named by the path plus ".json".
class Resources {
public:
    /// Default: $HALCYRA_ASSETS/resources, else the source tree's assets/resources.
    static const std::filesystem::path& root();
    static void SetRoot(std::filesystem::path root);
    /// Back to the default root.
    static void ResetRoot();
    /// Folder of all assets (levels, fonts, resources).
    static std::filesystem::path AssetRoot();

    static bool Exists(std::string_view path);
    /// The parsed document; fails with the file and the reason (missing, unreadable, bad JSON,
    /// or a path that leaves the resource folder).
    static Result<nlohmann::json> LoadJson(std::string_view path);
    static Result<std::string> LoadText(std::string_view path, std::string_view extension = ".json");
};

}  // namespace Engine
