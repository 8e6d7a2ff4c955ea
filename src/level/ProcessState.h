#pragma once

namespace Halcyra::Level {

/// The one reset of everything that lives for the process: the game's reset (which starts
/// with the framework's and the engine's) followed by the level's own state. Tests call it
/// around every test. A new static of the level gets a line here.
void ResetProcessState();

}  // namespace Halcyra::Level
