/*
 * Puts a count limit in front of the MultiTypeStack on the same object and ties its changes to the
 * carrier. Items enter through AppendToStack, which checks the limit first, and leave through Pop;
 * both end by bringing the hands-empty animation up to date. Luggage also has its room serviced
 * and its group called. The piles and the count stay in the MultiTypeStack, so nothing here has to
 * be kept in step with them.
 */
#include "game/carrying/LimitedMultiTypeStack.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/ILuggageGuest.h"
#include "game/carrying/Luggage.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay {

// The class name is written with its namespace because this method hides it inside the class. The
// lookup is repeated on each call for as long as the handle is empty.
GamePlay::MultiTypeStack* LimitedMultiTypeStack::MultiTypeStack() const {
    if (!stack_) stack_ = GetComponent<GamePlay::MultiTypeStack>();
    return stack_.get();
}

int LimitedMultiTypeStack::ObjCount() const {
    GamePlay::MultiTypeStack* s = MultiTypeStack();
    return s ? s->ObjCount() : 0;
}

bool LimitedMultiTypeStack::IsFull() const {
    // The limit can be written below the present count, so five items under a limit of 3 still
    // count as full.
    return ObjCount() >= stackLimit;
}

bool LimitedMultiTypeStack::IsEmpty() const {
    return ObjCount() == 0;
}

void LimitedMultiTypeStack::SyncHandsEmpty() {
    if (user != StackUser::Player) return;
    if (Player* porter = Player::Instance())
        if (Agents::CharacterAnimationController* animation = porter->AnimationController())
            animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, IsEmpty());
}

void LimitedMultiTypeStack::AppendToStack(Luggage* groupLuggage, Engine::Transform* carrier) {
    // Checked before any side effect: refused luggage neither marks its room nor calls its group.
    if (!groupLuggage || IsFull()) return;
    GamePlay::MultiTypeStack* s = MultiTypeStack();
    if (!s) {
        Engine::Log::Error("MultiTypeStack missing !", this);
        return;
    }
    if (ILuggageGuest* owner = groupLuggage->Guest()) owner->ServiceRoom();
    s->Insert(groupLuggage);
    CallGuestsFromLuggage(groupLuggage, carrier);
    SyncHandsEmpty();
}

void LimitedMultiTypeStack::AppendToStack(StackableProduct* product) {
    if (!product || IsFull()) return;
    if (GamePlay::MultiTypeStack* s = MultiTypeStack()) s->Insert(product);
    SyncHandsEmpty();
}

StackableProduct* LimitedMultiTypeStack::Pop(const std::string& roomNo) {
    GamePlay::MultiTypeStack* s = MultiTypeStack();
    StackableProduct* item = s ? s->PopProduct(roomNo, true) : nullptr;
    SyncHandsEmpty();
    return item;
}

StackableProduct* LimitedMultiTypeStack::Pop(ProductType type) {
    GamePlay::MultiTypeStack* s = MultiTypeStack();
    StackableProduct* item = s ? s->PopProduct(type, true) : nullptr;
    SyncHandsEmpty();
    return item;
}

// The item stays in the stack. Within a pile the search runs from the bottom, so this may be a
// different item from the one Pop would take.
StackableProduct* LimitedMultiTypeStack::Get(ProductType type) {
    GamePlay::MultiTypeStack* s = MultiTypeStack();
    return s ? s->Get(type) : nullptr;
}

void LimitedMultiTypeStack::ClearStack() {
    if (GamePlay::MultiTypeStack* s = MultiTypeStack()) s->ClearStack();
}

void LimitedMultiTypeStack::OpenMaxText() {
    Engine::GameObject* label = maxText.get();
    GamePlay::MultiTypeStack* s = MultiTypeStack();
    if (!label || !s) return;
    // TopPoint is in the anchor's space, so the lift is added before the conversion to world
    // space: a pile 1.2 high puts the label at local height 1.7.
    label->transform()->setPosition(
        s->Anchor()->TransformPoint(s->TopPoint() + Engine::Vector3::Up() * kMaxTextLift));
    label->SetActive(true);
}

void LimitedMultiTypeStack::CloseMaxText() {
    if (Engine::GameObject* label = maxText.get()) label->SetActive(false);
}

bool LimitedMultiTypeStack::IsMaxTextShown() const {
    const Engine::GameObject* label = maxText.get();
    return label && label->activeInHierarchy();
}

void LimitedMultiTypeStack::CallGuestsFromLuggage(Luggage* luggage, Engine::Transform* carrier) {
    ILuggageGuest* owner = luggage ? luggage->Guest() : nullptr;
    if (!owner) return;
    // The owner lists the group as the porter's when the user is the porter.
    owner->CollectGuests(carrier, user);
}

}  // namespace Halcyra::GamePlay
