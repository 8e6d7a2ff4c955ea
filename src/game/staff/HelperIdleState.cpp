#include "game/staff/HelperIdleState.h"

#include <utility>

#include "engine/routines/Waits.h"
#include "game/agents/StateMachine.h"

namespace Halcyra::GamePlay::Staff {

Engine::Routine HelperIdleState::EnterState() {
    EnteredState = false;
    Engine::Handle<Staff::HelperAgent> helper(HelperAgent());
    // A named wait, not a temporary in the co_await: g++ 12 destroys a temporary wait's copy of
    // the handle twice, which frees the helper's liveness record under the handles still held
    // (an hour of play with hired bellboys ended in a crash in this routine).
    Engine::WaitUntil hired([helper] { return helper && helper->IsHired; });
    co_await std::move(hired);
    co_await Engine::WaitForSeconds{waitDuration};
    co_await State::EnterState();
}

void HelperIdleState::UpdateState() {
    if (!EnteredState || !nextState) return;
    if (Agents::StateMachine* machine = GetStateMachine()) machine->ChangeState(nextState.get());
}

}  // namespace Halcyra::GamePlay::Staff
