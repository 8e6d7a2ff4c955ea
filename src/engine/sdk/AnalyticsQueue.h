#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

/// Limits of the analytics queue.
struct AnalyticsQueueSettings {
    std::size_t capEvents = 20000;  ///< Most records kept; the oldest go first. [>= 1]
    std::size_t batchEvents = 100;  ///< Most records per batch (and per segment file). [1, 1000]
};

/// A durable, bounded queue of analytics records in a folder of the data folder.
///
/// Records are appended as lines to segment files, one `write` each, so a record is on its
/// way to the disk once `Append` returns and a killed process loses none of them; a line torn
/// by a kill has no newline and is skipped when read. A segment holds at most one batch: the
/// sender takes the oldest closed segment, posts it, and deletes the file once the collector
/// acknowledged it, so a kill between the answer and the deletion re-sends that batch once.
///
/// When more than `capEvents` records are queued, the oldest segments are deleted and their
/// records counted as dropped. In memory the queue keeps only one entry per segment file.
///
/// `Append` is for one thread (the main thread); `TakeBatch`, `Acknowledge` and `Release` for
/// another (the sender). Both sides hold the lock only to update the segment list.
class AnalyticsQueue {
public:
    static constexpr const char* kSegmentPrefix = "segment-";
    static constexpr const char* kSegmentSuffix = ".jsonl";

    /// One segment's records, read by the sender.
    struct Batch {
        std::uint64_t segment = 0;
        std::vector<std::string> lines;  ///< Whole JSON object lines, in queue order.
    };

    /// Opens the queue in `folder` (created when missing) and counts what earlier runs left.
    static Result<std::unique_ptr<AnalyticsQueue>> Open(const std::filesystem::path& folder,
                                                        const AnalyticsQueueSettings& settings);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// Appends one record (a JSON object without newline). False when it could not be written
    /// (counted as dropped; the first failure logs a warning).
    bool Append(std::string_view line);

    /// The oldest segment not yet taken, closing the one being written when it is the only one
    /// holding records; nothing when the queue is empty. The segment stays queued until
    /// `Acknowledge` or `Release`.
    std::optional<Batch> TakeBatch();
    /// The collector has the batch: its file goes.
    void Acknowledge(const Batch& batch);
    /// The batch was not delivered: it is sent again later, before newer ones.
    void Release(const Batch& batch);

    std::size_t queued() const;     ///< Records kept, sent or not.
    std::uint64_t dropped() const;  ///< Records lost to the cap, a write failure or a torn line.
    std::size_t segments() const;   ///< Segment files kept.
    const std::filesystem::path& folder() const { return folder_; }
    const AnalyticsQueueSettings& settings() const { return settings_; }
    /// Records per segment: the batch size, at most a quarter of the cap.
    std::size_t segmentEvents() const { return segmentEvents_; }

private:
    struct Segment {
        std::uint64_t number = 0;
        std::size_t count = 0;
        bool taken = false;
    };
    AnalyticsQueue(std::filesystem::path folder, const AnalyticsQueueSettings& settings);
    std::filesystem::path PathOf(std::uint64_t number) const;
    bool OpenNextSegment();                         // with the lock held
    void CloseCurrent();                            // with the lock held
    void EnforceCap();                              // with the lock held
    void Remove(std::deque<Segment>::iterator at);  // with the lock held

    std::filesystem::path folder_;
    AnalyticsQueueSettings settings_;
    std::size_t segmentEvents_ = 1;
    mutable std::mutex mutex_;
    std::deque<Segment> segments_;  ///< Oldest first; the last is being written while `fd_` is open.
    int fd_ = -1;
    std::uint64_t nextNumber_ = 1;
    std::size_t queued_ = 0;
    std::uint64_t dropped_ = 0;
    bool warned_ = false;
};

}  // namespace Engine
