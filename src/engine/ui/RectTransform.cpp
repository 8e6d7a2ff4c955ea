/*
 * Answers questions about where an element lies and which interface components sit beside it. The
 * geometry queries ask Detail::FrameOf for a fresh frame on each call, so they follow changes to
 * anchors or parents without any invalidation. Screen queries then pass through the root canvas's
 * mapping. Only the component lookup is cached.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/UILayout.h"

namespace Engine {

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// Under no canvas, an element set up by StretchToParent reports a zero size, because its sizeDelta
// is zero.
Vector2 RectTransform::size() const {
    Detail::UIFrame frame;
    Canvas* canvas = nullptr;
    if (Detail::FrameOf(*gameObject(), frame, canvas)) return frame.size;
    // Outside a canvas only the own numbers are known: anchors span nothing.
    return sizeDelta;
}

UIRect RectTransform::rect() const {
    const Vector2 s = size();
    // A pivot of (0.5, 0.5) and a size of 100 × 100 give x = −50, y = −50, so the pivot is the
    // origin.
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
    // Goes from pixels to canvas units first, then into the element's own space; the frame knows
    // nothing of pixels.
    return frame.ToLocal(canvas->mapping().ToCanvas(screen));
}

Canvas* RectTransform::rootCanvas() const {
    return Detail::RootCanvasOf(*gameObject());
}

const Detail::UIParts& RectTransform::parts() const {
    const auto& components = gameObject()->components();
    // Removing a component changes the count, and removing one and adding another changes the last
    // id, so the pair detects both. An empty list matches the default parts_, whose pointers are
    // all null.
    const int lastId = components.empty() ? 0 : components.back()->GetInstanceID();
    if (parts_.componentCount == components.size() && parts_.lastComponentId == lastId) return parts_;
    Detail::UIParts p;
    p.componentCount = components.size();
    p.lastComponentId = lastId;
    // The first component of each kind wins, and later ones of that kind are ignored. The pointers
    // do not own anything and are valid only while the component list is unchanged.
    for (const auto& c : components) {
        Component* comp = c.get();
        if (!p.graphic)
            if (auto* g = dynamic_cast<Graphic*>(comp)) {
                p.graphic = g;
                continue;
            }
        if (!p.button)
            if (auto* b = dynamic_cast<Button*>(comp)) {
                p.button = b;
                continue;
            }
        if (!p.scroll)
            if (auto* sc = dynamic_cast<ScrollColumn*>(comp)) {
                p.scroll = sc;
                continue;
            }
        if (!p.trigger)
            if (auto* t = dynamic_cast<PointerEventTrigger*>(comp)) {
                p.trigger = t;
                continue;
            }
        if (!p.field)
            if (auto* f = dynamic_cast<InputField*>(comp)) {
                p.field = f;
                continue;
            }
        if (!p.mask)
            if (auto* m = dynamic_cast<RectMask*>(comp)) p.mask = m;
    }
    // Callers get a reference to this member, so a later rebuild also changes what they hold.
    parts_ = p;
    return parts_;
}

}  // namespace Engine
