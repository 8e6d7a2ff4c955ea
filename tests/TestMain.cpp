#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/Log.h"
#include "level/ProcessState.h"

namespace {

// Every test starts from a fresh process's state and leaves none behind, so that the suite
// passes in any order and in one process as well as one process per test.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Halcyra::Level::ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Halcyra::Level::ResetProcessState(); }
};

}  // namespace

// Game code logs a lot by design; tests read it through LogCapture instead of stderr.
// Set HALCYRA_TEST_LOG=1 to see it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("HALCYRA_TEST_LOG") == nullptr) Engine::Log::SetConsoleEnabled(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return RUN_ALL_TESTS();
}
