#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::GamePlay::HotelManagement {

class ManagementUI;

/// An office's desk: standing on it opens the office's panel and frames the office.
class ManagementUITrigger : public Engine::Component, public IInteractable {
public:
    Engine::Handle<ManagementUI> managementUI;
    Engine::Handle<Engine::GameObject> managementCam;  ///< The office's virtual camera.

    void OnInteractEnter() override;
    void OnInteractExit() override;
};

}  // namespace Halcyra::GamePlay::HotelManagement
