/*
 * Waits, frame by frame, for the group's leader to come near the luggage, then hands it over
 * through the owner's interface, or destroys it when the leader is gone.
 */
#include "game/carrying/Luggage.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/carrying/ILuggageGuest.h"

namespace Halcyra::GamePlay {
ILuggageGuest* Luggage::Guest() const {
    return dynamic_cast<ILuggageGuest*>(guest.get());
}

Engine::Routine Luggage::WaitToCollectedFromLeader() {
    Engine::Handle<Engine::Transform> leader;
    // Looked up once; with no owner or no leader the handle stays empty, and the first pass
    // destroys luggage not yet collected.
    if (ILuggageGuest* owner = Guest()) leader = owner->GroupLeader();
    for (;;) {
        if (isCollectedFromLeader) co_return;
        if (!leader) {
            Engine::World::Current().Destroy(gameObject());
            co_return;
        }
        if (Engine::Vector3::Distance(transform()->position(), leader->position()) < kPickUpDistance) {
            // Tweens on the transform end first, so that none still moves the luggage once the
            // leader holds it.
            Engine::Tweens::KillTarget(transform());
            ILuggageGuest* owner = Guest();
            if (owner) owner->HoldLuggage(*this);
            isCollectedFromLeader = true;
            if (owner)
                if (Engine::GameObject* group = owner->GroupObject())
                    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*group, gameObject()->layer());
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Halcyra::GamePlay
