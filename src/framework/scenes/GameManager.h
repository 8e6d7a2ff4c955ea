#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/World.h"
#include "framework/core/Singleton.h"
#include "framework/scenes/SceneLoadSettingsSO.h"

namespace Zember::Ostrin::SceneManagement {

/// Loads the level scenes. Lives in the splash scene and survives every load, so its
/// load routines go on across the switch of scenes.
class GameManager : public Singleton<GameManager> {
public:
    /// The build's scene list, read from the settings when the manager is created; empty
    /// when the settings have none (every load is then refused with an error line).
    std::optional<SceneLoadSettingsSO> sceneLoadSettingsSo;

    /// Raised after any scene whose name contains "GameScene" has loaded.
    static inline Engine::Event<> OnGameSceneLoaded;

    /// Survives loads, reads the scene list, stores the application's version as
    /// "GameVersion" and listens for loaded scenes.
    void Awake() override;
    void OnDestroy() override;

    /// Loads the scene of "CurrentLevel" (see LevelScene), through the loading scene when
    /// `showLoadingScene`.
    void LoadCurrentLevelScene(bool showLoadingScene);
    /// Stores `levelNo` [>= 1] as "CurrentLevel", then loads its scene.
    void LoadLevelSceneByLevelNo(int levelNo, bool showLoadingScene);
    void LoadLevelSelectScene(bool showLoadingScene);

    /// The scene of level `levelNo`, with T tutorial and G game scenes: tutorial scene
    /// n - 1 while n <= T, else game scene (n - T - 1) mod G. Levels below 1 (a damaged
    /// store) count as 1. Empty when the lists cannot serve the level (G = 0 past T).
    static const SceneReference* LevelScene(const SceneLoadSettingsSO& settings, int levelNo);

    /// The background load in progress (or the last one); empty before the first.
    const std::shared_ptr<Engine::AsyncOperation>& asyncOperation() const { return asyncOperation_; }

private:
    void LoadSceneByName(const std::string& sceneName, bool showLoadingScene);
    Engine::Routine LoadSceneRoutine(std::string sceneName);
    Engine::Routine LoadSceneThroughLoadingRoutine(std::string sceneName, std::string loadingSceneName);
    Engine::Routine FinishHeldBackLoad(std::string unloadWhenAllowed);
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);

    Engine::World* world_ = nullptr;  ///< The world whose load notification we listen to.
    std::shared_ptr<Engine::AsyncOperation> asyncOperation_;
    std::string loadTarget_;  ///< Scene our load in progress brings in; empty when none.
};

}  // namespace Zember::Ostrin::SceneManagement
