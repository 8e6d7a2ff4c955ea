#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/carrying/StackableProduct.h"

namespace Halcyra::GamePlay::FloorSystem {
class Floor;
}

namespace Halcyra::GamePlay {

/// One money bundle on a pile: a product worth `Value`, produced on a storey that books it
/// as uncollected until the porter picks it up. Collected, it flies to the porter and
/// credits its value to the balance as it arrives.
class Money : public StackableProduct, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kShrinkLead = 0.125f;  ///< Shrink: starts after delay × 0.5 + this (s).
    static constexpr float kShrinkTail = 0.125f;  ///< Shrink: lasts delay + this (s).
    static constexpr float kFlightTail = 0.25f;   ///< Flight: lasts delay + this (s).
    static constexpr float kJumpPower = 1.2f;     ///< Height of the flight's arc (units).
    static constexpr float kDestroyDelay = 0.1f;  ///< From the credit to the destroy (s).
    /// Where the flight ends, under the porter.
    static constexpr Engine::Vector3 kFlightEnd{0.0f, 1.0f, 0.0f};

    int Value = 5;  ///< Money the bundle credits; set by the producer. [>= 0]
    /// The storey it was produced on, for its money bookkeeping; may be empty.
    Engine::Handle<FloorSystem::Floor> Floor;
    int moneyTweenID = 0;  ///< Its tween id: the instance id, taken when created.

    /// A bundle was credited, with its value: for landing effects, which belong to the look.
    static inline Engine::Event<int> OnMoneyCredited;

    void Awake() override;
    void GenerateTweenIds() override;

    /// Starts the flight to the porter after `delay` seconds of stagger [>= 0]: takes it off
    /// its storey's books at once, credits on arrival. Without a porter it credits at once.
    void CollectMoney(float delay);
    /// Credits `Value` through the money counter (once, however often it is called), stops
    /// its tweens and destroys the bundle kDestroyDelay later.
    void KillThisMoney();

    bool IsCollected() const { return collecting_; }
    bool IsCredited() const { return credited_; }

private:
    bool collecting_ = false;
    bool credited_ = false;
};

}  // namespace Halcyra::GamePlay
