/*
 * Moves batches of preference changes into an SQLite database on a background thread. Submit
 * queues a batch and raises a counter; the thread takes the whole queue, merges it with whatever a
 * failed commit left behind, writes the result in one transaction and then publishes the counter
 * value it reached, which Flush waits for. The mutex is not held during SQLite work, so callers do
 * not wait on the disk to submit. Stop lets the queue drain and joins the thread before closing
 * the connection.
 */
#include "engine/prefs/PreferenceStoreWriter.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>

#include "engine/log/Log.h"

namespace Engine {

using namespace PrefsSqlite;

// A backup already on disk counts as taken now, so the interval runs from opening; if none exists,
// the first successful commit creates one.
PreferenceStore::Writer::Writer(PrefsSqlite::Db db, fs::path path, fs::path backupPath,
                                PreferenceStoreSettings settings, PrefsSqlite::FolderLock lock,
                                std::int32_t storeId)
    : lock_(std::move(lock)),
      db_(std::move(db)),
      stampSql_("PRAGMA application_id = " + std::to_string(storeId)),
      path_(std::move(path)),
      backupPath_(std::move(backupPath)),
      settings_(std::move(settings)),
      hasBackup_(fs::exists(backupPath_)),
      lastBackup_(std::chrono::steady_clock::now()) {
    // Started in the body because thread_ is declared before the mutex, condition variables and
    // queue, and Run needs them all constructed.
    thread_ = std::thread([this] { Run(); });
}

void PreferenceStore::Writer::Submit(Batch batch) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(batch));
        ++submitted_;
    }
    wake_.notify_one();
}

// Waits for batches submitted so far, not for later ones. Failed changes are merged into the next
// commit, so a success after a failure means the older changes were written too.
Status PreferenceStore::Writer::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    done_.wait(lock, [&] { return completed_ >= target; });
    if (stats_.failing) return Fail(lastError_);
    return Ok();
}

PreferenceStoreStats PreferenceStore::Writer::Stats() {
    std::lock_guard lock(mutex_);
    return stats_;
}

void PreferenceStore::Writer::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // Statements must be finalised before the connection, which SQLite will not fully close while
    // any remain.
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    // Closing checkpoints the log into the main file and removes it.
    db_.reset();
}

void PreferenceStore::Writer::Run() {
    // Commits are background work: as a batch thread the writer never preempts the game's main thread
    // when Save() wakes it (on a busy core that preemption would stall the frame for a whole commit).
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
    for (;;) {
        std::vector<Batch> work;
        std::uint64_t upTo = 0;
        {
            std::unique_lock lock(mutex_);
            // Stopping does not cut the queue short: the loop ends only once the queue is empty.
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) break;  // stopping, and nothing left
            work.swap(queue_);
            // Read under the same lock as the swap, so it covers exactly the batches taken. If it
            // is 5 and another batch arrives during Process, a Flush waiting for 6 keeps waiting.
            upTo = submitted_;
        }
        Process(work);
        {
            std::lock_guard lock(mutex_);
            // Advanced after a failed commit too, since Flush would otherwise block instead of
            // returning the error.
            completed_ = upTo;
        }
        done_.notify_all();
    }
    Close();
}

// The later value wins: {a=1, b=2} followed by {a=2, c=3} gives {a=2, b=2, c=3}. A later erase-all
// discards everything before it; an earlier one is kept, which works because Commit erases before
// it applies the changes.
void PreferenceStore::Writer::Compose(Batch& into, Batch&& later) {
    if (later.eraseAll || into.empty()) {
        into = std::move(later);
        return;
    }
    while (!later.changes.empty()) {
        auto node = later.changes.extract(later.changes.begin());
        auto it = into.changes.find(node.key());
        if (it != into.changes.end())
            it->second = std::move(node.mapped());
        else
            into.changes.insert(std::move(node));
    }
}

void PreferenceStore::Writer::Process(std::vector<Batch>& work) {
    // A batch that failed before goes first: later hand-overs overwrite it key by key, and an erase-all
    // among them supersedes it, exactly as if it had been committed in its turn.
    Batch merged = std::move(retained_);
    // A moved-from batch has no guaranteed contents, so it is emptied explicitly.
    retained_ = Batch{};
    for (Batch& b : work) Compose(merged, std::move(b));
    if (merged.empty()) return;

    std::string error;
    const bool ok = Commit(merged, error);
    if (ok) {
        ++commitsSinceBackup_;
        if (failing_) Log::Info("PreferenceStore: commit to " + Quoted(path_) + " succeeded again");
        failing_ = false;
    } else {
        // One line per failure episode: a full disk would otherwise log at every save point.
        if (!failing_) {
            Log::Error("PreferenceStore: commit to " + Quoted(path_) + " failed (" + error +
                       "); the changes stay in memory and are retried at the next save point");
        }
        failing_ = true;
        retained_ = std::move(merged);
    }
    {
        std::lock_guard lock(mutex_);
        if (ok)
            ++stats_.commits;
        else
            ++stats_.failedCommits;
        stats_.failing = !ok;
        stats_.uncommitted = ok ? 0 : retained_.changes.size() + (retained_.eraseAll ? 1 : 0);
        lastError_ = error;
    }
    if (ok && BackupDue()) RefreshBackup();
}

bool PreferenceStore::Writer::Commit(const Batch& batch, std::string& error) {
    sqlite3* db = db_.get();
    auto fail = [&](std::string text) {
        error = std::move(text);
        // The player reads this at quit: the system's reason and what to do about it.
        const int code = sqlite3_extended_errcode(db);
        const int systemError = sqlite3_system_errno(db);
        if (systemError != 0) error += std::string(" (") + std::strerror(systemError) + ")";
        if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
            error += "; " + AdviceFor(code, systemError);
        // SQLite may already have rolled back by itself, for example on a full disk; autocommit is
        // then on and ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return false;
    };
    if (!upsert_) {
        upsert_ = Prepare(db,
                          "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        delete_ = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = Prepare(db, "DELETE FROM prefs");
        if (!upsert_ || !delete_ || !deleteAll_) {
            // upsert_ doubles as the sign that all three statements are ready; clearing it makes
            // the next commit prepare them again.
            upsert_.reset();
            return fail(ErrorText(db));
        }
    }
    if (!Exec(db, "BEGIN IMMEDIATE", &error)) return fail(error);
    // Rewriting the id puts the header page into every log this store writes, so the opener can tell its
    // own log from a foreign one by that page alone.
    if (!Exec(db, stampSql_.c_str(), &error)) return fail(error);
    if (batch.eraseAll && !Step(deleteAll_.get())) return fail(ErrorText(db));
    for (const auto& [key, change] : batch.changes) {
        sqlite3_stmt* s = change ? upsert_.get() : delete_.get();
        // The null destructor means SQLite does not copy the bytes; they must stay in place until
        // Step clears the bindings.
        sqlite3_bind_text64(s, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
        if (change) {
            if (const auto* i = std::get_if<std::int32_t>(&*change)) {
                sqlite3_bind_int(s, 2, kKindInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*change)) {
                // Kept as the raw bit pattern, so 1.0f becomes 1065353216 and even NaN survives,
                // which SQLite would store as NULL if bound as a double.
                std::int32_t bits = 0;
                std::memcpy(&bits, f, sizeof bits);
                sqlite3_bind_int(s, 2, kKindFloat);
                sqlite3_bind_int(s, 3, bits);
            } else {
                const auto& text = std::get<std::string>(*change);
                sqlite3_bind_int(s, 2, kKindText);
                sqlite3_bind_text64(s, 3, text.data(), text.size(), nullptr, SQLITE_UTF8);
            }
        }
        if (!Step(s)) return fail(ErrorText(db));
    }
    if (settings_.commitFaultHook) {
        if (const int rc = settings_.commitFaultHook(); rc != SQLITE_OK) return fail(sqlite3_errstr(rc));
    }
    if (!Exec(db, "COMMIT", &error)) return fail(error);
    return true;
}

bool PreferenceStore::Writer::Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

// With an interval of 300 seconds, a commit 100 seconds after the last backup leaves it alone, and
// one at 310 seconds renews it.
bool PreferenceStore::Writer::BackupDue() const {
    if (commitsSinceBackup_ == 0) return false;
    if (!hasBackup_) return true;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - lastBackup_;
    return since.count() >= settings_.backupIntervalSeconds;
}

void PreferenceStore::Writer::RefreshBackup() {
    std::string error;
    const bool ok = WriteBackup(error);
    // On failure the commit count and backup time stay as they are, so the backup remains due and
    // is tried again after the next successful commit.
    if (ok) {
        hasBackup_ = true;
        commitsSinceBackup_ = 0;
        lastBackup_ = std::chrono::steady_clock::now();
        backupFailing_ = false;
        std::lock_guard lock(mutex_);
        ++stats_.backups;
    } else if (!backupFailing_) {
        Log::Warning("PreferenceStore: backup " + Quoted(backupPath_) + " not refreshed (" + error +
                     "); the previous backup stays");
        backupFailing_ = true;
    }
}

bool PreferenceStore::Writer::WriteBackup(std::string& error) {
    const fs::path tmp = WithSuffix(backupPath_, ".tmp");
    RemoveQuietly(tmp);
    // SQLite could take a leftover journal for the new file's own and roll it back into the copy.
    RemoveQuietly(WithSuffix(tmp, "-journal"));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   settings_.sqliteVfs.empty() ? nullptr : settings_.sqliteVfs.c_str());
    // Takes ownership before the result is checked, because a failed open usually still returns a
    // handle that must be closed.
    Db dst(raw);
    if (rc != SQLITE_OK) {
        error = ErrorText(raw);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(dst.get(), "main", db_.get(), "main");
    if (!backup) {
        error = ErrorText(dst.get());
        return false;
    }
    const int stepRc = sqlite3_backup_step(backup, -1);
    // Must come before the queries below: the destination connection may not be used while the
    // backup is running.
    sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE) {
        error = sqlite3_errstr(stepRc);
        return false;
    }
    // The copy takes the source's WAL flag; a backup in rollback mode is one self-contained file.
    const auto mode = QueryText(dst.get(), "PRAGMA journal_mode = DELETE");
    const auto check = QueryText(dst.get(), "PRAGMA quick_check");
    if (!mode || *mode != "delete" || !check || *check != "ok") {
        error = "the copy did not verify: " + (check ? *check : ErrorText(dst.get()));
        return false;
    }
    // Closed by hand so that the result can be checked before the copy replaces the old backup.
    if (sqlite3_close(dst.release()) != SQLITE_OK) {
        error = "closing the copy failed";
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, backupPath_, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    SyncFolder(backupPath_.parent_path());
    return true;
}

void PreferenceStore::Writer::Close() {
    if (!retained_.empty()) {
        Log::Error("PreferenceStore: closing " + Quoted(path_) + " with " +
                   std::to_string(retained_.changes.size() + (retained_.eraseAll ? 1 : 0)) +
                   " change(s) that could not be committed (" + lastError_ + "); they are lost");
    }
    // Ignores the interval, but skips the copy when nothing was committed since the last backup.
    if (settings_.backupOnClose && commitsSinceBackup_ > 0) RefreshBackup();
}

}  // namespace Engine
