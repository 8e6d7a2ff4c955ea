#include "game/staff/HelperIdleState.h"

#include "engine/routines/Waits.h"
#include "game/agents/StateMachine.h"

namespace Halcyra::GamePlay::Staff {

Engine::Routine HelperIdleState::EnterState() {
    EnteredState = false;
    Engine::Handle<Staff::HelperAgent> helper(HelperAgent());
    co_await Engine::WaitUntil([helper] { return helper && helper->IsHired; });
    co_await Engine::WaitForSeconds{waitDuration};
    co_await State::EnterState();
}

void HelperIdleState::UpdateState() {
    if (!EnteredState || !nextState) return;
    if (Agents::StateMachine* machine = GetStateMachine()) machine->ChangeState(nextState.get());
}

}  // namespace Halcyra::GamePlay::Staff
