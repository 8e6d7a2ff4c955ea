#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RichTextLayout.h"

namespace Engine {

class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UIImage;

/// The few steps every built interface repeats: an element anchored at one point, a plain or
/// rounded image, an auto-sized bold label, a canvas pinned over a scene point.
namespace UIBuild {

/// The bold face labels use unless they name another.
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";
/// Gap kept between a world canvas and the screen edge it is pushed off (px).
inline constexpr float kWorldCanvasScreenMargin = 6.0f;

/// A child of `parent` whose rectangle is `size` at `position` from one `anchor` point.
RectTransform* Element(Transform* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);

/// A child of `parent` that fills it.
RectTransform* Stretched(Transform* parent, std::string name);

/// An image on the element, its corners rounded by `radius`; `raycast` decides whether
/// touches stop at it.
UIImage* Paint(RectTransform* rt, Color color, float radius = 0.0f, bool raycast = true);

/// As Paint, filled from the left and empty to begin with: the fill of a progress bar.
UIImage* PaintFill(RectTransform* rt, Color color, float radius, bool raycast = true);

/// A label that shrinks to fit, from `size` down to `size` × `minScale`.
Text* Label(RectTransform* rt, const std::string& text, float size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, float minScale = 0.4f,
            const char* font = kBoldFont);

/// Makes `go` a screen-space canvas drawn at `sortingOrder`, scaled from the portrait reference
/// resolution every screen interface is laid out in.
Canvas* ScreenCanvas(GameObject& go, int sortingOrder);

/// Makes `go` a canvas of `size` that follows its own position (raised by `worldOffset`) and
/// keeps facing the screen, drawn whole inside the screen while its point is on it (a label
/// at the screen's side is pushed in rather than cut).
/// With `referenceDistance` > 0 it is drawn at full size that far from the camera and shrinks
/// (or grows) with distance, keeping to the thing it labels (units).
Canvas* WorldCanvas(GameObject& go, Vector2 size, int sortingOrder, Vector3 worldOffset = {},
                    float referenceDistance = 0.0f);

}  // namespace UIBuild
}  // namespace Engine
