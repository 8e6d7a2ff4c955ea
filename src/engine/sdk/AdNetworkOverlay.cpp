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
#include "engine/ui/UIImage.h"

namespace Engine {
namespace {

constexpr Color kVeil{0.04f, 0.05f, 0.10f, 0.96f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.14f};
constexpr Color kCard{0.16f, 0.19f, 0.34f, 1.0f};
constexpr Color kAccent{1.0f, 0.60f, 0.12f, 1.0f};
constexpr Color kBanner{0.93f, 0.95f, 0.99f, 1.0f};
constexpr Color kBannerInk{0.12f, 0.16f, 0.30f, 1.0f};
constexpr const char* kFont = "DejaVuSans-Bold";

RectTransform* Rect(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

UIImage* Fill(RectTransform* rt, Color color, float radius) {
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Text* Write(RectTransform* rt, const std::string& text, float size, Color color) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->setText(text);
    label->font = kFont;
    label->fontSize = label->fontSizeMax = size;
    label->fontSizeMin = size * 0.4f;
    label->autoSize = true;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    return label;
}

}  // namespace

void AdNetworkOverlay::Awake() {
    GameObject* root = GameObject::Create("AdNetworkOverlay", transform());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1125.0f, 2436.0f};
    scaler->matchWidthOrHeight = 1.0f;

    // The banner comes first so that the video card, drawn after it, covers it too.
    RectTransform* banner =
        Rect(root->transform(), "Banner", {0.5f, 0.0f}, {0, kBannerHeight / 2}, {3000, kBannerHeight});
    Fill(banner, kBanner, 0.0f);
    // A soft shadow along its top edge lifts it off the scene.
    Fill(Rect(banner->transform(), "Shadow", {0.5f, 1.0f}, {0, 8}, {3000, 16}), kShadow, 0.0f);
    Write(Rect(banner->transform(), "Text", {0.5f, 0.5f}, {}, {1000, 150}), "ADVERTISEMENT", 64, kBannerInk);
    banner->gameObject()->SetActive(false);
    banner_ = banner->gameObject();

    // The card covers the whole screen and takes every touch: nothing behind it may be used.
    GameObject* card = GameObject::Create("Video", root->transform());
    auto* cardRect = card->AddComponent<RectTransform>();
    cardRect->StretchToParent();
    Fill(cardRect, kVeil, 0.0f);
    RectTransform* panel = Rect(card->transform(), "Panel", {0.5f, 0.5f}, {0, 80}, {900, 900});
    Fill(panel, kCard, 60.0f);
    RectTransform* play = Rect(panel->transform(), "Play", {0.5f, 0.5f}, {0, 90}, {260, 260});
    Fill(play, kAccent, 130.0f);
    Write(Rect(play->transform(), "Glyph", {0.5f, 0.5f}, {10, 0}, {200, 200}), ">", 170, Color::White());
    title_ =
        Write(Rect(panel->transform(), "Title", {0.5f, 0.5f}, {0, -150}, {820, 110}), "", 70, Color::White());
    countdown_ =
        Write(Rect(panel->transform(), "Countdown", {0.5f, 0.5f}, {0, -280}, {600, 110}), "", 90, kAccent);
    RectTransform* close = Rect(card->transform(), "CloseButton", {1.0f, 1.0f}, {-110, -250}, {140, 140});
    Fill(close, Color::White(), 70.0f);
    Write(Rect(close->transform(), "X", {0.5f, 0.5f}, {}, {110, 110}), "X", 80, kBannerInk);
    close->gameObject()->AddComponent<Button>()->onClick.AddListener(this,
                                                                     [] { AdNetwork::Instance().Close(); });
    close_ = close->gameObject();
    card->SetActive(false);
    card_ = card;
}

void AdNetworkOverlay::LateUpdate() {
    const AdNetwork& net = AdNetwork::Instance();
    const bool video = net.showing() != AdNetwork::Showing::Nothing;
    if (GameObject* card = card_.get()) {
        if (card->activeSelf() != video) card->SetActive(video);
        if (video) {
            if (Text* title = title_.get())
                title->setText(net.showing() == AdNetwork::Showing::Rewarded ? "REWARDED VIDEO"
                                                                             : "ADVERTISEMENT");
            if (Text* countdown = countdown_.get())
                countdown->setText(std::to_string(static_cast<int>(std::ceil(net.showingRemaining()))) +
                                   " s");
        }
    }
    if (GameObject* banner = banner_.get())
        if (banner->activeSelf() != net.bannerVisible()) banner->SetActive(net.bannerVisible());
}

}  // namespace Engine
