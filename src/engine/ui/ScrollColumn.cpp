/*
 * Scrolls a column of rows by moving one content rectangle inside its viewport. No scroll position
 * is stored: Measure derives offset and overflow from the content's current placement and size,
 * and every change goes into anchoredPosition.y. UpdateLayout stacks the rows and sizes the
 * content before it clamps, since the new height decides how far the offset may go.
 */
#include "engine/ui/ScrollColumn.h"

#include <algorithm>

#include "engine/scene/CloneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace Engine {

void ScrollColumn::OnCloned(const CloneContext& context) {
    content = context.Remap(content);
}

ScrollColumn::Extent ScrollColumn::Measure(Vector2 viewportSize, Vector2 viewportPivot) const {
    Extent e;
    RectTransform* c = content.get();
    // Content that is not a direct child has no meaningful position in viewport space, so the
    // result stays invalid and callers leave the content unclamped.
    if (!c || c->gameObject()->parent() != gameObject()) return e;
    // Viewport-local space: origin at the viewport's pivot, no scale.
    Detail::UIFrame viewport;
    viewport.size = viewportSize;
    viewport.pivot = viewportPivot;
    const Vector3 s = c->transform()->localScale();
    const UIRect r = Detail::ChildFrame(viewport, c, {s.x, s.y}).CanvasRect();
    const float viewportTop = (1.0f - viewportPivot.y) * viewportSize.y;
    // With height 400 and pivot 0.5 the viewport's top is at 200; content 1000 tall with its
    // bottom at -750 has its top at 250, giving offset 50 and overflow 600.
    e.offset = r.y + r.height - viewportTop;
    e.overflow = std::max(r.height - viewportSize.y, 0.0f);
    e.valid = true;
    return e;
}

ScrollColumn::Extent ScrollColumn::Measure() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    return Measure(rt->size(), rt->pivot);
}

float ScrollColumn::scrollOffset() const {
    return Measure().offset;
}

float ScrollColumn::maxScrollOffset() const {
    return Measure().overflow;
}

void ScrollColumn::SetScrollOffset(float offset) {
    const Extent e = Measure();
    if (!e.valid) return;
    ScrollBy(offset - e.offset);
}

void ScrollColumn::ScrollBy(float delta) {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchoredPosition.y += delta;
    if (!clamped) return;
    const Extent e = Measure();
    if (!e.valid) return;
    // A unit of anchoredPosition.y shifts the offset by one, so the excess is simply taken back:
    // at overflow 600, an offset of 620 is corrected by -20.
    const float wanted = std::clamp(e.offset, 0.0f, e.overflow);
    c->anchoredPosition.y += wanted - e.offset;
}

void ScrollColumn::UpdateLayout(Vector2 viewportSize, Vector2 viewportPivot) {
    RectTransform* c = content.get();
    if (!c || c->gameObject()->parent() != gameObject()) return;
    if (arrangeChildren) {
        float cursor = paddingTop;
        bool first = true;
        for (const auto& child : c->gameObject()->children()) {
            if (!child->activeSelf()) continue;
            RectTransform* row = child->GetComponent<RectTransform>();
            if (!row) continue;
            if (!first) cursor += spacing;
            first = false;
            row->anchorMin.y = 1.0f;
            row->anchorMax.y = 1.0f;
            row->pivot.y = 1.0f;
            row->anchoredPosition.y = -cursor;
            // With paddingTop 10, spacing 5 and unscaled rows 40 and 60 tall, the rows sit at -10
            // and -55 and the cursor ends at 115.
            cursor += row->sizeDelta.y * child->transform()->localScale().y;
        }
        // Stretched anchors already contribute the viewport's height: for 1000 in a viewport of
        // 400, sizeDelta.y becomes 600, but 1000 when both anchors share one height.
        const float height = cursor + paddingBottom;
        // Whatever the content's vertical anchors, make its height come out as `height`.
        c->sizeDelta.y = height - viewportSize.y * (c->anchorMax.y - c->anchorMin.y);
    }
    if (!clamped) return;
    const Extent e = Measure(viewportSize, viewportPivot);
    if (!e.valid) return;
    const float wanted = std::clamp(e.offset, 0.0f, e.overflow);
    c->anchoredPosition.y += wanted - e.offset;
}

}  // namespace Engine
