/*
 * Keeps one process-wide copy of the build settings and answers queries from it. The accessors all
 * go through Settings, which fills the cache on first use, while Use and Reload overwrite or empty
 * it. Pointers handed out lead into that cache, so they should not be kept across either call.
 */
#include "framework/scenes/GameSettings.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Zember::Ostrin::SceneManagement {
namespace {

struct Cache {
    bool loaded = false;
    std::optional<GameSettingsSO> settings;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

const std::optional<GameSettingsSO>& Settings() {
    Cache& c = TheCache();
    if (!c.loaded) {
        // Marked before the read, so a missing asset is not looked for again and the warning
        // appears once.
        c.loaded = true;
        auto json = Engine::Resources::LoadJson(GameSettings::SETTINGSFILEPATH);
        if (json) {
            c.settings = GameSettingsSO::FromJson(json.value());
        } else {
            c.settings.reset();
            Engine::Log::Warning("GameSettings asset missing: " + json.error());
        }
    }
    return c.settings;
}

}  // namespace

const GameSettingsSO* GameSettings::GameSettingsSo() {
    const auto& s = Settings();
    return s ? &*s : nullptr;
}

const SceneLoadSettingsSO* GameSettings::SelectedSceneLoadSettings() {
    const GameSettingsSO* s = GameSettingsSo();
    return s && s->SelectedSceneLoadSettings ? &*s->SelectedSceneLoadSettings : nullptr;
}

bool GameSettings::IsUsingLevelScene() {
    const GameSettingsSO* s = GameSettingsSo();
    return s && s->IsUsingLevelScene;
}

// False without an asset, whereas an asset that merely lacks the field gives the default, true.
bool GameSettings::IsDebugBuild() {
    const GameSettingsSO* s = GameSettingsSo();
    return s && s->IsDebugBuild;
}

void GameSettings::Use(std::optional<GameSettingsSO> settings) {
    Cache& c = TheCache();
    c.loaded = true;
    c.settings = std::move(settings);
}

void GameSettings::Reload() {
    Cache& c = TheCache();
    c.loaded = false;
    c.settings.reset();
}

}  // namespace Zember::Ostrin::SceneManagement
