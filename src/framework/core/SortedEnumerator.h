#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"

namespace Zember::Ostrin {

/// A queue of not-yet-started routines ordered by priority (lower first); equal
/// priorities keep the order in which they were added.
class SortedEnumerator {
public:
    void AddListener(Engine::Routine action, int order);
    /// The stored routines in ascending priority; they stay owned by the queue.
    std::vector<Engine::Routine*> GetInvocationList();
    bool IsNull() const { return !_routinesWithPriority; }
    void SetNull() { _routinesWithPriority.reset(); }
    /// Priority keys in use, ascending (diagnostics and tests).
    std::vector<int> Keys() const;

private:
    std::unique_ptr<std::map<int, Engine::Routine>> _routinesWithPriority;
};

}  // namespace Zember::Ostrin
