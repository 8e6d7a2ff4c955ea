#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/core/FloorType.h"

namespace Halcyra::GamePlay {
class ProcessStation;
class SourceStation;
}  // namespace Halcyra::GamePlay
namespace Halcyra::GamePlay::FloorSystem {
class UtilityFloor;
}

namespace Halcyra::Tutorial {

/// The hints of one utility storey: where to take a product, then where to hand it in, until
/// the player has done both once on a storey of this kind.
class UtilityFTUE : public Engine::Component {
public:
    Engine::Handle<GamePlay::FloorSystem::UtilityFloor> utilityFloor;
    Engine::Handle<GamePlay::SourceStation> sourceStation;
    Engine::Handle<GamePlay::ProcessStation> processStation;
    Engine::Handle<Engine::GameObject> dropFTUE, collectFTUE;
    GamePlay::FloorSystem::FloorType floorType = GamePlay::FloorSystem::FloorType::NONE;

    /// Raised with the kind of storey whose hand-in hint was done: every storey of that kind
    /// drops its hints.
    static inline Engine::Event<GamePlay::FloorSystem::FloorType> OnFTUECompleted;

    void CloseCollectFTUE();
    void CloseDropFTUE();
    void ListenActions();

    void Start() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};

}  // namespace Halcyra::Tutorial
