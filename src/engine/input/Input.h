#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SystemSlot.h"

namespace Engine {

class World;

/// The pointer input of one world. Backends (SDL, the injector) queue raw events at any
/// time; the world's Input phase delivers them in queue order, so every component sees the
/// same frame's touches before its Update.
///
/// Delivery keeps each pointer's sequence well formed: Move and Up of a pointer that is not
/// down are dropped, and a Down of a pointer that is already down first delivers the Up that
/// was lost, so a listener never sees a pointer stay pressed for ever.
class Input : public std::enable_shared_from_this<Input> {
public:
    static constexpr SystemSlot kSystemSlot = SystemSlot::PointerInput;
    /// Makes the input of `world` into its slot; use World::System<Input>() or For().
    static Input& CreateIn(World& world);

    /// The input of `world` (world.System<Input>()), made on first use. It lives exactly as
    /// long as the world, so a reference must not be kept past the world.
    static Input& For(World& world);
    /// The input of World::Current().
    static Input& Current();

    /// Queues a raw event for the next Input phase. Safe from any thread. Events queued
    /// while a delivery is running wait for the next frame.
    void Enqueue(PointerPhase phase, int pointerId, Vector2 position);
    /// Queues an Up for every pointer that is down when the queue reaches this point
    /// (focus loss: the platform may never send those Ups).
    void ReleaseAll();

    /// Raised for every Down before `pointerDown`, so that a layer drawn over the game (the
    /// interface) can take the pointer with Claim before consumers such as the joystick see it.
    Event<const PointerEvent&> beforePointerDown;
    /// Raised during delivery, in event order.
    Event<const PointerEvent&> pointerDown;
    Event<const PointerEvent&> pointerDrag;
    Event<const PointerEvent&> pointerUp;

    /// Everything delivered in the latest Input phase, in order.
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }
    /// Number of pointers held down now. [>= 0]
    int pointerCount() const { return static_cast<int>(down_.size()); }
    bool IsPointerDown(int pointerId) const { return down_.count(pointerId) != 0; }
    /// Last known position of a pointer that is down (px).
    std::optional<Vector2> PointerPosition(int pointerId) const;

    /// Marks a pointer that is down as taken: consumers that only want free touches (the
    /// joystick) ignore it. The mark lasts until its Up has been delivered to every listener,
    /// so Up listeners still see it. Ignored for a pointer that is not down.
    void Claim(int pointerId);
    bool IsClaimed(int pointerId) const;

    /// Delivers the queue now; the world's Input phase calls this. `frame` stamps the events.
    void Deliver(int frame);

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

private:
    struct Raw {
        PointerPhase phase;
        int pointerId;
        Vector2 position;
        bool releaseAll;
    };
    struct Held {
        Vector2 position;
        Vector2 pressPosition;
    };

    void Emit(PointerPhase phase, int pointerId, Vector2 position, int frame);

    std::mutex queueLock_;
    std::vector<Raw> queue_;
    std::map<int, Held> down_;
    std::set<int> claimed_;
    std::vector<PointerEvent> frameEvents_;
};

}  // namespace Engine
