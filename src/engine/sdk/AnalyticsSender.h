#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

class AnalyticsQueue;

/// Where and how the queued analytics records are delivered.
struct AnalyticsSenderSettings {
    std::string url;             ///< The collector: an http:// or https:// address. Never logged whole.
    double timeoutSeconds = 10;  ///< One post, connection included (s). [> 0]
    double idleSeconds = 1.0;    ///< Pause when nothing is queued (s). [> 0]
    double firstBackoff = 1.0;   ///< Pause after the first failed post (s); doubles per failure. [> 0]
    double maxBackoff = 60.0;    ///< Longest pause between tries (s). [>= firstBackoff]
};

/// Posts the queue's batches to a collector from its own thread, oldest first, one at a time,
/// so the game's frames never wait for the network.
///
/// A batch is the body `{"sentAt": MS, "events": [RECORD, ...]}`. A 2xx answer acknowledges it
/// and its segment is deleted. A transport failure, a time-out, 408, 429 and 5xx keep it and
/// try again after a pause that doubles per failure (with jitter) up to `maxBackoff`. Any other
/// status is a refusal: retrying would block every later batch for ever, so the batch is
/// deleted and counted as refused, with a warning. Log lines show the address without
/// credentials, query or fragment.
class AnalyticsSender {
public:
    struct Stats {
        std::uint64_t batchesSent = 0;
        std::uint64_t eventsSent = 0;
        std::uint64_t failures = 0;  ///< Posts that will be tried again.
        std::uint64_t refused = 0;   ///< Records the collector refused for good.
    };

    /// Starts the thread. The queue must outlive the sender.
    AnalyticsSender(AnalyticsQueue& queue, AnalyticsSenderSettings settings);
    /// Stops the thread; a post under way is cancelled and its batch stays queued.
    ~AnalyticsSender();
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    /// Ends a pause now (new records, or a test that does not want to wait).
    void Wake();
    Stats stats() const;

private:
    void Run();
    bool Pause(double seconds);  // false once stopping

    AnalyticsQueue& queue_;
    AnalyticsSenderSettings settings_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    Stats stats_;
    std::thread thread_;
};

}  // namespace Engine
