#pragma once

#include "engine/scene/RunOrders.h"

namespace Halcyra::RunOrders {

// Every component run order of the game, lowest first (Component::RunOrder; a type not named
// here runs at Default). Engine values are the engine's own; a new ordered type adds a line.

inline constexpr int NavMeshSource = Engine::RunOrders::NavMeshSource;    // -200
inline constexpr int NavMeshSurface = Engine::RunOrders::NavMeshSurface;  // -102
/// Loads every savable before the managers start from that state.
inline constexpr int SaveManager = -10;
// Reserved for types still to come (no class uses them yet):
inline constexpr int GuestStateMachine = -8;
inline constexpr int HelperStateMachine = -8;
inline constexpr int FloorManager = -7;
inline constexpr int ElevatorManager = -6;
inline constexpr int ElevatorUI = -5;
inline constexpr int Default = Engine::RunOrders::Default;
inline constexpr int CameraBrain = Engine::RunOrders::CameraBrain;  // 10000

static_assert(NavMeshSource < NavMeshSurface && NavMeshSurface < SaveManager &&
                  SaveManager < GuestStateMachine && HelperStateMachine < FloorManager &&
                  FloorManager < ElevatorManager && ElevatorManager < ElevatorUI && ElevatorUI < Default &&
                  Default < CameraBrain,
              "the list above is kept in running order");

}  // namespace Halcyra::RunOrders
