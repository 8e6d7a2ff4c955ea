#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIRect.h"

namespace Engine {

class Transform;
class UIEventSystem;

enum class CanvasRenderMode {
    /// Drawn over the scene, covering the whole screen.
    ScreenSpaceOverlay,
    /// A flat panel pinned to a point of the scene: each layout projects the point through
    /// the main camera, and the canvas keeps facing the screen (labels and bars over objects).
    WorldSpaceFollow
};

/// Where a world-space canvas sits and how large it is drawn.
struct WorldCanvasSettings {
    Handle<Transform> target;  ///< The scene point to follow; empty: the canvas object's own position.
    Vector3 worldOffset;       ///< Added to the target's world position (world units).
    Vector2 screenOffset;      ///< Added after projection (canvas units).
    /// Shrink with distance like a real panel: drawn at `scaleFactor` × referenceDistance /
    /// depth. Off: constant size on screen.
    bool scaleWithDistance = false;
    float referenceDistance =
        10.0f;  ///< Depth at which the canvas is drawn at scaleFactor (world units). [> 0]
    /// While the followed point is on screen, the canvas is pushed inwards so that it is drawn
    /// whole, at least this far from each screen edge (px); negative: drawn where it projects,
    /// cut by the edge. A point off screen leaves its canvas where it projects.
    float screenMargin = -1.0f;
    /// Shrinks the canvas about its point; the scene sets it where labels crowd one another.
    /// (0, 1]
    float fit = 1.0f;
};

/// Where canvas units land on screen: px = offset + units × factor.
struct CanvasMapping {
    Vector2 offset;       ///< (px)
    float factor = 1.0f;  ///< Pixels per canvas unit. [> 0]
    bool visible = true;  ///< False for a world-space canvas behind the camera or without one.

    Vector2 ToScreen(Vector2 canvas) const { return offset + canvas * factor; }
    Vector2 ToCanvas(Vector2 screen) const { return (screen - offset) / factor; }
    UIRect ToScreen(const UIRect& r) const {
        return {offset.x + r.x * factor, offset.y + r.y * factor, r.width * factor, r.height * factor};
    }
};

/// A root of interface elements: the object's children (with RectTransforms) are drawn and
/// hit in sibling order. Canvases draw in ascending sortingOrder (ties: the order in which
/// they were enabled) and are hit in the reverse order. A Canvas below another one is an
/// ordinary element of the outer canvas.
///
/// The object needs a RectTransform (added when missing). A CanvasScaler beside the canvas
/// sets the pixels per canvas unit; without one it is `scaleFactor`.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;      ///< Higher is drawn later, on top.
    float scaleFactor = 1.0f;  ///< Pixels per canvas unit without a CanvasScaler. [> 0]
    WorldCanvasSettings world;
    /// Opacity of everything the canvas draws (a label fading out of the way). [0, 1]
    float alpha = 1.0f;

    /// True when no canvas sits above this one.
    bool isRootCanvas() const;
    /// Size of the root rectangle (canvas units): the screen divided by the scale factor for
    /// screen space, the RectTransform's sizeDelta for world space.
    Vector2 size() const;
    /// Where this canvas lands on the current screen, with the camera as it stands now.
    CanvasMapping mapping() const;
    /// Screen point (px) to canvas units and back (canvas origin at its bottom-left).
    Vector2 ScreenToCanvasPoint(Vector2 screen) const { return mapping().ToCanvas(screen); }
    Vector2 CanvasToScreenPoint(Vector2 canvas) const { return mapping().ToScreen(canvas); }

    /// The order of enabling among canvases of one world, for ties of sortingOrder.
    long long enableSequence() const { return enableSequence_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneContext& context) override;

private:
    std::weak_ptr<UIEventSystem> system_;
    long long enableSequence_ = 0;
};

}  // namespace Engine
