#pragma once

#include "engine/scene/Handle.h"
#include "game/core/AnimationType.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::RoomSystem {

/// A place where a guest rests: a bed or sofa in a room, a lobby seat.
struct RestPlace {
    Engine::Handle<Engine::Transform> restPosition;  ///< Position and facing of the resting guest.
    /// Pose trigger played when the guest arrives (Lay, Sit, Sleeping …).
    Agents::AnimationType animationType = Agents::AnimationType::Sit;
    Engine::Handle<Engine::ParticleSystem> restParticle;  ///< Played while used; may be empty.

    friend bool operator==(const RestPlace& a, const RestPlace& b) {
        return a.restPosition == b.restPosition && a.animationType == b.animationType &&
               a.restParticle == b.restParticle;
    }
};

}  // namespace Halcyra::GamePlay::RoomSystem
