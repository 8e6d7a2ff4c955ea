/*
 * Simulates an ad service on its own clock, now_, which moves only in Advance. Load and show calls
 * mark a slot or the screen with a due time, and a later Advance that reaches that time draws the
 * fill, raises the event or ends the ad. Each full-screen format cycles through loading, ready and
 * showing, and Finish starts the next load. Initialize must come first, since loads are ignored
 * until an Advance has completed it. Close and EndShowing call Finish directly, so its events are
 * raised inside those calls.
 */
#include "engine/sdk/AdNetwork.h"

#include "engine/core/Random.h"

namespace Engine {

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

// The events are moved out and back because assigning a fresh AdNetwork replaces every member,
// listeners included. Clock, slots, counters and unreported impressions all start again from their
// defaults.
void AdNetwork::Reset(const AdNetworkSettings& settings) {
    // Listeners stay: the game's ad manager subscribes once per scene and leaves on its own.
    Event<const std::string&> initialized = std::move(Initialized);
    Event<const std::string&> loaded = std::move(AdLoaded);
    Event<int> result = std::move(RewardedResult);
    Event<> closed = std::move(InterstitialClosed);
    Event<const Revenue&> paid = std::move(RevenuePaid);
    *this = AdNetwork();
    RevenuePaid = std::move(paid);
    Initialized = std::move(initialized);
    AdLoaded = std::move(loaded);
    RewardedResult = std::move(result);
    InterstitialClosed = std::move(closed);
    settings_ = settings;
}

void AdNetwork::Initialize(std::string appKey, std::vector<std::string> rewardedIds,
                           std::vector<std::string> bannerIds, std::vector<std::string> interstitialIds,
                           bool /*debugMode*/) {
    if (initRequested_) return;
    // Set at the request rather than at completion, so a second call during the latency cannot
    // replace the ids or move initDue_.
    initRequested_ = true;
    initDue_ = now_ + settings_.initLatency;
    appKey_ = std::move(appKey);
    rewardedIds_ = std::move(rewardedIds);
    bannerIds_ = std::move(bannerIds);
    interstitialIds_ = std::move(interstitialIds);
}

void AdNetwork::StartLoad(Slot& slot, double delay) {
    // A ready or loading slot keeps its state, so repeated requests neither postpone a running
    // load nor discard a loaded ad.
    if (slot.ready || slot.loading) return;
    slot.loading = true;
    slot.due = now_ + delay;
}

void AdNetwork::LoadBanner() {
    if (!initialized_) return;
    if (banner_.ready) {
        // Without the repeat a reloaded scene's ad manager would wait for ever for a banner
        // that is already on screen, and never raise its backdrop.
        bannerRefresh_ = true;
        // The slot stays ready and loading stays false, so Advance takes the refresh branch and
        // draws no new fill. Asking again before the time is reached moves it further out.
        banner_.due = now_ + settings_.loadLatency;
        return;
    }
    StartLoad(banner_, settings_.loadLatency);
}

void AdNetwork::ShowBanner() {
    // Only the change from hidden to shown counts, so calling this repeatedly for a loaded banner
    // pays once.
    if (banner_.ready && !bannerShown_) Impression(Format::Banner);
    bannerShown_ = true;
}

void AdNetwork::Impression(Format format) {
    ++impressions_;
    Revenue r;
    r.format = format;
    r.networkName = kNetworkName;
    switch (format) {
        case Format::Banner:
            r.revenue = settings_.bannerRevenue;
            r.adUnitId = FirstId(bannerIds_);
            r.placement = "banner";
            break;
        case Format::Interstitial:
            r.revenue = settings_.interstitialRevenue;
            r.adUnitId = FirstId(interstitialIds_);
            r.placement = "interstitial";
            break;
        case Format::Rewarded:
            r.revenue = settings_.rewardedRevenue;
            r.adUnitId = FirstId(rewardedIds_);
            r.placement = "rewarded";
            break;
    }
    // Queued rather than raised here, so listeners hear of it from the next Advance and not inside
    // the show call.
    paid_.push_back(std::move(r));
}
void AdNetwork::HideBanner() {
    bannerShown_ = false;
}

void AdNetwork::LoadInterstitial() {
    if (initialized_) StartLoad(interstitial_, settings_.loadLatency);
}

void AdNetwork::ShowInterstitial() {
    if (!IsInterstitialReady() || showing_ != Showing::Nothing) return;
    interstitial_.ready = false;
    showing_ = Showing::Interstitial;
    showEnd_ = now_ + settings_.interstitialLength;
    ++interstitialsShown_;
    Impression(Format::Interstitial);
}

void AdNetwork::ShowRewardedVideo() {
    // With an ad already on screen the call is dropped and no result is raised for it.
    if (showing_ != Showing::Nothing) return;
    if (!IsRewardedVideoAvailable()) {
        plannedOutcome_ = RewardedOutcome::Failed;
        resultDue_ = true;
        return;
    }
    rewarded_.ready = false;
    showing_ = Showing::Rewarded;
    ++rewardedShown_;
    Impression(Format::Rewarded);
    // The outcome is drawn when the video starts, so a replay with the same seed ends alike.
    const float draw = Random::Value();
    // One draw is split into ranges. With shares of 0.1 to fail and 0.2 to skip, 0.05 fails, 0.25
    // is below 0.3 and skips halfway, and 0.7 runs to the end. A failed video gets showEnd_ equal
    // to now_, so the next Advance ends it even if no time passes.
    if (draw < settings_.rewardedFailShare) {
        plannedOutcome_ = RewardedOutcome::Failed;
        showEnd_ = now_;
    } else if (draw < settings_.rewardedFailShare + settings_.rewardedSkipShare) {
        plannedOutcome_ = RewardedOutcome::Skipped;
        showEnd_ = now_ + settings_.rewardedLength * 0.5;
    } else {
        plannedOutcome_ = RewardedOutcome::Finished;
        showEnd_ = now_ + settings_.rewardedLength;
    }
}

const std::string& AdNetwork::FirstId(const std::vector<std::string>& ids) {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    return ids.empty() ? none : ids.front();
}

void AdNetwork::Resolve(Slot& slot, float fillRate, const std::vector<std::string>& ids) {
    // Cleared before the draw, because StartLoad ignores a slot still marked as loading and the
    // retry below would be lost.
    slot.loading = false;
    if (Random::Value() < fillRate) {
        slot.ready = true;
        AdLoaded.Invoke(FirstId(ids));
    } else if (&slot != &banner_) {
        // The wrapper keeps its full-screen slots loading on its own; the banner waits to be asked.
        StartLoad(slot, settings_.retryDelay);
    }
}

void AdNetwork::Finish(RewardedOutcome outcome) {
    const Showing was = showing_;
    // The screen is freed and the next load started before any event, so a listener may show
    // another ad from its callback. An interstitial ignores the outcome.
    showing_ = Showing::Nothing;
    showEnd_ = 0.0;
    if (was == Showing::Interstitial) {
        StartLoad(interstitial_, settings_.loadLatency);
        InterstitialClosed.Invoke();
        return;
    }
    if (outcome == RewardedOutcome::Finished) ++rewardedFinished_;
    StartLoad(rewarded_, settings_.loadLatency);
    RewardedResult.Invoke(static_cast<int>(outcome));
}

void AdNetwork::Advance(double seconds) {
    if (seconds > 0.0) now_ += seconds;
    if (!paid_.empty()) {
        std::vector<Revenue> paid;
        // Swapped out first, since a listener may start an ad and so append to paid_ during the
        // loop. That impression waits for the next Advance.
        paid.swap(paid_);
        for (const Revenue& r : paid) RevenuePaid.Invoke(r);
    }
    if (initRequested_ && !initialized_ && now_ >= initDue_) {
        initialized_ = true;
        // The publisher's wrapper preloads the full-screen formats; the banner waits to be asked.
        StartLoad(rewarded_, settings_.loadLatency);
        // Due times count from the current now_, not from initDue_. With latencies of 1 s to start
        // and 2 s to load, a first Advance of 5 s initialises at 5 and the loads fall due at 7.
        // With no load latency they resolve further down in this same call.
        StartLoad(interstitial_, settings_.loadLatency);
        Initialized.Invoke("initialized");
    }
    if (!initialized_) return;
    if (banner_.loading && now_ >= banner_.due) Resolve(banner_, settings_.bannerFillRate, bannerIds_);
    if (bannerRefresh_ && now_ >= banner_.due) {
        bannerRefresh_ = false;
        if (bannerShown_) Impression(Format::Banner);  // a refreshed banner is a new impression
        AdLoaded.Invoke(FirstId(bannerIds_));
    }
    if (interstitial_.loading && now_ >= interstitial_.due)
        Resolve(interstitial_, settings_.interstitialFillRate, interstitialIds_);
    if (rewarded_.loading && now_ >= rewarded_.due)
        Resolve(rewarded_, settings_.rewardedFillRate, rewardedIds_);
    if (resultDue_) {
        resultDue_ = false;
        RewardedResult.Invoke(static_cast<int>(RewardedOutcome::Failed));
    }
    // Checked last, so the load Finish starts here cannot resolve before the next Advance.
    if (showing_ != Showing::Nothing && now_ >= showEnd_) Finish(plannedOutcome_);
}

void AdNetwork::Close() {
    // Only a video that would have finished turns into a skip. One already drawn as failed or
    // skipped keeps its planned outcome.
    if (showing_ == Showing::Rewarded && now_ < showEnd_ && plannedOutcome_ == RewardedOutcome::Finished) {
        Finish(RewardedOutcome::Skipped);
    } else if (showing_ != Showing::Nothing) {
        Finish(plannedOutcome_);
    }
}

void AdNetwork::EndShowing(RewardedOutcome outcome) {
    if (showing_ != Showing::Nothing) Finish(outcome);
}

void AdNetwork::SetFillRate(Format format, float rate) {
    // Clamped to the range 0 to 1, so 1.4 becomes 1. The rate is read when a load resolves, so it
    // affects loads already running but not ads already loaded.
    rate = rate < 0.0f ? 0.0f : (rate > 1.0f ? 1.0f : rate);
    switch (format) {
        case Format::Banner:
            settings_.bannerFillRate = rate;
            break;
        case Format::Interstitial:
            settings_.interstitialFillRate = rate;
            break;
        case Format::Rewarded:
            settings_.rewardedFillRate = rate;
            break;
    }
}

}  // namespace Engine
