#include "level/hotel/SpinnerDots.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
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
        behind -= std::floor(behind);
        const float alpha = behind < trail ? 1.0f - 0.85f * behind / trail : 0.15f;
        Engine::Color c = dot->color;
        c.a = alpha;
        dot->color = c;
    }
}

}  // namespace Halcyra::Level
