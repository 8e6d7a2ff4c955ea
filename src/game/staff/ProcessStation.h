#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"
#include "game/core/IUnlockable.h"
#include "game/core/ProductType.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::FloorSystem {
class UtilityFloor;
}

namespace Halcyra::GamePlay {

class MoneyDropZone;
class ProductStack;
class StackableProduct;

/// Where a utility storey's customers use its products: products handed in join the
/// station's grid, are used up one per ItemProcessTime, and each pays its value onto the
/// station's money pile. Bought through its unlock zone (inactive until then), it joins its
/// storey's list of stations that helpers deliver to. The grid's contents are not saved.
class ProcessStation : public Engine::Component, public UnlockSystem::IUnlockable, public IInteractable {
public:
    static constexpr float kItemLoadDelay = 0.1f;  ///< Between two hand-in steps (s).

    /// Raised for every product the porter hands in.
    Engine::Event<> OnProductDropped;
    int stationNumber = 0;  ///< 0 for a storey's free station; paid ones count from 1. [0, 5]
    /// The products waiting to be used; its capacity is the station's.
    Engine::Handle<ProductStack> customerStack;
    Engine::Handle<Engine::Transform> stackLoadPoint;  ///< Where carriers stand to hand in.
    Engine::Handle<MoneyDropZone> moneyBounds;         ///< Where the station's money piles up.
    /// Shown while there is nothing to process; may be empty.
    Engine::Handle<Engine::GameObject> sleepingEmoji;
    int productDropAmount = 1;  ///< Products taken from the porter per hand-in step. [>= 1]
    ProductType productType = ProductType::Bottle;  ///< The kind the station uses.
    bool isProcessing = false;                      ///< The processing routine runs.
    float itemProcessTimer = 0.0f;  ///< Time spent on the current product (s); kept between batches.

    /// The storey among the ancestors (inactive ones too), found once.
    FloorSystem::UtilityFloor* BelongingUtilityFloor();

    /// Seconds per product of the grid's kind, from the product table; 0 for other kinds.
    float ItemProcessTime() const;
    /// Free places in the grid (never below 0): helpers prefer emptier stations.
    int Weight() const;

    void OnInteractEnter() override;
    void OnInteractExit() override;
    /// A hand-in step every kItemLoadDelay, the first one kItemLoadDelay after entering.
    Engine::Routine UnloadCor();
    void GiveNProduct();
    /// Puts a product on the grid (it flies there) and starts processing if idle.
    void InsertProduct(StackableProduct* product);
    /// Uses up the grid one product at a time, paying for each; ends when the grid is empty.
    Engine::Routine Process();

    void CoolUnlock() override;
    void InstantUnlock() override;
    /// 0 for station 0, else the price of this station on its storey.
    int Price() const override;
    /// "<storey>_ProcessStation_<stationNumber>"; saved keys of the station's zone start with it.
    std::string EventId() const override;

private:
    void Open();
    void Pay();
    void ShowIdle(bool idle);

    Engine::Handle<FloorSystem::UtilityFloor> belongingUtilityFloor;
    Engine::RoutineHandle productUnloadCor;
    Engine::RoutineHandle processCor_;
};

}  // namespace Halcyra::GamePlay
