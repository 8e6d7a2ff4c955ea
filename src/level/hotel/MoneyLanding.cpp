/*
 * Plays a short squash and spring-back on a bundle's model as one tween sequence, timed to begin
 * when the bundle's flight ends.
 */
#include "level/hotel/MoneyLanding.h"

#include <algorithm>

#include "engine/scene/CloneContext.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/carrying/ProductStack.h"

namespace Halcyra::Level {

void MoneyLanding::Start() {
    Engine::Transform* t = model.get();
    // The wait below is clamped at zero, for a frame that lasts longer than the flight.
    if (!t) return;
    // Start runs a frame after the push: the arc has that much less to go.
    Engine::Tweens::CreateSequence()
        .AppendInterval(std::max(0.0f, GamePlay::ProductStack::kFlyTime - Engine::Time::deltaTime()))
        .Append(Engine::Tweens::Scale(t, Engine::Vector3{kSpreadXZ, kSquashY, kSpreadXZ}, kSquashTime))
        .Append(Engine::Tweens::Scale(t, Engine::Vector3::One(), kReboundTime).SetEase(Engine::Ease::OutBack))
        .SetTarget(t);
}

// The copied handle still refers to the source's model; remapping makes each clone squash its own.
void MoneyLanding::OnCloned(const Engine::CloneContext& context) {
    model = context.Remap(model);
}

}  // namespace Halcyra::Level
