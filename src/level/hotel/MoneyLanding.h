#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Transform;
}

namespace Halcyra::Level {

/// A money bundle's landing on its pile: when its arc onto the pile ends, its model squashes
/// a little and springs back.
class MoneyLanding : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> model;  ///< The bundle's drawn part.

    static constexpr float kSquashY = 0.6f;       ///< Height share at the deepest squash.
    static constexpr float kSpreadXZ = 1.2f;      ///< Width share there.
    static constexpr float kSquashTime = 0.05f;   ///< Into the squash (s).
    static constexpr float kReboundTime = 0.12f;  ///< Back to its shape (s).

    /// Pushed onto the pile in the frame it was made; the squash waits for its arc.
    void Start() override;
    void OnCloned(const Engine::CloneContext& context) override;
};

}  // namespace Halcyra::Level
