/*
 * Assembles interface objects out of components and hands back the piece the caller adjusts next.
 * Element and Stretched each create a child object with a rectangle; Paint, PaintFill and Label
 * then add a look to such a rectangle's object. ScreenCanvas and WorldCanvas instead turn an
 * object that already exists into a canvas and give it a scaler.
 */
#include "engine/ui/UIBuild.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Engine::UIBuild {

RectTransform* Element(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the parent contributes no span, so sizeDelta is the whole
    // size of the element whatever the parent's size is.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* Stretched(Transform* parent, std::string name) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->StretchToParent();
    return rt;
}

UIImage* Paint(RectTransform* rt, Color color, float radius, bool raycast) {
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = raycast;
    return image;
}

UIImage* PaintFill(RectTransform* rt, Color color, float radius, bool raycast) {
    UIImage* image = Paint(rt, color, radius, raycast);
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->setFillAmount(0);
    return image;
}

Text* Label(RectTransform* rt, const std::string& text, float size, Color color, TextAnchor alignment,
            float minScale, const char* font) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->setText(text);
    label->font = font;
    // The upper limit of the automatic size equals the nominal size, so a label can shrink but not
    // grow: size 40 with minScale 0.4 ranges from 40 down to 16.
    label->fontSize = label->fontSizeMax = size;
    label->fontSizeMin = size * minScale;
    label->autoSize = true;
    label->alignment = alignment;
    label->color = color;
    return label;
}

Canvas* ScreenCanvas(GameObject& go, int sortingOrder) {
    auto* canvas = go.AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go.AddComponent<CanvasScaler>();
    return canvas;
}

Canvas* WorldCanvas(GameObject& go, Vector2 size, int sortingOrder, Vector3 worldOffset,
                    float referenceDistance) {
    go.AddComponent<RectTransform>()->sizeDelta = size;
    go.AddComponent<CanvasScaler>();
    auto* canvas = go.AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpaceFollow;
    canvas->sortingOrder = sortingOrder;
    canvas->world.worldOffset = worldOffset;
    canvas->world.screenMargin = kWorldCanvasScreenMargin;
    // A distance of zero or less leaves the distance scaling settings at their defaults.
    if (referenceDistance > 0.0f) {
        canvas->world.scaleWithDistance = true;
        canvas->world.referenceDistance = referenceDistance;
    }
    return canvas;
}

}  // namespace Engine::UIBuild
