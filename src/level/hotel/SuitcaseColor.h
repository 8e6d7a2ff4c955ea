#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class MeshRenderer;
}

namespace Halcyra::Level {

/// Gives each suitcase one colour of the set (from the seeded random source) when it is made.
class SuitcaseColor : public Engine::Component {
public:
    std::vector<Engine::Color> colors;                        ///< [>= 1 entry]
    std::vector<Engine::Handle<Engine::MeshRenderer>> shell;  ///< The parts drawn in the colour.

    void Awake() override;
    void OnCloned(const Engine::CloneContext& context) override;
};

}  // namespace Halcyra::Level
