/*
 * Clones the key template under this object, flies the clone to the strip and destroys it on
 * arrival. Both ends of the flight are points in this object's own rect space: Awake converts the
 * panel's centre once, while SendKey projects its world position through the camera on each call.
 * SendKey does nothing without a template, a camera or a rect of its own.
 */
#include "game/rooms/KeyImageSpawner.h"

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Halcyra::GamePlay::RoomSystem {
namespace {

// The centre of `rect` in the own space of `space`.
Engine::Vector2 CentreIn(const Engine::RectTransform& rect, const Engine::RectTransform& space) {
    // The middle is the corner plus half the size: x 100 with width 40 gives 120.
    const Engine::ScreenRect screen = rect.screenRect();
    return space.ScreenToLocalPoint(
        Engine::Vector2{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f});
}

}  // namespace

void KeyImageSpawner::Awake() {
    camera_ = Engine::Camera::main();
    auto* space = GetComponent<Engine::RectTransform>();
    if (space && roomUIPanel) {
        const Engine::Vector2 centre = CentreIn(*roomUIPanel, *space);
        targetPos = Engine::Vector3{centre.x, centre.y, 0.0f};
    }
}

void KeyImageSpawner::SendKey(Engine::Vector3 fromPosition) {
    // Tries again when the handle is empty, for instance because Awake ran before there was a main
    // camera.
    if (!camera_) camera_ = Engine::Camera::main();
    auto* space = GetComponent<Engine::RectTransform>();
    if (!key || !camera_ || !space) return;
    // Icons sent from one spot start up to one world unit to either side, so they don't all
    // overlap.
    const float offset = Engine::Random::Range(-kMaxSideOffset, kMaxSideOffset);
    const Engine::Vector3 screen =
        camera_->WorldToScreenPoint(fromPosition + Engine::Vector3{offset, 0.0f, 0.0f});
    Engine::GameObject* icon = Engine::World::Current().Instantiate(*key, transform());
    // Activated explicitly, so the template itself may stay inactive.
    icon->SetActive(true);
    auto* rect = icon->GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // Anchoring at the parent's pivot makes anchoredPosition count from the same origin as the
    // local points.
    rect->SetAnchors(space->pivot, space->pivot);
    rect->anchoredPosition = space->ScreenToLocalPoint(Engine::Vector2{screen.x, screen.y});
    // The tween's callbacks hold handles, not raw pointers, so an icon destroyed in mid-flight is
    // skipped.
    Engine::Handle<Engine::RectTransform> target(rect);
    Engine::Handle<Engine::GameObject> flying(icon);
    Engine::Tweens::To([target] { return target ? target->anchoredPosition : Engine::Vector2{}; },
                       [target](Engine::Vector2 p) {
                           if (target) target->anchoredPosition = p;
                       },
                       Engine::Vector2{targetPos.x, targetPos.y}, kFlightDuration)
        .SetEase(Engine::Ease::InBack)
        .SetDelay(Engine::Random::Range(0.0f, kMaxStartDelay))
        .SetTarget(rect)
        .OnComplete([flying] {
            if (Engine::GameObject* object = flying.get()) Engine::World::Current().Destroy(object);
        });
}

}  // namespace Halcyra::GamePlay::RoomSystem
