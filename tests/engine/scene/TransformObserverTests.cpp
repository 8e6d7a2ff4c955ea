#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Counts what its transform tells it.
struct Counter final : Transform::Observer {
    void OnTransformChanged(bool parentChanged) override {
        ++changes;
        reparents += parentChanged ? 1 : 0;
    }
    int changes = 0;
    int reparents = 0;
};

// Root -> Mid -> Leaf, plus a separate Other root; one counter on each of the chain.
class TransformObserverTest : public ::testing::Test {
public:  // the case table's lambdas reach in
    TransformObserverTest() {
        root = GameObject::Create("Root");
        mid = GameObject::Create("Mid", root->transform());
        leaf = GameObject::Create("Leaf", mid->transform());
        other = GameObject::Create("Other");
        onRoot.Watch(*root->transform());
        onMid.Watch(*mid->transform());
        onLeaf.Watch(*leaf->transform());
    }
    std::vector<int> Changes() const { return {onRoot.changes, onMid.changes, onLeaf.changes}; }

    World world;
    GameObject *root, *mid, *leaf, *other;
    Counter onRoot, onMid, onLeaf;
};

TEST_F(TransformObserverTest, AChangeReachesTheObjectAndEveryDescendantOnly) {
    struct Case {
        std::string what;
        std::function<void(TransformObserverTest&)> change;
        std::vector<int> expected;  // root, mid, leaf
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](auto& t) {
             t.root->transform()->setLocalPosition({1, 0, 0});
         },
         {1, 1, 1}},
        {"mid rotated",
         [](auto& t) {
             t.mid->transform()->setLocalEulerAngles({0, 90, 0});
         },
         {0, 1, 1}},
        {"mid scaled",
         [](auto& t) {
             t.mid->transform()->setLocalScale({2, 2, 2});
         },
         {0, 1, 1}},
        {"leaf by world position",
         [](auto& t) {
             t.leaf->transform()->setPosition({3, 0, 0});
         },
         {0, 0, 1}},
        {"leaf translated",
         [](auto& t) {
             t.leaf->transform()->Translate({0, 1, 0});
         },
         {0, 0, 1}},
        {"mid looks at a point",
         [](auto& t) {
             t.mid->transform()->LookAt({5, 0, 5});
         },
         {0, 1, 1}},
        // A layer belongs to one object: its descendants keep theirs.
        {"mid layer", [](auto& t) { t.mid->setLayer(7); }, {0, 1, 0}},
        {"other moved",
         [](auto& t) {
             t.other->transform()->setLocalPosition({1, 1, 1});
         },
         {0, 0, 0}},
        // Same values (the cases run in turn on one hierarchy): nothing to tell.
        {"root to its own position",
         [](auto& t) { t.root->transform()->setLocalPosition(t.root->transform()->localPosition()); },
         {0, 0, 0}},
        {"mid to its own rotation",
         [](auto& t) { t.mid->transform()->setLocalRotation(t.mid->transform()->localRotation()); },
         {0, 0, 0}},
        {"mid to its own scale",
         [](auto& t) {
             t.mid->transform()->setLocalScale({2, 2, 2});
         },
         {0, 0, 0}},
        {"mid to its own layer", [](auto& t) { t.mid->setLayer(7); }, {0, 0, 0}},
        {"sibling order", [](auto& t) { t.root->transform()->SetAsFirstSibling(); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransformObserverTest& self = *this;
        const std::vector<int> before = Changes();
        c.change(self);
        const std::vector<int> after = Changes();
        std::vector<int> delta;
        for (std::size_t i = 0; i < after.size(); ++i) delta.push_back(after[i] - before[i]);
        EXPECT_EQ(delta, c.expected);
    }
    EXPECT_EQ(onRoot.reparents + onMid.reparents + onLeaf.reparents, 0);
}

TEST_F(TransformObserverTest, ReparentingTellsTheMovedSubtreeThatItsChainIsNew) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays);
        const int rootBefore = onRoot.changes;
        const int midBefore = onMid.reparents, leafBefore = onLeaf.reparents;
        mid->transform()->SetParent(other->transform(), worldPositionStays);
        EXPECT_EQ(onRoot.changes, rootBefore);
        EXPECT_GE(onMid.reparents - midBefore, 1);
        EXPECT_GE(onLeaf.reparents - leafBefore, 1);
        // Moving the old parent is no longer news to the moved subtree; the new one is.
        const int leafChanges = onLeaf.changes;
        root->transform()->setLocalPosition(root->transform()->localPosition() + Vector3{1, 0, 0});
        EXPECT_EQ(onLeaf.changes, leafChanges);
        other->transform()->setLocalPosition(other->transform()->localPosition() + Vector3{1, 0, 0});
        EXPECT_EQ(onLeaf.changes, leafChanges + 1);
        mid->transform()->SetParent(root->transform(), worldPositionStays);
    }
}

TEST_F(TransformObserverTest, ObserversAndTransformsMayGoInEitherOrder) {
    // Three on one transform; the middle one leaves first, then the others still hear.
    auto first = std::make_unique<Counter>();
    auto middle = std::make_unique<Counter>();
    auto last = std::make_unique<Counter>();
    for (Counter* c : {first.get(), middle.get(), last.get()}) c->Watch(*other->transform());
    middle.reset();
    other->transform()->setLocalPosition({0, 2, 0});
    EXPECT_EQ(first->changes, 1);
    EXPECT_EQ(last->changes, 1);

    // Watching another transform leaves the first one.
    first->Watch(*leaf->transform());
    other->transform()->setLocalPosition({0, 3, 0});
    EXPECT_EQ(first->changes, 1);
    EXPECT_EQ(last->changes, 2);

    // The transform goes first: its observers are left watching nothing, and can go later.
    world.Destroy(other);
    EXPECT_EQ(last->watched(), nullptr);
    last.reset();
    world.Destroy(root);
    EXPECT_EQ(first->watched(), nullptr);
    EXPECT_EQ(onLeaf.watched(), nullptr);
}

}  // namespace
}  // namespace Engine
