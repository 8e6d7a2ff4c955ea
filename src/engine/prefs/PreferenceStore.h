#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Result.h"

namespace Engine {

/// How a file-backed preference store commits, backs up and checks itself.
struct PreferenceStoreSettings {
    /// Name of the store file inside the data folder. Its companions take the same name with a suffix:
    /// "-wal"/"-shm" (SQLite), ".bak" (backup), ".corrupt-<UTC time>" (a damaged file kept aside).
    std::string fileName = "prefs.sqlite";
    /// Longest time a write waits in memory before EndFrame() hands it to the writer (s), counted from
    /// the first write not yet handed over, so steady writing cannot postpone the commit. [> 0]
    double debounceSeconds = 1.0;
    /// Shortest time between two refreshes of the backup (s). A refresh follows a successful commit once
    /// this much time has passed since the previous one; 0 refreshes after every commit. [>= 0]
    double backupIntervalSeconds = 60.0;
    /// Refresh the backup when the store closes, if anything was committed since the last refresh.
    bool backupOnClose = true;
    /// Run PRAGMA integrity_check at open instead of the cheaper quick_check (which skips index contents).
    bool fullIntegrityCheck = false;
    /// Fault seam for tests: called on the writer thread before every COMMIT; a non-zero SQLite result code
    /// (SQLITE_FULL = 13, SQLITE_IOERR = 10, ...) makes that commit fail as if the disk had returned it, and
    /// the transaction is rolled back along the same path as a real failure. Empty in production.
    std::function<int()> commitFaultHook;
    /// Name of a registered SQLite VFS that every connection of the store uses; empty for SQLite's default.
    /// A seam for tests that inject file-system faults (permissions, read-only folders) at the OS boundary.
    std::string sqliteVfs;
};

/// Counters of a store's writer, for diagnostics and tests.
struct PreferenceStoreStats {
    std::uint64_t commits = 0;        ///< Transactions committed (empty hand-overs are not counted). [>= 0]
    std::uint64_t failedCommits = 0;  ///< Transactions rolled back because of an error. [>= 0]
    std::uint64_t backups = 0;        ///< Backup refreshes completed. [>= 0]
    bool failing = false;             ///< The last commit failed; its changes wait for the next save point.
    std::size_t uncommitted = 0;  ///< Changes held back by failed commits (an erase-all counts one). [>= 0]
};

/// Key-value preference store with player-preference semantics: one value per key, a 32-bit integer, a
/// 32-bit float or a text. Reads and writes work on an in-memory cache and never touch the disk; a file-
/// backed store commits the changes on a writer thread of its own, in one SQLite transaction per hand-over
/// (Save(), or EndFrame() once the debounce has passed), so a commit never stalls the caller's frame and
/// the file always holds the state of one whole hand-over.
///
/// All calls come from one thread (the game's main thread); only the commit work runs elsewhere.
class PreferenceStore {
public:
    /// Version of the file format, kept in PRAGMA user_version. Files of a newer version are refused.
    static constexpr int kFormatVersion = 1;

    /// Opens (or creates) the store file in `dataFolder` (created when missing) and loads it. A damaged
    /// file is moved aside with one Log::Error line and the store opens from the backup, or empty when no
    /// usable backup exists; a missing file beside a good backup is restored from it (one line). Fails,
    /// leaving every file as it was, when the file (or the backup it would need) was written by a newer
    /// format version, and on any failure of the environment (I/O error, full disk, no permission, read-only
    /// folder, a lock held elsewhere, a backup that cannot be read); the error names the file, the failure
    /// and what to do.
    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& dataFolder,
                                                         PreferenceStoreSettings settings = {});
    /// A store without a file: the same semantics, nothing persists; Save() and Flush() do nothing.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    /// Hands over what is left, waits for the writer, refreshes the backup (see settings) and closes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored integer; `defaultValue` when the key is absent or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The stored float, bit for bit (NaN payloads, infinities and -0 included); `defaultValue` when the key
    /// is absent or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The stored text (any bytes); `defaultValue` when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const;

    /// Writes replace the key's value and type at once; readers see them immediately.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// Removes the key; does nothing when it is absent (a pending deletion is still recorded).
    void DeleteKey(std::string_view key);
    /// Erases every key. Committed as one transaction; later writes are applied after it.
    void DeleteAll();

    /// Save point: hands every change since the last hand-over to the writer and returns at once (constant
    /// time, whatever the number of changes). A commit that failed earlier is retried together with it.
    void Save();
    /// Per-frame hook, to be called at the end of each frame, where the game's writes are consistent: hands
    /// the changes over once the oldest of them has waited `debounceSeconds`. Costs one clock read at most.
    void EndFrame();
    /// Waits until everything handed over so far has been committed (or has failed). Fails with the error
    /// when changes are still only in memory because their commit failed.
    Status Flush();

    /// Number of keys. [>= 0]
    std::size_t Count() const { return cache_.size(); }
    /// Whether a hand-over is outstanding: writes or deletions made since the last Save()/EndFrame hand-over.
    bool HasUnsavedChanges() const { return pendingEraseAll_ || !pending_.empty(); }
    /// The store file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    PreferenceStoreStats stats() const;

    using Value = std::variant<std::int32_t, float, std::string>;

    /// Every key of the store in `dataFolder`, as the next Open would find it: the file and its log are
    /// copied into `scratchFolder` (emptied first) and the copy is judged as Open judges a file. Nothing in
    /// `dataFolder` is locked, recovered or changed, so a tool may look at the save of a game that was
    /// killed. An empty folder reads as no keys; a damaged, newer or missing store (beside a backup) fails
    /// with the reason.
    static Result<std::map<std::string, Value>> ReadCopy(const std::filesystem::path& dataFolder,
                                                         const std::filesystem::path& scratchFolder,
                                                         const std::string& fileName = "prefs.sqlite");

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;
    /// Changes made between two hand-overs: an optional erase-all that comes first, then per key the new
    /// value or (empty) its deletion.
    struct Batch {
        bool eraseAll = false;
        KeyMap<std::optional<Value>> changes;
        bool empty() const { return !eraseAll && changes.empty(); }
    };
    class Writer;
    friend class Writer;
    friend class PreferenceStoreOpener;

    PreferenceStore();
    void Write(std::string_view key, Value value);
    void Record(std::string_view key, std::optional<Value> change);
    template <class T>
    const T* Find(std::string_view key) const;

    KeyMap<Value> cache_;
    // Changes since the last hand-over; tracked only when there is a writer.
    KeyMap<std::optional<Value>> pending_;
    bool pendingEraseAll_ = false;
    std::optional<std::chrono::steady_clock::time_point> dirtySince_;
    double debounceSeconds_ = 1.0;
    std::filesystem::path path_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace Engine
