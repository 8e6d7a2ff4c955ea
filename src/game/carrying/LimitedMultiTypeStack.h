#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/core/StackUser.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay {

class Luggage;

/// A carrier's stack with a count limit: the porter's (capacity sold by the manager office,
/// doubled on utility storeys) or a helper's. It keeps the porter's hands-empty animation in
/// step and calls the guests of the luggage it takes. Sits beside its MultiTypeStack.
class LimitedMultiTypeStack : public Engine::Component {
public:
    StackUser user = StackUser::BellBoy;
    /// Most items carried. Offices, helper data and the utility-storey rule write it directly. [>= 0]
    int stackLimit = 5;
    /// The "MAX" label shown above a full stack; optional.
    Engine::Handle<Engine::GameObject> maxText;

    static constexpr float kMaxTextLift = 0.5f;  ///< Label above the tallest front pile (units).

    /// The stack on the same object, found once.
    GamePlay::MultiTypeStack* MultiTypeStack() const;
    int ObjCount() const;
    bool IsFull() const;
    bool IsEmpty() const;

    /// Luggage taken from a counter: marks its room serviced, carries it and makes its group
    /// follow `carrier`. Does nothing when full.
    void AppendToStack(Luggage* groupLuggage, Engine::Transform* carrier);
    /// A product taken from a station; does nothing when full.
    void AppendToStack(StackableProduct* product);
    /// The luggage for room `roomNo`, from the top; null when there is none.
    StackableProduct* Pop(const std::string& roomNo);
    /// A product of `type`, from the top; null when there is none.
    StackableProduct* Pop(ProductType type);
    StackableProduct* Get(ProductType type);
    void ClearStack();
    void SetStackSize(int size) { stackLimit = size; }
    void IncreaseStackSize(int amount) { stackLimit += amount; }

    /// Puts the label just above the front piles and shows it.
    void OpenMaxText();
    void CloseMaxText();
    bool IsMaxTextShown() const;

    /// The porter's collected guests list and the group's follow target.
    void CallGuestsFromLuggage(Luggage* luggage, Engine::Transform* carrier);

private:
    void SyncHandsEmpty();

    mutable Engine::Handle<GamePlay::MultiTypeStack> stack_;
};

}  // namespace Halcyra::GamePlay
