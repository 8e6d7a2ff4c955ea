#pragma once

// Internal to engine/prefs: the SQLite plumbing shared by the store's opener and its writer.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::PrefsSqlite {

namespace fs = std::filesystem;

// Value kinds as stored in the `kind` column. Floats keep their IEEE-754 bit pattern as a 32-bit integer:
// SQLite turns a NaN REAL into NULL, and the integer survives every bit of NaN payloads, infinities and -0.
inline constexpr int kKindInt = 0;
inline constexpr int kKindFloat = 1;
inline constexpr int kKindText = 2;

// STRICT with an ANY column keeps every value exactly as bound ("123" stays a text); the checks keep
// foreign rows out, so that a loaded row always decodes to one of the three kinds.
inline constexpr const char* kSchemaSql =
    "CREATE TABLE prefs ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value ANY NOT NULL,"
    " CHECK (typeof(value) = CASE kind WHEN 2 THEN 'text' ELSE 'integer' END),"
    " CHECK (kind = 2 OR value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID;";

inline constexpr int kBusyTimeoutMs = 2000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

inline std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

inline fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path r = p;
    r += std::string(suffix);
    return r;
}

inline std::string Quoted(const fs::path& p) {
    std::string s(1, '"');
    s += p.native();
    s += '"';
    return s;
}

inline bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

inline Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return nullptr;
    return Stmt(s);
}

// First column of the first row as text; nullopt when the statement fails.
inline std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    Stmt s = Prepare(db, sql);
    if (!s) return std::nullopt;
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    return std::string(text ? text : "");
}

inline std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql) {
    Stmt s = Prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

// Renames and new files only become durable once their folder entry is on disk.
inline void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

inline bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

inline void RemoveQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// What the player can do about a failure of the environment, from SQLite's result code and the errno
// behind it. A file-size limit (EFBIG) is a full disk as far as the player can tell.
inline std::string AdviceFor(int sqliteCode, int systemError) {
    const int code = sqliteCode & 0xff;
    const int e = systemError;
    if (code == SQLITE_FULL || e == ENOSPC || e == EDQUOT || e == EFBIG)
        return "free some disk space, then start the game again";
    if (code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_CANTOPEN || code == SQLITE_AUTH ||
        e == EACCES || e == EPERM || e == EROFS)
        return "make sure this user may read and write the data folder and its files (and that the medium is "
               "not read-only), then start the game again";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return "another program, perhaps a second copy of the game, is using the save: close it, then start "
               "the game again";
    if (code == SQLITE_IOERR || e == EIO)
        return "the disk may be full or failing: free some space or check the disk, then start the game "
               "again";
    return "remove the cause, then start the game again";
}

// An exclusive lock on the data folder while a store is open on it: a second program on the same folder
// would later write its own, older state over this one's. The system drops the lock with the process, so a
// killed game never blocks the next start.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FolderLock& operator=(FolderLock&& other) noexcept {
        if (this != &other) {
            Release();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    /// Takes the lock without waiting. Fails with `busy` set when another open file description holds it.
    static FolderLock Take(const fs::path& folder, bool& busy, std::string& error) {
        busy = false;
        FolderLock lock;
        lock.fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock.fd_ < 0) {
            error = std::strerror(errno);
            return lock;
        }
        if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
            busy = errno == EWOULDBLOCK;
            error = std::strerror(errno);
            lock.Release();
        }
        return lock;
    }
    bool held() const { return fd_ >= 0; }

private:
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// Whether a path names something other than a regular file (a folder, a FIFO, a device, a dangling link);
// false when nothing is there.
inline bool IsPresentButNotRegular(const fs::path& p) {
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) return false;
    return !fs::is_regular_file(p, ec);
}

inline std::uintmax_t SizeOrZero(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

}  // namespace Engine::PrefsSqlite
