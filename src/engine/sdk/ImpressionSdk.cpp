/*
 * Keeps analytics events in one process-wide, mutex-guarded state and answers dependency checks
 * with a status that can be set beforehand. LogEvent stores events only while collection is
 * enabled, which it is not at the start or after Reset, so SetAnalyticsCollectionEnabled has to
 * come first. Readers get copies and hold no lock afterwards.
 */
#include "engine/sdk/ImpressionSdk.h"

#include <deque>
#include <mutex>

namespace Engine {
namespace {

struct ImpressionState {
    std::mutex mutex;  // the dependency check's answer may come from another thread
    bool enabled = false;
    ImpressionSdk::DependencyStatus status = ImpressionSdk::DependencyStatus::Available;
    std::deque<ImpressionSdk::Event> recent;
    int count = 0;
};

ImpressionState& Impressions() {
    static ImpressionState s;
    return s;
}

}  // namespace

void ImpressionSdk::CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done) {
    DependencyStatus status;
    {
        std::lock_guard lock(Impressions().mutex);
        status = Impressions().status;
    }
    // Called after the lock is released: the mutex is not recursive, so a callback that enables
    // collection or logs would otherwise deadlock.
    if (done) done(status);
}

void ImpressionSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(Impressions().mutex);
    Impressions().enabled = enabled;
}

bool ImpressionSdk::collectionEnabled() {
    std::lock_guard lock(Impressions().mutex);
    return Impressions().enabled;
}

void ImpressionSdk::LogEvent(std::string name, std::vector<std::pair<std::string, Value>> parameters) {
    ImpressionState& s = Impressions();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    ++s.count;
    // Only the stored events are capped: after 300 logged events Count gives 300 while Events
    // holds the last 256.
    if (s.recent.size() >= kRecentEvents) s.recent.pop_front();
    s.recent.push_back(Event{std::move(name), std::move(parameters)});
}

std::vector<ImpressionSdk::Event> ImpressionSdk::Events() {
    std::lock_guard lock(Impressions().mutex);
    return {Impressions().recent.begin(), Impressions().recent.end()};
}

int ImpressionSdk::Count() {
    std::lock_guard lock(Impressions().mutex);
    return Impressions().count;
}

void ImpressionSdk::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(Impressions().mutex);
    Impressions().status = status;
}

void ImpressionSdk::Reset() {
    ImpressionState& s = Impressions();
    std::lock_guard lock(s.mutex);
    s.enabled = false;
    s.status = DependencyStatus::Available;
    s.recent.clear();
    s.count = 0;
}

}  // namespace Engine
