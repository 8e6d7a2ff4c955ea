// Two users of one data folder: a second program that opens it is refused for as long as the first holds
// it, and a log file taken from another store never passes for this store's own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using PrefsTest::ScratchFolder;
using PrefsTest::Snapshot;

TEST(PreferenceStoreSharing, ASecondOpenOfTheFolderIsRefusedUntilTheFirstCloses) {
    ScratchFolder dir;
    auto first = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(first) << first.error();
    first.value()->SetInt("balance", 540);
    first.value()->Save();
    ASSERT_TRUE(first.value()->Flush());
    const auto before = Snapshot(dir.path());

    auto second = PreferenceStore::Open(dir.path());
    ASSERT_FALSE(second) << "opened a second time";
    for (const char* fragment : {"in use by another program", "second copy of the game", "left as it was"})
        EXPECT_NE(second.error().find(fragment), std::string::npos) << second.error();
    EXPECT_EQ(Snapshot(dir.path()), before);

    first.value().reset();
    auto third = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(third) << third.error();
    EXPECT_EQ(third.value()->GetInt("balance"), 540);
}

// The lock goes with the process: a game killed while it plays never blocks the next start.
TEST(PreferenceStoreSharing, AKilledHolderLeavesTheFolderFree) {
    ScratchFolder dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto store = PreferenceStore::Open(dir.path());
        if (!store) ::_exit(3);
        store.value()->SetInt("balance", 200);
        store.value()->Save();
        const char ok = store.value()->Flush().ok() ? 1 : 0;
        if (::write(ready[1], &ok, 1) != 1) ::_exit(4);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, 1);
    EXPECT_FALSE(PreferenceStore::Open(dir.path()));  // held by the living child
    ::kill(pid, SIGKILL);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

    auto store = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(store.value()->GetInt("balance"), 200);
}

// A log copied in from another store would replace this store's pages with the other's (another balance,
// other zones opened). The store keeps it aside and opens at its own last checkpoint.
TEST(PreferenceStoreSharing, ALogOfAnotherStoreIsKeptAsideAndNotApplied) {
    ScratchFolder dir, other;
    {
        auto store = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(store) << store.error();
        store.value()->SetInt("balance", 540);
        store.value()->SetInt("isUnlocked_3", 0);
    }
    auto foreign = PreferenceStore::Open(other.path());
    ASSERT_TRUE(foreign) << foreign.error();
    foreign.value()->SetInt("balance", 999999);
    foreign.value()->SetInt("isUnlocked_3", 1);
    foreign.value()->Save();
    ASSERT_TRUE(foreign.value()->Flush());
    ASSERT_GT(fs::file_size(other / "prefs.sqlite-wal"), 0u);
    fs::copy_file(other / "prefs.sqlite-wal", dir / "prefs.sqlite-wal");

    LogCapture log;
    auto store = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(store.value()->GetInt("balance"), 540);
    EXPECT_EQ(store.value()->GetInt("isUnlocked_3"), 0);
    EXPECT_TRUE(log.ContainsFragment("its log file was written by another store")) << "no line";
    EXPECT_EQ(dir.FilesStartingWith("prefs.sqlite-wal.corrupt-").size(), 1u);
}

// The store's own log after a kill is the newest save point and is applied, whatever was checkpointed.
TEST(PreferenceStoreSharing, TheStoresOwnLogIsAppliedAfterAKill) {
    ScratchFolder dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(store) << store.error();
        store.value()->SetInt("balance", 540);
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto store = PreferenceStore::Open(dir.path());
        if (!store) ::_exit(3);
        store.value()->SetInt("balance", 740);
        store.value()->Save();
        ::_exit(store.value()->Flush().ok() ? 9 : 4);  // no close: the log stays as a kill leaves it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_EQ(WEXITSTATUS(status), 9);
    ASSERT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u);

    LogCapture log;
    auto store = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(store.value()->GetInt("balance"), 740);
    EXPECT_TRUE(dir.FilesStartingWith("prefs.sqlite-wal.corrupt-").empty());
    for (const LogRecord& r : log.Records()) EXPECT_LT(r.level, LogLevel::Warning) << r.message;
}

}  // namespace
}  // namespace Engine
