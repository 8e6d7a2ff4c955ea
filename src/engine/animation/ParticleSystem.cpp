/*
 * Advances an effect's clock by the frame's delta time and wraps or ends it at duration. Play and
 * Stop also reach the children's systems. Disabling ends playback, and enabling restarts it from
 * time 0 only with playOnAwake.
 */
#include "engine/animation/ParticleSystem.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // An inactive effect would never be advanced or stopped; it stays off, as it is unseen.
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren || !gameObject()) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren || !gameObject()) {
        playing_ = false;
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (time_ < duration) return;
    if (!looping) {
        time_ = duration;
        playing_ = false;
    } else {
        // The remainder carries the overshoot into the next cycle: with duration 1, a time of 1.25
        // becomes 0.25. Zero duration is split off because fmod by zero gives NaN.
        time_ = duration > 0.0f ? std::fmod(time_, duration) : 0.0f;
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

}  // namespace Engine
