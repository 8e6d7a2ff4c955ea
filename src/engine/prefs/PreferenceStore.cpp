#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Value kinds as stored in the `kind` column. Floats keep their IEEE-754 bit pattern as a 32-bit integer:
// SQLite turns a NaN REAL into NULL, and the integer survives every bit of NaN payloads, infinities and -0.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

// STRICT with an ANY column keeps every value exactly as bound ("123" stays a text); the checks keep
// foreign rows out, so that a loaded row always decodes to one of the three kinds.
constexpr const char* kSchemaSql =
    "CREATE TABLE prefs ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value ANY NOT NULL,"
    " CHECK (typeof(value) = CASE kind WHEN 2 THEN 'text' ELSE 'integer' END),"
    " CHECK (kind = 2 OR value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID;";

constexpr int kBusyTimeoutMs = 2000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path r = p;
    r += std::string(suffix);
    return r;
}

std::string Quoted(const fs::path& p) {
    std::string s(1, '"');
    s += p.native();
    s += '"';
    return s;
}

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return nullptr;
    return Stmt(s);
}

// First column of the first row as text; nullopt when the statement fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    Stmt s = Prepare(db, sql);
    if (!s) return std::nullopt;
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    return std::string(text ? text : "");
}

std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql) {
    Stmt s = Prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

// Renames and new files only become durable once their folder entry is on disk.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RemoveQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

std::uintmax_t SizeOrZero(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

std::string UtcStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::array<char, 32> buf{};
    std::strftime(buf.data(), buf.size(), "%Y%m%dT%H%M%SZ", &tm);
    return buf.data();
}

std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// What the 100-byte SQLite header says, read without SQLite so that a file too broken for it (or one that
// must stay untouched) is judged without opening it.
struct Header {
    bool readable = false;
    std::string error;
    std::uintmax_t size = 0;
    bool magic = false;
    std::uint64_t expectedSize = 0;  // 0 when the header's own page count is not known to be current
};

Header ReadHeader(const fs::path& p) {
    Header h;
    std::error_code ec;
    h.size = fs::file_size(p, ec);
    if (ec) {
        h.error = ec.message();
        return h;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        h.error = std::strerror(errno);
        return h;
    }
    h.readable = true;
    std::array<unsigned char, 100> b{};
    if (h.size < b.size() || !in.read(reinterpret_cast<char*>(b.data()), b.size())) return h;
    h.magic = std::memcmp(b.data(), "SQLite format 3", 16) == 0;
    std::uint32_t pageSize = BigEndian(&b[16], 2);
    if (pageSize == 1) pageSize = 65536;
    const std::uint32_t pageCount = BigEndian(&b[28], 4);
    // The page count is current only when the change counter matches "version-valid-for".
    if (BigEndian(&b[24], 4) == BigEndian(&b[92], 4) && pageCount > 0)
        h.expectedSize = std::uint64_t{pageSize} * pageCount;
    return h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Writer: owns the connection after Open and runs every commit and backup on its own thread.

class PreferenceStore::Writer {
public:
    Writer(Db db, fs::path path, fs::path backupPath, PreferenceStoreSettings settings)
        : db_(std::move(db)),
          path_(std::move(path)),
          backupPath_(std::move(backupPath)),
          settings_(std::move(settings)),
          hasBackup_(fs::exists(backupPath_)),
          lastBackup_(std::chrono::steady_clock::now()) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Writer() { Stop(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Submit(Batch batch) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(batch));
            ++submitted_;
        }
        wake_.notify_one();
    }

    Status Flush() {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = submitted_;
        done_.wait(lock, [&] { return completed_ >= target; });
        if (stats_.failing) return Fail(lastError_);
        return Ok();
    }

    PreferenceStoreStats Stats() {
        std::lock_guard lock(mutex_);
        return stats_;
    }

    void Stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        upsert_.reset();
        delete_.reset();
        deleteAll_.reset();
        // Closing checkpoints the log into the main file and removes it.
        db_.reset();
    }

private:
    void Run() {
        // Commits are background work: as a batch thread the writer never preempts the game's main thread
        // when Save() wakes it (on a busy core that preemption would stall the frame for a whole commit).
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
        for (;;) {
            std::vector<Batch> work;
            std::uint64_t upTo = 0;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
                if (queue_.empty()) break;  // stopping, and nothing left
                work.swap(queue_);
                upTo = submitted_;
            }
            Process(work);
            {
                std::lock_guard lock(mutex_);
                completed_ = upTo;
            }
            done_.notify_all();
        }
        Close();
    }

    static void Compose(Batch& into, Batch&& later) {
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

    void Process(std::vector<Batch>& work) {
        // A batch that failed before goes first: later hand-overs overwrite it key by key, and an erase-all
        // among them supersedes it, exactly as if it had been committed in its turn.
        Batch merged = std::move(retained_);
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
            lastError_ = error;
        }
        if (ok && BackupDue()) RefreshBackup();
    }

    bool Commit(const Batch& batch, std::string& error) {
        sqlite3* db = db_.get();
        auto fail = [&](std::string text) {
            error = std::move(text);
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
                upsert_.reset();
                return fail(ErrorText(db));
            }
        }
        if (!Exec(db, "BEGIN IMMEDIATE", &error)) return fail(error);
        if (batch.eraseAll && !Step(deleteAll_.get())) return fail(ErrorText(db));
        for (const auto& [key, change] : batch.changes) {
            sqlite3_stmt* s = change ? upsert_.get() : delete_.get();
            sqlite3_bind_text64(s, 1, key.data(), key.size(), nullptr, SQLITE_UTF8);
            if (change) {
                if (const auto* i = std::get_if<std::int32_t>(&*change)) {
                    sqlite3_bind_int(s, 2, kKindInt);
                    sqlite3_bind_int(s, 3, *i);
                } else if (const auto* f = std::get_if<float>(&*change)) {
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

    static bool Step(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    }

    bool BackupDue() const {
        if (commitsSinceBackup_ == 0) return false;
        if (!hasBackup_) return true;
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - lastBackup_;
        return since.count() >= settings_.backupIntervalSeconds;
    }

    // Copies the committed state into "<store>.bak" through a temporary file that is checked before it
    // replaces the old backup, so that the backup is at every moment a whole, verified earlier state.
    void RefreshBackup() {
        std::string error;
        const bool ok = WriteBackup(error);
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

    bool WriteBackup(std::string& error) {
        const fs::path tmp = WithSuffix(backupPath_, ".tmp");
        RemoveQuietly(tmp);
        RemoveQuietly(WithSuffix(tmp, "-journal"));
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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

    void Close() {
        if (!retained_.empty()) {
            Log::Error("PreferenceStore: closing " + Quoted(path_) + " with " +
                       std::to_string(retained_.changes.size() + (retained_.eraseAll ? 1 : 0)) +
                       " change(s) that could not be committed (" + lastError_ + "); they are lost");
        }
        if (settings_.backupOnClose && commitsSinceBackup_ > 0) RefreshBackup();
    }

    Db db_;
    fs::path path_;
    fs::path backupPath_;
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
    Stmt upsert_;
    Stmt delete_;
    Stmt deleteAll_;
    Batch retained_;
    bool failing_ = false;
    bool backupFailing_ = false;
    bool hasBackup_ = false;
    std::uint64_t commitsSinceBackup_ = 0;
    std::chrono::steady_clock::time_point lastBackup_;
};

// ---------------------------------------------------------------------------------------------------------
// Opening: judge the file, recover when it is damaged, load it.

class PreferenceStoreOpener {
public:
    using Value = PreferenceStore::Value;
    using Cache = PreferenceStore::KeyMap<Value>;

    enum class Verdict { Good, Missing, Newer, Damaged, Unusable };
    struct Inspection {
        Verdict verdict = Verdict::Good;
        std::string reason;
        Db db;
        Cache cache;
    };
    enum class Mode { Store, CheckBackup };

    static Result<std::unique_ptr<PreferenceStore>> Open(const fs::path& folder,
                                                         PreferenceStoreSettings settings);

private:
    struct Paths {
        fs::path main, wal, shm, backup;
    };

    static Inspection Judge(Verdict v, std::string reason) {
        Inspection r;
        r.verdict = v;
        r.reason = std::move(reason);
        return r;
    }

    static Inspection Inspect(const fs::path& path, Mode mode, bool fullCheck);
    static bool Load(sqlite3* db, Cache& cache, std::string& reason);
    static bool CreateEmpty(const fs::path& path, std::string& error);
    static bool MoveAside(const fs::path& file, const std::string& stamp, fs::path& aside,
                          std::string& error);
    static bool CopyInto(const fs::path& from, const fs::path& to, std::string& error);
};

PreferenceStoreOpener::Inspection PreferenceStoreOpener::Inspect(const fs::path& path, Mode mode,
                                                                 bool fullCheck) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return Judge(Verdict::Missing, "no such file");
    if (ec) return Judge(Verdict::Unusable, ec.message());
    if (!fs::is_regular_file(path, ec)) return Judge(Verdict::Damaged, "not a regular file");

    const Header h = ReadHeader(path);
    if (!h.readable) return Judge(Verdict::Damaged, "cannot be read: " + h.error);
    if (h.size == 0) return Judge(Verdict::Damaged, "the file is empty");
    if (!h.magic) return Judge(Verdict::Damaged, "not an SQLite database");
    // With a write-ahead log present the main file may legitimately lag behind its header until the next
    // checkpoint; without one, a file shorter than its header says has lost its tail.
    if (h.expectedSize > 0 && SizeOrZero(WithSuffix(path, "-wal")) == 0 && h.size < h.expectedSize) {
        return Judge(Verdict::Damaged, "truncated: " + std::to_string(h.size) + " of " +
                                           std::to_string(h.expectedSize) + " bytes");
    }

    const int flags = mode == Mode::Store ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return Judge(Verdict::Damaged, ErrorText(raw));
    // Until the file is judged good, closing must not checkpoint a log into it: a refused or damaged file
    // stays exactly as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (mode == Mode::Store && sqlite3_db_readonly(db.get(), "main") == 1)
        return Judge(Verdict::Unusable, "the file is read-only");

    const auto version = QueryInt(db.get(), "PRAGMA user_version");
    if (!version) return Judge(Verdict::Damaged, ErrorText(db.get()));
    if (*version > PreferenceStore::kFormatVersion) {
        return Judge(Verdict::Newer, "written by format version " + std::to_string(*version) +
                                         ", newer than the supported version " +
                                         std::to_string(PreferenceStore::kFormatVersion));
    }
    const auto check = QueryText(db.get(), fullCheck ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)");
    if (!check) return Judge(Verdict::Damaged, ErrorText(db.get()));
    if (*check != "ok") {
        std::string text = *check;  // one log line, even for SQLite's multi-line report
        for (char& c : text) c = c == '\n' ? ' ' : c;
        return Judge(Verdict::Damaged, "integrity check: " + text);
    }

    if (*version == 0) {
        const auto objects = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema");
        if (!objects) return Judge(Verdict::Damaged, ErrorText(db.get()));
        // An empty database is a store that never got its table; anything else belongs to someone else.
        if (*objects > 0 || mode != Mode::Store) return Judge(Verdict::Damaged, "not a preference store");
        std::string error;
        const std::string sql = std::string("BEGIN; ") + kSchemaSql +
                                " PRAGMA user_version = " + std::to_string(PreferenceStore::kFormatVersion) +
                                "; COMMIT;";
        if (!Exec(db.get(), sql.c_str(), &error)) return Judge(Verdict::Unusable, error);
    }

    Inspection r;
    if (!Load(db.get(), r.cache, r.reason)) {
        r.verdict = Verdict::Damaged;
        return r;
    }
    if (mode == Mode::Store) {
        const auto journal = QueryText(db.get(), "PRAGMA journal_mode = WAL");
        if (!journal || *journal != "wal")
            return Judge(Verdict::Unusable, "cannot switch to write-ahead logging: " + ErrorText(db.get()));
        // FULL makes each commit durable: a save point that returned from Flush() survives a power cut.
        std::string error;
        if (!Exec(db.get(), "PRAGMA synchronous = FULL", &error)) return Judge(Verdict::Unusable, error);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    r.db = std::move(db);
    return r;
}

bool PreferenceStoreOpener::Load(sqlite3* db, Cache& cache, std::string& reason) {
    Stmt s = Prepare(db, "SELECT key, kind, value FROM prefs");
    if (!s) {
        reason = ErrorText(db);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
        const int kind = sqlite3_column_int(s.get(), 1);
        const int type = sqlite3_column_type(s.get(), 2);
        const std::int64_t number = sqlite3_column_int64(s.get(), 2);
        const bool is32 = type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX;
        if ((kind == kKindInt || kind == kKindFloat) && is32) {
            const auto bits = static_cast<std::int32_t>(number);
            if (kind == kKindInt) {
                cache.insert_or_assign(std::move(key), Value(bits));
            } else {
                float f = 0.0f;
                std::memcpy(&f, &bits, sizeof f);
                cache.insert_or_assign(std::move(key), Value(f));
            }
        } else if (kind == kKindText && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 2));
            cache.insert_or_assign(std::move(key), Value(std::string(text ? text : "", size)));
        } else {
            // The table's checks forbid this, so the file was altered behind the store's back.
            reason = "row of key \"" + key + "\" has no valid value";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = ErrorText(db);
        return false;
    }
    return true;
}

// Builds the file under a temporary name and renames it into place, so that the store file, once it
// exists, always holds the table and the version.
bool PreferenceStoreOpener::CreateEmpty(const fs::path& path, std::string& error) {
    const fs::path tmp = WithSuffix(path, ".new");
    RemoveQuietly(tmp);
    RemoveQuietly(WithSuffix(tmp, "-journal"));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = ErrorText(raw);
        return false;
    }
    const std::string sql = std::string("BEGIN; ") + kSchemaSql +
                            " PRAGMA user_version = " + std::to_string(PreferenceStore::kFormatVersion) +
                            "; COMMIT;";
    if (!Exec(db.get(), sql.c_str(), &error)) return false;
    if (sqlite3_close(db.release()) != SQLITE_OK) {
        error = "closing the new file failed";
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

// Moves `file` and its log to "<file>.corrupt-<stamp>[-n]" (+ "-wal"), names under which SQLite still opens
// them together for a later look.
bool PreferenceStoreOpener::MoveAside(const fs::path& file, const std::string& stamp, fs::path& aside,
                                      std::string& error) {
    const std::string base = ".corrupt-" + stamp;
    aside = WithSuffix(file, base);
    for (int n = 1; fs::exists(aside) && n < 1000; ++n)
        aside = WithSuffix(file, base + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = "cannot move " + Quoted(file) + " aside: " + ec.message();
        return false;
    }
    // The log may hold the newest committed pages and goes along; the shared-memory index is rebuilt from
    // it by SQLite and is only clutter.
    const fs::path wal = WithSuffix(file, "-wal");
    if (SizeOrZero(wal) > 0)
        fs::rename(wal, WithSuffix(aside, "-wal"), ec);
    else
        RemoveQuietly(wal);
    RemoveQuietly(WithSuffix(file, "-shm"));
    SyncFolder(file.parent_path());
    return true;
}

bool PreferenceStoreOpener::CopyInto(const fs::path& from, const fs::path& to, std::string& error) {
    const fs::path tmp = WithSuffix(to, ".restore");
    std::error_code ec;
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec && !SyncFile(tmp)) ec = std::error_code(errno, std::generic_category());
    if (!ec) fs::rename(tmp, to, ec);
    if (ec) {
        error = ec.message();
        RemoveQuietly(tmp);
        return false;
    }
    SyncFolder(to.parent_path());
    return true;
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStoreOpener::Open(const fs::path& folder,
                                                                     PreferenceStoreSettings settings) {
    using R = Result<std::unique_ptr<PreferenceStore>>;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        return R::Failure("preference store folder " + Quoted(folder) +
                          " cannot be used: " + (ec ? ec.message() : "not a folder"));
    }
    Paths p;
    p.main = folder / settings.fileName;
    p.wal = WithSuffix(p.main, "-wal");
    p.shm = WithSuffix(p.main, "-shm");
    p.backup = WithSuffix(p.main, ".bak");
    // Left-overs of an interrupted creation, restore or backup refresh; never the only copy of anything.
    for (const char* stale : {".new", ".new-journal", ".restore"}) RemoveQuietly(WithSuffix(p.main, stale));
    for (const char* stale : {".tmp", ".tmp-journal"}) RemoveQuietly(WithSuffix(p.backup, stale));

    const bool fullCheck = settings.fullIntegrityCheck;
    Inspection main = Inspect(p.main, Mode::Store, fullCheck);
    std::string error;
    switch (main.verdict) {
        case Verdict::Good:
            break;
        case Verdict::Newer:
        case Verdict::Unusable:
            return R::Failure("preference store " + Quoted(p.main) + ": " + main.reason);
        case Verdict::Missing: {
            // A log without its database cannot be applied to anything; keep it for a look, out of the way.
            if (fs::exists(p.wal, ec)) {
                fs::path aside;
                if (MoveAside(p.wal, UtcStamp(), aside, error))
                    Log::Warning("PreferenceStore: log file without its store kept aside as " +
                                 Quoted(aside));
            }
            RemoveQuietly(p.shm);
            if (!CreateEmpty(p.main, error))
                return R::Failure("preference store " + Quoted(p.main) + " cannot be created: " + error);
            main = Inspect(p.main, Mode::Store, fullCheck);
            if (main.verdict != Verdict::Good)
                return R::Failure("preference store " + Quoted(p.main) + ": " + main.reason);
            break;
        }
        case Verdict::Damaged: {
            const std::string damage = main.reason;
            main = Inspection{};
            Inspection backup = Inspect(p.backup, Mode::CheckBackup, fullCheck);
            backup.db.reset();
            if (backup.verdict == Verdict::Newer) {
                return R::Failure("preference store " + Quoted(p.main) + " is damaged (" + damage +
                                  ") and its backup was " + backup.reason + "; both left untouched");
            }
            const std::string stamp = UtcStamp();
            fs::path aside;
            if (!MoveAside(p.main, stamp, aside, error))
                return R::Failure("preference store " + Quoted(p.main) + " is damaged (" + damage + "); " +
                                  error);
            std::string outcome;
            if (backup.verdict == Verdict::Good) {
                if (!CopyInto(p.backup, p.main, error)) {
                    return R::Failure("preference store " + Quoted(p.main) + " is damaged (" + damage +
                                      "), kept aside as " + Quoted(aside) +
                                      "; restoring the backup failed: " + error);
                }
                main = Inspect(p.main, Mode::Store, fullCheck);
                if (main.verdict == Verdict::Good) {
                    outcome = "restored from the backup " + Quoted(p.backup) + " (" +
                              std::to_string(main.cache.size()) + " keys)";
                } else {
                    // Checked a moment ago, so this is the medium failing; do not retry in a loop.
                    return R::Failure("preference store " + Quoted(p.main) + " is damaged (" + damage +
                                      "); the restored backup did not open: " + main.reason);
                }
            } else {
                if (backup.verdict == Verdict::Damaged) {
                    fs::path backupAside;
                    outcome = "the backup is damaged too (" + backup.reason + ")";
                    if (MoveAside(p.backup, stamp, backupAside, error))
                        outcome += ", kept aside as " + Quoted(backupAside);
                } else {
                    outcome = "there is no usable backup";
                }
                outcome += "; starting with defaults";
                if (!CreateEmpty(p.main, error))
                    return R::Failure("preference store " + Quoted(p.main) + " cannot be created: " + error);
                main = Inspect(p.main, Mode::Store, fullCheck);
                if (main.verdict != Verdict::Good)
                    return R::Failure("preference store " + Quoted(p.main) + ": " + main.reason);
            }
            Log::Error("PreferenceStore: " + Quoted(p.main) + " is damaged (" + damage + "); kept aside as " +
                       Quoted(aside) + "; " + outcome);
            break;
        }
    }

    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->cache_ = std::move(main.cache);
    store->path_ = p.main;
    store->debounceSeconds_ = settings.debounceSeconds;
    store->writer_ =
        std::make_unique<PreferenceStore::Writer>(std::move(main.db), p.main, p.backup, std::move(settings));
    return R(std::move(store));
}

// ---------------------------------------------------------------------------------------------------------

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    PlayerPrefs::Forget(this);
    if (writer_) {
        Save();
        writer_->Stop();
    }
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& dataFolder,
                                                               PreferenceStoreSettings settings) {
    return PreferenceStoreOpener::Open(dataFolder, std::move(settings));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = cache_.find(key);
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

void PreferenceStore::Write(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (!writer_) {
        if (it != cache_.end())
            it->second = std::move(value);
        else
            cache_.emplace(std::string(key), std::move(value));
        return;
    }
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
    Record(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    cache_.clear();
    if (!writer_) return;
    // Everything recorded so far is superseded; the erase itself is the change.
    pending_.clear();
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
    if (!dirtySince_) dirtySince_ = std::chrono::steady_clock::now();
}

void PreferenceStore::Save() {
    if (!writer_) return;
    Batch batch;
    batch.eraseAll = pendingEraseAll_;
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
    return writer_ ? writer_->Flush() : Ok();
}

PreferenceStoreStats PreferenceStore::stats() const {
    return writer_ ? writer_->Stats() : PreferenceStoreStats{};
}

}  // namespace Engine
