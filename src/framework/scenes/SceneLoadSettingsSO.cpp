/*
 * Reads the scene list on top of the built-in one, field by field, so an asset needs to name only
 * what differs. ReadScene and ReadList change their target only when the field is present and has
 * a usable form.
 */
#include "framework/scenes/SceneLoadSettingsSO.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace Zember::Ostrin::SceneManagement {
namespace {

void ReadScene(const nlohmann::json& json, const char* field, SceneReference& out) {
    const auto it = json.find(field);
    if (it == json.end()) return;
    if (it->is_string()) {
        out.path = it->get<std::string>();
    } else if (it->is_null()) {
        // Null unsets the scene, which is how an asset removes a built-in one such as the loading
        // scene; leaving the key out would keep it.
        out.path.clear();
    } else {
        Engine::Log::Warning(std::string("SceneLoadSettings: \"") + field +
                             "\" is not a scene path; kept the default");
    }
}

void ReadList(const nlohmann::json& json, const char* field, std::vector<SceneReference>& out) {
    const auto it = json.find(field);
    if (it == json.end()) return;
    if (!it->is_array()) {
        Engine::Log::Warning(std::string("SceneLoadSettings: \"") + field +
                             "\" is not a list; kept the default");
        return;
    }
    // Collected apart from `out`, then moved over it: the asset's list replaces the built-in one
    // and is not appended to it. From ["A", 5, "B"] come two scenes, with "B" at index 1. An empty
    // array leaves the list empty.
    std::vector<SceneReference> list;
    for (const auto& entry : *it) {
        if (entry.is_string() && !entry.get<std::string>().empty()) {
            list.push_back(SceneReference{entry.get<std::string>()});
        } else {
            // Dropping a bad entry shifts the later ones; a level then loads the next scene
            // instead of nothing, which the warning makes visible.
            Engine::Log::Warning(std::string("SceneLoadSettings: an entry of \"") + field +
                                 "\" is not a scene path; skipped");
        }
    }
    out = std::move(list);
}

}  // namespace

SceneLoadSettingsSO SceneLoadSettingsSO::Default() {
    SceneLoadSettingsSO s;
    s.splashScene.path = "Scenes/Splash.scene";
    s.loadingScene.path = "Scenes/Loading.scene";
    s.gameSceneList.push_back(SceneReference{"Scenes/GameScene1.scene"});
    return s;
}

SceneLoadSettingsSO SceneLoadSettingsSO::FromJson(const nlohmann::json& json) {
    // The readers rely on the defaults already being in place, as they leave absent fields
    // untouched.
    SceneLoadSettingsSO s = Default();
    if (!json.is_object()) {
        Engine::Log::Warning("SceneLoadSettings: not an object; using the built-in scene list");
        return s;
    }
    ReadScene(json, "splashScene", s.splashScene);
    ReadScene(json, "levelSelectScene", s.levelSelectScene);
    ReadScene(json, "loadingScene", s.loadingScene);
    ReadList(json, "tutorialScenes", s.tutorialScenes);
    ReadList(json, "gameSceneList", s.gameSceneList);
    ReadList(json, "otherScenes", s.otherScenes);
    return s;
}

}  // namespace Zember::Ostrin::SceneManagement
