/*
 * Keeps a list of weakly tracked savables and runs load and save passes over it. Start loads the
 * list, then leaves a routine running that waits and saves in a loop; losing focus and quitting go
 * through the same SavePoint. A pass only asks the savables to write, and SavePoint adds the store
 * commit after it. The suspended flag blocks the saving paths but not loading. The folder
 * functions are static and touch neither the list nor the preference store.
 */
#include "game/persistence/SaveManager.h"

#include <string>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/BetterWaitForSeconds.h"

namespace Halcyra::SaveLoadSystem::SaveLoadCore {

void SaveManager::AppendSavable(ISavable* savable) {
    if (!savable) {
        Engine::Log::Warning("SaveManager: null savable ignored", this);
        return;
    }
    // The lifetime token is taken while the object is alive; the raw pointer alone could not show
    // later that it is gone.
    savables_.push_back(Entry{savable, savable->SavableLifetime()});
}

// Both passes walk the entries that existed when they began: a savable that creates
// another one while loading must not grow the list under the walk.
void SaveManager::LoadGame() {
    const std::size_t count = savables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry is copied, not referenced: Load() may register another savable, and the
        // push_back can reallocate the vector.
        const Entry entry = savables_[i];
        if (!entry.lifetime.expired()) entry.savable->Load();
    }
}

void SaveManager::SaveGame() {
    if (savingSuspended_) return;
    const std::size_t count = savables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = savables_[i];
        if (!entry.lifetime.expired()) entry.savable->Save();
    }
}

void SaveManager::SavePoint() {
    // SaveGame() tests the flag too, but without this test the commit below would still run.
    if (savingSuspended_) return;
    SaveGame();
    Engine::PlayerPrefs::Save();
}

void SaveManager::SaveWithPayment(ISavable& savable) {
    const SaveManager* saves = Instance();
    if (saves && !saves->savingSuspended_) savable.Save();
}

void SaveManager::Start() {
    LoadGame();
    StartRoutine(AutoSave());
}

Engine::Routine SaveManager::AutoSave() {
    for (;;) {
        // The wait comes first, so the first auto-save falls 30 s after Start, not right after the
        // load.
        co_await Zember::Ostrin::BetterWaitForSeconds::Wait(AutoSavePeriod);
        SavePoint();
    }
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SavePoint();
}

void SaveManager::OnApplicationQuit() {
    SavePoint();
}

std::filesystem::path SaveManager::SaveFolder() {
    return Engine::Application::persistentDataPath() / SaveFolderName / "";
}

Engine::Status SaveManager::DeleteSaveFile() {
    namespace fs = std::filesystem;
    const fs::path folder = SaveFolder();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return Engine::Ok();

    std::string failures;
    fs::directory_iterator it(folder, error);
    if (error) return Engine::Fail("cannot list " + folder.string() + ": " + error.message());
    // A failed increment sets the iterator to the end, which leaves the loop; the error is then
    // picked up below it.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        const fs::directory_entry& file = *it;
        std::error_code typeError;
        if (!file.is_regular_file(typeError) || file.path().extension() != SaveFileExtension) continue;
        std::error_code removeError;
        // remove() also returns false, without an error, when the file is already gone, and that
        // is not a failure.
        if (!fs::remove(file.path(), removeError) && removeError) {
            const std::string line =
                "Save file not deleted: " + file.path().string() + " (" + removeError.message() + ")";
            Engine::Log::Error(line);
            failures += failures.empty() ? line : "; " + line;
        }
    }
    if (error) {
        const std::string line = "Save folder listing stopped: " + error.message();
        Engine::Log::Error(line);
        failures += failures.empty() ? line : "; " + line;
    }
    if (!failures.empty()) return Engine::Fail(failures);
    return Engine::Ok();
}

}  // namespace Halcyra::SaveLoadSystem::SaveLoadCore
