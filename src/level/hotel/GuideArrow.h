#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class Transform;
}

namespace Halcyra::Level {

/// A guidance arrow: pops in when it is shown and bobs over what it points at, so that it
/// catches the eye from across the storey.
class GuideArrow : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    Engine::Handle<Engine::Transform> bob;  ///< The moving part; its rest is local y 0.
    float bobHeight = 0.35f;                ///< (units)
    float bobSeconds = 0.45f;               ///< One way.
    float popSeconds = 0.25f;

    void GenerateTweenIds() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int bobId_ = 0, popId_ = 0;
};

}  // namespace Halcyra::Level
