#include "engine/ProcessState.h"

#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ImpressionSdk.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/PurchaseService.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/UnixClock.h"
#include "engine/ui/Screen.h"

namespace Engine {

void ResetProcessState() {
    // Services first: a fetch still running would otherwise deliver into the next run.
    RemoteConfigService& remote = RemoteConfigService::Instance();
    remote.End();
    remote.Configure({});
    remote.OnConfigLoaded.Clear();

    AdNetwork& ads = AdNetwork::Instance();
    ads.Reset();
    ads.Initialized.Clear();
    ads.AdLoaded.Clear();
    ads.RewardedResult.Clear();
    ads.InterstitialClosed.Clear();

    PublisherSdk::Reset();

    PlayerPrefs::Uninstall();
    PlayerPrefs::DeleteAll();  // the in-memory fallback, now the store in force

    Haptics::SetDevice(nullptr);
    Audio::SetOutput(nullptr);
    Random::Seed(Random::kDefaultSeed);
    UnixClock::ResetBase();
    NavigationSystem::fixedSwapFrames = 0;
    NavigationSystem::fixedSwapSeconds = 0;
    Animator::ForgetNames();
    Screen::ResetSize();
    Application::ResetSettings();
    Resources::ResetRoot();

    // The console switch is the process's own choice (the test runner turns it off); the
    // level and the file are a run's.
    Log::SetConsoleLevel(LogLevel::Info);
    Log::SetLogFile({});
}

}  // namespace Engine
