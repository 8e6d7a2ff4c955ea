#include "game/rooms/Door.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay::RoomSystem {

void Door::OpenDoor() {
    Engine::Transform* pivot = doorPivot.get();
    if (!pivot) return;
    const Engine::Quaternion open = Engine::Quaternion::AngleAxis(kOpenAngle, kUpAxis);
    // A second delivery while the door still stands open moves nothing, so it makes no sound.
    const bool swings = Engine::Quaternion::Angle(pivot->localRotation(), open) > 1.0f;
    Engine::Tweens::LocalRotate(pivot, open, kSwingDuration);
    if (swings) OnSwingOpen.Invoke();
}

void Door::CloseDoor() {
    if (Engine::Transform* pivot = doorPivot.get())
        Engine::Tweens::LocalRotate(pivot, kClosedRotation, kSwingDuration);
}

}  // namespace Halcyra::GamePlay::RoomSystem
