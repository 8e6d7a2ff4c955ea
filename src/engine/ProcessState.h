#pragma once

namespace Engine {

/// Puts every piece of the engine's process-wide state back as a fresh process has it: the
/// one list of the engine's statics that a run can change. Tests call it (through the top
/// layer's reset) around every test, so that no test sees what another left behind.
///
/// A new engine static that a run may change gets a line here; state that empties itself
/// (registries of live objects, handles) or never changes meaning (id counters, caches of
/// files that do not change during a run) stays out and is named in docs/ARCHITECTURE.md.
void ResetProcessState();

}  // namespace Engine
