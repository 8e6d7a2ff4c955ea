/*
 * Keeps the preferences in a hash-map cache that answers every read, and collects changes for a
 * writer thread when the store has a file. A setter updates the cache first, then records the
 * change as pending; Save() moves the pending changes into a batch and submits it, and EndFrame()
 * calls Save() once the oldest change has waited long enough. A null writer marks an in-memory
 * store, where nothing is recorded or handed over.
 */
#include "engine/prefs/PreferenceStore.h"

#include <bit>
#include <cstdint>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStoreOpener.h"
#include "engine/prefs/PreferenceStoreWriter.h"

namespace Engine {

// Constructor and destructor are defined here because the header only declares Writer, and the
// unique_ptr to it needs the complete type.
PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    PlayerPrefs::Forget(this);
    if (writer_) {
        // Changes still pending reach the writer only through this call, so it must come before
        // Stop().
        Save();
        writer_->Stop();
    }
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& dataFolder,
                                                               PreferenceStoreSettings settings) {
    return PreferenceStoreOpener::Open(dataFolder, std::move(settings));
}

Result<std::map<std::string, PreferenceStore::Value>> PreferenceStore::ReadCopy(
    const std::filesystem::path& dataFolder, const std::filesystem::path& scratchFolder,
    const std::string& fileName) {
    return PreferenceStoreOpener::ReadCopy(dataFolder, scratchFolder, fileName);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = cache_.find(key);
    // Null means either an absent key or another type, so GetFloat on a stored integer returns the
    // default. The pointer is good only until the entry changes.
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, Value(value));
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, Value(value));
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}

namespace {
// Floats compare bit for bit, as they are stored: -0 is not 0, a NaN is itself.
bool Same(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    // Integer 1 and float 1.0 differ here, so a change of type counts as a change. It also keeps
    // the std::get below from throwing.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}
}  // namespace

void PreferenceStore::Write(std::string_view key, Value value) {
    auto it = cache_.find(key);
    // The value the store already holds or is about to commit: no change to hand over. A save
    // point rewrites every savable's keys, most of them unchanged.
    if (it != cache_.end() && Same(it->second, value)) return;
    if (!writer_) {
        if (it != cache_.end())
            it->second = std::move(value);
        else
            cache_.emplace(std::string(key), std::move(value));
        return;
    }
    // The cache takes a copy because the pending change needs the value too.
    if (it != cache_.end())
        it->second = value;
    else
        cache_.emplace(std::string(key), value);
    Record(key, std::move(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    // An empty optional stands for deletion and replaces a value still pending for the key.
    Record(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    cache_.clear();
    if (!writer_) return;
    // Everything recorded so far is superseded; the erase itself is the change.
    pending_.clear();
    // The erase comes first in the batch: DeleteAll() then SetInt("a", 1) leaves just "a".
    pendingEraseAll_ = true;
    if (!dirtySince_) dirtySince_ = std::chrono::steady_clock::now();
}

void PreferenceStore::Record(std::string_view key, std::optional<Value> change) {
    if (!writer_) return;
    auto it = pending_.find(key);
    if (it != pending_.end())
        it->second = std::move(change);
    else
        pending_.emplace(std::string(key), std::move(change));
    // Later changes keep the first time stamp. With a 1 s debounce, writes at 0.0 and 0.9 s both
    // go out at the first EndFrame() from 1.0 s on.
    if (!dirtySince_) dirtySince_ = std::chrono::steady_clock::now();
}

void PreferenceStore::Save() {
    if (!writer_) return;
    Batch batch;
    batch.eraseAll = pendingEraseAll_;
    // Swapping with the fresh map empties pending_ without copying entries.
    batch.changes.swap(pending_);
    pendingEraseAll_ = false;
    dirtySince_.reset();
    // Submitted even when empty: it is the trigger to retry a commit that failed.
    writer_->Submit(std::move(batch));
}

void PreferenceStore::EndFrame() {
    if (!writer_ || !dirtySince_) return;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - *dirtySince_;
    if (waited.count() >= debounceSeconds_) Save();
}

Status PreferenceStore::Flush() {
    // Changes still pending are not covered; call Save() first to include them.
    return writer_ ? writer_->Flush() : Ok();
}

PreferenceStoreStats PreferenceStore::stats() const {
    return writer_ ? writer_->Stats() : PreferenceStoreStats{};
}

}  // namespace Engine
