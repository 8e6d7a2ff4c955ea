/*
 * Opening and closing the elevator view comes down to the enabled flag of one virtual camera,
 * which IsOpen reads back as the state. Awake finds that camera and leaves it disabled. A close
 * from the exit button also lends the rig's brain a blend time, which a delayed action sets back
 * to zero.
 */
#include "game/elevators/ElevatorCamera.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Helper.h"

namespace Halcyra::ElevatorSystem {

void ElevatorCamera::Awake() {
    if (!virtualElevatorCam) virtualElevatorCam = gameObject()->GetComponent<Engine::VirtualCamera>();
    if (Engine::VirtualCamera* cam = Camera()) cam->setEnabled(false);
}

Engine::VirtualCamera* ElevatorCamera::Camera() const {
    return virtualElevatorCam.get();
}

Engine::CameraBrain* ElevatorCamera::Brain() const {
    if (Engine::CameraBrain* b = brain.get()) return b;
    if (Engine::Camera* main = Engine::Camera::main()) return main->GetComponent<Engine::CameraBrain>();
    return nullptr;
}

bool ElevatorCamera::IsOpen() const {
    const Engine::VirtualCamera* cam = Camera();
    return cam && cam->enabled();
}

void ElevatorCamera::OpenElevatorCam(Engine::Transform* target) {
    Engine::VirtualCamera* cam = Camera();
    if (!cam) return;
    cam->follow = target;
    cam->lookAt = target;
    cam->setEnabled(true);
}

void ElevatorCamera::CloseElevatorCam(bool isCalledFromExitButton) {
    if (isCalledFromExitButton) {
        if (Engine::CameraBrain* b = Brain()) {
            // Set before the camera is disabled below, so the brain already has the 0.8 s when the
            // view changes.
            b->SetFirstCustomBlendDuration(kExitBlend);
            // The reset runs 1.25 s later, when the brain may be gone, so it holds a handle and
            // checks it.
            Engine::Handle<Engine::CameraBrain> handle = b;
            StartRoutine(Zember::Ostrin::Helper::InvokeAction(
                [handle] {
                    if (Engine::CameraBrain* later = handle.get()) later->SetFirstCustomBlendDuration(0.0f);
                },
                kExitBlendReset));
        }
    }
    if (Engine::VirtualCamera* cam = Camera()) cam->setEnabled(false);
}

}  // namespace Halcyra::ElevatorSystem
