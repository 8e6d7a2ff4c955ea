/*
 * Moves a hand image along canvas points fixed in Awake. OnEnable starts one endless routine that
 * awaits MovePosition for each point and Tap or Untap where the finger state changes; OnDisable
 * ends it and restores the starting pose. `pressed_` carries the finger state between points and
 * passes, and the tweens share `fingerMoveID` so that one Kill stops them all.
 */
#include "game/tutorial/PathFtue.h"

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/UsefulFunctions.h"

namespace Halcyra::Tutorial {

void PathFtue::GenerateTweenIds() {
    fingerMoveID = HashText("FingerMove");
}

void PathFtue::Awake() {
    GenerateTweenIds();
    Engine::Canvas* canvas = handT ? handT->rootCanvas() : nullptr;
    const Engine::Vector2 canvasSize = canvas ? canvas->size() : Engine::Vector2{};
    // Positions are read once, so a target that moves later does not bend the path. A point
    // without a target keeps the `targetPos` it already has.
    for (PathPoint& point : points) {
        Engine::Transform* target = point.target.get();
        if (!target) continue;
        if (auto* element = target->GetComponent<Engine::RectTransform>())
            point.targetPos = element->anchoredPosition;
        else
            point.targetPos =
                Zember::Ostrin::UsefulFunctions::WorldToCanvasPosition(*target, canvasSize.x, canvasSize.y);
    }
}

void PathFtue::Start() {
    PlaceAtFirstPoint();
}

void PathFtue::OnEnable() {
    loop_ = StartRoutine(DoHandMove());
}

void PathFtue::OnDisable() {
    // The routine stops before its tweens are killed, so it cannot start another. Killing leaves
    // the hand wherever it was, hence the explicit reset of position, rotation and marker.
    StopRoutine(loop_);
    Engine::Tweens::Kill(fingerMoveID);
    PlaceAtFirstPoint();
    if (Engine::RectTransform* hand = handT.get()) hand->transform()->setLocalEulerAngles({0, 0, 0});
    SetPressed(false);
}

void PathFtue::PlaceAtFirstPoint() {
    if (Engine::RectTransform* hand = handT.get(); hand && !points.empty())
        hand->anchoredPosition = points.front().targetPos;
}

void PathFtue::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (Engine::GameObject* marker = pressMarker.get()) marker->SetActive(pressed);
}

Engine::Routine PathFtue::DoHandMove() {
    SetPressed(false);
    if (points.empty() || !handT) co_return;
    for (;;) {
        const double passStart = Engine::World::Current().realtime();
        if (!isLooped) PlaceAtFirstPoint();
        // The finger turns only on a change: points marked up, down, down, up give one Tap at the
        // second and one Untap at the fourth. The loop keeps its place in `points` across waits,
        // so the list must not grow or shrink while it runs.
        for (const PathPoint& point : points) {
            co_await MovePosition(point.targetPos, point.handSpeed);
            if (point.shouldFingerPress != pressed_) {
                if (point.shouldFingerPress)
                    co_await Tap(kTapDuration, false);
                else
                    co_await Untap(kUntapDuration);
            }
        }
        // A path whose points all coincide and never press would otherwise spin forever
        // inside one frame.
        if (Engine::World::Current().realtime() == passStart) co_await Engine::NextFrame{};
    }
}

Engine::Routine PathFtue::MovePosition(Engine::Vector2 targetPos, float handSpeed) {
    Engine::RectTransform* hand = handT.get();
    if (!hand) co_return;
    const float distance = (targetPos - hand->anchoredPosition).Magnitude();
    if (distance <= 0.0f) co_return;
    if (handSpeed <= 0.0f) {  // no speed to move at: the hand jumps instead of never arriving
        hand->anchoredPosition = targetPos;
        co_return;
    }
    // A distance of 300 units at 600 units/s takes 0.5 s. The tween's callbacks hold a handle, so
    // they can tell when the hand is gone.
    const float seconds = distance / handSpeed;
    Engine::Handle<Engine::RectTransform> moved = hand;
    Engine::Tween move =
        Engine::Tweens::To([moved] { return moved ? moved->anchoredPosition : Engine::Vector2{}; },
                           [moved](Engine::Vector2 p) {
                               if (moved) moved->anchoredPosition = p;
                           },
                           targetPos, seconds)
            .SetEase(Engine::Ease::Linear)
            .SetUpdate(true)
            .SetId(fingerMoveID)
            .SetTarget(static_cast<const Engine::Object*>(hand));
    // The wait and the tween run on the same real clock; completing the tween after the
    // wait lands the hand exactly on the point even when the routine step comes before
    // the tween step of the same frame.
    co_await Engine::WaitForSecondsRealtime{seconds};
    move.Complete();
}

Engine::Routine PathFtue::Tap(float duration, bool useParticle) {
    Engine::RectTransform* hand = handT.get();
    if (!hand) co_return;
    Engine::Tweens::LocalRotate(hand->transform(), Engine::Vector3{xRotation, yRotation, zRotation}, duration)
        .SetUpdate(true)
        .SetId(fingerMoveID);
    SetPressed(true);
    // With the loop's 0.4 s turn this wait ends 0.1 s early, so the hand sets off while still
    // turning.
    co_await Engine::WaitForSecondsRealtime{kTapWait};
    // The hand may have gone during the wait, so the handle is tested again.
    if (useParticle && handT) OnTapFeedback.Invoke(handT->anchoredPosition);
}

Engine::Routine PathFtue::Untap(float duration) {
    Engine::RectTransform* hand = handT.get();
    if (!hand) co_return;
    Engine::Tweens::LocalRotate(hand->transform(), Engine::Vector3{0, 0, 0}, duration)
        .SetUpdate(true)
        .SetId(fingerMoveID);
    SetPressed(false);
    co_await Engine::WaitForSecondsRealtime{duration};
}

}  // namespace Halcyra::Tutorial
