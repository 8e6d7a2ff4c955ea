#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Engine {
class BoxCollider;
}

namespace Halcyra::GamePlay {

class ProductStack;

/// A money pile: a product stack of bundles beside a room or station. While the porter
/// stands on it, every bundle on it flies to him, the bottom one first, and money produced
/// meanwhile follows within `checkInterval`.
class MoneyDropZone : public Engine::Component, public IInteractable {
public:
    static constexpr float checkInterval = 0.5f;      ///< Wait between passes over an empty pile (s).
    static constexpr float kCollectStagger = 0.012f;  ///< Flight delay per bundle still under it (s).

    Engine::Handle<Engine::BoxCollider> dropZone;  ///< The pile's area: the porter's trigger volume.
    Engine::Handle<ProductStack> productStack;     ///< The bundles.

    /// Empties the pile while the finance office collects all money at once.
    void OnEnable() override;
    void OnDisable() override;

    /// The porter stepped on: (re)starts the collection routine.
    void OnInteractEnter() override;
    /// The porter left: stops it; flights already started finish and credit.
    void OnInteractExit() override;
    /// Destroys every bundle on the pile without crediting it (the collect-all has).
    void ResetMoneys();

    bool IsCollecting() const { return collectRoutine.IsRunning(); }

private:
    Engine::Routine Collect();

    Engine::RoutineHandle collectRoutine;
};

}  // namespace Halcyra::GamePlay
