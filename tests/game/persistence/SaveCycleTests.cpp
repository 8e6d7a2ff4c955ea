/*
 * Takes the save manager through the life of a scene: registration, the load at its start, the
 * timed saves, the saves on focus loss and quit, and a reset. Small savables write one number to
 * the preferences and note every call in a shared journal, so the tests can check order and count
 * as well as the stored value. LoadScene only creates the objects; the first world step starts the
 * manager and triggers the loads. Each test has its own temporary data folder, because the reset
 * tests really delete files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "framework/core/BetterWaitForSeconds.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/persistence/ISavable.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SetupManager.h"

namespace Halcyra::SaveLoadSystem::SaveLoadCore {
namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::PlayerPrefs;

/// Stands in for an office: one level under its own key, registered when created.
struct LevelSavable : Engine::Component, ISavable {
    std::string key = "TestSavablelevel";
    int level = 0;
    // Read by Awake. The scene builder sets it after AddComponent, so asking for two registrations
    // relies on Awake running only once the builder is done.
    int registrations = 1;
    std::vector<std::string>* journal = nullptr;

    void Awake() override {
        for (int i = 0; i < registrations; ++i) SaveManager::Instance()->AppendSavable(this);
    }
    void Save() override {
        PlayerPrefs::SetInt(key, level);
        journal->push_back(name() + ".Save");
    }
    void Load() override {
        // A missing key gives 0, which is how a level comes back after the store has been erased.
        level = PlayerPrefs::GetInt(key, 0);
        journal->push_back(name() + ".Load");
    }
};

class SaveCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is process-wide, so the old one is kept and put back in TearDown.
        previousDataPath = Engine::Application::persistentDataPath();
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders.
        dataPath =
            fs::temp_directory_path() / ("halcyra-save-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run that had the same process id may have left files behind.
        fs::remove_all(dataPath);
        fs::create_directories(dataPath);
        Engine::Application::SetPersistentDataPath(dataPath);
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath(previousDataPath);
        fs::remove_all(dataPath);
    }

    /// Loads a scene with the manager and one savable per name; returns after the
    /// creation step (nothing has started yet).
    void LoadScene(std::vector<std::string> names, int registrations = 1) {
        // The names and the count are captured by value because the world keeps the builder beyond
        // this call.
        world.RegisterScene("Level", [this, names, registrations](Engine::Scene&) {
            GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            GameObject::Create("Setup")->AddComponent<SetupManager>();
            for (const std::string& n : names) {
                auto* s = GameObject::Create(n)->AddComponent<LevelSavable>();
                s->setName(n);
                s->key = n + "level";
                s->registrations = registrations;
                s->journal = &journal;
                // The list grows with every load. A test that loads twice clears it first, or
                // index 0 would still point at a savable of the old scene.
                savables.push_back(s);
            }
        });
        world.LoadScene("Level");
    }
    int Count(const std::string& entry) const {
        int n = 0;
        // The comparison is evaluated first and adds 1 for a match, 0 otherwise.
        for (const std::string& e : journal) n += e == entry;
        return n;
    }
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    // Half-second steps turn the 30 s save interval into exactly 60 steps.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.5)};
    fs::path dataPath, previousDataPath;
    std::vector<std::string> journal;
    std::vector<LevelSavable*> savables;
};

TEST_F(SaveCycleTest, StartLoadsInRegistrationOrderThenSavesEveryThirtySecondsWithOnePooledWait) {
    PlayerPrefs::SetInt("Hrlevel", 4);
    LoadScene({"Hr", "Manager"});
    EXPECT_TRUE(journal.empty()) << "creation registers; loading waits for the manager's start";
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Hr.Load", "Manager.Load"}));
    EXPECT_EQ(savables[0]->level, 4);
    const double started = world.time();

    journal.clear();
    // 59 steps of 0.5 s, one short of the save. Taking off 1e-9 keeps rounding from adding the
    // sixtieth, which the single Step below is meant to be.
    world.RunFor(29.5 - 1e-9);
    EXPECT_TRUE(journal.empty()) << "t=" << world.time() - started;
    world.Step();  // 30 s after the start
    EXPECT_EQ(journal, (std::vector<std::string>{"Hr.Save", "Manager.Save"}));
    // Read after the first save, when the wait already exists; the later ticks must reuse it and
    // leave the count alone.
    const std::size_t waitsMade = Zember::Ostrin::BetterWaitForSeconds::CreatedGameTimeWaits();

    world.RunFor(29.5 - 1e-9);
    EXPECT_EQ(Count("Hr.Save"), 1);
    world.Step();  // 60 s
    EXPECT_EQ(Count("Hr.Save"), 2);
    // Covers the saves at 90 s and 120 s, which brings the count from 2 to 4.
    world.RunFor(60.0);
    EXPECT_EQ(Count("Hr.Save"), 4);
    EXPECT_EQ(Zember::Ostrin::BetterWaitForSeconds::CreatedGameTimeWaits(), waitsMade)
        << "a tick allocates nothing";
}

TEST_F(SaveCycleTest, QuitTenSecondsAfterAChangeKeepsIt) {
    LoadScene({"Hr"});
    world.RunFor(5.0);
    savables[0]->level = 3;  // an upgrade bought between auto-saves
    world.RunFor(10.0);
    // Only 15 s have passed, so no timed save has run and the quit alone must write the level.
    EXPECT_FALSE(PlayerPrefs::HasKey("Hrlevel"));
    world.SendApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt("Hrlevel", -1), 3);
}

// Losing focus already saves, as the other tests show, so the pause, the resume and the regained
// focus must add nothing.
TEST_F(SaveCycleTest, BackgroundAndBackSavesOnce) {
    LoadScene({"Hr"});
    world.Step();
    world.SendApplicationFocus(false);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    EXPECT_EQ(Count("Hr.Save"), 1);
}

// The manager keeps duplicates: each registration is an entry of its own and gets its own call.
TEST_F(SaveCycleTest, SavableRegisteredTwiceLoadsAndSavesTwice) {
    LoadScene({"Hr"}, 2);
    world.Step();
    EXPECT_EQ(Count("Hr.Load"), 2);
    world.SendApplicationFocus(false);
    EXPECT_EQ(Count("Hr.Save"), 2);
}

TEST_F(SaveCycleTest, SceneWithoutSavablesGoesThroughEverySavePoint) {
    LoadScene({});
    Engine::LogCapture log;
    // Long enough for two timed saves, at 30 s and 60 s after the start, over an empty list.
    world.RunFor(61.0);
    world.SendApplicationFocus(false);
    world.SendApplicationQuit();
    EXPECT_EQ(SaveManager::Instance()->SavableCount(), 0u);
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(SaveCycleTest, DestroyedSavablesAreSkippedAndLateOnesSavedButNotLoaded) {
    LoadScene({"A", "B"});
    world.Step();
    journal.clear();
    world.Destroy(savables[1]->gameObject());
    world.Step();  // B is freed; its entry stays
    auto* late = GameObject::Create("C")->AddComponent<LevelSavable>();
    late->setName("C");
    late->journal = &journal;  // registered itself in Awake, after the start-up load
    late->level = 8;
    late->key = "Clevel";
    world.SendApplicationFocus(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Save", "C.Save"}));
    // A, the dead entry of B, and C: destroyed savables are passed over when saving but not
    // removed from the list.
    EXPECT_EQ(SaveManager::Instance()->SavableCount(), 3u);
    EXPECT_EQ(PlayerPrefs::GetInt("Clevel", -1), 8);
}

TEST_F(SaveCycleTest, DeleteSaveFileRemovesOnlyDataFilesDirectlyInTheSaveFolder) {
    const fs::path saves = dataPath / "Saves";
    // Appending an empty path leaves a trailing separator, and path comparison tells the two forms
    // apart.
    EXPECT_EQ(SaveManager::SaveFolder(), dataPath / "Saves" / "");
    // Near misses for the filter: "data" has no extension, "old.data.bak" ends in another one,
    // slot3 lies a level deeper, and folder.data below is a directory.
    for (const char* f :
         {"slot1.data", "slot2.data", "notes.txt", "old.data.bak", "data", "nested/slot3.data"})
        Touch(saves / f);
    fs::create_directories(saves / "folder.data");

    EXPECT_TRUE(SaveManager::DeleteSaveFile().ok());
    EXPECT_FALSE(fs::exists(saves / "slot1.data"));
    EXPECT_FALSE(fs::exists(saves / "slot2.data"));
    for (const char* kept : {"notes.txt", "old.data.bak", "data", "nested/slot3.data", "folder.data"})
        EXPECT_TRUE(fs::exists(saves / kept)) << kept;
}

TEST_F(SaveCycleTest, ResetWithoutSaveFolderErasesTheStoreAndDeletesNothing) {
    LoadScene({"Hr"});
    world.Step();
    Zember::Ostrin::PlayerPrefKeys::SetIsGameStarted(true);
    PlayerPrefs::SetInt("PlayerMoney", 900);
    Engine::LogCapture log;
    world.Find("Setup")->GetComponent<SetupManager>()->ResetGame();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
    EXPECT_FALSE(Zember::Ostrin::PlayerPrefKeys::IsGameStarted());
    // The reset must cope with a missing folder without creating it or logging anything.
    EXPECT_FALSE(fs::exists(dataPath / "Saves"));
    EXPECT_EQ(log.Records().size(), 0u);
}

TEST_F(SaveCycleTest, ResetDeletesSaveFilesAndTheSceneNoLongerWritesItsOldState) {
    LoadScene({"Hr"});
    world.Step();
    savables[0]->level = 5;
    world.SendApplicationFocus(false);
    ASSERT_EQ(PlayerPrefs::GetInt("Hrlevel", -1), 5);
    Touch(dataPath / "Saves" / "slot.data");

    world.Find("Setup")->GetComponent<SetupManager>()->ResetGame();
    EXPECT_FALSE(fs::exists(dataPath / "Saves" / "slot.data"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Hrlevel"));
    // The office still holds level 5 in memory; no later save point may bring it back.
    world.RunFor(31.0);
    world.SendApplicationFocus(false);
    world.SendApplicationQuit();
    EXPECT_FALSE(PlayerPrefs::HasKey("Hrlevel"));

    // The reloaded scene starts from the erased store and saves again.
    savables.clear();
    LoadScene({"Hr"});
    world.Step();
    EXPECT_EQ(savables[0]->level, 0);
    world.SendApplicationFocus(false);
    // A stored 0 instead of the fallback -1 shows that the block on saving ended with the old
    // scene.
    EXPECT_EQ(PlayerPrefs::GetInt("Hrlevel", -1), 0);
}

}  // namespace
}  // namespace Halcyra::SaveLoadSystem::SaveLoadCore
