/*
 * Stores records as lines in numbered segment files and mirrors each file as a small entry in a
 * list sorted by number. Append writes to the last segment and starts a new one when it is full;
 * TakeBatch reads the oldest untaken one back, and Acknowledge deletes it or Release offers it
 * again. One mutex guards the list, the counters and the open descriptor. File contents are read
 * without it, so a segment may vanish in between and is looked up again by number rather than
 * through a kept iterator.
 */
#include "engine/sdk/AnalyticsQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Segment numbers are written with a fixed width so that names sort as numbers do.
constexpr int kNumberDigits = 20;

// Gives the number in a segment's file name, or nothing for any other name, so unrelated files in
// the folder are left alone. Twenty digits can exceed 64 bits; from_chars then reports an error
// and the name is refused.
std::optional<std::uint64_t> SegmentNumber(const std::string& name) {
    const std::string_view prefix = AnalyticsQueue::kSegmentPrefix;
    const std::string_view suffix = AnalyticsQueue::kSegmentSuffix;
    if (name.size() != prefix.size() + kNumberDigits + suffix.size()) return std::nullopt;
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
    std::uint64_t number = 0;
    const char* first = name.data() + prefix.size();
    const auto [end, ec] = std::from_chars(first, first + kNumberDigits, number);
    if (ec != std::errc{} || end != first + kNumberDigits) return std::nullopt;
    return number;
}

// Opening at the end makes tellg give the size. The text is cut to what was really read, so a
// short read leaves no trailing zero bytes.
std::string ReadFile(const std::filesystem::path& path, bool& found) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    found = static_cast<bool>(in);
    if (!found) return {};
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Whole lines only: a kill may leave the last one without its newline.
std::size_t CompleteLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// With the defaults, 20000 / 4 is clamped to the batch size, giving 100 records per segment. A cap
// of 40 gives 10, and a cap of 3 gives 0, raised to 1.
AnalyticsQueue::AnalyticsQueue(std::filesystem::path folder, const AnalyticsQueueSettings& settings)
    : folder_(std::move(folder)), settings_(settings) {
    settings_.capEvents = std::max<std::size_t>(settings_.capEvents, 1);
    settings_.batchEvents = std::clamp<std::size_t>(settings_.batchEvents, 1, 1000);
    // At least four segments fit under the cap, so dropping one never takes more than a quarter.
    segmentEvents_ = std::clamp<std::size_t>(settings_.capEvents / 4, 1, settings_.batchEvents);
}

AnalyticsQueue::~AnalyticsQueue() {
    std::lock_guard lock(mutex_);
    CloseCurrent();
}

Result<std::unique_ptr<AnalyticsQueue>> AnalyticsQueue::Open(const std::filesystem::path& folder,
                                                             const AnalyticsQueueSettings& settings) {
    using R = Result<std::unique_ptr<AnalyticsQueue>>;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        return R::Failure("cannot use " + folder.string() + ": " + (ec ? ec.message() : "not a folder"));
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(folder, settings));
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto number = SegmentNumber(entry.path().filename().string());
        if (!number || !entry.is_regular_file()) continue;
        bool found = false;
        const std::size_t lines = CompleteLines(ReadFile(entry.path(), found));
        if (!found) continue;
        // Counts files without a whole line as well, so a new segment never reuses the number of a
        // file found here.
        queue->nextNumber_ = std::max(queue->nextNumber_, *number + 1);
        if (lines == 0) {
            std::filesystem::remove(entry.path(), ec);
            continue;
        }
        queue->segments_.push_back(Segment{*number, lines, false});
        queue->queued_ += lines;
    }
    if (ec) return R::Failure("cannot read " + folder.string() + ": " + ec.message());
    // Directory order is unspecified, while both the cap and TakeBatch rely on the oldest segment
    // being first.
    std::sort(queue->segments_.begin(), queue->segments_.end(),
              [](const Segment& a, const Segment& b) { return a.number < b.number; });
    std::lock_guard lock(queue->mutex_);
    queue->EnforceCap();
    return queue;
}

// The zero padding must match the fixed width that SegmentNumber demands, or the next run would
// not recognise the file.
std::filesystem::path AnalyticsQueue::PathOf(std::uint64_t number) const {
    char digits[kNumberDigits + 1];
    std::snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(number));
    return folder_ / (std::string(kSegmentPrefix) + digits + kSegmentSuffix);
}

// The number is used up even when opening fails, so the next try goes to a fresh name. The entry
// is added only after success, which keeps the rule that an open descriptor belongs to the last
// segment.
bool AnalyticsQueue::OpenNextSegment() {
    const std::uint64_t number = nextNumber_++;
    fd_ = ::open(PathOf(number).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    segments_.push_back(Segment{number, 0, false});
    return true;
}

void AnalyticsQueue::CloseCurrent() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    // A segment without a complete record, for example after its first write failed, leaves
    // neither file nor entry behind.
    if (!segments_.empty() && segments_.back().count == 0) Remove(std::prev(segments_.end()));
}

// Takes the segment's remaining count off the total, so lost records must be subtracted from both
// beforehand. Erasing invalidates the iterators held by the caller.
void AnalyticsQueue::Remove(std::deque<Segment>::iterator at) {
    std::error_code ec;
    std::filesystem::remove(PathOf(at->number), ec);
    queued_ -= at->count;
    segments_.erase(at);
}

void AnalyticsQueue::EnforceCap() {
    // With a cap of 40 and 10 records per segment, the 41st record removes the oldest ten and
    // leaves 31. A segment the sender has taken can go too; the sender's calls cope with its
    // absence.
    while (queued_ > settings_.capEvents && !segments_.empty()) {
        if (fd_ >= 0 && segments_.size() == 1) break;  // never the segment being written
        dropped_ += segments_.front().count;
        Remove(segments_.begin());
    }
}

bool AnalyticsQueue::Append(std::string_view line) {
    std::string record;
    record.reserve(line.size() + 1);
    record.append(line).push_back('\n');
    std::lock_guard lock(mutex_);
    if (fd_ >= 0 && segments_.back().count >= segmentEvents_) CloseCurrent();
    bool written = fd_ >= 0 || OpenNextSegment();
    std::size_t done = 0;
    // A write may take only part of the record, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (written && done < record.size()) {
        const ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Closing makes the next record start a new file; in the same one it would be glued to the
    // torn line and both would be lost.
    if (!written) {
        // A part written before the failure is a line without newline: skipped when read.
        CloseCurrent();
        ++dropped_;
        if (!warned_) {
            warned_ = true;
            Log::Warning("Analytics events cannot be written to " + folder_.string() + " (" +
                         std::strerror(errno) + "); they are counted as dropped");
        }
        return false;
    }
    ++segments_.back().count;
    ++queued_;
    EnforceCap();
    return true;
}

std::optional<AnalyticsQueue::Batch> AnalyticsQueue::TakeBatch() {
    // Goes round again when the chosen segment has vanished or holds no usable line, until a batch
    // is found or nothing is left.
    for (;;) {
        Batch batch;
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(segments_.begin(), segments_.end(),
                                   [](const Segment& s) { return !s.taken && s.count > 0; });
            if (it == segments_.end()) return std::nullopt;
            const std::uint64_t number = it->number;
            // The last segment may still be open for writing. Closing it sends later appends to a
            // new file, so the text read below no longer grows.
            if (fd_ >= 0 && std::next(it) == segments_.end()) CloseCurrent();
            it = std::find_if(segments_.begin(), segments_.end(),
                              [number](const Segment& s) { return s.number == number; });
            if (it == segments_.end()) continue;
            // Keeps a further TakeBatch from returning the same segment before Release.
            it->taken = true;
            batch.segment = number;
        }
        // Read outside the lock: the main thread may append meanwhile (to a newer segment).
        bool found = false;
        const std::string text = ReadFile(PathOf(batch.segment), found);
        std::size_t skipped = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) break;  // torn by a kill; not counted in `count`
            std::string line = text.substr(at, end - at);
            // The sender joins the lines into one JSON body unparsed, so a single malformed line
            // would spoil the whole batch.
            if (nlohmann::json::accept(line))
                batch.lines.push_back(std::move(line));
            else
                ++skipped;
            at = end + 1;
        }
        std::lock_guard lock(mutex_);
        auto it = std::find_if(segments_.begin(), segments_.end(),
                               [&](const Segment& s) { return s.number == batch.segment; });
        if (it == segments_.end()) continue;  // dropped by the cap while being read
        if (skipped > 0 || !found) {
            // With 10 records of which 2 are malformed, dropped grows by 2 and the count falls to
            // 8, the number Remove later subtracts. A missing file loses its whole count. The
            // minimum keeps the unsigned subtractions from wrapping.
            const std::size_t lost = found ? std::min(skipped, it->count) : it->count;
            dropped_ += lost;
            queued_ -= lost;
            it->count -= lost;
        }
        if (batch.lines.empty()) {
            Remove(it);
            continue;
        }
        return batch;
    }
}

// Does nothing when the cap has already deleted the segment during the post.
void AnalyticsQueue::Acknowledge(const Batch& batch) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(segments_.begin(), segments_.end(),
                           [&](const Segment& s) { return s.number == batch.segment; });
    if (it != segments_.end()) Remove(it);
}

// The segment kept its place in the list, so clearing the mark is enough to make it come before
// newer ones.
void AnalyticsQueue::Release(const Batch& batch) {
    std::lock_guard lock(mutex_);
    for (Segment& s : segments_)
        if (s.number == batch.segment) s.taken = false;
}

std::size_t AnalyticsQueue::queued() const {
    std::lock_guard lock(mutex_);
    return queued_;
}

std::uint64_t AnalyticsQueue::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::size_t AnalyticsQueue::segments() const {
    std::lock_guard lock(mutex_);
    return segments_.size();
}

}  // namespace Engine
