#pragma once

namespace Halcyra::GamePlay::Agents {

/// Who a character is.
enum class CharacterType { Guest = 0, Helper = 1, Player = 2 };

}  // namespace Halcyra::GamePlay::Agents
