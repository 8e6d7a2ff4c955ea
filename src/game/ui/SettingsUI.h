#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine
namespace Zember::Ostrin::UI {
class NoAdsOfferPanel;
}

namespace Halcyra::UI {

class ToggleSwitcher;

/// The settings panel behind the HUD's gear button: the vibration, sound and
/// joystick-visibility switches, a restore-purchases button (not on Android) and a no-ads button that starts
/// the no-ads purchase. The no-ads button exists only while adverts are enabled, the scene has a no-ads offer
/// and that offer has been shown (and declined) once.
///
/// The panel's row buttons and the restore button are usable only while the panel is fully
/// open: they turn interactable when the opening animation ends and stop before it closes.
class SettingsUI : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kAnimationDuration = 0.35f;  ///< Open and close scale time (s).
    static constexpr float kNoAdsGrowFactor = 1.2f;     ///< Button grow and settle time per offer duration.
    static constexpr float kNoAdsOvershoot = 1.5f;      ///< Peak scale of the no-ads button's entrance.
    static constexpr const char* kNoAdsPlace = "noAdsIconBtn";
    static constexpr const char* kRestoreUnavailable = "Restore purchases is not available in this build";

    Engine::Handle<Engine::RectTransform> panelHolder;  ///< The panel's root; shown while open.
    Engine::Handle<Engine::Button> gearButton;
    Engine::Handle<Engine::Button> restorePurchaseButton;
    Engine::Handle<Engine::Button> closePanel;  ///< The full-screen background.
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Button> vibrationButton;
    Engine::Handle<Engine::Button> joystickButton;
    Engine::Handle<Engine::Button> soundButton;  ///< Optional: a panel without the sound row.
    Engine::Handle<Engine::Button> noAdsIconBtn;
    Engine::Handle<ToggleSwitcher> vibrationToggle;
    Engine::Handle<ToggleSwitcher> joystickToggle;
    Engine::Handle<ToggleSwitcher> soundToggle;
    bool isOpen = false;  ///< Whether the panel is open (or opening).
    int instanceID = 0;   ///< The panel's instance id, also its tween id.

    /// Restores earlier purchases; the purchase service installs it. While it is empty the
    /// restore button only logs kRestoreUnavailable.
    static inline std::function<void()> RestorePurchasesHook;
    /// The platform name the restore button's visibility depends on ("Android" hides it).
    /// Defaults to the application's platform; tests set it.
    static inline std::function<std::string_view()> PlatformName;

    void ToggleMenu();
    void OpenMenu();
    void CloseMenu();
    /// The persistent "IsSoundEnable" (default on): whether the game's sound effects play.
    static bool IsSoundEnable();
    static void SetSoundEnable(bool value);

    /// The joystick, vibration, sound and restore buttons' interactable state.
    void SetSettingsInteractable(bool value);
    /// Starts the no-ads purchase from the no-ads button.
    void OpenNoAdsPanel();
    /// The first offer was declined: remember it, show the no-ads button and fly the offer
    /// into it over `duration` seconds. [>= 0]
    void EnableNoAdsBtn(float duration);
    /// Negates the joystick-visibility preference through the joystick.
    void ToggleJoystick();
    /// Negates the vibration preference.
    void ToggleVibration();
    /// Negates the sound preference.
    void ToggleSound();
    /// No-ads button per the preferences; the switches from their preferences, unanimated.
    void InitToggles();
    void RestorePurchases();

    void GenerateTweenIds() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~SettingsUI() override;

private:
    void ShowNoAdsButton(bool shown, float scale);
    bool AdsEnabled() const;
    void Unsubscribe();

    Engine::Handle<Zember::Ostrin::UI::NoAdsOfferPanel> offer_;
    bool subscribedToOffer_ = false;
};

}  // namespace Halcyra::UI
