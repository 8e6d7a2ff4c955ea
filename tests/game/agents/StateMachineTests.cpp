/*
 * Checks the state machine that drives guests and helpers: which states it registers, in what
 * order it leaves and enters them, how often it updates them, and how a state steers its
 * navigation agent. Recording states write entries and exits to one shared journal and count their
 * updates, so order and pace can be compared with exact values. The tests call Build before they
 * place an agent, then add the agent and the states ahead of the machine, and step once to let the
 * starting state be entered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavTestWorld.h"
#include "game/agents/StateMachine.h"
#include "game/guests/GuestStateMachine.h"
#include "game/staff/HelperStateMachine.h"

namespace Halcyra::GamePlay::Agents {
namespace {

using Engine::GameObject;
using Engine::Vector3;

/// A guest state that records what the machine asks of it.
class Recording : public GuestState {
public:
    // Not owned, and null unless the fixture's Guest sets it; states added by hand in a test
    // record nothing.
    std::vector<std::string>* journal = nullptr;
    int updates = 0;
    // Not a coroutine itself, so the journal line is written at the moment of the call, before the
    // returned routine has run at all. The base routine still has to be handed back for the
    // machine to run.
    Engine::Routine EnterState() override {
        if (journal) journal->push_back("enter " + Name());
        return GuestState::EnterState();
    }
    // Leaves out the base update, so nothing but the test itself moves the agent or changes its
    // avoidance.
    void UpdateState() override { ++updates; }
    Engine::Routine ExitState() override {
        if (journal) journal->push_back("exit " + Name());
        return GuestState::ExitState();
    }
    virtual std::string Name() const { return "A"; }
};
// Inherits the recording but is a type of its own to the machine, which keeps one state per type.
class Walking : public Recording {
    std::string Name() const override { return "B"; }
};
// Not added to any object, so that a request for it must fail.
class Unused : public GuestState {
    void UpdateState() override {}
};
class Working : public HelperState {
public:
    int updates = 0;
    void UpdateState() override { ++updates; }
};

class StateMachineTest : public Engine::NavTest::NavWorldTest {
protected:
    /// A guest on the lobby floor with a machine and the two recording states.
    GameObject* Guest(bool withStart) {
        // The machine is added last, when the agent and both states are in place, and the starting
        // state is set before the step that enters it. The fixture's pointers are not owning and
        // refer to the latest guest.
        GameObject* go = GameObject::Create("Guest");
        go->transform()->setPosition(Floor(0, 5, 5));
        go->AddComponent<Engine::NavMeshAgent>();
        go->AddComponent<Guests::GuestAgent>();
        a = go->AddComponent<Recording>();
        b = go->AddComponent<Walking>();
        // One journal for both states, so that the order between them can be seen.
        a->journal = b->journal = &journal;
        machine = go->AddComponent<GuestStateMachine>();
        if (withStart) machine->startingState = a;
        world.Step();
        return go;
    }
    std::vector<std::string> journal;
    Recording* a = nullptr;
    Walking* b = nullptr;
    GuestStateMachine* machine = nullptr;
};

TEST_F(StateMachineTest, RegistersTheStatesWithTheirReferencesAndStartsTheStartingState) {
    Build(1);
    GameObject* guest = Guest(true);
    EXPECT_EQ(machine->StateMachineStates.size(), 2u);
    EXPECT_EQ(machine->validStates.size(), 2u);
    EXPECT_EQ(a->GetStateMachine(), machine);
    EXPECT_EQ(a->NavigationAgent(), guest->GetComponent<Engine::NavMeshAgent>());
    EXPECT_EQ(a->GuestAgent(), guest->GetComponent<Guests::GuestAgent>());
    EXPECT_EQ(machine->currentState.get(), a);
    EXPECT_TRUE(a->EnteredState);
    EXPECT_EQ(journal, std::vector<std::string>{"enter A"});
    EXPECT_EQ(machine->frameLimit, 1);
    // The first step may already have updated the state, so only the difference is compared.
    const int before = a->updates;
    world.RunFrames(3);
    EXPECT_EQ(a->updates - before, 3) << "guests update every frame";
}

TEST_F(StateMachineTest, WithoutAStartingStateNothingRunsUntilAStateIsAskedFor) {
    Build(1);
    Guest(false);
    world.RunFrames(5);
    EXPECT_FALSE(machine->currentState);
    EXPECT_TRUE(journal.empty());
    machine->EnterState<Walking>();
    world.RunFrames(2);
    EXPECT_EQ(machine->currentState.get(), b);
    // Two frames give two updates: entering a state from outside does not cost it a frame.
    EXPECT_EQ(b->updates, 2);
}

TEST_F(StateMachineTest, ChangesLeaveTheOldStateFirstAndTheSameTypeRunsExitThenEntry) {
    Build(1);
    Guest(true);
    machine->EnterState<Walking>();
    // Asking for the current type again is not ignored; the state is left and entered once more,
    // which adds "exit B", "enter B" to the journal. No step is needed, since the changes happen
    // within the calls.
    machine->EnterState<Walking>();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B", "enter B"}));
    // Leaving has to clear both the entered mark and the frame count, so that a later entry starts
    // afresh.
    EXPECT_FALSE(a->EnteredState);
    EXPECT_EQ(a->frameCounter, 0);
    // A null state is ignored and the current one is kept.
    machine->ChangeState(nullptr);
    EXPECT_EQ(machine->currentState.get(), b);
}

TEST_F(StateMachineTest, AnUnknownTypeIsLoggedAndTheStateStays) {
    Build(1);
    Guest(true);
    Engine::LogCapture log;
    machine->EnterState<Unused>();
    EXPECT_TRUE(log.Contains("Unused Doesn't Contained as Key"));
    EXPECT_EQ(machine->currentState.get(), a);
}

TEST_F(StateMachineTest, ASecondStateOfOneTypeAndADisabledStateAreNotRegistered) {
    Build(1);
    GameObject* go = GameObject::Create("Guest");
    go->AddComponent<Recording>();
    GameObject* child = GameObject::Create("Extra", go->transform());
    child->AddComponent<Recording>();
    auto* off = child->AddComponent<Walking>();
    // Disabled before the machine is added, so it is already off when states are gathered.
    off->setEnabled(false);
    auto* m = go->AddComponent<GuestStateMachine>();
    world.Step();
    // Three states exist, but the second Recording repeats a type and the Walking is disabled,
    // which leaves one.
    EXPECT_EQ(m->StateMachineStates.size(), 1u);
    EXPECT_EQ(m->GetState<Recording>(), go->GetComponent<Recording>()) << "the first in scene order";
    EXPECT_EQ(m->GetState<Walking>(), nullptr);
}

TEST_F(StateMachineTest, WithoutAnAgentAStateIsNeverEntered) {
    Build(1);
    GameObject* go = GameObject::Create("Ghost");
    // The object has no navigation agent and no guest agent, so even a valid starting state must
    // stay unentered.
    auto* state = go->AddComponent<Recording>();
    auto* m = go->AddComponent<GuestStateMachine>();
    m->startingState = state;
    world.RunFrames(3);
    EXPECT_FALSE(state->EnteredState);
}

TEST_F(StateMachineTest, HelperMachinesUpdateEveryThreeToSixFramesCountedFromTheLastUpdate) {
    Build(1);
    std::vector<int> limits;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Helper");
        go->AddComponent<Working>();
        // Read straight after the component is added, so the limit has to be drawn by then.
        limits.push_back(go->AddComponent<HelperStateMachine>()->frameLimit);
    }
    bool seen3 = false, seen6 = false;
    for (const int limit : limits) {
        EXPECT_GE(limit, 3);
        EXPECT_LE(limit, 6);
        seen3 |= limit == 3;
        seen6 |= limit == 6;
    }
    // With four values drawn evenly, 40 helpers miss a given end about once in 100,000 runs (0.75
    // to the power of 40).
    EXPECT_TRUE(seen3 && seen6) << "both ends are drawn";
    GameObject* go = GameObject::Create("Helper");
    go->transform()->setPosition(Floor(0, 5, 5));
    go->AddComponent<Engine::NavMeshAgent>();
    auto* working = go->AddComponent<Working>();
    auto* m = go->AddComponent<HelperStateMachine>();
    m->startingState = working;
    world.Step();
    // Replaces the random limit after the first step, so that the frames below can be counted
    // exactly.
    m->frameLimit = 4;
    m->frameCounter = 0;
    std::vector<int> seen;
    for (int f = 1; f <= 12; ++f) {
        world.Step();
        seen.push_back(working->updates);
    }
    // With a limit of 4 the updates fall on frames 4, 8 and 12. The count restarts at each update.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));
}

TEST_F(StateMachineTest, ADestinationOffTheSurfaceKeepsTheOldPath) {
    Build(1);
    Guest(true);
    a->SetDestination(Floor(0, 20, 5));
    Engine::NavMeshAgent* agent = a->NavigationAgent();
    ASSERT_NE(agent, nullptr);
    // The destination as the agent reports it, kept to show that the failed request below leaves
    // it alone.
    const Vector3 first = agent->destination();
    EXPECT_FALSE(agent->isStopped());
    // Three units beyond the lobby's far wall, well away from any surface point.
    a->SetDestination(Vector3{layout.width + 3.0f, 0.0f, 5.0f});
    // Holds the result of the last surface search; with no hit, the agent's destination is not
    // touched.
    EXPECT_FALSE(a->hit.hit);
    EXPECT_TRUE(Near(agent->destination(), first, 1e-4f));
    // The calls from here on have no expectation: a disabled agent and a null target simply have
    // to be tolerated.
    agent->setEnabled(false);
    a->SetDestination(Floor(0, 8, 5));
    agent->setEnabled(true);
    // A typed pointer, so that the call picks the overload for a game object and not the one for a
    // position.
    GameObject* none = nullptr;
    a->SetDestination(none);
}

TEST_F(StateMachineTest, TheStuckCheckSwitchesAvoidanceByTheDistanceMovedEveryFourthCall) {
    Build(1);
    Guest(true);
    Engine::NavMeshAgent* agent = a->NavigationAgent();
    ASSERT_NE(agent, nullptr);
    using Engine::ObstacleAvoidanceType;
    // Entry left the counter at 3: the first call checks, against the zero position.
    a->frameCounter = 3;
    a->oldPosition = {};
    agent->setObstacleAvoidanceType(ObstacleAvoidanceType::None);
    a->ObstacleAvoidance();
    // The agent stands far from the zero position, so it counts as moved and avoidance goes from
    // None to HighQuality.
    EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::HighQuality);
    EXPECT_EQ(a->frameCounter, 0);
    // Standing still: the next three calls do nothing, the fourth switches avoidance off.
    for (int i = 0; i < 3; ++i) a->ObstacleAvoidance();
    EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::HighQuality);
    // The check above stored the agent's position, so this fourth call measures no movement.
    a->ObstacleAvoidance();
    EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::None);
    // A level set elsewhere is left as it is once the agent moves.
    agent->setObstacleAvoidanceType(ObstacleAvoidanceType::LowQuality);
    agent->Warp(Floor(0, 9, 5));
    // The fourth call sees the jump made by Warp. Movement lifts avoidance out of None, as above,
    // but does not overwrite another level.
    for (int i = 0; i < 4; ++i) a->ObstacleAvoidance();
    EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::LowQuality);
}

}  // namespace
}  // namespace Halcyra::GamePlay::Agents
