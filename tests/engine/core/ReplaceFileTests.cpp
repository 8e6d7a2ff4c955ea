/*
 * Runs ReplaceFile against real files in a scratch folder named after the running test. One test
 * walks a table of targets: each row prepares its own subfolder, then CheckTarget and Write must
 * agree on the path, and the file's content and the folder's entry count show what the call left
 * behind. The other makes a write fail in a forked child, because the limit it sets would
 * otherwise bind the whole test process, and the parent judges the exit code and the files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/ReplaceFile.h"
#include "support/AppRun.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Halcyra::Testing::ScratchFolder;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts direct children of any type without descending, so a temporary left beside the target
// raises the result by one.
std::size_t Entries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    ScratchFolder scratch{"halcyra-replace-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

// What the player may name as the target: each either ends as a whole new file or is refused with
// everything left as it was; none blocks (a pipe would, opened for writing) and no folder is made.
TEST_F(ReplaceFileTest, TargetsAreReplacedWholeOrRefusedAndLeftAsTheyWere) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> arrange;  // returns the path to write
        const char* refusal;                               // nullptr: written
        std::size_t entriesAfter;                          // in the folder, after the call
    };
    const Case cases[] = {
        {"new file", [](const fs::path& d) { return d / "shot.png"; }, nullptr, 1},
        {"existing file",
         [](const fs::path& d) {
             // The unnamed stream is destroyed at the end of this statement, so the old bytes are
             // flushed and the file closed before Write runs.
             std::ofstream(d / "shot.png") << "old";
             return d / "shot.png";
         },
         nullptr, 1},
        {"link to a file",
         [](const fs::path& d) {
             std::ofstream(d / "real.png") << "old";
             fs::create_symlink(d / "real.png", d / "link.png");
             return d / "link.png";
         },
         nullptr, 2},
        {"missing folder", [](const fs::path& d) { return d / "no" / "such" / "shot.png"; }, "does not exist",
         0},
        {"pipe",
         [](const fs::path& d) {
             ::mkfifo((d / "shot.png").c_str(), 0644);
             return d / "shot.png";
         },
         "not a regular file", 1},
        {"folder",
         [](const fs::path& d) {
             fs::create_directory(d / "shot.png");
             return d / "shot.png";
         },
         "not a regular file", 1},
        {"device", [](const fs::path&) { return fs::path("/dev/null"); }, "not a regular file", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = scratch.path / c.name;
        fs::create_directories(dir);
        const fs::path target = c.arrange(dir);
        const Status checked = ReplaceFile::CheckTarget(target);
        const Status written = ReplaceFile::Write(target, "new bytes");
        EXPECT_EQ(checked.ok(), written.ok());
        if (c.refusal) {
            ASSERT_FALSE(written);
            EXPECT_NE(written.error().find(c.refusal), std::string::npos) << written.error();
            // Searching backwards from position 0 can only match at the start, so this tests that
            // the message begins with the path.
            EXPECT_EQ(written.error().rfind(target.string() + ": ", 0), 0u) << written.error();
        } else {
            ASSERT_TRUE(written) << written.error();
            EXPECT_EQ(Read(target), "new bytes");
            // Only the link row expects two entries, so there link.png must still be a link; Read
            // followed it, which puts the new bytes in real.png. The other written rows pass by
            // their count of 1.
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.png")) || c.entriesAfter == 1);
        }
        EXPECT_EQ(Entries(dir), c.entriesAfter);  // no temporary left, no folder made
    }
}

// A full disk (the file-size limit) fails the write: the old file stays whole and no temporary stays.
TEST_F(ReplaceFileTest, AFullDiskFailsAndKeepsTheOldFile) {
    const fs::path target = scratch.path / "shot.png";
    std::ofstream(target) << "old";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The megabyte written below passes this 4096-byte limit. With SIGXFSZ ignored the system
        // call fails with EFBIG, whose text the child looks for, instead of the signal ending the
        // process.
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const Status written = ReplaceFile::Write(target, std::string(1 << 20, 'x'));
        ::_exit(!written && written.error().find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with the system's reason";
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(scratch.path), 1u);
}

}  // namespace
}  // namespace Engine
