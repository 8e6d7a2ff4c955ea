#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// A particle effect's playing state on game time; a renderer draws it from `isPlaying()`
/// and `time()`. A non-looping effect stops by itself once `duration` has passed.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;     ///< Length of one cycle (s, game time). [>= 0]
    bool looping = false;      ///< Starts the next cycle instead of stopping.
    bool playOnAwake = false;  ///< Plays whenever it becomes active and enabled. Off by
                               ///< default: the game's effects all play on an event.

    /// Starts from time 0, also on the particle systems of the active children unless asked
    /// not to. Playing a system that already plays, or one that is not active and enabled,
    /// changes nothing.
    void Play(bool withChildren = true);
    /// Stops now (and the children's).
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    /// Seconds into the current cycle. [0, duration]
    float time() const { return time_; }
    /// How often Play started the effect, for renderers that restart on a change.
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void Update() override;
    /// A hidden effect does not go on playing unseen.
    void OnDisable() override;

private:
    void PlaySelf();

    bool playing_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace Engine
