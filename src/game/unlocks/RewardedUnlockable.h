#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/ISavable.h"

namespace Engine {
class Canvas;
class ParticleSystem;
class Text;
class Transform;
class UIImage;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

class ColorSwitcher;
class IUnlockable;
class Padlock;
class RwUnlockableTrigger;
class WorldSpinnerButton;

/// An unlock zone paid with a rewarded video: the porter stands in it for `requiredTime`,
/// then the zone asks the ad manager for a video under its thing's `EventId`, and a finished
/// video opens the thing as a paid zone would. While no video is available its spinner
/// stands in for the video icon and the zone cannot be dwelt on; while a video plays the
/// dwell waits at zero. Saved (when `shouldSave`) under the same keys as a paid zone.
class RewardedUnlockable : public Engine::Component,
                           public SaveLoadSystem::SaveLoadCore::ISavable,
                           public Zember::Ostrin::ITweenIdOwner {
public:
    using RwCallback = Monetization::RwManager::RwCallback;

    static constexpr int kCanvasShrinkTweenId = 199;      ///< The canvas shrinking on unlock.
    static constexpr float kCanvasShrinkDuration = 0.1f;  ///< (s)
    static constexpr float kBounceScale = 1.1f;           ///< Peak of the zone's bounce.
    static constexpr float kBounceDuration = 0.15f;       ///< One way of the bounce (s).
    static constexpr float kConfettiHeight = 1.0f;        ///< Above the remaining text (units).

    bool shouldSave = true;  ///< Whether the state is saved and loaded at all.
    float requiredTime =
        2.0f;  ///< Dwell time before the video is asked for (s). Zero or less opens at start.
    float currentRequired = 0;                        ///< Dwell time still to stand (s). [0, requiredTime]
    Engine::Handle<Engine::ParticleSystem> confetti;  ///< Played on unlock; may be empty.
    Engine::Handle<Engine::UIImage> fillBar;          ///< Fill = 1 − currentRequired / requiredTime.
    Engine::Handle<Engine::Text> remainingText;       ///< Only places the confetti.
    /// Where the porter is put when the video is asked for. [>= 1 entry expected]
    std::vector<Engine::Handle<Engine::Transform>> exitPoints;
    Engine::Handle<ColorSwitcher> colorSwitcher;  ///< On the thing behind the zone; may be empty.
    Engine::Handle<Engine::Canvas> unlockableCanvas;
    Engine::Vector3 defaultLocalCanvasScale{};
    Engine::Handle<RwUnlockableTrigger> rwUnlockableTrigger;
    Engine::Handle<WorldSpinnerButton> spinnerButton;
    Engine::Event<> OnUnlock;  ///< Raised when the zone opens, in play and at load.
    bool interactable = true;  ///< Dwelling may ask for a video; cleared while none is available.
    bool IsUnlocked = false;

    // ---- life cycle
    void GenerateTweenIds() override;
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
    /// Opens it silently (a saved open state, a dwell time of 0).
    void InstantUnlock();
    /// Applies a state; reads the saved one first while it has not been read.
    void InitUnlockable(bool isUnlocked, float required);
    /// Shows or hides the padlock, the canvas and the trigger.
    void UnlockableIsActive(bool isOpen);
    void SetInteractable(bool value) { interactable = value; }
    bool IsLoaded() const { return isLoaded_; }

    // ---- visuals
    void ChangeColour();
    void SetFillBarValue();
    void UpdateVisuals() { SetFillBarValue(); }

    /// The exit point nearest to the porter (the first one on a tie); the porter's own
    /// position when there are none, or the zone's without a porter.
    Engine::Vector3 ClosestExitPoint() const;

    IUnlockable* unlockable() const;
    Padlock* padlock() const { return padlock_.get(); }

    void Save() override;
    void Load() override;

private:
    void PlaceConfetti();
    void Subscribe();

    Engine::Handle<Engine::Component> unlockable_;
    Engine::Handle<Padlock> padlock_;
    bool isLoaded_ = false;
    bool subscribed_ = false;
    int bounceTweenId_ = 0;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
