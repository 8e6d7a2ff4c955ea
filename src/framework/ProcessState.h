#pragma once

namespace Zember::Ostrin {

/// The engine's reset (Engine::ResetProcessState) followed by the framework's own list of
/// process-wide state: its static events, hooks and flags. A new framework static that a
/// run may change gets a line in this list.
void ResetProcessState();

}  // namespace Zember::Ostrin
