/*
 * Prepares a store ledger, script or settings file in a scratch folder, runs the real game on it,
 * then checks the exit status, the output and the files left behind. The cases are an interrupted
 * purchase, which the next start must complete, and two unreadable inputs, which must end the run
 * with status 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/BoundedFile.h"
#include "support/AppRun.h"

namespace Halcyra::Level {
namespace {

using Testing::RunApp;
using Testing::ScratchFolder;

// Reads at most 1 MiB (1 << 20 bytes). A failed read gives an empty string, which then fails the
// caller's comparison instead of stopping the test.
std::string Read(const std::filesystem::path& file) {
    auto text = Engine::BoundedFile::Read(file, std::size_t{1} << 20);
    return text ? text.value() : std::string{};
}

// The stream is a temporary, closed at the end of its statement, so the text is in the file before
// the game starts.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(StoreRun, APurchaseChargedBeforeAKillIsGrantedAtTheNextStartWithoutAPurchaseEvent) {
    ScratchFolder data("halcyra_store_run_open");
    // What a kill between the charge and the grant leaves: the ledger's open transaction.
    Write(
        data.path / "store" / "ledger.json",
        R"({"transactions": [{"id": "txn-1-1", "product": "noads_halcyra2", "price": "3.99", "currency": "USD",
               "finished": false}]})");
    // The script checks the grant from inside the game: ads are off and the product is owned, yet
    // nothing was charged again and no purchase event was counted.
    Write(data.path / "s.txt",
          "wait-until Store.initialized == true 5\n"
          "frames 2\n"
          "expect Ads.IsAdsEnable == false\n"
          "expect Store.openTransactions == 0\n"
          "expect Store.charges == 0\n"
          "expect Events.iap_item_purchased == 0\n"
          "expect Store.owned == noads_halcyra2\n");
    const auto run =
        RunApp("--script " + (data.path / "s.txt").string() + " --data-dir " + data.path.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(Read(data.path / "store" / "ledger.json").find("\"finished\": true"), std::string::npos);
}

TEST(StoreRun, ADamagedLedgerStopsTheRunAndIsKept) {
    ScratchFolder data("halcyra_store_run_damaged");
    // The JSON breaks off inside the array, so it cannot be parsed. The last check compares the
    // whole text, so even a rewritten, empty ledger would fail.
    Write(data.path / "store" / "ledger.json", "{\"transactions\": [");
    const auto run = RunApp("--headless --seconds 1 --data-dir " + data.path.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("halcyra: the store's ledger"), std::string::npos) << run.output;
    EXPECT_EQ(Read(data.path / "store" / "ledger.json"), "{\"transactions\": [");
}

TEST(StoreRun, ABadSettingsFileStopsTheRunNamingTheFileAndTheField) {
    ScratchFolder data("halcyra_store_run_settings");
    Write(data.path / "bad.json", R"({"currency": "dollars"})");
    // The data folder is a separate subfolder, so the settings file is reached only through
    // `--store`.
    const auto run = RunApp("--headless --seconds 1 --store " + (data.path / "bad.json").string() +
                            " --data-dir " + (data.path / "d").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(
        run.output.find("halcyra: store settings " + (data.path / "bad.json").string() + ": \"currency\""),
        std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace Halcyra::Level
