/*
 * Follows money from a payment to the player's balance. The manager turns payments into bundles on
 * a pile and books them on the floor and in the hotel total. When the porter steps on the drop
 * zone, the bundles leave the pile, are booked off and fly to him, and the balance rises as they
 * arrive. The tests build a small lobby scene, step a fixed clock and compare the three tallies,
 * while a listener on the credit event records when and in which order the money comes in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "framework/economy/GameEconomy.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/CurrencyUI.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay {
namespace {

using Engine::GameObject;
using Economy = Zember::Ostrin::Economy::GameEconomy;
using FloorSystem::Floor;
using FloorSystem::FloorManager;

// One simulated frame in seconds. The 0.012 s between two flights is three frames, so neighbouring
// credits fall on different frames.
constexpr double kStep = 0.004;

// The lobby (storey 0, its Floor open) with the money counter, the haptics on a recording
// device, a porter at (0, 0, 5), the money manager with a bundle template (a Money and a
// model child) and one pile of 4 × 5 × 3 places on layer 6.
class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<Engine::RecordingHapticDevice>();
        // Haptics takes over the device, so the raw pointer for looking at it is taken before the
        // move.
        device = owned.get();
        Engine::Haptics::SetDevice(std::move(owned));
        // OnMoneyCredited is static and outlives the fixture. TearDown has to remove this handler,
        // or a later credit would call into a destroyed object.
        Money::OnMoneyCredited.Add(this, [this](int value) { credits.push_back({Elapsed(), value}); });
        world.RegisterScene("Hotel", [this](Engine::Scene&) { Build(); });
        world.LoadScene("Hotel");
        world.Step();
        // Read after the first step, so that Gained() leaves out whatever the scene start does to
        // the balance. The device is cleared here for the same reason.
        balanceAtStart = Economy::PlayerMoney();
        device->Clear();
    }
    void TearDown() override { Money::OnMoneyCredited.Remove(this); }

    void Build() {
        GameObject::Create("FloorManager")->AddComponent<FloorManager>();
        GameObject::Create("CurrencyUI")->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
        GameObject::Create("Haptics")->AddComponent<Zember::Ostrin::HapticManager>();
        GameObject* storey = GameObject::Create("Storey 0");
        lobby = storey->AddComponent<Floor>();
        lobby->floorId = 0;
        porter = GameObject::Create("Player");
        porter->AddComponent<Player>();
        porter->transform()->setPosition({0, 0, 5});

        GameObject* bundle = world.CreateTemplate("Money");
        bundle->AddComponent<Money>();
        // The child lets a test check that the pile's layer reaches the whole bundle and not just
        // its root.
        GameObject::Create("Model", bundle->transform());
        manager = GameObject::Create("MoneyManager")->AddComponent<MoneyManager>();
        manager->moneyTemplate = bundle;

        pileObject = GameObject::Create("Money Pile", storey->transform());
        pileObject->setLayer(6);
        GameObject* start = GameObject::Create("Stack Start", pileObject->transform());
        pile = pileObject->AddComponent<ProductStack>();
        pile->stackStartPoint = start->transform();
        pile->stackLimitX = 4;
        pile->stackLimitY = 5;
        zone = pileObject->AddComponent<MoneyDropZone>();
        zone->productStack = pile;
        zone->dropZone = pileObject->AddComponent<Engine::BoxCollider>();
    }

    double Elapsed() const { return Engine::Time::time() - enteredAt; }
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.3 s gives 75 steps even if the
    // division falls just short of 75.
    void Wait(double seconds) {
        for (int frames = static_cast<int>(seconds / kStep + 0.5); frames > 0; --frames) world.Step();
    }
    // Makes one ProduceMoney call per payment, all within the current frame.
    void Produce(int value, int times = 1) {
        for (int i = 0; i < times; ++i) manager->ProduceMoney(zone, 6, lobby, value);
    }
    void Enter() {
        // The time is taken first, because a credit given inside OnInteractEnter already reads it
        // through Elapsed().
        enteredAt = Engine::Time::time();
        zone->OnInteractEnter();
    }
    // Index 0 is the bottom bundle. The index must lie within Items(), as it is not checked. An
    // item that is not Money gives null.
    Money* Bundle(int index) {
        return dynamic_cast<Money*>(pile->Items()[static_cast<std::size_t>(index)].get());
    }
    // Gained() is money that has reached the balance, Hotel() money still booked as lying in
    // piles. During a flight a bundle counts in neither.
    int Gained() const { return Economy::PlayerMoney() - balanceAtStart; }
    int Hotel() const { return FloorManager::Instance()->TotalMoneyOnHotel; }

    struct Credit {
        double at;
        int value;
    };

    Engine::World world{std::make_unique<Engine::FixedStepClock>(kStep)};
    Engine::RecordingHapticDevice* device = nullptr;
    Floor* lobby = nullptr;
    GameObject* porter = nullptr;
    MoneyManager* manager = nullptr;
    GameObject* pileObject = nullptr;
    ProductStack* pile = nullptr;
    MoneyDropZone* zone = nullptr;
    int balanceAtStart = 0;
    double enteredAt = 0;
    std::vector<Credit> credits;
};

struct ProduceCase {
    int payments, value;
    int bundles, topValue;
};

TEST_F(MoneyTest, APileShowsAtMostSixtyBundlesAndTheTopOneTakesTheRest) {
    // With 61 payments of 7 the last one goes into the top bundle, 7 + 7 = 14. With 70 payments of
    // 10, ten extra ones give 10 + 10 × 10 = 110.
    const ProduceCase cases[] = {
        {1, 5, 1, 5}, {59, 10, 59, 10}, {60, 10, 60, 10}, {61, 7, 60, 14}, {70, 10, 60, 110},
    };
    for (const ProduceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.payments) + " payments of " + std::to_string(c.value));
        // The cases share one scene, so the pile, the floor's booking and the hotel total are
        // cleared before each.
        zone->ResetMoneys();
        lobby->CollectMoneysOnFloor();
        FloorManager::Instance()->TotalMoneyOnHotel = 0;
        Produce(c.value, c.payments);
        Wait(0.3);
        ASSERT_EQ(pile->CurrentObjCount(), c.bundles);
        EXPECT_EQ(dynamic_cast<Money*>(pile->LastObj())->Value, c.topValue);
        EXPECT_EQ(Bundle(0)->Value, c.value);
        // The totals follow the payments and not the bundles: 70 payments of 10 book 700 on 60
        // bundles.
        EXPECT_EQ(lobby->TotalAccumulatedMoneyOnFloor(), c.payments * c.value);
        EXPECT_EQ(Hotel(), c.payments * c.value);
        EXPECT_EQ(lobby->moneys.size(), static_cast<std::size_t>(c.bundles));
    }
}

TEST_F(MoneyTest, ABundleLandsOnTheNextPlaceOnThePilesLayerBookedOnItsFloor) {
    Produce(25, 6);
    Wait(0.3);
    // In a pile 4 wide, index 5 lies one step across and one step up, so both directions are
    // checked at once.
    Money* sixth = Bundle(5);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->transform()->parent(), pile->stackStartPoint.get());
    const Engine::Vector3 at = sixth->transform()->localPosition(), want = pile->GridPosition(5);
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_NEAR(at.z, want.z, 1e-4f);
    EXPECT_EQ(sixth->gameObject()->layer(), 6);
    EXPECT_EQ(sixth->gameObject()->children().front()->layer(), 6) << "the model too";
    EXPECT_EQ(sixth->Floor.get(), lobby);
    EXPECT_EQ(sixth->moneyTweenID, sixth->GetInstanceID());
}

TEST_F(MoneyTest, FlightsStartTogetherBottomFirstAndEachCreditsOnArrival) {
    // Twenty different values, so that the credits show their order. The sum is 210.
    for (int v = 1; v <= 20; ++v) Produce(v);
    Wait(0.3);
    Enter();
    // No step runs between Enter() and these checks, so the pile and its bookings must change
    // within the call itself.
    EXPECT_TRUE(pile->IsEmpty()) << "every bundle starts its flight in the frame of the enter";
    EXPECT_EQ(Hotel(), 0) << "the hotel total drops as the flights start";
    EXPECT_EQ(lobby->TotalAccumulatedMoneyOnFloor(), 0);
    EXPECT_TRUE(lobby->moneys.empty());
    EXPECT_EQ(Gained(), 0) << "the balance rises only on arrival";
    Wait(0.2);
    EXPECT_EQ(Gained(), 0) << "the quickest flight takes 0.25 s";
    // This makes 0.6 s in all. The last of the 20 flights arrives at 0.25 + 19 × 0.012 = 0.478 s,
    // and its bundle is destroyed 0.1 s later, at 0.578 s.
    Wait(0.4);
    ASSERT_EQ(credits.size(), 20u);
    EXPECT_EQ(Gained(), 210);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(credits[static_cast<std::size_t>(i)].value, i + 1) << "bottom first";
        // The tolerance of 0.008 s is smaller than the 0.012 s between flights, so a bundle that
        // arrives in its neighbour's slot fails.
        EXPECT_NEAR(credits[static_cast<std::size_t>(i)].at, 0.25 + 0.012 * i, 2 * kStep);
    }
    EXPECT_NEAR(credits.back().at, 0.25 + 0.228, 2 * kStep);
    EXPECT_GE(device->vibrationCount(), 1) << "a soft impact per credit, as the haptic lock allows";
    EXPECT_TRUE(porter->transform()->childCount() == 0) << "destroyed 0.1 s after arriving";
}

TEST_F(MoneyTest, ABundleFliesIntoThePorterAndShrinksAway) {
    Produce(10, 3);
    Wait(0.3);
    // A handle turns false once its object is destroyed, which the last check needs. A raw pointer
    // would dangle there.
    Engine::Handle<Money> top(dynamic_cast<Money*>(pile->LastObj()));
    Enter();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->transform()->parent(), porter->transform());
    Wait(0.25 + 0.024 + 2 * kStep);  // its flight: delay 2 × 0.012 + 0.25
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->IsCredited());
    const Engine::Vector3 at = top->transform()->localPosition();
    EXPECT_NEAR(at.x, Money::kFlightEnd.x, 1e-3f);
    EXPECT_NEAR(at.y, Money::kFlightEnd.y, 1e-3f);
    EXPECT_NEAR(at.z, Money::kFlightEnd.z, 1e-3f);
    Wait(0.12);
    EXPECT_FALSE(top) << "destroyed 0.1 s after its credit";
}

TEST_F(MoneyTest, MoneyProducedWhileThePorterStandsThereFollowsWithinHalfASecond) {
    // The pile is empty at this moment, so the collection has to go on looking for new money.
    Enter();
    Wait(0.1);
    Produce(40);
    // Up to 0.5 s until the bundle is noticed, 0.25 s of flight and 0.05 s to spare.
    Wait(0.5 + 0.25 + 0.05);
    EXPECT_EQ(Gained(), 40);
    EXPECT_TRUE(zone->IsCollecting());
}

TEST_F(MoneyTest, LeavingStopsTheCollectionAndComingBackStartsAFreshOne) {
    Produce(10, 5);
    Wait(0.3);
    Enter();
    zone->OnInteractExit();
    EXPECT_FALSE(zone->IsCollecting());
    // These 21 come after he has left, so the gain stays at 50 until he returns and then reaches
    // 71.
    Produce(7, 3);
    Wait(1.0);
    EXPECT_EQ(Gained(), 50) << "flights already started finish and credit";
    EXPECT_EQ(pile->CurrentObjCount(), 3) << "nothing is taken while he is away";
    Enter();
    EXPECT_TRUE(pile->IsEmpty()) << "back on it, the pile goes at once";
    zone->OnInteractEnter();  // a second enter replaces the routine, it does not add one
    Wait(0.6);
    EXPECT_EQ(Gained(), 71);
}

TEST_F(MoneyTest, EmptyingThePileLeavesFlightsRunningAndPaysNothingTwice) {
    Produce(10, 10);
    Wait(0.3);
    Enter();
    zone->OnInteractExit();
    Produce(5, 4);
    // 0.05 s is shorter than a flight, so the ten bundles of 10 are still in the air when the
    // hotel total is paid out.
    Wait(0.05);
    FloorManager::Instance()->CollectAllMoneys();  // credits the hotel total, 20, and empties the piles
    EXPECT_EQ(Gained(), 20);
    EXPECT_TRUE(pile->IsEmpty());
    EXPECT_TRUE(lobby->moneys.empty());
    Wait(0.6);
    EXPECT_EQ(Gained(), 120) << "the ten in flight still credit, the four emptied do not";
    // The 20 paid by CollectAllMoneys does not pass through the credit event, which leaves one
    // credit for each of the ten arrivals.
    EXPECT_EQ(credits.size(), 10u);
    EXPECT_EQ(Hotel(), 0);
}

TEST_F(MoneyTest, ABundleCreditsOnceAndIsBookedOffOnce) {
    Produce(30);
    Produce(12);
    Wait(0.3);
    Money* bundle = Bundle(0);
    // The two pops take the 12 and then the 30 off the pile. Popping does not touch the floor's
    // booking: the 12 is still booked after its bundle has left.
    pile->Pop();
    pile->Pop();
    bundle->CollectMoney(0);
    bundle->CollectMoney(0);
    EXPECT_EQ(lobby->TotalAccumulatedMoneyOnFloor(), 12);
    // Whichever pays first, the flight or this call, the others must add nothing: 30 in a single
    // credit.
    bundle->KillThisMoney();
    bundle->KillThisMoney();
    Wait(0.4);
    EXPECT_EQ(Gained(), 30);
    EXPECT_EQ(credits.size(), 1u);
}

TEST_F(MoneyTest, WithoutAPorterABundleCreditsWhereItLies) {
    Produce(15);
    Wait(0.3);
    world.Destroy(porter);
    // The step lets the destruction go through before the bundle looks for him. With nobody to fly
    // to, the credit then comes inside Enter() without a wait.
    world.Step();
    Enter();
    EXPECT_EQ(Gained(), 15);
    EXPECT_EQ(Hotel(), 0);
}

TEST_F(MoneyTest, MissingPartsAreLoggedAndNothingIsBookedWithoutABundle) {
    Engine::LogCapture log;
    // The three calls leave out the zone, the floor and the template in turn. The one bundle
    // counted at the end comes from the second call.
    manager->ProduceMoney(nullptr, 6, lobby, 10);
    EXPECT_TRUE(log.Contains("MoneyDropZone missing !"));
    manager->ProduceMoney(zone, 6, nullptr, 10);
    EXPECT_EQ(pile->CurrentObjCount(), 1) << "a pile without a floor still shows the money";
    EXPECT_EQ(Hotel(), 0);
    manager->moneyTemplate = nullptr;
    // Booking must depend on a bundle being made, or the totals would hold money that no pile can
    // pay out.
    manager->ProduceMoney(zone, 6, lobby, 10);
    EXPECT_TRUE(log.Contains("Money template missing !"));
    EXPECT_EQ(lobby->TotalAccumulatedMoneyOnFloor(), 0);
    EXPECT_EQ(pile->CurrentObjCount(), 1);
}

}  // namespace
}  // namespace Halcyra::GamePlay
