#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "game/agents/NPC.h"
#include "game/core/IUnlockable.h"

namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
class SourceStation;
}  // namespace Halcyra::GamePlay

namespace Halcyra::GamePlay::Guests {
class GuestGroup;
}

namespace Halcyra::GamePlay::Staff {

/// A hired helper. Where it sits tells its kind: under a source station it is that
/// station's utility helper, anywhere else a bellboy. It exists from the start, inactive
/// until hired (bellboys, through HelperData) or unlocked by a video (utility helpers).
class HelperAgent : public Agents::NPC, public UnlockSystem::IUnlockable {
public:
    /// Same for every helper; the zones that open utility helpers take a video, not money.
    static constexpr int kPrice = 81818;

    int helperId = 0;  ///< The helper's number within its kind and place. [>= 0]
    /// The group whose luggage the bellboy is delivering now; empty between deliveries.
    Engine::Handle<Guests::GuestGroup> TargetGuestGroup;
    /// False until hired or unlocked; the idle state waits for it. Never cleared in a run.
    bool IsHired = false;

    /// The source station among the ancestors, found once (inactive ones too); empty for a bellboy.
    SourceStation* BelongingSourceStation();
    bool IsUtilityHelper() { return BelongingSourceStation() != nullptr; }
    /// The carry stack among the children, found once (inactive ones too).
    LimitedMultiTypeStack* HelperStack();

    /// Adds to the navigation agent's speed (units/s); fractions count.
    void IncreaseSpeed(float increaseAmount);
    /// Enables the navigation agent once it stands on the surface, testing once per frame.
    Engine::Routine NavigationEnabler();

    void CoolUnlock() override;
    void InstantUnlock() override;
    int Price() const override { return kPrice; }
    /// "BellboyHelper_<id>" for a bellboy; "<floor type>_<storey>_UtilityHelper_<id>" for a
    /// utility helper. Saved keys start with it.
    std::string EventId() const override;

    void Start() override;
    void Update() override;

private:
    void Unlock(bool logEvent);

    Engine::Handle<SourceStation> source_;
    bool sourceLooked_ = false;
    Engine::Handle<LimitedMultiTypeStack> stack_;
};

}  // namespace Halcyra::GamePlay::Staff
