/*
 * Turns the "GameConfigs" JSON resource into a plain record that is usable even when the data is
 * incomplete. Load passes a failed read on to the caller as an error, while FromJson itself cannot
 * fail: a field it cannot use is left at its default.
 */
#include "framework/scenes/GameConfigsSO.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace Zember::Ostrin::SceneManagement {
namespace {

void ReadText(const nlohmann::json& json, const char* field, std::string& out) {
    const auto it = json.find(field);
    if (it != json.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

GameConfigsSO GameConfigsSO::FromJson(const nlohmann::json& json) {
    GameConfigsSO c;
    if (!json.is_object()) return c;
    ReadText(json, "companyName", c.companyName);
    ReadText(json, "teamID", c.teamID);
    ReadText(json, "productName", c.productName);
    ReadText(json, "bundleID", c.bundleID);
    ReadText(json, "version", c.version);
    ReadText(json, "icon", c.icon);
    if (const auto it = json.find("buildNo"); it != json.end() && it->is_number_integer()) {
        const auto n = it->get<long long>();
        // Clamps to the int range before the cast, so 3000000000 becomes 2147483647 and -5 becomes
        // 0.
        c.buildNo = n < 0 ? 0 : (n > 2147483647LL ? 2147483647 : static_cast<int>(n));
    }
    return c;
}

Engine::Result<GameConfigsSO> GameConfigsSO::Load() {
    auto json = Engine::Resources::LoadJson(RESOURCEPATH);
    if (!json) return Engine::Result<GameConfigsSO>::Failure(json.error());
    return FromJson(json.value());
}

}  // namespace Zember::Ostrin::SceneManagement
