#pragma once

// Internal to engine/prefs: the writer thread of a file-backed store.

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreSqlite.h"

namespace Engine {

/// Owns the connection after Open and runs every commit and backup on its own thread.
class PreferenceStore::Writer {
public:
    /// `storeId` marks every commit, so that a log found beside the file at the next open can be told
    /// from one that belongs to another store.
    Writer(PrefsSqlite::Db db, std::filesystem::path path, std::filesystem::path backupPath,
           PreferenceStoreSettings settings, PrefsSqlite::FolderLock lock, std::int32_t storeId);
    ~Writer() { Stop(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Submit(Batch batch);
    Status Flush();
    PreferenceStoreStats Stats();
    void Stop();

private:
    void Run();
    static void Compose(Batch& into, Batch&& later);
    void Process(std::vector<Batch>& work);
    bool Commit(const Batch& batch, std::string& error);
    static bool Step(sqlite3_stmt* s);
    bool BackupDue() const;
    // Copies the committed state into "<store>.bak" through a temporary file that is checked before it
    // replaces the old backup, so that the backup is at every moment a whole, verified earlier state.
    void RefreshBackup();
    bool WriteBackup(std::string& error);
    void Close();

    PrefsSqlite::FolderLock lock_;  // released last, after the connection has closed
    PrefsSqlite::Db db_;
    std::string stampSql_;
    std::filesystem::path path_;
    std::filesystem::path backupPath_;
    PreferenceStoreSettings settings_;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Batch> queue_;     // guarded by mutex_
    std::uint64_t submitted_ = 0;  // guarded by mutex_
    std::uint64_t completed_ = 0;  // guarded by mutex_
    bool stop_ = false;            // guarded by mutex_
    PreferenceStoreStats stats_;   // guarded by mutex_
    std::string lastError_;        // guarded by mutex_ (written on the writer thread only)

    // Writer thread only.
    PrefsSqlite::Stmt upsert_;
    PrefsSqlite::Stmt delete_;
    PrefsSqlite::Stmt deleteAll_;
    Batch retained_;
    bool failing_ = false;
    bool backupFailing_ = false;
    bool hasBackup_ = false;
    std::uint64_t commitsSinceBackup_ = 0;
    std::chrono::steady_clock::time_point lastBackup_;
};

}  // namespace Engine
