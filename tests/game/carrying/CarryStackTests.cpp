/*
 * Exercises a carry stack made of ten piles and the limited stack that wraps it on the same
 * object. Inserting fills piles from the front by weight, removing searches from the back, and a
 * delayed compaction later moves items forward into the gaps. The limited stack adds a maximum
 * item count and the side effects of carrying: calls to the guest, the hands flag of the animator
 * and the MAX label. Items glide to their places, so tests let simulated time pass before they
 * check positions, whereas counts and weights are checked at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "framework/ui/UIManager.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/ILuggageGuest.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/player/Player.h"
#include "support/ExpectVector.h"

namespace Halcyra::GamePlay {
namespace {

using Engine::GameObject;
using Engine::Vector3;

using Testing::ExpectNear;

// Stands in for the owner of a piece of luggage and counts the calls that a successful append
// makes.
struct FakeGuest : Engine::Component, ILuggageGuest {
    int serviced = 0, collected = 0;
    // Starts as BellBoy so that a later Player value proves that the user was passed on.
    StackUser lastUser = StackUser::BellBoy;
    Engine::Transform* lastCarrier = nullptr;
    Engine::Transform* GroupLeader() override { return transform(); }
    Engine::GameObject* GroupObject() override { return gameObject(); }
    void HoldLuggage(Luggage&) override {}
    void ServiceRoom() override { ++serviced; }
    void CollectGuests(Engine::Transform* carrier, StackUser user) override {
        ++collected;
        lastCarrier = carrier;
        lastUser = user;
    }
};

// A porter with an animated model and a carry stack on his back; items are luggage
// with a room number each so that a test can take out exactly the one it means.
class CarryStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        porter = GameObject::Create("Player");
        // The porter is inactive while he is put together and is activated last, so code that runs
        // on activation finds the stack, its anchor and the label already connected.
        porter->SetActive(false);
        porter->AddComponent<Player>();
        auto* model = GameObject::Create("Model", porter->transform());
        animator = model->AddComponent<Engine::Animator>();
        model->AddComponent<Agents::CharacterAnimationController>()->characterType =
            Agents::CharacterType::Player;
        stackObject = GameObject::Create("Carry Stack", porter->transform());
        stackObject->transform()->setLocalPosition({0, 1, -0.5f});
        anchor = GameObject::Create("Anchor", stackObject->transform());
        stack = stackObject->AddComponent<MultiTypeStack>();
        // Carried items become children of this anchor, so their local positions are measured from
        // it.
        stack->stackWorldPos = anchor->transform();
        limited = stackObject->AddComponent<LimitedMultiTypeStack>();
        limited->user = StackUser::Player;
        // Well above what the tests append, so the limit does not interfere. The test of a full
        // stack lowers it.
        limited->stackLimit = 30;
        label = GameObject::Create("MAX", stackObject->transform());
        label->SetActive(false);
        limited->maxText = label;
        porter->SetActive(true);
    }

    // Makes a new data object per call, so items of one type can differ in weight and height
    // within a test.
    ProductDataPtr Kind(ProductType type, int weight, float height) {
        auto data = std::make_shared<ProductData>();
        data->type = type;
        data->productWeight = weight;
        data->yOffset = height;
        return data;
    }

    Luggage* Bag(const std::string& room, int weight = 10, float height = 0.5f) {
        auto* go = GameObject::Create("Bag " + room);
        // Begins away from the porter, so a bag found at its place in the pile must have been
        // moved there by the stack.
        go->transform()->setPosition({3, 0, 3});
        auto* bag = go->AddComponent<Luggage>();
        bag->productData = Kind(ProductType::Luggage, weight, height);
        bag->roomId = room;
        bags.push_back(bag);
        return bag;
    }

    StackableProduct* Item(ProductType type, int weight = 10, float height = 0.5f) {
        auto* go = GameObject::Create(ToString(type));
        auto* item = go->AddComponent<StackableProduct>();
        item->productData = Kind(type, weight, height);
        return item;
    }

    // Finds the pile that holds this very item, compared by pointer, and returns -1 if no pile
    // does.
    int PileOf(const StackableProduct* item) const {
        for (const auto& c : stack->Columns())
            for (const auto& h : c.Items())
                if (h.get() == item) return c.ID();
        return -1;
    }

    // Drops empty piles at the back but keeps empty ones between others: {3, 0, 1} stays as it is,
    // while {3, 1} is not followed by eight zeros.
    std::vector<int> PileCounts() const {
        std::vector<int> counts;
        for (const auto& c : stack->Columns()) counts.push_back(c.ProductCount());
        while (!counts.empty() && counts.back() == 0) counts.pop_back();
        return counts;
    }

    // As a member it exists before SetUp creates any object. Frames last a fixed 0.01 s, which
    // lets tests check delays closely.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.01)};
    GameObject* porter = nullptr;
    Engine::Animator* animator = nullptr;
    GameObject* stackObject = nullptr;
    GameObject* anchor = nullptr;
    GameObject* label = nullptr;
    MultiTypeStack* stack = nullptr;
    LimitedMultiTypeStack* limited = nullptr;
    // Bags in order of creation. Entries remain after their item is destroyed, so read an entry
    // only while its bag is known to exist.
    std::vector<Luggage*> bags;
};

struct WeightCase {
    const char* name;
    std::vector<int> weights;
    std::vector<int> expectedPiles;  // -1: not placed
};

// A pile accepts an item while its weight is below 30, even if the item takes it past 30. With
// weights 20, 25, 5 the second bag lands on pile 0 and makes it 45, so the third opens pile 1.
TEST_F(CarryStackTest, ItemsGoOntoTheFirstPileWithRoomByWeight) {
    const WeightCase cases[] = {
        {"three of 10 fill a pile of 30", {10, 10, 10, 10}, {0, 0, 0, 1}},
        {"an item reaching the capacity alone fills a pile", {30, 10, 30}, {0, 1, 1}},
        {"a heavy item goes onto a pile that is not yet full", {20, 25, 5}, {0, 0, 1}},
        {"weights past the capacity in one item", {45, 1}, {0, 1}},
        {"weightless items never fill a pile", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"ten full piles take nothing more",
         {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack->ClearStack();
        // Gives the world a frame to finish destroying the cleared items before the next case
        // starts.
        world.Step();
        std::vector<Luggage*> placed;
        int inserted = 0;
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            Luggage* bag = Bag(std::to_string(i), c.weights[i]);
            if (stack->Insert(bag)) ++inserted;
            placed.push_back(bag);
        }
        for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(PileOf(placed[i]), c.expectedPiles[i]) << i;
        // Refused items must not be counted: in the last case eleven bags are offered and ten are
        // held.
        EXPECT_EQ(stack->ObjCount(), inserted);
    }
}

TEST_F(CarryStackTest, PilesStandAlongTheAnchorsForwardAxisAndGrowByItemHeight) {
    Luggage* a = Bag("a", 10, 0.5f);
    Luggage* b = Bag("b", 10, 0.4f);
    Luggage* c = Bag("c", 10, 0.5f);
    Luggage* d = Bag("d", 10, 0.5f);
    for (Luggage* bag : {a, b, c, d}) stack->Insert(bag);
    // Time for the bags to arrive at their places.
    world.RunFor(0.3);
    for (Luggage* bag : {a, b, c, d}) EXPECT_EQ(bag->transform()->parent(), anchor->transform());
    ExpectNear(a->transform()->localPosition(), {0, 0, 0});
    // A bag rests on the summed heights below it: b at 0.5, c at 0.5 + 0.4 = 0.9. The fourth bag
    // finds pile 0 at weight 30 and starts pile 1, 0.7 further along the forward axis.
    ExpectNear(b->transform()->localPosition(), {0, 0.5f, 0});
    ExpectNear(c->transform()->localPosition(), {0, 0.9f, 0});
    ExpectNear(d->transform()->localPosition(), {0, 0, 0.7f});
    EXPECT_NEAR(stack->Columns()[0].CurrentHeight(), 1.4f, 1e-5f);
    EXPECT_EQ(stack->Columns()[0].CurrentWeight(), 30);
}

TEST_F(CarryStackTest, RemovalFromTheMiddleDropsTheItemsAboveAndCompactsLater) {
    Luggage* bottom = Bag("101");
    Luggage* middle = Bag("202");
    Luggage* top = Bag("303");
    Luggage* back = Bag("404");
    for (Luggage* bag : {bottom, middle, top, back}) stack->Insert(bag);
    world.RunFor(0.3);
    int popped = 0;
    stack->OnProductPopped.Add(this, [&] { ++popped; });

    // Weight and height of the pile shrink with the removal, from 30 to 20 and from 1.5 to 1.0.
    // The bag above slides from 1.0 down to 0.5.
    EXPECT_EQ(stack->PopProduct("202", true), middle);
    EXPECT_EQ(middle->transform()->parent(), nullptr) << "left at its world place for the caller";
    EXPECT_EQ(popped, 1);
    world.RunFor(0.15);
    ExpectNear(top->transform()->localPosition(), {0, 0.5f, 0});
    EXPECT_EQ(stack->Columns()[0].CurrentWeight(), 20);
    EXPECT_NEAR(stack->Columns()[0].CurrentHeight(), 1.0f, 1e-5f);

    world.RunFor(1.3);  // 1.45 s after the removal: still waiting
    EXPECT_EQ(PileOf(back), 1);
    // Now 1.85 s after the removal, beyond the quiet time of about 1.5 s. The bag from pile 1
    // lands on two bags of 0.5 each, at height 1.0.
    world.RunFor(0.4);
    EXPECT_EQ(PileOf(back), 0) << "pile 1's top moved into pile 0";
    ExpectNear(back->transform()->localPosition(), {0, 1.0f, 0});
    EXPECT_EQ(stack->ObjCount(), 3);
}

TEST_F(CarryStackTest, EveryRemovalRestartsTheQuietTime) {
    for (int i = 0; i < 5; ++i) stack->Insert(Bag(std::to_string(i)));
    world.RunFor(0.3);
    stack->PopProduct("0", true);
    world.RunFor(1.0);
    stack->PopProduct("1", true);
    world.RunFor(1.4);
    // By now 2.4 s have passed since the first removal, so a timer that was not restarted would
    // have compacted already.
    EXPECT_EQ(PileCounts(), (std::vector<int>{1, 2})) << "1.4 s after the second removal";
    world.RunFor(0.2);
    EXPECT_EQ(PileCounts(), (std::vector<int>{3}));
}

// One row per starting layout. Bags are named by their insertion index, and the counts leave out
// empty piles at the back.
struct CompactionCase {
    const char* name;
    int weight;
    int items;
    std::vector<std::string> removed;
    std::vector<int> before, after;
};

TEST_F(CarryStackTest, CompactionMovesWholeItemsFromBackPilesToFrontOnes) {
    // In the third row piles 0 and 1 each lack one bag. Pile 0 takes one from pile 2 and is full,
    // then pile 1 takes the next: {2, 2, 3} becomes {3, 3, 1}. In the fourth row two bags of 20
    // fill a pile, so {1, 2} needs a single move to become {2, 1}.
    const CompactionCase cases[] = {
        {"two gaps in pile 0 take two items of pile 2", 10, 9, {"0", "1"}, {1, 3, 3}, {3, 3, 1}},
        {"an emptied middle pile is filled from behind", 10, 7, {"3", "4", "5"}, {3, 0, 1}, {3, 1}},
        {"the receiver moves on when it fills", 10, 9, {"0", "3"}, {2, 2, 3}, {3, 3, 1}},
        {"heavy items: one gap, one move", 20, 4, {"0"}, {1, 2}, {2, 1}},
        {"nothing moves when the only gap is in the last pile", 10, 9, {"8"}, {3, 3, 2}, {3, 3, 2}},
    };
    for (const CompactionCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack->ClearStack();
        world.Step();
        for (int i = 0; i < c.items; ++i) stack->Insert(Bag(std::to_string(i), c.weight));
        // The removals follow each other without a frame between them, so one compaction handles
        // all the gaps of a row.
        for (const std::string& room : c.removed) ASSERT_NE(stack->PopProduct(room, true), nullptr) << room;
        EXPECT_EQ(PileCounts(), c.before);
        world.RunFor(1.6);
        EXPECT_EQ(PileCounts(), c.after);
        EXPECT_EQ(stack->ObjCount(), c.items - static_cast<int>(c.removed.size()));
        // The flag marks a pending compaction and must be down again afterwards, even in the row
        // where nothing moved.
        EXPECT_FALSE(stack->ResetFlag());
    }
}

TEST_F(CarryStackTest, CompactionNeverReordersAPile) {
    for (int i = 0; i < 9; ++i) stack->Insert(Bag(std::to_string(i)));
    stack->PopProduct("0", true);
    stack->PopProduct("1", true);
    stack->PopProduct("2", true);  // pile 0 empty; piles 1 and 2 full
    world.RunFor(1.6);
    // Pile 2's items arrive on pile 0 top first (8, 7, 6); pile 1 stays as it was.
    std::vector<std::string> pile0, pile1;
    for (const auto& h : stack->Columns()[0].Items())
        pile0.push_back(dynamic_cast<Luggage*>(h.get())->roomId);
    for (const auto& h : stack->Columns()[1].Items())
        pile1.push_back(dynamic_cast<Luggage*>(h.get())->roomId);
    EXPECT_EQ(pile0, (std::vector<std::string>{"8", "7", "6"}));
    // The backmost pile gives its items first, so a full pile in the middle neither gives nor
    // receives.
    EXPECT_EQ(pile1, (std::vector<std::string>{"3", "4", "5"}));
}

struct SearchCase {
    const char* name;
    // Listed from the bottom up. Three items of weight 10 fill pile 0, which is why its list has
    // three entries in each row: with fewer, the items meant for pile 1 would land on pile 0.
    std::vector<ProductType> pile0, pile1;
    ProductType wanted;
    bool fromTop;
    // The index counts from the bottom of the pile as it was before the removal.
    int pile, index;  // the item removed; pile -1: none
};

TEST_F(CarryStackTest, RemovalSearchesBackPilesFirstAndTheHighestMatch) {
    using T = ProductType;
    const SearchCase cases[] = {
        {"back pile first", {T::Bottle, T::Bottle, T::Bottle}, {T::Bottle}, T::Bottle, true, 1, 0},
        {"highest match of a pile", {T::Bottle, T::Towel, T::Bottle}, {T::Stone}, T::Bottle, true, 0, 2},
        {"from below when asked", {T::Bottle, T::Towel, T::Bottle}, {T::Stone}, T::Bottle, false, 0, 0},
        {"the only match in the middle", {T::Towel, T::Food, T::Towel}, {}, T::Food, true, 0, 1},
        {"no match", {T::Towel, T::Towel, T::Towel}, {T::Stone}, T::Food, true, -1, -1},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack->ClearStack();
        world.Step();
        std::vector<std::vector<StackableProduct*>> piles(2);
        for (T type : c.pile0) piles[0].push_back(Item(type));
        for (T type : c.pile1) piles[1].push_back(Item(type));
        for (auto& pile : piles)
            for (StackableProduct* item : pile) stack->Insert(item);
        StackableProduct* expected =
            c.pile < 0 ? nullptr : piles[static_cast<std::size_t>(c.pile)][static_cast<std::size_t>(c.index)];
        // Compares the exact item, because several items of the same type may be present.
        EXPECT_EQ(stack->PopProduct(c.wanted, c.fromTop), expected);
    }
}

TEST_F(CarryStackTest, GetFindsTheLowestOfATypeInTheBackmostPileWithoutRemovingIt) {
    StackableProduct* low = Item(ProductType::Towel);
    StackableProduct* high = Item(ProductType::Towel);
    StackableProduct* other = Item(ProductType::Bottle);
    // A weight of 30 fills pile 0 alone, so the three items that follow share pile 1.
    StackableProduct* front = Item(ProductType::Towel, 30);
    stack->Insert(front);  // pile 0 full
    for (StackableProduct* item : {low, other, high}) stack->Insert(item);
    // The lookup runs from the bottom of the pile and finds low, whereas a removal from the top
    // would take high.
    EXPECT_EQ(stack->Get(ProductType::Towel), low);
    EXPECT_EQ(stack->Get(ProductType::Food), nullptr);
    EXPECT_EQ(stack->ObjCount(), 4);
}

TEST_F(CarryStackTest, TopPointIgnoresPilesAfterTheFirstEmptyOne) {
    // A weight of 30 gives each bag its own pile. The room is the height as text, so piles 0 and 2
    // both hold a bag named "0.500000".
    for (float h : {0.5f, 0.7f, 0.5f, 2.0f}) stack->Insert(Bag(std::to_string(h), 30, h));
    // The height is measured from the anchor, not from the ground: the anchor itself is 1 above
    // the ground.
    EXPECT_NEAR(stack->TopPoint().y, 2.0f, 1e-5f);
    ASSERT_NE(stack->PopProduct("0.500000", true), nullptr);  // pile 2 (the back piles go first)
    EXPECT_EQ(PileCounts(), (std::vector<int>{1, 1, 0, 1}));
    // The highest of piles 0 and 1 counts, 0.5 against 0.7. The bag of height 2.0 is still carried
    // but is not considered.
    EXPECT_NEAR(stack->TopPoint().y, 0.7f, 1e-5f) << "pile 3 is past the empty pile 2";
    stack->ClearStack();
    EXPECT_NEAR(stack->TopPoint().y, 0.0f, 1e-5f) << "pile 0 always counts, even empty";
}

TEST_F(CarryStackTest, ClearingDuringAPendingCompactionLeavesNothingToCompact) {
    for (int i = 0; i < 6; ++i) stack->Insert(Bag(std::to_string(i)));
    stack->PopProduct("0", true);
    ASSERT_TRUE(stack->ResetFlag());
    // A handle, unlike the raw pointer in bags, can be tested after its object is destroyed.
    Engine::Handle<Luggage> kept = bags[3];
    stack->ClearStack();
    // Waits past the moment when the pending compaction would have run.
    world.RunFor(1.6);
    EXPECT_FALSE(kept) << "items are destroyed";
    EXPECT_EQ(stack->ObjCount(), 0);
    EXPECT_TRUE(PileCounts().empty());
    // Clearing empties the piles but keeps all ten, so inserting begins again at pile 0.
    EXPECT_EQ(stack->Columns().size(), 10u);
    stack->Insert(Bag("new"));
    EXPECT_EQ(PileOf(bags.back()), 0);
}

TEST_F(CarryStackTest, ACarriedItemDestroyedElsewhereFreesItsPlace) {
    Luggage* a = Bag("a");
    Luggage* b = Bag("b");
    Luggage* c = Bag("c");
    for (Luggage* bag : {a, b, c}) stack->Insert(bag);
    world.RunFor(0.3);
    // The bag is destroyed without telling the stack, which has to notice the loss itself within
    // the next two frames.
    world.Destroy(b->gameObject());
    world.Step();
    world.Step();
    EXPECT_EQ(stack->ObjCount(), 2);
    EXPECT_EQ(stack->Columns()[0].CurrentWeight(), 20);
    world.RunFor(0.2);
    // With b gone, c drops from 1.0 to 0.5, just as after a regular removal.
    ExpectNear(c->transform()->localPosition(), {0, 0.5f, 0});
}

// ---- the limited stack

TEST_F(CarryStackTest, AFullLimitedStackIgnoresAppends) {
    // This limit counts items, whatever they weigh.
    limited->stackLimit = 2;
    auto* guestObject = GameObject::Create("Guest");
    auto* guest = guestObject->AddComponent<FakeGuest>();
    for (int i = 0; i < 3; ++i) {
        Luggage* bag = Bag(std::to_string(i));
        // The guest must be set before the append, because the append calls it.
        bag->guest = guest;
        limited->AppendToStack(bag, porter->transform());
    }
    EXPECT_EQ(limited->ObjCount(), 2);
    EXPECT_TRUE(limited->IsFull());
    EXPECT_EQ(guest->serviced, 2) << "no room is marked for the refused luggage";
    EXPECT_EQ(guest->collected, 2) << "and no guests are called";
    EXPECT_EQ(guest->lastCarrier, porter->transform());
    EXPECT_EQ(guest->lastUser, StackUser::Player);
    // The form without a carrier obeys the same limit.
    limited->AppendToStack(Item(ProductType::Towel));
    EXPECT_EQ(limited->ObjCount(), 2);
}

TEST_F(CarryStackTest, PorterHandsFollowTheStack) {
    // Lets the components start before the first change to the stack.
    world.Step();
    limited->AppendToStack(Item(ProductType::Towel));
    EXPECT_FALSE(animator->GetBool("HandsEmpty"));
    EXPECT_EQ(limited->Pop(ProductType::Bottle), nullptr);
    // A failed pop must leave the flag alone. It changes back only when the last item is gone.
    EXPECT_FALSE(animator->GetBool("HandsEmpty"));
    EXPECT_NE(limited->Pop(ProductType::Towel), nullptr);
    EXPECT_TRUE(animator->GetBool("HandsEmpty"));
}

TEST_F(CarryStackTest, PoppingARoomWithoutLuggageChangesNothing) {
    limited->AppendToStack(Bag("101"));
    limited->AppendToStack(Bag("102"));
    int popped = 0;
    stack->OnProductPopped.Add(this, [&] { ++popped; });
    EXPECT_EQ(limited->Pop("203"), nullptr);
    EXPECT_EQ(popped, 0);
    EXPECT_EQ(limited->ObjCount(), 2);
    // A pop that finds nothing must not schedule a compaction either.
    EXPECT_FALSE(stack->ResetFlag());
    EXPECT_EQ(limited->Pop("102"), bags[1]);
    EXPECT_EQ(popped, 1);
}

TEST_F(CarryStackTest, SizeChangesWriteTheLimit) {
    limited->SetStackSize(4);
    limited->IncreaseStackSize(2);
    // Setting replaces the limit and increasing adds to it: 4 + 2 = 6.
    EXPECT_EQ(limited->stackLimit, 6);
}

TEST_F(CarryStackTest, MaxLabelOpensJustAboveTheFrontPiles) {
    // Three bags fill pile 0 to a height of 1.5 and the fourth stands alone on pile 1, so pile 0
    // decides where the label goes.
    for (int i = 0; i < 4; ++i) limited->AppendToStack(Bag(std::to_string(i), 10, 0.5f));
    limited->OpenMaxText();
    EXPECT_TRUE(limited->IsMaxTextShown());
    // Pile 0 is 1.5 high; the anchor sits 1 above the porter's feet, 0.5 behind him.
    ExpectNear(label->transform()->position(), {0, 1 + 1.5f + 0.5f, -0.5f});
    limited->CloseMaxText();
    EXPECT_FALSE(limited->IsMaxTextShown());
}

TEST_F(CarryStackTest, PlayerReachesHisCarryStackAndTheDebugButtonClearsIt) {
    Player* player = porter->GetComponent<Player>();
    ASSERT_EQ(player->LimitedMultiTypeStack(), limited);
    for (int i = 0; i < 3; ++i) limited->AppendToStack(Bag(std::to_string(i)));
    limited->OpenMaxText();
    // A static call that is given no stack: it has to reach this one through the player. It also
    // hides the label, which would otherwise still claim a full stack.
    Zember::Ostrin::UI::UIManager::DebugClearStack();
    EXPECT_TRUE(limited->IsEmpty());
    EXPECT_FALSE(limited->IsMaxTextShown());
    // The stack counts as empty at once, but the carried objects leave the anchor only after a
    // frame.
    world.Step();
    EXPECT_EQ(anchor->transform()->childCount(), 0);
}

}  // namespace
}  // namespace Halcyra::GamePlay
