#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace Engine {

/// An axis-aligned rectangle on a 2D canvas (pixels, x right, y down from the top left).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;   ///< [>= 0]; negative counts as empty.
    float height = 0.0f;  ///< [>= 0]; negative counts as empty.

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
    /// Fully inside `outer` (edges may touch).
    constexpr bool Inside(const Rect& outer) const {
        return x >= outer.x && y >= outer.y && xMax() <= outer.xMax() && yMax() <= outer.yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    /// The common part; empty (zero size at a clamped corner) when they do not overlap.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
