#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Halcyra::Level {

/// Draws a particle effect of the game as a burst of coloured flakes: each time the effect
/// on the same object starts, its flakes (the children) jump out on arcs and shrink away.
/// The directions are fixed by index, so a burst looks the same on every run.
class ConfettiBurst : public Engine::Component {
public:
    float radius = 1.4f;      ///< How far the flakes land from the centre (units). [> 0]
    float height = 1.2f;      ///< Rise of their arcs (units). [>= 0]
    float duration = 0.7f;    ///< Flight time (s). [> 0]
    float flakeSize = 0.16f;  ///< Edge of one flake (units). [> 0]

    /// Raised as any burst starts, for its sound.
    static inline Engine::Event<> OnBurst;

    void Awake() override;
    void Update() override;

private:
    void Burst();

    Engine::Handle<Engine::ParticleSystem> effect_;
    int seenPlays_ = 0;
};

}  // namespace Halcyra::Level
