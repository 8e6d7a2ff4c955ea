/*
 * Draws what AdNetwork currently shows: a banner strip and a full-screen video card with a title,
 * a countdown and a close button. Awake builds both once and leaves them inactive, then LateUpdate
 * reads the network each frame and matches their active state and texts to it. The overlay keeps
 * no ad state of its own, and the close button is the one place where it acts on the network.
 */
#include "engine/sdk/AdNetworkOverlay.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"

namespace Engine {
namespace {

using UIBuild::Element;
using UIBuild::Label;
using UIBuild::Paint;
using UIBuild::Stretched;

// The alpha just below 1 lets a trace of the scene through, while the card itself stays opaque.
constexpr Color kVeil{0.04f, 0.05f, 0.10f, 0.96f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.14f};
constexpr Color kCard{0.16f, 0.19f, 0.34f, 1.0f};
constexpr Color kAccent{1.0f, 0.60f, 0.12f, 1.0f};
constexpr Color kBanner{0.93f, 0.95f, 0.99f, 1.0f};
constexpr Color kBannerInk{0.12f, 0.16f, 0.30f, 1.0f};

}  // namespace

void AdNetworkOverlay::Awake() {
    GameObject* root = GameObject::Create("AdNetworkOverlay", transform());
    UIBuild::ScreenCanvas(*root, kSortingOrder);

    // The banner comes first so that the video card, drawn after it, covers it too.
    RectTransform* banner =
        Element(root->transform(), "Banner", {0.5f, 0.0f}, {0, kBannerHeight / 2}, {3000, kBannerHeight});
    Paint(banner, kBanner, 0.0f);
    // A soft shadow along its top edge lifts it off the scene.
    Paint(Element(banner->transform(), "Shadow", {0.5f, 1.0f}, {0, 8}, {3000, 16}), kShadow, 0.0f);
    Label(Element(banner->transform(), "Text", {0.5f, 0.5f}, {}, {1000, 150}), "ADVERTISEMENT", 64,
          kBannerInk);
    // Starts hidden, as the card does, and LateUpdate activates it once the network reports a
    // banner both loaded and shown.
    banner->gameObject()->SetActive(false);
    banner_ = banner->gameObject();

    // The card covers the whole screen and takes every touch: nothing behind it may be used.
    RectTransform* cardRect = Stretched(root->transform(), "Video");
    GameObject* card = cardRect->gameObject();
    Paint(cardRect, kVeil, 0.0f);
    RectTransform* panel = Element(card->transform(), "Panel", {0.5f, 0.5f}, {0, 80}, {900, 900});
    Paint(panel, kCard, 60.0f);
    RectTransform* play = Element(panel->transform(), "Play", {0.5f, 0.5f}, {0, 90}, {260, 260});
    Paint(play, kAccent, 130.0f);
    Label(Element(play->transform(), "Glyph", {0.5f, 0.5f}, {10, 0}, {200, 200}), ">", 170, Color::White());
    // Left empty here because the wording depends on which format is showing, so LateUpdate fills
    // it in.
    title_ = Label(Element(panel->transform(), "Title", {0.5f, 0.5f}, {0, -150}, {820, 110}), "", 70,
                   Color::White());
    countdown_ =
        Label(Element(panel->transform(), "Countdown", {0.5f, 0.5f}, {0, -280}, {600, 110}), "", 90, kAccent);
    RectTransform* close = Element(card->transform(), "CloseButton", {1.0f, 1.0f}, {-110, -250}, {140, 140});
    Paint(close, Color::White(), 70.0f);
    Label(Element(close->transform(), "X", {0.5f, 0.5f}, {}, {110, 110}), "X", 80, kBannerInk);
    // The lambda captures nothing and looks the network up at the click. Close ends the ad inside
    // that click, and the card disappears at the next LateUpdate.
    close->gameObject()->AddComponent<Button>()->onClick.AddListener(this,
                                                                     [] { AdNetwork::Instance().Close(); });
    close_ = close->gameObject();
    card->SetActive(false);
    card_ = card;
}

// Runs after Update in the world's frame order, so an ad that a script starts or ends there is
// reflected in the same frame.
void AdNetworkOverlay::LateUpdate() {
    const AdNetwork& net = AdNetwork::Instance();
    const bool video = net.showing() != AdNetwork::Showing::Nothing;
    if (GameObject* card = card_.get()) {
        // Compared first, so SetActive runs only when the state really changes and not every
        // frame.
        if (card->activeSelf() != video) card->SetActive(video);
        if (video) {
            if (Text* title = title_.get())
                title->setText(net.showing() == AdNetwork::Showing::Rewarded ? "REWARDED VIDEO"
                                                                             : "ADVERTISEMENT");
            // Rounded up, so 4.2 seconds left reads "5 s" and 0.3 still reads "1 s". Zero appears
            // only once the time has run out.
            if (Text* countdown = countdown_.get())
                countdown->setText(std::to_string(static_cast<int>(std::ceil(net.showingRemaining()))) +
                                   " s");
        }
    }
    // Handled apart from the card, so the banner keeps its own state while a video covers it.
    if (GameObject* banner = banner_.get())
        if (banner->activeSelf() != net.bannerVisible()) banner->SetActive(net.bannerVisible());
}

}  // namespace Engine
