#include "level/hotel/ElevatorBuilder.h"

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ScreenFader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorCamera.h"
#include "game/elevators/ElevatorContactCountTrigger.h"
#include "game/elevators/ElevatorDoorTrigger.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorResetTrigger.h"
#include "level/hotel/HotelLevel.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using namespace ElevatorSystem;

/// Above the follow camera (10) and the unlock camera (15): a cabin is framed while the
/// panel is open, whatever else asks for the view.
constexpr int kElevatorCameraPriority = 20;
constexpr const char* kElevatorCameraName = "CM vcam Elevator";

class Builder {
public:
    Builder(Engine::World& world, const LevelFile& level) : world_(world), level_(level) {}

    void Build() {
        const LevelElevators& el = level_.elevators;
        if (el.stops.empty()) return;
        GameObject* managerObject = world_.CreateGameObject("ElevatorManager");
        auto* manager = managerObject->AddComponent<ElevatorManager>();
        if (GameObject* cabin = Root("ElevatorFloor")) manager->elevatorFloor = cabin;
        for (std::size_t n = 0; n < el.stops.size() && n < level_.storeys.size(); ++n)
            BuildStop(static_cast<int>(n));
        BuildCamera(el);
        Engine::Camera* main = MainCamera();
        if (main) manager->mainCam = main;
        GameObject* faderObject = world_.CreateGameObject("ScreenFader");
        auto* fader = faderObject->AddComponent<Engine::ScreenFader>();
        fader->color = el.fadeColor;
        fader->fadeTime = el.fadeTime;
        manager->fader = fader;
    }

private:
    GameObject* Root(const std::string& name) const {
        Engine::Scene* scene = world_.AdoptionScene();
        if (!scene) return nullptr;
        for (GameObject* go : scene->GetRootGameObjects())
            if (go->name() == name) return go;
        return nullptr;
    }

    Engine::Camera* MainCamera() const {
        Engine::Scene* scene = world_.AdoptionScene();
        if (!scene) return nullptr;
        for (GameObject* go : scene->GetRootGameObjects())
            if (go->CompareTag(Engine::Camera::kMainCameraTag))
                if (auto* camera = go->GetComponent<Engine::Camera>()) return camera;
        return nullptr;
    }

    static Engine::Transform* Child(GameObject* parent, const char* path) {
        return parent ? parent->transform()->Find(path) : nullptr;
    }

    void BuildStop(int n) {
        GameObject* storey = Root("Storey " + std::to_string(n));
        Engine::Transform* stopTransform = Child(storey, "Elevator");
        if (!stopTransform) {
            Engine::Log::Error("Storey " + std::to_string(n) + " has no elevator stop");
            return;
        }
        GameObject* stop = stopTransform->gameObject();
        auto* elevator = stop->AddComponent<Elevator>();
        elevator->leftDoor = Child(stop, "Left Door");
        elevator->rightDoor = Child(stop, "Right Door");
        if (Engine::Transform* triggers = Child(stop, "Triggers"))
            elevator->triggers = triggers->gameObject();
        elevator->camTargetPoint = Child(stop, "Camera Target");
        elevator->groundObj = Child(stop, "Cabin Floor Point");
        if (Engine::Transform* cabin = Child(stop, "Cabin Trigger"))
            elevator->elevatorContactCountTrigger =
                cabin->gameObject()->AddComponent<ElevatorContactCountTrigger>();
        if (Engine::Transform* door = Child(stop, "Triggers/Door Trigger"))
            door->gameObject()->AddComponent<ElevatorDoorTrigger>();
        if (Engine::Transform* reset = Child(stop, "Triggers/Reset Trigger"))
            reset->gameObject()->AddComponent<ElevatorResetTrigger>();
        // Locked until its video: the stop's zone enables it.
        elevator->setEnabled(false);
    }

    void BuildCamera(const LevelElevators& el) {
        GameObject* go = world_.CreateGameObject(kElevatorCameraName);
        auto* vcam = go->AddComponent<Engine::VirtualCamera>();
        vcam->priority = kElevatorCameraPriority;
        vcam->followOffset = el.cameraFollowOffset;
        vcam->lookAtOffset = el.cameraLookAtOffset;
        vcam->fieldOfView = el.cameraFieldOfView;
        auto* camera = go->AddComponent<ElevatorCamera>();
        camera->virtualElevatorCam = vcam;
        if (Engine::Camera* main = MainCamera())
            if (auto* brain = main->GetComponent<Engine::CameraBrain>()) {
                camera->brain = brain;
                // The first custom blend is the way back from the cabin: a cut, except after
                // the panel's exit button, which makes it a short blend for a moment.
                auto& blends = brain->settings.customBlends;
                blends.insert(blends.begin(),
                              {Engine::CustomBlend{kElevatorCameraName, "*", 0.0f},
                               Engine::CustomBlend{"*", kElevatorCameraName, el.cameraBlendIn}});
            }
    }

    Engine::World& world_;
    const LevelFile& level_;
};

}  // namespace

void BuildElevators(Engine::World& world, const LevelFile& level) {
    Builder(world, level).Build();
}

void BuildElevators(Engine::World& world) {
    const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
    BuildElevators(world, *level);
}

}  // namespace Halcyra::Level
