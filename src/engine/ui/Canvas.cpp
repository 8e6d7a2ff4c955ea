#include "engine/ui/Canvas.h"

#include "engine/camera/Camera.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"

namespace Engine {
namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The root rectangle as drawn (px): the object's scale shrinks it about its pivot.
UIRect DrawnRect(const Canvas& canvas, const CanvasMapping& m) {
    const RectTransform* rt = canvas.GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 size = canvas.size();
    const Vector3 scale = canvas.transform()->localScale();
    const Vector2 drawn{size.x * scale.x, size.y * scale.y};
    return m.ToScreen(UIRect{pivot.x * (size.x - drawn.x), pivot.y * (size.y - drawn.y), drawn.x, drawn.y});
}

// Shifts the mapping so that `drawn` lies `margin` inside the screen on each axis it fits on;
// one wider than the screen is centred.
void KeepInside(CanvasMapping& m, const UIRect& drawn, Vector2 screen, float margin) {
    const auto shift = [margin](float lo, float length, float extent) {
        if (length + 2 * margin >= extent) return (extent - length) / 2 - lo;
        if (lo < margin) return margin - lo;
        if (lo + length > extent - margin) return extent - margin - (lo + length);
        return 0.0f;
    };
    m.offset.x += shift(drawn.x, drawn.width, screen.x);
    m.offset.y += shift(drawn.y, drawn.height, screen.y);
}
}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    World* current = World::CurrentOrNull();
    // Without a world system_ stays empty, and OnDisable then has nothing to unregister from.
    if (!current) return;
    UIEventSystem& system = UIEventSystem::For(*current);
    system_ = system.weak_from_this();
    // Taken afresh on each enable, so re-enabling a canvas renews its place among equals in
    // sortingOrder.
    enableSequence_ = current->NextSequence();
    system.Register(*this);
}

void Canvas::OnDisable() {
    if (auto system = system_.lock()) system->Unregister(*this);
    system_.reset();
}

void Canvas::OnCloned(const CloneContext& context) {
    world.target = context.Remap(world.target);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpaceFollow) {
        const RectTransform* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vector2{100, 100};
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const Vector2 screen = ScreenSize();
    const float factor = scaler ? scaler->ScaleFactor(screen) : (scaleFactor > 0 ? scaleFactor : 1.0f);
    return screen / factor;
}

CanvasMapping Canvas::mapping() const {
    CanvasMapping m;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const Vector2 screen = ScreenSize();
    m.factor = scaler ? scaler->ScaleFactor(screen) : (scaleFactor > 0 ? scaleFactor : 1.0f);
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return m;

    const Camera* camera = Camera::main();
    // A canvas pinned into the scene is part of it: on a layer the camera does not show, it
    // is not shown either (a label on a storey out of view).
    const int layer = gameObject()->layer();
    if (!camera || layer < 0 || layer > 31 ||
        !(camera->settings.cullingMask & camera->settings.canvasMask & (1u << layer))) {
        m.visible = false;
        return m;
    }
    const Transform* target = world.target ? world.target.get() : transform();
    const Vector3 viewport = camera->WorldToViewportPoint(target->position() + world.worldOffset);
    if (viewport.z <= 0.0f) {  // behind the camera: a projection would mirror it onto the screen
        m.visible = false;
        return m;
    }
    if (world.scaleWithDistance && world.referenceDistance > 0)
        m.factor *= world.referenceDistance / viewport.z;
    if (world.fit > 0 && world.fit < 1) m.factor *= world.fit;
    // Put the root rectangle's pivot (canvas point pivot × size) on the projected point.
    const RectTransform* rt = GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 s = size();
    const Vector2 anchor{viewport.x * screen.x, viewport.y * screen.y};
    m.offset = anchor + world.screenOffset * m.factor - Vector2{pivot.x * s.x, pivot.y * s.y} * m.factor;
    if (world.screenMargin >= 0) {
        // A label partly in view is pulled in whole, even when its point has just left the
        // screen (the view follows sideways); one wholly out of view belongs to something unseen.
        const UIRect drawn = DrawnRect(*this, m);
        if (drawn.x < screen.x && drawn.x + drawn.width > 0 && drawn.y < screen.y &&
            drawn.y + drawn.height > 0)
            KeepInside(m, drawn, screen, world.screenMargin);
    }
    return m;
}

}  // namespace Engine
