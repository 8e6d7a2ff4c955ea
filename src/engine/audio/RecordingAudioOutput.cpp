/*
 * Keeps play requests in call order and answers queries over them by clip name; each entry also
 * shares ownership of its clip.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>

namespace Engine {

void RecordingAudioOutput::Play(std::shared_ptr<const SoundClip> clip, float gain) {
    // A null clip leaves no entry, so every entry has a clip behind it.
    if (!clip) return;
    std::string clipName = clip->name();
    played_.push_back({std::move(clipName), gain, std::move(clip)});
}

int RecordingAudioOutput::Count(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.name == clipName; }));
}

std::vector<std::string> RecordingAudioOutput::Names() const {
    std::vector<std::string> names;
    for (const Played& p : played_) names.push_back(p.name);
    return names;
}

}  // namespace Engine
