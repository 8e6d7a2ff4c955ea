#pragma once

namespace Engine::RunOrders {

// Run orders of the engine's component types (Component::RunOrder: lower first, 0 for every
// type not named here). The game's own, with these, are listed in game/core/GameRunOrders.h.

/// Navigation-surface source markers register before the builder collects them.
inline constexpr int NavMeshSource = -200;
/// The navigation builder, before the game's managers place agents on its mesh.
inline constexpr int NavMeshSurface = -102;
inline constexpr int Default = 0;
/// The camera brain's LateUpdate follows every other LateUpdate (targets have moved).
inline constexpr int CameraBrain = 10000;

}  // namespace Engine::RunOrders
