#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Transform;
}

namespace Halcyra::GamePlay::StairSystem {

/// One flight of a staircase. Shown, its steps pop in one by one from the bottom and the
/// carpet and rail drop into place; hidden, the carpet and rail shrink away and the steps
/// follow from the top. A hidden piece stands at scale 0, so it neither blocks nor carries.
class StairFader : public Engine::Component {
public:
    static constexpr float kStepDuration = 0.04f;   ///< One step's scale and the wait after it (s).
    static constexpr float kPieceDuration = 0.08f;  ///< Carpet, rail and landing scale (s).
    static constexpr float kDropHeight = 1.0f;      ///< Carpet and rail start this far above (units).
    static constexpr float kDropDelay = 0.08f;      ///< Before they drop (s).
    static constexpr float kDropDuration = 0.04f;   ///< The drop (s).
    static inline const Engine::Vector3 Zero{0, 0, 0};
    static inline const Engine::Vector3 One{1, 1, 1};

    std::vector<Engine::Handle<Engine::Transform>> stairs;  ///< The steps, bottom to top.
    Engine::Handle<Engine::Transform> carpet;
    Engine::Handle<Engine::Transform> rail;
    /// The landing pieces; used only when both are set.
    Engine::Handle<Engine::Transform> middleCarpet;
    Engine::Handle<Engine::Transform> middleFloor;
    bool isOpen = false;  ///< The flight is shown (or being shown).

    /// Takes the carpet's and rail's resting positions, so an interrupted drop cannot shift them.
    void Awake() override;

    void FadeIn();
    void FadeOut();
    void InstantFadeIn();
    void InstantFadeOut();
    /// FadeIn for true, FadeOut for false.
    void SetActive(bool value);

private:
    Engine::Routine FadeInRoutine();
    Engine::Routine FadeOutRoutine();
    /// Stops this flight's routines and the tweens still moving its pieces.
    void StopRunning();
    bool HasLanding() const { return middleCarpet && middleFloor; }
    void RestDrops();

    Engine::Vector3 carpetRest_{}, railRest_{};
    bool restTaken_ = false;
};

}  // namespace Halcyra::GamePlay::StairSystem
