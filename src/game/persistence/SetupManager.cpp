#include "game/persistence/SetupManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/SaveManager.h"

namespace Halcyra::SaveLoadSystem::SaveLoadCore {

void SetupManager::ResetGame() {
    // Stop the scene's saves first: its quit or focus save would otherwise write the
    // pre-reset state of every savable back into the erased store.
    if (SaveManager* manager = SaveManager::Instance()) manager->SuspendSaving();
    if (const Engine::Status deleted = SaveManager::DeleteSaveFile(); !deleted)
        Engine::Log::Error("Reset: " + deleted.error(), this);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
}

}  // namespace Halcyra::SaveLoadSystem::SaveLoadCore
