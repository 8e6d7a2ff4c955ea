/*
 * Start looks up the porter once; LateUpdate then projects a box around him to the screen each
 * frame, measures how much of it each world label covers, and moves that label's alpha a step
 * towards faded or full.
 */
#include "level/hotel/LabelFade.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"

namespace Halcyra::Level {

void LabelFade::Start() {
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* porter = world.FindWithTag("Player");
    // The name is the fallback for the tag. If both miss, the handle stays empty and LateUpdate
    // does nothing.
    if (!porter) porter = world.Find("Player");
    if (porter) porter_ = porter->transform();
}

void LabelFade::LateUpdate() {
    const Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera || !porter_) return;
    // The porter's box on screen: feet to stack top, a shoulder's width either side.
    const Engine::Vector3 feet = porter_->position();
    // Taken along the camera's right axis, so the box keeps its width on screen from whatever side
    // he is seen.
    const Engine::Vector3 right = camera->transform()->right() * porterHalfWidth;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Engine::Vector3 p :
         {feet - right, feet + right, feet - right + Engine::Vector3{0, porterHeight, 0},
          feet + right + Engine::Vector3{0, porterHeight, 0}}) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(p);
        // A corner at or behind the camera has no usable screen position; labels keep their
        // present alpha for this frame.
        if (s.z <= 0) return;
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    const float step = Engine::Time::deltaTime() / fadeTime;
    for (Engine::Canvas* canvas :
         Engine::UIEventSystem::For(Engine::World::Current()).CanvasesInDrawOrder()) {
        if (canvas->renderMode != Engine::CanvasRenderMode::WorldSpaceFollow) continue;
        const Engine::CanvasMapping m = canvas->mapping();
        // Stays false for a label that is not visible, so it recovers its full alpha meanwhile.
        bool over = false;
        if (m.visible) {
            const Engine::Vector2 size = canvas->size();
            const float x0 = m.offset.x, y0 = m.offset.y, x1 = x0 + size.x * m.factor,
                        y1 = y0 + size.y * m.factor;
            // A label grazing his cap does not hide him; one over a good part of him does.
            const float ox = std::min(x1, maxX) - std::max(x0, minX),
                        oy = std::min(y1, maxY) - std::max(y0, minY);
            // Both overlaps must be positive on their own, as two negative ones would multiply to
            // a positive area. For a box of 40 by 100 px and a share of 0.35, more than 1400 px²
            // must be covered.
            over = ox > 0 && oy > 0 && ox * oy > coverShare * (maxX - minX) * (maxY - minY);
        }
        const float target = over ? fadedAlpha : 1.0f;
        // The step is scaled by the alpha range, so a fade lasts `fadeTime`: with the defaults a
        // 0.03 s frame moves 0.2 * 0.75 = 0.15, five frames in all. The min and max stop it
        // exactly at the target.
        if (canvas->alpha != target)
            canvas->alpha = canvas->alpha < target
                                ? std::min(target, canvas->alpha + step * (1 - fadedAlpha))
                                : std::max(target, canvas->alpha - step * (1 - fadedAlpha));
    }
}

}  // namespace Halcyra::Level
