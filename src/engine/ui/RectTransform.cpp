#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace Engine {

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Vector2 RectTransform::size() const {
    Detail::UIFrame frame;
    Canvas* canvas = nullptr;
    if (Detail::FrameOf(*gameObject(), frame, canvas)) return frame.size;
    // Outside a canvas only the own numbers are known: anchors span nothing.
    return sizeDelta;
}

UIRect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

UIRect RectTransform::canvasRect() const {
    Detail::UIFrame frame;
    Canvas* canvas = nullptr;
    if (!Detail::FrameOf(*gameObject(), frame, canvas)) return {};
    return frame.CanvasRect();
}

ScreenRect RectTransform::screenRect() const {
    Detail::UIFrame frame;
    Canvas* canvas = nullptr;
    if (!Detail::FrameOf(*gameObject(), frame, canvas)) return {};
    const CanvasMapping m = canvas->mapping();
    if (!m.visible) return {};
    const UIRect r = m.ToScreen(frame.CanvasRect());
    return {r.x, r.y, r.width, r.height};
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    Detail::UIFrame frame;
    Canvas* canvas = nullptr;
    if (!Detail::FrameOf(*gameObject(), frame, canvas)) return {};
    return frame.ToLocal(canvas->mapping().ToCanvas(screen));
}

Canvas* RectTransform::rootCanvas() const { return Detail::RootCanvasOf(*gameObject()); }

}  // namespace Engine
