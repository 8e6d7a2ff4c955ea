/*
 * Drives a hired staff member: unlocking activates it and marks it hired, Start sets its initial
 * pose and speed, and Update feeds its movement to the animator. Whether a SourceStation exists
 * among its ancestors decides how it is named in events and whether its hire is logged. The
 * station and the carrying stack are looked up on first use and then cached.
 */
#include "game/staff/HelperAgent.h"

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/floors/UtilityFloor.h"
#include "game/staff/SourceStation.h"

namespace Halcyra::GamePlay::Staff {

SourceStation* HelperAgent::BelongingSourceStation() {
    // Looked up once: a bellboy has none, and looking again every frame would cost a walk up
    // the tree for nothing.
    if (!sourceLooked_ && gameObject()) {
        source_ = gameObject()->GetComponentInParent<SourceStation>(true);
        // Set even when the search finds nothing, so a helper moved under a station afterwards
        // keeps the empty result.
        sourceLooked_ = true;
    }
    return source_.get();
}

LimitedMultiTypeStack* HelperAgent::HelperStack() {
    // Unlike the station, a missing stack is searched for again on each call.
    if (!stack_ && gameObject()) stack_ = gameObject()->GetComponentInChildren<LimitedMultiTypeStack>(true);
    return stack_.get();
}

void HelperAgent::IncreaseSpeed(float increaseAmount) {
    // Added to the agent's current speed, so repeated calls accumulate.
    if (Engine::NavMeshAgent* agent = NavigationAgent()) agent->setSpeed(agent->speed() + increaseAmount);
}

Engine::Routine HelperAgent::NavigationEnabler() {
    while (true) {
        // Fetched anew each frame, so the routine ends by itself once the agent is gone.
        Engine::NavMeshAgent* agent = NavigationAgent();
        if (!agent) co_return;
        if (agent->isOnNavMesh()) {
            agent->setEnabled(true);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

std::string HelperAgent::EventId() const {
    // The station lookup fills a cache and is therefore not const, although the interface requires
    // this method to be.
    auto* self = const_cast<HelperAgent*>(this);
    SourceStation* source = self->BelongingSourceStation();
    // Without a station the id alone tells helpers apart: helperId 2 gives "BellboyHelper_2".
    if (!source) return "BellboyHelper_" + std::to_string(helperId);
    const FloorSystem::UtilityFloor* storey = source->BelongingUtilityFloor();
    // A station without a storey still yields a name, built from NONE and number 0.
    const FloorSystem::FloorType type = storey ? storey->floorType : FloorSystem::FloorType::NONE;
    const int number = storey ? storey->floorId : 0;
    return FloorSystem::ToString(type) + "_" + std::to_string(number) + "_UtilityHelper_" +
           std::to_string(helperId);
}

void HelperAgent::CoolUnlock() {
    Unlock(true);
}

void HelperAgent::InstantUnlock() {
    Unlock(false);
}

// Shared by both unlock paths; only CoolUnlock asks for the log entry. A helper without a station
// or storey is hired without one.
void HelperAgent::Unlock(bool logEvent) {
    gameObject()->SetActive(true);
    if (logEvent) {
        if (SourceStation* source = BelongingSourceStation()) {
            const FloorSystem::UtilityFloor* storey = source->BelongingUtilityFloor();
            if (storey)
                Analytics::ParametricAnalyticsManager::LogUtilityHelperHire(storey->floorId, helperId,
                                                                            storey->floorType);
        }
    }
    Engine::NavMeshAgent* agent = NavigationAgent();
    if (agent && !agent->enabled()) StartRoutine(NavigationEnabler());
    IsHired = true;
}

void HelperAgent::Start() {
    if (auto* animation = AnimationController())
        animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
    // Other helpers keep the speed already set on their agent.
    if (IsUtilityHelper())
        if (Engine::NavMeshAgent* agent = NavigationAgent())
            agent->setSpeed(RemoteSet::ConfigurableHelperData::UtilityHelperSpeed);
}

void HelperAgent::Update() {
    auto* animation = AnimationController();
    Engine::NavMeshAgent* agent = NavigationAgent();
    if (!animation || !agent) return;
    const float setting = agent->speed();
    // Share of the set speed actually reached: moving at 3 with a setting of 4 gives 0.75, and
    // anything faster than the setting is held at 1. A setting of 0 gives 0 instead of a division
    // by zero.
    const float ratio =
        setting > 0.0f ? std::clamp(agent->velocity().Magnitude() / setting, 0.0f, 1.0f) : 0.0f;
    animation->SetAnimatorFloat(Agents::AnimationType::Speed, ratio);
}

}  // namespace Halcyra::GamePlay::Staff
