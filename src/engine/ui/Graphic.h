#pragma once

#include "engine/input/ScreenRect.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace Engine {

class TextMeasurer;
struct UIDrawList;
namespace Detail {
struct UIFrame;
}

/// What a graphic needs to add its draw commands.
struct UIDrawContext {
    UIDrawList& list;
    const TextMeasurer& measurer;
    const Detail::UIFrame& frame;  ///< The element's placement in its canvas.
    CanvasMapping mapping;         ///< Canvas units to pixels.
    bool clipped = false;
    ScreenRect clip;  ///< (px) when clipped.
    int sourceId = 0;
};

/// Base of the visible elements (UIImage, Text). The element's rectangle is its
/// RectTransform's; `raycastTarget` decides whether touches stop at it.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Touches that land on the element stop here (and go to its nearest interactive
    /// ancestor, if any) instead of reaching what lies below or the game.
    bool raycastTarget = true;

    /// Adds this element's commands to the draw list.
    virtual void AppendDrawCommands(UIDrawContext& context) const = 0;

    /// Colour multiplier set by a Button on its target graphic for the next draw.
    void SetTint(Color tint) const { tint_ = tint; }

protected:
    /// color × tint, taken once per draw (the tint does not outlive the draw it was set for).
    Color TakeDrawColor() const;

private:
    mutable Color tint_ = Color::White();
};

/// Channel-wise product of two colours.
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace Engine
