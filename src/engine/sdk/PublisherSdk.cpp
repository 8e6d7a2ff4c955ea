/*
 * Keeps the publisher SDK's readiness state and its log of analytics events in one process-wide
 * SdkState guarded by a mutex. The four reporting calls go through Record, which takes the lock,
 * and Append, which stores the event in memory and then writes it as a JSON line if a file is set.
 * Readiness combines the mark or the world's clock with an optional condition. The mutex is not
 * recursive, so code that runs under it must not call a PublisherSdk method that locks.
 */
#include "engine/sdk/PublisherSdk.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

struct SdkState {
    std::mutex mutex;  // analytics may be called from SDK callbacks; keep the log whole
    bool markedReady = false;
    float readyDelay = PublisherSdk::kDefaultReadyDelay;
    std::function<bool()> condition;
    std::vector<AnalyticsEvent> events;
    std::filesystem::path file;
    std::ofstream out;
    bool writeFailed = false;
};

// A function-local static is built on first use, and the language makes that safe across threads,
// so calls made during static initialisation work too.
SdkState& State() {
    static SdkState s;
    return s;
}

const char* KindName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::Named:
            return "event";
        case AnalyticsEventKind::LevelStarted:
            return "level_started";
        case AnalyticsEventKind::LevelCompleted:
            return "level_completed";
        case AnalyticsEventKind::LevelFailed:
            return "level_failed";
    }
    return "event";
}

// Called with the mutex held.
void Append(SdkState& s, const AnalyticsEvent& event) {
    // Memory comes first, so a file failure never loses the event for Events().
    s.events.push_back(event);
    if (s.file.empty() || s.writeFailed) return;
    if (!s.out.is_open()) {
        std::error_code ec;
        // The error code is ignored on purpose of flow: if the folder could not be made, the open
        // below fails and the shared failure branch handles it.
        std::filesystem::create_directories(s.file.parent_path(), ec);
        s.out.open(s.file, std::ios::app | std::ios::binary);
    }
    if (s.out.is_open()) {
        s.out << PublisherSdk::ToJsonLine(event) << '\n';
        s.out.flush();
    }
    // Covers a failed open as well as a failed write or flush. Setting writeFailed makes later
    // calls return early, so the warning appears once and not per event; SetDataFolder and Reset
    // clear it.
    if (!s.out.is_open() || !s.out.good()) {
        s.writeFailed = true;
        s.out.close();
        Log::Warning("Analytics events cannot be written to " + s.file.string() +
                     "; keeping them in memory only");
    }
}

void Record(AnalyticsEventKind kind, std::string name, int level, const AnalyticsParams& params) {
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    Append(s, AnalyticsEvent{kind, std::move(name), level, params});
}

}  // namespace

const AnalyticsParams::Value* AnalyticsParams::Find(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e.value;
    return nullptr;
}

// A linear search keeps entries in order of first use. Setting a, b and then a again leaves a
// first, with its new value.
AnalyticsParams& AnalyticsParams::Put(std::string name, Value value) {
    for (Entry& e : entries_) {
        if (e.name == name) {
            e.value = std::move(value);
            return *this;
        }
    }
    entries_.push_back(Entry{std::move(name), std::move(value)});
    return *this;
}

bool PublisherSdk::IsReady() {
    SdkState& s = State();
    std::function<bool()> condition;
    bool timeReady = false;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that it can be called after the lock is released, even if another thread
        // replaces the stored condition meanwhile.
        condition = s.condition;
        timeReady = s.markedReady;
        if (!timeReady) {
            const World* world = World::CurrentOrNull();
            // The small tolerance absorbs rounding in a clock summed from steps: with a delay of
            // 0.5, a reading of 0.4999999995 already counts as ready. Without a world, only
            // MarkReady can satisfy this part.
            timeReady = world && world->realtime() + 1e-9 >= s.readyDelay;
        }
    }
    // Outside the lock: the condition may itself log or ask the SDK.
    return timeReady && (!condition || condition());
}

void PublisherSdk::MarkReady() {
    std::lock_guard lock(State().mutex);
    State().markedReady = true;
}

void PublisherSdk::SetReadyDelay(float seconds) {
    std::lock_guard lock(State().mutex);
    State().readyDelay = seconds < 0 ? 0 : seconds;
}

float PublisherSdk::readyDelay() {
    std::lock_guard lock(State().mutex);
    return State().readyDelay;
}

void PublisherSdk::SetReadinessCondition(std::function<bool()> condition) {
    std::lock_guard lock(State().mutex);
    State().condition = std::move(condition);
}

void PublisherSdk::LogEvent(const std::string& name, int level, const AnalyticsParams& params) {
    Record(AnalyticsEventKind::Named, name, level, params);
}
void PublisherSdk::LevelStarted(int level, const AnalyticsParams& params) {
    Record(AnalyticsEventKind::LevelStarted, {}, level, params);
}
void PublisherSdk::LevelCompleted(int level, const AnalyticsParams& params) {
    Record(AnalyticsEventKind::LevelCompleted, {}, level, params);
}
void PublisherSdk::LevelFailed(int level, const AnalyticsParams& params) {
    Record(AnalyticsEventKind::LevelFailed, {}, level, params);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<AnalyticsEvent> PublisherSdk::Events() {
    std::lock_guard lock(State().mutex);
    return State().events;
}

// Clears the memory only; lines already written to the file stay.
void PublisherSdk::ClearEvents() {
    std::lock_guard lock(State().mutex);
    State().events.clear();
}

void PublisherSdk::SetDataFolder(const std::filesystem::path& folder) {
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    // Closing here makes the next Append open the new path, since it opens the file only when the
    // stream is closed. Nothing is created on disk until an event is recorded.
    s.out.close();
    s.writeFailed = false;
    s.file = folder.empty() ? std::filesystem::path{} : folder / kAnalyticsFileName;
}

std::filesystem::path PublisherSdk::AnalyticsFilePath() {
    std::lock_guard lock(State().mutex);
    return State().file;
}

// Runs inside Append with the mutex held, so it must not lock it. The ordered JSON type keeps
// fields in insertion order: a level start for level 3 without parameters begins with type
// "level_started", then level 3, then an empty params object. The name appears for Named events
// only, and realtime only while a world exists.
std::string PublisherSdk::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json j;
    j["type"] = KindName(event.kind);
    if (event.kind == AnalyticsEventKind::Named) j["name"] = event.name;
    j["level"] = event.level;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& e : event.params.entries())
        std::visit([&](const auto& v) { params[e.name] = v; }, e.value);
    j["params"] = std::move(params);
    if (const World* world = World::CurrentOrNull()) j["realtime"] = world->realtime();
    // Replacing bad UTF-8 keeps dump() from throwing on a malformed name.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PublisherSdk::Reset() {
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    s.markedReady = false;
    s.readyDelay = kDefaultReadyDelay;
    s.condition = nullptr;
    s.events.clear();
    s.out.close();
    s.file.clear();
    s.writeFailed = false;
}

}  // namespace Engine
