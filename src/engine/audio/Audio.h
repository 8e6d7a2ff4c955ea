#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

namespace Engine {

/// The process's sound output. Until the app installs a device (a visible window does),
/// sounds go to a silent output, so headless runs never touch the platform's audio.
class Audio {
public:
    static AudioOutput& output();
    /// Installs `output` (null: back to the silent one) and returns the one it replaces
    /// (null when that was the built-in silent output).
    static std::unique_ptr<AudioOutput> SetOutput(std::unique_ptr<AudioOutput> output);
};

}  // namespace Engine
