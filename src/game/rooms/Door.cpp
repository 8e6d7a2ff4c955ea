/*
 * Swings the hinge between two fixed local rotations, closed and 90 degrees about the up axis. The
 * targets are absolute, so opening an open door turns it no further.
 */
#include "game/rooms/Door.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay::RoomSystem {

void Door::OpenDoor() {
    if (Engine::Transform* pivot = doorPivot.get())
        Engine::Tweens::LocalRotate(pivot, Engine::Quaternion::AngleAxis(kOpenAngle, kUpAxis),
                                    kSwingDuration);
}

void Door::CloseDoor() {
    if (Engine::Transform* pivot = doorPivot.get())
        Engine::Tweens::LocalRotate(pivot, kClosedRotation, kSwingDuration);
}

}  // namespace Halcyra::GamePlay::RoomSystem
