#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// The shipped level with the lobby's stand-in content of the tests put over it: two paid lobby
// corners, an ad-gated fountain and a tip jar, which exercise the unlock zones, the ad-gated
// zones and the money piles without a room or an office. Scenarios ask for it with
// "# level-patch: lobby_stand_ins.json".
namespace Halcyra::Testing {

inline nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

inline std::filesystem::path ScenariosFolder() {
    return std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR).parent_path() / "tests" / "scenarios";
}

/// `base` with `patch` merged over it as a JSON merge patch (a null removes a field).
inline nlohmann::json Patched(nlohmann::json base, const std::filesystem::path& patch) {
    base.merge_patch(ReadJsonFile(patch));
    return base;
}

/// The shipped hotel with the stand-in lobby content.
inline nlohmann::json StandInLevelDocument() {
    return Patched(ReadJsonFile(std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR) / "levels" / "hotel.json"),
                   ScenariosFolder() / "lobby_stand_ins.json");
}

/// Writes a level document into `dir` and returns the file's path.
inline std::filesystem::path WriteLevel(const nlohmann::json& doc, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "level.json";
    std::ofstream(file) << doc.dump(2);
    return file;
}

}  // namespace Halcyra::Testing
