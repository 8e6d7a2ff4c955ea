/*
 * Stamps analytics calls with an id, sequence number, session and times, keeps the latest in
 * memory and appends each to a queue while one is open. The calls share one process-wide SdkState
 * behind a mutex that is not recursive. LogEvent and the level reports meet in Record, which turns
 * the event into a line with ToJsonLine for the queue; a sender built on that queue delivers it.
 * SetDataFolder therefore has to come before StartDelivery, and the sender is destroyed before the
 * queue. Readiness is separate: it combines a delay or a manual mark with an optional condition.
 */
#include "engine/sdk/PublisherSdk.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/UnixClock.h"

namespace Engine {
namespace {

struct SdkState {
    std::mutex mutex;  // the sender's statistics and the tests' readers come from other threads
    bool markedReady = false;
    float readyDelay = PublisherSdk::kDefaultReadyDelay;
    std::function<bool()> condition;
    std::deque<AnalyticsEvent> recent;
    std::unordered_map<std::string, int> counts;
    AnalyticsQueueSettings queueSettings;
    // The sender works on this queue and is declared after it: members are destroyed in reverse
    // order, so the sender goes first.
    std::unique_ptr<AnalyticsQueue> queue;
    std::unique_ptr<AnalyticsSender> sender;
    std::string session;
    std::uint64_t sequence = 0;
    std::mt19937_64 ids{std::random_device{}()};
};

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

// Ids come from their own generator: the game's seeded source must not move with analytics.
std::string NewId(std::mt19937_64& ids) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(32, '0');
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = ids();
        for (int i = 0; i < 16; ++i, bits >>= 4)
            id[static_cast<std::size_t>(half * 16 + i)] = kHex[bits & 15];
    }
    return id;
}

// Written by hand: the main thread pays for every event, and a general JSON library costs
// several times more. Bytes that are not UTF-8 become U+FFFD, so a line is always valid.
void AppendText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out.push_back('\\');
                out.push_back(static_cast<char>(c));
            } else if (c < 0x20) {
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            } else {
                out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        // The lead byte gives the length; 0 marks bytes that cannot start a sequence: the
        // continuation bytes 0x80 to 0xBF, and 0xC0 and 0xC1, which could only begin overlong
        // forms. Lead bytes above 0xF4 and sequences cut off by the end of the text fail in the
        // next statement.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && c <= 0xF4 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length == 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one from
            // 0xA0 up would encode a UTF-16 surrogate.
            valid = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
        } else if (valid && length == 4) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            // In the same way 0xF0 with a second byte below 0x90 is overlong, and 0xF4 with one
            // from 0x90 up lies beyond U+10FFFF.
            valid = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so the bytes after it are judged afresh: 0xC3 followed by
            // "A" gives U+FFFD and then a plain A.
            ++i;
        }
    }
    out.push_back('"');
}

void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no infinities
        return;
    }
    char digits[32];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, with a dot whatever the locale; 32 characters are enough for it.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendNumber(std::string& out, long long value) {
    // The longest value, the minimum long long, takes 20 characters.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Builds the event outside the lock, then stamps, queues and stores it under the lock, so sequence
// numbers and queue order agree across threads. Level reports pass an empty name. Without a queue
// the event is still kept in memory.
void Record(AnalyticsEventKind kind, std::string name, int level, const AnalyticsParams& params) {
    SdkState& s = State();
    const World* world = World::CurrentOrNull();
    // The world's calendar (fixed in headless runs); the machine's without a world.
    const double wall =
        world ? UnixClock::NowMilliseconds()
              : std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
    AnalyticsEvent event{kind, std::move(name), level, params, {}, 0, {}, world ? world->time() : 0.0, wall};
    std::lock_guard lock(s.mutex);
    event.id = NewId(s.ids);
    event.sequence = ++s.sequence;
    event.session = s.session;
    // Needs the stamped fields, so it follows them, and comes before the move into `recent`, which
    // empties the event. ToJsonLine takes no lock, so it may be called with the mutex held.
    if (s.queue) s.queue->Append(PublisherSdk::ToJsonLine(event));
    if (kind == AnalyticsEventKind::Named) ++s.counts[event.name];
    if (s.recent.size() >= PublisherSdk::kRecentEvents) s.recent.pop_front();
    s.recent.push_back(std::move(event));
}

}  // namespace

// The pointer leads into the entry list, so a later Set may make it invalid.
const AnalyticsParams::Value* AnalyticsParams::Find(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e.value;
    return nullptr;
}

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

// Copies the condition and works out the time part under the lock, then runs the condition without
// it. Unless MarkReady was called there must be a current world; without one the answer is false.
bool PublisherSdk::IsReady() {
    SdkState& s = State();
    std::function<bool()> condition;
    bool timeReady = false;
    {
        std::lock_guard lock(s.mutex);
        condition = s.condition;
        timeReady = s.markedReady;
        if (!timeReady) {
            const World* world = World::CurrentOrNull();
            // The small margin absorbs rounding in the clock: with a delay of 0.5 s, 0.4999999995
            // already counts as reached.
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

std::vector<AnalyticsEvent> PublisherSdk::Events() {
    std::lock_guard lock(State().mutex);
    return {State().recent.begin(), State().recent.end()};
}

void PublisherSdk::ClearEvents() {
    std::lock_guard lock(State().mutex);
    State().recent.clear();
    State().counts.clear();
}

int PublisherSdk::CountOf(const std::string& name) {
    std::lock_guard lock(State().mutex);
    const auto it = State().counts.find(name);
    return it == State().counts.end() ? 0 : it->second;
}

void PublisherSdk::SetQueueSettings(const AnalyticsQueueSettings& settings) {
    std::lock_guard lock(State().mutex);
    State().queueSettings = settings;
}

// Takes the old sender and queue out under the lock and destroys them after it, sender first since
// it works on the queue. Events recorded until the new queue is in place go to memory only. An
// empty folder ends the call after that, leaving session and sequence as they were.
void PublisherSdk::SetDataFolder(const std::filesystem::path& folder) {
    SdkState& s = State();
    std::unique_ptr<AnalyticsSender> sender;
    std::unique_ptr<AnalyticsQueue> queue;
    {
        std::lock_guard lock(s.mutex);
        sender = std::move(s.sender);
        queue = std::move(s.queue);
    }
    sender.reset();  // joins outside the lock: the thread may log
    queue.reset();
    if (folder.empty()) return;
    auto opened = AnalyticsQueue::Open(folder / kQueueFolderName, State().queueSettings);
    if (!opened)
        Log::Warning("Analytics events cannot be queued: " + opened.error() +
                     "; keeping them in memory only");
    // A new session starts even when the queue could not be opened, so events kept in memory still
    // get a session id and count from 1.
    std::lock_guard lock(s.mutex);
    if (opened) s.queue = std::move(opened.value());
    s.session = NewId(s.ids);
    s.sequence = 0;
}

std::filesystem::path PublisherSdk::QueueFolder() {
    std::lock_guard lock(State().mutex);
    return State().queue ? State().queue->folder() : std::filesystem::path{};
}

// The running sender is stopped first, while the lock is free: replacing it under the lock would
// join its thread with the mutex held. Without an open queue no sender is started, and the earlier
// one stays stopped.
void PublisherSdk::StartDelivery(const AnalyticsSenderSettings& settings) {
    StopDelivery();
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.queue) {
        Log::Warning("Analytics delivery needs the data folder's queue; nothing is sent");
        return;
    }
    s.sender = std::make_unique<AnalyticsSender>(*s.queue, settings);
}

// Moving the pointer out leaves the state without a sender at once, so WakeDelivery and
// DeliveryStats on other threads see none while the old one is being joined. With no sender
// running this does nothing.
void PublisherSdk::StopDelivery() {
    std::unique_ptr<AnalyticsSender> sender;
    {
        std::lock_guard lock(State().mutex);
        sender = std::move(State().sender);
    }
    sender.reset();
}

void PublisherSdk::WakeDelivery() {
    std::lock_guard lock(State().mutex);
    if (State().sender) State().sender->Wake();
}

// Queue figures stay 0 without an open queue, and the delivery figures come from the current
// sender, so they are 0 while none runs.
AnalyticsDeliveryStats PublisherSdk::DeliveryStats() {
    std::lock_guard lock(State().mutex);
    const SdkState& s = State();
    AnalyticsDeliveryStats stats;
    if (s.queue) {
        stats.queued = s.queue->queued();
        stats.dropped = s.queue->dropped();
    }
    if (s.sender) {
        const AnalyticsSender::Stats sent = s.sender->stats();
        stats.sent = sent.eventsSent;
        stats.failures = sent.failures;
        stats.refused = sent.refused;
        stats.delivering = true;
    }
    return stats;
}

// A start of level 3 without parameters ends in "type":"level_started","level":3,"params":{}} and
// only Named events carry a name field. It reads just its argument, so it needs no lock.
std::string PublisherSdk::ToJsonLine(const AnalyticsEvent& event) {
    std::string line;
    line.reserve(256);
    line += "{\"id\":";
    AppendText(line, event.id);
    line += ",\"seq\":";
    AppendNumber(line, static_cast<long long>(event.sequence));
    line += ",\"session\":";
    AppendText(line, event.session);
    line += ",\"gameTime\":";
    AppendNumber(line, event.gameTime);
    line += ",\"wallTime\":";
    // Whole milliseconds: 1500.7 is written as 1500.
    AppendNumber(line, static_cast<long long>(std::floor(event.wallTime)));
    line += ",\"type\":\"";
    line += KindName(event.kind);
    line += '"';
    if (event.kind == AnalyticsEventKind::Named) {
        line += ",\"name\":";
        AppendText(line, event.name);
    }
    line += ",\"level\":";
    AppendNumber(line, static_cast<long long>(event.level));
    line += ",\"params\":{";
    bool first = true;
    for (const auto& e : event.params.entries()) {
        if (!first) line += ',';
        first = false;
        AppendText(line, e.name);
        line += ':';
        // Value has three alternatives, so what is neither int nor double must be text, and
        // std::get finds it.
        if (const int* i = std::get_if<int>(&e.value))
            AppendNumber(line, static_cast<long long>(*i));
        else if (const double* d = std::get_if<double>(&e.value))
            AppendNumber(line, *d);
        else
            AppendText(line, std::get<std::string>(e.value));
    }
    line += "}}";
    return line;
}

// SetDataFolder takes the mutex itself, so it has to run before the lock here; it also ends
// delivery and closes the queue. The id generator is not reseeded, so new ids do not repeat the
// earlier series.
void PublisherSdk::Reset() {
    SetDataFolder({});
    SdkState& s = State();
    std::lock_guard lock(s.mutex);
    s.markedReady = false;
    s.readyDelay = kDefaultReadyDelay;
    s.condition = nullptr;
    s.recent.clear();
    s.counts.clear();
    s.queueSettings = {};
    s.session.clear();
    s.sequence = 0;
}

}  // namespace Engine
