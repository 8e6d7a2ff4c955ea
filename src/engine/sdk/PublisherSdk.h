#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

/// A small ordered set of named analytics values (integer, double or text). Setting a
/// name that is present replaces its value in place, so the order stays that of first use.
class AnalyticsParams {
public:
    using Value = std::variant<int, double, std::string>;
    struct Entry {
        std::string name;
        Value value;
    };

    AnalyticsParams& Set(std::string name, int value) { return Put(std::move(name), Value(value)); }
    AnalyticsParams& Set(std::string name, double value) { return Put(std::move(name), Value(value)); }
    AnalyticsParams& Set(std::string name, std::string value) {
        return Put(std::move(name), Value(std::move(value)));
    }
    AnalyticsParams& Set(std::string name, const char* value) {
        return Set(std::move(name), std::string(value));
    }

    const Value* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

private:
    AnalyticsParams& Put(std::string name, Value value);
    std::vector<Entry> entries_;
};

/// What a recorded analytics call was.
enum class AnalyticsEventKind { Named, LevelStarted, LevelCompleted, LevelFailed };

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Named;
    std::string name;  ///< Event name for Named; empty for level reports.
    int level = 0;     ///< Level number sent with the call.
    AnalyticsParams params;
};

/// Stand-in for the publisher's SDK: a readiness signal and the analytics calls.
///
/// Readiness: ready once the world's real clock has reached `readyDelay` (or after
/// `MarkReady`), and only while the readiness condition, when one is set, holds. The real
/// clock is the world's, so a headless fixed-step run is reproducible.
///
/// Analytics: every call is kept in memory and, when a data folder is set, appended as one
/// JSON line to "analytics.jsonl" there, flushed per line. Writing never throws: a failure
/// logs one warning and the file is given up until the folder is set again.
class PublisherSdk {
public:
    static constexpr float kDefaultReadyDelay = 0.5f;  ///< Seconds of real time.
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

    static bool IsReady();
    static void MarkReady();
    /// Seconds of real time after start before the SDK reports ready. [>= 0]
    static void SetReadyDelay(float seconds);
    static float readyDelay();
    /// An extra condition that must hold for readiness (e.g. the remote configuration has
    /// settled); empty to drop it.
    static void SetReadinessCondition(std::function<bool()> condition);

    static void LogEvent(const std::string& name, int level, const AnalyticsParams& params = {});
    static void LevelStarted(int level, const AnalyticsParams& params = {});
    static void LevelCompleted(int level, const AnalyticsParams& params = {});
    static void LevelFailed(int level, const AnalyticsParams& params = {});

    static std::vector<AnalyticsEvent> Events();
    static void ClearEvents();

    /// Folder receiving "analytics.jsonl" (created when missing); empty stops writing.
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path AnalyticsFilePath();  ///< Empty while no folder is set.

    /// The JSON line written for an event (no trailing newline).
    static std::string ToJsonLine(const AnalyticsEvent& event);

    /// Back to the start state: not marked ready, default delay, no condition, no events,
    /// no file. For tests and a fresh run.
    static void Reset();
};

}  // namespace Engine
