/*
 * Covers the offices from the level file to desks that work. The loader tests check the shipped
 * offices, a document without the section, and a table of single faults. The build tests create
 * the panels first, then the hotel structure and the offices, because the offices connect desks,
 * cameras and controllers to panels that must already exist. One test follows these links for free
 * offices, the other puts a price on the manager's office and watches its desk before and after
 * the unlock.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/HotelNameUI.h"
#include "game/management/HrController.h"
#include "game/management/HrControllerUI.h"
#include "game/management/ManagementUITrigger.h"
#include "game/management/ManagerController.h"
#include "game/management/ManagerControllerUI.h"
#include "game/management/UpgradeList.h"
#include "game/unlocks/Unlockable.h"
#include "level/OfficePanelBuilder.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/OfficeBuilder.h"
#include "level/hotel/StaffBuilder.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;
using namespace LevelFileTesting;
using namespace GamePlay::HotelManagement;

TEST(OfficeLevelFile, TheHotelHasItsThreeOfficesAndSigns) {
    auto level = LevelFileLoader::FromJson(HotelDocument());
    ASSERT_TRUE(level) << level.error();
    const LevelOffices& s = level.value().offices;
    // The order below matters beyond this test: the table of faults counts on the manager at index
    // 0, HR at 1 and finance at 2.
    ASSERT_EQ(s.offices.size(), 3u);
    EXPECT_EQ(s.offices[0].kind, OfficeKind::Manager);
    EXPECT_EQ(s.offices[1].kind, OfficeKind::Hr);
    EXPECT_EQ(s.offices[2].kind, OfficeKind::Finance);
    // The same limit reappears in the build test as the character limit of the name's input field.
    EXPECT_EQ(s.nameLengthLimit, 16);
    EXPECT_FLOAT_EQ(s.moneyPerStar, 500.0f);
}

TEST(OfficeLevelFile, AbsentSectionMeansNoOffices) {
    json doc = HotelDocument();
    // The section may be left out as a whole. Once it is there, parts such as nameSign are
    // required, as the NoNameSign row shows.
    doc.erase("offices");
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level.value().offices.offices.empty());
}

// An empty subclass that gives the table below its own suite.
class OfficeLevelFileBad : public BadLevelFileTest {};

TEST_P(OfficeLevelFileBad, ReportsTheFieldWithItsPath) {
    // Called without a section, so each change receives the whole document.
    ExpectRefused();
}

// The rows on duplicates copy a value from an earlier office into a later one, and the error names
// the later one. EventIdOfAnotherZone, for example, gives the finance office at index 2 the id
// that HR has at index 1.
const BadLevelCase kBadOffices[] = {
    {"UnknownKind", [](json& d) { d["offices"]["list"][0]["kind"] = "spa"; },
     "offices.list[0].kind: must be \"manager\", \"hr\" or \"finance\""},
    // Two HR offices would share one set of saved levels and hire the same bellboys twice.
    {"KindTwice", [](json& d) { d["offices"]["list"][1]["kind"] = "manager"; },
     "offices.list[1].kind: \"manager\" is used twice"},
    {"NameOfAnotherZone", [](json& d) { d["offices"]["list"][1]["name"] = "Manager Office"; },
     "offices.list[1].name: \"Manager Office\" is used twice"},
    {"EventIdOfAnotherZone", [](json& d) { d["offices"]["list"][2]["eventId"] = "HrOffice"; },
     "offices.list[2].eventId: \"HrOffice\" is used twice"},
    {"FlatDesk",
     [](json& d) {
         // A desk without height; the other two edges are valid, so the zero must be what is
         // refused.
         d["offices"]["list"][0]["desk"]["size"] = {1, 0, 1};
     },
     "offices.list[0].desk.size: every edge must be greater than 0"},
    {"NoCamera", [](json& d) { d["offices"]["list"][0].erase("camera"); }, "offices.list[0].camera: missing"},
    {"NoFurniture", [](json& d) { d["offices"]["list"][0]["pieces"] = json::array(); },
     "offices.list[0].pieces: expected at least 1 entry, got 0"},
    {"NameLimitZero", [](json& d) { d["offices"]["nameLengthLimit"] = 0; },
     "offices.nameLengthLimit: must be between 1 and 64"},
    {"FreeStars", [](json& d) { d["offices"]["moneyPerStar"] = 0; },
     "offices.moneyPerStar: must be greater than 0"},
    {"NoNameSign", [](json& d) { d["offices"].erase("nameSign"); }, "offices.nameSign: missing"},
    {"UnknownField", [](json& d) { d["offices"]["list"][0]["price"] = 5; },
     "offices.list[0].price: unknown field"},
};

// The names from the table become part of the test names through CaseName.
INSTANTIATE_TEST_SUITE_P(Table, OfficeLevelFileBad, ::testing::ValuesIn(kBadOffices), CaseName);

// The shipped offices, built as the game builds them: each desk opens its own panel and
// camera, the HR office hires the lobby's bellboys, the lines are as long as their tables.
class OfficeBuilderTest : public Testing::HotelFixture {
protected:
    // Turns a null pointer into an exception, which gtest reports as a failure of the running
    // test. ASSERT_NE cannot do this here, since it only works in functions returning void. It
    // allows long chains of links to be followed without a check at each one.
    template <class T>
    static T& Ref(T* target) {
        if (!target) throw std::logic_error("a part of the office is missing");
        return *target;
    }
    // Gives null both for a path that leads nowhere and for an object without the component, so
    // callers wrap the result in Ref.
    template <class T>
    T* Component(const std::string& path) {
        Engine::GameObject* go = world.Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(OfficeBuilderTest, WiresEachDeskToItsPanelAndCamera) {
    // Declared outside the callback because the checks after Open still need the panels.
    OfficePanels panels;
    Open([&] {
        // The panels come before the offices that open them, and the staff before the HR office
        // that hires them. Both results go into BuildOffices.
        Engine::GameObject* ui = Engine::GameObject::Create("UISystems");
        panels = BuildOfficePanels(*ui, level.offices.nameLengthLimit);
        const HotelFrame hotel = BuildHotelStructure(world, level);
        const StaffParts staff = BuildStaff(world, level, hotel);
        BuildOffices(world, level, hotel, panels, staff);
    });
    // Must stay below Open: the panel pointers are read at this point and would be empty any
    // earlier.
    const struct {
        const char* office;
        ManagementUI* panel;
    } desks[] = {{"Manager Office", panels.manager.get()},
                 {"HR Office", panels.hr.get()},
                 {"Finance Office", panels.finance.get()}};
    for (const auto& d : desks) {
        SCOPED_TRACE(d.office);
        const std::string root = std::string("Storey 0/Offices/") + d.office;
        ASSERT_NE(world.Find(root), nullptr);
        EXPECT_NE(world.Find(root)->GetComponent<GamePlay::UnlockSystem::Unlockable>(), nullptr);
        Engine::GameObject* desk = world.Find(root + "/Office/Desk");
        ASSERT_NE(desk, nullptr);
        auto* trigger = desk->GetComponent<ManagementUITrigger>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->managementUI.get(), d.panel);
        // The camera is a sibling of the office, not a part of it. For the manager the path ends
        // in "Offices/CM vcam Manager Office".
        EXPECT_EQ(trigger->managementCam.get(),
                  world.Find(std::string("Storey 0/Offices/CM vcam ") + d.office));
        ASSERT_NE(d.panel, nullptr);
        EXPECT_FALSE(d.panel->IsOpen()) << "closed until the porter stands on the desk";
    }
    auto& hr = Ref(Component<HrOffice::HrController>("Storey 0/Offices/HR Office/Office/Hr"));
    EXPECT_EQ(hr.agents.size(), 5u) << "the lobby's bellboys, in hiring order";
    // Compares addresses, so the panel must use this very controller and not a second one of the
    // same type.
    EXPECT_EQ(Ref(panels.hr.get()).hrController.get(), &hr);
    auto& manager =
        Ref(Component<ManagerOffice::ManagerController>("Storey 0/Offices/Manager Office/Office/Manager"));
    auto& managerPanel = Ref(panels.manager.get());
    EXPECT_EQ(managerPanel.managerController.get(), &manager);
    EXPECT_EQ(Ref(manager.playerCapacityUpgradeList.get()).TopLevel(), 3) << "as long as its table";
    EXPECT_EQ(managerPanel.hotelNameUI.get(), panels.hotelName.get());
    // One entry for each storey from 0 to 25, which makes 26.
    EXPECT_EQ(Ref(panels.finance.get()).financeUIFloors.size(), 26u);
    // This is nameLengthLimit from the level file, handed to BuildOfficePanels above.
    EXPECT_EQ(Ref(Ref(panels.hotelName.get()).inputField.get()).characterLimit, 16);
    EXPECT_NE(world.Find("Storey 0/Hotel Name Sign"), nullptr);
    EXPECT_NE(world.Find("Storey 0/Star Sign"), nullptr);
}

// Bought during play, an office is shrunk to nothing but loads with the scene; its desk must not
// open a panel before the purchase.
TEST_F(OfficeBuilderTest, ALockedOfficeHasNoDeskUntilBought) {
    // Set before the world is opened, because the zone takes its price while it is built. The
    // requirement checked below shows the 500 arriving there.
    RemoteSet::ConfigurableUnlockableData::ManagerRoomCost = 500;
    OfficePanels panels;
    Open([&] {
        Engine::GameObject* ui = Engine::GameObject::Create("UISystems");
        panels = BuildOfficePanels(*ui, level.offices.nameLengthLimit);
        const HotelFrame hotel = BuildHotelStructure(world, level);
        // No staff is built. An empty StaffParts is enough, as this test looks only at the
        // manager's zone and desk.
        BuildOffices(world, level, hotel, panels, StaffParts{});
    });
    auto& zone = Ref(Component<GamePlay::UnlockSystem::Unlockable>("Storey 0/Offices/Manager Office"));
    ASSERT_FALSE(zone.IsUnlocked);
    EXPECT_EQ(zone.requirements.front().requiredAmount, 500);
    Engine::GameObject& desk = Ref(world.Find("Storey 0/Offices/Manager Office/Office/Desk"));
    // The desk's own active flag is checked apart from the scale of the office around it, because
    // shrinking the parent does not switch the desk off.
    EXPECT_FALSE(desk.activeSelf());
    EXPECT_EQ(Ref(world.Find("Storey 0/Offices/Manager Office/Office")).transform()->localScale(),
              (Engine::Vector3{0, 0, 0}));
    // No step is run between the unlock and the checks, so the desk and the scale have to change
    // within the call itself.
    zone.InstantUnlock();
    EXPECT_TRUE(desk.activeSelf());
    EXPECT_EQ(Ref(world.Find("Storey 0/Offices/Manager Office/Office")).transform()->localScale(),
              (Engine::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace Halcyra::Level
