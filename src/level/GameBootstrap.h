#pragma once

#include <iosfwd>

#include "engine/app/CommandLine.h"

namespace Halcyra::Level {

/// Runs the game as the options ask (headless for now) and returns the exit status:
/// 0 after a normal end, 2 when the data folder or the save cannot be used.
int RunGame(const Engine::LaunchOptions& options, std::ostream& out);

}  // namespace Halcyra::Level
