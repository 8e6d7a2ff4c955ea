/*
 * Publishes the tutorial's state as virtual fields under "Tutorial". The fields about guides look
 * up the FTUEManager at each read and hand pointers to its members to ShownList, which turns the
 * visible ones into one comma-separated string. The progress flags and the collected and dropped
 * lists come from the preferences instead, so they don't depend on a manager. A missing manager
 * gives false, 0 or an empty list, and "none" for the camera.
 */
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/inspect/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/FloorType.h"
#include "game/tutorial/FTUEManager.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {
namespace {

using Engine::InspectValue;
using Prefs = Zember::Ostrin::PlayerPrefKeys;
using Tutorial::FTUEManager;
using Guide = Engine::Handle<Engine::GameObject> FTUEManager::*;

// Inactive managers count: a finished tutorial switches its own object off.
const FTUEManager* Manager() {
    // Returns null both when no world is open and when the world holds no manager, so each caller
    // has to test the result before using it.
    Engine::World* w = Engine::World::CurrentOrNull();
    return w ? w->FindFirstObjectByType<FTUEManager>(true) : nullptr;
}

// Needs the object to be active together with its parents, so a guide that is switched on inside a
// switched-off tutorial object isn't shown. An unset handle isn't shown either.
bool Shown(const Engine::Handle<Engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// The names of the shown ones among `guides`, in the given order, comma-separated.
InspectValue ShownList(const std::vector<std::pair<const char*, Guide>>& guides) {
    // Each entry pairs a script name with a pointer to a member, so the lists can be written down
    // before a manager exists and are applied to whichever one is found. With goDown and roomUI
    // visible, listed as roomUI then goDown, the result is "roomUI,goDown".
    std::string shown;
    if (const FTUEManager* m = Manager())
        for (const auto& [name, field] : guides)
            if (Shown(m->*field)) shown += (shown.empty() ? "" : ",") + std::string(name);
    return InspectValue(shown);
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
InspectValue KindsWith(bool (*flag)(GamePlay::FloorSystem::FloorType)) {
    using GamePlay::FloorSystem::FloorType;
    // Tests four floor types in this fixed order and leaves ROOMS out. If the flag holds for POOL
    // and GYM, the result is the names of those two, POOL first, joined by a comma.
    std::string kinds;
    for (FloorType type : {FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::GYM})
        if (flag(type)) kinds += (kinds.empty() ? "" : ",") + GamePlay::FloorSystem::ToString(type);
    return InspectValue(kinds);
}

}  // namespace

void RegisterTutorialFields() {
    using Engine::Inspector;
    // A manager that exists but is switched off reads false, just like no manager, because
    // Manager() finds inactive ones too.
    Inspector::RegisterVirtual("Tutorial", "active", [] {
        const FTUEManager* m = Manager();
        return InspectValue(m && m->gameObject()->activeInHierarchy());
    });
    // A missing manager also reads as step 0, so 0 alone doesn't prove that a manager is present.
    Inspector::RegisterVirtual("Tutorial", "step", [] {
        const FTUEManager* m = Manager();
        return InspectValue(m ? m->CurrentStep() : 0);
    });
    Inspector::RegisterVirtual("Tutorial", "walking", [] {
        const FTUEManager* m = Manager();
        return InspectValue(m && m->IsWalking());
    });
    Inspector::RegisterVirtual("Tutorial", "cartPulsing", [] {
        const FTUEManager* m = Manager();
        return InspectValue(m && m->IsCartPulsing());
    });
    Inspector::RegisterVirtual("Tutorial", "arrows", [] {
        return ShownList({{"collectSuitcases", &FTUEManager::collectSuitcasesArrow},
                          {"roomUI", &FTUEManager::roomUIArrow},
                          {"dropSuitcaseLeftRoom", &FTUEManager::dropSuitcaseLeftRoomArrow},
                          {"unlockRoom", &FTUEManager::UnlockRoomArrow},
                          {"goDown", &FTUEManager::goDownArrow},
                          {"managerRooms", &FTUEManager::managerRoomsArrow},
                          {"useElevatorsToShortcuts", &FTUEManager::useElevatorsToShortcutsArrow}});
    });
    Inspector::RegisterVirtual("Tutorial", "overlays", [] {
        return ShownList({{"firstFloor", &FTUEManager::firstFloorGrayShader},
                          {"secondFloor", &FTUEManager::secondFloorGrayShader},
                          {"firstFloorFrontStair", &FTUEManager::firstFloorFrontStairGrayShader},
                          {"buildFloor", &FTUEManager::buildFloorGrayShader}});
    });
    Inspector::RegisterVirtual("Tutorial", "labels", [] {
        return ShownList({{"firstFloorText", &FTUEManager::firstFloorText},
                          {"secondFloorText", &FTUEManager::secondFloorText}});
    });
    Inspector::RegisterVirtual("Tutorial", "camera", [] {
        const InspectValue shown = ShownList({{"buildFloorCam", &FTUEManager::buildFloorCam},
                                              {"managerCam", &FTUEManager::managerCam},
                                              {"elevatorCam", &FTUEManager::elevatorCam}});
        // ShownList wraps a std::string in every case, which is why std::get can't throw here. An
        // empty list becomes "none", giving scripts a word to compare with; if several cameras
        // were active, all their names would be listed.
        return std::get<std::string>(shown).empty() ? InspectValue(std::string("none")) : shown;
    });
    Inspector::RegisterVirtual("Tutorial", "shown", [] {
        return ShownList({{"buildFloorObject", &FTUEManager::buildFloorObject},
                          {"firstFloorUnlockableObject", &FTUEManager::firstFloorUnlockableObject},
                          {"secondFloorObstacle", &FTUEManager::secondFloorObstacle}});
    });
    Inspector::RegisterVirtual("Tutorial", "otherRoomsShown", [] {
        const FTUEManager* m = Manager();
        // Starts false without a manager or with an empty room list, because "all shown" would
        // otherwise hold for no rooms at all. After that a single hidden or unset room is enough
        // to make the answer false.
        bool all = m && !m->firstFloorOtherRooms.empty();
        if (m)
            for (const auto& room : m->firstFloorOtherRooms) all = all && Shown(room);
        return InspectValue(all);
    });

    // The progress flags, under their preference names.
    const std::vector<std::pair<const char*, bool (*)()>> flags{
        {"IsLuggageFirstTimeCollected", &Prefs::IsLuggageFirstTimeCollected},
        {"IsFloorBuildShowed", &Prefs::IsFloorBuildShowed},
        {"IsFirstFloorBuilded", &Prefs::IsFirstFloorBuilded},
        {"IsAchievedSecondFloor", &Prefs::IsAchievedSecondFloor},
        {"IsGuestAccompanied", &Prefs::IsGuestAccompanied},
        {"IsFirstRoomUnlocked", &Prefs::IsFirstRoomUnlocked},
        {"CanManagersShow", &Prefs::CanManagersShow},
        {"IsManagersShowed", &Prefs::IsManagersShowed},
        {"IsLuggageSecondTimeCollected", &Prefs::IsLuggageSecondTimeCollected},
        {"IsElevatorCamShowed", &Prefs::IsElevatorCamShowed},
        {"IsFTUEFirstSequenceCompleted", &Prefs::IsFTUEFirstSequenceCompleted},
        {"IsFTUECompleted", &Prefs::IsFTUECompleted},
    };
    // The function pointer is copied into the reader, so the local table may go away when this
    // function returns. The preference is read on each call, not once here.
    for (const auto& [name, flag] : flags)
        Inspector::RegisterVirtual("Tutorial", name, [flag] { return InspectValue(flag()); });
    Inspector::RegisterVirtual("Tutorial", "collected", [] {
        return KindsWith([](GamePlay::FloorSystem::FloorType t) { return Prefs::GetIsCollected(t); });
    });
    Inspector::RegisterVirtual("Tutorial", "dropped", [] {
        return KindsWith([](GamePlay::FloorSystem::FloorType t) { return Prefs::GetIsDropped(t); });
    });
}

}  // namespace Halcyra::Level::Script
