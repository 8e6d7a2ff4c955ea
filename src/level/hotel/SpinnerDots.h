#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class RectTransform;
class Transform;
class UIImage;
}  // namespace Engine

namespace Halcyra::Level {

/// Draws a spinner of the game as a ring of dots: the interface does not draw rotations, so
/// the dot at the object's turn angle is brightest and the ones behind it fade out, which
/// reads as the ring going round. The dots are the images of the object's children.
class SpinnerDots : public Engine::Component {
public:
    float trail = 0.85f;  ///< Share of the ring over which a dot fades after the lead one. (0, 1]

    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<Engine::Handle<Engine::UIImage>> dots_;
};

/// A spinner: the `size` square element "Spinner", placed at `at` from the parent's
/// `anchor`, with `dots` round dots of `dotSize` on a circle of `radius` and its SpinnerDots.
/// Dot i sits i/N of a turn counter-clockwise from the top, as the turn goes.
Engine::RectTransform* SpinnerRing(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 at,
                                   float size, int dots, float radius, float dotSize, Engine::Color color);

}  // namespace Halcyra::Level
