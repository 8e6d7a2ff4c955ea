#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay {
class ProductStack;
}

namespace Halcyra::Level {

/// The reception counter's pick-up volume until guests bring their own luggage: while the
/// porter stands in it, the counter hands him one suitcase every `interval` until he is full,
/// when his "MAX" label shows; it hides when he leaves. Between visits the counter is
/// topped up to `fill` suitcases.
class CounterHandOff : public Engine::Component, public GamePlay::IInteractable {
public:
    Engine::Handle<GamePlay::ProductStack> counter;
    float interval = 0.15f;  ///< Seconds between two hand-overs. [> 0]
    int fill = 8;            ///< Suitcases kept ready on the counter. [>= 0]

    void Start() override;
    void Update() override;
    void OnInteractEnter() override;
    void OnInteractExit() override;
    bool IsPorterInside() const { return inside_; }

private:
    void TopUp();
    bool inside_ = false;
    float timer_ = 0.0f;
};

}  // namespace Halcyra::Level
