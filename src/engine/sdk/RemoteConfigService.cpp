/*
 * Fetches a configuration document on a worker thread and hands it to the main thread, which
 * serves typed values from it. Begin copies the settings into the worker, whose result waits in
 * `pending_` under `mutex_` until Poll takes it, joins the thread, writes the collected log lines
 * and moves the document in. The getters read `document_` without a lock, which works because only
 * Poll and End replace it, on the main thread. End must come between two runs: it joins the worker
 * and resets what Begin leaves alone.
 */
#include "engine/sdk/RemoteConfigService.h"

#include <fstream>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/HttpClient.h"

namespace Engine {

// The result of one run, built by the worker and read by Poll. `failure` and `document` can both
// be set: the fetch failed and the cache then supplied the document.
struct RemoteConfigService::Outcome {
    std::optional<RemoteConfigDocument> document;
    std::string sourceName;
    std::string failure;
    // Lines are written by Poll, on the main thread, so that they appear in frame order
    // next to the delivery and reach the captures of tests deterministically.
    std::vector<std::pair<LogLevel, std::string>> lines;
};

namespace {

std::string Failed(std::string_view source, std::string_view reason) {
    return "Remote config from " + std::string(source) + ": " + std::string(reason) +
           "; keeping the previous values";
}

Result<std::string> ReadLimited(const std::filesystem::path& path, std::size_t maxBytes) {
    using R = Result<std::string>;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return R::Failure("cannot read the file (" + error.message() + ")");
    if (size > maxBytes) {
        return R::Failure("document of " + std::to_string(size) + " bytes is over the limit of " +
                          std::to_string(maxBytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::Failure("cannot open the file");
    // Read one byte past the limit so that a file that grew since the size check is
    // still refused instead of read without bound.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(),
            static_cast<std::streamsize>(maxBytes + 1 < text.size() ? maxBytes + 1 : text.size()));
    // A 40-byte file is asked for 41 bytes and yields 40, which sets the stream's fail state; the
    // count, not the state, tells how much arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
        return R::Failure("document is over the limit of " + std::to_string(maxBytes));
    return text;
}

Status WriteCache(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return Fail(error.message());
    // Write beside it and rename, so a crash mid-write never leaves a torn cache that
    // would be the only document on the next offline start.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return Fail("cannot open " + temporary.string());
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing here brings out write errors of buffered data, which the stream's destructor
        // would swallow.
        if (!out.flush()) return Fail("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path, error);
    if (error) return Fail(error.message());
    return Ok();
}

}  // namespace

RemoteConfigService::RemoteConfigService(RemoteConfigServiceSettings settings)
    : settings_(std::move(settings)) {}

RemoteConfigService::~RemoteConfigService() {
    // Destroying a thread that is still joinable calls std::terminate, and the worker uses
    // `cancel_` and `mutex_` of this object until it ends.
    JoinWorker();
}

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService service;
    return service;
}

void RemoteConfigService::Configure(RemoteConfigServiceSettings settings) {
    if (running_) {
        Log::Warning("Remote config: settings cannot change while a fetch runs; call End first");
        return;
    }
    settings_ = std::move(settings);
}

void RemoteConfigService::Begin() {
    if (running_) {
        Log::Warning("Remote config: Begin called twice; the first run goes on");
        return;
    }
    running_ = true;
    settled_ = false;
    loaded_ = false;
    // Cleared before the thread starts; left set by an earlier JoinWorker, it would make the new
    // fetch drop its result.
    cancel_ = false;
    {
        std::lock_guard lock(mutex_);
        workerDone_ = false;
        pending_.reset();
    }
    // `settings` is a copy, so the worker does not touch `settings_`; `cancel_` is reached through
    // `this`, which JoinWorker keeps valid by waiting. The assignment needs a `worker_` that is no
    // longer joinable, as End leaves it.
    worker_ = std::thread([this, settings = settings_] {
        std::shared_ptr<Outcome> outcome = FetchDocument(settings, cancel_);
        {
            std::lock_guard lock(mutex_);
            pending_ = std::move(outcome);
            workerDone_ = true;
        }
        finished_.notify_all();
    });
}

void RemoteConfigService::JoinWorker() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void RemoteConfigService::End() {
    // Joined before the lock is taken: the worker needs `mutex_` to publish its outcome, so
    // joining while holding it would deadlock.
    JoinWorker();
    std::lock_guard lock(mutex_);
    pending_.reset();
    workerDone_ = false;
    running_ = false;
    settled_ = false;
    loaded_ = false;
    // `deliveries_` is not reset with the rest, so that delivery numbers stay distinct across
    // runs.
    document_ = RemoteConfigDocument();
    sourceName_.clear();
    lastFailure_.clear();
    warnedKeys_.clear();
}

void RemoteConfigService::Poll() {
    if (!running_ || settled_) return;
    std::shared_ptr<Outcome> outcome;
    {
        std::lock_guard lock(mutex_);
        if (!workerDone_) return;
        outcome = std::move(pending_);
    }
    if (worker_.joinable()) worker_.join();  // it has only its return left to do
    // Set before the listeners run, so a Poll called from within one returns at once.
    settled_ = true;
    if (!outcome) return;
    for (const auto& [level, line] : outcome->lines) Log::Write(level, line);
    lastFailure_ = outcome->failure;
    if (!outcome->document) return;
    document_ = std::move(*outcome->document);
    sourceName_ = outcome->sourceName;
    warnedKeys_.clear();
    loaded_ = true;
    ++deliveries_;
    // Raised last, so a listener already sees the new values, source name and delivery number.
    OnConfigLoaded.Invoke();
}

bool RemoteConfigService::WaitForFetch(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    if (!running_) return false;
    // The predicate covers spurious wake-ups and a worker that finished before the wait began.
    // `workerDone_` stays true after Poll, so later calls in the same run return true at once.
    return finished_.wait_for(lock, timeout, [this] { return workerDone_; });
}

template <class T>
T RemoteConfigService::Converted(const RemoteConfigLookup<T>& lookup, std::string_view key,
                                 T defaultValue) const {
    if (lookup.status == RemoteConfigLookupStatus::Found) return lookup.value;
    // The insertion reports true only for a key not yet in the set, so GetInt and then GetFloat on
    // the same bad key log one line between them.
    if (lookup.status == RemoteConfigLookupStatus::Unconvertible &&
        warnedKeys_.insert(std::string(key)).second) {
        Log::Warning("Remote config from " + sourceName_ + ": key \"" + std::string(key) +
                     "\": " + lookup.problem + "; using the default");
    }
    return defaultValue;
}

std::string RemoteConfigService::Get(std::string_view key, std::string_view defaultValue) const {
    return Converted(document_.LookupText(key), key, std::string(defaultValue));
}

int RemoteConfigService::GetInt(std::string_view key, int defaultValue) const {
    return Converted(document_.LookupInt(key), key, defaultValue);
}

bool RemoteConfigService::GetBool(std::string_view key, bool defaultValue) const {
    return Converted(document_.LookupBool(key), key, defaultValue);
}

float RemoteConfigService::GetFloat(std::string_view key, float defaultValue) const {
    return Converted(document_.LookupFloat(key), key, defaultValue);
}

// Builds the outcome from one source and then, if that gave no document, from the cache. An
// address that fails does not lead to `filePath`, which is tried only when `url` is empty. The
// address and file branches either deliver and return, or record a failure and fall through to the
// cache.
std::shared_ptr<RemoteConfigService::Outcome> RemoteConfigService::FetchDocument(
    const RemoteConfigServiceSettings& settings, const std::atomic<bool>& cancel) {
    auto outcome = std::make_shared<RemoteConfigService::Outcome>();
    auto fail = [&](const std::string& source, const std::string& reason) {
        // A later failure overwrites this text, so after address and cache both fail it names the
        // cache; `lines` keeps both.
        outcome->failure = source + ": " + reason;
        outcome->lines.emplace_back(LogLevel::Warning, Failed(source, reason));
    };
    auto deliver = [&](const std::string& source, const std::string& loaded, RemoteConfigDocument document) {
        outcome->lines.emplace_back(LogLevel::Info,
                                    loaded + " (" + std::to_string(document.Size()) + " keys)");
        // A repeated key is most often a merge or copy slip in the server's document;
        // one line per key says which, since only its last value counts.
        for (const std::string& key : document.DuplicateKeys()) {
            outcome->lines.emplace_back(LogLevel::Warning,
                                        "Remote config from " + source + ": key " +
                                            RemoteConfigDocument::Describe(key) +
                                            " is given more than once; its last value counts");
        }
        outcome->sourceName = source;
        outcome->document = std::move(document);
    };

    if (!settings.url.empty()) {
        const std::string source = settings.ShownUrl();
        HttpRequestSettings request;
        request.timeoutSeconds = settings.timeoutSeconds;
        request.maxBodyBytes = settings.maxDocumentBytes;
        Result<HttpResponse> response = HttpClient::Get(settings.url, request, &cancel);
        // Tested before the response, so a cancelled run ends without a warning line and without
        // reading the cache.
        if (cancel) return outcome;
        if (!response) {
            fail(source, response.error());
        } else if (response.value().status < 200 || response.value().status > 299) {
            fail(source, "the server answered HTTP " + std::to_string(response.value().status));
        } else if (auto document =
                       RemoteConfigDocument::Parse(response.value().body, settings.maxDocumentBytes);
                   !document) {
            fail(source, document.error());
        } else {
            // Reached only after the body has parsed, so a broken answer cannot replace the last
            // good cache. The raw body is stored, and a failed write costs a warning but not the
            // delivery.
            if (const std::filesystem::path cache = settings.CacheFile(); !cache.empty()) {
                if (const Status written = WriteCache(cache, response.value().body); !written) {
                    outcome->lines.emplace_back(
                        LogLevel::Warning,
                        "Remote config: cannot write the cache " + cache.string() + ": " + written.error());
                }
            }
            deliver(source, "Remote config loaded from " + source, std::move(document.value()));
            return outcome;
        }
    } else if (!settings.filePath.empty()) {
        const std::string source = "file " + settings.filePath.string();
        Result<std::string> text = ReadLimited(settings.filePath, settings.maxDocumentBytes);
        if (!text) {
            fail(source, text.error());
        } else if (auto document = RemoteConfigDocument::Parse(text.value(), settings.maxDocumentBytes);
                   !document) {
            fail(source, document.error());
        } else {
            deliver(source, "Remote config loaded from " + source, std::move(document.value()));
            return outcome;
        }
    }

    const std::filesystem::path cache = settings.CacheFile();
    std::error_code error;
    // A missing cache adds no line of its own: with no source either, the outcome is empty and
    // Poll settles without a document.
    if (cache.empty() || !std::filesystem::exists(cache, error)) return outcome;
    const std::string source = "cache " + cache.string();
    Result<std::string> text = ReadLimited(cache, settings.maxDocumentBytes);
    if (!text) {
        fail(source, text.error());
        return outcome;
    }
    auto document = RemoteConfigDocument::Parse(text.value(), settings.maxDocumentBytes);
    if (!document) {
        fail(source, document.error());
        return outcome;
    }
    deliver(source, "Remote config: using the cached document " + cache.string(),
            std::move(document.value()));
    return outcome;
}

}  // namespace Engine
