#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

/// An axis-aligned screen rectangle in pixels (same axes as PointerEvent positions).
struct ScreenRect {
    float x = 0.0f;       ///< Left edge (px).
    float y = 0.0f;       ///< Bottom edge (px).
    float width = 0.0f;   ///< (px) [>= 0]
    float height = 0.0f;  ///< (px) [>= 0]

    /// Edges are inside, so that adjacent rectangles share their border pixels.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace Engine
