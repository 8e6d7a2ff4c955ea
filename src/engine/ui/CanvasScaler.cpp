#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    constexpr float kMin = 1e-4f;
    if (mode == CanvasScaleMode::ConstantPixelSize) return std::max(constantScaleFactor, kMin);
    const float refW = std::max(referenceResolution.x, 1.0f), refH = std::max(referenceResolution.y, 1.0f);
    const float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Exact at the ends, so that "match height" is screen height / reference height.
    if (m >= 1.0f) return h / refH;
    if (m <= 0.0f) return w / refW;
    const float logScale = std::log2(w / refW) * (1.0f - m) + std::log2(h / refH) * m;
    return std::max(std::exp2(logScale), kMin);
}

}  // namespace Engine
