// Failures of the environment at open (permissions, a read-only folder, a full disk, a lock held by another
// program) are not damage: the store refuses to open, leaves every file exactly as it was and says which
// file, which error and what to do.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/FaultVfs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace Engine {
namespace {

using PrefsTest::FaultVfs;
using PrefsTest::ScratchFolder;
using PrefsTest::Snapshot;
using PrefsTest::WriteBytes;

// The store holds "progress" = 2 and its backup the earlier 1, so that a wrong restore shows.
void WriteTwoStates(const ScratchFolder& dir) {
    PreferenceStoreSettings settings;
    // With an hour between backups, none falls due by time while these short sessions run.
    settings.backupIntervalSeconds = 3600;
    {
        // Nothing calls Save here: leaving the scope closes the store, which commits the 1 and
        // copies it to the backup.
        auto store = PreferenceStore::Open(dir.path(), settings);
        ASSERT_TRUE(store) << store.error();
        store.value()->SetInt("progress", 1);
    }
    // Without the backup on close, the 2 written next reaches the main file only.
    settings.backupOnClose = false;
    auto store = PreferenceStore::Open(dir.path(), settings);
    ASSERT_TRUE(store) << store.error();
    store.value()->SetInt("progress", 2);
}

// EXPECT does not stop at the first miss, so one run lists each absent fragment together with the
// whole text.
void ExpectFragments(const std::string& text, const std::vector<std::string>& fragments) {
    for (const std::string& f : fragments)
        EXPECT_NE(text.find(f), std::string::npos) << "no \"" << f << "\" in: " << text;
}

struct FaultCase {
    const char* name;
    // Runs after both states are on disk and before the snapshot, so any file it damages or
    // removes counts as part of the state that must be kept.
    std::function<void(const ScratchFolder&, FaultVfs&)> arrange;
    std::vector<std::string> fragments;  // of the error
};

TEST(PreferenceStoreOpenFault, EnvironmentFailuresLeaveEveryFileAsItWasAndSaySo) {
    const std::string rights = "may read and write the data folder";
    const FaultCase cases[] = {
        {"store without read permission",
         [](const ScratchFolder&, FaultVfs& vfs) { vfs.FailOpen("/prefs.sqlite", SQLITE_CANTOPEN, EACCES); },
         {"prefs.sqlite\": cannot be opened: unable to open database file (Permission denied)",
          "left as it was", rights}},
        {"read-only data folder",
         [](const ScratchFolder&, FaultVfs& vfs) {
             // The main file itself still opens: "/prefs.sqlite" does not end with this suffix.
             // The failure comes one step later, at the write-ahead log.
             vfs.FailOpen("/prefs.sqlite-wal", SQLITE_READONLY_DIRECTORY, EACCES);
         },
         {"prefs.sqlite\": attempt to write a readonly database", "left as it was", rights}},
        {"damaged store whose backup cannot be opened",
         [](const ScratchFolder& dir, FaultVfs& vfs) {
             WriteBytes(dir / "prefs.sqlite", std::string(8192, 'x'));
             vfs.FailOpen("/prefs.sqlite.bak", SQLITE_CANTOPEN, EACCES);
         },
         {"prefs.sqlite\" is damaged (not an SQLite database)", "prefs.sqlite.bak\": cannot be opened",
          "both left untouched", rights}},
        {"missing store whose backup cannot be opened",
         [](const ScratchFolder& dir, FaultVfs& vfs) {
             // Now the backup is the only copy left, so an open that started with an empty store
             // would hide the player's progress.
             std::filesystem::remove(dir / "prefs.sqlite");
             vfs.FailOpen("/prefs.sqlite.bak", SQLITE_CANTOPEN, EACCES);
         },
         {"prefs.sqlite\" is missing and its backup", "unable to open", "left as it was", rights}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        WriteTwoStates(dir);
        // Built after the two states are written and destroyed at the end of each round, so faults
        // of one case cannot reach the next.
        FaultVfs vfs;
        c.arrange(dir, vfs);
        const auto before = Snapshot(dir.path());
        LogCapture log;
        PreferenceStoreSettings settings;
        settings.sqliteVfs = FaultVfs::kName;
        auto r = PreferenceStore::Open(dir.path(), settings);
        // If the open succeeds by mistake, the printed value tells how: 2 was read from the store,
        // 1 was restored from the backup.
        ASSERT_FALSE(r) << "opened with " << r.value()->GetInt("progress");
        ExpectFragments(r.error(), c.fragments);
        EXPECT_EQ(Snapshot(dir.path()), before);
        EXPECT_TRUE(log.Records().empty());  // the caller reports the refusal
    }
}

// The same failures by real means. File modes do not restrict root, so there only the injected variant
// above runs.
TEST(PreferenceStoreOpenFault, FileModesThatForbidAccessLeaveEveryFileAsItWas) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: file modes do not restrict root (the injected variant covers this)";
    struct ModeCase {
        const char* name;
        const char* target;  // "" for the folder
        mode_t mode;
        const char* fragment;
    };
    // Mode 0555 still lets the folder be listed and its files be read, but nothing can be created
    // in it, such as the side files of SQLite's write-ahead log.
    const ModeCase cases[] = {
        {"store with mode 000", "prefs.sqlite", 0, "unable to open database file"},
        {"read-only data folder", "", 0555, "readonly"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        WriteTwoStates(dir);
        const auto target = std::string(c.target).empty() ? dir.path() : dir / c.target;
        const auto before = Snapshot(dir.path());
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        auto r = PreferenceStore::Open(dir.path());
        // The result is kept and the modes are put back before any assertion. An early return
        // would otherwise leave a locked folder behind, and the snapshot below could not read the
        // store.
        const bool opened = r.ok();
        ::chmod(target.c_str(), std::string(c.target).empty() ? 0755 : 0644);
        ASSERT_FALSE(opened);
        ExpectFragments(r.error(), {c.fragment, "left as it was", "may read and write the data folder"});
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A real full disk as the file-size limit presents it: the store files stay readable, but no file may grow,
// so SQLite cannot build the shared-memory index it needs to read the store.
TEST(PreferenceStoreOpenFault, FullDiskAtOpenLeavesEveryFileAsItWas) {
    ScratchFolder dir;
    WriteTwoStates(dir);
    const auto before = Snapshot(dir.path());
    // Carries the child's error text to the parent, since the exit code alone cannot tell why the
    // open was refused.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        // Growing a file past the limit raises this signal, which ends the process by default;
        // when it is ignored, the write fails with an error that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Set in the child only, because an unprivileged process cannot raise a lowered hard limit
        // again. The limit covers regular files, so the pipe still works.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        auto r = PreferenceStore::Open(dir.path());
        const std::string text = r ? std::string("opened") : r.error();
        if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(3);
        ::_exit(r ? 1 : 0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[512];
    // Reads until end of file, which comes once the child has ended because the parent's own write
    // end is closed. Reading before waitpid keeps a full pipe from blocking the child.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // The child exits with 0 if the open was refused, 1 if it succeeded and 3 if the pipe failed.
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    ExpectFragments(text, {"prefs.sqlite\"", "disk I/O error", "left as it was", "free some"});
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// Another program holding the store: an exclusive lock (nothing may be read), or in write-ahead mode only
// the write lock, which reads pass, so that without a check at open the whole session would be played
// before the first commit failed.
TEST(PreferenceStoreOpenFault, StoreLockedByAnotherProgramIsLeftAsItWas) {
    struct LockCase {
        const char* name;
        const char* sql;
        const char* fragment;
    };
    const LockCase cases[] = {
        {"exclusive lock", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", "database is locked"},
        {"write lock in write-ahead mode", "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE;",
         "cannot take the write lock: database is locked"},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        WriteTwoStates(dir);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        const auto before = Snapshot(dir.path());
        auto r = PreferenceStore::Open(dir.path());
        const auto after = Snapshot(dir.path());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_FALSE(r);
        ExpectFragments(r.error(), {"prefs.sqlite\"", c.fragment, "left as it was", "close it"});
        EXPECT_EQ(after, before);
    }
}

// Something other than a file where the store or its companions belong is the environment too: SQLite
// would block on a pipe, and a folder as the index lets the open pass and every later commit fail.
TEST(PreferenceStoreOpenFault, AFolderPipeOrBrokenLinkInPlaceOfAFileIsRefusedAndLeftThere) {
    namespace fs = std::filesystem;
    struct PlaceCase {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const auto folder = [](const fs::path& p) { fs::create_directory(p); };
    const auto pipe = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const auto brokenLink = [](const fs::path& p) { fs::create_symlink(p.string() + "-nowhere", p); };
    const PlaceCase cases[] = {
        {"store is a folder", "prefs.sqlite", folder, fs::file_type::directory},
        {"store is a pipe", "prefs.sqlite", pipe, fs::file_type::fifo},
        {"store is a broken link", "prefs.sqlite", brokenLink, fs::file_type::symlink},
        {"index is a folder", "prefs.sqlite-shm", folder, fs::file_type::directory},
        {"index is a broken link", "prefs.sqlite-shm", brokenLink, fs::file_type::symlink},
        {"log is a pipe", "prefs.sqlite-wal", pipe, fs::file_type::fifo},
        {"log is a folder", "prefs.sqlite-wal", folder, fs::file_type::directory},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        WriteTwoStates(dir);
        fs::remove(dir / c.file);
        c.make(dir / c.file);
        const auto before = Snapshot(dir.path());
        auto r = PreferenceStore::Open(dir.path());
        ASSERT_FALSE(r) << "opened with " << r.value()->GetInt("progress");
        ExpectFragments(r.error(), {"not a regular file", "left as it was"});
        EXPECT_EQ(Snapshot(dir.path()), before);
        EXPECT_EQ(fs::symlink_status(dir / c.file).type(), c.type);
        EXPECT_TRUE(dir.FilesStartingWith("prefs.sqlite.corrupt").empty());
    }
}

}  // namespace
}  // namespace Engine
