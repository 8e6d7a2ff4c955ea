#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace Engine {

enum class ImageType { Simple, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left, Right; Vertical: Bottom, Top; Radial360: Bottom,
/// Right, Top, Left (the values are the same small integers scene data uses).
namespace FillOrigin {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Bottom = 0;
inline constexpr int Top = 1;
inline constexpr int RadialBottom = 0;
inline constexpr int RadialRight = 1;
inline constexpr int RadialTop = 2;
inline constexpr int RadialLeft = 3;
}  // namespace FillOrigin

/// Four colours over the whole element (a gradient bar); multiplied with `color`.
struct ImageCornerColors {
    Color topLeft, bottomLeft, topRight, bottomRight;
};

/// A rectangle in a colour, optionally showing a texture, optionally filled only in part
/// (progress bars and dials).
class UIImage : public Graphic {
public:
    std::string sprite;         ///< Texture name; empty draws a plain (rounded) rectangle.
    float cornerRadius = 0.0f;  ///< Rounded corners for plain rectangles (canvas units). [>= 0]
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;         ///< See FillOrigin.
    bool fillClockwise = true;  ///< Radial360 only.
    /// Gradient over the full element, so that a partly filled bar shows the colours of the
    /// part it has reached. Empty: `color` everywhere.
    std::optional<ImageCornerColors> cornerColors;

    /// Part shown by a Filled image. [0, 1]; other values are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void AppendDrawCommands(UIDrawContext& context) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
