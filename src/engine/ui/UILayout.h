#pragma once

// Layout arithmetic shared by RectTransform queries, hit tests and the draw list. Internal
// to the interface module.

#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace Engine {

class GameObject;
class RectTransform;

namespace Detail {

/// An element's placement in its root canvas: canvas = origin + local × scale, where local
/// is relative to the pivot; the own rectangle spans −pivot × size … (1 − pivot) × size.
struct UIFrame {
    Vector2 origin;
    Vector2 scale{1.0f, 1.0f};
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};

    UIRect CanvasRect() const {
        const Vector2 lo{origin.x - pivot.x * size.x * scale.x, origin.y - pivot.y * size.y * scale.y};
        const Vector2 hi{lo.x + size.x * scale.x, lo.y + size.y * scale.y};
        return UIRect::FromCorners(lo, hi);
    }
    Vector2 ToCanvas(Vector2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    Vector2 ToLocal(Vector2 canvas) const {
        return {scale.x != 0 ? (canvas.x - origin.x) / scale.x : 0.0f,
                scale.y != 0 ? (canvas.y - origin.y) / scale.y : 0.0f};
    }
};

/// The topmost canvas on or above `object`; null when there is none.
Canvas* RootCanvasOf(const GameObject& object);
/// The root canvas's own frame (bottom-left at canvas 0).
UIFrame RootFrame(const Canvas& canvas);
/// The frame of a child placed by `rect` (null: an object without one, which takes the
/// parent's frame unchanged) inside `parent`.
UIFrame ChildFrame(const UIFrame& parent, const RectTransform* rect, Vector2 localScale);
/// The frame of any object under a root canvas, walking up from it; false when there is no canvas.
bool FrameOf(const GameObject& object, UIFrame& frame, Canvas*& canvas);

}  // namespace Detail
}  // namespace Engine
