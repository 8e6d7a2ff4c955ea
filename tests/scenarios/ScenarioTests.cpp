#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/StandInLevel.h"

namespace Halcyra::Testing {
namespace {

// The scenario scripts beside this file; each one must pass against a fresh data folder.
std::vector<std::string> Scenarios() {
    const std::filesystem::path dir =
        std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR).parent_path() / "tests" / "scenarios";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Options a scenario asks for on its "# args:" lines (e.g. "# args: --remote-config
// remote_defaults.json"); the game runs in the scenarios folder, so files beside the script
// are named as they are.
std::string ArgsOf(const std::filesystem::path& script) {
    std::ifstream in(script);
    std::string line, args;
    constexpr std::string_view tag = "# args:";
    while (std::getline(in, line))
        if (line.rfind(tag, 0) == 0) args += " " + line.substr(tag.size());
    return args;
}

// The level patch a scenario names on a "# level-patch:" line (a file beside the script), or
// empty: the scenario runs on the shipped level with that patch merged over it.
std::string LevelPatchOf(const std::filesystem::path& script) {
    std::ifstream in(script);
    std::string line;
    constexpr std::string_view tag = "# level-patch:";
    while (std::getline(in, line))
        if (line.rfind(tag, 0) == 0) {
            std::string name = line.substr(tag.size());
            name.erase(0, name.find_first_not_of(' '));
            return name;
        }
    return {};
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, Passes) {
    const std::filesystem::path script = GetParam();
    ScratchFolder data("halcyra-scenario-" + script.stem().string());
    ScratchFolder levelDir("halcyra-scenario-level-" + script.stem().string());
    std::string args = ArgsOf(script);
    if (const std::string patch = LevelPatchOf(script); !patch.empty()) {
        const auto base =
            ReadJsonFile(std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR) / "levels" / "hotel.json");
        args += " --level " + WriteLevel(Patched(base, script.parent_path() / patch), levelDir.path).string();
    }
    const AppRun r =
        Testing::RunCommand("cd " + script.parent_path().string() + " && " + HALCYRA_APP_PATH + " --script " +
                            script.string() + " --data-dir " + data.path.string() + args);
    EXPECT_EQ(r.status, 0) << r.output;
    // A scenario whose `require` line is not met in this build is reported as skipped.
    if (const auto at = r.output.find(": skipped: "); r.status == 0 && at != std::string::npos)
        GTEST_SKIP() << r.output.substr(at + 2, r.output.find('\n', at) - at - 2);
}

TEST(Scenarios, AreThere) {
    EXPECT_GE(Scenarios().size(), 2u);
}

std::string ScenarioName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(Scenarios()), ScenarioName);

}  // namespace
}  // namespace Halcyra::Testing
