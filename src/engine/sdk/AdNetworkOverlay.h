#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {

class GameObject;
class Text;

/// What the ad network stand-in shows the player: a full-screen card while a video or an
/// interstitial plays (its kind, a countdown and a close button; closing a rewarded video
/// early skips it), and the banner strip at the bottom while the banner is visible. Builds
/// its own screen canvas above every other one; a scene holds one.
class AdNetworkOverlay : public Component {
public:
    static constexpr int kSortingOrder = 5000;      ///< Above the HUD and the banner backdrop (1004).
    static constexpr float kBannerHeight = 250.0f;  ///< Canvas units of the 2436-high canvas.

    void Awake() override;
    void LateUpdate() override;

    /// The video card's close button (for a tap from a script); null before Awake.
    GameObject* closeButton() const { return close_.get(); }

private:
    Handle<GameObject> card_;
    Handle<GameObject> banner_;
    Handle<GameObject> close_;
    Handle<Text> title_;
    Handle<Text> countdown_;
};

}  // namespace Engine
