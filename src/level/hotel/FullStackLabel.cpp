/*
 * Shows the label while the stack is full, leaves it off for a stack that is empty, and calls
 * SetActive only on a change.
 */
#include "level/hotel/FullStackLabel.h"

#include "engine/scene/GameObject.h"
#include "game/carrying/LimitedMultiTypeStack.h"

namespace Halcyra::Level {

void FullStackLabel::LateUpdate() {
    const GamePlay::LimitedMultiTypeStack* s = stack.get();
    Engine::GameObject* l = label.get();
    if (!s || !l) return;
    const bool full = !s->IsEmpty() && s->IsFull();
    if (l->activeSelf() != full) l->SetActive(full);
}

}  // namespace Halcyra::Level
