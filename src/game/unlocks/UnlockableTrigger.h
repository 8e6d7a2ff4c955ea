#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"
#include "game/unlocks/Requirements.h"

namespace Halcyra::GamePlay::UnlockSystem {

class Unlockable;

/// The volume of an unlock zone. While the porter is inside and stands still, money flows
/// from his balance into the zone, one step (the requirement's `SpendAmount`, or what he
/// has, or what is missing, whichever is least) more than `unlockInterval` seconds after
/// the last; leaving the volume stops the flow at once.
class UnlockableTrigger : public Engine::Component, public IInteractable {
public:
    Engine::Handle<Unlockable> unlockable;  ///< Its zone.
    float unlockInterval = 0.02f;           ///< Least time between two steps (s, game time). [>= 0]

    /// Raised after every step that paid, with the amount (money units) — for effects such
    /// as money flying into the zone, which belong to whoever shows money.
    Engine::Event<int> OnPaid;

    void OnEnable() override;
    void OnDisable() override;

    /// The porter came in: (re)starts the step loop with its timer at 0.
    void OnInteractEnter() override;
    /// The porter left: stops the loop.
    void OnInteractExit() override;

    /// One payment step: nothing without money or without an unpaid requirement of the type.
    void HandleMoney();
    /// The zone exists, has a requirement of the type (it becomes current) and it is unpaid.
    bool Eligible(Requirements::RequirementType requirementType);
    bool IsPaying() const { return loop_.IsRunning(); }

private:
    Engine::Routine StepLoop();
    void StopLoop();
    void OnZoneUnlocked();

    Engine::RoutineHandle loop_;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
