/*
 * Runs navigation agents over surfaces built from a small multi-storey layout and checks their
 * path state, movement, warping, avoidance and reaction to a changed surface. A test builds the
 * surface, spawns agents at points from Floor(storey, x, z), orders a destination and then
 * advances the world. A first destination is accepted at once, but its path stays pending until a
 * step computes it. Walks run until Arrived holds or a time limit in seconds expires. Where an
 * order is refused or a rebuild takes something away, the tests also read the log, so the message
 * fragments are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestWorld.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Engine::NavTest {
namespace {

class NavMeshAgentTest : public NavWorldTest {
protected:
    // A pending path does not count as arrival. Neither does having no path, because the remaining
    // distance is then infinite and fails the comparison.
    static bool Arrived(const NavMeshAgent* a, float within) {
        return !a->pathPending() && a->remainingDistance() <= within;
    }
};

TEST_F(NavMeshAgentTest, WalksUpTheStairToTheNextStorey) {
    Build(2);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    ASSERT_TRUE(a->isOnNavMesh());
    const Vector3 goal = Floor(1, 35, 5);
    ASSERT_TRUE(a->SetDestination(goal));
    bool usedStair = false;
    // Starts far below the layout so that the first sampled height replaces it.
    float highest = -1e9f;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = a->transform()->position();
            // The height band excludes both floors: crossing the footprint at ground level does
            // not count, so the flag shows that the agent was on its way up the stair.
            const bool overStairwell =
                p.x > layout.stairX && p.x < layout.stairX + layout.stairLength && p.z > layout.stairZ;
            if (overStairwell && p.y > 0.5f && p.y < 3.0f) usedStair = true;
            // Sampled in the predicate during the walk, because the final position alone would not
            // show an agent that rose above the upper floor on the way.
            highest = std::max(highest, p.y);
            return Arrived(a, 0.1f);
        },
        30.0);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(usedStair);
    EXPECT_LE(highest, layout.storeyHeight + 0.1f);
    EXPECT_TRUE(Near(a->transform()->position(), goal, 0.15f));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // And back down.
    ASSERT_TRUE(a->SetDestination(Floor(0, 30, 3)));
    EXPECT_TRUE(RunUntil([&] { return Arrived(a, 0.1f); }, 30.0));
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.1f);
}

// Follows one agent through its states: no path, pending, known path, and no path again after the
// reset. The distance is infinite in each state except the known path.
TEST_F(NavMeshAgentTest, PathStateAndRemainingDistance) {
    Build(1);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    // From x = 5 to x = 25 is a 20 unit walk. One step covers little of it, hence the 0.2
    // tolerance on the distance below.
    ASSERT_TRUE(a->SetDestination(Floor(0, 25, 5)));
    EXPECT_TRUE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));  // unknown until the path is
    world.Step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // A straight walk: the path length is the straight distance, less this frame's step.
    const float expected = Vector3::Distance(a->transform()->position(), a->destination());
    EXPECT_NEAR(a->remainingDistance(), expected, 0.02f);
    EXPECT_NEAR(a->remainingDistance(), 20.0f, 0.2f);
    // The distance falls at the walking speed once it is reached.
    world.RunFor(3.0);
    const float before = a->remainingDistance();
    world.RunFor(1.0);
    EXPECT_NEAR(before - a->remainingDistance(), a->speed(), 0.1f);
    // The path goes at once, with no step in between, but the velocity needs time to fall.
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    world.RunFor(2.0);  // brakes to a stand
    EXPECT_LT(a->velocity().Magnitude(), 0.01f);
}

// Each case walks its own lane, 15 units long and 6 units from the last, so agents that already
// stand at their goal are not in the way of the next.
TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistance) {
    Build(1);
    struct Case {
        float stoppingDistance;
        float speed;
    };
    const Case cases[] = {{0.0f, 3.5f}, {1.25f, 3.5f}, {2.5f, 5.0f}, {3.5f, 7.0f}};
    float x = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        NavMeshAgentSettings s;
        s.stoppingDistance = c.stoppingDistance;
        s.speed = c.speed;
        NavMeshAgent* a = Spawn(Floor(0, x, 2), s);
        ASSERT_TRUE(a->SetDestination(Floor(0, x, 17)));
        // The slowest case needs about 15 / 3.5 = 4.3 s plus speeding up and braking, so each
        // agent is at rest by now.
        world.RunFor(8.0);
        EXPECT_LT(a->velocity().Magnitude(), 0.05f);
        EXPECT_FALSE(a->pathPending());
        // Arriving does not clear the path, so the remaining distance can still be read.
        EXPECT_TRUE(a->hasPath());
        // Braking aims at the stopping distance; the last frames of deceleration and the
        // arrival slow-down leave it at most a little short of it.
        EXPECT_LE(a->remainingDistance(), c.stoppingDistance + 0.05f);
        // For a stopping distance of 2.5 the accepted range is 2.2 to 2.55. For 0 the lower bound
        // is negative and the upper one does the work.
        EXPECT_GE(a->remainingDistance(), c.stoppingDistance - 0.3f);
        x += 6;
    }
}

TEST_F(NavMeshAgentTest, StopFlagBrakesButKeepsThePath) {
    Build(1);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    ASSERT_TRUE(a->SetDestination(Floor(0, 35, 5)));
    world.RunFor(2.0);
    a->setIsStopped(true);
    world.RunFor(1.0);  // 3.5 units/s at 8 units/s² stops within 0.44 s
    EXPECT_LT(a->velocity().Magnitude(), 0.01f);
    // Taken once the agent is at rest, so the second after it shows whether a stopped agent
    // creeps.
    const Vector3 held = a->transform()->position();
    world.RunFor(1.0);
    EXPECT_TRUE(Near(a->transform()->position(), held, 0.01f));
    EXPECT_TRUE(a->hasPath());
    // Of the 30 units, two seconds of walking use at most 7 and braking about 3.5² / (2 · 8) ≈
    // 0.8, which leaves more than 22.
    EXPECT_GT(a->remainingDistance(), 20.0f);
    // No new destination is given: clearing the flag is enough to resume on the kept path.
    a->setIsStopped(false);
    EXPECT_TRUE(RunUntil([&] { return Arrived(a, 0.1f); }, 15.0));
}

TEST_F(NavMeshAgentTest, DestinationOffTheSurfaceIsRefusedOrSnapped) {
    Build(2);
    NavMeshAgent* a = Spawn(Floor(1, 25, 5));
    const Vector3 first = Floor(1, 35, 5);
    ASSERT_TRUE(a->SetDestination(first));
    world.Step();
    // Created after the valid order, so it holds messages from the cases alone.
    LogCapture logs;
    struct Case {
        const char* what;
        Vector3 target;
        bool accepted;
    };
    // The refused targets come first because they are compared with the original destination,
    // which the accepted one replaces. Heights of 2 and 3 above the storey bracket how far below a
    // point the surface is still found.
    const Case cases[] = {
        {"3 above the top storey", {30, layout.storeyHeight + 3.0f, 5}, false},
        {"far outside", {200, 0, 200}, false},
        {"not a number", {std::nanf(""), 0, 0}, false},
        {"2 above the top storey", {30, layout.storeyHeight + 2.0f, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from an earlier refusal would satisfy the check for a later
        // case.
        logs.Clear();
        EXPECT_EQ(a->SetDestination(c.target), c.accepted);
        // Works in both directions: a refusal must name the call in the log and an accepted order
        // must not.
        EXPECT_EQ(logs.ContainsFragment("SetDestination"), !c.accepted);
        if (c.accepted) {
            // Snapped to the storey's surface below the point.
            EXPECT_NEAR(a->destination().x, 30.0f, 0.01f);
            EXPECT_NEAR(a->destination().y, layout.storeyHeight, 0.06f);
        } else {
            // The refused call leaves the previous path alone.
            EXPECT_TRUE(Near(a->destination(), first, 0.1f));
        }
    }
}

TEST_F(NavMeshAgentTest, DisabledAgentStandsStillAndRefusesOrders) {
    Build(1);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    ASSERT_TRUE(a->SetDestination(Floor(0, 35, 5)));
    world.RunFor(1.0);
    a->setEnabled(false);
    // Read straight after disabling: unlike the stop flag, which lets the agent brake, disabling
    // leaves no run-out, and the velocity below is exactly zero.
    const Vector3 held = a->transform()->position();
    world.RunFor(2.0);
    EXPECT_TRUE(Near(a->transform()->position(), held, 1e-5f));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->velocity().Magnitude(), 0.0f);
    {
        LogCapture logs;
        EXPECT_FALSE(a->SetDestination(Floor(0, 35, 5)));
        EXPECT_TRUE(logs.ContainsFragment("is not enabled; SetDestination"));
    }
    // The surface test still answers for where the agent would be placed, so that a
    // caller can wait for the surface before enabling it.
    EXPECT_TRUE(a->isOnNavMesh());
    // No step runs before the check, so the answer has to come from the transform as it is now.
    a->transform()->setPosition({200, 0, 200});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_TRUE(a->Warp(held));  // a disabled agent's warp moves its transform
    EXPECT_TRUE(Near(a->transform()->position(), held, 0.06f));
    a->setEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());  // disabling dropped the path
    ASSERT_TRUE(a->SetDestination(Floor(0, 35, 5)));
    EXPECT_TRUE(RunUntil([&] { return Arrived(a, 0.1f); }, 15.0));

    // An inactive object counts as disabled.
    a->gameObject()->SetActive(false);
    const Vector3 parked = a->transform()->position();
    world.RunFor(1.0);
    EXPECT_TRUE(Near(a->transform()->position(), parked, 1e-5f));
}

// The agent is under way with a path up the stair, so a failed warp has something to disturb and a
// successful one has a velocity to clear.
TEST_F(NavMeshAgentTest, WarpMovesOntoTheSurfaceOrChangesNothing) {
    Build(2);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    const Vector3 goal = Floor(1, 35, 5);
    ASSERT_TRUE(a->SetDestination(goal));
    world.RunFor(1.0);
    struct Case {
        const char* what;
        Vector3 to;
        bool ok;
    };
    // The failures come first, while the agent is still on storey 0. The point 0.4 above storey 1
    // is close enough to snap down, but the one at 1.75 belongs to neither floor.
    const Case cases[] = {
        {"far outside", {200, 0, 200}, false},
        {"in the air between storeys", {30, 1.75f, 5}, false},
        {"onto storey 1 (as an elevator does)", {25, layout.storeyHeight + 0.4f, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 before = a->transform()->position();
        EXPECT_EQ(a->Warp(c.to), c.ok);
        if (c.ok) {
            EXPECT_NEAR(a->transform()->position().x, c.to.x, 0.01f);
            EXPECT_NEAR(a->transform()->position().y, layout.storeyHeight, 0.06f);
            // Checked before any step, so the warp itself has to clear the velocity.
            EXPECT_EQ(a->velocity().Magnitude(), 0.0f);
        } else {
            // Exact equality is possible because no step runs between the two readings and a
            // failed warp must not write the position.
            EXPECT_EQ(a->transform()->position(), before);
        }
        EXPECT_TRUE(a->isOnNavMesh());
    }
    // The destination survives the warp: the agent now walks there along storey 1.
    EXPECT_TRUE(Near(a->destination(), goal, 0.1f));
    // From {25, 8} to {35, 5} is about 10.4 units, or three seconds at 3.5 units/s, so the limit
    // leaves ample time without the stair.
    EXPECT_TRUE(RunUntil([&] { return Arrived(a, 0.1f); }, 10.0));
    EXPECT_NEAR(a->transform()->position().y, layout.storeyHeight, 0.06f);
}

TEST_F(NavMeshAgentTest, ObstacleAvoidanceLevelsMapToCrowdPresets) {
    Build(1);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    struct Case {
        ObstacleAvoidanceType type;
        bool avoidance;
        int preset, divs, rings, depth;
    };
    // None shares the numbers of the lowest level and differs by the avoidance flag. It appears
    // again after the highest level to show that switching off also takes the preset back to 0.
    const Case cases[] = {
        {ObstacleAvoidanceType::None, false, 0, 5, 2, 1},
        {ObstacleAvoidanceType::LowQuality, true, 0, 5, 2, 1},
        {ObstacleAvoidanceType::MedQuality, true, 1, 5, 2, 2},
        {ObstacleAvoidanceType::GoodQuality, true, 2, 7, 2, 3},
        {ObstacleAvoidanceType::HighQuality, true, 3, 7, 3, 3},
        {ObstacleAvoidanceType::None, false, 0, 5, 2, 1},
    };
    auto* sys = NavigationSystem::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        a->setObstacleAvoidanceType(c.type);
        world.Step();  // parameters reach the crowd in the navigation step
        const auto p = sys->CrowdParamsOf(*a);
        // Asserted first, since the values compared below are meant for an agent that is in the
        // crowd.
        ASSERT_TRUE(p.inCrowd);
        EXPECT_EQ(p.avoidance, c.avoidance);
        EXPECT_EQ(p.avoidancePreset, c.preset);
        EXPECT_EQ(p.adaptiveDivs, c.divs);
        EXPECT_EQ(p.adaptiveRings, c.rings);
        EXPECT_EQ(p.adaptiveDepth, c.depth);
    }
}

// Runs the same head-on meeting twice, without avoidance and then with the highest level, in lanes
// 8 units apart so that the second pair does not meet the first.
TEST_F(NavMeshAgentTest, AvoidanceSteersAroundOncomingAgentsEarly) {
    Build(1);
    // Lateral offset of each agent from its line when the two are first 2 units apart
    // (contact is at 1, their two radii).
    float offsetAtTwo[2] = {0, 0};
    const ObstacleAvoidanceType types[2] = {ObstacleAvoidanceType::None, ObstacleAvoidanceType::HighQuality};
    for (int i = 0; i < 2; ++i) {
        NavMeshAgentSettings s;
        s.obstacleAvoidanceType = types[i];
        const float z = 4.0f + 8.0f * static_cast<float>(i);
        NavMeshAgent* left = Spawn(Floor(0, 5, z), s);
        // The second line is shifted by 0.1, so the two agents do not meet exactly head-on.
        NavMeshAgent* right = Spawn(Floor(0, 35, z + 0.1f), s);
        ASSERT_TRUE(left->SetDestination(Floor(0, 35, z)));
        ASSERT_TRUE(right->SetDestination(Floor(0, 5, z + 0.1f)));
        // Stops at the first sample in which the pair is closer than 2 units, before contact, so
        // the offset measured next comes from steering and not from pushing.
        ASSERT_TRUE(RunUntil(
            [&] {
                return Vector3::Distance(left->transform()->position(), right->transform()->position()) <
                       2.0f;
            },
            10.0));
        // Adds up how far both agents have left their own lines; the 0.1 is subtracted because the
        // right agent's line lies that much further along z.
        offsetAtTwo[i] = std::fabs(left->transform()->position().z - z) +
                         std::fabs(right->transform()->position().z - z - 0.1f);
        // Even the pair without avoidance has to get past each other and reach both goals.
        EXPECT_TRUE(RunUntil([&] { return Arrived(left, 0.1f) && Arrived(right, 0.1f); }, 20.0)) << i;
    }
    EXPECT_LT(offsetAtTwo[0], 0.05f);  // straight at each other until they touch
    EXPECT_GT(offsetAtTwo[1], 0.3f);   // already making way
}

TEST_F(NavMeshAgentTest, RetargetingEveryFrameKeepsAKnownPath) {
    // A follower that re-targets a walking carrier whenever no path is pending (as the
    // guests' follow state does) must see its path, and so its arrival, every frame.
    Build(1);
    NavMeshAgentSettings s;
    s.speed = 7;
    s.acceleration = 20;
    NavMeshAgent* follower = Spawn(Floor(0, 5, 5), s);
    Vector3 carrier = Floor(0, 15, 5);
    int pendingFrames = 0;
    bool halted = false;
    // Six seconds of frames at 60 per second. The gap starts at 10 and closes at about 7 − 2 = 5
    // units/s, so the 3.5 limit is reached after roughly a second and a half.
    for (int f = 0; f < 60 * 6 && !halted; ++f) {
        world.Step();
        // Walks 2 units/s; six seconds take it from 15 to 27 at most, so the cap at 30 is not
        // reached.
        carrier.x = std::min(carrier.x + 2.0f / 60.0f, 30.0f);
        if (follower->pathPending()) {
            ++pendingFrames;
            continue;
        }
        ASSERT_TRUE(follower->SetDestination(carrier));
        // Read in the same frame as the new order. If retargeting made the distance unknown, it
        // would be infinite here and the follower would not halt.
        if (follower->remainingDistance() <= 3.5f) halted = true;
    }
    EXPECT_TRUE(halted);
    EXPECT_LE(pendingFrames, 1);  // only the very first path is computed in a later frame
}

TEST_F(NavMeshAgentTest, OutsideMovesAreFollowed) {
    Build(2);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    const Vector3 goal = Floor(0, 35, 5);
    ASSERT_TRUE(a->SetDestination(goal));
    world.RunFor(1.0);
    // A short push slides along the surface, a jump re-places the agent; either way it
    // keeps its destination.
    a->transform()->Translate({0, 0, 0.5f});
    world.Step();
    EXPECT_TRUE(a->hasPath() || a->pathPending());
    a->transform()->setPosition(Floor(0, 20, 15));
    world.Step();
    // Shows that the agent continues from the new place and is not pulled back to where its
    // simulation had been.
    EXPECT_NEAR(a->transform()->position().z, 15.0f, 0.2f);
    EXPECT_TRUE(RunUntil([&] { return Arrived(a, 0.1f); }, 15.0));
    EXPECT_TRUE(Near(a->transform()->position(), goal, 0.15f));
}

// Orders are refused while the agent has no surface under it. The message differs from the one for
// a disabled agent, so a caller can tell the two apart.
TEST_F(NavMeshAgentTest, AgentOffTheSurfaceWaitsAndJoinsWhenMovedOnIt) {
    Build(1);
    LogCapture logs;
    NavMeshAgent* a = Spawn({200, 0, 200});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination(Floor(0, 10, 10)));
    EXPECT_TRUE(logs.ContainsFragment("is not on the navigation surface; SetDestination"));
    world.Step();
    EXPECT_FALSE(a->isOnNavMesh());
    // Moving the transform is enough: there is no warp or re-enabling, and the next step takes the
    // agent in.
    a->transform()->setPosition(Floor(0, 5, 5));
    world.Step();
    EXPECT_TRUE(a->isOnNavMesh());
}

// One agent keeps its transform still while the simulation walks on; the other uses the defaults
// and shows that walking turns it. They walk 10 units apart in z.
TEST_F(NavMeshAgentTest, UpdatePositionAndRotationFlags) {
    Build(1);
    NavMeshAgentSettings s;
    s.updatePosition = false;
    NavMeshAgent* still = Spawn(Floor(0, 5, 5), s);
    NavMeshAgent* turner = Spawn(Floor(0, 5, 15));
    ASSERT_TRUE(still->SetDestination(Floor(0, 20, 5)));
    ASSERT_TRUE(turner->SetDestination(Floor(0, 20, 15)));  // along +x
    const Vector3 start = still->transform()->position();
    world.RunFor(2.0);
    // Exact equality, because nothing may write this transform; the progress appears in
    // nextPosition instead.
    EXPECT_EQ(still->transform()->position(), start);
    EXPECT_GT(still->nextPosition().x, 8.0f);  // the simulation moved on
    // Facing +x is a yaw of 90 degrees in the left-handed engine.
    EXPECT_NEAR(turner->transform()->eulerAngles().y, 90.0f, 2.0f);
}

TEST_F(NavMeshAgentTest, CrowdGrowsForManyAgents) {
    Build(1);
    std::vector<NavMeshAgent*> agents;
    // Fills 5 rows of 30: x runs from 2 to 2 + 29 · 1.2 = 36.8 and z from 1.5 to 7.5. The spacing
    // is wider than an agent's diameter of 1, so none start out overlapping.
    for (int i = 0; i < 150; ++i)
        agents.push_back(Spawn(
            Floor(0, 2.0f + static_cast<float>(i % 30) * 1.2f, 1.5f + static_cast<float>(i / 30) * 1.5f)));
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    // The first agent was added before the growth, so its getting a path shows that earlier agents
    // still work afterwards.
    ASSERT_TRUE(agents.front()->SetDestination(Floor(0, 20, 14)));
    world.Step();
    EXPECT_TRUE(agents.front()->hasPath());
}

// ---------------------------------------------------------------- rebuilds

class NavMeshAgentRebuildTest : public NavMeshAgentTest {};

TEST_F(NavMeshAgentRebuildTest, AgentsKeepWalkingToTheirTargetsAcrossAnAsyncRebuild) {
    Build(3, 2);  // storey 2 closed
    struct Walk {
        NavMeshAgent* agent;
        Vector3 goal;
    };
    // Covers a walk up the stair, one along the ground floor, one down the stair and one along
    // storey 1, so the rebuild meets agents on both floors and heading both ways.
    std::vector<Walk> walks = {
        {Spawn(Floor(0, 5, 5)), Floor(1, 35, 5)},
        {Spawn(Floor(0, 35, 15)), Floor(0, 5, 3)},
        {Spawn(Floor(1, 30, 5)), Floor(0, 30, 10)},
        {Spawn(Floor(1, 25, 10)), Floor(1, 5, 5)},
    };
    for (auto& w : walks) ASSERT_TRUE(w.agent->SetDestination(w.goal));
    // Storey 2 is too far from storey 1's surface to be a destination yet.
    NavMeshAgent* climber = walks[3].agent;
    // The refusal leaves the climber's accepted walk in place; its goal is checked again after the
    // swap.
    EXPECT_FALSE(climber->SetDestination(Floor(2, 30, 5)));
    world.RunFor(1.5);

    // Open storey 2 and rebuild while everyone walks.
    storeys_[2]->SetActive(true);
    surface->RebuildAsync();
    world.Step();
    // Waiting for the background job fixes the moment of the swap: without it, the step below
    // might run before the result is ready.
    NavigationSystem::Current()->WaitForRebuildJob();
    // Starts just before the swap, so the empty log checked later means that the swap itself
    // reported no lost agent or destination.
    LogCapture logs;
    world.Step();  // swap
    // The first build counts as 1, so 2 proves that the new surface is in use before the agents
    // are examined.
    ASSERT_EQ(surface->buildCount(), 2);
    for (auto& w : walks) {
        EXPECT_TRUE(w.agent->isOnNavMesh());
        // Either is accepted: the agent may still be waiting for a path over the new surface, but
        // it must not have dropped its order.
        EXPECT_TRUE(w.agent->hasPath() || w.agent->pathPending());
        EXPECT_TRUE(Near(w.agent->destination(), w.goal, 0.1f));
    }
    EXPECT_TRUE(logs.Records().empty());
    EXPECT_TRUE(RunUntil(
        [&] {
            for (auto& w : walks)
                if (!Arrived(w.agent, 0.1f)) return false;
            return true;
        },
        40.0));
    for (auto& w : walks) EXPECT_TRUE(Near(w.agent->transform()->position(), w.goal, 0.15f));

    // The new storey is walkable and reached over the new stair.
    ASSERT_TRUE(climber->SetDestination(Floor(2, 30, 5)));
    EXPECT_TRUE(RunUntil([&] { return Arrived(climber, 0.1f); }, 40.0));
    EXPECT_NEAR(climber->transform()->position().y, 2 * layout.storeyHeight, 0.06f);
}

// Two agents lose different things when storey 1 goes: the walker on storey 0 loses its goal, and
// the one upstairs loses the floor under it.
TEST_F(NavMeshAgentRebuildTest, RemovedFloorIsReportedNotSilentlyLost) {
    Build(2);
    NavMeshAgent* walker = Spawn(Floor(0, 5, 5));
    NavMeshAgent* upstairs = Spawn(Floor(1, 30, 5));
    ASSERT_TRUE(walker->SetDestination(Floor(1, 35, 5)));
    ASSERT_TRUE(upstairs->SetDestination(Floor(1, 35, 8)));
    world.RunFor(0.5);
    storeys_[1]->SetActive(false);
    LogCapture logs;
    // This build is synchronous, so the agents are checked straight after it without a step.
    ASSERT_TRUE(surface->BuildNavMesh());
    // The walker keeps its place but its destination is gone; the agent upstairs has
    // nowhere to stand. Both say so.
    EXPECT_TRUE(walker->isOnNavMesh());
    EXPECT_FALSE(walker->hasPath());
    EXPECT_TRUE(logs.ContainsFragment("lost its destination"));
    EXPECT_FALSE(upstairs->isOnNavMesh());
    EXPECT_TRUE(logs.ContainsFragment("is off the rebuilt navigation surface"));
    // Reopening puts the agent upstairs back with its destination.
    storeys_[1]->SetActive(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(upstairs->isOnNavMesh());
    // No destination is set again after the reopening, so arriving shows that the agent kept its
    // order while it had no surface.
    EXPECT_TRUE(RunUntil([&] { return Arrived(upstairs, 0.1f); }, 10.0));
}

TEST_F(NavMeshAgentRebuildTest, SurfaceGoneLeavesAgentsOffTheSurface) {
    Build(1);
    NavMeshAgent* a = Spawn(Floor(0, 5, 5));
    ASSERT_TRUE(a->SetDestination(Floor(0, 35, 5)));
    world.RunFor(0.5);
    world.Destroy(surface->gameObject());
    // The checks follow a step, so the destruction has taken effect and the agents have met the
    // missing surface.
    world.Step();
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    const Vector3 held = a->transform()->position();
    world.RunFor(1.0);
    // With no surface the agent must neither coast on its old velocity nor fall, so the position
    // has to match exactly.
    EXPECT_EQ(a->transform()->position(), held);
}

}  // namespace
}  // namespace Engine::NavTest
