#include "game/management/ManagementUITrigger.h"

#include "engine/scene/GameObject.h"
#include "game/management/ManagementUI.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay::HotelManagement {

void ManagementUITrigger::OnInteractEnter() {
    if (ManagementUI* ui = managementUI.get()) {
        ui->IsInside = true;
        ui->OpenPanel();
    }
    // The porter stops on the desk until the finger lifts, so the panel is not walked off at once.
    VariableJoystick::CancelInput();
    if (Engine::GameObject* cam = managementCam.get()) cam->SetActive(true);
}

void ManagementUITrigger::OnInteractExit() {
    if (ManagementUI* ui = managementUI.get()) {
        ui->IsInside = false;
        ui->ClosePanel();
    }
    if (Engine::GameObject* cam = managementCam.get()) cam->SetActive(false);
}

}  // namespace Halcyra::GamePlay::HotelManagement
