#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class CanvasScaleMode {
    ConstantPixelSize,   ///< One canvas unit is `constantScaleFactor` pixels.
    ScaleWithScreenSize  ///< Canvas units follow a reference resolution (see ScaleFactor).
};

/// Sets how many pixels one canvas unit covers, on the object of a root Canvas. The default
/// is the game's set-up: a 1125 × 2436 reference matched on height, so that the canvas is
/// always 2436 units high and its width follows the screen's aspect.
class CanvasScaler : public Component {
public:
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1125.0f, 2436.0f};  ///< (canvas units) [> 0]
    /// 0 matches the width, 1 the height, between them a blend in log space (so that 0.5 of
    /// a screen twice as wide and half as high as the reference gives scale 1). [0, 1]
    float matchWidthOrHeight = 1.0f;
    float constantScaleFactor = 1.0f;  ///< Pixels per canvas unit for ConstantPixelSize. [> 0]

    /// Pixels per canvas unit on a screen of `screen` pixels. [> 0]
    float ScaleFactor(Vector2 screen) const;
};

}  // namespace Engine
