/*
 * Builds the settings from JSON by starting with the defaults and overwriting what the asset
 * supplies, so even a document that is not an object yields a built-in scene list.
 */
#include "framework/scenes/GameSettingsSO.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace Zember::Ostrin::SceneManagement {
namespace {

void ReadBool(const nlohmann::json& json, const char* field, bool& out) {
    const auto it = json.find(field);
    if (it == json.end()) return;
    // Only JSON true and false count; 1 or "true" leaves `out` alone.
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Engine::Log::Warning(std::string("GameSettings: \"") + field +
                             "\" is not true or false; kept the default");
}

}  // namespace

GameSettingsSO GameSettingsSO::FromJson(const nlohmann::json& json) {
    GameSettingsSO s;
    if (!json.is_object()) {
        Engine::Log::Warning("GameSettings: not an object; using the defaults");
        return s;
    }
    // Three cases: an absent key keeps the built-in list, null removes it, and anything else is
    // parsed, with a wrong type falling back to the built-in list there.
    if (const auto it = json.find("SelectedSceneLoadSettings"); it != json.end()) {
        if (it->is_null())
            s.SelectedSceneLoadSettings.reset();
        else
            s.SelectedSceneLoadSettings = SceneLoadSettingsSO::FromJson(*it);
    }
    ReadBool(json, "IsUsingLevelScene", s.IsUsingLevelScene);
    ReadBool(json, "IsDebugBuild", s.IsDebugBuild);
    return s;
}

}  // namespace Zember::Ostrin::SceneManagement
