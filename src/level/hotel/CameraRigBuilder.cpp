/*
 * Prepares a scene's main camera and the rig that steers it: a virtual camera that follows and
 * looks at a separate follow point. A main camera already in the scene is reused and given only
 * the components it lacks. The virtual camera and the follow point are made anew on each call, so
 * a second call for the same scene would double them.
 */
#include "level/hotel/CameraRigBuilder.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/StoreyLayers.h"
#include "level/hotel/FollowPorter.h"
#include "level/hotel/LabelCrowding.h"
#include "level/hotel/LabelFade.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StoreyCanvasMask.h"

namespace Halcyra::Level {

using Engine::GameObject;

unsigned int StoreyCullingMask(int storey) {
    return GamePlay::FloorSystem::StoreyLayers::CameraMask(storey);
}

// `target` may be null and is read only for the starting pose; no reference to it is kept.
CameraRig BuildCameraRig(Engine::World& world, const LevelCamera& settings, Engine::Transform* target) {
    GameObject* cameraObject = nullptr;
    for (GameObject* go :
         world.AdoptionScene() ? world.AdoptionScene()->GetRootGameObjects() : std::vector<GameObject*>{})
        if (go->CompareTag(Engine::Camera::kMainCameraTag)) cameraObject = go;
    if (!cameraObject) {
        cameraObject = AddGroup(world, nullptr, "Main Camera");
        cameraObject->setTag(Engine::Camera::kMainCameraTag);
    }
    auto* camera = cameraObject->GetComponent<Engine::Camera>();
    if (!camera) camera = cameraObject->AddComponent<Engine::Camera>();
    // Set on a reused camera too, so the level's settings replace its own; the view starts on
    // storey 0.
    camera->settings.cullingMask = StoreyCullingMask(0);
    camera->settings.fieldOfView = settings.fieldOfView;
    auto* brain = cameraObject->GetComponent<Engine::CameraBrain>();
    if (!brain) brain = cameraObject->AddComponent<Engine::CameraBrain>();
    if (!cameraObject->GetComponent<StoreyCanvasMask>()) cameraObject->AddComponent<StoreyCanvasMask>();
    if (!cameraObject->GetComponent<LabelFade>()) cameraObject->AddComponent<LabelFade>();
    if (!cameraObject->GetComponent<LabelCrowding>()) cameraObject->AddComponent<LabelCrowding>();

    GameObject* rig = AddGroup(world, nullptr, "CM vcam Main");
    auto* vcam = rig->AddComponent<Engine::VirtualCamera>();
    vcam->followOffset = settings.followOffset;
    vcam->lookAtOffset = settings.lookAtOffset;
    // The same angle as on the camera itself, so the picture does not zoom when the virtual camera
    // takes over.
    vcam->fieldOfView = settings.fieldOfView;
    // Its own root: a child of the rig would move with the pose it sets.
    GameObject* point = AddGroup(world, nullptr, "CM Follow Point");
    auto* follow = point->AddComponent<FollowPorter>();
    // The limits have to be in place before Clamped is called below.
    follow->minX = settings.followMinX;
    follow->maxX = settings.followMaxX;
    follow->minZ = settings.followMinZ;
    follow->maxZ = settings.followMaxZ;
    follow->damping = settings.followDamping;
    vcam->follow = point->transform();
    vcam->lookAt = point->transform();
    if (target) {
        // Start the camera where the rig will put it, so that the first frame needs no blend.
        const Engine::Vector3 at = follow->Clamped(target->position());
        // Camera and point both start from the clamped position, not the target's own, so a target
        // beyond the limits does not pull the first view outside them.
        point->transform()->setPosition(at);
        cameraObject->transform()->setPosition(at + settings.followOffset);
        // Turned after it is moved, because the direction depends on where the camera stands.
        cameraObject->transform()->LookAt(at + settings.lookAtOffset);
    }
    return {camera, brain};
}

}  // namespace Halcyra::Level
