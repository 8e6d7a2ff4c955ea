#include "level/GameBootstrap.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/RemoteConfigServiceSettings.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameConfigsSO.h"
#include "level/Scenes.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"

namespace Halcyra::Level {
namespace {

std::atomic<bool> g_stopRequested{false};

extern "C" void OnStopSignal(int) { g_stopRequested = true; }

// Opens the player's data folder; without a usable folder nothing could be saved, so
// the run stops before it starts rather than play and lose progress.
bool PrepareDataFolder(const Engine::LaunchOptions& options, std::ostream& out) {
    std::filesystem::path dir =
        options.dataDir.empty() ? Engine::Application::DefaultDataPath() : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        out << "halcyra: cannot use data folder " << dir << ": " << (ec ? ec.message() : "not a folder") << '\n';
        return false;
    }
    Engine::Application::SetPersistentDataPath(dir);
    Engine::Log::SetLogFile(dir / "halcyra.log");
    Engine::PublisherSdk::SetDataFolder(dir);
    return true;
}

// The remote configuration is fetched from the start; the publisher SDK reports ready once
// it has been applied or has definitely failed (the splash has its own time-out).
void StartRemoteConfiguration(const Engine::LaunchOptions& options, Engine::World& world) {
    auto settings = Engine::RemoteConfigServiceSettings::FromGameSettings();
    if (!settings) {
        Engine::Log::Error("remote configuration: " + settings.error() + "; built-in values stay");
        settings = Engine::RemoteConfigServiceSettings{};
    }
    if (!options.remoteConfig.empty()) settings.value().SetSource(options.remoteConfig);
    settings.value().dataFolder = Engine::Application::persistentDataPath();
    auto& service = Engine::RemoteConfigService::Instance();
    service.Configure(settings.value());
    service.Begin();
    // Headless runs are reproducible: the fetch ends (or times out) before the first
    // frame, so its result always arrives in the same frame.
    if (options.headless) {
        const auto limit = std::chrono::milliseconds(static_cast<long long>(settings.value().timeoutSeconds * 1000) + 1000);
        if (!service.WaitForFetch(limit)) Engine::Log::Warning("remote configuration: the fetch did not end in time");
    }
    world.AddSystem(Engine::FramePhase::Input, [] { Engine::RemoteConfigService::Instance().Poll(); });
    Engine::PublisherSdk::SetReadinessCondition([] { return Engine::RemoteConfigService::Instance().IsSettled(); });
}

std::string ProgressLine(const Engine::World& world) {
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "t=" << world.time() << "s frame=" << world.frameCount();
    line << " scenes=";
    bool first = true;
    for (const Engine::Scene* s : world.LoadedScenes()) {
        line << (first ? "" : ",") << s->name();
        first = false;
    }
    line << " money=" << Zember::Ostrin::Economy::GameEconomy::PlayerMoney()
         << " level=" << Zember::Ostrin::PlayerPrefKeys::CurrentLevel();
    return line.str();
}

}  // namespace

int RunGame(const Engine::LaunchOptions& requested, std::ostream& out) {
    Engine::LaunchOptions options = requested;
    if (!PrepareDataFolder(options, out)) return 2;
    if (auto configs = Zember::Ostrin::SceneManagement::GameConfigsSO::Load())
        Engine::Application::SetVersion(configs.value().version);
    Engine::Random::Seed(options.seed);
    // The first balance follows the custom-room price table, which a remote override may change.
    Zember::Ostrin::Economy::GameEconomy::SetDefaultBalanceProvider([] {
        return RemoteSet::ConfigurableUnlockableData::CustomRoomPrices[1] +
               Zember::Ostrin::Economy::GameEconomy::DefaultBalanceBonus;
    });
    if (!options.headless) {
        out << "halcyra: no window in this build yet; running headless\n";
        options.headless = true;
    }

    Engine::World world(std::make_unique<Engine::FixedStepClock>(options.step));
    RegisterScenes(world);
    world.sceneLoaded.Add(&world, [&out](Engine::Scene& scene, Engine::LoadSceneMode) {
        out << "-----> scene loaded: " << scene.name() << std::endl;
    });

    StartRemoteConfiguration(options, world);
    g_stopRequested = false;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    out << "halcyra " << Engine::Application::version() << " headless, step " << options.step << " s, seed "
        << options.seed << ", data " << Engine::Application::persistentDataPath().string() << std::endl;
    world.LoadScene(kFirstScene);

    double nextProgress = options.progressEvery;
    while (!world.quitRequested() && !g_stopRequested) {
        if (options.seconds && world.time() + 1e-9 >= *options.seconds) break;
        world.Step();
        if (world.time() + 1e-9 >= nextProgress) {
            out << ProgressLine(world) << std::endl;
            nextProgress += options.progressEvery;
        }
    }
    if (g_stopRequested) out << "-----> stop requested, saving" << std::endl;
    world.SendApplicationQuit();
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Flush();
    Engine::RemoteConfigService::Instance().End();
    out << "-----> quit after " << std::fixed << std::setprecision(2) << world.time() << " s" << std::endl;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
}

}  // namespace Halcyra::Level
