#pragma once

#include <cstddef>

#include "engine/input/ScreenRect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace Engine {

class Button;
class Canvas;
class Graphic;
class InputField;
class PointerEventTrigger;
class RectMask;
class ScrollColumn;

namespace Detail {
/// The interface components of one object, found once and kept until its component list
/// changes (a count and the newest component's id, which is never reused, tell).
struct UIParts {
    std::size_t componentCount = 0;
    int lastComponentId = 0;
    Graphic* graphic = nullptr;  ///< An object has at most one graphic.
    Button* button = nullptr;
    ScrollColumn* scroll = nullptr;
    PointerEventTrigger* trigger = nullptr;
    InputField* field = nullptr;
    RectMask* mask = nullptr;
};
}  // namespace Detail

/// Placement of an interface element inside its parent's rectangle. It sits beside the
/// object's Transform; the interface hierarchy is the object hierarchy, and the sibling
/// order (Transform's sibling index) is the drawing order: later siblings are drawn on top
/// and receive touches first.
///
/// Semantics as in common engines: the anchors are fractions of the parent rectangle; the
/// element's size is parent size × (anchorMax − anchorMin) + sizeDelta; its pivot (a fraction
/// of its own size) sits at anchoredPosition from the anchor reference point, the point
/// between the anchors given by the pivot. The Transform's local scale (x, y) scales the
/// element and its children about the pivot; the Transform's position and rotation are not
/// read (interface elements move through anchoredPosition).
///
/// The object of a root Canvas has its rectangle set by the canvas (the whole screen for a
/// screen-space canvas; anchors and anchoredPosition are ignored there).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};      ///< Fraction of the parent rectangle, (0, 0) bottom-left. [0, 1]
    Vector2 anchorMax{0.5f, 0.5f};      ///< [anchorMin, 1]
    Vector2 pivot{0.5f, 0.5f};          ///< Fraction of the own rectangle, (0, 0) bottom-left.
    Vector2 anchoredPosition;           ///< Pivot offset from the anchor reference point (canvas units).
    Vector2 sizeDelta{100.0f, 100.0f};  ///< Size beyond the anchors' span (canvas units).

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Fills the parent: anchors (0, 0)–(1, 1), no offset, no extra size.
    void StretchToParent();

    /// Own size (canvas units, before scale).
    Vector2 size() const;
    /// Own rectangle relative to the pivot (canvas units, before scale), as scene code
    /// reads `rect`: x = −pivot.x × width, y = −pivot.y × height.
    UIRect rect() const;
    /// Rectangle in the units of the root canvas, from its bottom-left corner, after every
    /// scale on the way; empty when the element is under no canvas.
    UIRect canvasRect() const;
    /// Rectangle on screen (px, from the bottom-left, y up); empty under no canvas or under a
    /// world-space canvas that is behind the camera.
    ScreenRect screenRect() const;
    /// Converts a screen point (px) to this element's own space (relative to its pivot,
    /// before scale), e.g. to place a child where a touch landed. The origin when under no canvas.
    Vector2 ScreenToLocalPoint(Vector2 screen) const;

    /// The root canvas above (or on) this element; null when there is none.
    Canvas* rootCanvas() const;

    /// The interface components beside this one (layout and hit tests ask every frame).
    const Detail::UIParts& parts() const;

private:
    mutable Detail::UIParts parts_;
};

}  // namespace Engine
