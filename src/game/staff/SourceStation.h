#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"
#include "game/core/IUnlockable.h"

namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::FloorSystem {
class UtilityFloor;
}

namespace Halcyra::GamePlay::UnlockSystem {
class RewardedUnlockable;
}

namespace Halcyra::GamePlay {

class LimitedMultiTypeStack;
class ProductStack;

/// A utility storey's producer: it fills its grid with its one product kind at a steady
/// rate until the grid is full, and hands products to the porter standing at it (helpers
/// take them through the grid directly). Bought through its unlock zone; until then the
/// component and its trigger are disabled. The grid's contents are not saved.
class SourceStation : public Engine::Component, public UnlockSystem::IUnlockable, public IInteractable {
public:
    static constexpr float ItemLoadDelay = 0.1f;         ///< Between two pick-up steps (s).
    static constexpr int kMaxTextHideTweenId = 151;      ///< The full label shrinking away.
    static constexpr float kMaxTextHideDuration = 0.1f;  ///< (s)

    int stationNumber = 0;  ///< 0 for the storey's free station. [>= 0]
    /// Raised for every product the porter takes.
    Engine::Event<> OnProductCollected;
    /// The produced products; its product kind and capacity are the station's.
    Engine::Handle<ProductStack> productSource;
    Engine::Handle<Engine::Transform> stackLoadPoint;  ///< Where carriers stand to take products.
    /// The ad-gated zone of this storey's utility helper; shown once the station is bought.
    Engine::Handle<UnlockSystem::RewardedUnlockable> utilityHelper;
    /// The porter's pick-up volume, on this station's object; enabled when bought.
    Engine::Handle<Engine::Collider> sourceTrigger;
    /// Seconds between production steps; the product table's value replaces it at creation. [> 0]
    float produceInterval = 0.95f;
    int itemSpawnAmount = 1;   ///< Products made per production step and taken per pick-up step. [>= 1]
    float elapsedTime = 0.0f;  ///< Since the last production step (s).
    /// Shown while the grid is full; may be empty. Its scale at creation is the shown scale.
    Engine::Handle<Engine::GameObject> maxText;
    Engine::Vector3 textTargetScale{1, 1, 1};

    /// The storey among the ancestors (inactive ones too), found once.
    FloorSystem::UtilityFloor* BelongingUtilityFloor();
    int StoreyNumber();

    void Awake() override;
    /// Takes the full label's scale and shown state.
    void Start() override;
    /// Production: stops while the grid is full, so an idle station costs one test per frame.
    void Update() override;

    /// Queues `singleSpawn` products on the grid.
    void SpawnProduct(int singleSpawn);
    /// Shows the full label at its creation scale, or shrinks it away (then deactivates it).
    void SetMax(bool value);
    bool IsMaxShown() const { return maxShown_; }

    void OnInteractEnter() override;
    void OnInteractExit() override;
    /// A pick-up step at once, then one every ItemLoadDelay while the porter stays.
    Engine::Routine LoadCor();
    void CollectNProduct();

    void CoolUnlock() override;
    void InstantUnlock() override;
    /// 0 for station 0, else the storey's source station price.
    int Price() const override;
    /// "<storey>_SourceStation_<stationNumber>"; saved keys of the station's zone start with it.
    std::string EventId() const override;

private:
    void Open();

    Engine::Handle<FloorSystem::UtilityFloor> belongingUtilityFloor;
    Engine::RoutineHandle productLoadCor;
    bool maxShown_ = false;
};

}  // namespace Halcyra::GamePlay
