/*
 * Starts the ad network, shows the banner with its backdrop, and runs interstitials and rewarded
 * videos from request to outcome. StartUp waits for the publisher's SDK, subscribes to the
 * network's events and launches the banner routine, which waits for OnAdLoaded to set a flag. Show
 * calls set the static watching flags and the network's closing events clear them. A rewarded
 * request keeps its type in lastTriggeredRewardType until OnRewardedResult passes it to the
 * listeners. The stored ads switch is read again after waits, because a purchase can change it
 * meanwhile.
 */
#include "game/monetization/RwManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/UnixClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/Helper.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/NoAdsOfferPanel.h"
#include "framework/ui/UIManager.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/core/IPorterJoystick.h"
#include "game/monetization/AdBuildSettings.h"
#include "game/monetization/NoAdsUtilities.h"
#include "game/persistence/SaveManager.h"

namespace Halcyra::Monetization {

namespace {
using Analytics::UserJourneyReporter;
using Zember::Ostrin::PlayerPrefKeys;
Engine::AdNetwork& Network() {
    return Engine::AdNetwork::Instance();
}
}  // namespace

RwManager::Credentials RwManager::BuildCredentials() {
    return {std::string(AdBuildSettings::kAppKey),
            {std::string(AdBuildSettings::kBannerId)},
            {std::string(AdBuildSettings::kInterstitialId)},
            {std::string(AdBuildSettings::kRewardedId)}};
}

bool RwManager::IsAdsEnable() {
    return PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true);
}
void RwManager::SetAdsEnable(bool value) {
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsAdsEnable, value);
}
bool RwManager::IsDebugAdsEnable() {
    return PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsDebugAdsEnable, true);
}
void RwManager::SetDebugAdsEnable(bool value) {
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsDebugAdsEnable, value);
}

double RwManager::Timestamp() {
    return Engine::UnixClock::NowMilliseconds();
}

void RwManager::Awake() {
    // The lambda captures nothing and reads a static flag, so it remains valid after this manager
    // is destroyed.
    Zember::Ostrin::HapticManager::AdvertOnScreen = [] { return isRWWatching; };
}

void RwManager::Start() {
    StartRoutine(StartUp());
}

void RwManager::OnDestroy() {
    Unsubscribe();
    // The flags are static and outlive the object; left set, they would keep vibrations silenced
    // and zones paused with no video on screen.
    isRWWatching = false;
    isRwWatching = false;
}

void RwManager::Unsubscribe() {
    if (!subscribed_) return;
    Engine::AdNetwork& net = Network();
    net.Initialized.RemoveAllOf(this);
    net.AdLoaded.RemoveAllOf(this);
    net.RewardedResult.RemoveAllOf(this);
    net.InterstitialClosed.RemoveAllOf(this);
    subscribed_ = false;
}

Engine::Routine RwManager::StartUp() {
    while (!Engine::PublisherSdk::IsReady()) co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    Credentials c = BuildCredentials();
    Engine::AdNetwork& net = Network();
    // The order is rewarded, banner, interstitial, unlike the fields of Credentials. All three
    // have the same type, so the compiler would not notice a swap.
    net.Initialize(std::move(c.appKey), std::move(c.rewardedId), std::move(c.bannerId), std::move(c.interId),
                   false);
    net.Initialized.Add<&RwManager::OnInitialized>(this);
    net.AdLoaded.Add<&RwManager::OnAdLoaded>(this);
    net.RewardedResult.Add<&RwManager::OnRewardedResult>(this);
    net.InterstitialClosed.Add<&RwManager::OnInterstitialClosed>(this);
    subscribed_ = true;
    // A scene reload finds the network already initialised: its event came before we listened.
    if (net.initialized()) OnInitialized("initialized");
    StartRoutine(BannerRoutine());
}

void RwManager::OnInitialized(const std::string&) {
    if (!IsAdsEnable() || !IsDebugAdsEnable()) return;
    StartRoutine(Zember::Ostrin::Helper::InvokeAction(
        [] {
            // Checked again because the no-ads purchase may arrive during the 0.2 s delay.
            if (IsAdsEnable()) Network().LoadBanner();
        },
        kBannerLoadDelay));
}

void RwManager::OnAdLoaded(const std::string& unitId) {
    // The wrapper reports every format's loads here; only the banner's may raise the backdrop,
    // else an unfilled banner would leave an empty strip on screen.
    if (unitId == AdBuildSettings::kBannerId) isBannerLoaded = true;
}

Engine::Routine RwManager::BannerRoutine() {
    while (!isBannerLoaded) co_await Engine::NextFrame{};
    // The wait above has no time limit, so ads may have been switched off since it began; then the
    // loaded banner is hidden instead of shown. The routine ends after this one decision, and
    // later changes go through SetBannerActive.
    if (IsAdsEnable()) {
        Network().ShowBanner();
        if (!bannerCanvas) CreateBannerCanvas();
        if (Engine::GameObject* canvas = bannerCanvas.get()) canvas->SetActive(true);
    } else {
        Network().HideBanner();
        if (Engine::GameObject* canvas = bannerCanvas.get()) canvas->SetActive(false);
    }
}

void RwManager::CreateBannerCanvas() {
    Engine::GameObject* go = Engine::GameObject::Create("BannerCanvas", transform());
    Engine::UIBuild::ScreenCanvas(*go, kBannerSortingOrder);
    Engine::GameObject* image = Engine::GameObject::Create("BannerImage", go->transform());
    auto* rect = image->AddComponent<Engine::RectTransform>();
    // Equal anchors pin the strip to the bottom centre and make sizeDelta its actual size, 3000 by
    // 250 units, instead of an offset from the parent's size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {kBannerWidth, kBannerHeight};
    image->AddComponent<Engine::UIImage>();
    bannerCanvas = go;
}

void RwManager::SetBannerActive(bool value) {
    if (value)
        Network().ShowBanner();
    else
        Network().HideBanner();
    // The backdrop exists only once BannerRoutine has made it; before that, only the network's
    // banner is switched.
    if (Engine::GameObject* canvas = bannerCanvas.get()) canvas->SetActive(value);
}

void RwManager::SetJoystickActive(bool value) {
    if (auto* joystick = Engine::World::Current().FindFirstObjectByType<GamePlay::IPorterJoystick>(true))
        joystick->SetJoystickActive(value);
}

void RwManager::ShowInterstitial() {
    if (!IsAdsEnable() || !IsDebugAdsEnable()) return;
    Engine::AdNetwork& net = Network();
    // With nothing loaded, a load is requested for a later call and this one ends before it
    // touches the joystick or the watching flag.
    if (!net.IsInterstitialReady()) {
        net.LoadInterstitial();
        if (UserJourneyReporter* journeys = UserJourneyReporter::Instance()) journeys->SkipJourney(0.75f);
        return;
    }
    SetJoystickActive(false);
    isRWWatching = true;
    // Gives the joystick back after 3 s even if the network has not reported a close by then;
    // OnInterstitialClosed also does so.
    StartRoutine(
        Zember::Ostrin::Helper::InvokeAction([] { SetJoystickActive(true); }, kInterstitialJoystickLock));
    net.ShowInterstitial();
}

void RwManager::OnInterstitialClosed() {
    if (UserJourneyReporter* journeys = UserJourneyReporter::Instance())
        journeys->LogUserJourneyStartEvent(true);
    // Must come before the offer opens: OpenPromptPanel switches the joystick off again, and the
    // reverse order would leave it active under the panel.
    SetJoystickActive(true);
    isRWWatching = false;
    if (NoAdsUtilities::IsNoAdsPromptShowAble()) {
        if (auto* ui = Zember::Ostrin::UI::UIManager::Instance())
            if (auto* prompt = ui->NoAdsOfferPrompt()) prompt->OpenPromptPanel();
    }
}

bool RwManager::IsRewardedVideoAvailable() const {
    return Network().IsRewardedVideoAvailable();
}

// On return isRewardExist tells whether the request was accepted, not whether the reward was
// earned: true for a video started or granted at once, false when none was available. In the last
// two cases listeners hear the outcome before this method returns; for a started video it comes
// through OnRewardedResult.
void RwManager::ShowRewarded(const std::string& rewardType, bool& isRewardExist) {
    lastTriggeredRewardType = rewardType;
    // Lets OnRewardedResult notice a request made while it is still informing listeners.
    ++requestSerial_;
    if (!IsDebugAdsEnable()) {
        OnRewardedAdResultCallback.Invoke(RwCallback::Finished, rewardType);
        lastTriggeredRewardType.clear();
        isRewardExist = true;
        // Comes after the callback, so that what the listeners granted is part of the save.
        SaveGrant();
        return;
    }
    if (!Network().IsRewardedVideoAvailable()) {
        OnRewardedAdResultCallback.Invoke(RwCallback::Failed, rewardType);
        lastTriggeredRewardType.clear();
        isRewardExist = false;
        return;
    }
    // Set before the network is called, so that a result reported from inside that call clears the
    // flag last.
    isRwWatching = true;
    Network().ShowRewardedVideo();
    isRewardExist = true;
}

// A grant writes at once what it completes (the progress level) and leaves the rest (the
// opened zone) to the next save point; a frame end between the two could commit one without
// the other, and a kill then would grant the level again with the next video. Saving here,
// before the frame ends, hands both over in one commit: a kill before it grants nothing, a
// kill after it finds the grant saved.
void RwManager::SaveGrant() {
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance())
        saves->SavePoint();
    else
        Engine::PlayerPrefs::Save();
}

void RwManager::TestRewarded() {
    bool exists = false;
    ShowRewarded("", exists);
}

void RwManager::OnRewardedResult(int result) {
    isRwWatching = false;
    if (UserJourneyReporter* journeys = UserJourneyReporter::Instance()) journeys->ResetTimer();
    // Runs for each result, finished or not, so a failed video does not leave the joystick off.
    SetJoystickActive(true);
    // A listener may ask for the next video from inside the outcome: that request stays pending.
    const std::string rewardType = lastTriggeredRewardType;
    // Suppose the serial is 4 here and a listener calls ShowRewarded: it becomes 5 and the member
    // holds the new type. The check at the end finds 5 against 4 and leaves that type pending. The
    // copy above keeps the old type for the remaining listeners and the log.
    const unsigned serial = requestSerial_;
    // Any code other than Finished counts as a failure: listeners hear Failed and nothing is
    // saved.
    if (result == static_cast<int>(Engine::AdNetwork::RewardedOutcome::Finished)) {
        OnRewardedAdResultCallback.Invoke(RwCallback::Finished, rewardType);
        Zember::Ostrin::Analytics::AnalyticsManager::LogRwWatchedEvent(rewardType);
        SaveGrant();
    } else {
        OnRewardedAdResultCallback.Invoke(RwCallback::Failed, rewardType);
        Zember::Ostrin::Analytics::AnalyticsManager::LogRwFailedEvent(rewardType);
    }
    if (requestSerial_ == serial) lastTriggeredRewardType.clear();
}

}  // namespace Halcyra::Monetization
