/*
 * Exercises PreferenceStore on real files in scratch folders, from typed reads and the hand-over
 * to the writer through failed commits, backups and damaged files to reading a copy. Set and
 * Delete calls change the store's memory, Save or EndFrame hands the changes to the writer, and
 * Flush waits for the writer and reports its result. Many tests write inside an inner scope
 * because closing the store commits what is left and frees the folder, which a second open needs.
 * The outcome is then read through a new store or directly from the file with ReadRaw. The
 * commitFaultHook setting lets a test hold a commit back or make it fail with a chosen SQLite
 * code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace Engine {
namespace {

using PrefsTest::ReadBytes;
using PrefsTest::ReadRaw;
using PrefsTest::ScratchFolder;
using PrefsTest::WriteBytes;

// A failed open is recorded as a test failure and gives null, but the calling test runs on:
// ADD_FAILURE does not return from it. An ASSERT_TRUE on the result is what stops a test before it
// uses the pointer.
std::unique_ptr<PreferenceStore> OpenOrDie(const std::filesystem::path& folder,
                                           PreferenceStoreSettings s = {}) {
    auto r = PreferenceStore::Open(folder, std::move(s));
    if (!r) ADD_FAILURE() << r.error();
    return r ? std::move(r.value()) : nullptr;
}

// Counts lines of exactly the Error level. Warnings are left out, so a test that allows no other
// line checks the size of Records() as well.
int ErrorLines(const LogCapture& log) {
    int n = 0;
    for (const LogRecord& r : log.Records()) n += r.level == LogLevel::Error ? 1 : 0;
    return n;
}

// --- Values ------------------------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    // HasKey ignores the type: a key that holds a text is present although GetInt gives its
    // default for it.
    bool has;
    // The defaults -7, 7.5 and "dflt" differ from every value the cases store, so a read that fell
    // back to its default can't pass for a stored value.
    std::int32_t asInt;    // GetInt("k", -7)
    float asFloat;         // GetFloat("k", 7.5f)
    std::string asString;  // GetString("k", "dflt")
};

// Each row starts from an empty store and touches only the key "k". Exactly one getter may return
// a stored value, the one for the type written last: 3.0f is not readable as the int 3, nor "123"
// as the int 123.
const ReadCase kReadCases[] = {
    {"int", [](PreferenceStore& s) { s.SetInt("k", 42); }, true, 42, 7.5f, "dflt"},
    {"int zero", [](PreferenceStore& s) { s.SetInt("k", 0); }, true, 0, 7.5f, "dflt"},
    {"int min", [](PreferenceStore& s) { s.SetInt("k", INT32_MIN); }, true, INT32_MIN, 7.5f, "dflt"},
    {"int max", [](PreferenceStore& s) { s.SetInt("k", INT32_MAX); }, true, INT32_MAX, 7.5f, "dflt"},
    {"float", [](PreferenceStore& s) { s.SetFloat("k", 1.25f); }, true, -7, 1.25f, "dflt"},
    {"integral float", [](PreferenceStore& s) { s.SetFloat("k", 3.0f); }, true, -7, 3.0f, "dflt"},
    {"digits text", [](PreferenceStore& s) { s.SetString("k", "123"); }, true, -7, 7.5f, "123"},
    {"decimal text", [](PreferenceStore& s) { s.SetString("k", "1.5"); }, true, -7, 7.5f, "1.5"},
    {"empty text", [](PreferenceStore& s) { s.SetString("k", ""); }, true, -7, 7.5f, ""},
    {"absent", [](PreferenceStore&) {}, false, -7, 7.5f, "dflt"},
    {"int replaced by text",
     [](PreferenceStore& s) {
         // The second write replaces the type along with the value, so GetInt must give -7
         // afterwards and not the earlier 5.
         s.SetInt("k", 5);
         s.SetString("k", "x");
     },
     true, -7, 7.5f, "x"},
    {"text replaced by float",
     [](PreferenceStore& s) {
         s.SetString("k", "x");
         s.SetFloat("k", 2.5f);
     },
     true, -7, 2.5f, "dflt"},
    {"deleted",
     [](PreferenceStore& s) {
         s.SetInt("k", 5);
         s.DeleteKey("k");
     },
     false, -7, 7.5f, "dflt"},
    {"deleted then set",
     [](PreferenceStore& s) {
         // All three calls fall into one save point. The last one counts, so the pending delete
         // must not remove the 6 when the changes are committed.
         s.SetInt("k", 5);
         s.DeleteKey("k");
         s.SetInt("k", 6);
     },
     true, 6, 7.5f, "dflt"},
};

void ExpectReads(const PreferenceStore& s, const ReadCase& c, const char* where) {
    SCOPED_TRACE(std::string(c.name) + " (" + where + ")");
    EXPECT_EQ(s.HasKey("k"), c.has);
    EXPECT_EQ(s.GetInt("k", -7), c.asInt);
    // Compared as bits, because == would take -0 and 0 for the same value and would never match a
    // NaN.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.GetFloat("k", 7.5f)), std::bit_cast<std::uint32_t>(c.asFloat));
    EXPECT_EQ(s.GetString("k", "dflt"), c.asString);
}

// Takes each case through three stages: a store without a file, a file store whose changes are
// still only in memory, and a new store that reads the file. A difference between stages points to
// the conversion to or from the disk.
TEST(PreferenceStore, ReadsGiveTheValueOnlyForItsOwnTypeInMemoryAndAfterReopen) {
    for (const ReadCase& c : kReadCases) {
        auto memory = PreferenceStore::OpenInMemory();
        c.write(*memory);
        ExpectReads(*memory, c, "in memory");

        ScratchFolder dir;
        {
            // The scope matters: leaving it closes the store, which commits the changes without an
            // explicit Save and lets the folder be opened again below.
            auto store = OpenOrDie(dir.path());
            ASSERT_TRUE(store);
            c.write(*store);
            ExpectReads(*store, c, "before commit");
        }
        auto reopened = OpenOrDie(dir.path());
        ASSERT_TRUE(reopened);
        ExpectReads(*reopened, c, "after reopen");
        // The cases use a single key, so one row is the most that may remain. A deleted key must
        // leave no row behind.
        EXPECT_EQ(reopened->Count(), c.has ? 1u : 0u);
    }
}

// Each pattern is stored under its own bits written in decimal, so 0x80000000 goes under
// "2147483648". A path through text or a double could change a NaN payload or the sign of zero,
// which the comparison of bits would show.
TEST(PreferenceStore, FloatBitPatternsSurviveExactly) {
    const std::uint32_t patterns[] = {
        0x7fc00000u,  // quiet NaN
        0x7fc12345u,  // NaN with payload
        0xffc00001u,  // negative NaN
        0x7f800001u,  // signalling NaN
        0x7f800000u,  // +inf
        0xff800000u,  // -inf
        0x80000000u,  // -0
        0x00000001u,  // smallest subnormal
        0x7f7fffffu,  // largest finite
    };
    ScratchFolder dir;
    {
        auto store = OpenOrDie(dir.path());
        ASSERT_TRUE(store);
        for (std::uint32_t bits : patterns) store->SetFloat(std::to_string(bits), std::bit_cast<float>(bits));
    }
    auto store = OpenOrDie(dir.path());
    ASSERT_TRUE(store);
    for (std::uint32_t bits : patterns) {
        // The default 1.0f has the bits 0x3f800000, which are not among the patterns, so a key
        // that was lost can't look like a match.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(std::to_string(bits), 1.0f)), bits)
            << std::hex << bits;
    }
}

TEST(PreferenceStore, TextsKeepTheirBytesAndStayTextsOnDisk) {
    // Covers texts that look like numbers, an empty text, non-ASCII characters and a long text.
    // The one with a zero byte inside is given its length 3 explicitly, since the literal alone
    // would end at the zero.
    const std::string texts[] = {
        "123", "-0", "1e5", "", std::string("a\0b", 3), "Hôtel ✓ 日本", std::string(200000, 'x')};
    ScratchFolder dir;
    {
        auto store = OpenOrDie(dir.path());
        ASSERT_TRUE(store);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            store->SetString("t" + std::to_string(i), texts[i]);
    }
    const auto raw = ReadRaw(dir / "prefs.sqlite");
    ASSERT_TRUE(raw.ok);
    EXPECT_EQ(raw.userVersion, PreferenceStore::kFormatVersion);
    // The digits must lie in the file as SQLite text. A column that turned them into a number
    // would still give "123" back, but would lose the exact form of "-0" or "1e5".
    EXPECT_EQ(raw.rows.at("t0"), (PrefsTest::RawRow{2, "text", "123"}));
    auto store = OpenOrDie(dir.path());
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::string key = "t" + std::to_string(i);
        EXPECT_EQ(store->GetString(key, "?"), texts[i]) << key;
        // Even "123" read back from the disk is no int, so the default -1 comes out for each text.
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
    }
}

// Every scope is one session that ends with a close and no Save, so the delete and the erase reach
// the file only through the commit at close.
TEST(PreferenceStore, DeletionsAndEraseAllOfLaterSessionsPersist) {
    ScratchFolder dir;
    {
        auto store = OpenOrDie(dir.path());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
    }
    {
        auto store = OpenOrDie(dir.path());
        EXPECT_EQ(store->Count(), 3u);
        store->DeleteKey("a");
        // Deleting a key that does not exist must be harmless and must not keep the delete of "a"
        // beside it from being committed.
        store->DeleteKey("never there");
    }
    {
        auto store = OpenOrDie(dir.path());
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->DeleteAll();
    }
    auto store = OpenOrDie(dir.path());
    EXPECT_EQ(store->Count(), 0u);
}

// --- Hand-over and ordering --------------------------------------------------------------------------------

// Holds the writer inside its first commit until released, so that the following save points queue up
// behind it and reach the writer together.
class CommitGate {
public:
    // Called by the writer as commitFaultHook. It reports its arrival and then sleeps until Open.
    // As open_ is never set back, later commits pass straight through, and the SQLITE_OK it
    // returns lets each commit go on.
    int Hook() {
        std::unique_lock lock(mutex_);
        ++entered_;
        cv_.notify_all();
        cv_.wait(lock, [&] { return open_; });
        return SQLITE_OK;
    }
    // Waits on the counter and not on the notification alone, so it also returns when the writer
    // reached the hook before this call.
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return entered_ > 0; });
    }
    // The test must call this before it flushes or closes the store, since both wait for the
    // writer, which would otherwise sleep in Hook for good.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int entered_ = 0;
    bool open_ = false;
};

// Checks how save points that pile up behind a slow commit are merged: the outcome must be the
// same as if each had been committed in order, both in memory and in the file.
TEST(PreferenceStore, EraseAllThenWritesEndsWithOnlyThoseWrites) {
    using Map = std::map<std::string, std::int32_t>;
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> run;  // after a first save point with {"old": 1}
        Map expected;
    };
    const Case cases[] = {
        {"erase and write in one save point",
         [](PreferenceStore& s) {
             // The erase drops this write although both belong to the same save point, while "c",
             // set after the erase, stays.
             s.SetInt("a", 1);
             s.DeleteAll();
             s.SetInt("c", 3);
             s.Save();
         },
         {{"c", 3}}},
        {"erase and write in separate save points",
         [](PreferenceStore& s) {
             s.SetInt("a", 1);
             s.Save();
             s.DeleteAll();
             s.Save();
             s.SetInt("d", 4);
             s.Save();
         },
         {{"d", 4}}},
        {"write, erase, write again",
         [](PreferenceStore& s) {
             // The key is erased and written again before a single save point. The merged batch
             // must erase first and write second, or the new value 2 would be deleted too.
             s.DeleteAll();
             s.SetInt("old", 2);
             s.Save();
         },
         {{"old", 2}}},
        {"erase last",
         [](PreferenceStore& s) {
             s.SetInt("a", 1);
             s.Save();
             s.DeleteAll();
             s.Save();
         },
         {}},
        {"delete and set across save points",
         [](PreferenceStore& s) {
             // Three save points change one key in turn: delete, set to 5, delete. Merged, only
             // the last may count, so no row is left.
             s.DeleteKey("old");
             s.Save();
             s.SetInt("old", 5);
             s.Save();
             s.DeleteKey("old");
             s.Save();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        // Shared with the hook, so that the gate lives as long as a copy of the hook can still be
        // called, up to the end of the store's closing commit.
        auto gate = std::make_shared<CommitGate>();
        PreferenceStoreSettings settings;
        settings.commitFaultHook = [gate] { return gate->Hook(); };
        {
            auto store = OpenOrDie(dir.path(), settings);
            store->SetInt("old", 1);
            store->Save();
            // Only when the writer sits inside the first commit is it certain that the save points
            // of run queue up behind it. Without this wait it might take them one by one, or
            // together with the first.
            gate->WaitUntilHeld();
            c.run(*store);
            gate->Open();
            ASSERT_TRUE(store->Flush().ok());
            Map inMemory;
            // Looks up the expected keys only, so a key too many would not show in this map. The
            // Count check below catches that.
            for (const auto& [k, v] : c.expected) inMemory[k] = store->GetInt(k, -1);
            EXPECT_EQ(inMemory, c.expected);
            EXPECT_EQ(store->Count(), c.expected.size());
            EXPECT_LE(store->stats().commits, 2u);  // the queued save points were committed together
        }
        const auto raw = ReadRaw(dir / "prefs.sqlite");
        ASSERT_TRUE(raw.ok);
        // Filled from all rows in the file, so a row that should have been erased makes the
        // comparison fail.
        Map onDisk;
        for (const auto& [k, row] : raw.rows) onDisk[k] = std::stoi(row.value);
        EXPECT_EQ(onDisk, c.expected);
    }
}

TEST(PreferenceStore, EndFrameHandsOverOnlyAfterTheDebounce) {
    ScratchFolder dir;
    PreferenceStoreSettings settings;
    settings.debounceSeconds = 0.05;
    auto store = OpenOrDie(dir.path(), settings);
    // Nothing has changed yet, so this call must neither hand anything over nor add to the one
    // commit counted at the end.
    store->EndFrame();
    store->SetInt("a", 1);
    store->EndFrame();
    // Holds as long as fewer than 50 ms have passed since "a" was set.
    EXPECT_TRUE(store->HasUnsavedChanges());
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    store->SetInt("b", 2);  // a later write does not push the deadline back
    store->EndFrame();
    // The 80 ms of sleep exceed the 50 ms debounce counted from "a". Had "b" started it anew, both
    // keys would still be unsaved here.
    EXPECT_FALSE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(store->stats().commits, 1u);
    EXPECT_EQ(ReadRaw(dir / "prefs.sqlite").rows.size(), 2u);
    store->EndFrame();
    store->Save();  // nothing changed: no transaction
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(store->stats().commits, 1u);
}

// A save point rewrites every savable's keys; only real changes are handed to the writer, and
// "the same" is the stored form: same type, floats bit for bit.
TEST(PreferenceStore, RewritingTheStoredValueIsNoChangeButAnyOtherValueOrTypeIs) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> write;
        bool change;
    };
    const Case cases[] = {
        {"same int", [](PreferenceStore& s) { s.SetInt("i", 7); }, false},
        {"other int", [](PreferenceStore& s) { s.SetInt("i", 8); }, true},
        {"int as float", [](PreferenceStore& s) { s.SetFloat("i", 7.0f); }, true},
        {"same float", [](PreferenceStore& s) { s.SetFloat("f", 0.0f); }, false},
        {"minus zero", [](PreferenceStore& s) { s.SetFloat("f", -0.0f); }, true},
        {"same NaN", [](PreferenceStore& s) { s.SetFloat("n", std::bit_cast<float>(0x7fc12345u)); }, false},
        {"other NaN", [](PreferenceStore& s) { s.SetFloat("n", std::bit_cast<float>(0x7fc00000u)); }, true},
        {"same text", [](PreferenceStore& s) { s.SetString("t", "Hotel"); }, false},
        {"other text", [](PreferenceStore& s) { s.SetString("t", "Hotel!"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        {
            auto store = OpenOrDie(dir.path());
            store->SetInt("i", 7);
            store->SetFloat("f", 0.0f);
            store->SetFloat("n", std::bit_cast<float>(0x7fc12345u));
            store->SetString("t", "Hotel");
            store->Save();
            ASSERT_TRUE(store->Flush().ok());
            // The flush just before leaves nothing unsaved, so what HasUnsavedChanges reports next
            // comes from this write alone.
            c.write(*store);
            EXPECT_EQ(store->HasUnsavedChanges(), c.change);
            // Changed and changed back before the save point: the second write is a change too.
            store->SetInt("i", 9);
            store->SetInt("i", 7);
            // A new value is compared with the one in memory, not with the file. The file may hold
            // 7 already, but memory holds 9 when 7 is set, so it counts. Dropping it would leave
            // the 9 to be saved.
            EXPECT_TRUE(store->HasUnsavedChanges());
            store->Save();
            ASSERT_TRUE(store->Flush().ok());
        }
        // Holds for the case that made "i" a float too, since the final SetInt brought back both
        // the type and the value.
        EXPECT_EQ(OpenOrDie(dir.path())->GetInt("i"), 7);
    }
}

// --- Commit failures ---------------------------------------------------------------------------------------

class FailingDisk : public ::testing::TestWithParam<int> {};

// The parameter is the SQLite code that commits fail with. The test follows one store through a
// good save point, three failed ones and a recovery, and checks memory, file, statistics and log
// along the way.
TEST_P(FailingDisk, KeepsChangesInMemoryLogsOnceAndCommitsAtALaterSavePoint) {
    ScratchFolder dir;
    // Atomic because the test changes the code while the writer may be reading it through the
    // hook.
    auto fault = std::make_shared<std::atomic<int>>(SQLITE_OK);
    PreferenceStoreSettings settings;
    settings.commitFaultHook = [fault] { return fault->load(); };
    LogCapture log;
    {
        auto store = OpenOrDie(dir.path(), settings);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->Save();
        ASSERT_TRUE(store->Flush().ok());

        fault->store(GetParam());
        store->SetInt("a", 10);
        store->DeleteKey("b");
        store->SetString("c", "three");
        store->Save();
        const Status first = store->Flush();
        ASSERT_FALSE(first.ok());
        EXPECT_EQ(first.error(), sqlite3_errstr(GetParam()));
        store->SetInt("d", 4);
        store->Save();
        EXPECT_FALSE(store->Flush().ok());
        // Nothing was set since the last failure, yet Save tries again, because the changes of the
        // failed commits are still waiting.
        store->Save();
        EXPECT_FALSE(store->Flush().ok());

        EXPECT_EQ(store->GetInt("a"), 10);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "three");
        // One failure for the changes to "a", "b" and "c", one after "d" was added, and one for
        // the Save without a new change.
        EXPECT_EQ(store->stats().failedCommits, 3u);
        EXPECT_TRUE(store->stats().failing);
        // Three failures in a row give one error line. The log tells when the failing starts and
        // when it ends, not each attempt.
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_TRUE(log.ContainsFragment("failed (" + std::string(sqlite3_errstr(GetParam())) + ")"));
        // The file still holds the first save point as a whole: "a" is 1 and "b" is there. No part
        // of the failed changes may have reached it.
        const auto onDisk = ReadRaw(dir / "prefs.sqlite");
        EXPECT_EQ(onDisk.rows.at("a").value, "1");
        EXPECT_EQ(onDisk.rows.count("b"), 1u);

        fault->store(SQLITE_OK);
        // No new write is needed for the recovery. This one Save commits everything kept since the
        // first failure, including the delete of "b" and the later "d".
        store->Save();
        EXPECT_TRUE(store->Flush().ok());
        EXPECT_FALSE(store->stats().failing);
        EXPECT_TRUE(log.ContainsFragment("succeeded again"));
    }
    // Counted again after the close, which has nothing left to commit and so must add no error.
    EXPECT_EQ(ErrorLines(log), 1);
    auto store = OpenOrDie(dir.path());
    EXPECT_EQ(store->GetInt("a"), 10);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("c"), "three");
    EXPECT_EQ(store->GetInt("d"), 4);
}

// The suffix becomes part of the test's name, which must be unique. Every code other than
// SQLITE_FULL is called "IoError", so a third code needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, FailingDisk, ::testing::Values(SQLITE_FULL, SQLITE_IOERR_WRITE),
                         [](const auto& p) { return p.param == SQLITE_FULL ? "Full" : "IoError"; });

// An erase that fails has to be kept together with the writes made after it. If a retry forgot it,
// "a" and "b" would come back; if it ran last, it would wipe "c" and "e".
TEST(PreferenceStore, FailedEraseAllIsRetriedBeforeLaterWrites) {
    ScratchFolder dir;
    auto fault = std::make_shared<std::atomic<int>>(SQLITE_OK);
    PreferenceStoreSettings settings;
    settings.commitFaultHook = [fault] { return fault->load(); };
    {
        auto store = OpenOrDie(dir.path(), settings);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        // The comma operator runs Save first and yields the result of Flush, so ok() judges the
        // save point just handed over.
        ASSERT_TRUE((store->Save(), store->Flush()).ok());
        fault->store(SQLITE_FULL);
        store->DeleteAll();
        store->SetInt("c", 3);
        store->Save();
        EXPECT_FALSE(store->Flush().ok());
        store->SetInt("e", 5);
        // Between two failed commits "c" goes from 3 to deleted to 33. The kept changes must take
        // up each step in order, so that 33 is what remains.
        store->DeleteKey("c");
        store->SetInt("c", 33);
        store->Save();
        EXPECT_FALSE(store->Flush().ok());
        // No Save follows: the commit made at close has to carry the kept erase and all later
        // writes.
        fault->store(SQLITE_OK);
    }
    auto store = OpenOrDie(dir.path());
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->GetInt("c"), 33);
    EXPECT_EQ(store->GetInt("e"), 5);
}

TEST(PreferenceStore, ClosingWithAnUncommittableChangeSaysSo) {
    ScratchFolder dir;
    PreferenceStoreSettings settings;
    // Fails from the very first commit on, so the change can't reach the file by any path, the one
    // at close included.
    settings.commitFaultHook = [] { return SQLITE_FULL; };
    // Declared outside the store's scope, so that it still captures the line written while the
    // store closes.
    LogCapture log;
    {
        auto store = OpenOrDie(dir.path(), settings);
        store->SetInt("a", 1);
    }
    EXPECT_TRUE(log.ContainsFragment("could not be committed"));
}

// --- Backup ------------------------------------------------------------------------------------------------

TEST(PreferenceStore, BackupIsAVerifiedCopyRefreshedByPolicy) {
    ScratchFolder dir;
    const auto bak = dir / "prefs.sqlite.bak";
    PreferenceStoreSettings settings;
    // An hour is far longer than the test runs, so no refresh by interval can interfere with the
    // counts below.
    settings.backupIntervalSeconds = 3600;
    {
        auto store = OpenOrDie(dir.path(), settings);
        EXPECT_FALSE(std::filesystem::exists(bak));  // nothing committed, nothing to protect
        store->SetInt("a", 1);
        ASSERT_TRUE((store->Save(), store->Flush()).ok());
        // The first commit without a backup makes one at once.
        EXPECT_EQ(store->stats().backups, 1u);
        auto copy = ReadRaw(bak);
        EXPECT_EQ(copy.integrity, "ok");
        // In this journal mode the backup is a single complete file that needs no log beside it,
        // so copying or renaming that one file is enough to restore it.
        EXPECT_EQ(copy.journalMode, "delete");
        EXPECT_EQ(copy.rows.at("a").value, "1");

        store->SetInt("a", 2);
        ASSERT_TRUE((store->Save(), store->Flush()).ok());
        EXPECT_EQ(store->stats().backups, 1u);  // within the interval
        // The store already holds 2 while the backup keeps 1, which shows that the second commit
        // left the backup alone.
        EXPECT_EQ(ReadRaw(bak).rows.at("a").value, "1");
    }
    EXPECT_EQ(ReadRaw(bak).rows.at("a").value, "2");  // refreshed on close
    for (const char* stale : {"prefs.sqlite.bak.tmp", "prefs.sqlite.bak-journal", "prefs.sqlite.bak-wal"})
        EXPECT_FALSE(std::filesystem::exists(dir / stale)) << stale;

    // With an interval of zero a backup is due after every commit. The check below reads it right
    // after Flush, so it also relies on Flush not returning before the backup is in place.
    settings.backupIntervalSeconds = 0;
    auto store = OpenOrDie(dir.path(), settings);
    store->SetInt("a", 3);
    ASSERT_TRUE((store->Save(), store->Flush()).ok());
    EXPECT_EQ(ReadRaw(bak).rows.at("a").value, "3");  // every commit
}

// --- Versions and damage -----------------------------------------------------------------------------------

void SetUserVersion(const std::filesystem::path& file, int version) {
    // Goes through plain SQLite, so no store may have the file open. Only the version number
    // changes and the file stays a sound database, which leaves the number as the sole reason for
    // a refusal.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A file from a newer version of the game is neither damaged nor empty. Restoring the backup or
// starting afresh would throw away a good save, so the open must fail and change nothing.
TEST(PreferenceStore, FileOfANewerFormatIsRefusedAndLeftUntouched) {
    ScratchFolder dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = OpenOrDie(dir.path());
        store->SetInt("a", 1);
    }
    SetUserVersion(file, PreferenceStore::kFormatVersion + 1);
    const std::string before = ReadBytes(file);
    const auto folderBefore = PrefsTest::Snapshot(dir.path());
    LogCapture log;
    auto r = PreferenceStore::Open(dir.path());
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("newer than the supported version"), std::string::npos) << r.error();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(PrefsTest::Snapshot(dir.path()), folderBefore);  // no -wal or -shm left beside it
    EXPECT_TRUE(dir.FilesStartingWith("prefs.sqlite.corrupt").empty());
    // The refusal goes to the caller as the error of the result and is not logged as an error
    // here.
    EXPECT_EQ(ErrorLines(log), 0);
}

// A store whose main file holds state B while its backup holds the earlier state A.
void MakeStoreWithOlderBackup(const ScratchFolder& dir) {
    PreferenceStoreSettings settings;
    // Together with backupOnClose = false in the second session, the long interval keeps the
    // backup at state A: "key0" is "B-0" in the store and "A-0" in the backup.
    settings.backupIntervalSeconds = 3600;
    {
        auto store = OpenOrDie(dir.path(), settings);
        // 500 rows also make the file large enough for the damages below, which cut it at 5000
        // bytes or overwrite bytes up to 7106.
        for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), "A-" + std::to_string(i));
    }
    settings.backupOnClose = false;
    auto store = OpenOrDie(dir.path(), settings);
    for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), "B-" + std::to_string(i));
}

struct Damage {
    const char* name;
    // Gets the path of the main store file, after the store has been closed.
    std::function<void(const std::filesystem::path&)> apply;
    const char* reason;  // fragment of the log line
};

// Keeps the file's length as long as the new bytes end within it. Bytes that run past the end
// lengthen the file, and an offset beyond the end makes replace throw.
void Overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
    std::string content = ReadBytes(file);
    content.replace(offset, bytes.size(), bytes);
    WriteBytes(file, content);
}

// The same length and seed always give the same bytes, so a test can build the garbage a second
// time to prove that a file was left untouched.
std::string Garbage(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// With SQLite's usual page size of 4096 bytes, a cut at 5000 ends 904 bytes into the second page.
// The overwrite starts at 4106 and so spares the first page with the file header: the file still
// looks like a database, and its damage shows only when the content is checked.
const Damage kDamages[] = {
    {"truncated to half",
     [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }, "truncated"},
    {"truncated mid-page", [](const auto& f) { std::filesystem::resize_file(f, 5000); }, "truncated"},
    {"zero-filled", [](const auto& f) { WriteBytes(f, std::string(std::filesystem::file_size(f), '\0')); },
     "not an SQLite database"},
    {"garbage", [](const auto& f) { WriteBytes(f, Garbage(std::filesystem::file_size(f), 7)); },
     "not an SQLite database"},
    {"emptied", [](const auto& f) { WriteBytes(f, ""); }, "empty"},
    {"page overwritten", [](const auto& f) { Overwrite(f, 4096 + 10, Garbage(3000, 8)); }, "damaged"},
    {"text file", [](const auto& f) { WriteBytes(f, "these are not the preferences\n"); },
     "not an SQLite database"},
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct, so it must stay in the namespace of Damage.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsKeptAsideAndTheBackupIsRestored) {
    ScratchFolder dir;
    const auto file = dir / "prefs.sqlite";
    MakeStoreWithOlderBackup(dir);
    GetParam().apply(file);
    // Taken after the damage and before the open, to compare with the file that the store moves
    // aside.
    const std::string damaged = ReadBytes(file);

    LogCapture log;
    auto store = OpenOrDie(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Count(), 500u);
    // The "A-" values prove that the data came from the backup. Rows saved from the damaged file
    // would begin with "B-".
    EXPECT_EQ(store->GetString("key0"), "A-0");
    EXPECT_EQ(store->GetString("key499"), "A-499");
    // The whole recovery is told in one line that holds both the reason and the outcome.
    ASSERT_EQ(log.Records().size(), 1u);
    const LogRecord& line = log.Records()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.message.find(GetParam().reason), std::string::npos) << line.message;
    EXPECT_NE(line.message.find("restored from the backup"), std::string::npos) << line.message;

    const auto aside = dir.FilesStartingWith("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir / aside[0]), damaged);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite.bak"));

    // The restored store works as usual from here on.
    store->SetString("key0", "C");
    // Closes the store first, because the folder can't be opened again while it is held.
    store.reset();
    EXPECT_EQ(OpenOrDie(dir.path())->GetString("key0"), "C");
}

// Test names may hold only letters, digits and underscores, so "truncated mid-page" becomes
// "truncated_mid_page". The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, DamagedStore, ::testing::ValuesIn(kDamages), [](const auto& p) {
    std::string name = p.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(PreferenceStore, DamagedStoreWithoutUsableBackupStartsEmptyAndKeepsEverythingAside) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& bak)> backup;
        const char* outcome;
        // Without a backup only the damaged store is moved aside, which makes 1. A damaged backup
        // is kept as well, which makes 2.
        std::size_t asideFiles;
    };
    const Case cases[] = {
        {"no backup", [](const auto& bak) { std::filesystem::remove(bak); }, "there is no usable backup", 1},
        {"damaged backup", [](const auto& bak) { WriteBytes(bak, Garbage(8192, 3)); },
         "the backup is damaged too", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        MakeStoreWithOlderBackup(dir);
        WriteBytes(dir / "prefs.sqlite", Garbage(8192, 1));
        c.backup(dir / "prefs.sqlite.bak");
        LogCapture log;
        auto store = OpenOrDie(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_EQ(log.Records().size(), 1u);
        EXPECT_TRUE(log.ContainsFragment(c.outcome));
        EXPECT_TRUE(log.ContainsFragment("starting with defaults"));
        // The two prefixes don't overlap, as "prefs.sqlite.bak.corrupt-" does not start with
        // "prefs.sqlite.corrupt-", so no file is counted twice.
        EXPECT_EQ(dir.FilesStartingWith("prefs.sqlite.corrupt-").size() +
                      dir.FilesStartingWith("prefs.sqlite.bak.corrupt-").size(),
                  c.asideFiles);
    }
}

// What a restore interrupted between moving the damaged file aside and renaming the copy into place leaves,
// or a store deleted by hand: the backup is the save.
TEST(PreferenceStore, MissingStoreBesideAGoodBackupIsRestoredFromIt) {
    struct Case {
        const char* name;
        // Adds the files that lie beside the backup when the store opens. The store file itself
        // has been removed by then.
        std::function<void(const ScratchFolder&)> leftOver;
    };
    const Case cases[] = {
        {"store deleted", [](const ScratchFolder&) {}},
        {"half-copied restore left",
         [](const ScratchFolder& dir) {
             // The first 3000 bytes of the backup are less than one page. The open must not take
             // this piece for a finished copy, and it must be gone afterwards.
             WriteBytes(dir / "prefs.sqlite.restore", ReadBytes(dir / "prefs.sqlite.bak").substr(0, 3000));
         }},
        {"log of the store left",
         [](const ScratchFolder& dir) { WriteBytes(dir / "prefs.sqlite-wal", Garbage(5000, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        MakeStoreWithOlderBackup(dir);
        std::filesystem::remove(dir / "prefs.sqlite");
        c.leftOver(dir);
        const std::string backup = ReadBytes(dir / "prefs.sqlite.bak");
        LogCapture log;
        {
            auto store = OpenOrDie(dir.path());
            ASSERT_TRUE(store);
            EXPECT_EQ(store->Count(), 500u);
            EXPECT_EQ(store->GetString("key7"), "A-7");
            EXPECT_EQ(ErrorLines(log), 1);
            EXPECT_TRUE(log.ContainsFragment("is missing; restored from the backup"))
                << log.Records()[0].message;
            // Compared while the store is still open, because closing may refresh the backup and
            // change its bytes. After the close only the number of rows is checked.
            EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.bak"), backup);
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.restore"));
        EXPECT_EQ(ReadRaw(dir / "prefs.sqlite").rows.size(), 500u);
        EXPECT_EQ(ReadRaw(dir / "prefs.sqlite.bak").rows.size(), 500u);  // never replaced by an empty store
    }
}

// A missing store beside a backup is not a first start. When the backup can't be restored, what
// follows depends on why: a newer format refuses the open, while damage lets the store start empty
// once the backup has been moved aside.
TEST(PreferenceStore, MissingStoreBesideABackupItCannotUseNeverStartsOverTheBackup) {
    {
        SCOPED_TRACE("newer backup: refused, nothing created");
        ScratchFolder dir;
        MakeStoreWithOlderBackup(dir);
        std::filesystem::remove(dir / "prefs.sqlite");
        SetUserVersion(dir / "prefs.sqlite.bak", PreferenceStore::kFormatVersion + 1);
        const auto before = PrefsTest::Snapshot(dir.path());
        auto r = PreferenceStore::Open(dir.path());
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find("newer than the supported version"), std::string::npos) << r.error();
        // An empty store created here could later be backed up over the newer save, so the failed
        // open must not leave even one new file.
        EXPECT_EQ(PrefsTest::Snapshot(dir.path()), before);
    }
    {
        SCOPED_TRACE("damaged backup: kept aside, empty start");
        ScratchFolder dir;
        MakeStoreWithOlderBackup(dir);
        std::filesystem::remove(dir / "prefs.sqlite");
        WriteBytes(dir / "prefs.sqlite.bak", Garbage(8192, 5));
        LogCapture log;
        auto store = OpenOrDie(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_TRUE(log.ContainsFragment("is missing and the backup is damaged"));
        EXPECT_EQ(dir.FilesStartingWith("prefs.sqlite.bak.corrupt-").size(), 1u);
    }
}

// Only the newer backup still holds a readable save. This version can't restore it and must not
// start empty beside it, so both files have to stay where they are.
TEST(PreferenceStore, DamagedStoreWithABackupOfANewerFormatIsRefusedUntouched) {
    ScratchFolder dir;
    MakeStoreWithOlderBackup(dir);
    SetUserVersion(dir / "prefs.sqlite.bak", PreferenceStore::kFormatVersion + 1);
    WriteBytes(dir / "prefs.sqlite", Garbage(8192, 1));
    auto r = PreferenceStore::Open(dir.path());
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("both left untouched"), std::string::npos) << r.error();
    // Garbage with the same length and seed rebuilds the bytes written above, so equality means
    // that the damaged file was not changed.
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite"), Garbage(8192, 1));
    EXPECT_TRUE(dir.FilesStartingWith("prefs.sqlite.corrupt").empty());
}

TEST(PreferenceStore, OpenFailsWhenTheFolderCannotBeUsed) {
    ScratchFolder dir;
    // A regular file takes the place of the folder, so the store can neither create the folder nor
    // put files in it.
    WriteBytes(dir / "plain-file", "x");
    auto r = PreferenceStore::Open(dir / "plain-file");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("cannot be used"), std::string::npos) << r.error();
}

// --- Process ends ------------------------------------------------------------------------------------------

// Built with append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
std::string CounterKey(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Runs `body` in a child process that ends with _exit, as a killed or crashed game would: nothing is closed
// and no destructor runs. Returns the child's exit code.
int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit codes lie between 0 and 255, so -1 can only mean that the child did not end by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PreferenceStore, CommittedSavePointSurvivesAProcessEndWithoutClose) {
    ScratchFolder dir;
    const auto wal = dir / "prefs.sqlite-wal";
    // Session 1 closes normally (everything in the main file); session 2 commits a second save point and
    // dies without closing, so that save point lives only in the write-ahead log.
    const int exitCode = RunInChild([&] {
        {
            auto r = PreferenceStore::Open(dir.path());
            // A failed assertion in the child would be recorded only in the child's copy of the
            // test program. Each step therefore returns a code of its own, and 10, 11 or 12 tells
            // the parent which one failed.
            if (!r) return 10;
            for (int i = 0; i < 50; ++i) r.value()->SetInt(CounterKey(i), 1);
        }
        auto r = PreferenceStore::Open(dir.path());
        if (!r) return 11;
        for (int i = 0; i < 50; ++i) r.value()->SetInt(CounterKey(i), 2);
        r.value()->Save();
        // The _exit below this line skips the destructor of r. A plain return would close the
        // store properly, and the test would no longer show what a sudden end leaves behind.
        if (!r.value()->Flush().ok()) return 12;
        ::_exit(0);
    });
    ASSERT_EQ(exitCode, 0);
    // Confirms the setup: if the log were empty, the second save point would already be in the
    // main file and the comparison below would prove nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);

    // With its log the store reads the last save point; the copy without the log reads the earlier one.
    ScratchFolder lost;
    // Copied before the store in dir is opened again, since that open applies the log and its
    // close may write the content into the main file.
    std::filesystem::copy_file(dir / "prefs.sqlite", lost / "prefs.sqlite");
    LogCapture log;
    {
        auto store = OpenOrDie(dir.path());
        for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt(CounterKey(i)), 2) << i;
    }
    auto store = OpenOrDie(lost.path());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt(CounterKey(i)), 1) << i;
    EXPECT_EQ(ErrorLines(log), 0);
}

// --- Reading a copy --------------------------------------------------------------------------------------

// A tool looks at the save of a game that still holds the folder (or was killed holding it): it must see
// what was committed, log included, and change nothing there.
TEST(PreferenceStore, ReadCopySeesWhatWasCommittedAndLeavesTheFolderAsItWas) {
    ScratchFolder folder, scratch;
    auto store = OpenOrDie(folder.path());
    ASSERT_TRUE(store);
    store->SetInt("balance", 340);
    store->SetFloat("speed", 1.5f);
    store->SetString("name", "HALCYRA");
    store->Save();
    ASSERT_TRUE(store->Flush());
    const auto files = [&] {
        // Only the store and its log are compared. The shared-memory index beside them is left
        // out.
        return std::make_pair(ReadBytes(folder / "prefs.sqlite"), ReadBytes(folder / "prefs.sqlite-wal"));
    };
    // Taken while the store is open and its commit is still in the log, so a reader that looked at
    // the main file alone would miss all three keys.
    const auto before = files();
    ASSERT_FALSE(before.second.empty()) << "the commit sits in the log";

    auto read = PreferenceStore::ReadCopy(folder.path(), scratch / "copy");
    ASSERT_TRUE(read) << read.error();
    const std::map<std::string, PreferenceStore::Value> expected{
        {"balance", 340}, {"speed", 1.5f}, {"name", std::string("HALCYRA")}};
    EXPECT_EQ(read.value(), expected);
    EXPECT_EQ(files(), before);
    // ReadCopy works on a copy at the path it is given and must remove it again before it returns.
    EXPECT_FALSE(std::filesystem::exists(scratch / "copy"));
    store->SetInt("balance", 341);  // the store goes on undisturbed
    EXPECT_TRUE(store->Flush());
}

TEST(PreferenceStore, ReadCopyOfAFolderWithoutAGoodStore) {
    struct Case {
        const char* name;
        std::function<void(const ScratchFolder&)> make;
        const char* error;  // empty: reads as no keys
    };
    // A folder without any file is a game that was never saved and reads as no keys. A backup
    // without its store is an error instead, since reporting no keys would hide a save that may
    // still be there.
    const Case cases[] = {
        {"empty folder", [](const ScratchFolder&) {}, ""},
        {"garbage", [](const ScratchFolder& f) { WriteBytes(f / "prefs.sqlite", std::string(4096, 'x')); },
         "not an SQLite database"},
        {"missing beside a backup",
         [](const ScratchFolder& f) { WriteBytes(f / "prefs.sqlite.bak", std::string(4096, 'x')); },
         "is missing beside its backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder, scratch;
        c.make(folder);
        const auto before = PrefsTest::Snapshot(folder.path());
        auto read = PreferenceStore::ReadCopy(folder.path(), scratch / "copy");
        // The empty text marks the one case that succeeds.
        if (*c.error == '\0') {
            ASSERT_TRUE(read) << read.error();
            EXPECT_TRUE(read.value().empty());
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
        }
        // Open would set garbage aside or turn to the backup. ReadCopy only reports the problem,
        // so the folder must be the same after success and failure alike.
        EXPECT_EQ(PrefsTest::Snapshot(folder.path()), before) << "nothing moved aside or restored";
    }
}

}  // namespace
}  // namespace Engine
