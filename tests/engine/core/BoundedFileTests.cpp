/*
 * Reads files through a reader that takes a byte limit, and checks what it returns and what it
 * refuses. Real files, links and a pipe are made in a scratch folder, while device and /proc paths
 * stand for files whose reported size says little about their content. A refusal is an error text
 * that starts with the path, so the message can be shown as it is.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/core/BoundedFile.h"
#include "support/AppRun.h"

namespace Engine {
namespace {

using Halcyra::Testing::ScratchFolder;

class BoundedFileTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is handed back. Binary mode keeps the bytes as given.
    std::filesystem::path Write(const char* name, const std::string& bytes) {
        const auto file = scratch.path / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // One folder per test: the suite runs the tests in parallel.
    ScratchFolder scratch{"halcyra-bounded-file-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(BoundedFileTest, ReadsARegularFileUpToTheLimitExactly) {
    // The explicit length of 4 keeps the zero byte; without it the string would end after "a".
    // With 1020 more the file has 1024 bytes.
    const std::string bytes = std::string("a\0b\n", 4) + std::string(1020, 'x');
    const auto file = Write("exact.bin", bytes);
    // The limit equals the file's size and the read still succeeds: only more than the limit is
    // refused.
    auto read = BoundedFile::Read(file, bytes.size());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), bytes);
    // An empty file is a success with empty content, not an error.
    auto empty = BoundedFile::Read(Write("empty.txt", ""), 16);
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_EQ(empty.value(), "");
}

TEST_F(BoundedFileTest, FollowsSymbolicLinksToRegularFiles) {
    const auto target = Write("target.txt", "hello");
    std::filesystem::create_symlink(target, scratch.path / "link.txt");
    auto read = BoundedFile::Read(scratch.path / "link.txt", 16);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), "hello");
}

TEST_F(BoundedFileTest, RefusesWhatIsNotARegularFileOrTooLargeNamingTheFile) {
    const auto pipe = scratch.path / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        std::size_t limit;
        std::string error;
    };
    // The files of the last two rows are written while the table is built, so they exist before
    // the loop starts. 3 << 20 bytes are 3145728, shown as 3 MiB.
    const Case cases[] = {
        {scratch.path / "none.txt", 16, "cannot be opened"},
        {scratch.path, 16, "not a regular file (a directory)"},
        {"/dev/zero", 1 << 20, "not a regular file (a device)"},
        {pipe, 16, "not a regular file (a pipe)"},  // opening it must not wait for a writer
        {Write("big.txt", std::string(17, 'x')), 16, "too large (17 bytes; the limit is 16 bytes)"},
        {Write("big2.txt", std::string(3 << 20, 'x')), std::size_t{1} << 20,
         "too large (3 MiB; the limit is 1 MiB)"},
    };
    for (const Case& c : cases) {
        auto read = BoundedFile::Read(c.path, c.limit);
        // Ends the test if a read succeeds, since error() is read next.
        ASSERT_FALSE(read) << c.path;
        EXPECT_EQ(read.error(), c.path.string() + ": " + c.error);
    }
}

// Files under /proc claim a size of 0 and still have content: the read itself is bounded.
TEST_F(BoundedFileTest, AFileLargerThanItsReportedSizeIsStillCutAtTheLimit) {
    auto small = BoundedFile::Read("/proc/self/status", 8);
    ASSERT_FALSE(small);
    // No actual size is named here, unlike for a regular file over its limit, because the reported
    // size of 0 would mislead.
    EXPECT_EQ(small.error(), "/proc/self/status: too large (the limit is 8 bytes)");
    // The same file passes under a larger limit, so the refusal above came from the limit and not
    // from the path.
    auto whole = BoundedFile::Read("/proc/self/status", 1 << 20);
    ASSERT_TRUE(whole) << whole.error();
    EXPECT_NE(whole.value().find("Name:"), std::string::npos);
}

TEST(BoundedFileSize, ReadsAsPeopleWriteIt) {
    // One byte takes the singular, and 1000 stays in bytes because the units go by 1024. 3 << 19
    // is 1572864, one and a half times 1048576.
    EXPECT_EQ(BoundedFile::FormatSize(1), "1 byte");
    EXPECT_EQ(BoundedFile::FormatSize(1000), "1000 bytes");
    EXPECT_EQ(BoundedFile::FormatSize(64 * 1024), "64 KiB");
    EXPECT_EQ(BoundedFile::FormatSize(std::size_t{4} << 20), "4 MiB");
    EXPECT_EQ(BoundedFile::FormatSize(std::size_t{3} << 19), "1.5 MiB");
}

}  // namespace
}  // namespace Engine
