/*
 * Keeps routines in an ordered map that is made by the first add and dropped on reset.
 */
#include "framework/core/SortedEnumerator.h"

namespace Zember::Ostrin {

void SortedEnumerator::AddListener(Engine::Routine action, int order) {
    if (!_routinesWithPriority) _routinesWithPriority = std::make_unique<std::map<int, Engine::Routine>>();
    while (_routinesWithPriority->count(order)) ++order;
    // With 5 and 6 taken, order 5 lands on 7.
    _routinesWithPriority->emplace(order, std::move(action));
}

std::vector<Engine::Routine*> SortedEnumerator::GetInvocationList() {
    std::vector<Engine::Routine*> out;
    if (!_routinesWithPriority) return out;
    // Map nodes do not move, so these pointers survive later adds but not SetNull.
    for (auto& [key, routine] : *_routinesWithPriority) out.push_back(&routine);
    return out;
}

std::vector<int> SortedEnumerator::Keys() const {
    std::vector<int> out;
    if (_routinesWithPriority)
        for (const auto& [key, routine] : *_routinesWithPriority) out.push_back(key);
    return out;
}

}  // namespace Zember::Ostrin
