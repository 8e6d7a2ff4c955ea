#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace Engine {

/// An axis-aligned rectangle in canvas units, y up (the same axes as screen pixels).
struct UIRect {
    float x = 0.0f;       ///< Left edge.
    float y = 0.0f;       ///< Bottom edge.
    float width = 0.0f;   ///< [>= 0]
    float height = 0.0f;  ///< [>= 0]

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges are inside, as for screen rectangles.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const UIRect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    /// The common part; zero-sized (at the nearer corner) when they do not overlap.
    constexpr UIRect Intersect(const UIRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    constexpr bool operator==(const UIRect&) const = default;

    /// The rectangle spanned by two corners in any order.
    static constexpr UIRect FromCorners(Vector2 a, Vector2 b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
};

}  // namespace Engine
