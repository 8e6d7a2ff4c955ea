/*
 * Collects raw pointer events and turns them into orderly sequences for listeners. Enqueue and
 * ReleaseAll only append under the lock; Deliver takes the whole queue and passes valid events to
 * Emit, which updates the held pointers, records the event and then notifies listeners. The lock
 * guards the queue alone, so held pointers, claims and frame events must stay on the delivering
 * thread.
 */
#include "engine/input/Input.h"

#include <utility>

#include "engine/scene/World.h"

namespace Engine {

Input& Input::CreateIn(World& world) {
    auto input = std::make_shared<Input>();
    Input* raw = input.get();
    World* w = &world;
    // The callback captures plain pointers and owns neither object, so it must not run after the
    // input or the world is gone.
    return world.InstallSystem(std::move(input), [raw, w] { raw->Deliver(w->frameCount()); });
}

Input& Input::For(World& world) {
    return world.System<Input>();
}

Input& Input::Current() {
    return For(World::Current());
}

void Input::Enqueue(PointerPhase phase, int pointerId, Vector2 position) {
    std::lock_guard lock(queueLock_);
    queue_.push_back(Raw{phase, pointerId, position, false});
}

void Input::ReleaseAll() {
    std::lock_guard lock(queueLock_);
    // Id and position are placeholders here; Deliver tests the flag first and never reads them.
    queue_.push_back(Raw{PointerPhase::Up, 0, {}, true});
}

std::optional<Vector2> Input::PointerPosition(int pointerId) const {
    const auto it = down_.find(pointerId);
    if (it == down_.end()) return std::nullopt;
    return it->second.position;
}

void Input::Claim(int pointerId) {
    if (down_.count(pointerId) != 0) claimed_.insert(pointerId);
}

bool Input::IsClaimed(int pointerId) const {
    return claimed_.count(pointerId) != 0;
}

void Input::Deliver(int frame) {
    std::vector<Raw> batch;
    {
        std::lock_guard lock(queueLock_);
        // Swapping keeps the lock short and lets listeners call Enqueue without deadlocking; their
        // events land in the emptied queue.
        batch.swap(queue_);
    }
    frameEvents_.clear();
    for (const Raw& raw : batch) {
        if (raw.releaseAll) {
            // Copy the ids first: listeners run inside Emit and the map changes under it.
            std::vector<std::pair<int, Vector2>> held;
            for (const auto& [id, h] : down_) held.emplace_back(id, h.position);
            for (const auto& [id, position] : held) Emit(PointerPhase::Up, id, position, frame);
            continue;
        }
        // Looked up per event because earlier ones in the batch change the map: a Down and its
        // Move may arrive together.
        const bool isDown = down_.count(raw.pointerId) != 0;
        switch (raw.phase) {
            case PointerPhase::Down:
                // The made-up Up uses the last known position, so its delta is zero: held at (10,
                // 20) and pressed again at (50, 60), it lifts at (10, 20).
                if (isDown) Emit(PointerPhase::Up, raw.pointerId, down_[raw.pointerId].position, frame);
                Emit(PointerPhase::Down, raw.pointerId, raw.position, frame);
                break;
            case PointerPhase::Move:
            case PointerPhase::Up:
                if (isDown) Emit(raw.phase, raw.pointerId, raw.position, frame);
                break;
        }
    }
}

void Input::Emit(PointerPhase phase, int pointerId, Vector2 position, int frame) {
    PointerEvent e;
    e.phase = phase;
    e.pointerId = pointerId;
    e.position = position;
    e.frame = frame;
    if (phase == PointerPhase::Down) {
        e.pressPosition = position;
        // Stored before listeners run, since Claim ignores a pointer that is not yet held.
        down_[pointerId] = Held{position, position};
        claimed_.erase(pointerId);
    } else {
        // Copied before the entry is erased or moved on. The id must be held, as the lookup would
        // otherwise create an empty entry.
        const Held held = down_[pointerId];
        e.delta = position - held.position;
        e.pressPosition = held.pressPosition;
        if (phase == PointerPhase::Up)
            down_.erase(pointerId);
        else
            down_[pointerId].position = position;
    }
    frameEvents_.push_back(e);
    switch (phase) {
        case PointerPhase::Down:
            beforePointerDown.Invoke(e);
            pointerDown.Invoke(e);
            break;
        case PointerPhase::Move:
            pointerDrag.Invoke(e);
            break;
        case PointerPhase::Up:
            pointerUp.Invoke(e);
            // Dropped only now, so that Up listeners can still ask IsClaimed.
            claimed_.erase(pointerId);
            break;
    }
}

}  // namespace Engine
