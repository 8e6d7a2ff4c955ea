#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay::UnlockSystem {

class RewardedUnlockable;

/// The volume of an ad-gated zone. Once the porter has come to a stop inside, every frame
/// he stands still counts towards the zone's dwell time; when the zone asks for its video
/// he is put at its nearest exit point. Leaving the volume always restarts the dwell from
/// the full time.
class RwUnlockableTrigger : public Engine::Component, public IInteractable {
public:
    /// Its zone; found among the parents when created if not set.
    Engine::Handle<RewardedUnlockable> rewardedUnlockable;

    void Awake() override;
    void OnDisable() override;

    void OnInteractEnter() override;
    void OnInteractExit() override;
    bool IsDwelling() const { return contactCor_.IsRunning(); }

private:
    Engine::Routine ContactLoop();
    void StopLoop();
    void OnZoneUnlocked();

    Engine::RoutineHandle contactCor_;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
