/*
 * Hands the click to the GameManager, which reloads the stored current level; without a manager it
 * only logs an error.
 */
#include "framework/scenes/RestartScene.h"

#include "engine/log/Log.h"
#include "framework/scenes/GameManager.h"

namespace Zember::Ostrin::SceneManagement {

void RestartScene::OnClick() {
    if (auto* gm = GameManager::Instance())
        gm->LoadCurrentLevelScene(false);
    else
        Engine::Log::Error("GameManager missing !", this);
}

}  // namespace Zember::Ostrin::SceneManagement
