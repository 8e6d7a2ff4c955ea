/*
 * Keeps the process's sound output in function-local statics, created on first use, with a silent
 * one standing in while none is installed; a reference from output() lasts only as long as that
 * output does.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioOutput.h"

namespace Engine {
namespace {
SilentAudioOutput& Fallback() {
    static SilentAudioOutput silent;
    return silent;
}
std::unique_ptr<AudioOutput>& Installed() {
    static std::unique_ptr<AudioOutput> installed;
    return installed;
}
}  // namespace

AudioOutput& Audio::output() {
    return Installed() ? *Installed() : Fallback();
}

std::unique_ptr<AudioOutput> Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
    std::unique_ptr<AudioOutput> previous = std::move(Installed());
    Installed() = std::move(output);
    return previous;
}

}  // namespace Engine
