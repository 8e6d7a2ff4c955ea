/*
 * Runs a loop on its own thread that takes a batch from the queue, posts it and settles it
 * according to the answer: acknowledged when accepted or refused, released when a later try may
 * succeed. Between tries it sleeps in Pause, which Wake or the destructor cuts short. The mutex
 * guards the wake flag and the statistics, while the stop flag is atomic because the post watches
 * it too.
 */
#include "engine/sdk/AnalyticsSender.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsQueue.h"
#include "engine/sdk/HttpClient.h"

namespace Engine {
namespace {

bool IsRetryable(long status) {
    return status == 408 || status == 429 || status >= 500;
}

// Joins the lines as they are, relying on TakeBatch having checked each one. Two records give
// {"sentAt":5,"events":[{"a":1},{"b":2}]} at clock value 5.
std::string BatchBody(const AnalyticsQueue::Batch& batch) {
    std::string body = "{\"sentAt\":";
    // The machine's clock: the world's calendar belongs to the main thread.
    using namespace std::chrono;
    body += std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    body += ",\"events\":[";
    for (std::size_t i = 0; i < batch.lines.size(); ++i) {
        if (i > 0) body += ',';
        body += batch.lines[i];
    }
    body += "]}";
    return body;
}

}  // namespace

AnalyticsSender::AnalyticsSender(AnalyticsQueue& queue, AnalyticsSenderSettings settings)
    : queue_(queue), settings_(std::move(settings)) {
    thread_ = std::thread([this] { Run(); });
}

AnalyticsSender::~AnalyticsSender() {
    // The flag must be set before waking, or the thread could go back to sleep; the join must
    // finish before the members it uses are destroyed.
    stop_ = true;
    Wake();
    thread_.join();
}

void AnalyticsSender::Wake() {
    {
        // The flag outlives the notification, so a wake during a post still ends the next pause at
        // once.
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

AnalyticsSender::Stats AnalyticsSender::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

bool AnalyticsSender::Pause(double seconds) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return woken_ || stop_.load(); });
    // Uses up the wake, so that one call shortens a single pause.
    woken_ = false;
    return !stop_;
}

void AnalyticsSender::Run() {
    const std::string shown = HttpClient::RedactForLog(settings_.url);
    HttpRequestSettings request;
    request.timeoutSeconds = settings_.timeoutSeconds;
    request.maxBodyBytes = 64 * 1024;  // the collector's answer is read and dropped
    request.maxRedirects = 0;
    std::minstd_rand jitter(std::random_device{}());
    double backoff = settings_.firstBackoff;
    bool failing = false;
    while (!stop_) {
        std::optional<AnalyticsQueue::Batch> batch = queue_.TakeBatch();
        if (!batch) {
            if (!Pause(settings_.idleSeconds)) break;
            continue;
        }
        auto answer = HttpClient::Post(settings_.url, BatchBody(*batch), "application/json", request, &stop_);
        if (answer && answer.value().status >= 200 && answer.value().status < 300) {
            queue_.Acknowledge(*batch);
            std::lock_guard lock(mutex_);
            ++stats_.batchesSent;
            stats_.eventsSent += batch->lines.size();
            if (failing) Log::Info("Analytics delivery to " + shown + " resumed");
            failing = false;
            backoff = settings_.firstBackoff;
            continue;
        }
        if (answer && !IsRetryable(answer.value().status)) {
            queue_.Acknowledge(*batch);
            Log::Warning("The analytics collector " + shown + " refused a batch of " +
                         std::to_string(batch->lines.size()) + " event(s) with status " +
                         std::to_string(answer.value().status) + "; it is dropped");
            std::lock_guard lock(mutex_);
            stats_.refused += batch->lines.size();
            continue;
        }
        // Comes before the stop check so that a cancelled post also gives its batch back.
        queue_.Release(*batch);
        if (stop_) break;
        {
            std::lock_guard lock(mutex_);
            ++stats_.failures;
        }
        // Only the first failure in a row is logged; a delivered batch ends the row and resets the
        // backoff.
        if (!failing)
            Log::Warning("Analytics delivery to " + shown + " failed (" +
                         (answer ? "status " + std::to_string(answer.value().status) : answer.error()) +
                         "); the events stay queued and are sent again");
        failing = true;
        // Jitter keeps many clients that lost the same collector from coming back in step.
        const double pause = backoff * std::uniform_real_distribution<double>(0.5, 1.0)(jitter);
        backoff = std::min(backoff * 2.0, settings_.maxBackoff);
        if (!Pause(pause)) break;
    }
}

}  // namespace Engine
