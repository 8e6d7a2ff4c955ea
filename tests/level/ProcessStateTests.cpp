/*
 * Takes a snapshot of process-wide state as strings, plays a short session, dirties more of that
 * state by hand, and expects a second snapshot to equal the first. ReadAll calls ResetProcessState
 * before it reads, so taking the second snapshot is also what runs the reset under test. The
 * snapshots are matched by position in one shared table, whose labels name the piece that leaked.
 * State without an entry in the table goes unnoticed here, so a new global needs an entry as well
 * as a reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SilentHapticDevice.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/economy/GameEconomy.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/LevelManager.h"
#include "framework/ui/UIManager.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/RemoteConfigManager.h"
#include "game/elevators/ElevatorManager.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/monetization/RwManager.h"
#include "game/ui/SettingsUI.h"
#include "level/GameScreenshotTest.h"
#include "level/GameSession.h"
#include "level/ProcessState.h"

namespace Halcyra::Level {
namespace {

using Zember::Ostrin::Economy::GameEconomy;
using Zember::Ostrin::SceneManagement::LevelManager;

// What a fresh process reads, one line per piece of process-wide state a run can change.
struct Reading {
    const char* what;
    // Called once per snapshot, so it must fetch the value at that moment; a value captured when
    // the table is built would equal itself and hide a leak.
    std::function<std::string()> read;
};

// Lets numbers, flags and addresses share one string comparison. A bool comes out as 0 or 1, which
// is why several flags can be joined without a separator.
template <class T>
std::string Text(const T& value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

const std::vector<Reading>& Readings() {
    // Built on the first call and then reused, so both snapshots walk the same entries in the same
    // order. The first entry draws a number besides reading the seed, because the seed alone would
    // look unchanged on a source that had already moved on.
    static const std::vector<Reading> readings = {
        {"random source",
         [] { return Text(Engine::Random::seed()) + "/" + Text(Engine::Random::NextUInt()); }},
        {"preference store", [] { return Text(Engine::PlayerPrefs::IsInstalled()); }},
        {"balance", [] { return Text(GameEconomy::PlayerMoney()); }},
        {"money listeners", [] { return Text(GameEconomy::OnPlayerMoneyUpdate.ListenerCount()); }},
        {"level playing", [] { return Text(LevelManager::IsLevelPlaying()); }},
        {"level start listeners", [] { return Text(LevelManager::LevelStart.ListenerCount()); }},
        {"floor change listeners",
         [] { return Text(GamePlay::FloorSystem::FloorManager::OnFloorChanged.ListenerCount()); }},
        {"rewarded result listeners",
         [] { return Text(Engine::AdNetwork::Instance().RewardedResult.ListenerCount()); }},
        {"ad network started", [] { return Text(Engine::AdNetwork::Instance().initialized()); }},
        {"remote fetch running", [] { return Text(Engine::RemoteConfigService::Instance().IsRunning()); }},
        {"remote applied",
         [] {
             return Text(RemoteSet::RemoteConfigManager::isRemoteConfigLoaded) +
                    Text(RemoteSet::RemoteConfigManager::IsDebugMode);
         }},
        {"advert flags",
         [] {
             // Two distinct variables whose names differ in the case of one letter. Each gives one
             // digit, so 01 means that just the second, the one the test sets, is on.
             return Text(Monetization::RwManager::isRWWatching) + Text(Monetization::RwManager::isRwWatching);
         }},
        {"economy values",
         [] {
             // Samples one element of the price table, so a change to another element would not
             // show. The slash keeps the numbers apart: without it 1 and 23 would read the same as
             // 12 and 3.
             return Text(RemoteSet::ConfigurableUnlockableData::CustomRoomPrices[1]) + "/" +
                    Text(RemoteSet::ConfigurableProductData::BaseRoomValue);
         }},
        {"analytics",
         [] {
             return Text(Engine::PublisherSdk::Events().size()) + " " +
                    Engine::PublisherSdk::QueueFolder().string();
         }},
        {"data folder", [] { return Engine::Application::persistentDataPath().string(); }},
        {"resources", [] { return Engine::Resources::root().string(); }},
        {"navigation swap",
         [] {
             return Text(Engine::NavigationSystem::fixedSwapFrames) + "/" +
                    Text(Engine::NavigationSystem::fixedSwapSeconds);
         }},
        {"screen", [] { return Text(Engine::Screen::width()) + "x" + Text(Engine::Screen::height()); }},
        {"haptic device", [] { return Text(static_cast<const void*>(&Engine::Haptics::device())); }},
        {"haptic lock", [] { return Text(Zember::Ostrin::HapticManager::isLocked); }},
        {"hooks",
         [] {
             // Reads whether each hook is set, not what it holds. The digits follow the order of
             // the lines, so 01000 would mean that ShowStair alone is still set.
             return Text(static_cast<bool>(GamePlay::FloorSystem::Floor::AppendElevator)) +
                    Text(static_cast<bool>(ElevatorSystem::ElevatorManager::ShowStair)) +
                    Text(static_cast<bool>(Zember::Ostrin::UI::UIManager::ClearPlayerStack)) +
                    Text(static_cast<bool>(Zember::Ostrin::HapticManager::AdvertOnScreen)) +
                    Text(static_cast<bool>(UI::SettingsUI::PlatformName));
         }},
    };
    return readings;
}

std::vector<std::string> ReadAll() {
    ResetProcessState();  // every reading starts from the same point of the random source
    std::vector<std::string> values;
    for (const Reading& r : Readings()) values.push_back(r.read());
    return values;
}

// A whole game session leaves its state behind (it is process-wide on purpose: the app has one
// session), and so do the pieces a session does not reach; after the reset nothing of it shows.
TEST(ProcessState, TheResetLeavesNothingOfAPlayedSessionBehind) {
    // The baseline is itself read after a reset, so whatever earlier tests in this process left
    // behind does not count as fresh.
    const std::vector<std::string> fresh = ReadAll();

    const std::filesystem::path dir = TestDataDir();
    std::ostringstream out;
    {
        // The inner block destroys the session before the snapshot, so its destructor has run and
        // what remains is purely process-wide state.
        auto session = OpenFreshGame(dir, out);
        ASSERT_TRUE(session) << session.error();
        GameSession& game = *session.value();
        game.Begin();
        while (game.world().time() < 3.0) game.Step();
        ASSERT_TRUE(Engine::UIEventSystem::For(game.world()).Press("UISystems/InGameUI/TapToStart"));
        for (int i = 0; i < 30; ++i) game.Step();
        // Moves the balance, so that the balance entry has a change to catch.
        GameEconomy::AdjustPlayerMoney(25);
    }
    // From here on each statement disturbs a piece of state that the table reads. They come after
    // the session has gone, so nothing in its shutdown can undo them.
    Engine::Screen::SetSize(100, 100);
    Engine::Resources::SetRoot(dir);
    // The table compares the device's address, so the reset has to bring back the very same device
    // object, not merely another of the same kind.
    Engine::Haptics::SetDevice(std::make_unique<Engine::SilentHapticDevice>());
    Monetization::RwManager::isRwWatching = true;
    RemoteSet::ConfigurableProductData::BaseRoomValue = 99;
    // The listener does nothing, as it is there to be counted.
    GameEconomy::OnPlayerMoneyUpdate.Add(this, [](int, bool) {});
    LevelManager::StartLevel();

    const std::vector<std::string> after = ReadAll();
    // EXPECT rather than ASSERT, so one run reports every leaked piece and not just the first.
    for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(after[i], fresh[i]) << Readings()[i].what;
    // Removed after the second ReadAll, because until that reset the resource root points into
    // this folder.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Halcyra::Level
