/*
 * Runs the settings panel: it opens and closes with a scale tween, switches vibration, sound and
 * joystick visibility, and offers purchase restoring and the removal of ads. Awake finds the offer
 * and sets the starting look, OnEnable wires the buttons and OnDisable unwires them. The settings
 * live in preferences or in their own managers, and the switches only mirror them. The no-ads
 * button stays hidden until the offer's prompt is turned down, when the prompt flies into the
 * button's place and the button grows there.
 */
#include "game/ui/SettingsUI.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/NoAdsOfferPanel.h"
#include "framework/ui/UIManager.h"
#include "game/player/VariableJoystick.h"
#include "game/ui/ToggleSwitcher.h"

namespace Halcyra::UI {

using Zember::Ostrin::HapticManager;
using Zember::Ostrin::PlayerPrefKeys;

namespace {

// Distinct listener identities per button, so that OnDisable removes exactly ours.
enum ListenerTag : std::uintptr_t { kMenu = 1, kVibration, kJoystick, kNoAds, kRestore, kSound };

void Show(const Engine::Handle<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

SettingsUI::~SettingsUI() {
    Unsubscribe();
}

// Opening and closing share this id, so each can complete the other's tween before starting its
// own. The no-ads animations do not carry it and are left running.
void SettingsUI::GenerateTweenIds() {
    instanceID = GetInstanceID();
}

bool SettingsUI::AdsEnabled() const {
    return PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true);
}

// The offer has to be looked up before InitToggles, which uses it to decide whether the no-ads
// button is shown.
void SettingsUI::Awake() {
    // PlatformName, when set, replaces the engine's own platform name.
    const std::string_view platform = PlatformName ? PlatformName() : Engine::Application::platform();
    Show(restorePurchaseButton, platform != "Android");
    if (auto* hud = Zember::Ostrin::UI::UIManager::Instance()) offer_ = hud->NoAdsOfferPrompt();
    // Without an offer there is nothing the button could sell, whatever the flags say.
    ShowNoAdsButton(AdsEnabled() && offer_, 1.0f);
    GenerateTweenIds();
    InitToggles();
    // The panel starts closed, its buttons waiting for the end of the first opening.
    if (!isOpen) {
        SetSettingsInteractable(false);
        if (Engine::RectTransform* panel = panelHolder.get()) {
            // Zero in x and y is the size OpenMenu grows from and CloseMenu shrinks back to; z
            // stays 1 throughout.
            panel->transform()->setLocalScale({0, 0, 1});
            panel->gameObject()->SetActive(false);
        }
    }
}

// The scale is separate from visibility because EnableNoAdsBtn needs the button active at scale 0
// before growing it.
void SettingsUI::ShowNoAdsButton(bool shown, float scale) {
    Engine::Button* button = noAdsIconBtn.get();
    if (!button) return;
    button->gameObject()->SetActive(shown);
    button->transform()->setLocalScale({scale, scale, 1});
}

// Copies the current settings into the switches before they are initialised. The no-ads button is
// shown only if the prompt was already turned down, ads are still enabled and an offer exists;
// otherwise it is hidden.
void SettingsUI::InitToggles() {
    if (PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown))
        ShowNoAdsButton(AdsEnabled() && offer_, 1.0f);
    else
        ShowNoAdsButton(false, 0.0f);
    if (ToggleSwitcher* toggle = joystickToggle.get()) {
        toggle->isOn = GamePlay::VariableJoystick::IsVisibilityActive();
        toggle->InitToggle();
    }
    if (ToggleSwitcher* toggle = vibrationToggle.get()) {
        toggle->isOn = HapticManager::IsHapticEnable();
        toggle->InitToggle();
    }
    if (ToggleSwitcher* toggle = soundToggle.get()) {
        toggle->isOn = IsSoundEnable();
        toggle->InitToggle();
    }
}

void SettingsUI::OnEnable() {
    for (const auto* button : {&gearButton, &closePanel, &closeButton})
        if (Engine::Button* b = button->get())
            b->onClick.AddListener(
                this, [this] { ToggleMenu(); }, kMenu);
    if (Engine::Button* b = vibrationButton.get())
        b->onClick.AddListener(
            this,
            [this] {
                // The setting changes first and its switch flips after it; InitToggles gave both
                // the same starting value. The sound and joystick buttons follow the same order.
                ToggleVibration();
                if (ToggleSwitcher* toggle = vibrationToggle.get()) toggle->Toggle();
            },
            kVibration);
    if (Engine::Button* b = soundButton.get())
        b->onClick.AddListener(
            this,
            [this] {
                ToggleSound();
                if (ToggleSwitcher* toggle = soundToggle.get()) toggle->Toggle();
            },
            kSound);
    if (Engine::Button* b = joystickButton.get())
        b->onClick.AddListener(
            this,
            [this] {
                ToggleJoystick();
                if (ToggleSwitcher* toggle = joystickToggle.get()) toggle->Toggle();
            },
            kJoystick);
    if (Engine::Button* b = noAdsIconBtn.get())
        b->onClick.AddListener(
            this, [this] { OpenNoAdsPanel(); }, kNoAds);
    if (Engine::Button* b = restorePurchaseButton.get())
        b->onClick.AddListener(
            this, [this] { RestorePurchases(); }, kRestore);
    // The prompt's refusal matters only until the first one is recorded, so later enables do not
    // subscribe.
    if (Zember::Ostrin::UI::NoAdsOfferPanel* offer = offer_.get())
        if (!PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown)) {
            offer->NoThanksButtonClicked.Add(this, [this](float duration) { EnableNoAdsBtn(duration); });
            subscribedToOffer_ = true;
        }
}

void SettingsUI::OnDisable() {
    for (const auto* button : {&gearButton, &closePanel, &closeButton, &vibrationButton, &soundButton,
                               &joystickButton, &noAdsIconBtn, &restorePurchaseButton})
        if (Engine::Button* b = button->get()) b->onClick.RemoveListenersOf(this);
    Unsubscribe();
}

// Reached from OnDisable, the destructor and EnableNoAdsBtn; the flag turns a repeated call into a
// no-op.
void SettingsUI::Unsubscribe() {
    if (!subscribedToOffer_) return;
    if (Zember::Ostrin::UI::NoAdsOfferPanel* offer = offer_.get())
        offer->NoThanksButtonClicked.RemoveAllOf(this);
    subscribedToOffer_ = false;
}

void SettingsUI::ToggleMenu() {
    if (isOpen)
        CloseMenu();
    else
        OpenMenu();
    // Flips as soon as the animation starts, so isOpen tells where the panel is heading, not
    // whether it has arrived. A second press midway therefore reverses it.
    isOpen = !isOpen;
}

// The setting buttons become interactable only when the growth completes.
void SettingsUI::OpenMenu() {
    Engine::RectTransform* panel = panelHolder.get();
    if (!panel) return;
    // Completing a close still under way hides the panel: show it only after that.
    Engine::Tweens::Kill(instanceID, true);
    // A purchase since the panel was made leaves nothing for the no-ads button to sell.
    if (!AdsEnabled()) ShowNoAdsButton(false, 0.0f);
    panel->gameObject()->SetActive(true);
    Engine::Tweens::Scale(panel->transform(), Engine::Vector3{1, 1, 1}, kAnimationDuration)
        .SetEase(Engine::Ease::InQuart)
        .SetId(instanceID)
        .OnComplete([this] { SetSettingsInteractable(true); });
}

void SettingsUI::CloseMenu() {
    Engine::RectTransform* panel = panelHolder.get();
    if (!panel) return;
    // Completing an unfinished opening enables the setting buttons; this close's own completion
    // disables them again afterwards.
    Engine::Tweens::Kill(instanceID, true);
    // Held as a handle so that the completion can skip a panel destroyed while shrinking.
    Engine::Handle<Engine::RectTransform> holder = panel;
    Engine::Tweens::Scale(panel->transform(), Engine::Vector3{0, 0, 1}, kAnimationDuration)
        .SetEase(Engine::Ease::OutQuart)
        .SetId(instanceID)
        .OnComplete([this, holder] {
            SetSettingsInteractable(false);
            if (holder) holder->gameObject()->SetActive(false);
        });
}

// The gear and close buttons are left out, since they must still work while the panel is closed or
// moving.
void SettingsUI::SetSettingsInteractable(bool value) {
    for (const auto* button : {&joystickButton, &vibrationButton, &soundButton, &restorePurchaseButton})
        if (Engine::Button* b = button->get()) b->setInteractable(value);
}

void SettingsUI::ToggleVibration() {
    HapticManager::SetHapticEnable(!HapticManager::IsHapticEnable());
}

// Sound counts as on until a choice has been stored.
bool SettingsUI::IsSoundEnable() {
    return PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsSoundEnable, true);
}

void SettingsUI::SetSoundEnable(bool value) {
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsSoundEnable, value);
}

void SettingsUI::ToggleSound() {
    SetSoundEnable(!IsSoundEnable());
}

void SettingsUI::ToggleJoystick() {
    auto* joystick = Engine::World::Current().FindFirstObjectByType<GamePlay::VariableJoystick>(true);
    if (!joystick) {
        Engine::Log::Error("VariableJoystick missing !", this);
        return;
    }
    joystick->SetJoystickVisibility(!GamePlay::VariableJoystick::IsVisibilityActive());
}

// The actual restoring is delegated to the hook; without one, only a message is logged.
void SettingsUI::RestorePurchases() {
    if (RestorePurchasesHook)
        RestorePurchasesHook();
    else
        Engine::Log::Info(kRestoreUnavailable, this);
}

void SettingsUI::OpenNoAdsPanel() {
    HapticManager::Haptic(Zember::Ostrin::HapticType::Selection);
    Zember::Ostrin::UI::NoAdsOfferPanel* offer = offer_.get();
    if (!offer) {
        Engine::Log::Error("NoAdsOfferPrompt missing !", this);
        return;
    }
    offer->OnPurchaseClicked(kNoAdsPlace);
    if (Engine::Button* button = noAdsIconBtn.get()) offer->SetupPurchaseButton(*button->gameObject());
}

// Runs when the player turns the prompt down. The flag is stored before unsubscribing, so the next
// OnEnable does not listen again and InitToggles can show the button from then on. The given
// duration times both the panel's flight and the button's growth.
void SettingsUI::EnableNoAdsBtn(float duration) {
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown, true);
    Unsubscribe();
    Engine::Button* button = noAdsIconBtn.get();
    if (!button) return;
    ShowNoAdsButton(true, 0.0f);
    auto* buttonRect = button->GetComponent<Engine::RectTransform>();
    Zember::Ostrin::UI::NoAdsOfferPanel* offer = offer_.get();
    if (Engine::RectTransform* panel = offer ? offer->PanelHolder() : nullptr; panel && buttonRect) {
        // Both rectangles are compared on the canvas, so the flight ends on the button
        // wherever the two sit in the hierarchy (the offer's parent is assumed unscaled).
        const Engine::UIRect from = panel->canvasRect();
        const Engine::UIRect to = buttonRect->canvasRect();
        // Distance between the two centres. With the panel at x 100 and 400 wide, its centre is
        // 300; a button at x 900 and 80 wide has its centre at 940, so the panel moves 640 to the
        // right.
        const Engine::Vector2 shift{to.x + to.width * 0.5f - (from.x + from.width * 0.5f),
                                    to.y + to.height * 0.5f - (from.y + from.height * 0.5f)};
        Engine::Handle<Engine::RectTransform> flying = panel;
        Engine::Tweens::To([flying] { return flying ? flying->anchoredPosition : Engine::Vector2{}; },
                           [flying](Engine::Vector2 p) {
                               if (flying) flying->anchoredPosition = p;
                           },
                           panel->anchoredPosition + shift, duration)
            .SetTarget(static_cast<const Engine::Object*>(panel));
        // Takes as long as the flight, so the panel reaches zero size just as it arrives at the
        // button.
        Engine::Tweens::Scale(panel->transform(), Engine::Vector3{0, 0, 1}, duration);
    }
    Engine::Transform* icon = button->transform();
    // Grows from 0 to the overshoot scale, then settles at 1. Each stage lasts kNoAdsGrowFactor ×
    // duration, so the whole effect takes twice that.
    Engine::Tweens::Scale(icon, Engine::Vector3{kNoAdsOvershoot, kNoAdsOvershoot, 1},
                          kNoAdsGrowFactor * duration)
        .OnComplete([icon, duration] {
            Engine::Tweens::Scale(icon, Engine::Vector3{1, 1, 1}, kNoAdsGrowFactor * duration);
        });
}

}  // namespace Halcyra::UI
