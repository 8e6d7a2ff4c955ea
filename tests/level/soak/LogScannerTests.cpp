/*
 * Drives one scanner over a log that starts missing, grows, ends mid-line and is renamed away
 * between scans. The fixture gives the test its own temporary folder, and the steps depend on
 * order because the scanner keeps its position from one call to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "level/soak/LogScanner.h"

namespace Halcyra::Level::Soak {
namespace {

class LogScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "halcyra-log-XXXXXX").string();
        // mkdtemp writes the unique suffix into the string itself, so the pattern must be a
        // mutable buffer.
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next scan.
    void Append(const std::string& text) { std::ofstream(folder / "halcyra.log", std::ios::app) << text; }

    std::filesystem::path folder;
};

// Each run appends to one file across kills and restarts; the scanner reads each line once.
TEST_F(LogScannerTest, PicksUnexpectedErrorsOnceAcrossRunsARotationAndATornEnd) {
    LogScanner scanner(folder / "halcyra.log", {"is in use by another program"});
    EXPECT_EQ(scanner.ScanNew().lines, 0) << "no file yet";

    Append("T [info] started\nT [error] cannot open the save: folder is in use by another program\nT [warn");
    LogScanner::Scan first = scanner.ScanNew();
    EXPECT_EQ(first.lines, 2);
    EXPECT_EQ(first.errors, 1);
    EXPECT_TRUE(first.unexpected.empty());

    // The torn line ends in the next run's text; the file then rotates.
    Append("ing] slow\nT [error] Floor selector 3: saved choice 7 is not a candidate\n");
    std::filesystem::rename(folder / "halcyra.log", folder / "halcyra.log.1");
    Append("T [error] the save failed: 2 change(s) could not be saved\n");
    LogScanner::Scan second = scanner.ScanNew();
    // The completed warning and the selector error come from the renamed file, the failed save
    // from the new one.
    EXPECT_EQ(second.lines, 3);
    EXPECT_EQ(second.unexpected,
              (std::vector<std::string>{"T [error] Floor selector 3: saved choice 7 is not a candidate",
                                        "T [error] the save failed: 2 change(s) could not be saved"}));
    EXPECT_EQ(scanner.ScanNew().lines, 0);
}

}  // namespace
}  // namespace Halcyra::Level::Soak
