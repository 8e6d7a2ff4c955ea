#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Event.h"
#include "engine/sdk/RemoteConfigDocument.h"
#include "engine/sdk/RemoteConfigServiceSettings.h"

namespace Engine {

/// Stand-in for the publisher SDK's remote configuration: fetches one flat JSON document
/// per run and serves typed values from it.
///
/// A run goes Begin → (worker thread: fetch, else cache) → Poll on the main thread
/// delivers → End. Order of sources: the http(s) address, else the local file; when that
/// fails, or there is neither, the cache of the last good fetched document (only fetched
/// documents are cached: a local file is a designer's explicit choice, not the server's
/// last word). Every failure gives one warning line naming the source and the reason,
/// and leaves the values of the service as they were.
///
/// `OnConfigLoaded` is raised at most once per run, from `Poll()`, after the document
/// is in place. A listener that subscribes after that (a scene created later) must look
/// at `IsLoaded()` itself; the notification is not replayed.
///
/// One process-wide instance serves the game (`Instance()`); tests and tools make their
/// own. All members except the worker's own state are main-thread only.
class RemoteConfigService {
public:
    explicit RemoteConfigService(RemoteConfigServiceSettings settings = {});
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    /// The process-wide service, created on first use with default settings (no source).
    static RemoteConfigService& Instance();

    /// Replaces the settings; refused with a warning while a run is going.
    void Configure(RemoteConfigServiceSettings settings);
    const RemoteConfigServiceSettings& Settings() const { return settings_; }

    /// Starts a run: the fetch (or file or cache read) runs on a worker thread. A second
    /// Begin without End is refused with a warning.
    void Begin();
    /// Ends the run: cancels a fetch in flight, waits for the worker and forgets the
    /// document, so getters answer their defaults again. Listeners stay subscribed.
    void End();
    /// Main thread, once per frame: delivers a finished fetch and raises `OnConfigLoaded`.
    void Poll();

    bool IsRunning() const { return running_; }
    /// True once the run's outcome has been delivered by Poll: a document applied, or
    /// definitely none (every source and the cache failed, or there were none).
    bool IsSettled() const { return settled_; }
    /// True once a document has been delivered in this run.
    bool IsLoaded() const { return loaded_; }
    /// Number of the delivery in force: 0 before the first, then one more at each
    /// delivery of any run of this service. Lets a listener created after a delivery tell
    /// a document it has already applied from a new one.
    std::uint64_t DeliveryNumber() const { return loaded_ ? deliveries_ : 0; }
    /// Where the delivered document came from (address without query, "file …",
    /// "cache …"); empty before delivery.
    const std::string& SourceName() const { return sourceName_; }
    /// Reason of the last failure of this run, for tools; empty when none.
    const std::string& LastFailure() const { return lastFailure_; }
    const RemoteConfigDocument& Document() const { return document_; }

    /// Typed getters over the delivered document (conversion rules: RemoteConfigDocument).
    /// A missing key, and no document at all, give `defaultValue`; a value that does not
    /// convert gives `defaultValue` and one warning line per key and run.
    std::string Get(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool HasKey(std::string_view key) const { return document_.HasKey(key); }

    /// Raised from Poll once per run when a document has been delivered.
    Event<> OnConfigLoaded;

    /// Blocks until the worker has finished (true) or `timeout` passed (false); for tests
    /// and command-line tools, never the frame loop. Poll must still be called to
    /// deliver. Returns false when no run is going.
    bool WaitForFetch(std::chrono::milliseconds timeout) const;

private:
    struct Outcome;

    template <class T>
    T Converted(const RemoteConfigLookup<T>& lookup, std::string_view key, T defaultValue) const;
    void JoinWorker();
    /// The worker's whole job; touches nothing of the service but its copy of the
    /// settings and the cancel flag.
    static std::shared_ptr<Outcome> FetchDocument(const RemoteConfigServiceSettings& settings,
                                                  const std::atomic<bool>& cancel);

    RemoteConfigServiceSettings settings_;
    RemoteConfigDocument document_;
    std::string sourceName_;
    std::string lastFailure_;
    bool running_ = false;
    bool settled_ = false;
    bool loaded_ = false;
    std::uint64_t deliveries_ = 0;
    mutable std::set<std::string, std::less<>> warnedKeys_;

    // Shared with the worker.
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    bool workerDone_ = false;
    std::shared_ptr<Outcome> pending_;
};

}  // namespace Engine
