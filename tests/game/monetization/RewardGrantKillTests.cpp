#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "framework/scenes/LevelManager.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/SaveManager.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/TestUnlockable.h"
#include "support/AppRun.h"

// A reward reaches the save whole or not at all: the process is killed (SIGKILL, no quit
// save) at each moment around a video's end, and the save it leaves, played on after a
// restart, must hold exactly one grant.
namespace Halcyra::Monetization {
namespace {

using SaveLoadSystem::SaveLoadCore::ISavable;
using SaveLoadSystem::SaveLoadCore::SaveManager;

constexpr const char* kRewardType = "Lobby_Lounge";
// Short, so that the frame ends hand changes over while the test runs (wall-clock seconds).
constexpr double kDebounceSeconds = 0.02;
constexpr const char* kGrantsKey = "GrantsCounted";           // written at once, as the progress level is
constexpr const char* kOpenedKey = "Lobby_LoungeisUnlocked";  // written at save points, as a zone's state is

/// Grants like an ad-gated zone: the progress count moves at once, the opened state is saved
/// at save points; a zone that is open grants no more.
class GrantingZone : public Engine::Component, public ISavable {
public:
    bool opened = false;
    void Awake() override {
        if (SaveManager* saves = SaveManager::Instance()) saves->AppendSavable(this);
    }
    void OnEnable() override {
        if (RwManager* ads = RwManager::Instance())
            ads->OnRewardedAdResultCallback.Add(
                this, [this](RwManager::RwCallback r, const std::string& type) {
                    if (r != RwManager::RwCallback::Finished || type != kRewardType || opened) return;
                    Engine::PlayerPrefs::SetInt(kGrantsKey, Engine::PlayerPrefs::GetInt(kGrantsKey) + 1);
                    opened = true;
                });
    }
    void OnDisable() override {
        if (RwManager* ads = RwManager::Instance()) ads->OnRewardedAdResultCallback.RemoveAllOf(this);
    }
    void Save() override { Engine::PlayerPrefs::SetInt(kOpenedKey, opened ? 1 : 0); }
    void Load() override { opened = Engine::PlayerPrefs::GetInt(kOpenedKey) != 0; }
};

/// One run of a level scene with the save manager, the ad manager and the zone (the game's
/// ad-gated zone, or the stand-in above), on the store in `folder`, stepped at 60 frames a second.
struct LevelRun {
    LevelRun(const std::filesystem::path& folder, bool realZone) : real(realZone) {
        Zember::Ostrin::SceneManagement::LevelManager::ResetLevelState();
        Engine::PreferenceStoreSettings settings;
        settings.debounceSeconds = kDebounceSeconds;
        store = std::move(Engine::PreferenceStore::Open(folder, settings).value());
        Engine::PlayerPrefs::Install(store.get());
        Engine::PublisherSdk::Reset();
        Engine::PublisherSdk::SetReadyDelay(0.0f);
        Engine::Random::Seed(5);
        Engine::AdNetwork::Instance().Reset();
        world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        world->InstallSystem(Engine::SystemSlot::AdNetwork, [] {
            Engine::AdNetwork::Instance().Advance(Engine::Time::unscaledDeltaTime());
        });
        world->InstallSystem(Engine::SystemSlot::PreferencesEndFrame,
                             [] { Engine::PlayerPrefs::EndFrame(); });
        world->RegisterScene("Level", [realZone](Engine::Scene&) {
            Engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            Engine::GameObject::Create("RwManager")->AddComponent<RwManager>();
            Engine::GameObject* zone = Engine::GameObject::Create("Zone");
            if (!realZone) {
                zone->AddComponent<GrantingZone>();
                return;
            }
            zone->AddComponent<GamePlay::UnlockSystem::RewardedUnlockable>();
            auto* thing = Engine::GameObject::Create("Thing", zone->transform())
                              ->AddComponent<GamePlay::UnlockSystem::Testing::TestUnlockable>();
            thing->eventId = kRewardType;
        });
        world->LoadScene("Level");
        world->RunFor(3.0);  // the network is up and a video is loaded
    }
    ~LevelRun() {
        world.reset();
        Engine::AdNetwork::Instance().Reset();
        Engine::PublisherSdk::Reset();
        Engine::PlayerPrefs::Uninstall();
    }
    bool Opened() {
        if (real)
            return world->FindFirstObjectByType<GamePlay::UnlockSystem::RewardedUnlockable>()->IsUnlocked;
        return world->FindFirstObjectByType<GrantingZone>()->opened;
    }
    /// Grants in the save: the real zone's completed progress levels, or the stand-in's count.
    int SavedGrants() const {
        return real ? Engine::PlayerPrefs::GetInt("CurrentLevel", 1) - 1
                    : Engine::PlayerPrefs::GetInt(kGrantsKey);
    }
    bool Watch() {
        bool exists = false;
        RwManager::Instance()->ShowRewarded(kRewardType, exists);
        return exists;
    }
    // A change written long before the video: the frame end hands such changes over once they
    // have waited a second, and with them anything else written by then.
    void Touch() { Engine::PlayerPrefs::SetInt("Touched", 1); }

    bool real;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Engine::World> world;
};

enum class KillAt {
    VideoOnScreen,      ///< halfway through the video
    InsideTheResult,    ///< in the result's callback, right after the zone granted
    EndOfResultFrame,   ///< after the frame of the result, its commit waited for
    SecondsAfterResult  ///< later, after a frame end handed over what had waited
};

struct KillCase {
    KillAt at;
    int grantsSaved;  ///< what the killed run leaves
    const char* name;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

/// Runs in the forked child: plays until the kill point and kills itself there.
[[noreturn]] void PlayAndDie(const std::filesystem::path& folder, KillAt at, bool realZone) {
    LevelRun run(folder, realZone);
    run.Touch();
    run.world->RunFor(1.5);
    run.Touch();
    auto die = [] { std::raise(SIGKILL); };
    if (at == KillAt::InsideTheResult)
        RwManager::Instance()->OnRewardedAdResultCallback.Add(
            &run, [&](RwManager::RwCallback, const std::string&) { die(); });
    if (!run.Watch()) _exit(3);
    const double length = Engine::AdNetwork::Instance().settings().rewardedLength;
    if (at == KillAt::VideoOnScreen) {
        run.world->RunFor(length / 2);
        die();
    }
    while (!run.Opened()) run.world->Step();
    if (at == KillAt::SecondsAfterResult) {
        // The store's debounce runs on the wall clock: let it pass, then end a frame.
        std::this_thread::sleep_for(std::chrono::duration<double>(kDebounceSeconds * 3));
        run.world->RunFor(1.5);
    }
    Engine::PlayerPrefs::Flush();
    die();
    _exit(4);
}

class RewardGrantKill : public ::testing::TestWithParam<std::tuple<KillCase, bool>> {
protected:
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }
    Testing::ScratchFolder data{"halcyra-reward-kill-" + std::string(std::get<0>(GetParam()).name) +
                                (std::get<1>(GetParam()) ? "-zone" : "")};
};

TEST_P(RewardGrantKill, LeavesTheGrantWholeOrNotAtAllAndNeverTwice) {
    const auto [c, realZone] = GetParam();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) PlayAndDie(data.path, c.at, realZone);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended otherwise (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

    LevelRun restarted(data.path, realZone);
    EXPECT_EQ(restarted.SavedGrants(), c.grantsSaved);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kOpenedKey), c.grantsSaved) << "the count and the zone agree";
    EXPECT_EQ(restarted.Opened(), c.grantsSaved == 1);
    // Another video after the restart grants only what the killed run did not keep.
    ASSERT_TRUE(restarted.Watch());
    restarted.world->RunFor(Engine::AdNetwork::Instance().settings().rewardedLength + 0.5);
    EXPECT_EQ(restarted.SavedGrants(), 1);
    EXPECT_TRUE(restarted.Opened());
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, RewardGrantKill,
    ::testing::Combine(::testing::Values(KillCase{KillAt::VideoOnScreen, 0, "VideoOnScreen"},
                                         KillCase{KillAt::InsideTheResult, 0, "InsideTheResult"},
                                         KillCase{KillAt::EndOfResultFrame, 1, "EndOfResultFrame"},
                                         KillCase{KillAt::SecondsAfterResult, 1, "SecondsAfterResult"}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<KillCase, bool>>& p) {
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "_AdGatedZone" : "_Listener");
    });

}  // namespace
}  // namespace Halcyra::Monetization
