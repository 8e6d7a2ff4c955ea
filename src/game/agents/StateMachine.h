#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/agents/State.h"

namespace Halcyra::GamePlay::Agents {

/// Holds a character's current state, switches states by concrete type and updates the
/// current one every `frameLimit` frames. The concrete machines register their states at
/// creation and run before ordinary components.
class StateMachine : public Engine::Component {
public:
    Engine::Handle<State> startingState;  ///< Entered at start; may be empty.
    Engine::Handle<State> currentState;   ///< Empty until the first change.
    /// Every registered state by its concrete type; filled at creation.
    std::unordered_map<std::type_index, Engine::Handle<State>> StateMachineStates;
    int frameCounter = 0;  ///< Frames since the current state's last update.
    int frameLimit = 1;    ///< The current state updates once every this many frames. [>= 1]

    /// Guests' and helpers' machines run before ordinary components.
    int RunOrder() const override { return -8; }

    void Awake() override;
    /// A copied character starts in its own copy of the starting state.
    void OnCloned(const Engine::CloneContext& context) override;
    void Start() override;
    void Update() override;

    /// Leaves the current state (its exit routine starts on this machine) and enters `next`;
    /// an empty `next` is ignored.
    void ChangeState(State* next);
    /// Changes to the registered state of that type; logs "<type> Doesn't Contained as Key"
    /// when the character has none.
    void EnterState(std::type_index type);
    template <class T>
    void EnterState() {
        EnterState(std::type_index(typeid(T)));
    }
    template <class T>
    T* GetState() const {
        const auto it = StateMachineStates.find(std::type_index(typeid(T)));
        return it == StateMachineStates.end() ? nullptr : static_cast<T*>(it->second.get());
    }

protected:
    /// Adds `state` under its concrete type; a second state of one type is rejected.
    void Register(State& state);
    /// Collects the enabled states of base `S` on the character and its children, in scene
    /// order, and gives each this machine, the character's navigation agent and (through
    /// `bind`) the character's agent component of type `A`.
    template <class S, class A, class Bind>
    void RegisterStates(std::vector<Engine::Handle<S>>& validStates, Bind bind) {
        auto* agent = gameObject()->GetComponent<Engine::NavMeshAgent>();
        A* npc = gameObject()->GetComponent<A>();
        for (S* state : gameObject()->GetComponentsInChildren<S>()) {
            if (!state->enabled()) continue;
            validStates.emplace_back(state);
            state->SetExecutingStateMachine(this);
            state->SetNavigationAgent(agent);
            bind(*state, npc);
            Register(*state);
        }
    }
};

}  // namespace Halcyra::GamePlay::Agents
