/*
 * Builds a storey of the hotel in code and takes rooms through their whole life: bought, reserved,
 * serviced, occupied, paid for and free again. Load registers and loads the scene, Build and
 * AddRoom create it, and Buy, Deliver, Enter and Wait then play the parts of the player and of
 * time. The state is read back through the manager's pools, the money pile, the door plate and the
 * analytics events. Many changes take effect only on the next frame, so the world steps between an
 * action and its check are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/haptics/HapticManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/unlocks/Unlockable.h"

namespace Halcyra::GamePlay::RoomSystem {
namespace {

using Engine::GameObject;
using FloorSystem::Floor;
using Product = RemoteSet::ConfigurableProductData;
using Prices = RemoteSet::ConfigurableUnlockableData;
using UnlockSystem::Unlockable;

// A short frame keeps the timing checks sharp: a day of 1.5 s takes 375 frames, and a margin of
// 0.1 s is still 25 frames.
constexpr double kStep = 0.004;

// Restores the economy values a test changes.
struct ProductValues {
    // Copies the static values while the fixture is being constructed, before a test body can
    // change them.
    float processTime = Product::RoomProcessTime, day = Product::DayDuration;
    int room = Product::BaseRoomValue, king = Product::KingSuiteValue,
        honeyMoon = Product::HoneyMoonSuiteValue;
    // A destructor also runs when a failed ASSERT leaves the test early, so a changed value cannot
    // leak into the next test.
    ~ProductValues() {
        Product::RoomProcessTime = processTime;
        Product::DayDuration = day;
        Product::BaseRoomValue = room;
        Product::KingSuiteValue = king;
        Product::HoneyMoonSuiteValue = honeyMoon;
    }
};

// The number is text, because leading zeros, letters and an empty number are all tried. With the
// type left out, {"01"} is a plain room.
struct RoomSpec {
    std::string roomNo;
    RoomType type = RoomType::Room;
};

// Storey `storey` with the room manager, the money manager and one unlock zone per room, each
// zone holding its (inactive) room with a plate, a day bar, a money pile, a drop zone and two
// rest places. A porter with a carry stack stands aside.
class RoomTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PublisherSdk::ClearEvents(); }
    void TearDown() override {
        // The world goes first, so that events sent while it is torn down are cleared as well.
        world.reset();
        Engine::PublisherSdk::ClearEvents();
    }

    // Loads (or reloads: a restart) the scene and steps its first frame.
    void Load(std::vector<RoomSpec> specs, int storeyNumber = 1) {
        // An existing world is kept, which makes a second Load a restart with the saved state
        // still there. Tests that want a fresh start reset the world before.
        if (!world) world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(kStep));
        world->RegisterScene("Hotel",
                             [this, specs, storeyNumber](Engine::Scene&) { Build(specs, storeyNumber); });
        world->LoadScene("Hotel");
        // Two frames, so that a free room, which opens by itself, has had its first active frame
        // and is in the pools when Load returns.
        world->Step();
        world->Step();
    }

    void Build(const std::vector<RoomSpec>& specs, int storeyNumber) {
        // After a reload these would still point at objects of the old scene.
        rooms.clear();
        zones.clear();
        GameObject::Create("SaveManager")->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
        GameObject::Create("FloorManager")->AddComponent<FloorSystem::FloorManager>();
        GameObject::Create("Haptics")->AddComponent<Zember::Ostrin::HapticManager>();
        manager = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
        GameObject* bundle = world->CreateTemplate("Money");
        bundle->AddComponent<Money>();
        GameObject::Create("MoneyManager")->AddComponent<MoneyManager>()->moneyTemplate = bundle;

        GameObject* porter = GameObject::Create("Player");
        porter->transform()->setPosition({50, 0, 50});
        porter->AddComponent<Player>();
        GameObject* carry = GameObject::Create("Carry Stack", porter->transform());
        GameObject* anchor = GameObject::Create("Anchor", carry->transform());
        carry->AddComponent<MultiTypeStack>()->stackWorldPos = anchor->transform();
        // Holds the limit and the user; the bags themselves go into the MultiTypeStack on the same
        // object, which the tests reach through this component.
        stack = carry->AddComponent<LimitedMultiTypeStack>();
        stack->user = StackUser::Player;
        stack->stackLimit = 10;

        GameObject* storeyObject = GameObject::Create("Storey " + std::to_string(storeyNumber));
        storey = storeyObject->AddComponent<Floor>();
        storey->floorId = storeyNumber;
        for (const RoomSpec& spec : specs) AddRoom(*storeyObject, spec);
    }

    void AddRoom(GameObject& storeyObject, const RoomSpec& spec) {
        GameObject* zoneObject = GameObject::Create("Room Zone " + spec.roomNo, storeyObject.transform());
        auto* zone = zoneObject->AddComponent<Unlockable>();
        // One blank entry. Neither the amount nor the kind of payment is set here; Buy later pays
        // whatever amount it finds.
        zone->requirements.push_back({});
        GameObject* roomObject = GameObject::Create("Room " + spec.roomNo, zoneObject->transform());
        // Switched off before Room is added, so the room's first active frame comes only when its
        // zone opens it.
        roomObject->SetActive(false);
        roomObject->setLayer(7);
        auto* room = roomObject->AddComponent<Room>();
        room->roomNo = spec.roomNo;
        room->roomType = spec.type;
        room->roomNoText =
            GameObject::Create("Plate Text", roomObject->transform())->AddComponent<Engine::Text>();
        room->roomNoBackground =
            GameObject::Create("Plate", roomObject->transform())->AddComponent<Engine::UIImage>();
        room->dayFillBar =
            GameObject::Create("Day Bar", roomObject->transform())->AddComponent<Engine::UIImage>();
        GameObject* place = GameObject::Create("Luggage Place", roomObject->transform());
        room->luggagePlacePoint = place->transform();
        for (const char* name : {"Bed", "Sofa"})
            room->restPlaces.push_back({GameObject::Create(name, roomObject->transform())->transform(),
                                        Agents::AnimationType::Lay,
                                        {}});

        GameObject* pileObject = GameObject::Create("Money Pile", roomObject->transform());
        GameObject* start = GameObject::Create("Stack Start", pileObject->transform());
        // The pile is linked to the money zone and the zone to the room; Piled follows the same
        // links from the room back to the pile.
        auto* pile = pileObject->AddComponent<ProductStack>();
        pile->stackStartPoint = start->transform();
        auto* moneyZone = pileObject->AddComponent<MoneyDropZone>();
        moneyZone->productStack = pile;
        room->moneyDropZone = moneyZone;
        GameObject::Create("Drop Zone", roomObject->transform())->AddComponent<LuggageDropZone>();
        // Both lists grow together, so one index means a room and its own zone.
        rooms.push_back(room);
        zones.push_back(zone);
    }

    void Buy(std::size_t index) {
        // Marks the price as paid without taking any money, then unlocks. The room joins the pools
        // on the next frame, so callers step the world before they look for it.
        zones[index]->requirements[0].Spent = zones[index]->requirements[0].requiredAmount;
        zones[index]->Unlock();
    }
    void Wait(double seconds) {
        // Counts whole frames instead of adding up time. The 0.5 rounds to the nearest, so a
        // quotient of 399.9999 still gives 400 frames and not 399.
        for (int frames = static_cast<int>(seconds / kStep + 0.5); frames > 0; --frames) world->Step();
    }
    // roomId is the full number with the storey in front, such as "101", and not the "01" of the
    // spec.
    Luggage* Bag(const std::string& roomId) {
        auto* bag = GameObject::Create("Bag " + roomId)->AddComponent<Luggage>();
        auto data = std::make_shared<ProductData>();
        data->type = ProductType::Luggage;
        data->productWeight = 10;
        data->yOffset = 0.5f;
        bag->productData = data;
        bag->roomId = roomId;
        return bag;
    }
    // Reserved, serviced and delivered: the room is occupied from the next frame on.
    void Deliver(Room* room) {
        // The order matters, since each call moves the room on from the pool the one before put it
        // in. The room must be open and empty at this point.
        manager->ReserveRoom(room);
        manager->ServiceRoom(room);
        stack->MultiTypeStack()->Insert(Bag(room->RoomNo()));
        Enter(*room);
        world->Step();
    }
    static void Enter(Room& room) {
        // Calls the drop zone's handler directly; the porter stays where he is, and no collider is
        // involved.
        LuggageDropZone* zone = room.LuggageDropZone();
        ASSERT_NE(zone, nullptr);
        zone->OnInteractEnter();
    }
    static std::string PlateText(const Room& room) {
        const Engine::Text* text = room.roomNoText.get();
        return text ? text->text() : "(no plate)";
    }
    static bool Contains(const std::vector<Engine::Handle<Room>>& list, const Room* room) {
        return std::find(list.begin(), list.end(), room) != list.end();
    }
    // Lists every pool that holds the room, in a fixed order and with a blank after each name.
    // "all " alone is an occupied room, "" one that is not open yet, and a room left in two pools
    // at once would show both names.
    std::string Pools(const Room* room) const {
        std::string in;
        if (Contains(manager->allRooms, room)) in += "all ";
        if (Contains(manager->emptyRooms, room)) in += "empty ";
        if (Contains(manager->reservedRooms, room)) in += "reserved ";
        if (Contains(manager->servicedRooms, room)) in += "serviced ";
        return in;
    }
    int Piled(const Room* room) const {
        const MoneyDropZone* zone = room->moneyDropZone.get();
        const ProductStack* pile = zone ? zone->productStack.get() : nullptr;
        // -1 marks a missing pile, so it cannot pass for an empty one, which gives 0.
        return pile ? pile->CurrentObjCount() : -1;
    }

    // The first member is destroyed last, so the economy values are put back after everything else
    // in the fixture is gone.
    ProductValues restore;
    std::unique_ptr<Engine::World> world;
    RoomManager* manager = nullptr;
    Floor* storey = nullptr;
    LimitedMultiTypeStack* stack = nullptr;
    std::vector<Room*> rooms;
    std::vector<Unlockable*> zones;
};

// ---- numbers, prices and keys

struct PriceCase {
    int storey;
    std::string roomNo;
    int price;
    std::string roomNoText, eventId;
};

// The storey is put in front of the number as it stands: storey 3 and "02" give "302", and an
// empty number leaves just "1". On the first storey the number picks the price by index, so "03"
// reads entry 2 of the table; text that is no number costs nothing.
TEST_F(RoomTest, PriceEventIdAndRoomNumberFollowStoreyAndNumber) {
    const PriceCase cases[] = {
        {1, "01", Prices::CustomRoomPrices[0], "101", "1_Room_01"},
        {1, "03", Prices::CustomRoomPrices[2], "103", "1_Room_03"},
        {2, "01", 0, "201", "2_Room_01"},
        {3, "02", Prices::RoomPrice(3, 2), "302", "3_Room_02"},
        {1, "x1", 0, "1x1", "1_Room_x1"},
        {1, "", 0, "1", "1_Room_"},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE("storey " + std::to_string(c.storey) + " room '" + c.roomNo + "'");
        // Without a world, Load makes a new one instead of reloading the scene of the previous
        // case.
        world.reset();
        Load({{c.roomNo}}, c.storey);
        Room* room = rooms[0];
        EXPECT_EQ(room->Price(), c.price);
        EXPECT_EQ(room->EventId(), c.eventId);
        EXPECT_EQ(room->RoomNo(), c.roomNoText);
    }
}

TEST_F(RoomTest, AFirstStoreyNumberBeyondThePriceTableCostsNothingInsteadOfReadingPastIt) {
    Load({{"07"}});
    EXPECT_EQ(rooms[0]->Price(), 0);
}

// ---- pools

TEST_F(RoomTest, ARoomJoinsThePoolsOnlyOnceBoughtAndMovesThroughThemInOrder) {
    Load({{"02"}, {"03"}});
    Room* room = rooms[0];
    EXPECT_EQ(Pools(room), "") << "not bought yet";
    // True although the manager knows no room at all, so it must not be read as proof that some
    // room is reserved.
    EXPECT_TRUE(manager->AllReserved());
    EXPECT_EQ(manager->GetRandomEmptyRoom(), nullptr);

    Buy(0);
    world->Step();
    EXPECT_EQ(Pools(room), "all empty ");
    EXPECT_EQ(Pools(rooms[1]), "");
    EXPECT_FALSE(manager->AllReserved());

    manager->ReserveRoom(room);
    EXPECT_EQ(Pools(room), "all reserved ");
    EXPECT_TRUE(manager->AllReserved());
    EXPECT_EQ(manager->GetRandomEmptyRoom(), nullptr);

    manager->ServiceRoom(room);
    EXPECT_EQ(Pools(room), "all serviced ");
    EXPECT_TRUE(manager->AllServiced());

    // The number on the bag must match the room: storey 1 and "02" make "102".
    stack->MultiTypeStack()->Insert(Bag("102"));
    Enter(*room);
    EXPECT_TRUE(room->IsOccupied) << "set at once by the door's routine";
    EXPECT_EQ(Pools(room), "all serviced ") << "settling until the next frame";
    world->Step();
    EXPECT_EQ(Pools(room), "all ");
    // The occupied room has left the serviced pool but still counts in allRooms, so not all rooms
    // are serviced any more.
    EXPECT_FALSE(manager->AllServiced());

    Wait(Product::RoomProcessTime + 0.1);
    EXPECT_EQ(Pools(room), "all empty ");
    EXPECT_FALSE(room->IsOccupied);
}

TEST_F(RoomTest, ARoomBoughtWhileAGroupWaitsIsTheOneTheNextSpawnGets) {
    Load({{"02"}});
    ASSERT_TRUE(manager->AllReserved());
    Buy(0);
    EXPECT_TRUE(manager->AllReserved()) << "joins on its first active frame";
    world->Step();
    EXPECT_EQ(manager->GetRandomEmptyRoom(), rooms[0]);
    EXPECT_EQ(Pools(rooms[0]), "all empty ") << "picking does not remove it";
}

TEST_F(RoomTest, RandomEmptyRoomReachesEveryEmptyRoomAndSkipsTakenOnes) {
    Load({{"01"}, {"02"}, {"03"}});
    Buy(1);
    Buy(2);
    world->Step();
    // Room 01 was never bought here; the price table makes it free, which is why three rooms are
    // empty after two purchases.
    ASSERT_EQ(manager->emptyRooms.size(), 3u) << "room 01 is free and opens by itself";
    manager->ReserveRoom(rooms[1]);
    std::vector<int> picked(3, 0);
    // Two rooms remain to pick from. With even odds, the chance of missing one of them in 300
    // draws is far too small to matter.
    for (int i = 0; i < 300; ++i) {
        Room* room = manager->GetRandomEmptyRoom();
        ASSERT_NE(room, nullptr);
        ++picked[static_cast<std::size_t>(std::find(rooms.begin(), rooms.end(), room) - rooms.begin())];
    }
    EXPECT_GT(picked[0], 0);
    EXPECT_EQ(picked[1], 0);
    EXPECT_GT(picked[2], 0);
}

// ---- stays

struct StayCase {
    RoomType type;
    float processTime, day;
    // `payments` is the number of full days in a stay: 10 / 1.5 = 6.67 gives 6, 5 / 1.5 = 3.33
    // gives 3, and 1 / 1.5 gives none.
    int payments, each;
};

TEST_F(RoomTest, AStayPaysTheRoomsValueOncePerDayOntoItsPile) {
    const StayCase cases[] = {
        {RoomType::Room, 10.0f, 1.5f, 6, Product::BaseRoomValue},
        {RoomType::KingSuite, 10.0f, 1.5f, 6, Product::KingSuiteValue},
        {RoomType::HoneyMoonSuite, 10.0f, 1.5f, 6, Product::HoneyMoonSuiteValue},
        {RoomType::Room, 5.0f, 1.5f, 3, Product::BaseRoomValue},
        {RoomType::Room, 1.0f, 1.5f, 0, Product::BaseRoomValue},
    };
    for (const StayCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " stay " + std::to_string(c.processTime));
        // Set before the scene is loaded, so every part of the room sees the same values from its
        // first frame.
        Product::RoomProcessTime = c.processTime;
        Product::DayDuration = c.day;
        world.reset();
        Load({{"01", c.type}});
        Room* room = rooms[0];
        Deliver(room);
        // Half a day is 0.75 s, which still falls inside the shortest stay of 1 s, so the bar must
        // be partly filled in each case.
        Wait(c.day * 0.5);
        EXPECT_EQ(Piled(room), 0) << "nothing before the first day ends";
        const Engine::UIImage* bar = room->dayFillBar.get();
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(bar->fillAmount(), 0.0f);
        EXPECT_LT(bar->fillAmount(), 1.0f);
        Wait(c.processTime + 0.5);
        EXPECT_EQ(Piled(room), c.payments);
        // The pile counts payments and the storey adds up their value, so a right number of wrong
        // amounts is caught here.
        EXPECT_EQ(storey->TotalAccumulatedMoneyOnFloor(), c.payments * c.each);
        // The 10 s stay ends 1 s into its seventh day; the bar must drop back to empty instead of
        // stopping part-way.
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
        EXPECT_EQ(Pools(room), "all empty ");
        // Another two days' worth of time, in which a day counter that kept running would pay
        // again.
        Wait(3.0);
        EXPECT_EQ(Piled(room), c.payments) << "an empty room pays nothing";
    }
}

TEST_F(RoomTest, EachDayPaysTheValueOfItsMomentSoABookingRaiseCountsFromTheNextDay) {
    Load({{"01"}});
    Deliver(rooms[0]);
    Wait(Product::DayDuration * 2 + 0.1);  // two days at the old value
    ASSERT_EQ(Piled(rooms[0]), 2);
    // Taken after two payments, so the difference below holds only what was paid after the raise.
    const int before = storey->TotalAccumulatedMoneyOnFloor();
    Product::BaseRoomValue += 10;
    Wait(Product::RoomProcessTime);
    // Four payments are left of the six in a stay, and each of them must already use the raised
    // value.
    EXPECT_EQ(storey->TotalAccumulatedMoneyOnFloor() - before, 4 * Product::BaseRoomValue);
}

TEST_F(RoomTest, AfterAStayTheRestPlacesAreFreeAndThePlateShowsTheNumberAgain) {
    Load({{"01"}});
    Room* room = rooms[0];
    // Takes both places, the bed and the sofa, before the stay begins, so that its end has
    // something to give back.
    RestPlace first = room->GetAvailableRestPlace();
    RestPlace second = room->GetAvailableRestPlace();
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(room->availableRestPlaces.empty());
    EXPECT_FALSE(room->GetAvailableRestPlace().restPosition) << "none left: an empty place, no crash";
    Deliver(room);
    EXPECT_EQ(PlateText(*room), "FULL");
    Wait(Product::RoomProcessTime + 0.5);
    EXPECT_EQ(room->availableRestPlaces.size(), room->restPlaces.size());
    EXPECT_EQ(PlateText(*room), "101");
    EXPECT_EQ(room->roomNoBackground->color, room->availableColor);
}

struct PlateCase {
    const char* step;
    // Names the room's colour field instead of copying a colour, so the check follows whatever
    // value the room itself holds.
    Engine::Color Room::*colour;
    const char* text;
};

TEST_F(RoomTest, ThePlateShowsEachConditionsColourAndText) {
    Load({{"01"}});
    Room* room = rooms[0];
    const PlateCase cases[] = {
        {"reserved by the porter", &Room::reservedColorForPlayer, "101"},
        {"reserved by a bellboy", &Room::reservedColorForHelper, "101"},
        {"settling", &Room::settlingColor, "101"},
        {"full", &Room::fullColor, "FULL"},
        {"available", &Room::availableColor, "101"},
    };
    // The steps run one after another on the same room, so each also has to undo the last;
    // "available" must replace "FULL" with the number.
    for (const PlateCase& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string step = c.step;
        if (step == "reserved by the porter") room->SetReservedVisuals(StackUser::Player);
        if (step == "reserved by a bellboy") room->SetReservedVisuals(StackUser::BellBoy);
        if (step == "settling") room->SetSettling();
        if (step == "full") room->SetFull();
        if (step == "available") room->SetAvailable();
        // The colour fades over this duration, so it can be compared only once the tween has
        // ended.
        Wait(Room::kPlateTweenDuration + 0.05);
        EXPECT_EQ(room->roomNoBackground->color, room->*c.colour);
        EXPECT_EQ(PlateText(*room), c.text);
    }
}

// ---- luggage hand-over

TEST_F(RoomTest, ADropZoneTakesOnlyItsRoomsLuggageFromTheStack) {
    Load({{"01"}, {"02"}});
    Buy(1);
    world->Step();
    Luggage* for101 = Bag("101");
    Luggage* for102 = Bag("102");
    stack->MultiTypeStack()->Insert(for101);
    stack->MultiTypeStack()->Insert(for102);
    // Both rooms are ready for their guests, so only the number on the bag can decide which of
    // them gets occupied.
    for (Room* room : rooms) {
        manager->ReserveRoom(room);
        manager->ServiceRoom(room);
    }
    int dropped = 0;
    LuggageDropZone* zone = rooms[1]->LuggageDropZone();
    ASSERT_NE(zone, nullptr);
    zone->OnLuggageDropped.Add(this, [&dropped] { ++dropped; });
    Enter(*rooms[1]);
    world->Step();
    EXPECT_EQ(stack->ObjCount(), 1);
    // Taking the remaining bag out by its number proves that the zone removed the right one and
    // not just any.
    EXPECT_EQ(stack->Pop(std::string("101")), for101);
    EXPECT_EQ(Pools(rooms[1]), "all ");
    EXPECT_EQ(Pools(rooms[0]), "all serviced ");
    EXPECT_EQ(dropped, 1);

    Enter(*rooms[1]);
    world->Step();
    // The event tells that the zone was entered, not that a bag changed hands; a listener must not
    // count bags with it.
    EXPECT_EQ(dropped, 2) << "raised without luggage for the room too";
    EXPECT_EQ(Pools(rooms[0]), "all serviced ");
}

// ---- unlocking and restarts

TEST_F(RoomTest, BuyingARoomSendsRoomUnlockedAndRestoringItSendsNothing) {
    Load({{"02"}, {"03", RoomType::KingSuite}});
    Buy(0);
    Buy(1);
    // Other events may be sent as well, so only those about unlocked rooms are picked out, in the
    // order of the purchases.
    std::vector<Engine::AnalyticsEvent> sent;
    for (const Engine::AnalyticsEvent& e : Engine::PublisherSdk::Events())
        if (e.name == "room_unlocked") sent.push_back(e);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(
        Engine::PublisherSdk::ToJsonLine(sent[0]).find("\"unlockType\":\"Currency\"") != std::string::npos,
        true)
        << Engine::PublisherSdk::ToJsonLine(sent[0]);
    EXPECT_NE(Engine::PublisherSdk::ToJsonLine(sent[1]).find("\"roomType\":\"KingSuite\""),
              std::string::npos);
    EXPECT_NE(Engine::PublisherSdk::ToJsonLine(sent[1]).find("\"unlockType\":\"Ads\""), std::string::npos);
    // Sent as the number 3, without the leading zero of "03".
    EXPECT_NE(Engine::PublisherSdk::ToJsonLine(sent[1]).find("\"roomNumber\":3"), std::string::npos);
    for (Unlockable* zone : zones) zone->Save();

    // Cleared between saving and reloading, so the loop below sees only what the restored scene
    // sends.
    Engine::PublisherSdk::ClearEvents();
    Load({{"02"}, {"03", RoomType::KingSuite}});
    for (const Engine::AnalyticsEvent& e : Engine::PublisherSdk::Events()) EXPECT_NE(e.name, "room_unlocked");
    for (Room* room : rooms) {
        EXPECT_TRUE(room->gameObject()->activeSelf());
        // A restored room must stand at full size after loading.
        EXPECT_EQ(room->transform()->localScale().x, 1.0f);
        EXPECT_EQ(Pools(room), "all empty ");
    }
}

TEST_F(RoomTest, ARestartInTheMiddleOfAStayKeepsTheRoomBoughtAndPaysNothingMore) {
    Load({{"02"}});
    Buy(0);
    world->Step();
    Deliver(rooms[0]);
    Wait(Product::DayDuration * 2 + 0.1);
    ASSERT_EQ(Piled(rooms[0]), 2);
    // Only the unlock zone is saved before the restart; nothing here stores the stay.
    zones[0]->Save();

    Load({{"02"}});
    Room* room = rooms[0];
    EXPECT_TRUE(zones[0]->IsUnlocked);
    EXPECT_FALSE(room->IsOccupied) << "occupancy is not saved";
    EXPECT_EQ(Pools(room), "all empty ");
    EXPECT_EQ(PlateText(*room), "102");
    // Longer than a whole stay, so a day routine that had survived the reload would have paid by
    // now.
    Wait(Product::RoomProcessTime + 1.0);
    EXPECT_EQ(Piled(room), 0) << "the interrupted stay does not pay again";
    EXPECT_EQ(storey->TotalAccumulatedMoneyOnFloor(), 0);
}

}  // namespace
}  // namespace Halcyra::GamePlay::RoomSystem
