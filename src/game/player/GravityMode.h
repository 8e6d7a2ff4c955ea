#pragma once

namespace Halcyra::GamePlay {

/// `Force`: gravity accelerates the fall while airborne. `Speed`: a constant fall speed
/// equal to gravity.
enum class GravityMode { Force = 0, Speed = 1 };

}  // namespace Halcyra::GamePlay
