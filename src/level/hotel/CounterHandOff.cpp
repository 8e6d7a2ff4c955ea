/*
 * Moves suitcases from the reception counter to the porter while he stands in the zone. The enter
 * and exit calls only set state; Update does the work, either refilling the counter when nobody is
 * inside or handing over at most one suitcase per frame. Refilling pauses during a visit.
 */
#include "level/hotel/CounterHandOff.h"

#include "engine/time/Time.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/ProductStack.h"
#include "game/player/Player.h"

namespace Halcyra::Level {
namespace {

// Null when there is no player.
GamePlay::LimitedMultiTypeStack* PorterStack() {
    GamePlay::Player* porter = GamePlay::Player::Instance();
    return porter ? porter->LimitedMultiTypeStack() : nullptr;
}

}  // namespace

void CounterHandOff::Start() {
    TopUp();
}

void CounterHandOff::TopUp() {
    GamePlay::ProductStack* stack = counter.get();
    if (!stack) return;
    // Suitcases covered by CreateCount are subtracted too, so they are not ordered twice: with
    // fill 8, 5 standing and 1 in creation, 2 are added.
    const int missing = fill - stack->CurrentObjCount() - stack->CreateCount();
    if (missing > 0) stack->Add(missing);
}

void CounterHandOff::OnInteractEnter() {
    inside_ = true;
    timer_ = interval;  // the first suitcase comes at once
}

void CounterHandOff::OnInteractExit() {
    inside_ = false;
    if (GamePlay::LimitedMultiTypeStack* carried = PorterStack()) carried->CloseMaxText();
}

void CounterHandOff::Update() {
    GamePlay::ProductStack* stack = counter.get();
    if (!stack) return;
    if (!inside_) {
        TopUp();
        return;
    }
    GamePlay::LimitedMultiTypeStack* carried = PorterStack();
    if (!carried) return;
    if (carried->IsFull()) {
        if (!carried->IsMaxTextShown()) carried->OpenMaxText();
        return;
    }
    timer_ += Engine::Time::deltaTime();
    // Checking for an empty stack here guards the Pop below.
    if (timer_ < interval || stack->IsEmpty()) return;
    timer_ = 0.0f;
    GamePlay::StackableProduct* item = stack->Pop();
    auto* luggage = dynamic_cast<GamePlay::Luggage*>(item);
    GamePlay::Player* porter = GamePlay::Player::Instance();
    if (luggage && porter)
        carried->AppendToStack(luggage, porter->transform());
    else
        carried->AppendToStack(item);
    if (carried->IsFull()) carried->OpenMaxText();
}

}  // namespace Halcyra::Level
