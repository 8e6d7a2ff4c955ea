#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/routines/Routine.h"
#include "framework/core/Singleton.h"
#include "game/core/GameRunOrders.h"
#include "game/persistence/ISavable.h"

namespace Halcyra::SaveLoadSystem::SaveLoadCore {

/// Owns the save points of a scene. Savables register while the scene is created; when the
/// manager starts (run order -10, before the game's managers) it loads them all and starts
/// the auto-save. Save points: every `AutoSavePeriod` seconds of game time, whenever the
/// application loses focus (gaining it does nothing) and when it quits. At each save point
/// every savable writes its state, then the preference store is committed with
/// `Engine::PlayerPrefs::Save()` so that the values reach the disk.
class SaveManager : public Zember::Ostrin::Singleton<SaveManager> {
public:
    /// Game time between auto-saves (s).
    static constexpr float AutoSavePeriod = 30.0f;
    /// Folder name under the persistent data folder; files there with this extension are
    /// what the game reset deletes.
    static constexpr const char* SaveFolderName = "Saves";
    static constexpr const char* SaveFileExtension = ".data";

    int RunOrder() const override { return RunOrders::SaveManager; }

    /// Appends `savable` (not owned) to the list; no duplicate check, so one registered
    /// twice saves and loads twice. A null pointer is logged and ignored.
    void AppendSavable(ISavable* savable);
    /// Calls Load() on every registered savable in registration order. Savables destroyed
    /// since they registered are skipped; ones registered during the pass wait for the next.
    void LoadGame();
    /// Calls Save() on every registered savable in registration order (same skipping
    /// rules). Does nothing after `SuspendSaving()`.
    void SaveGame();
    /// A save point now: every savable writes, then the store takes the changes as one commit.
    /// Does nothing after `SuspendSaving()`.
    void SavePoint();
    /// Writes one savable at once, in the frame of the payment it records: the balance reaches the
    /// store immediately, so a state left for the next save point would be lost by a kill in
    /// between while its price stays paid. Does nothing without a manager or after `SuspendSaving()`.
    static void SaveWithPayment(ISavable& savable);
    /// Registered entries (destroyed savables included: the list never shrinks).
    std::size_t SavableCount() const { return savables_.size(); }

    /// Stops every later save of this manager. The game reset calls it: the scene's
    /// savables still hold the state from before the reset, and writing them back at the
    /// next save point would restore part of the erased progress. A reloaded scene has a
    /// new manager and saves normally.
    void SuspendSaving() { savingSuspended_ = true; }
    bool IsSavingSuspended() const { return savingSuspended_; }

    /// persistentDataPath + "/Saves/".
    static std::filesystem::path SaveFolder();
    /// Deletes every regular file with the extension ".data" directly in the save folder.
    /// A missing folder means there is nothing to delete. A file that cannot be deleted is
    /// logged and the others are still deleted; the result then names the failures.
    static Engine::Status DeleteSaveFile();

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    struct Entry {
        ISavable* savable;
        std::weak_ptr<const void> lifetime;
    };
    Engine::Routine AutoSave();

    std::vector<Entry> savables_;
    bool savingSuspended_ = false;
};

}  // namespace Halcyra::SaveLoadSystem::SaveLoadCore
