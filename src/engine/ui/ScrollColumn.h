#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {

class RectTransform;

/// A vertical list that the user drags to scroll. The component sits on the viewport (its
/// own rectangle, which clips what it shows); `content`, a direct child, holds the rows and
/// moves through its anchoredPosition.y. A touch that lands on a row goes to the row's button
/// as usual; once it has moved `UIEventSystem::dragThreshold` pixels the column takes it and
/// the row is not clicked.
///
/// With `arrangeChildren`, the active children of the content are stacked from the top in
/// sibling order, each by its own height (sizeDelta.y; their vertical anchors and pivot are
/// set to the top), and the content's height is set to fit them.
class ScrollColumn : public Component {
public:
    Handle<RectTransform> content;
    bool arrangeChildren = true;
    float spacing = 0.0f;        ///< Gap between rows (canvas units). [>= 0]
    float paddingTop = 0.0f;     ///< (canvas units) [>= 0]
    float paddingBottom = 0.0f;  ///< (canvas units) [>= 0]
    /// Keep the content covering the viewport: its top never below the viewport's top, its
    /// bottom never above the viewport's bottom (a short list stays at the top).
    bool clamped = true;
    bool draggable = true;

    /// How far the content's top is above the viewport's top (canvas units); 0 shows the first row.
    float scrollOffset() const;
    /// The largest offset that clamping allows (canvas units). [>= 0]
    float maxScrollOffset() const;
    void SetScrollOffset(float offset);
    /// Moves the content up by `delta` canvas units (a finger dragging up), then clamps.
    void ScrollBy(float delta);

    /// Arranges rows and applies clamping for a viewport of `viewportSize` canvas units; the
    /// layout runs it before placing the content.
    void UpdateLayout(Vector2 viewportSize, Vector2 viewportPivot);

    void OnCloned(const CloneContext& context) override;

private:
    struct Extent {
        float offset = 0;    // content top above viewport top
        float overflow = 0;  // content height beyond the viewport's
        bool valid = false;
    };
    Extent Measure(Vector2 viewportSize, Vector2 viewportPivot) const;
    Extent Measure() const;
};

}  // namespace Engine
