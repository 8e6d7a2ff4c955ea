#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/sdk/PurchaseService.h"
#include "framework/ui/NoAdsOfferPanel.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Halcyra::Monetization {

class BetterIAPButton;

/// The no-ads offer: a panel that may open when an interstitial closes, with a purchase
/// button, a no-thanks button that appears late, and the purchase outcomes reported for the
/// button that started them. Also answers the settings panel's restore button and its
/// purchase buttons.
class NoAdsOfferPrompt : public Zember::Ostrin::UI::NoAdsOfferPanel {
public:
    static constexpr float scaleDuration = 0.35f;        ///< Opening and no-thanks closing (s).
    static constexpr float NoThanksDuration = 1.0f;      ///< Extra wait before no-thanks appears (s).
    static constexpr float kNoThanksGrow = 0.3f;         ///< No-thanks scale-in (s).
    static constexpr float kPromptCloseDuration = 0.3f;  ///< Scale-down after buying from the prompt (s).
    static constexpr const char* kPromptId = "NoAdsPrompt";

    Engine::Handle<BetterIAPButton> promptBetterIAPButton;
    Engine::Handle<BetterIAPButton> settingsBetterIAPButton;  ///< The second purchase button (settings menu).
    Engine::Handle<Engine::Button> restoreButton;
    Engine::Handle<Engine::Button> noThanksBtn;
    Engine::Handle<Engine::RectTransform> panelHolder;
    Engine::Handle<Engine::GameObject> restoredToast;  ///< Shown when a restore completes; may be empty.
    Engine::Vector2 startAnchoredPosition;

    Engine::Event<bool> OnOfferResultCallback;
    std::string lastClickedPlace;  ///< The button whose purchase is pending; empty otherwise.

    void Awake() override;
    void OnDestroy() override;

    void OpenPromptPanel() override;
    void ClosePanel();
    void OnPurchaseClicked(std::string_view place) override;
    void SetupPurchaseButton(Engine::GameObject& button) override;
    Engine::RectTransform* PanelHolder() override;
    void NoThanksBtnClicked();
    void OnRestoreTapped();

    void CheckProductID(const Engine::PurchaseService::Product& product);
    void OnPurchaseFailed(const Engine::PurchaseService::Product& product,
                          Engine::PurchaseService::FailureReason reason);
    void OnRestoreComplete();
    void OnRestoreFail(const std::string& reason);

private:
    void HideSecondButton();
    static void SetJoystickActive(bool value);
    int TweenId() const { return GetInstanceID(); }
    bool subscribed_ = false;
};

}  // namespace Halcyra::Monetization
