/*
 * Measures a clip's length and its loudest sample; a clip without samples gives 0 for both.
 */
#include "engine/audio/SoundClip.h"

#include <cmath>

namespace Engine {

double SoundClip::duration() const {
    return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
}

float SoundClip::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace Engine
