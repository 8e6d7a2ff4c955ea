#pragma once

#include <iosfwd>

#include "engine/app/CommandLine.h"
#include "engine/app/Presentation.h"

namespace Halcyra::Level {

/// The game's window and interface look: the HUD's bold face by name, the regular one
/// for everything else. `hidden`: a window only for screenshots.
Engine::PresentationSettings GamePresentation(bool hidden, bool fullscreen = false);

/// Runs the game as the options ask (in a window, or headless) and returns the exit
/// status: 0 after a normal end, 2 when the data folder, the save or a requested
/// screenshot cannot be used.
int RunGame(const Engine::LaunchOptions& options, std::ostream& out);

}  // namespace Halcyra::Level
