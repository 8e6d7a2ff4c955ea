/*
 * Freezes the view by copying the main camera's pose and field of view to a virtual camera, then
 * outranking the follow camera for a while. Hold carries the timing, and hold_ keeps its handle so
 * that a new activation can replace it.
 */
#include "game/unlocks/UnlockCamera.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Halcyra::GamePlay::UnlockSystem {

void UnlockCamera::Awake() {
    if (Engine::VirtualCamera* cam = Camera()) cam->priority = kIdlePriority;
}

Engine::VirtualCamera* UnlockCamera::Camera() const {
    return GetComponent<Engine::VirtualCamera>();
}

void UnlockCamera::ActivateUnlockCam(float duration) {
    Engine::VirtualCamera* cam = Camera();
    if (!cam) {
        Engine::Log::Warning("UnlockCamera: no virtual camera");
        return;
    }
    Engine::Transform* main = mainCam.get();
    if (!main)
        if (Engine::Camera* c = Engine::Camera::main()) main = c->transform();
    if (main) {
        // Without targets the virtual camera keeps its own pose, so it takes the whole pose
        // and the field of view: the hand-over is then invisible.
        transform()->setPosition(main->position());
        transform()->setRotation(main->rotation());
        if (Engine::Camera* c = main->GetComponent<Engine::Camera>())
            cam->fieldOfView = c->settings.fieldOfView;
    }
    // The old hold would otherwise lower the priority at its own end: a 2 s hold restarted after
    // 1.5 s would drop at 2 s instead of 3.5 s.
    if (hold_.IsRunning()) StopRoutine(hold_);
    hold_ = StartRoutine(Hold(duration));
}

Engine::Routine UnlockCamera::Hold(float duration) {
    if (Engine::VirtualCamera* cam = Camera()) cam->priority = kActivePriority;
    co_await Engine::WaitForSeconds{duration};
    // Looked up again, since the component may have gone during the wait.
    if (Engine::VirtualCamera* cam = Camera()) cam->priority = kIdlePriority;
}

}  // namespace Halcyra::GamePlay::UnlockSystem
