/*
 * Shows a turning ring by changing only the opacity of its dots. SpinnerRing lays the dots out and
 * adds the component, Awake collects their images once, and LateUpdate turns the object's z angle
 * into an alpha for each dot.
 */
#include "level/hotel/SpinnerDots.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"

namespace Halcyra::Level {

void SpinnerDots::Awake() {
    dots_.clear();
    for (const auto& child : gameObject()->children())
        if (auto* image = child->GetComponent<Engine::UIImage>()) dots_.push_back(image);
}

void SpinnerDots::LateUpdate() {
    if (dots_.empty()) return;
    // The turn about the local forward axis, in turns [0, 1).
    const float turn = transform()->localEulerAngles().z / 360.0f;
    const float n = static_cast<float>(dots_.size());
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        Engine::UIImage* dot = dots_[i].get();
        if (!dot) continue;
        // How far behind the lead dot this one is, in turns [0, 1).
        float behind = turn - static_cast<float>(i) / n;
        // Wraps into one turn: at turn 0.1 the dot at 0.25 gives -0.15, which becomes 0.85.
        behind -= std::floor(behind);
        // With trail 0.85 the lead dot has alpha 1, one 0.425 behind has 0.575, and the fade meets
        // the constant 0.15 at the trail's end without a jump.
        const float alpha = behind < trail ? 1.0f - 0.85f * behind / trail : 0.15f;
        Engine::Color c = dot->color;
        c.a = alpha;
        dot->color = c;
    }
}

Engine::RectTransform* SpinnerRing(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 at,
                                   float size, int dots, float radius, float dotSize, Engine::Color color) {
    using Engine::UIBuild::Element;
    Engine::RectTransform* spin = Element(parent, "Spinner", anchor, at, {size, size});
    for (int i = 0; i < dots; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(dots);
        Engine::RectTransform* dot =
            Element(spin->transform(), "Dot", {0.5f, 0.5f}, {-radius * std::sin(a), radius * std::cos(a)},
                    {dotSize, dotSize});
        Engine::UIBuild::Paint(dot, color, dotSize / 2, false);
    }
    // Added after the dots, because Awake gathers the children that exist at that moment.
    spin->gameObject()->AddComponent<SpinnerDots>();
    return spin;
}

}  // namespace Halcyra::Level
