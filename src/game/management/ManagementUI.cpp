/*
 * Shared behaviour of the office panels: opening and closing, the listeners that go with them, and
 * helpers over the rows. The ad listener is added on enable and removed on disable, while the
 * joystick listener is tied to the open panel, so that a touch shuts it. Derived panels fill the
 * rows and handle the ad results.
 */
#include "game/management/ManagementUI.h"

#include "engine/scene/GameObject.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/PromptManager.h"
#include "game/management/UpgradeButton.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay::HotelManagement {
namespace {

VariableJoystick* Joystick() {
    Player* porter = Player::Instance();
    PlayerInputController* input = porter ? porter->PlayerInputController() : nullptr;
    return input ? input->VariableJoystick() : nullptr;
}

}  // namespace

void ManagementUI::OnEnable() {
    if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
        ads_ = ads;
        ads->OnRewardedAdResultCallback.Add(
            this, [this](RwCallback result, const std::string& eventId) { RewardCallback(result, eventId); });
    }
}

void ManagementUI::OnDisable() {
    Unsubscribe();
}

void ManagementUI::OnDestroy() {
    Unsubscribe();
    UnsubscribeJoystick();
}

void ManagementUI::Unsubscribe() {
    // Uses the manager remembered in OnEnable; clearing it makes a second call, from OnDestroy
    // after OnDisable, do nothing.
    if (Monetization::RwManager* ads = ads_.get()) ads->OnRewardedAdResultCallback.RemoveAllOf(this);
    ads_ = nullptr;
}

void ManagementUI::UnsubscribeJoystick() {
    if (VariableJoystick* joystick = Joystick(); joystick && joystickSubscribed_)
        joystick->OnPointerDownEvent.RemoveAllOf(this);
    // Cleared even when no joystick is found, so a later open can subscribe again.
    joystickSubscribed_ = false;
}

bool ManagementUI::IsOpen() const {
    const Engine::GameObject* panel = panelHolder.get();
    return panel && panel->activeSelf();
}

void ManagementUI::OpenPanel() {
    // A delayed call, such as the reopening after a hire, can come when the porter has left;
    // IsInside stops it.
    if (IsOpen() || !IsInside) return;
    if (VariableJoystick* joystick = Joystick(); joystick && !joystickSubscribed_) {
        joystick->OnPointerDownEvent.Add(this, [this] { ClosePanel(); });
        joystickSubscribed_ = true;
    }
    // The rows are filled before the panel becomes active, so old prices are not shown.
    SetAllButtonData();
    OpenButtons();
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    if (Engine::GameObject* panel = panelHolder.get()) panel->SetActive(true);
    if (auto* prompts = Zember::Ostrin::UI::PromptManager::Instance()) prompts->OpenPrompt();
}

void ManagementUI::ClosePanel() {
    // Keeps ClosePrompt from running for a panel that is not open, as when the porter leaves after
    // a touch has closed it.
    if (!IsOpen()) return;
    UnsubscribeJoystick();
    if (Engine::GameObject* panel = panelHolder.get()) panel->SetActive(false);
    if (auto* prompts = Zember::Ostrin::UI::PromptManager::Instance()) prompts->ClosePrompt();
}

void ManagementUI::RewardCallback(RwCallback, const std::string&) {}

UpgradeButton* ManagementUI::GetButton(ActionType type) const {
    // The first row of that type wins; null means the panel has none, so callers check the result.
    for (const auto& handle : upgradeButtons)
        if (UpgradeButton* row = handle.get(); row && row->actionType == type) return row;
    return nullptr;
}

void ManagementUI::OpenButtons() {
    for (const auto& handle : upgradeButtons)
        if (UpgradeButton* row = handle.get()) row->OpenButton();
}

void ManagementUI::EnableSpinners() {
    for (const auto& handle : upgradeButtons)
        if (UpgradeButton* row = handle.get()) row->SpinnerButtonSetActive(true);
}

}  // namespace Halcyra::GamePlay::HotelManagement
