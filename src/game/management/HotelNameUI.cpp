/*
 * Runs the rename panel: typed text goes straight to the sign, and a rewarded video decides
 * whether it is stored. Opening fills the field from the stored name and turns the joystick off. A
 * rename ends with the cancel button or with a finished video reported to GiveReward, and both
 * paths hide the panel and turn the joystick back on. The sign holds the unsaved name in between,
 * so nothing is buffered here.
 */
#include "game/management/HotelNameUI.h"

#include "engine/locale/TextCase.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/management/HotelNameWorld.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay::HotelManagement {
namespace {

// The player, its input controller and the joystick are looked up anew and may be missing, in
// which case the call does nothing.
void SetJoystickActive(bool value) {
    Player* porter = Player::Instance();
    PlayerInputController* input = porter ? porter->PlayerInputController() : nullptr;
    if (VariableJoystick* joystick = input ? input->VariableJoystick() : nullptr)
        joystick->SetJoystickActive(value);
}

}  // namespace

void HotelNameUI::Start() {
    if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
        // Remembered so that OnDestroy removes the listener from the manager it was added to.
        ads_ = ads;
        ads->OnRewardedAdResultCallback.Add(
            this, [this](Monetization::RwManager::RwCallback result, const std::string& eventId) {
                GiveReward(result, eventId);
            });
    }
    if (Engine::InputField* field = inputField.get())
        field->onValueChanged.AddListener(this, [](const std::string& text) {
            if (HotelNameWorld* sign = HotelNameWorld::Instance())
                sign->SetHotelName(Engine::TextCase::ToUpperInvariant(text));
        });
    if (Engine::Button* save = saveBtn.get())
        save->onClick.AddListener(this, [] {
            if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
                bool exists = false;
                // The click stores nothing; the outcome comes through GiveReward under this same
                // id.
                ads->ShowRewarded(kRewardedEventId, exists);
            }
        });
    if (Engine::Button* cancel = cancelBtn.get())
        cancel->onClick.AddListener(this, [this] {
            if (HotelNameWorld* sign = HotelNameWorld::Instance()) sign->Cancel();
            Hide();
            SetJoystickActive(true);
        });
    Hide();
}

void HotelNameUI::OnDestroy() {
    if (Monetization::RwManager* ads = ads_.get()) ads->OnRewardedAdResultCallback.RemoveAllOf(this);
}

bool HotelNameUI::IsOpen() const {
    const Engine::RectTransform* root = inputPanel.get();
    return root && root->gameObject()->activeSelf();
}

// Leaves the joystick alone, so that Start can use it too; callers that end a rename turn it back
// on themselves.
void HotelNameUI::Hide() {
    if (Engine::InputField* field = inputField.get()) field->DeactivateInputField();
    if (Engine::RectTransform* root = inputPanel.get()) root->gameObject()->SetActive(false);
    if (Engine::RectTransform* card = panel.get())
        card->anchoredPosition = {panelStartAnchors.x, panelStartAnchors.y};
}

void HotelNameUI::OpenHotelNameUI() {
    if (Engine::RectTransform* root = inputPanel.get()) root->gameObject()->SetActive(true);
    if (Engine::RectTransform* card = panel.get())
        card->anchoredPosition = {panelEndAnchors.x, panelEndAnchors.y};
    if (Engine::InputField* field = inputField.get()) {
        field->setText(HotelNameWorld::HotelName());
        field->ActivateInputField();
    }
    SetJoystickActive(false);
}

void HotelNameUI::GiveReward(Monetization::RwManager::RwCallback result, const std::string& eventId) {
    // Results of other videos arrive here as well. An unfinished one for this panel leaves it open
    // with the typed name still on the sign, so the player can try again or cancel.
    if (eventId != kRewardedEventId || result != Monetization::RwManager::RwCallback::Finished) return;
    if (HotelNameWorld* sign = HotelNameWorld::Instance()) sign->Save();
    Zember::Ostrin::Analytics::AnalyticsManager::LogHotelNameTaken();
    Hide();
    SetJoystickActive(true);
}

}  // namespace Halcyra::GamePlay::HotelManagement
