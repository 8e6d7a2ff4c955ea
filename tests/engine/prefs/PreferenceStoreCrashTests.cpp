#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace Engine {
namespace {

constexpr int kKeys = 50;

std::string Key(int i) {
    return "counter" + std::to_string(i);
}

// The child's whole life: every save point writes the same counter into all keys. It uses the store
// directly and never returns, so no test machinery runs after the fork.
// Its first save point is flushed before it writes one byte to `readyFd`.
[[noreturn]] void RunSaveLoop(const std::filesystem::path& dir, int readyFd) {
    PreferenceStoreSettings settings;
    settings.debounceSeconds = 0.002;
    settings.backupIntervalSeconds = 0.01;  // backups often, so that kills also land inside them
    auto opened = PreferenceStore::Open(dir, settings);
    if (!opened) ::_exit(3);
    PreferenceStore& store = *opened.value();
    const std::int32_t first = store.GetInt(Key(0)) + 1;
    for (std::int32_t n = first;; ++n) {
        for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), n);
        // Alternate explicit save points with debounced hand-overs at the end of the "frame".
        if (n == first || n % 2)
            store.Save();
        else
            store.EndFrame();
        if (n == first) {
            const char ready = store.Flush().ok() ? 1 : 0;
            if (::write(readyFd, &ready, 1) != 1) ::_exit(4);
        }
        ::usleep(300);
    }
}

struct Observed {
    bool whole = true;
    int keys = 0;
    std::int32_t value = 0;
};

Observed Check(const std::map<std::string, std::int32_t>& values) {
    Observed o;
    o.keys = static_cast<int>(values.size());
    if (values.empty()) return o;
    o.value = values.begin()->second;
    o.whole = o.keys == kKeys;
    for (const auto& [k, v] : values) o.whole = o.whole && v == o.value;
    return o;
}

TEST(PreferenceStoreCrash, KilledSaveLoopAlwaysLeavesOneWholeSavePoint) {
    PrefsTest::ScratchFolder dir;
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    std::int32_t lastSeen = 0;
    for (int iteration = 0; iteration < 30; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunSaveLoop(dir.path(), ready[1]);
        ::close(ready[1]);
        // Even iterations count the delay from the fork, so that kills also land inside the open (and the
        // creation of the file); odd ones from the child's first flushed save point, so that however slow
        // the machine, the kills also land among commits and backups.
        const bool afterFlush = iteration % 2 == 1;
        if (afterFlush) {
            char flushed = 0;
            ASSERT_EQ(::read(ready[0], &flushed, 1), 1);
            ASSERT_EQ(flushed, 1);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        ::close(ready[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);

        LogCapture log;
        {
            auto opened = PreferenceStore::Open(dir.path());
            ASSERT_TRUE(opened) << opened.error();
            std::map<std::string, std::int32_t> values;
            for (int i = 0; i < kKeys; ++i)
                if (opened.value()->HasKey(Key(i))) values[Key(i)] = opened.value()->GetInt(Key(i));
            const Observed o = Check(values);
            ASSERT_TRUE(o.whole) << o.keys << " keys, not all equal";
            // A committed save point is never lost by a later kill, and a flushed one is there.
            EXPECT_GE(o.value, lastSeen);
            if (afterFlush) {
                EXPECT_GT(o.value, lastSeen);
            }
            lastSeen = o.value;
            ASSERT_EQ(opened.value()->Count(), static_cast<std::size_t>(o.keys));
        }
        for (const LogRecord& r : log.Records())
            EXPECT_LT(r.level, LogLevel::Warning) << "unexpected line: " << r.message;

        const auto main = PrefsTest::ReadRaw(dir / "prefs.sqlite");
        ASSERT_TRUE(main.ok);
        EXPECT_EQ(main.integrity, "ok");
        if (std::filesystem::exists(dir / "prefs.sqlite.bak")) {
            const auto backup = PrefsTest::ReadRaw(dir / "prefs.sqlite.bak");
            ASSERT_TRUE(backup.ok);
            EXPECT_EQ(backup.integrity, "ok");
            std::map<std::string, std::int32_t> values;
            for (const auto& [k, row] : backup.rows) values[k] = std::stoi(row.value);
            const Observed b = Check(values);
            EXPECT_TRUE(b.whole) << "backup: " << b.keys << " keys, not all equal";
            EXPECT_LE(b.value, lastSeen);
        }
    }
}

// Kills at random moments of a restore (moving the damaged store aside, copying the backup, renaming it into
// place): whatever moment, the next open has the backup's whole save point and the backup is unchanged.
// Waits up to `seconds` for the child to end by itself; its exit status, or -1 when it had to be killed.
int ExitWithin(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(1000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// Two games on one folder, killed at random moments: while the first plays, a second one never gets the
// store (it would write its older state back over the first's); once the first is killed, the next one
// opens at once and carries on from the newest save point.
TEST(PreferenceStoreCrash, TwoSaveLoopsOnOneFolderNeverRunTogetherAndNothingGoesBack) {
    PrefsTest::ScratchFolder dir;
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    std::int32_t lastSeen = 0;
    for (int iteration = 0; iteration < 12; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t first = ::fork();
        ASSERT_GE(first, 0);
        if (first == 0) RunSaveLoop(dir.path(), ready[1]);
        char flushed = 0;
        ASSERT_EQ(::read(ready[0], &flushed, 1), 1);
        ASSERT_EQ(flushed, 1);

        const pid_t second = ::fork();
        ASSERT_GE(second, 0);
        if (second == 0) RunSaveLoop(dir.path(), ready[1]);
        EXPECT_EQ(ExitWithin(second, 10.0), 3) << "the second game opened the store";

        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(first, SIGKILL);
        ASSERT_EQ(::waitpid(first, nullptr, 0), first);

        // The next start right after the kill: the system has dropped the dead game's lock.
        const pid_t next = ::fork();
        ASSERT_GE(next, 0);
        if (next == 0) RunSaveLoop(dir.path(), ready[1]);
        ::close(ready[1]);
        ASSERT_EQ(::read(ready[0], &flushed, 1), 1) << "the next game did not start";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(next, SIGKILL);
        ASSERT_EQ(::waitpid(next, nullptr, 0), next);

        auto opened = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(opened) << opened.error();
        std::map<std::string, std::int32_t> values;
        for (int i = 0; i < kKeys; ++i) values[Key(i)] = opened.value()->GetInt(Key(i));
        const Observed o = Check(values);
        ASSERT_TRUE(o.whole) << o.keys << " keys, not all equal";
        EXPECT_GT(o.value, lastSeen);  // both games flushed a save point beyond the last one seen
        lastSeen = o.value;
    }
}

TEST(PreferenceStoreCrash, KilledRestoreLeavesTheOldStateOrTheRestoredOne) {
    PrefsTest::ScratchFolder dir;
    constexpr int kRestoreKeys = 20000;  // a backup large enough that the copy takes a while
    {
        PreferenceStoreSettings settings;
        auto store = PreferenceStore::Open(dir.path(), settings);
        ASSERT_TRUE(store) << store.error();
        for (int i = 0; i < kRestoreKeys; ++i) store.value()->SetInt(Key(i), 7);
    }
    const std::string backup = PrefsTest::ReadBytes(dir / "prefs.sqlite.bak");
    auto damage = [&] {
        for (const auto& name : dir.FilesStartingWith("prefs.sqlite.corrupt-"))
            std::filesystem::remove(dir / name);
        PrefsTest::WriteBytes(dir / "prefs.sqlite", std::string(8192, 'x'));
    };
    // How long an undisturbed restore takes here, so that the kills spread over all of it.
    damage();
    const auto start = std::chrono::steady_clock::now();
    {
        LogCapture quiet;
        ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    }
    const auto restoreUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<long long> delayUs(0, restoreUs + restoreUs / 4);
    for (int iteration = 0; iteration < 40; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        damage();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::SetConsoleEnabled(false);
            auto opened = PreferenceStore::Open(dir.path());
            if (!opened) ::_exit(3);
            for (;;) ::pause();
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);

        LogCapture log;
        auto opened = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(opened) << opened.error();
        ASSERT_EQ(opened.value()->Count(), static_cast<std::size_t>(kRestoreKeys));
        EXPECT_EQ(opened.value()->GetInt(Key(kRestoreKeys - 1)), 7);
        opened.value().reset();
        EXPECT_EQ(PrefsTest::ReadBytes(dir / "prefs.sqlite.bak"), backup);
    }
}

}  // namespace
}  // namespace Engine
