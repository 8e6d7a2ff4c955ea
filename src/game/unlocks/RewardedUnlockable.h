#pragma once

#include <string>

#include "engine/scene/Handle.h"
#include "game/monetization/RwManager.h"
#include "game/unlocks/UnlockZoneBase.h"

namespace Engine {
class Text;
class UIImage;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

class RwUnlockableTrigger;
class WorldSpinnerButton;

/// An unlock zone paid with a rewarded video: the porter stands in it for `requiredTime`,
/// then the zone asks the ad manager for a video under its thing's `EventId`, and a finished
/// video opens the thing as a paid zone would. While no video is available its spinner
/// stands in for the video icon and the zone cannot be dwelt on; while a video plays the
/// dwell waits at zero. Saved (when `shouldSave`) under the same keys as a paid zone.
/// The confetti (above the remaining text), exit points (where the porter is put when the
/// video is asked for), canvas, colour switch and open state are the `UnlockZoneBase`'s.
class RewardedUnlockable : public UnlockZoneBase {
public:
    using RwCallback = Monetization::RwManager::RwCallback;

    static constexpr int kCanvasShrinkTweenId = 199;  ///< The canvas shrinking on unlock.

    bool shouldSave = true;  ///< Whether the state is saved and loaded at all.
    float requiredTime =
        2.0f;  ///< Dwell time before the video is asked for (s). Zero or less opens at start.
    float currentRequired = 0;                   ///< Dwell time still to stand (s). [0, requiredTime]
    Engine::Handle<Engine::UIImage> fillBar;     ///< Fill = 1 − currentRequired / requiredTime.
    Engine::Handle<Engine::Text> remainingText;  ///< Only places the confetti.
    Engine::Handle<RwUnlockableTrigger> rwUnlockableTrigger;
    Engine::Handle<WorldSpinnerButton> spinnerButton;
    bool interactable = true;  ///< Dwelling may ask for a video; cleared while none is available.

    // ---- life cycle
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- dwelling
    /// One dwell step of `time` seconds; true when it asked for a video.
    bool SpendTime(float time);
    /// Takes `time` off the dwell; true when none is left (or the zone is open).
    bool Spend(float time);
    void ResetTime();
    /// Asks the ad manager for a video under the thing's EventId.
    void OpenAd();
    /// The ad manager's outcome: a finished video of the thing's EventId opens the zone.
    void RewardCallback(RwCallback result, const std::string& rewardType);

    // ---- state
    /// Opens the zone in play; `unlockedFromUnlockable`: the thing itself asks (it is not
    /// called back).
    void Unlock(bool unlockedFromUnlockable);
    void GiveReward(bool prompt) { Unlock(prompt); }
    void UnlockFromEditor() { Unlock(false); }
    /// Applies a state; reads the saved one first while it has not been read.
    void InitUnlockable(bool isUnlocked, float required);
    void SetInteractable(bool value) { interactable = value; }

    // ---- visuals
    void ChangeColour();
    void SetFillBarValue();
    void UpdateVisuals() { SetFillBarValue(); }

    void Save() override;
    void Load() override;

protected:
    Engine::GameObject* TriggerObject() const override;

private:
    void Subscribe();

    bool subscribed_ = false;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
