#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "level/hotel/SoundBank.h"
#include "level/hotel/SoundCue.h"

namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
}
namespace Halcyra::GamePlay::UnlockSystem {
class UnlockableTrigger;
}
namespace Halcyra::GamePlay::FloorSystem {
class BuildUI;
}
namespace Halcyra::Monetization {
class InAppPurchaser;
class RwManager;
}  // namespace Halcyra::Monetization

namespace Halcyra::Level {

/// How the cues are spaced and how loud they are.
struct SoundCueSettings {
    /// Least time between two coin ticks (s, real time): a pile pays in bundles a few frames
    /// apart, and a tick for each would buzz. [>= 0]
    float coinInterval = 0.07f;
    /// Between the pops of items that reach the stack together (s, real time). [>= 0]
    float popInterval = 0.06f;
    /// Pops still owed beyond this are dropped: a stack filled at once pops a short run,
    /// not a long one. [>= 1]
    int maxPendingPops = 5;
    float volume = 1.0f;  ///< Gain of every cue. [0, 1]
};

/// Plays the game's sound effects at the moments the game already marks: it listens to
/// the game's notifications (money bundles, zone payments, storeys and office levels bought,
/// confetti, doors, rewarded videos, the no-ads purchase) and watches the porter's stack and the elevator
/// ride, and nothing in the game knows it is there. Every cue goes to `Engine::Audio::output()`: silent in a
/// headless run. While the player's sound switch ("IsSoundEnable") is off nothing plays.
class SoundCues : public Engine::Component {
public:
    SoundCueSettings settings;
    Engine::Handle<GamePlay::LimitedMultiTypeStack> porterStack;  ///< Watched for pick-ups.

    /// Plays `cue` now, unless the switch is off. A coin tick too soon after the last is
    /// left out.
    void Play(SoundCue cue);

    int played() const { return played_; }      ///< Cues that reached the output.
    int silenced() const { return silenced_; }  ///< Cues skipped because the switch was off.
    int played(SoundCue cue) const { return perCue_[static_cast<std::size_t>(cue)]; }
    /// Name of the last cue that played; empty before the first.
    const std::string& last() const { return last_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void WatchStack();
    void WatchRide();

    SoundBank bank_{0};
    std::vector<Engine::Handle<GamePlay::UnlockSystem::UnlockableTrigger>> triggers_;
    Engine::Handle<GamePlay::FloorSystem::BuildUI> buildPanel_;
    Engine::Handle<Monetization::RwManager> ads_;
    Engine::Handle<Monetization::InAppPurchaser> store_;
    bool subscribed_ = false;
    int stackCount_ = 0;
    int pendingPops_ = 0;
    double nextPopAt_ = 0.0;
    double lastCoinAt_ = -1.0e9;
    bool wasRiding_ = false;
    int played_ = 0;
    int silenced_ = 0;
    std::array<int, kSoundCueCount> perCue_{};
    std::string last_;
};

}  // namespace Halcyra::Level
