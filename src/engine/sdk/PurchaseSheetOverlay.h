#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {

class GameObject;
class Text;

/// The purchase service stand-in's confirmation sheet, as a phone's store shows it: a card
/// sliding up from the bottom with the product, its price and Buy / Cancel, over a dimmed
/// screen that takes every touch. Builds its own screen canvas above the HUD; a scene holds one.
class PurchaseSheetOverlay : public Component {
public:
    static constexpr int kSortingOrder = 5100;  ///< Above the ad overlay.

    void Awake() override;
    void LateUpdate() override;

    GameObject* buyButton() const { return buy_.get(); }
    GameObject* cancelButton() const { return cancel_.get(); }

private:
    Handle<GameObject> sheet_;
    Handle<GameObject> buy_;
    Handle<GameObject> cancel_;
    Handle<Text> title_;
    Handle<Text> price_;
};

}  // namespace Engine
