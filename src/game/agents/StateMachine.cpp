/*
 * Runs a character's states: Start enters the starting state, Update ticks the current one, and
 * ChangeState swaps them through their exit and entry routines. Changing by type relies on the map
 * that the concrete machines fill in Awake.
 */
#include "game/agents/StateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/CloneContext.h"

namespace Halcyra::GamePlay::Agents {

namespace {
/// The class name as written, without its namespaces.
std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangled buffer comes from malloc, hence the free deleter.
    // "Halcyra::GamePlay::Agents::GuestState" ends up as "GuestState"; if demangling fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string name = status == 0 && full ? full.get() : type.name();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

void StateMachine::Awake() {
    currentState = {};
}

void StateMachine::OnCloned(const Engine::CloneContext& context) {
    startingState = context.Remap(startingState);
    currentState = context.Remap(currentState);
}

void StateMachine::Start() {
    if (State* first = startingState.get()) ChangeState(first);
}

void StateMachine::Update() {
    State* state = currentState.get();
    if (!state) return;
    // The clamp prevents a modulo by zero. With a limit of 3, frames 1 and 2 return here and frame
    // 3 updates, then the count restarts.
    if (++frameCounter % (frameLimit < 1 ? 1 : frameLimit) != 0) return;
    state->UpdateState();
    frameCounter = 0;
}

void StateMachine::ChangeState(State* next) {
    if (!next) return;
    // The exit routine is started but not awaited, so one that spans several frames can overlap
    // the next state's entry. Passing the current state leaves and re-enters it.
    if (State* current = currentState.get()) StartRoutine(current->ExitState());
    currentState = next;
    StartRoutine(next->EnterState());
}

void StateMachine::EnterState(std::type_index type) {
    const auto it = StateMachineStates.find(type);
    if (it == StateMachineStates.end() || !it->second) {
        Engine::Log::Error(TypeName(type) + " Doesn't Contained as Key", gameObject());
        return;
    }
    ChangeState(it->second.get());
}

void StateMachine::Register(State& state) {
    // try_emplace keeps the first state of a type; a later one stays in validStates but cannot be
    // reached by type.
    StateMachineStates.try_emplace(state.StateType(), &state);
}

}  // namespace Halcyra::GamePlay::Agents
