/*
 * Runs two kinds of spa station over simulated time: a source that produces bottles into a grid
 * for a porter to pick up, and a process station that takes bottles in and turns them into money.
 * A shared fixture builds the storey, both stations and the porter. Tests then unlock a station,
 * call its interaction methods directly and step the world, so the expected counts follow from the
 * number of frames stepped. Stations start disabled or inactive, so a test must unlock one before
 * it does any work. Settings, preferences and recorded events are static, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/floors/FloorManager.h"
#include "game/floors/UtilityFloor.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"
#include "game/unlocks/RewardedUnlockable.h"

namespace Halcyra::GamePlay {
namespace {

using Engine::GameObject;
using FloorSystem::FloorType;
using FloorSystem::UtilityFloor;
using RemoteSet::ConfigurableProductData;

// Length of one simulated frame in seconds. Timing tolerances below have to leave room for it,
// because a timer can only fire on a frame boundary.
constexpr double kStep = 1.0 / 60.0;

// What a test expects to exist; a missing one ends the test instead of dereferencing null.
template <class T>
T& Ref(T* p) {
    // GoogleTest reports an uncaught exception as a failure of the running test and goes on to the
    // next one, whereas a null dereference could end the whole run.
    if (!p) throw std::runtime_error("missing object");
    return *p;
}
template <class T>
T& Ref(const Engine::Handle<T>& h) {
    // Unwraps the handle and passes the raw pointer to the overload above, so fields held as
    // handles get the same null check.
    return Ref(h.get());
}

// A spa on storey 3 (layer 9) with a source station whose grid holds 10 bottles and a
// process station with a grid of 6 and a money pile; a porter with a carry stack of 5 who
// can be made to walk. Both stations are bought by the test.
class StationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences and events are reached through static calls rather than through this
        // fixture's world, so entries from an earlier test could otherwise show up in this one.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PublisherSdk::ClearEvents();
        GameObject::Create("FloorManager")->AddComponent<FloorSystem::FloorManager>();
        GameObject* storeyObject = GameObject::Create("Storey 3");
        storeyObject->setLayer(9);
        storey = storeyObject->AddComponent<UtilityFloor>();
        // The storey's number and type reach the expected results: 3 begins the station ids and is
        // the floorNumber of the unlock events, and SPA is their floorType.
        storey->floorId = 3;
        storey->floorType = FloorType::SPA;

        auto kind = std::make_shared<ProductData>();
        kind->type = ProductType::Bottle;
        GameObject* bottle = world.CreateTemplate("Bottle");
        bottle->AddComponent<StackableProduct>()->productData = kind;
        // The kind and its template refer to each other: the template's StackableProduct names the
        // kind, and the kind names the template that Carry() instantiates.
        kind->productTemplate = bottle;
        // Has to be set before Source() and Process() run below, because both assign it to the
        // grids they build.
        bottles = kind;

        GameObject* bundle = world.CreateTemplate("Money");
        bundle->AddComponent<Money>();
        GameObject::Create("MoneyManager")->AddComponent<MoneyManager>()->moneyTemplate = bundle;

        source = Source(storeyObject, 0);
        process = Process(storeyObject, 1);

        GameObject* porterObject = GameObject::Create("Player");
        porterObject->transform()->setPosition({0, 1, -10});
        porterObject->AddComponent<Engine::CharacterController>();
        movement = porterObject->AddComponent<PlayerMovement>();
        porterObject->AddComponent<Player>();
        GameObject* carry = GameObject::Create("Carry Stack", porterObject->transform());
        GameObject* anchor = GameObject::Create("Anchor", carry->transform());
        carry->AddComponent<MultiTypeStack>()->stackWorldPos = anchor->transform();
        carried = carry->AddComponent<LimitedMultiTypeStack>();
        carried->user = StackUser::Player;
        carried->stackLimit = 5;
        carried->maxText = GameObject::Create("Porter MAX", carry->transform());
        carried->CloseMaxText();
        // One frame passes with the whole scene in place before the test body starts.
        world.Step();
    }
    void TearDown() override {
        // These settings are static and outlive the test. A test that changes one, such as a
        // processing time of 100 s, would otherwise alter the timings of the tests after it, so a
        // newly changed setting needs its default restored here too.
        ConfigurableProductData::SourceProduceInterval = 0.95f;
        ConfigurableProductData::BottleProcessTime = 1.0f;
        ConfigurableProductData::BaseBottleValue = 1;
        Engine::PublisherSdk::ClearEvents();
        Engine::PlayerPrefs::DeleteAll();
    }

    // Builds a source station under the given storey object in its not yet bought state: the
    // component and its trigger are both disabled, and unlocking is expected to enable both.
    SourceStation* Source(GameObject* parent, int number) {
        GameObject* go = GameObject::Create("Source " + std::to_string(number), parent->transform());
        auto* grid = go->AddComponent<ProductStack>();
        grid->productData = bottles;
        // Capacity is the product of the two limits, 5 × 2 = 10, which is the count the fill test
        // expects.
        grid->stackLimitX = 5;
        grid->stackLimitY = 2;
        auto* trigger = go->AddComponent<Engine::BoxCollider>();
        trigger->setIsTrigger(true);
        trigger->setEnabled(false);
        GameObject* label = GameObject::Create("MAX", go->transform());
        // A scale other than 1 lets the label test tell a return to the label's own size from a
        // reset to 1.
        label->transform()->setLocalScale({2, 2, 2});
        label->SetActive(false);
        auto* station = go->AddComponent<SourceStation>();
        station->stationNumber = number;
        station->productSource = grid;
        station->sourceTrigger = trigger;
        station->maxText = label;
        station->setEnabled(false);
        return station;
    }

    // Builds a process station whose whole object is inactive until it is bought. Its grid holds 3
    // × 2 = 6 products, and the money goes to a separate grid on the child "Pile".
    ProcessStation* Process(GameObject* parent, int number) {
        GameObject* go = GameObject::Create("Process " + std::to_string(number), parent->transform());
        go->setLayer(9);
        go->SetActive(false);
        auto* grid = go->AddComponent<ProductStack>();
        grid->productData = bottles;
        grid->stackLimitX = 3;
        grid->stackLimitY = 2;
        GameObject* pileObject = GameObject::Create("Pile", go->transform());
        auto* pileGrid = pileObject->AddComponent<ProductStack>();
        auto* pile = pileObject->AddComponent<MoneyDropZone>();
        pile->productStack = pileGrid;
        auto* station = go->AddComponent<ProcessStation>();
        station->stationNumber = number;
        station->customerStack = grid;
        station->moneyBounds = pile;
        station->productType = ProductType::Bottle;
        station->sleepingEmoji = GameObject::Create("Zzz", go->transform());
        return station;
    }

    // Steps whole frames, rounded to the nearest: 0.25 s is 15 frames. Without the added 0.5, a
    // quotient just below 15 would be cut to 14. A wait shorter than half a frame steps nothing.
    void Wait(double seconds) {
        for (int frames = static_cast<int>(seconds / kStep + 0.5); frames > 0; --frames) world.Step();
    }
    // Fills the porter's stack with `n` bottles made at the source.
    void Carry(int n) {
        // The bottles are instantiated from the template, so tests of the process station need no
        // running source.
        for (int i = 0; i < n; ++i) {
            GameObject* go = world.Instantiate(*bottles->productTemplate);
            carried->AppendToStack(go->GetComponent<StackableProduct>());
        }
    }
    ProductStack& Pile() { return Ref(Ref(process->moneyBounds).productStack); }
    // Walking or standing: the porter's movement flag follows his last step.
    void SetWalking(bool walking) { movement->Move(walking ? Engine::Vector3{1, 0, 0} : Engine::Vector3{}); }
    bool Idle() const { return Ref(process->sleepingEmoji).activeSelf(); }

    // Declared first, so it exists before SetUp creates any object and is destroyed after the
    // other members. The raw pointers below only observe objects created during SetUp; the fixture
    // never deletes them.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(kStep)};
    ProductDataPtr bottles;
    UtilityFloor* storey = nullptr;
    SourceStation* source = nullptr;
    ProcessStation* process = nullptr;
    PlayerMovement* movement = nullptr;
    LimitedMultiTypeStack* carried = nullptr;
};

TEST_F(StationTest, ASourceFillsItsGridAtTheProduceIntervalStopsWhenFullAndResumesWhereItStopped) {
    source->InstantUnlock();
    ProductStack& grid = *source->productSource;
    const double start = Engine::Time::time();
    // Stays at -1 if the grid never fills. The loop then gives up after 20 simulated seconds and
    // the range check fails, instead of the test hanging.
    double fullAfter = -1;
    for (int frame = 0; frame < 20 * 60 && fullAfter < 0; ++frame) {
        world.Step();
        if (grid.IsFull()) fullAfter = Engine::Time::time() - start;
    }
    // Ten products at 0.95 s each make 9.5 s. Overshooting by up to one frame per product adds at
    // most 10/60, about 0.17 s, which the tolerance covers.
    EXPECT_NEAR(fullAfter, 9.5, 0.25);  // a step ends on the first frame past the interval
    // Longer than five produce intervals, so a clock that kept running while the grid was full
    // would have become due again.
    Wait(5.0);
    EXPECT_EQ(grid.CurrentObjCount(), 10);  // the clock stood still while full
    EXPECT_LT(source->elapsedTime, 0.1f);

    world.Destroy(grid.Pop()->gameObject());
    // With one place free, a clock held near zero needs almost a full interval to refill it. An
    // immediate refill would mean that time had built up while the grid was full.
    const double takenAt = Engine::Time::time();
    while (!grid.IsFull() && Engine::Time::time() - takenAt < 2.0) world.Step();
    EXPECT_NEAR(Engine::Time::time() - takenAt, 0.95, 0.1);
}

TEST_F(StationTest, TheFullLabelShowsEachTimeTheGridFillsAndShrinksAwayWhenItIsNot) {
    source->InstantUnlock();
    GameObject& label = *source->maxText;
    ProductStack& grid = *source->productSource;
    // The second round shows that shrinking does not spoil the label for later: it has to come
    // back at scale 2, not at the size it had shrunk to.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        while (!grid.IsFull()) world.Step();
        // The label is checked one frame after the grid fills, which gives the station a step in
        // which to notice.
        world.Step();
        EXPECT_TRUE(label.activeSelf());
        EXPECT_FLOAT_EQ(label.transform()->localScale().x, 2.0f);  // its scale at creation
        world.Destroy(grid.Pop()->gameObject());
        world.Step();
        EXPECT_TRUE(label.activeSelf());  // shrinking
        // The ten frames since the bottle was taken are far less than the 0.95 s needed for a new
        // one, so the grid cannot refill and bring the label back.
        Wait(0.15);
        EXPECT_FALSE(label.activeSelf());
    }
}

TEST_F(StationTest, ThePorterTakesAProductAtOnceAndOneEveryTenthOfASecondUpToHisLimit) {
    source->InstantUnlock();
    // Eight bottles are more than the carry limit of 5, so the limit and not an empty grid ends
    // the pick-up.
    source->productSource->Add(8);
    Wait(0.6);
    int collected = 0;
    // The callback captures a local variable by reference and is registered under the fixture's
    // address. It has to be removed before the test body returns.
    source->OnProductCollected.Add(this, [&] { ++collected; });
    source->OnInteractEnter();
    EXPECT_EQ(carried->ObjCount(), 1);
    Wait(0.25);
    // One bottle on entering, then one each at 0.1 s and 0.2 s, makes three after 0.25 s. The next
    // two follow at 0.3 s and 0.4 s and reach the limit.
    EXPECT_EQ(carried->ObjCount(), 3);
    Wait(0.5);
    EXPECT_EQ(carried->ObjCount(), 5);
    EXPECT_EQ(collected, 5);
    EXPECT_TRUE(carried->IsMaxTextShown());
    source->OnInteractExit();
    // Leaving hides the label even though the stack is still full.
    EXPECT_FALSE(carried->IsMaxTextShown());
    // Makes room below the limit, so a pick-up still running after the exit would raise the count
    // back to 5.
    world.Destroy(carried->Pop(ProductType::Bottle)->gameObject());
    Wait(0.5);
    EXPECT_EQ(carried->ObjCount(), 4);  // no pick-up after leaving
    source->OnProductCollected.Remove(this);
}

TEST_F(StationTest, HandInHappensOnlyWhileThePorterStandsStill) {
    process->InstantUnlock();
    Carry(3);
    int dropped = 0;
    process->OnProductDropped.Add(this, [&] { ++dropped; });
    SetWalking(true);
    process->OnInteractEnter();
    // Time for about ten hand-in steps, so the zero below comes from walking and not from too
    // short a wait.
    Wait(1.0);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(carried->ObjCount(), 3);
    SetWalking(false);
    Wait(0.05);
    EXPECT_EQ(dropped, 0);  // the first step comes a tenth of a second after entering
    Wait(0.3);
    // Standing for 0.35 s in all has room for three steps a tenth of a second apart, one for each
    // bottle carried.
    EXPECT_EQ(dropped, 3);
    EXPECT_TRUE(carried->IsEmpty());
    process->OnInteractExit();
    process->OnProductDropped.Remove(this);
}

TEST_F(StationTest, APorterWithoutTheStationsProductLogsProductNullAtEveryStep) {
    process->InstantUnlock();
    // The station now wants towels while the porter carries bottles, so no hand-in step finds a
    // matching product.
    process->productType = ProductType::Towel;
    Carry(2);
    Engine::LogCapture log;
    process->OnInteractEnter();
    // Steps fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which gives five messages. Ending halfway
    // between two steps keeps the count clear of frame rounding, and a step on entering would have
    // made it six.
    Wait(0.55);
    EXPECT_EQ(log.Count("Product Null"), 5);
    EXPECT_EQ(carried->ObjCount(), 2);
    process->OnInteractExit();
}

TEST_F(StationTest, AFullStationGridTakesNothingUntilProductsAreUsedUp) {
    process->InstantUnlock();
    // Far longer than the test runs, so no product is used up and no place in the grid becomes
    // free.
    ConfigurableProductData::BottleProcessTime = 100.0f;
    Carry(5);
    // Raised before the second Carry() so that the porter can hold 5 + 3 = 8 bottles, two more
    // than the station's grid takes.
    carried->stackLimit = 10;
    Carry(3);
    process->OnInteractEnter();
    Wait(1.0);
    EXPECT_EQ(Ref(process->customerStack).CurrentObjCount(), 6);
    EXPECT_EQ(carried->ObjCount(), 2);
    // The weight matches the free places in the grid: 6 - 6 = 0 here, and 6 - 3 = 3 in the payment
    // test below.
    EXPECT_EQ(process->Weight(), 0);
    process->OnInteractExit();
}

TEST_F(StationTest, ThreeProductsPayThreeTimesAboutASecondApartThenTheStationIdles) {
    process->InstantUnlock();
    EXPECT_TRUE(Idle());
    ConfigurableProductData::BaseBottleValue = 7;
    Carry(3);
    for (int i = 0; i < 3; ++i) process->InsertProduct(carried->Pop(ProductType::Bottle));
    EXPECT_FALSE(Idle());
    EXPECT_EQ(process->Weight(), 3);
    std::vector<double> paidAt;
    int lastCount = 0;
    const double start = Engine::Time::time();
    while (Engine::Time::time() - start < 5.0) {
        world.Step();
        // Records a time whenever the pile has grown since the last look. Two payments in the same
        // frame would give a single entry and fail the size check below.
        if (Pile().CurrentObjCount() > lastCount) {
            paidAt.push_back(Engine::Time::time() - start);
            lastCount = Pile().CurrentObjCount();
        }
    }
    // An assertion rather than an expectation, because the lines below index three entries.
    ASSERT_EQ(paidAt.size(), 3u);
    EXPECT_NEAR(paidAt[0], 1.0, 0.05);
    EXPECT_NEAR(paidAt[1] - paidAt[0], 1.0, 0.05);
    EXPECT_NEAR(paidAt[2] - paidAt[1], 1.0, 0.05);
    for (const auto& item : Pile().Items()) EXPECT_EQ(dynamic_cast<Money*>(item.get())->Value, 7);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(process->isProcessing);
    // Three payments of 7 make 21, so the storey's total agrees with the bundles in the pile.
    EXPECT_EQ(storey->TotalAccumulatedMoneyOnFloor(), 21);
}

TEST_F(StationTest, TimeLeftWhenABatchEndsCountsTowardsTheNextBatch) {
    process->InstantUnlock();
    // Two used products 0.2 s apart: the grid removes the second 0.3 s after the first.
    ConfigurableProductData::BottleProcessTime = 0.2f;
    Ref(process->customerStack).consumeTime = 0.3f;
    // Two bottles form the first batch, and the third is kept back to start the next one.
    Carry(3);
    for (int i = 0; i < 2; ++i) process->InsertProduct(carried->Pop(ProductType::Bottle));
    while (process->isProcessing) world.Step();
    const float leftover = process->itemProcessTimer;
    // The leftover has to exceed the two-frame tolerance used below, about 0.033 s. Otherwise a
    // timer that restarted from zero would pass as well.
    EXPECT_GT(leftover, 0.05f);
    // The idle gap shows that the leftover neither grows nor is lost while the station has nothing
    // to process.
    Wait(2.0);
    process->InsertProduct(carried->Pop(ProductType::Bottle));
    const double start = Engine::Time::time();
    while (Pile().CurrentObjCount() < 3) world.Step();
    // A leftover of 0.1 s, for example, means the third bottle pays after 0.2 - 0.1 = 0.1 s
    // instead of the full 0.2 s.
    EXPECT_NEAR(Engine::Time::time() - start, 0.2 - leftover, 2 * kStep);
}

TEST_F(StationTest, AProcessingTimeShorterThanTheGridsRemovalPaysOncePerProduct) {
    process->InstantUnlock();
    // With no processing time, a payment could fall due on every frame while a used bottle still
    // waits in the grid for removal. A total of 3 at a value of 1 each shows that no bottle is
    // paid for twice.
    ConfigurableProductData::BottleProcessTime = 0.0f;
    Carry(3);
    for (int i = 0; i < 3; ++i) process->InsertProduct(carried->Pop(ProductType::Bottle));
    Wait(1.0);
    EXPECT_EQ(storey->TotalAccumulatedMoneyOnFloor(), 3);
    EXPECT_TRUE(Idle());
}

TEST_F(StationTest, PricesAndIdsFollowTheStoreyAndTheStationNumber) {
    GameObject* storey4 = GameObject::Create("Storey 4");
    auto* floor4 = storey4->AddComponent<UtilityFloor>();
    floor4->floorId = 4;
    // The first station of each kind is free. The other prices are taken from the price functions,
    // so these rows check which storey and number a station passes on, not the amounts themselves.
    const struct {
        bool isSource;
        GameObject* parent;
        int number;
        int price;
        const char* id;
    } cases[] = {
        {true, storey->gameObject(), 0, 0, "3_SourceStation_0"},
        {true, storey4, 1, RemoteSet::ConfigurableUnlockableData::SourceStationPrice(4), "4_SourceStation_1"},
        {false, storey->gameObject(), 0, 0, "3_ProcessStation_0"},
        {false, storey4, 2, RemoteSet::ConfigurableUnlockableData::ProcessStationPrice(4, 2),
         "4_ProcessStation_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Both branches are cast to the shared interface because the conditional operator needs
        // one common type, and the two station classes are different types.
        const UnlockSystem::IUnlockable& station =
            c.isSource ? static_cast<const UnlockSystem::IUnlockable&>(*Source(c.parent, c.number))
                       : static_cast<const UnlockSystem::IUnlockable&>(*Process(c.parent, c.number));
        EXPECT_EQ(station.Price(), c.price);
        EXPECT_EQ(station.EventId(), c.id);
    }
    // 200 + (0.4 × 3) × 200 on storey 4.
    EXPECT_EQ(RemoteSet::ConfigurableUnlockableData::ProcessStationPrice(4, 2), 440);
}

// Finds the first recorded event with this name, or returns null. The pointer refers to a static
// copy of the event list, so it outlives the call, but the next call replaces that copy and the
// earlier pointer must no longer be used.
const Engine::AnalyticsEvent* Named(const std::string& name) {
    static std::vector<Engine::AnalyticsEvent> events;
    events = Engine::PublisherSdk::Events();
    for (const auto& e : events)
        if (e.name == name) return &e;
    return nullptr;
}

TEST_F(StationTest, BuyingTheSourceStartsProductionAndOffersTheUtilityHelper) {
    GameObject* zoneObject = GameObject::Create("Helper Zone", source->transform());
    auto* zone = zoneObject->AddComponent<UnlockSystem::RewardedUnlockable>();
    zone->shouldSave = false;
    world.Step();
    zone->UnlockableIsActive(false);
    source->utilityHelper = zone;

    for (const bool inPlay : {false, true}) {
        SCOPED_TRACE(inPlay);
        // Undoes the previous pass, so that each way of unlocking has to enable the station and
        // its trigger by itself.
        source->setEnabled(false);
        source->sourceTrigger->setEnabled(false);
        Engine::PublisherSdk::ClearEvents();
        inPlay ? source->CoolUnlock() : source->InstantUnlock();
        EXPECT_TRUE(source->enabled());
        EXPECT_TRUE(Ref(source->sourceTrigger).enabled());
        // Only the unlock made in play is reported; the instant one enables the station without
        // sending an event.
        EXPECT_EQ(Named("source_station_unlocked") != nullptr, inPlay);
    }
    const auto* event = Named("source_station_unlocked");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::get<std::string>(*event->params.Find("floorNumber")), "3");
    EXPECT_EQ(std::get<std::string>(*event->params.Find("floorType")), "SPA");
    // Just past one interval of 0.95 s, so exactly one bottle is due. No frame passes between the
    // two unlocks above, so the first adds no production time.
    Wait(1.0);
    EXPECT_EQ(Ref(source->productSource).CurrentObjCount(), 1);
}

TEST_F(StationTest, BoughtProcessStationsJoinTheStoreysListInBuyingOrder) {
    ProcessStation* second = Process(storey->gameObject(), 2);
    GameObject* adZone = GameObject::Create("Ad Zone", storey->transform());
    // The third station sits beneath a rewarded zone, and its unlock is expected to be reported as
    // "Ads" rather than "Currency".
    adZone->AddComponent<UnlockSystem::RewardedUnlockable>()->shouldSave = false;
    ProcessStation* third = Process(adZone, 3);
    world.Step();
    // Bought in the order 2, 1, 3, so a list sorted by station number would fail the checks below.
    second->CoolUnlock();
    process->InstantUnlock();
    third->CoolUnlock();
    ASSERT_EQ(storey->unlockedProcessStations.size(), 3u);
    EXPECT_EQ(storey->unlockedProcessStations[0].get(), second);
    EXPECT_EQ(storey->unlockedProcessStations[1].get(), process);
    EXPECT_EQ(storey->unlockedProcessStations[2].get(), third);
    EXPECT_TRUE(third->gameObject()->activeSelf());

    std::vector<std::string> unlockTypes;
    for (const auto& e : Engine::PublisherSdk::Events())
        if (e.name == "process_station_unlocked") {
            EXPECT_EQ(std::get<std::string>(*e.params.Find("floorNumber")), "3");
            unlockTypes.push_back(std::get<std::string>(*e.params.Find("unlockType")));
        }
    // Three stations were bought but only two events are expected, because the one unlocked
    // instantly sends none.
    EXPECT_EQ(unlockTypes, (std::vector<std::string>{"Currency", "Ads"}));
}

}  // namespace
}  // namespace Halcyra::GamePlay
