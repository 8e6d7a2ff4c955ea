#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/persistence/ISavable.h"

namespace Engine {
class Canvas;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

class ColorSwitcher;
class IUnlockable;
class Padlock;

/// What a paid zone (`Unlockable`) and an ad-gated one (`RewardedUnlockable`) have alike:
/// the thing behind the zone, its padlock, canvas, trigger and confetti, the exit points,
/// the colour switch and the open state saved under the thing's `EventId`. How a zone is
/// paid, and so what it saves beyond that, is the derived class's.
class UnlockZoneBase : public Engine::Component,
                       public SaveLoadSystem::SaveLoadCore::ISavable,
                       public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kCanvasShrinkDuration = 0.1f;  ///< (s)
    static constexpr float kBounceScale = 1.1f;           ///< Peak of the zone's bounce.
    static constexpr float kBounceDuration = 0.15f;       ///< One way of the bounce (s).
    static constexpr float kConfettiHeight = 1.0f;        ///< Above the zone's text (units).

    Engine::Handle<Engine::ParticleSystem> confetti;  ///< Played on unlock; may be empty.
    /// Where the porter is put when the zone opens. [>= 1 entry expected]
    std::vector<Engine::Handle<Engine::Transform>> exitPoints;
    Engine::Handle<ColorSwitcher> colorSwitcher;  ///< On the thing behind the zone; may be empty.
    Engine::Handle<Engine::Canvas> unlockableCanvas;
    Engine::Vector3 defaultLocalCanvasScale{};
    Engine::Event<> OnUnlock;  ///< Raised when the zone opens, in play and at load.
    bool IsUnlocked = false;

    void GenerateTweenIds() override;

    /// Opens the zone silently (a saved open state, nothing left to pay).
    void InstantUnlock();
    /// Shows or hides the padlock, the canvas and the trigger.
    void UnlockableIsActive(bool isOpen);
    bool IsLoaded() const { return isLoaded_; }

    /// The exit point nearest to the porter (the first one on a tie); the porter's own
    /// position when there are no exit points, or the zone's position without a porter.
    Engine::Vector3 ClosestExitPoint() const;

    /// The thing behind the zone, found when it was created; null when there is none.
    IUnlockable* unlockable() const;
    Padlock* padlock() const { return padlock_.get(); }

protected:
    /// The object of the zone's trigger, or null.
    virtual Engine::GameObject* TriggerObject() const = 0;

    /// The shared part of Awake: tween ids, the thing (warning as `typeName` without one),
    /// the padlock, the canvas's rest scale and the confetti above `confettiText`.
    void FindParts(std::string_view typeName, Engine::Text* confettiText);
    /// Registers with the save manager (warns without one).
    void RegisterSavable();
    /// Greys the thing while the zone is locked and the colour switch is pending.
    void GreyWhileLocked();
    /// The first steps of opening in play: level progress, haptics, IsUnlocked, confetti,
    /// padlock, trigger hidden.
    void BeginUnlock();
    /// Shrinks the canvas away; `hideWhenShrunk` then deactivates its object.
    void ShrinkCanvas(int tweenId, bool hideWhenShrunk);
    /// The zone's own bounce.
    void Bounce();
    bool ColourChangePending() const;
    /// Gives the thing its own colours back, once.
    void RestoreColours();

    /// Writes the open state and the pending colour switch under the thing's id.
    void SaveOpenState(const std::string& id);
    /// Reads the saved open state under the thing's id, and with an open one the pending
    /// colour switch.
    bool LoadOpenState(const std::string& id);

    Engine::Handle<Engine::Component> unlockable_;  ///< The component that implements IUnlockable.
    Engine::Handle<Padlock> padlock_;
    bool isLoaded_ = false;
    int bounceTweenId_ = 0;

private:
    void PlaceConfetti(Engine::Text* text);
};

}  // namespace Halcyra::GamePlay::UnlockSystem
