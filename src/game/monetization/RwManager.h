#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::Monetization {

/// The game's one front to the advertising network: banner, interstitials on the journey
/// timers, and the rewarded protocol. A caller asks for a video under a reward type;
/// every listener of `OnRewardedAdResultCallback` hears the outcome with that type and
/// grants only its own. A finished video is a save point, so that what it granted reaches
/// the save in one commit in the frame it was granted.
class RwManager : public Zember::Ostrin::Singleton<RwManager> {
public:
    enum class RwCallback : std::int32_t { Failed = 0, Finished = 1 };

    /// Ad network credentials: build settings, handed to the network and never logged.
    struct Credentials {
        std::string appKey;  ///< 86 characters of letters, digits, "-" and "_".
        std::vector<std::string> bannerId, interId, rewardedId;  ///< 16 lower-case hex digits each.
    };
    /// The build's credentials (from the build settings).
    static Credentials BuildCredentials();

    static constexpr float kBannerLoadDelay = 0.2f;           ///< After initialisation (game s).
    static constexpr float kInterstitialJoystickLock = 3.0f;  ///< Joystick off while it starts (game s).
    static constexpr int kBannerSortingOrder = 1004;
    static constexpr float kBannerWidth = 3000.0f;  ///< Backdrop size in reference units.
    static constexpr float kBannerHeight = 250.0f;

    /// True while an interstitial is on screen; vibrations are silenced meanwhile.
    static inline bool isRWWatching = false;
    /// True while a rewarded video is on screen; ad-gated zones pause meanwhile.
    static inline bool isRwWatching = false;

    /// The persistent "IsAdsEnable" (default on; the no-ads purchase clears it for good).
    static bool IsAdsEnable();
    static void SetAdsEnable(bool value);
    /// The persistent "IsDebugAdsEnable" (default on; off grants every video at once).
    static bool IsDebugAdsEnable();
    static void SetDebugAdsEnable(bool value);

    /// Milliseconds since 1970-01-01 UTC on the world's real clock.
    static double Timestamp();

    Engine::Event<RwCallback, const std::string&> OnRewardedAdResultCallback;
    std::string lastTriggeredRewardType;  ///< The pending reward type; empty when none.
    bool isBannerLoaded = false;
    Engine::Handle<Engine::GameObject> bannerCanvas;  ///< "BannerCanvas", made on first show.

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewarded(const std::string& rewardType, bool& isRewardExist);
    bool IsRewardedVideoAvailable() const;
    void ShowInterstitial();
    void SetBannerActive(bool value);
    void TestRewarded();
    void TestInter() { ShowInterstitial(); }

private:
    Engine::Routine StartUp();
    Engine::Routine BannerRoutine();
    void CreateBannerCanvas();
    void OnInitialized(const std::string& status);
    void OnAdLoaded(const std::string& unitId);
    void OnRewardedResult(int result);
    void OnInterstitialClosed();
    static void SetJoystickActive(bool value);
    static void SaveGrant();
    void Unsubscribe();
    bool subscribed_ = false;
    unsigned requestSerial_ = 0;
};

}  // namespace Halcyra::Monetization
