/*
 * Swings a door between its starting rotation and a quarter turn, both captured in Awake, as an
 * interaction begins and ends.
 */
#include "game/stairs/OpenDoorTrigger.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay::StairSystem {

void OpenDoorTrigger::GenerateTweenIds() {
    doorTweenId = GetInstanceID();
}

void OpenDoorTrigger::Awake() {
    GenerateTweenIds();
    openAngle = openInside ? -90.0f : 90.0f;
    if (Engine::Transform* t = door.get()) initialRotation = t->rotation();
    // Multiplying from the left turns about the world axis: a door starting at a 30° heading opens
    // to 120° or −60°.
    targetRotation = Engine::Quaternion::AngleAxis(openAngle, Engine::Vector3::Up()) * initialRotation;
}

void OpenDoorTrigger::SwingTo(const Engine::Quaternion& rotation) {
    // Stops a swing midway, so the next starts from the current angle.
    Engine::Tweens::Kill(doorTweenId);
    if (Engine::Transform* t = door.get())
        Engine::Tweens::Rotate(t, rotation, kSwingDuration).SetId(doorTweenId);
}

void OpenDoorTrigger::OnInteractEnter() {
    SwingTo(targetRotation);
}

void OpenDoorTrigger::OnInteractExit() {
    SwingTo(initialRotation);
}

}  // namespace Halcyra::GamePlay::StairSystem
