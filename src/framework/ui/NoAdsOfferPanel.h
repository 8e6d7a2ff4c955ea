#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Zember::Ostrin::UI {

/// What the HUD and the settings panel need of the no-ads offer panel. The offer itself
/// (its purchase flow and prompt rules) derives from this and lives with the purchases;
/// a scene without it has no offer, and the settings panel then hides its no-ads button.
class NoAdsOfferPanel : public Engine::Component {
public:
    /// Raised when the user declines the offer, with the closing duration (s). [>= 0]
    Engine::Event<float> NoThanksButtonClicked;

    /// A purchase was started from the button at `place` ("prompt", "settings",
    /// "noAdsIconBtn"), so that its outcome is reported for that button.
    virtual void OnPurchaseClicked(std::string_view place) = 0;
    /// Makes `button` a purchase button of the product on sale (price text and action).
    virtual void SetupPurchaseButton(Engine::GameObject& button) = 0;
    /// The offer's panel, which flies into the settings panel's no-ads button when the
    /// offer is declined; may be empty.
    virtual Engine::RectTransform* PanelHolder() = 0;
    /// Shows the offer (after an interstitial closes); an offer without a prompt ignores it.
    virtual void OpenPromptPanel() {}
};

}  // namespace Zember::Ostrin::UI
