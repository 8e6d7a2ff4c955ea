#pragma once

#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class GameObject;
}
namespace Halcyra::GamePlay::FloorSystem {
class Floor;
}

namespace Halcyra::GamePlay {

class MoneyDropZone;

/// Makes the money bundles on the piles of rooms and stations.
class MoneyManager : public Zember::Ostrin::Singleton<MoneyManager> {
public:
    /// The bundle template: an object with a Money component (and its look).
    Engine::Handle<Engine::GameObject> moneyTemplate;
    static constexpr int kVisualLimit = 60;
    /// Most bundles a pile shows; more money goes into the top one. [>= 1]
    int moneyVisualLimit = kVisualLimit;

    /// Books `value` on `roomFloor` (and the hotel) and puts it on the pile: a new bundle on
    /// scene layer `layer` that flies onto the next place, or, on a full pile, more value in
    /// the top bundle. A missing pile or template is logged and nothing is made; a missing
    /// floor skips the bookkeeping.
    void ProduceMoney(MoneyDropZone* moneyDropZone, int layer, FloorSystem::Floor* roomFloor, int value);
};

}  // namespace Halcyra::GamePlay
