/*
 * Checks how a stack places, creates, moves and releases its items, and beside it the product
 * values, the pick-up of luggage by a guest and the hiding of carried items. An item's place
 * follows from its index through GridPosition, which other stack tests use as the yardstick for
 * where items come to rest. Items arrive either queued with Add and made over time, or pushed as
 * existing objects that fly in. They leave through Pop, PopOldest, Consume or ClearStack. Much of
 * this plays out over frames, so the tests step the world between an action and its check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/carrying/ILuggageGuest.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/ProductStack.h"
#include "game/carrying/StackVisualToggle.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/EconomyTable.h"
#include "support/ExpectVector.h"

namespace Halcyra::GamePlay {
namespace {

using Engine::GameObject;
using Engine::Vector3;

using Testing::ExpectNear;

// Brings the yaw into -180 to 180, so that small turns to either side can be compared by size: 352
// becomes -8.
float LocalYaw(const Engine::Transform& t) {
    float yaw = t.localEulerAngles().y;
    while (yaw > 180.0f) yaw -= 360.0f;
    while (yaw < -180.0f) yaw += 360.0f;
    return yaw;
}

// A counter of suitcases (1 wide, 0.5 high, 1 deep) on layer 9, with a "need more" bubble.
class ProductStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto data = std::make_shared<ProductData>();
        suitcase = world.CreateTemplate("Suitcase");
        // A scale other than 1 shows that created items grow to the template's scale and not to a
        // fixed one.
        suitcase->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
        auto* templateItem = suitcase->AddComponent<StackableProduct>();
        data->productTemplate = suitcase;
        data->xOffset = 1.0f;
        data->yOffset = 0.5f;
        data->zOffset = 1.0f;
        product = data;
        templateItem->productData = product;

        counter = GameObject::Create("Counter");
        counter->setLayer(9);
        // The counter is inactive while its stack is put together and is switched on last, when
        // product, start point and bubble are set.
        counter->SetActive(false);
        bubbleObject = GameObject::Create("Bubble", counter->transform());
        start = GameObject::Create("Start", counter->transform());
        stack = counter->AddComponent<ProductStack>();
        stack->productData = product;
        stack->stackStartPoint = start->transform();
        stack->bubble = bubbleObject;
        counter->SetActive(true);
    }

    // Makes an item with no parent, away from the counter, to be pushed onto the stack. (5, 0, 5)
    // is where its flight begins.
    StackableProduct* LooseItem(const std::string& name = "Loose") {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition({5, 0, 5});
        auto* item = go->AddComponent<StackableProduct>();
        item->productData = product;
        return item;
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.01)};
    GameObject* suitcase = nullptr;
    ProductDataPtr product;
    GameObject* counter = nullptr;
    GameObject* bubbleObject = nullptr;
    GameObject* start = nullptr;
    ProductStack* stack = nullptr;
};

// n is a zero-based index, so 10 stands for the eleventh item. The limits are the length of a row
// and the number of rows in a layer.
struct GridCase {
    int limitX, limitY, n;
    bool upwardFirst;
    Vector3 expected;  // right, up, back (local -z)
};

TEST_F(ProductStackTest, GridPlacesRowsThenRowsUpThenLayersBack) {
    // The index is split by the limits: n % limitX is the place in the row, n / limitX % limitY
    // the row, and n / (limitX × limitY) the layer. For 123 with 10 × 10 that gives 3, 2 and 1, so
    // 3 × 1.0 to the right, 2 × 0.6 up and one step back. Upward first swaps the first two.
    const GridCase cases[] = {
        {10, 10, 0, false, {0, 0, 0}},
        {10, 10, 9, false, {9, 0, 0}},
        {10, 10, 10, false, {0, 0.6f, 0}},  // 11th item: one row up
        {10, 10, 99, false, {9, 5.4f, 0}},
        {10, 10, 100, false, {0, 0, -1}},  // 101st item: a new layer one step back
        {10, 10, 123, false, {3, 1.2f, -1}},
        {10, 10, 1, true, {0, 0.6f, 0}},  // upward first: stackLimitX high
        {10, 10, 10, true, {1, 0, 0}},
        {3, 2, 5, false, {2, 0.6f, 0}},
        {3, 2, 6, false, {0, 0, -1}},
        {3, 2, 5, true, {1, 1.2f, 0}},  // a = 1, b = 2 swapped: one step right, two up
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.limitX << "x" << c.limitY << " n=" << c.n << " up=" << c.upwardFirst);
        // One empty stack serves all cases, since GridPosition works from the limits and n and
        // needs no items.
        stack->stackLimitX = c.limitX;
        stack->stackLimitY = c.limitY;
        ExpectNear(stack->GridPosition(c.n, c.upwardFirst), c.expected);
    }
}

TEST_F(ProductStackTest, RowsAreAFifthMoreThanAnItemsHeightApart) {
    EXPECT_FLOAT_EQ(stack->xOffset, 1.0f);
    // The item height of 0.5 times 1.2. The limit of 100 below is one layer of 10 × 10, though
    // GridPosition goes on past it.
    EXPECT_FLOAT_EQ(stack->yOffset, 0.6f);
    EXPECT_FLOAT_EQ(stack->zOffset, 1.0f);
    EXPECT_EQ(stack->Limit(), 100);
}

TEST_F(ProductStackTest, QueuedItemsAppearOneEveryCreateTimeAndGrowToTheTemplateScale) {
    // Add only queues the items. They are made while the world steps.
    stack->Add(5);
    std::vector<double> created;
    // The bound of 60 frames, 0.6 s, ends the loop if creation stalls, and the size check after it
    // then fails.
    for (int frame = 0; frame < 60 && created.size() < 5; ++frame) {
        const int before = stack->CurrentObjCount();
        world.Step();
        // A step adds at most one time, so two items made in the same frame would leave the list
        // short of five.
        if (stack->CurrentObjCount() > before) created.push_back(world.time());
    }
    ASSERT_EQ(created.size(), 5u);
    for (std::size_t i = 1; i < created.size(); ++i) {
        EXPECT_GE(created[i] - created[i - 1], 0.05 - 1e-6);
        // Allows two frames of 0.01 s beyond the create time, because an item can appear only on a
        // frame.
        EXPECT_LE(created[i] - created[i - 1], 0.07);
    }
    // Gives the last item time to grow to its full scale.
    world.RunFor(0.3);
    ASSERT_EQ(stack->Items().size(), 5u);
    for (int n = 0; n < 5; ++n) {
        const Engine::Transform* t = stack->Items()[static_cast<std::size_t>(n)]->transform();
        EXPECT_EQ(t->parent(), start->transform());
        EXPECT_EQ(t->gameObject()->layer(), 9) << "the stack's own layer";
        ExpectNear(t->localPosition(), stack->GridPosition(n));
        ExpectNear(t->localScale(), {0.8f, 0.8f, 0.8f});
        const float yaw = LocalYaw(*t);
        // Even items face half a turn away, each with up to 8 degrees of jitter.
        const float base = n % 2 == 0 ? 180.0f : 0.0f;
        // remainder folds the difference across the half turn: a yaw of -175 against a base of 180
        // is 5 degrees off and not 355.
        EXPECT_LE(std::fabs(std::remainder(yaw - base, 360.0f)), 8.01f) << n;
    }
}

TEST_F(ProductStackTest, QueuedCreationIgnoresFullness) {
    // The limit is 2 × 1 = 2 and three items are queued. All three are made, so IsFull must hold
    // above the limit as well as at it.
    stack->stackLimitX = 2;
    stack->stackLimitY = 1;
    stack->Add(3);
    world.RunFor(0.5);
    EXPECT_EQ(stack->CurrentObjCount(), 3);
    EXPECT_TRUE(stack->IsFull());
    EXPECT_EQ(stack->CreateCount(), 0);
}

TEST_F(ProductStackTest, ConsumingMoreThanItHoldsDropsTheRestOfTheQueue) {
    stack->Push(LooseItem());
    world.RunFor(0.3);
    Engine::Handle<StackableProduct> only = stack->LastObj();
    // Three are asked for and one is there, so the other two are dropped. Were they kept, the item
    // pushed below would be consumed on arrival.
    stack->Consume(3);
    world.RunFor(0.3);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->ConsumeCount(), 0);
    EXPECT_FALSE(only) << "a consumed item is shrunk and destroyed";
    // Queued consumption does not wait for new items.
    stack->Push(LooseItem());
    world.RunFor(0.3);
    EXPECT_EQ(stack->CurrentObjCount(), 1);
}

TEST_F(ProductStackTest, PopOnEmptyReturnsNothingAndRaisesNothing) {
    int popped = 0;
    stack->OnProductPopped.Add(this, [&] { ++popped; });
    // An empty stack answers with null, so callers have to test the result before they use it.
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_EQ(stack->LastObj(), nullptr);
    EXPECT_EQ(popped, 0);
    EXPECT_EQ(stack->CurrentObjCount(), 0);
}

TEST_F(ProductStackTest, PopHandsOutTheTopItemStillUnderTheStartPoint) {
    int popped = 0;
    stack->OnProductPopped.Add(this, [&] { ++popped; });
    StackableProduct* first = LooseItem("First");
    StackableProduct* second = LooseItem("Second");
    stack->Push(first);
    stack->Push(second);
    // Five frames are 0.05 s, too short for the flight to end, so Pop has to stop the movement.
    // Otherwise the item would drift on to its place after someone else has taken it.
    world.RunFrames(5);  // mid-flight
    EXPECT_EQ(stack->LastObj(), second);
    const Vector3 at = second->transform()->localPosition();
    EXPECT_EQ(stack->Pop(), second);
    world.RunFor(0.3);
    ExpectNear(second->transform()->localPosition(), at);  // it stopped moving
    // Pop leaves the parent as it is. Moving the item to a new one is up to the taker.
    EXPECT_EQ(second->transform()->parent(), start->transform());
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(stack->CurrentObjCount(), 1);
    EXPECT_EQ(stack->LastObj(), first);
}

TEST_F(ProductStackTest, PushedItemsFlyOnAnArcToTheNextPlace) {
    int inserted = 0;
    stack->OnInsert.Add(this, [&] { ++inserted; });
    // Null is ignored: it raises no event and uses up no place, as the next item still lands on
    // place 0.
    stack->Push(nullptr);
    EXPECT_EQ(inserted, 0);
    StackableProduct* a = LooseItem();
    StackableProduct* b = LooseItem();
    stack->Push(a);
    stack->Push(b);
    EXPECT_EQ(inserted, 2);
    // Start (5, 0, 5) world = local (5, 0, 5), target (1, 0, 0): the arc peaks 1 above the middle.
    float highest = 0;
    // The flight begins and ends at height 0, so the height seen on the way comes from the arc
    // alone. The 25 frames, 0.25 s, are long enough for both items to land.
    for (int i = 0; i < 25; ++i) {
        world.Step();
        highest = std::max(highest, b->transform()->localPosition().y);
    }
    EXPECT_NEAR(highest, 1.0f, 0.05f);
    ExpectNear(a->transform()->localPosition(), {0, 0, 0});
    ExpectNear(b->transform()->localPosition(), {1, 0, 0});
    // Pushed items: even ones face forward, odd ones half a turn away.
    EXPECT_LE(std::fabs(LocalYaw(*a->transform())), 8.01f);
    // The other way round from created items: the item at index 1 is turned by 180 here and by 0
    // there.
    EXPECT_LE(std::fabs(std::remainder(LocalYaw(*b->transform()) - 180.0f, 360.0f)), 8.01f);
}

TEST_F(ProductStackTest, BubbleShowsOnlyWhileEmpty) {
    // Each check follows a step, which gives the stack a frame to switch the bubble.
    world.Step();
    EXPECT_TRUE(bubbleObject->activeSelf());
    stack->Push(LooseItem());
    world.Step();
    EXPECT_FALSE(bubbleObject->activeSelf());
    stack->Pop();
    world.Step();
    EXPECT_TRUE(bubbleObject->activeSelf());
}

TEST_F(ProductStackTest, ClearStackDestroysTheItemsButKeepsTheStacksOwnParts) {
    stack->Push(LooseItem());
    stack->Add(4);
    // At one item per 0.05 s, 0.12 s is too short for four, so some are still queued when the
    // stack is cleared. The check below makes sure of that.
    world.RunFor(0.12);
    ASSERT_GT(stack->CreateCount(), 0);
    Engine::Handle<StackableProduct> item = stack->LastObj();
    // Direct children of the stack's object that are not its start point or bubble go too.
    Engine::Handle<GameObject> strayA = GameObject::Create("Stray A", counter->transform());
    Engine::Handle<GameObject> strayB = GameObject::Create("Stray B", counter->transform());
    stack->ClearStack();
    // The handles are read after a step, which lets the destruction go through.
    world.Step();
    EXPECT_FALSE(item);
    EXPECT_FALSE(strayA);
    EXPECT_FALSE(strayB);
    EXPECT_EQ(stack->CurrentObjCount(), 0);
    EXPECT_EQ(stack->CreateCount(), 0);
    EXPECT_EQ(start->transform()->childCount(), 0);
    // The start point and the bubble belong to the stack itself, which needs both for the items
    // that come later.
    EXPECT_FALSE(start->IsDestroyPending());
    EXPECT_FALSE(bubbleObject->IsDestroyPending());
    // Longer than the four queued items would have needed at 0.05 s each, so a queue left over
    // would show.
    world.RunFor(0.3);
    EXPECT_EQ(stack->CurrentObjCount(), 0) << "nothing left in the creation queue";
}

TEST_F(ProductStackTest, AnItemDestroyedElsewhereIsSkippedByPop) {
    StackableProduct* a = LooseItem();
    StackableProduct* b = LooseItem();
    stack->Push(a);
    stack->Push(b);
    // The item goes without a Pop, so the stack still has an entry for it. Pop must pass over that
    // entry and hand out the item below, which leaves nothing behind.
    world.Destroy(b->gameObject());
    world.Step();
    EXPECT_EQ(stack->Pop(), a);
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(ProductStackTest, PopOldestHandsOutTheBottomItemAndTheOthersCloseTheGap) {
    int popped = 0;
    stack->OnProductPopped.Add(this, [&] { ++popped; });
    EXPECT_EQ(stack->PopOldest(), nullptr);
    EXPECT_EQ(popped, 0);
    stack->stackLimitX = 2;  // a row change shows the slide follows the grid, not the row
    std::vector<StackableProduct*> items;
    // Four items fill two rows of two. Item 0 is destroyed and item 1 handed out, so items 2 and 3
    // have to come down from places 2 and 3 to places 0 and 1.
    for (int i = 0; i < 4; ++i) {
        items.push_back(LooseItem("Item " + std::to_string(i)));
        stack->Push(items.back());
    }
    world.Destroy(items[0]->gameObject());  // gone elsewhere: skipped
    world.RunFrames(5);                     // the last ones still in flight
    EXPECT_EQ(stack->PopOldest(), items[1]);
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(stack->CurrentObjCount(), 2);
    world.RunFor(0.3);
    ExpectNear(items[2]->transform()->localPosition(), stack->GridPosition(0));
    ExpectNear(items[3]->transform()->localPosition(), stack->GridPosition(1));
    // The next push goes after the last, into the place the gap freed.
    StackableProduct* next = LooseItem("Next");
    // Two items are left, so this one gets index 2 although four were pushed before it: places
    // follow from the present count.
    stack->Push(next);
    world.RunFor(0.3);
    ExpectNear(next->transform()->localPosition(), stack->GridPosition(2));
    EXPECT_EQ(stack->LastObj(), next);
}

TEST(ProductDataTest, ValueAndProcessTimeComeFromTheProductTable) {
    using RemoteSet::ConfigurableProductData;
    // No two products share a value or a time, so a mix-up between them shows.
    ConfigurableProductData::BaseBottleValue = 2;
    ConfigurableProductData::BaseStoneValue = 3;
    ConfigurableProductData::BaseFoodValue = 4;
    ConfigurableProductData::BaseTowelValue = 5;
    ConfigurableProductData::BottleProcessTime = 0.5f;
    ConfigurableProductData::StoneProcessTime = 0.6f;
    ConfigurableProductData::FoodProcessTime = 0.7f;
    ConfigurableProductData::TowelProcessTime = 0.8f;
    const struct {
        ProductType type;
        int value;
        float time;
    } cases[] = {{ProductType::Luggage, 0, 0}, {ProductType::Bottle, 2, 0.5f}, {ProductType::Stone, 3, 0.6f},
                 {ProductType::Food, 4, 0.7f}, {ProductType::Towel, 5, 0.8f},  {ProductType::Money, 0, 0}};
    for (const auto& c : cases) {
        ProductData data;
        data.type = c.type;
        EXPECT_EQ(data.Value(), c.value) << ToString(c.type);
        // The argument makes no difference for these types: 17 gives the same result as Value().
        EXPECT_EQ(data.CalculatedValue(17), c.value) << ToString(c.type);
        EXPECT_FLOAT_EQ(data.ProcessTime(), c.time) << ToString(c.type);
    }
    // These settings are static and would keep the test's numbers, so the built-in ones are put
    // back for the tests that follow.
    Halcyra::RemoteSet::EconomyTable::ResetToBuiltIn();
}

// ---- luggage pick-up in the room

struct FakeGuest : Engine::Component, ILuggageGuest {
    // Handles and not pointers, so that GroupLeader() gives null once the leader is destroyed. The
    // luggage routine has to cope with that.
    Engine::Handle<Engine::Transform> leader;
    Engine::Handle<Engine::GameObject> group;
    int holds = 0;
    Engine::Transform* GroupLeader() override { return leader.get(); }
    Engine::GameObject* GroupObject() override { return group.get(); }
    void HoldLuggage(Luggage&) override { ++holds; }
    void ServiceRoom() override {}
    void CollectGuests(Engine::Transform*, StackUser) override {}
};

class LuggagePickUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        groupObject = GameObject::Create("Group");
        groupObject->setLayer(6);
        leaderObject = GameObject::Create("Leader", groupObject->transform());
        leaderObject->transform()->setPosition({10, 0, 0});
        guest = leaderObject->AddComponent<FakeGuest>();
        guest->leader = leaderObject->transform();
        guest->group = groupObject;
        auto* go = GameObject::Create("Suitcase");
        // The luggage is on layer 12 and the group on layer 6, so a group on 12 shows that it took
        // over the luggage's layer. The luggage is left where it is created, and the leader's x
        // serves as the distance.
        go->setLayer(12);
        luggage = go->AddComponent<Luggage>();
        luggage->guest = guest;
        luggage->roomId = "203";
    }
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.02)};
    GameObject* groupObject = nullptr;
    GameObject* leaderObject = nullptr;
    FakeGuest* guest = nullptr;
    Luggage* luggage = nullptr;
};

TEST_F(LuggagePickUpTest, TheLeaderTakesItWithinFourUnitsAndTheGroupJoinsItsLayer) {
    luggage->StartRoutine(luggage->WaitToCollectedFromLeader());
    world.RunFrames(3);
    EXPECT_EQ(guest->holds, 0) << "10 units away";
    // Just inside the 4 units. Two frames are enough for the waiting routine to notice it.
    leaderObject->transform()->setPosition({3.9f, 0, 0});
    world.RunFrames(2);
    EXPECT_EQ(guest->holds, 1);
    EXPECT_TRUE(luggage->isCollectedFromLeader);
    EXPECT_EQ(groupObject->layer(), 12);
    world.RunFrames(3);
    EXPECT_EQ(guest->holds, 1) << "the routine ended";
}

TEST_F(LuggagePickUpTest, LuggageWhoseLeaderIsGoneIsDestroyedOnTheNextFrame) {
    luggage->StartRoutine(luggage->WaitToCollectedFromLeader());
    // The luggage is gone by the last line, so it is watched through a handle and not through the
    // fixture's raw pointer.
    Engine::Handle<Luggage> watched = luggage;
    world.Destroy(leaderObject);
    world.Step();  // the leader is freed at the end of this frame
    world.Step();  // the routine sees it gone and destroys the luggage
    world.Step();
    EXPECT_FALSE(watched);
}

// ---- elevator rides hide all but six carried items

TEST(StackVisualToggleTest, OnlyItemsFromTheSeventhOnShrinkAndGrowBack) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.02)};
    // Nine leaves three items to hide, six is the highest count with none hidden, and five lies
    // below it.
    for (int count : {9, 6, 5}) {
        SCOPED_TRACE(count);
        auto* anchor = GameObject::Create("Anchor");
        auto* toggle = anchor->AddComponent<StackVisualToggle>();
        for (int i = 0; i < count; ++i) GameObject::Create("Item", anchor->transform());
        toggle->SetVisualsOff();
        // Gives the shrinking time to finish. With nine items, indices 6 to 8 end at scale 0 while
        // 0 to 5 stay at 1.
        world.RunFor(0.2);
        for (int i = 0; i < count; ++i)
            EXPECT_FLOAT_EQ(anchor->transform()->GetChild(i)->localScale().x, i >= 6 ? 0.0f : 1.0f) << i;
        toggle->SetVisualsOn();
        world.RunFor(0.2);
        // The items that were not hidden are checked too, as growing back must leave them at 1.
        for (int i = 0; i < count; ++i)
            EXPECT_FLOAT_EQ(anchor->transform()->GetChild(i)->localScale().x, 1.0f);
        // The items are children of the anchor and go with it, so the next count starts without
        // leftovers.
        world.Destroy(anchor);
        world.Step();
    }
}

}  // namespace
}  // namespace Halcyra::GamePlay
