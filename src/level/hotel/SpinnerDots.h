#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class UIImage;
}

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

}  // namespace Halcyra::Level
