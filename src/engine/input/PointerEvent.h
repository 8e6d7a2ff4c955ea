#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

/// Pointer ids: touches are 0, 1, 2 … (the lowest id free when the finger lands); mouse
/// buttons are negative, as most input systems number them.
namespace PointerId {
inline constexpr int MouseLeft = -1;
inline constexpr int MouseRight = -2;
inline constexpr int MouseMiddle = -3;
}  // namespace PointerId

/// One pointer event as listeners receive it. Screen positions are window pixels from the
/// bottom-left corner, x to the right, y up, so that "up on the screen" is +y as in the
/// joystick's output.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;      ///< See PointerId; a touch id is reused after its finger lifts.
    Vector2 position;       ///< (px)
    Vector2 delta;          ///< Movement since this pointer's previous event (px); zero on Down.
    Vector2 pressPosition;  ///< Where this pointer went down (px).
    int frame = 0;          ///< World frame in which the event was delivered.
};

}  // namespace Engine
