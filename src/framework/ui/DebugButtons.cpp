/*
 * Builds one debug button as a small object tree under a given parent: a tinted background with a
 * click handler, and a child that holds the label. Outside a debug build it returns before
 * creating anything, so callers must accept null.
 */
#include "framework/ui/DebugButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/scenes/GameSettings.h"

namespace Zember::Ostrin::UI {

Engine::GameObject* DebugButtons::Add(Engine::Transform& parent, const std::string& label, int position,
                                      std::function<void()> action) {
    if (!SceneManagement::GameSettings::IsDebugBuild()) return nullptr;

    Engine::GameObject* go = Engine::GameObject::Create("DebugButton", &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // With anchors and pivot all at the top left, anchoredPosition is the button's own top-left
    // corner, which is what PositionOf returns: position 2 gives (60, -300).
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = PositionOf(position);
    rect->sizeDelta = kSize;
    auto* image = go->AddComponent<Engine::UIImage>();
    image->color = kBackground;
    image->cornerRadius = 16.0f;
    auto* button = go->AddComponent<Engine::Button>();
    button->onClick.AddListener(go, std::move(action));

    Engine::GameObject* textObject = Engine::GameObject::Create("Text", go->transform());
    auto* textRect = textObject->AddComponent<Engine::RectTransform>();
    textRect->StretchToParent();
    textRect->sizeDelta = {-16.0f, -8.0f};  // a little padding inside the button
    auto* text = textObject->AddComponent<Engine::Text>();
    text->setText(label);
    text->alignment = Engine::TextAnchor::MiddleCenter;
    // The label's font size adapts between 12 and 40, so differing label lengths can share one
    // fixed button size.
    text->autoSize = true;
    text->fontSizeMin = 12.0f;
    text->fontSizeMax = 40.0f;
    text->color = kLabel;
    return go;
}

}  // namespace Zember::Ostrin::UI
