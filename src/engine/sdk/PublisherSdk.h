#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/AnalyticsQueue.h"
#include "engine/sdk/AnalyticsSender.h"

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
    // Given by the SDK when the event is recorded:
    std::string id;              ///< Unique id (32 hex digits), so a collector can drop a re-sent copy.
    std::uint64_t sequence = 0;  ///< 1, 2, ... within the session.
    std::string session;         ///< The session's id (32 hex digits), new per data folder set.
    double gameTime = 0.0;       ///< The world's game time (s); 0 without a world.
    double wallTime = 0.0;       ///< Calendar time (ms since 1970-01-01 UTC).
};

/// What the delivery pipeline has done so far.
struct AnalyticsDeliveryStats {
    std::size_t queued = 0;      ///< Records in the queue, sent or not.
    std::uint64_t dropped = 0;   ///< Lost to the cap or a write failure.
    std::uint64_t sent = 0;      ///< Acknowledged by the collector.
    std::uint64_t failures = 0;  ///< Posts that will be tried again.
    std::uint64_t refused = 0;   ///< Refused by the collector for good.
    bool delivering = false;     ///< A sender runs.
};

/// Stand-in for the publisher's SDK: a readiness signal and the analytics calls.
///
/// Readiness: ready once the world's real clock has reached `readyDelay` (or after
/// `MarkReady`), and only while the readiness condition, when one is set, holds. The real
/// clock is the world's, so a headless fixed-step run is reproducible.
///
/// Analytics: every call is fire-and-forget for the game. The SDK stamps it (id, sequence,
/// session, game and wall time) and, once a data folder is set, appends it to the durable,
/// bounded queue in its "analytics" folder (`AnalyticsQueue`); with a collector address a
/// background sender delivers the queue (`AnalyticsSender`). The last kRecentEvents calls are
/// also kept in memory for scripts and tests. Nothing here throws or waits for the network.
class PublisherSdk {
public:
    static constexpr float kDefaultReadyDelay = 0.5f;  ///< Seconds of real time.
    static constexpr const char* kQueueFolderName = "analytics";
    static constexpr std::size_t kRecentEvents = 4096;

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

    /// The most recent calls (at most kRecentEvents), oldest first.
    static std::vector<AnalyticsEvent> Events();
    static void ClearEvents();
    /// How many calls were named `name` since the last ClearEvents (counted without limit).
    static int CountOf(const std::string& name);

    /// The queue's limits, for the next SetDataFolder.
    static void SetQueueSettings(const AnalyticsQueueSettings& settings);
    /// Opens the queue in `folder`/"analytics" and starts a new session; empty closes it (and
    /// stops delivery). A folder that cannot be used logs one warning; calls then stay in memory.
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path QueueFolder();  ///< Empty while no queue is open.
    /// Starts the background sender for the open queue (replacing a running one).
    static void StartDelivery(const AnalyticsSenderSettings& settings);
    /// Stops the sender; what is queued stays for the next run.
    static void StopDelivery();
    /// Ends the sender's pause now.
    static void WakeDelivery();
    static AnalyticsDeliveryStats DeliveryStats();

    /// The record line queued for an event (a JSON object, no trailing newline).
    static std::string ToJsonLine(const AnalyticsEvent& event);

    /// Back to the start state: not marked ready, default delay, no condition, no events,
    /// no queue, no sender. For tests and a fresh run.
    static void Reset();
};

}  // namespace Engine
