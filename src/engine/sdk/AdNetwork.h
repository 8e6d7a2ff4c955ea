#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace Engine {

/// Stand-in for the ad mediation SDK and the publisher's wrapper around it: the operations
/// and events the game's ad manager relies on, with fill, latency and outcomes taken from
/// `AdNetworkSettings` and the game's seeded random source.
///
/// Time moves only through `Advance` (the world's frame system calls it with the frame's
/// unscaled delta), and every event is raised from there, on the main thread. The
/// application key and unit ids are held but never logged or exposed.
class AdNetwork {
public:
    enum class Format { Banner, Interstitial, Rewarded };
    /// The wrapper's rewarded outcome codes.
    enum class RewardedOutcome { Failed = 0, Skipped = 1, Finished = 2 };
    /// What covers the screen right now.
    enum class Showing { Nothing, Interstitial, Rewarded };
    /// What one impression paid, as the mediation SDK reports it.
    struct Revenue {
        Format format = Format::Banner;
        double revenue = 0.0;     ///< US dollars.
        std::string networkName;  ///< The network that filled it.
        std::string adUnitId;     ///< The unit shown; held by the SDK's listeners, never logged.
        std::string placement;
    };
    static constexpr const char* kNetworkName = "HalcyraStandIn";

    static AdNetwork& Instance();

    /// Back to a fresh, uninitialised network with these settings; the events keep their
    /// listeners. Tests and a new run call it.
    void Reset(const AdNetworkSettings& settings = {});
    const AdNetworkSettings& settings() const { return settings_; }

    // --- the wrapper's operations ---
    /// Starts the network; the initialized event follows after `initLatency`, and a rewarded
    /// video and an interstitial start loading then (and again after each show, or after
    /// `retryDelay` when unfilled). A second call is ignored.
    void Initialize(std::string appKey, std::vector<std::string> rewardedIds,
                    std::vector<std::string> bannerIds, std::vector<std::string> interstitialIds,
                    bool debugMode);
    /// Loads the banner; asked again once it has loaded (a new scene's ad manager does), it
    /// reports the loaded banner again after `loadLatency`, as the wrapper's refresh does.
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    bool IsInterstitialReady() const { return initialized_ && interstitial_.ready; }
    void LoadInterstitial();
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return initialized_ && rewarded_.ready; }
    void ShowRewardedVideo();

    // --- events, raised from Advance on the main thread ---
    Event<const std::string&> Initialized;  ///< Text: a short status, never the key.
    Event<const std::string&> AdLoaded;     ///< Text: the unit id that loaded.
    Event<int> RewardedResult;              ///< A `RewardedOutcome` code.
    Event<> InterstitialClosed;
    Event<const Revenue&> RevenuePaid;  ///< One per impression (banner shown, full-screen ad started).

    /// Moves the network's clock on by `seconds` and raises what became due.
    void Advance(double seconds);

    // --- the viewer and the scripts ---
    /// The viewer's close button: a rewarded video closed before its end is skipped; an
    /// interstitial closes.
    void Close();
    /// Ends the video on screen now with this outcome (an interstitial just closes).
    void EndShowing(RewardedOutcome outcome);
    /// Overrides a fill rate until the next Reset. [0, 1]
    void SetFillRate(Format format, float rate);

    bool initialized() const { return initialized_; }
    bool bannerVisible() const { return banner_.ready && bannerShown_; }
    Showing showing() const { return showing_; }
    /// Seconds until the video on screen ends by itself; 0 when nothing shows.
    double showingRemaining() const { return showing_ == Showing::Nothing ? 0.0 : showEnd_ - now_; }
    int rewardedShown() const { return rewardedShown_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedFinished() const { return rewardedFinished_; }
    int impressions() const { return impressions_; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        double due = 0.0;  ///< When the running load resolves.
    };
    void StartLoad(Slot& slot, double delay);
    void Resolve(Slot& slot, float fillRate, const std::vector<std::string>& ids);
    void Finish(RewardedOutcome outcome);
    static const std::string& FirstId(const std::vector<std::string>& ids);
    void Impression(Format format);

    AdNetworkSettings settings_;
    double now_ = 0.0;
    bool initialized_ = false;
    bool initRequested_ = false;
    double initDue_ = 0.0;
    std::string appKey_;
    std::vector<std::string> rewardedIds_, bannerIds_, interstitialIds_;
    Slot banner_, interstitial_, rewarded_;
    bool bannerShown_ = false;
    bool bannerRefresh_ = false;  ///< A loaded banner was asked for again; reported at `banner_.due`.
    Showing showing_ = Showing::Nothing;
    double showEnd_ = 0.0;
    RewardedOutcome plannedOutcome_ = RewardedOutcome::Finished;
    bool resultDue_ = false;  ///< A rewarded show without a video reports at the next Advance.
    int rewardedShown_ = 0;
    int interstitialsShown_ = 0;
    int rewardedFinished_ = 0;
    int impressions_ = 0;
    std::vector<Revenue> paid_;  ///< Impressions made since the last Advance, reported there.
};

}  // namespace Engine
