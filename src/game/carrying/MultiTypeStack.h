#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/carrying/StackableProduct.h"

namespace Engine {
class Transform;
}

namespace Halcyra::GamePlay {

/// What a carrier has on his back: a row of up to ten piles ("columns") along the anchor's
/// forward axis. A new item goes onto the first pile that still has room by weight, so
/// light items pile high and heavy ones spread out. Items can leave from the middle of a
/// pile (those above drop down); 1.5 s after the last removal the stack compacts by moving
/// items from the back piles onto the front ones.
class MultiTypeStack : public Engine::Component {
public:
    /// One pile. Its place along the anchor's forward axis is fixed by its id.
    class Column {
    public:
        Column(int id, int maxWeight, Engine::Transform* anchor);

        int ID() const { return _id; }
        bool IsFull() const { return _currentWeight >= _maxWeight; }
        bool IsEmpty() const { return _column.empty(); }
        int ProductCount() const { return static_cast<int>(_column.size()); }
        int CurrentWeight() const { return _currentWeight; }
        int MaxWeight() const { return _maxWeight; }
        /// Where the next item's bottom goes: the sum of the items' heights (units).
        float CurrentHeight() const { return _currentHeight; }
        /// The pile, bottom first.
        const std::vector<Engine::Handle<StackableProduct>>& Items() const { return _column; }
        /// Local position of the next item on this pile, in the anchor's space.
        Engine::Vector3 NextPosition() const;

    private:
        friend class MultiTypeStack;
        struct Metrics {
            int weight = 0;
            float height = 0.0f;
        };
        void Append(StackableProduct& item);
        /// Takes item `index` out; the items above slide down by its height.
        StackableProduct* RemoveAt(std::size_t index);

        int _id = 0;
        std::vector<Engine::Handle<StackableProduct>> _column;
        /// Each item's weight and height as it was placed, so that an item destroyed by
        /// someone else can still be taken out of the sums.
        std::vector<Metrics> _metrics;
        int _maxWeight = 30;
        int _currentWeight = 0;
        float _currentHeight = 0.0f;
        Engine::Handle<Engine::Transform> _transform;
    };

    static constexpr int kColumnCount = 10;
    static constexpr float kColumnSpacing = 0.7f;  ///< Between piles along the anchor's forward axis (units).
    static constexpr float kPlaceTime = 0.25f;     ///< Arc onto a pile (s).
    static constexpr float kTurnTime = 0.2f;       ///< Turn into place (s).
    static constexpr float kArcHeight = 1.0f;      ///< Above the middle of the arc (units).
    static constexpr float kDropTime = 0.1f;       ///< Items above a removed one slide down (s).
    static constexpr float kJitterDegrees = 7.0f;  ///< Random turn of a placed item (±, degrees).

    /// Every pile uses this anchor; items become its children. Empty: this object.
    Engine::Handle<Engine::Transform> stackWorldPos;
    int columnWeight = 30;   ///< Weight capacity of each pile, read when the piles are made. [>= 1]
    float resetTime = 1.5f;  ///< Quiet seconds after a removal before compaction. [>= 0]

    Engine::Event<> OnProductPopped;  ///< After every successful removal.

    void Awake() override;
    void Update() override;

    bool IsEmpty() const { return objCount == 0; }
    int ObjCount() const { return objCount; }
    bool ResetFlag() const { return resetFlag; }
    const std::vector<Column>& Columns() const { return columns; }

    /// Places `item` on the first pile that is not full; returns false (nothing changes)
    /// when every pile is full or there is no item.
    bool Insert(StackableProduct* item);
    /// Removes one item of `type`: back piles first, in a pile the highest match when
    /// `fromTop`, else the lowest. The item is left at its world place for the caller.
    StackableProduct* PopProduct(ProductType type, bool fromTop);
    /// The same for the luggage whose `roomId` is `room`.
    StackableProduct* PopProduct(const std::string& room, bool fromTop);
    /// The lowest item of `type` in the backmost pile that has one, without removing it.
    StackableProduct* Get(ProductType type) const;
    /// Destroys every item and starts again with ten empty piles.
    void ClearStack();
    /// (0, h, 0): the tallest pile among the consecutive non-empty piles from pile 0 on.
    Engine::Vector3 TopPoint() const;
    /// Moves items from back piles onto front ones now (what the quiet timer ends in).
    void Compact();

    Engine::Transform* Anchor() const;

private:
    template <class Match>
    StackableProduct* PopWhere(bool fromTop, Match match);
    void MakeColumns();
    Column* FirstNotFull();
    void DropDestroyed();

    std::vector<Column> columns;
    int objCount = 0;
    float resetTimer = 0.0f;
    bool resetFlag = false;
};

}  // namespace Halcyra::GamePlay
