/*
 * Records tracked events in one process-wide state behind a mutex: the latest ones in a bounded
 * deque, and a total that keeps counting after old events are pushed out.
 */
#include "engine/sdk/AttributionSdk.h"

#include <deque>
#include <mutex>

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    std::deque<AttributionSdk::Event> recent;
    int count = 0;
};

State& Get() {
    static State s;
    return s;
}

}  // namespace

void AttributionSdk::TrackEvent(Event event) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    ++s.count;
    if (s.recent.size() >= kRecentEvents) s.recent.pop_front();
    s.recent.push_back(std::move(event));
}

std::vector<AttributionSdk::Event> AttributionSdk::Events() {
    std::lock_guard lock(Get().mutex);
    // Copied under the lock, so later tracking does not change the caller's list.
    return {Get().recent.begin(), Get().recent.end()};
}

int AttributionSdk::Count() {
    std::lock_guard lock(Get().mutex);
    return Get().count;
}

void AttributionSdk::Reset() {
    std::lock_guard lock(Get().mutex);
    Get().recent.clear();
    Get().count = 0;
}

}  // namespace Engine
