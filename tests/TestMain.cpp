#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/Log.h"

// Game code logs a lot by design; tests read it through LogCapture instead of stderr.
// Set HALCYRA_TEST_LOG=1 to see it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("HALCYRA_TEST_LOG") == nullptr) Engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
