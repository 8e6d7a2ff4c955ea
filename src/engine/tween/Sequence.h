#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace Engine {

/// A tween made of other tweens, callbacks and pauses laid out on one timeline.
///
/// Build it right after creation, before it starts playing: Append puts a tween at the
/// current end, Join at the start of the last thing added, Insert at a given time. A tween
/// added to a sequence belongs to it from then on: it is played by the sequence, ignores
/// its own speed, time mode and pause, and is not found by Kill/Complete by id or target
/// (the sequence is). Configure its delay and loops before adding it; endless tweens
/// cannot be added. Loops of the whole sequence use its own SetLoops (Incremental plays
/// as Restart).
///
/// Within one frame, nested tweens and callbacks run in the order they were added;
/// callbacks fire whenever playback passes their time, also backwards in yoyo loops.
class Sequence : public Tween {
public:
    Sequence() = default;  ///< An invalid handle.

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    /// `atTime`: seconds from the sequence's start. [>= 0]
    Sequence& Insert(float atTime, const Tween& tween);
    /// Moves the end of the sequence by `seconds`. [>= 0]
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(std::shared_ptr<Detail::TweenLink> link, std::uint32_t slot, std::uint32_t generation)
        : Tween(std::move(link), slot, generation) {}
};

}  // namespace Engine
