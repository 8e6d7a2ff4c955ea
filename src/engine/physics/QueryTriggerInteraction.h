#pragma once

namespace Engine {

/// Whether a scene query (overlap, ray) reports trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

}  // namespace Engine
