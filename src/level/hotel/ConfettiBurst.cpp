/*
 * Polls the particle effect's play count each frame and, when it changes, sends the child flakes
 * out with tweens for the jump, turn and shrink.
 */
#include "level/hotel/ConfettiBurst.h"

#include <cmath>
#include <numbers>

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::Level {

// Plays counted before this point raise no burst, and the flakes start at zero scale to stay
// hidden until one.
void ConfettiBurst::Awake() {
    effect_ = GetComponent<Engine::ParticleSystem>();
    if (effect_) seenPlays_ = effect_->playCount();
    for (const auto& flake : gameObject()->children())
        flake->transform()->setLocalScale(Engine::Vector3::Zero());
}

void ConfettiBurst::Update() {
    // Several plays between two updates give one burst.
    if (!effect_ || effect_->playCount() == seenPlays_) return;
    seenPlays_ = effect_->playCount();
    Burst();
}

void ConfettiBurst::Burst() {
    const auto& flakes = gameObject()->children();
    const float count = static_cast<float>(flakes.size());
    for (std::size_t i = 0; i < flakes.size(); ++i) {
        Engine::Transform* t = flakes[i]->transform();
        // Tweens left from an earlier burst would go on moving and shrinking the flake after the
        // reset below.
        Engine::Tweens::KillTarget(t);
        t->setLocalPosition(Engine::Vector3::Zero());
        t->setLocalScale(Engine::Vector3{flakeSize, flakeSize, flakeSize});
        // Alternate near and far rings so the burst does not read as a circle.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / count;
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.6f);
        const Engine::Vector3 to{reach * std::cos(angle), -0.6f, reach * std::sin(angle)};
        Engine::Tweens::LocalJump(t, to, height, 1, duration).SetEase(Engine::Ease::OutQuad);
        Engine::Tweens::LocalRotate(t, Engine::Vector3{360, 180, 0}, duration, Engine::RotateMode::AddLocal);
        // Starts at 60% of the flight and ends with it: by default after 0.42 s, for 0.28 s.
        Engine::Tweens::Scale(t, 0.0f, duration * 0.4f)
            .SetDelay(duration * 0.6f)
            .SetEase(Engine::Ease::InQuad);
    }
    OnBurst.Invoke();
}

}  // namespace Halcyra::Level
