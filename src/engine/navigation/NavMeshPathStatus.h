#pragma once

namespace Engine {

/// State of an agent's current path.
enum class NavMeshPathStatus {
    PathComplete,  ///< The path ends at the destination.
    PathPartial,   ///< The destination cannot be reached; the path ends at the nearest reachable point.
    PathInvalid,   ///< No path: none was asked for, it is still being computed, or the search failed.
};

}  // namespace Engine
