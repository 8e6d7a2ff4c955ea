/*
 * Picks the scene for a level and carries out the switch to it over several frames. The public
 * load methods find a scene name and pass it to LoadSceneByName, which starts one of two routines:
 * a direct load or one behind the loading scene. Both store their operation in asyncOperation_ and
 * the awaited name in loadTarget_, hold activation back and finish in FinishHeldBackLoad. When the
 * world reports the scene, OnSceneLoaded uses loadTarget_ to tell a new level from other additive
 * scenes.
 */
#include "framework/scenes/GameManager.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameSettings.h"
#include "framework/scenes/LevelManager.h"

namespace Zember::Ostrin::SceneManagement {

void GameManager::Awake() {
    world_ = &Engine::World::Current();
    world_->DontDestroyOnLoad(gameObject());
    // Copied, because the pointer leads into the GameSettings cache, which Use and Reload can
    // change; the manager keeps the list it woke up with.
    if (const SceneLoadSettingsSO* list = GameSettings::SelectedSceneLoadSettings())
        sceneLoadSettingsSo = *list;
    else
        sceneLoadSettingsSo.reset();
    PlayerPrefKeys::SetGameVersion(Engine::Application::version());
    world_->sceneLoaded.Add<&GameManager::OnSceneLoaded>(this);
}

void GameManager::OnDestroy() {
    // Unsubscribes from the same world that Awake subscribed to; world_ is still null if Awake
    // never ran.
    if (world_) world_->sceneLoaded.Remove<&GameManager::OnSceneLoaded>(this);
    world_ = nullptr;
}

void GameManager::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode) {
    // A target loaded next to the loading scene arrives additively but is still a fresh level.
    if (mode == Engine::LoadSceneMode::Single || scene.name() == loadTarget_) LevelManager::ResetLevelState();
    // Cleared after the test above has used it, so a later additive scene of the same name does
    // not reset the level state.
    if (scene.name() == loadTarget_) loadTarget_.clear();
    if (scene.name().find("GameScene") != std::string::npos) OnGameSceneLoaded.Invoke();
}

// The result points into `settings` and holds only while its lists stay unchanged. With 2 tutorial
// and 3 game scenes, level 2 gives tutorial 1, level 3 gives game scene (3 - 2 - 1) % 3 = 0, and
// level 6 wraps to game scene 0 again.
const SceneReference* GameManager::LevelScene(const SceneLoadSettingsSO& settings, int levelNo) {
    const int n = levelNo < 1 ? 1 : levelNo;
    const auto tutorials = static_cast<long long>(settings.tutorialScenes.size());
    if (n <= tutorials) return &settings.tutorialScenes[static_cast<std::size_t>(n - 1)];
    const auto games = static_cast<long long>(settings.gameSceneList.size());
    if (games == 0) return nullptr;
    return &settings.gameSceneList[static_cast<std::size_t>((n - tutorials - 1) % games)];
}

void GameManager::LoadCurrentLevelScene(bool showLoadingScene) {
    const int level = PlayerPrefKeys::CurrentLevel();
    if (!sceneLoadSettingsSo) {
        Engine::Log::Error("GameManager: no scene list; level " + std::to_string(level) + " cannot load",
                           this);
        return;
    }
    const SceneReference* scene = LevelScene(*sceneLoadSettingsSo, level);
    if (!scene) {
        Engine::Log::Error(
            "GameManager: the game scene list is empty; level " + std::to_string(level) + " has no scene",
            this);
        return;
    }
    LoadSceneByName(scene->SceneName(), showLoadingScene);
}

void GameManager::LoadLevelSceneByLevelNo(int levelNo, bool showLoadingScene) {
    // Stored first, since LoadCurrentLevelScene reads the level back from there; 0 or -3 is stored
    // as 1.
    PlayerPrefKeys::SetCurrentLevel(levelNo < 1 ? 1 : levelNo);
    LoadCurrentLevelScene(showLoadingScene);
}

void GameManager::LoadLevelSelectScene(bool showLoadingScene) {
    if (!sceneLoadSettingsSo || !sceneLoadSettingsSo->levelSelectScene.IsSet()) {
        Engine::Log::Error("GameManager: no level select scene", this);
        return;
    }
    LoadSceneByName(sceneLoadSettingsSo->levelSelectScene.SceneName(), showLoadingScene);
}

// Goes through the loading scene only when it is asked for and one is set; otherwise the target is
// loaded directly, so an unset loading scene never blocks a level.
void GameManager::LoadSceneByName(const std::string& sceneName, bool showLoadingScene) {
    if (showLoadingScene) {
        const std::string loading = sceneLoadSettingsSo && sceneLoadSettingsSo->loadingScene.IsSet()
                                        ? sceneLoadSettingsSo->loadingScene.SceneName()
                                        : std::string();
        if (!loading.empty()) {
            StartRoutine(LoadSceneThroughLoadingRoutine(sceneName, loading));
            return;
        }
        Engine::Log::Warning("GameManager: no loading scene; loading " + sceneName + " directly", this);
    }
    StartRoutine(LoadSceneRoutine(sceneName));
}

Engine::Routine GameManager::FinishHeldBackLoad(std::string unloadWhenAllowed) {
    // A held-back load stops at 0.9 until activation is allowed; the engine then
    // switches scenes at the end of that frame.
    const auto op = asyncOperation_;
    while (!op->isDone()) {
        // True at most once per load, since the flag is set inside; the unload is therefore
        // requested only once.
        if (!op->allowSceneActivation && op->progress() >= 0.9f) {
            op->allowSceneActivation = true;
            if (!unloadWhenAllowed.empty()) world_->UnloadSceneAsync(unloadWhenAllowed);
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
}

// Takes the name by value: the routine outlives the call that started it, and a reference to the
// caller's temporary would dangle after the first wait.
Engine::Routine GameManager::LoadSceneRoutine(std::string sceneName) {
    co_await Engine::NextFrame{};
    asyncOperation_ = world_->LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
    if (!asyncOperation_) co_return;  // unknown scene: the engine has logged it
    // Set only when a load exists, so a refused one leaves no name here that will never arrive.
    loadTarget_ = sceneName;
    asyncOperation_->allowSceneActivation = false;
    co_await FinishHeldBackLoad({});
}

Engine::Routine GameManager::LoadSceneThroughLoadingRoutine(std::string sceneName,
                                                            std::string loadingSceneName) {
    co_await Engine::NextFrame{};
    if (!world_->HasScene(sceneName)) {
        // Checked before the loading scene replaces everything, so a bad name leaves the
        // player where they were instead of on an endless loading screen.
        Engine::Log::Error("Scene '" + sceneName + "' couldn't be loaded because it has not been registered",
                           this);
        co_return;
    }
    world_->LoadScene(loadingSceneName, Engine::LoadSceneMode::Single);
    // Additive, so that the loading scene stays on screen until the target is ready; it is
    // unloaded when the target is allowed to activate.
    asyncOperation_ = world_->LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    if (!asyncOperation_) co_return;
    loadTarget_ = sceneName;
    asyncOperation_->allowSceneActivation = false;
    co_await FinishHeldBackLoad(loadingSceneName);
}

}  // namespace Zember::Ostrin::SceneManagement
