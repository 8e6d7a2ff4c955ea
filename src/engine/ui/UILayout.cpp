/*
 * Works out where an interface object lies in its root canvas. FrameOf finds the topmost canvas,
 * starts from its RootFrame and applies ChildFrame once per object from just below that canvas
 * down to the requested one, so each step builds on its parent's finished frame. Nothing is stored
 * between calls.
 */
#include "engine/ui/UILayout.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Detail {

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // The walk goes on past the first hit, so with nested canvases the outermost one overwrites
    // the inner ones.
    for (const GameObject* g = &object; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

UIFrame RootFrame(const Canvas& canvas) {
    UIFrame frame;
    const RectTransform* rt = canvas.GetComponent<RectTransform>();
    frame.size = canvas.size();
    frame.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // At scale 1 this puts the bottom-left corner at canvas 0: an 800 × 600 canvas with pivot 0.5
    // gets origin (400, 300).
    frame.origin = {frame.pivot.x * frame.size.x, frame.pivot.y * frame.size.y};
    if (canvas.renderMode == CanvasRenderMode::WorldSpaceFollow) {
        // The canvas object's scale is how scene code shrinks a world label away.
        const Vector3 s = canvas.transform()->localScale();
        frame.scale = {s.x, s.y};
    }
    return frame;
}

UIFrame ChildFrame(const UIFrame& parent, const RectTransform* rect, Vector2 localScale) {
    if (!rect) {
        UIFrame same = parent;
        same.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
        return same;
    }
    UIFrame f;
    const Vector2 span = rect->anchorMax - rect->anchorMin;
    // sizeDelta adds to the anchored share: in a parent 200 wide, anchors 0 to 1 with -20 give
    // 180, while equal anchors give sizeDelta alone.
    f.size = {parent.size.x * span.x + rect->sizeDelta.x, parent.size.y * span.y + rect->sizeDelta.y};
    f.pivot = rect->pivot;
    const Vector2 parentMin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    const Vector2 reference{rect->anchorMin.x + span.x * rect->pivot.x,
                            rect->anchorMin.y + span.y * rect->pivot.y};
    const Vector2 local{parentMin.x + parent.size.x * reference.x + rect->anchoredPosition.x,
                        parentMin.y + parent.size.y * reference.y + rect->anchoredPosition.y};
    f.origin = parent.ToCanvas(local);
    f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    return f;
}

bool FrameOf(const GameObject& object, UIFrame& frame, Canvas*& canvas) {
    std::vector<const GameObject*> chain;  // object up to (not including) the root canvas object
    canvas = nullptr;
    const GameObject* rootObject = nullptr;
    for (const GameObject* g = &object; g; g = g->parent()) {
        if (Canvas* c = g->GetComponent<Canvas>()) {
            canvas = c;
            rootObject = g;
        }
    }
    if (!canvas) return false;
    // The canvas object itself stays out of the chain because RootFrame already covers it.
    for (const GameObject* g = &object; g != rootObject; g = g->parent()) chain.push_back(g);
    frame = RootFrame(*canvas);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Vector3 s = (*it)->transform()->localScale();
        frame = ChildFrame(frame, (*it)->GetComponent<RectTransform>(), {s.x, s.y});
    }
    return true;
}

}  // namespace Engine::Detail
