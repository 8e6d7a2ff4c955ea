#pragma once

#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class RectTransform;
}

namespace Brantwick {

/// The offer's looping animation: a holder rises, two papers tilt and fly apart, again and
/// again while the object is enabled.
class NoAdsPromptAnimation : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> leftPaper, rightPaper, paperHolder;
    Engine::RoutineHandle shredRoutine;
    Engine::Vector2 startPosition;
    float left = 0.0f, right = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Shred();
};

}  // namespace Brantwick
