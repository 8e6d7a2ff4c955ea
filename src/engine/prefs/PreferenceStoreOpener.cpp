#include "engine/prefs/PreferenceStoreOpener.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStoreWriter.h"

namespace Engine {

using namespace PrefsSqlite;

namespace {

namespace fs = std::filesystem;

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
    int errorNumber = 0;
    std::uintmax_t size = 0;
    bool magic = false;
    std::uint64_t expectedSize = 0;  // 0 when the header's own page count is not known to be current
    std::int64_t userVersion = 0;    // as of the last checkpoint
    std::int32_t storeId = 0;        // as of the last checkpoint; 0 for a store that never had one
};

Header ReadHeader(const fs::path& p) {
    Header h;
    std::error_code ec;
    h.size = fs::file_size(p, ec);
    if (ec) {
        h.error = ec.message();
        h.errorNumber = ec.value();
        return h;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        h.errorNumber = errno;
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
    h.userVersion = static_cast<std::int32_t>(BigEndian(&b[60], 4));
    h.storeId = static_cast<std::int32_t>(BigEndian(&b[68], 4));
    return h;
}

// Each store file gets an id of its own at creation (never 0, which marks a store made before ids).
std::int32_t NewStoreId() {
    std::random_device source;
    std::int32_t id = 0;
    while (id == 0) id = static_cast<std::int32_t>(source());
    return id;
}

std::string CreationSql() {
    return std::string("BEGIN; ") + kSchemaSql +
           " PRAGMA user_version = " + std::to_string(PreferenceStore::kFormatVersion) +
           "; PRAGMA application_id = " + std::to_string(NewStoreId()) + "; COMMIT;";
}

}  // namespace

PreferenceStoreOpener::Inspection PreferenceStoreOpener::Inspect(const fs::path& path, Mode mode,
                                                                 const PreferenceStoreSettings& settings) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return Judge(Verdict::Missing, "no such file");
    if (ec) return Refuse(ec.message(), 0, ec.value());
    // A folder, pipe or broken link in place of a file is the environment, not the save's content: SQLite
    // would block on a pipe, and a folder as the index lets the open pass and every commit fail.
    const char* const companions[] = {"", "-wal", "-shm"};
    for (const char* suffix : companions) {
        if (mode != Mode::Store && *suffix) break;
        const fs::path file = WithSuffix(path, suffix);
        if (IsPresentButNotRegular(file))
            return Refuse(std::string(*suffix ? Quoted(file) + " is" : "it is") +
                              " not a regular file (a folder, a pipe, a device or a broken link)",
                          0, 0);
    }

    // SQLite's open reads nothing yet, but a file this user may not open (permissions, another owner)
    // fails here, before anything judges its bytes.
    const int flags = mode == Mode::Store ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, VfsName(settings));
    Db db(raw);
    if (rc != SQLITE_OK) return FromDb(raw, rc, "cannot be opened: ");
    // Until the file is judged good, closing must not checkpoint a log into it: a refused or damaged file
    // stays exactly as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (mode == Mode::Store && sqlite3_db_readonly(db.get(), "main") == 1)
        return Refuse("the file is read-only for this user", SQLITE_READONLY, 0);

    const Header h = ReadHeader(path);
    if (!h.readable) return Refuse("cannot be read: " + h.error, 0, h.errorNumber);
    if (h.size == 0) return Judge(Verdict::Damaged, "the file is empty");
    if (!h.magic) return Judge(Verdict::Damaged, "not an SQLite database");
    // With a write-ahead log present the main file may legitimately lag behind its header until the next
    // checkpoint; without one, a file shorter than its header says has lost its tail.
    const bool hasLog = SizeOrZero(WithSuffix(path, "-wal")) > 0;
    if (h.expectedSize > 0 && !hasLog && h.size < h.expectedSize) {
        return Judge(Verdict::Damaged, "truncated: " + std::to_string(h.size) + " of " +
                                           std::to_string(h.expectedSize) + " bytes");
    }
    // Judged from the header alone, a newer file is refused before SQLite creates its companions beside it.
    if (!hasLog && h.userVersion > PreferenceStore::kFormatVersion) return Newer(h.userVersion);

    const auto version = QueryInt(db.get(), "PRAGMA user_version");
    if (!version) return FromDb(db.get(), sqlite3_extended_errcode(db.get()), "");
    if (*version > PreferenceStore::kFormatVersion) return Newer(*version);
    // Every commit rewrites the id into the header page, so a log of this store carries the same id as the
    // file; a log that says otherwise was written by another store and would replace pages of this one.
    const auto storeId = QueryInt(db.get(), "PRAGMA application_id");
    if (!storeId) return FromDb(db.get(), sqlite3_extended_errcode(db.get()), "");
    if (hasLog && h.storeId != 0 && *storeId != h.storeId)
        return Judge(Verdict::ForeignLog, "its log file was written by another store");
    const auto check = QueryText(
        db.get(), settings.fullIntegrityCheck ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)");
    if (!check) return FromDb(db.get(), sqlite3_extended_errcode(db.get()), "");
    if (*check != "ok") {
        std::string text = *check;  // one log line, even for SQLite's multi-line report
        for (char& c : text) c = c == '\n' ? ' ' : c;
        return Judge(Verdict::Damaged, "integrity check: " + text);
    }

    if (*version == 0) {
        const auto objects = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema");
        if (!objects) return FromDb(db.get(), sqlite3_extended_errcode(db.get()), "");
        // An empty database is a store that never got its table; anything else belongs to someone else.
        if (*objects > 0 || mode != Mode::Store) return Judge(Verdict::Damaged, "not a preference store");
        if (!Exec(db.get(), CreationSql().c_str()))
            return Refuse(db.get(), sqlite3_extended_errcode(db.get()), "");
    }

    Inspection r;
    r.storeId = *storeId != 0 ? static_cast<std::int32_t>(*storeId) : NewStoreId();
    if (const int loaded = Load(db.get(), r.cache, r.reason); loaded != SQLITE_OK) {
        if (!IsDamage(loaded)) return FromDb(db.get(), loaded, "");
        r.verdict = Verdict::Damaged;
        return r;
    }
    if (mode == Mode::Store) {
        const auto journal = QueryText(db.get(), "PRAGMA journal_mode = WAL");
        if (!journal || *journal != "wal")
            return Refuse(db.get(), sqlite3_extended_errcode(db.get()),
                          "cannot switch to write-ahead logging: ");
        // FULL makes each commit durable: a save point that returned from Flush() survives a power cut.
        if (!Exec(db.get(), "PRAGMA synchronous = FULL"))
            return Refuse(db.get(), sqlite3_extended_errcode(db.get()), "");
        // Reads pass while another program holds the write lock; without this the whole session would be
        // played before the first commit finds out.
        if (!Exec(db.get(), "BEGIN IMMEDIATE"))
            return Refuse(db.get(), sqlite3_extended_errcode(db.get()), "cannot take the write lock: ");
        Exec(db.get(), "ROLLBACK");
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    r.db = std::move(db);
    return r;
}

// Only the file's own content is damage; every other failure is the environment's (disk, space, rights,
// locks) and says nothing about the save, which then must stay exactly as it is.
bool PreferenceStoreOpener::IsDamage(int code) {
    if (code == SQLITE_IOERR_SHORT_READ) return true;  // the file ends before its own content does
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a missing or foreign table
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

PreferenceStoreOpener::Inspection PreferenceStoreOpener::FromDb(sqlite3* db, int code,
                                                                const std::string& context) {
    if (IsDamage(code)) return Judge(Verdict::Damaged, context + ErrorText(db));
    return Refuse(db, code, context);
}

PreferenceStoreOpener::Inspection PreferenceStoreOpener::Refuse(sqlite3* db, int code,
                                                                const std::string& context) {
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    std::string reason = context + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if (systemError != 0) reason += std::string(" (") + std::strerror(systemError) + ")";
    return Refuse(std::move(reason), code, systemError);
}

PreferenceStoreOpener::Inspection PreferenceStoreOpener::Refuse(std::string reason, int code,
                                                                int systemError) {
    Inspection r = Judge(Verdict::Unusable, std::move(reason));
    r.sqliteCode = code;
    r.systemError = systemError;
    return r;
}

PreferenceStoreOpener::Inspection PreferenceStoreOpener::Newer(std::int64_t version) {
    return Judge(Verdict::Newer, "written by format version " + std::to_string(version) +
                                     ", newer than the supported version " +
                                     std::to_string(PreferenceStore::kFormatVersion));
}

std::string PreferenceStoreOpener::Advice(const Inspection& failure) {
    return AdviceFor(failure.sqliteCode, failure.systemError);
}

int PreferenceStoreOpener::Load(sqlite3* db, Cache& cache, std::string& reason) {
    Stmt s = Prepare(db, "SELECT key, kind, value FROM prefs");
    if (!s) {
        reason = ErrorText(db);
        return sqlite3_extended_errcode(db);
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
            return SQLITE_CORRUPT;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = ErrorText(db);
        return sqlite3_extended_errcode(db);
    }
    return SQLITE_OK;
}

// Builds the file under a temporary name and renames it into place, so that the store file, once it
// exists, always holds the table and the version.
bool PreferenceStoreOpener::CreateEmpty(const fs::path& path, const char* vfs, std::string& error) {
    const fs::path tmp = WithSuffix(path, ".new");
    RemoveQuietly(tmp);
    RemoveQuietly(WithSuffix(tmp, "-journal"));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    Db db(raw);
    // A half-built file never stays behind: the next open would only delete it, and on a full disk the
    // player should find the folder as it was.
    const auto failed = [&](std::string text) {
        error = std::move(text);
        db.reset();
        RemoveQuietly(tmp);
        RemoveQuietly(WithSuffix(tmp, "-journal"));
        return false;
    };
    if (rc != SQLITE_OK) return failed(ErrorText(raw));
    if (!Exec(db.get(), CreationSql().c_str(), &error)) {
        const int systemError = sqlite3_system_errno(db.get());
        if (systemError != 0) error += std::string(" (") + std::strerror(systemError) + ")";
        return failed(error + "; " + AdviceFor(sqlite3_extended_errcode(db.get()), systemError));
    }
    if (sqlite3_close(db.release()) != SQLITE_OK) return failed("closing the new file failed");
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) return failed(ec.message());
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

bool PreferenceStoreOpener::Restore(const Paths& p, const PreferenceStoreSettings& settings, Inspection& main,
                                    std::string& error) {
    if (!CopyInto(p.backup, p.main, error)) {
        error = "restoring the backup failed: " + error;
        return false;
    }
    main = Inspect(p.main, Mode::Store, settings);
    if (main.verdict != Verdict::Good) {
        // Checked a moment ago, so this is the medium failing; do not retry in a loop.
        error = "the restored backup did not open: " + main.reason;
        return false;
    }
    return true;
}

void PreferenceStoreOpener::RemoveNewCompanions(const Paths& p, bool hadLog, bool hadIndex) {
    // Only what this open created: an empty log and its index hold nothing of the player's.
    if (!hadLog && SizeOrZero(p.wal) == 0) RemoveQuietly(p.wal);
    if (!hadIndex) RemoveQuietly(p.shm);
}

Result<std::map<std::string, PreferenceStore::Value>> PreferenceStoreOpener::ReadCopy(
    const fs::path& folder, const fs::path& scratch, const std::string& fileName) {
    using R = Result<std::map<std::string, Value>>;
    const fs::path main = folder / fileName;
    std::error_code ec;
    if (!fs::exists(main, ec)) {
        // Stores are created under another name and renamed into place, so once a backup exists the
        // store can only be missing if something removed it.
        if (fs::exists(WithSuffix(main, ".bak"), ec))
            return R::Failure(Quoted(main) + " is missing beside its backup");
        return std::map<std::string, Value>{};
    }
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    if (ec) return R::Failure("cannot make " + Quoted(scratch) + ": " + ec.message());
    // The index is SQLite's own and is rebuilt from the log; copying it from a dead process adds nothing.
    for (const char* suffix : {"", "-wal"}) {
        const fs::path from = WithSuffix(main, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::copy_file(from, WithSuffix(scratch / fileName, suffix), ec);
        if (ec) return R::Failure("cannot copy " + Quoted(from) + ": " + ec.message());
    }
    Inspection copy = Inspect(scratch / fileName, Mode::Store, {});
    if (copy.verdict != Verdict::Good)
        return R::Failure(Quoted(main) + (copy.verdict == Verdict::Unusable ? " cannot be read: " : ": ") +
                          copy.reason);
    std::map<std::string, Value> keys(std::make_move_iterator(copy.cache.begin()),
                                      std::make_move_iterator(copy.cache.end()));
    copy.db.reset();
    fs::remove_all(scratch, ec);
    return keys;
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
    std::string error;
    bool busy = false;
    FolderLock lock = FolderLock::Take(folder, busy, error);
    if (!lock.held()) {
        if (busy)
            return R::Failure("preference store folder " + Quoted(folder) +
                              " is in use by another program, perhaps a second copy of the game; every file "
                              "was left as it was; close it, then start the game again");
        return R::Failure("preference store folder " + Quoted(folder) + " cannot be locked: " + error);
    }
    Paths p;
    p.main = folder / settings.fileName;
    p.wal = WithSuffix(p.main, "-wal");
    p.shm = WithSuffix(p.main, "-shm");
    p.backup = WithSuffix(p.main, ".bak");
    // Left-overs of an interrupted creation, restore or backup refresh; never the only copy of anything.
    for (const char* stale : {".new", ".new-journal", ".restore"}) RemoveQuietly(WithSuffix(p.main, stale));
    for (const char* stale : {".tmp", ".tmp-journal"}) RemoveQuietly(WithSuffix(p.backup, stale));

    const auto refused = [&](const std::string& file, const Inspection& why) {
        std::string text = "preference store " + file + ": " + why.reason;
        if (why.verdict == Verdict::Unusable) text += "; every file was left as it was; " + Advice(why);
        return R::Failure(text);
    };
    // Links count as present, broken ones too: what was there is left there.
    const auto present = [&](const fs::path& f) {
        return fs::symlink_status(f, ec).type() != fs::file_type::not_found;
    };
    const bool hadLog = present(p.wal);
    const bool hadIndex = present(p.shm);
    Inspection main = Inspect(p.main, Mode::Store, settings);
    if (main.verdict == Verdict::ForeignLog) {
        // The store itself is whole at its last checkpoint, an earlier save point; only the log goes.
        main.db.reset();
        fs::path aside;
        if (!MoveAside(p.wal, UtcStamp(), aside, error))
            return R::Failure("preference store " + Quoted(p.main) + ": " + main.reason + "; " + error);
        RemoveQuietly(p.shm);
        Log::Error("PreferenceStore: " + Quoted(p.main) + ": " + main.reason +
                   "; the log was kept aside as " + Quoted(aside) +
                   " and the store opens at its last checkpoint");
        main = Inspect(p.main, Mode::Store, settings);
    }
    switch (main.verdict) {
        case Verdict::Good:
            break;
        case Verdict::Newer:
        case Verdict::Unusable:
        case Verdict::ForeignLog:  // a second foreign log cannot appear in between: the folder is locked
            main.db.reset();
            RemoveNewCompanions(p, hadLog, hadIndex);
            return refused(Quoted(p.main), main);
        case Verdict::Missing: {
            Inspection backup = Inspect(p.backup, Mode::CheckBackup, settings);
            backup.db.reset();
            if (backup.verdict == Verdict::Newer || backup.verdict == Verdict::Unusable)
                return refused(Quoted(p.main) + " is missing and its backup " + Quoted(p.backup), backup);
            // A log without its database cannot be applied to anything; keep it for a look, out of the way.
            if (fs::exists(p.wal, ec)) {
                fs::path aside;
                if (MoveAside(p.wal, UtcStamp(), aside, error))
                    Log::Warning("PreferenceStore: log file without its store kept aside as " +
                                 Quoted(aside));
            }
            RemoveQuietly(p.shm);
            if (backup.verdict == Verdict::Good) {
                // What an interrupted restore leaves, or a store deleted by hand: an empty start here would
                // replace the good backup at the first refresh.
                if (!Restore(p, settings, main, error))
                    return R::Failure("preference store " + Quoted(p.main) + " is missing; " + error);
                Log::Error("PreferenceStore: " + Quoted(p.main) + " is missing; restored from the backup " +
                           Quoted(p.backup) + " (" + std::to_string(main.cache.size()) + " keys)");
                break;
            }
            std::string outcome;
            if (backup.verdict == Verdict::Damaged) {
                fs::path backupAside;
                outcome = "the backup is damaged (" + backup.reason + ")";
                if (MoveAside(p.backup, UtcStamp(), backupAside, error))
                    outcome += ", kept aside as " + Quoted(backupAside);
            }
            if (!CreateEmpty(p.main, VfsName(settings), error))
                return R::Failure("preference store " + Quoted(p.main) + " cannot be created: " + error);
            main = Inspect(p.main, Mode::Store, settings);
            if (main.verdict != Verdict::Good) return refused(Quoted(p.main), main);
            if (!outcome.empty())
                Log::Error("PreferenceStore: " + Quoted(p.main) + " is missing and " + outcome +
                           "; starting with defaults");
            break;
        }
        case Verdict::Damaged: {
            const std::string damage = main.reason;
            main = Inspection{};
            Inspection backup = Inspect(p.backup, Mode::CheckBackup, settings);
            backup.db.reset();
            // A backup that cannot be judged may well be good: starting empty would replace it.
            if (backup.verdict == Verdict::Newer || backup.verdict == Verdict::Unusable) {
                std::string text = "preference store " + Quoted(p.main) + " is damaged (" + damage +
                                   ") and its backup " +
                                   (backup.verdict == Verdict::Newer ? "was " : Quoted(p.backup) + ": ") +
                                   backup.reason + "; both left untouched";
                if (backup.verdict == Verdict::Unusable) text += "; " + Advice(backup);
                return R::Failure(text);
            }
            const std::string stamp = UtcStamp();
            fs::path aside;
            if (!MoveAside(p.main, stamp, aside, error))
                return R::Failure("preference store " + Quoted(p.main) + " is damaged (" + damage + "); " +
                                  error);
            std::string outcome;
            if (backup.verdict == Verdict::Good) {
                if (!Restore(p, settings, main, error)) {
                    return R::Failure("preference store " + Quoted(p.main) + " is damaged (" + damage +
                                      "), kept aside as " + Quoted(aside) + "; " + error);
                }
                outcome = "restored from the backup " + Quoted(p.backup) + " (" +
                          std::to_string(main.cache.size()) + " keys)";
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
                if (!CreateEmpty(p.main, VfsName(settings), error))
                    return R::Failure("preference store " + Quoted(p.main) + " cannot be created: " + error);
                main = Inspect(p.main, Mode::Store, settings);
                if (main.verdict != Verdict::Good) return refused(Quoted(p.main), main);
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
    store->writer_ = std::make_unique<PreferenceStore::Writer>(
        std::move(main.db), p.main, p.backup, std::move(settings), std::move(lock), main.storeId);
    return R(std::move(store));
}

}  // namespace Engine
