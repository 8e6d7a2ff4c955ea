/*
 * Slides two door leaves apart when the porter enters and back when he leaves. Awake stores the
 * closed positions, and every later target is computed from them, so repeated or interrupted
 * slides do not drift.
 */
#include "game/stairs/SliderDoorTrigger.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/ProductData.h"
#include "game/core/AnimationType.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay::StairSystem {

void SliderDoorTrigger::Awake() {
    if (Engine::Transform* t = leftDoor.get()) leftDoorInitPos = t->localPosition();
    if (Engine::Transform* t = rightDoor.get()) rightDoorInitPos = t->localPosition();
}

bool SliderDoorTrigger::PorterHasLuggage() {
    Player* porter = Player::Instance();
    LimitedMultiTypeStack* stack = porter ? porter->LimitedMultiTypeStack() : nullptr;
    return stack && stack->Get(ProductType::Luggage) != nullptr;
}

void SliderDoorTrigger::Slide(float leftZ, float rightZ, int id) {
    // The opposite movement is ended first, or two tweens would pull the same leaf towards
    // different ends.
    Engine::Tweens::Kill(id == kOpenTweenId ? kCloseTweenId : kOpenTweenId);
    if (Engine::Transform* t = leftDoor.get())
        Engine::Tweens::LocalMoveZ(t, leftZ, kSlideDuration).SetEase(Engine::Ease::InOutSine).SetId(id);
    if (Engine::Transform* t = rightDoor.get())
        Engine::Tweens::LocalMoveZ(t, rightZ, kSlideDuration).SetEase(Engine::Ease::InOutSine).SetId(id);
}

void SliderDoorTrigger::OnInteractEnter() {
    if (shouldBlock) {
        // Comes before the clearing below, so luggage stays in the porter's hands and the door
        // does not move.
        if (PorterHasLuggage()) return;
        if (Player* porter = Player::Instance()) {
            if (LimitedMultiTypeStack* stack = porter->LimitedMultiTypeStack()) stack->ClearStack();
            // The stack has just been emptied, so the carrying pose must end with it.
            if (Agents::CharacterAnimationController* animation = porter->AnimationController())
                animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
        }
    }
    // The leaves move in opposite directions: a left leaf resting at z 0.5 goes to 2.05, a right
    // one at -0.5 to -2.05.
    Slide(leftDoorInitPos.z + kSlide, rightDoorInitPos.z - kSlide, kOpenTweenId);
}

void SliderDoorTrigger::OnInteractExit() {
    if (shouldBlock && PorterHasLuggage()) return;
    Slide(leftDoorInitPos.z, rightDoorInitPos.z, kCloseTweenId);
}

}  // namespace Halcyra::GamePlay::StairSystem
