#pragma once

namespace Halcyra {

/// The framework's reset (which starts with the engine's) followed by the game's own list
/// of process-wide state: the economy values, the static events and hooks of its systems and
/// the advert flags. A new game static that a run may change gets a line in this list.
void ResetProcessState();

}  // namespace Halcyra
