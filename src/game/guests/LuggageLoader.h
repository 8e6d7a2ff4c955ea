#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/carrying/ProductStack.h"
#include "game/core/IInteractable.h"

namespace Engine {
class Transform;
}
namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
class Luggage;
}  // namespace Halcyra::GamePlay

namespace Halcyra::GamePlay::Guests {

/// A reception counter: leaders leave their group's luggage on its stack, and carriers take
/// it from there. It counts the groups on their way to it so that the spawner never sends
/// more than the counter holds.
class LuggageLoader : public Engine::Component, public IInteractable {
public:
    static constexpr float ItemLoadDelay = 0.1f;  ///< Between two pick-up steps (s).

    Engine::Handle<ProductStack> productStack;         ///< The luggage on the counter.
    Engine::Handle<Engine::Transform> stackLoadPoint;  ///< Where carriers stand to take it.
    int collectCountForOnce = 1;                       ///< Pieces taken per pick-up step. [>= 1]
    Engine::Event<> OnLuggageCollected;                ///< Every piece the porter takes.
    /// Groups made for this counter whose luggage has not left it yet.
    int luggageSpawned = 0;

    bool IsFull() const;
    /// 0, 200 … 1000 by the pieces on the counter (five and more weigh 1000): bellboys' choice.
    int Weight() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnInteractEnter() override;
    void OnInteractExit() override;

    /// While the porter stands here: a pick-up step at once and then every 0.1 s.
    Engine::Routine LoadCor(Engine::Handle<LimitedMultiTypeStack> stack);
    void CollectNProduct(LimitedMultiTypeStack& stack);
    /// The luggage that has been on the counter longest (porter and bellboys); null when empty.
    Luggage* PopLuggage();

private:
    void Listen();
    void OnPopped();
    /// The key icon flies from the counter to the room-number strip.
    void SendKey();

    Engine::RoutineHandle productLoadCor_;
    bool listening_ = false;
};

}  // namespace Halcyra::GamePlay::Guests
