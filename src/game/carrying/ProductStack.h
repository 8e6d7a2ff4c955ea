#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/carrying/StackableProduct.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay {

/// The items of one kind on a counter, station or money pile, in a grid filled in a fixed
/// order: `stackLimitX` side by side along the start point's right axis, `stackLimitY` rows
/// up, then a new layer one step back (local −z). It grows one item at a time from a
/// creation queue, takes pushed items that fly in on an arc, hands out its top item and
/// shrinks queued consumptions away.
class ProductStack : public Engine::Component {
public:
    /// Items are placed under it; grid positions are local to it. Empty: the stack's own object.
    Engine::Handle<Engine::Transform> stackStartPoint;
    int stackLimitX = 10;        ///< Items per row. [>= 1]
    int stackLimitY = 10;        ///< Rows per layer. [>= 1]
    ProductDataPtr productData;  ///< The kind this stack holds (its template for queued creation).
    /// Grid steps (units), copied from `productData` when the component is created; rows are
    /// a fifth more than an item's height apart.
    float xOffset = 1.0f, yOffset = 0.6f, zOffset = 1.0f;
    /// Fill order of queued creation: false fills upward first (`stackLimitX` high) before
    /// stepping right. Pushed items always fill rows first.
    bool verticalFirst = true;
    float createTime = 0.05f;   ///< Seconds between two queued creations. [>= 0]
    float consumeTime = 0.05f;  ///< Seconds between two queued consumptions. [>= 0]
    /// Shown only while the stack is empty (a "need more" sign); optional.
    Engine::Handle<Engine::GameObject> bubble;

    Engine::Event<> OnInsert;         ///< An item was pushed.
    Engine::Event<> OnProductPopped;  ///< An item was taken.

    void Awake() override;
    void Update() override;

    /// Queues `n` items that the stack makes itself, one every `createTime`; fullness does
    /// not stop them (callers check IsFull before queuing).
    void Add(int n);
    /// Queues `n` items to consume from the top, one every `consumeTime`; whatever is
    /// queued when the stack runs empty is dropped.
    void Consume(int n);
    /// Takes an existing item: it flies on an arc to the next grid place. Null does nothing.
    void Push(StackableProduct* obj);
    /// Takes the top item, still under the start point, for the caller to move on; null
    /// (and no notification) when empty.
    StackableProduct* Pop();
    /// Takes the bottom (first placed) item, for a queue served in arrival order: the items
    /// after it slide one grid place down, so the gap closes and the next push lands after
    /// the last. Null (and no notification) when empty.
    StackableProduct* PopOldest();
    /// The top item without taking it; null when empty.
    StackableProduct* LastObj() const;
    /// Forgets every item, destroys them and sets the counts and the creation queue to 0.
    void ClearStack();

    int Limit() const { return stackLimitX * stackLimitY; }
    bool IsFull() const { return currentObjCount >= Limit(); }
    bool IsEmpty() const { return currentObjCount == 0; }
    int CurrentObjCount() const { return currentObjCount; }
    int CreateCount() const { return createCount; }
    int ConsumeCount() const { return consumeCount; }
    /// The items, bottom (first placed) to top.
    const std::vector<Engine::Handle<StackableProduct>>& Items() const { return _createdObjects; }

    /// Local position of the item with index `n` (the count before it is placed); with
    /// `swapRowsAndColumns` the fill goes upward first.
    Engine::Vector3 GridPosition(int n, bool swapRowsAndColumns = false) const;

    static constexpr float kRowSpacing = 1.2f;     ///< Rows per item height.
    static constexpr float kGrowTime = 0.1f;       ///< Queued item's pop-in (s).
    static constexpr float kTurnTime = 0.2f;       ///< Turn into place (s).
    static constexpr float kFlyTime = 0.2f;        ///< Pushed item's arc (s).
    static constexpr float kArcHeight = 1.0f;      ///< Above the middle of the arc (units).
    static constexpr float kShrinkTime = 0.1f;     ///< Consumed item's shrink (s).
    static constexpr float kJitterDegrees = 8.0f;  ///< Random turn of a placed item (±, degrees).
    static constexpr float kCloseGapTime = 0.1f;   ///< Slide into the place an oldest pop freed (s).

private:
    Engine::Transform* StartPoint() const;
    void CreateOne();
    void ConsumeOne();
    void RefreshBubble();

    std::vector<Engine::Handle<StackableProduct>> _createdObjects;
    int currentObjCount = 0;
    int createCount = 0;
    int consumeCount = 0;
    float createTimer = 0.0f;
    float consumeTimer = 0.0f;
    int bubbleShown = -1;  ///< Last state given to the bubble: -1 none yet, 0 hidden, 1 shown.
};

}  // namespace Halcyra::GamePlay
