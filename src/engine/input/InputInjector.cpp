/*
 * Forwards scripted touches to an input's queue, so nothing reaches listeners until the next
 * delivery.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/Input.h"

namespace Engine {

// The current world is looked up once, here; a later change of world does not redirect the
// injector.
InputInjector::InputInjector() : input_(Input::Current()) {}

void InputInjector::TouchDown(int pointerId, Vector2 position) {
    input_.Enqueue(PointerPhase::Down, pointerId, position);
}

void InputInjector::TouchMove(int pointerId, Vector2 position) {
    input_.Enqueue(PointerPhase::Move, pointerId, position);
}

void InputInjector::TouchUp(int pointerId, Vector2 position) {
    input_.Enqueue(PointerPhase::Up, pointerId, position);
}

}  // namespace Engine
