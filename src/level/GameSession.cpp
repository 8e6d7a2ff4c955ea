#include "level/GameSession.h"

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/RemoteConfigServiceSettings.h"
#include "engine/time/UnixClock.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameConfigsSO.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "level/AdsBuilder.h"
#include "level/Scenes.h"
#include "level/StoreBuilder.h"
#include "level/autopilot/AutopilotPolicy.h"
#include "level/hotel/HotelLevel.h"

namespace Halcyra::Level {
namespace {

// Without a usable data folder nothing could be saved, so the run stops before it starts
// rather than play and lose progress.
Engine::Result<std::filesystem::path> PrepareDataFolder(const Engine::LaunchOptions& options) {
    std::filesystem::path dir = options.dataDir.empty() ? Engine::Application::DefaultDataPath()
                                                        : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        return Engine::Result<std::filesystem::path>::Failure("cannot use data folder " + dir.string() +
                                                              ": " + (ec ? ec.message() : "not a folder"));
    return dir;
}

// The queue's limits are build settings ("GameSettings"); a bad value stops the run rather than
// let the queue grow without the bound someone meant to set.
Engine::Result<Engine::AnalyticsQueueSettings> AnalyticsSettings() {
    using R = Engine::Result<Engine::AnalyticsQueueSettings>;
    Engine::AnalyticsQueueSettings settings;
    auto text = Engine::Resources::LoadText("GameSettings");
    if (!text) return settings;  // no settings asset: the built-in limits
    const nlohmann::json root = nlohmann::json::parse(text.value(), nullptr, false);
    if (!root.is_object()) return settings;  // reported by the remote configuration's reader
    struct Field {
        const char* name;
        std::size_t Engine::AnalyticsQueueSettings::*member;
        std::size_t max;
    };
    for (const Field f : {Field{"analyticsQueueCap", &Engine::AnalyticsQueueSettings::capEvents, 1000000},
                          Field{"analyticsBatchSize", &Engine::AnalyticsQueueSettings::batchEvents, 1000}}) {
        const auto it = root.find(f.name);
        if (it == root.end()) continue;
        if (!it->is_number_integer() || it->get<long long>() < 1 ||
            it->get<long long>() > static_cast<long long>(f.max))
            return R::Failure(std::string("GameSettings: \"") + f.name +
                              "\" must be a whole number from 1 to " + std::to_string(f.max));
        settings.*(f.member) = static_cast<std::size_t>(it->get<long long>());
    }
    return settings;
}

}  // namespace

Engine::Result<std::unique_ptr<GameSession>> GameSession::Open(const Engine::LaunchOptions& options,
                                                               std::ostream& out) {
    auto dir = PrepareDataFolder(options);
    if (!dir) return Engine::Result<std::unique_ptr<GameSession>>::Failure(dir.error());
    // A bad level file stops the run here, before any scene exists to half-build.
    if (auto level = HotelLevel::Load(options.levelFile); !level)
        return Engine::Result<std::unique_ptr<GameSession>>::Failure("level file " + level.error());
    auto ads = LoadAdSettings(options.adsFile);
    if (!ads) return Engine::Result<std::unique_ptr<GameSession>>::Failure("ad settings " + ads.error());
    auto store = LoadStoreSettings(options.storeFile);
    if (!store)
        return Engine::Result<std::unique_ptr<GameSession>>::Failure("store settings " + store.error());
    Engine::Application::SetPersistentDataPath(dir.value());
    Engine::Log::SetFileLevel(options.debugLog ? Engine::LogLevel::Debug : Engine::LogLevel::Info);
    Engine::Log::SetLogFile(dir.value() / "halcyra.log");
    // A save that cannot be opened without losing data stops the run; the store has
    // already kept the files as they are and said why. It comes before anything else in the
    // folder is opened: its lock refuses a second copy, which must not reach the first one's
    // files either (the analytics queue deletes segments it finds empty, such as the one the
    // first copy has just begun).
    auto prefs = Engine::PreferenceStore::Open(dir.value());
    if (!prefs) {
        Engine::Log::Error("cannot open the save: " + prefs.error());  // the log file keeps it too
        return Engine::Result<std::unique_ptr<GameSession>>::Failure("cannot open the save: " +
                                                                     prefs.error());
    }
    auto analytics = AnalyticsSettings();
    if (!analytics) return Engine::Result<std::unique_ptr<GameSession>>::Failure(analytics.error());
    Engine::PublisherSdk::SetQueueSettings(analytics.value());
    Engine::PublisherSdk::SetDataFolder(dir.value());
    if (!options.analyticsUrl.empty()) {
        Engine::AnalyticsSenderSettings sender;
        sender.url = options.analyticsUrl;
        Engine::PublisherSdk::StartDelivery(sender);
    }
    std::unique_ptr<GameSession> session(
        new GameSession(options, out, std::move(prefs.value()), ads.value()));
    // The store's purchases must not be lost: a damaged ledger stops the run as a damaged save does.
    if (auto started = StartPurchaseService(session->world(), store.value(), dir.value()); !started)
        return Engine::Result<std::unique_ptr<GameSession>>::Failure(started.error());
    return session;
}

GameSession::GameSession(const Engine::LaunchOptions& options, std::ostream& out,
                         std::unique_ptr<Engine::PreferenceStore> store, const Engine::AdNetworkSettings& ads)
    : options_(options), out_(out), store_(std::move(store)) {
    Engine::PlayerPrefs::Install(store_.get());
    if (auto configs = Zember::Ostrin::SceneManagement::GameConfigsSO::Load())
        Engine::Application::SetVersion(configs.value().version);
    Engine::Random::Seed(options_.seed);
    // The first balance follows the custom-room price table, which a remote override may change.
    Zember::Ostrin::Economy::GameEconomy::SetDefaultBalanceProvider([] {
        return RemoteSet::ConfigurableUnlockableData::CustomRoomPrices[1] +
               Zember::Ostrin::Economy::GameEconomy::DefaultBalanceBonus;
    });

    // Every mode steps a fixed clock (exact, reproducible); a window's frame loop decides
    // how many steps real time asks for.
    world_ = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(options_.step));
    // For the same reason a navigation rebuild swaps a fixed game time after its launch,
    // not whenever its worker happens to finish.
    Engine::NavigationSystem::fixedSwapSeconds = kNavigationSwapSeconds;
    RegisterScenes(*world_);
    // Writes made between save points reach the disk within a second, at a frame's end.
    world_->InstallSystem(Engine::SystemSlot::PreferencesEndFrame, [] { Engine::PlayerPrefs::EndFrame(); });
    // After the seed: the network draws its fills and outcomes from the run's random source.
    StartAdNetwork(*world_, ads);
    if (options_.headless)
        Engine::UnixClock::SetBaseMilliseconds(kHeadlessCalendarBase);
    else
        Engine::UnixClock::ResetBase();
    world_->sceneLoaded.Add(this, [this](Engine::Scene& scene, Engine::LoadSceneMode) {
        out_ << "-----> scene loaded: " << scene.name() << std::endl;
    });
    StartRemoteConfiguration();
}

void GameSession::Begin() {
    if (!begun_) {
        // A bot whose policy skips the first-time tutorial starts its game after it, the way up
        // open.
        if (options_.autopilot && Level::Autopilot::AutopilotPolicy::SkipsTutorial(*options_.autopilot)) {
            using Key = Zember::Ostrin::PlayerPrefKeys::Key;
            Engine::PlayerPrefs::SetInt(Key::IsFTUECompleted, 1);
            Engine::PlayerPrefs::SetInt(Key::IsElevatorCamShowed, 1);
        }
        world_->LoadScene(kFirstScene);
    }
    begun_ = true;
}

GameSession::~GameSession() {
    Quit();
    world_.reset();
    Engine::PublisherSdk::SetReadinessCondition(nullptr);
    // What was not delivered stays queued in the data folder for the next run.
    Engine::PublisherSdk::SetDataFolder({});
    Engine::PlayerPrefs::Uninstall();
    store_.reset();
}

// The remote configuration is fetched from the start; the publisher SDK reports ready once
// it has been applied or has definitely failed (the splash has its own time-out).
void GameSession::StartRemoteConfiguration() {
    auto settings = Engine::RemoteConfigServiceSettings::FromGameSettings();
    if (!settings) {
        Engine::Log::Error("remote configuration: " + settings.error() + "; built-in values stay");
        settings = Engine::RemoteConfigServiceSettings{};
    }
    if (!options_.remoteConfig.empty()) settings.value().SetSource(options_.remoteConfig);
    settings.value().dataFolder = Engine::Application::persistentDataPath();
    auto& service = Engine::RemoteConfigService::Instance();
    service.End();
    service.Configure(settings.value());
    service.Begin();
    // Headless runs are reproducible: the fetch ends (or times out) before the first
    // frame, so its result always arrives in the same frame.
    if (options_.headless) {
        const auto limit =
            std::chrono::milliseconds(static_cast<long long>(settings.value().timeoutSeconds * 1000) + 1000);
        if (!service.WaitForFetch(limit))
            Engine::Log::Warning("remote configuration: the fetch did not end in time");
    }
    world_->InstallSystem(Engine::SystemSlot::RemoteConfigPoll,
                          [] { Engine::RemoteConfigService::Instance().Poll(); });
    Engine::PublisherSdk::SetReadinessCondition(
        [] { return Engine::RemoteConfigService::Instance().IsSettled(); });
}

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    world_->SendApplicationQuit();
    Engine::PlayerPrefs::Save();
    if (const Engine::Status flushed = store_->Flush(); !flushed) {
        saved_ =
            Engine::Fail(std::to_string(store_->stats().uncommitted) + " change(s) could not be saved to " +
                         store_->path().string() + " (" + flushed.error() + ") and are lost");
        Engine::Log::Error("the save failed: " + saved_.error());
    }
    Engine::RemoteConfigService::Instance().End();
}

std::string GameSession::ProgressLine() const {
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "t=" << world_->time()
         << "s frame=" << world_->frameCount();
    line << " scenes=";
    bool first = true;
    for (const Engine::Scene* s : world_->LoadedScenes()) {
        line << (first ? "" : ",") << s->name();
        first = false;
    }
    line << " money=" << Zember::Ostrin::Economy::GameEconomy::PlayerMoney()
         << " level=" << Zember::Ostrin::PlayerPrefKeys::CurrentLevel();
    return line.str();
}

}  // namespace Halcyra::Level
