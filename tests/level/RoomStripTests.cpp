/*
 * Drives the room number strip of the real HUD and checks its order, its sliding and its growth.
 * The fixture builds 27 rooms, and tests feed them to the strip through AddNewRoom, then step the
 * world so that animations can finish before positions and sizes are read. Row order is checked at
 * once, without stepping. Rest positions and sizes are compared with the strip's own constants and
 * starting values, so the layout can move without changing most checks. Tests that loop over
 * several sizes must empty and shrink the strip between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "framework/ui/InGameUI.h"
#include "framework/ui/PromptManager.h"
#include "game/floors/Floor.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomNumberHolder.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "level/HudBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using GamePlay::RoomSystem::Room;
using GamePlay::RoomSystem::RoomNumberHolder;
using GamePlay::RoomSystem::RoomNumbersScrollUI;

// The shipped HUD with rooms 01 to 09 on storeys 1 to 3 (not bought: only their numbers count).
class RoomStripTest : public ::testing::Test {
protected:
    // The scene callback fills rooms storey by storey, an order that RoomOf depends on. A fatal
    // failure in SetUp keeps the test body from running, so tests use strip without checking it
    // again.
    void SetUp() override {
        world.RegisterScene("Hud", [this](Engine::Scene&) {
            BuildHud(*GameObject::Create("UISystems"));
            for (int storeyNumber = 1; storeyNumber <= 3; ++storeyNumber) {
                GameObject* storey = GameObject::Create("Storey");
                storey->AddComponent<GamePlay::FloorSystem::Floor>()->floorId = storeyNumber;
                for (int n = 1; n <= 9; ++n) {
                    auto* room = GameObject::Create("Room", storey->transform())->AddComponent<Room>();
                    room->roomNo = "0" + std::to_string(n);
                    rooms.push_back(room);
                }
            }
        });
        world.LoadScene("Hud");
        world.Step();
        auto* inGame = world.FindFirstObjectByType<Zember::Ostrin::UI::InGameUI>(true);
        ASSERT_NE(inGame, nullptr);
        strip = inGame->RoomNumbersScrollUI<RoomNumbersScrollUI>();
        ASSERT_NE(strip, nullptr);
    }
    Room* RoomOf(int number) {
        // Turns a number into its place in rooms: 305 gives (3 - 1) * 9 + 5 - 1 = 22, and 101
        // gives 0. Valid for storeys 1 to 3 with rooms 01 to 09; other numbers are not checked.
        return rooms[static_cast<std::size_t>((number / 100 - 1) * 9 + number % 100 - 1)];
    }
    // Numbers in the order of the page's children, which is the order under test, so nothing is
    // sorted here. Inactive rows and children without a holder are passed over.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        const Engine::Transform* page = Part(strip->page).transform();
        for (int i = 0; i < page->childCount(); ++i) {
            const GameObject* row = page->GetChild(i)->gameObject();
            const auto* holder = row->GetComponent<RoomNumberHolder>();
            if (holder && row->activeSelf()) shown.push_back(holder->CurrentNumber);
        }
        return shown;
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    // The part, or a stand-in that fails the comparison loudly enough when it is missing.
    static const Engine::RectTransform& Part(const Engine::Handle<Engine::RectTransform>& part) {
        // Static because a reference to it is returned. A missing part is recorded as a failure
        // and the test goes on with default values instead of dereferencing null.
        static const Engine::RectTransform missing;
        EXPECT_TRUE(part) << "strip part missing";
        return part ? *part.get() : missing;
    }
    float PanelX() const { return Part(strip->panelHolder).anchoredPosition.x; }

    // Each step is a hundredth of a second, so Wait(40) covers 0.4 seconds and Wait(60) covers
    // 0.6. Slower animations would need longer waits in the tests.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.01)};
    // These pointers, like strip, do not own anything: the objects belong to the world and live as
    // long as it does.
    std::vector<Room*> rooms;
    RoomNumbersScrollUI* strip = nullptr;
};

TEST_F(RoomStripTest, EntriesShowInAscendingOrderAndTheLastOneClosingSlidesTheStripOut) {
    EXPECT_FLOAT_EQ(PanelX(), RoomNumbersScrollUI::PanelHolderOutTargetAnchorPosX);
    // Added out of order on purpose, so that the ascending result cannot come from insertion
    // order.
    for (int number : {305, 102, 201}) strip->AddNewRoom(RoomOf(number));
    EXPECT_EQ(Shown(), (std::vector<int>{102, 201, 305}));
    Wait(40);
    EXPECT_FLOAT_EQ(PanelX(), strip->firstPanelPos.x);

    // The rooms' own event is raised and the strip is not called, so this also proves that the
    // strip listens to rooms it was given. The longer wait leaves time for the entries to close
    // and then for the panel to slide out.
    for (int number : {305, 102, 201}) RoomOf(number)->OnRoomOccupied.Invoke();
    Wait(60);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(strip->activeNumberHolderCount, 0);
    EXPECT_FLOAT_EQ(PanelX(), RoomNumbersScrollUI::PanelHolderOutTargetAnchorPosX);
}

TEST_F(RoomStripTest, APromptSlidesTheStripOutAndClosingItSlidesItBack) {
    strip->AddNewRoom(RoomOf(101));
    Wait(40);
    auto* prompts = Zember::Ostrin::UI::PromptManager::Instance();
    ASSERT_NE(prompts, nullptr);
    prompts->OpenPrompt();
    Wait(40);
    EXPECT_FLOAT_EQ(PanelX(), RoomNumbersScrollUI::PanelHolderOutTargetAnchorPosX);
    // Adding a room normally slides the strip in, as in the test above; an open prompt has to win
    // over that.
    strip->AddNewRoom(RoomOf(102));
    Wait(40);
    EXPECT_FLOAT_EQ(PanelX(), RoomNumbersScrollUI::PanelHolderOutTargetAnchorPosX)
        << "stays out under the prompt";
    prompts->ClosePrompt();
    Wait(40);
    EXPECT_FLOAT_EQ(PanelX(), strip->firstPanelPos.x);
}

// Number of entries, and how much taller than its starting height each part should then be.
struct GrowCase {
    int entries;
    float grow;
};

// The expected growth is 55 for each entry beyond three, capped at 750. Five entries give 2 * 55 =
// 110; seventeen would give 14 * 55 = 770 and are held at 750, as are twenty.
TEST_F(RoomStripTest, ATapEnlargesFromFourEntriesOnByFiftyFivePerEntryUpToSevenHundredFifty) {
    const GrowCase cases[] = {{3, 0}, {4, 55}, {5, 110}, {17, 750}, {20, 750}};
    for (const GrowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        // Clears what the previous case left, so that four entries really means four and not three
        // plus four. The wait lets the closing finish before the strip is sized down.
        for (const auto& entry : strip->roomNumberHolders)
            if (RoomNumberHolder* holder = entry.get(); holder && holder->currentRoom)
                holder->EmptyRoomScroll();
        Wait(60);
        strip->SizeDownRoomUI();
        Wait(40);
        for (int i = 0; i < c.entries; ++i) strip->AddNewRoom(rooms[static_cast<std::size_t>(i)]);
        strip->SizeUpRoomUI();
        Wait(40);
        // With three entries the request to enlarge must be refused, so the flag stays false and
        // the sizes stay at their start.
        EXPECT_EQ(strip->isBigSize, c.grow > 0);
        // Measured from the starting size and not from the previous case, so growth that piled up
        // over repeated enlargements would show. The page, scroll area and scroll bar must all
        // grow by the same amount.
        EXPECT_FLOAT_EQ(Part(strip->page).sizeDelta.y, strip->pageFirstDelta.y + c.grow);
        EXPECT_FLOAT_EQ(Part(strip->scrollArea).sizeDelta.y, strip->scrollAreaFirstDelta.y + c.grow);
        EXPECT_FLOAT_EQ(Part(strip->scrollBar).sizeDelta.y, strip->scrollBarFirstDelta.y + c.grow);
    }
}

// Each enlargement step is one entry: the list shows three entries, every step shows one more,
// and the card grows with the list, so the last entry is never drawn past it.
TEST_F(RoomStripTest, EnlargedItShowsEveryEntryInsideItsCard) {
    const auto* column = Part(strip->scrollArea).gameObject()->GetComponent<Engine::ScrollColumn>();
    const auto* entry =
        Part(strip->page).transform()->GetChild(0)->gameObject()->GetComponent<Engine::RectTransform>();
    ASSERT_TRUE(column && entry);
    const float spacing = column->spacing;
    // Distance from the top of one row to the top of the next. It has to equal the growth step, or
    // each enlargement would reveal more or less than one row.
    const float pitch = entry->sizeDelta.y + spacing;
    EXPECT_FLOAT_EQ(pitch, RoomNumbersScrollUI::HeightIncreaseRate);
    const auto fits = [&](int entries) {
        // A list of n rows has n - 1 gaps, so one spacing is taken off: four rows take 4 * pitch
        // less one spacing. The area's height is read at each call, so the same check serves
        // before and after enlarging.
        return entries * pitch - spacing <= Part(strip->scrollArea).sizeDelta.y + 0.01f;
    };
    EXPECT_TRUE(fits(3));
    EXPECT_FALSE(fits(4)) << "the fourth needs the enlargement";
    for (int entries : {4, 6, 9}) {
        SCOPED_TRACE(std::to_string(entries) + " entries");
        for (int i = 0; i < entries; ++i) strip->AddNewRoom(rooms[static_cast<std::size_t>(i)]);
        strip->SizeUpRoomUI();
        Wait(40);
        EXPECT_TRUE(fits(entries));
        const Engine::RectTransform& area = Part(strip->scrollArea);
        // The area's offset is negative downwards, so negating it and adding the height gives its
        // lower edge measured from the card's top: an offset of -60 and a height of 200 would end
        // at 260.
        EXPECT_LE(-area.anchoredPosition.y + area.sizeDelta.y, Part(strip->panelHolder).sizeDelta.y)
            << "the list ends inside the card";
        strip->SizeDownRoomUI();
        Wait(40);
        // Checked while the entries are still held, so the card shrinks because of SizeDownRoomUI
        // and not because the list emptied.
        EXPECT_FLOAT_EQ(Part(strip->panelHolder).sizeDelta.y, strip->panelFirstDelta.y);
        for (const auto& held : strip->roomNumberHolders)
            if (RoomNumberHolder* holder = held.get(); holder && holder->currentRoom)
                holder->EmptyRoomScroll();
        Wait(60);
    }
}

TEST_F(RoomStripTest, MoreCollectionsThanEntriesLeaveTheExtraRoomsOut) {
    for (Room* room : rooms) strip->AddNewRoom(room);
    // Expects the smaller of the capacity and the 27 rooms offered, so the test stays valid if the
    // capacity is changed to either side of that number.
    EXPECT_EQ(Shown().size(),
              static_cast<std::size_t>(RoomNumbersScrollUI::kDefaultHolderCapacity) < rooms.size()
                  ? static_cast<std::size_t>(RoomNumbersScrollUI::kDefaultHolderCapacity)
                  : rooms.size());
    // Rooms that found no free entry must not be counted either, or the count would not get back
    // to zero when the shown ones close.
    EXPECT_EQ(strip->activeNumberHolderCount, static_cast<int>(Shown().size()));
}

}  // namespace
}  // namespace Halcyra::Level
