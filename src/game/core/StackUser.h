#pragma once

namespace Halcyra::GamePlay {

/// Who carries a stack.
enum class StackUser { Player = 0, BellBoy = 1 };

}  // namespace Halcyra::GamePlay
