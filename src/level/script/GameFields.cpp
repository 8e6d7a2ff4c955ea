/*
 * Publishes named values of the running game to the Inspector, so that scripts can ask for them.
 * Registration stores small reader functions and reads nothing itself; each reader fetches its
 * object and value when it is called. Fields of a component type go through Register and receive
 * the instance, while RegisterVirtual serves values under a plain name, mostly from managers and
 * statics. Readers that look up a manager or a UI which may be absent answer with false, zero or
 * an empty string, so such a value can also mean that the object does not exist yet.
 */
#include "level/script/GameFields.h"

#include <mutex>

#include "engine/inspect/Inspector.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "game/config/EconomyTable.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorContactCountTrigger.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorManager.h"
#include "game/floors/FloorSelector.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestManager.h"
#include "game/guests/LuggageLoader.h"
#include "game/guests/WaitingRoomManager.h"
#include "game/monetization/RwManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/VariableJoystick.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/rooms/RoomNumberHolder.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "game/stairs/StairFader.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/hotel/HotelLevel.h"

namespace Halcyra::Level::Script {

// May be called repeatedly and from several threads: the first call registers and the others
// return once that is done. The readers outlive this function, so a lambda that needs a local here
// must capture it by value; a reference would dangle.
void RegisterGameFields() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Engine::InspectValue;
        using Engine::Inspector;
        using Zember::Ostrin::Economy::GameEconomy;
        Inspector::RegisterVirtual("GameEconomy", "PlayerMoney",
                                   [] { return InspectValue(GameEconomy::PlayerMoney()); });
        Inspector::RegisterVirtual("GameEconomy", "CumulativeMoney",
                                   [] { return InspectValue(GameEconomy::CumulativeMoney()); });
        Inspector::RegisterVirtual(
            "Level", "current", [] { return InspectValue(Zember::Ostrin::PlayerPrefKeys::CurrentLevel()); });
        using GamePlay::FloorSystem::FloorManager;
        // Looks the manager up on each read, so it follows a manager that is created or replaced
        // after registration. A result of 0 means either storey 0 or no manager.
        const auto currentFloor = [] {
            const FloorManager* m = FloorManager::Instance();
            return InspectValue(m ? m->currentFloor : 0);
        };
        // The same reader under two names, so that both give the same number.
        Inspector::RegisterVirtual("Hotel", "currentStorey", currentFloor);
        Inspector::RegisterVirtual("FloorManager", "currentFloor", currentFloor);
        Inspector::RegisterVirtual("FloorManager", "TotalMoneyOnHotel", [] {
            const FloorManager* m = FloorManager::Instance();
            return InspectValue(m ? m->TotalMoneyOnHotel : 0);
        });
        // The size is cast to int to match the 0 of the other branch and the integer form of the
        // other counts.
        Inspector::RegisterVirtual("FloorManager", "floorCount", [] {
            const FloorManager* m = FloorManager::Instance();
            return InspectValue(m ? static_cast<int>(m->Floors().size()) : 0);
        });

        // The floor manager's navigation builder: a storey's floor is walkable once its
        // rebuild has swapped in.
        Inspector::RegisterVirtual("Navigation", "isRebuilding", [] {
            const FloorManager* m = FloorManager::Instance();
            // Two things may be missing, the manager and its builder, and both end up as a null
            // `s`. The answer is then false, so false alone does not prove that a rebuild has
            // taken place; `buildCount` helps to tell the cases apart.
            const Engine::NavMeshSurface* s = m ? m->navigationMeshBuilder.get() : nullptr;
            return InspectValue(s && s->isRebuilding());
        });
        // Comparing this number before and after a change shows whether a build was counted in
        // between, even if `isRebuilding` was not sampled while it was true.
        Inspector::RegisterVirtual("Navigation", "buildCount", [] {
            const FloorManager* m = FloorManager::Instance();
            const Engine::NavMeshSurface* s = m ? m->navigationMeshBuilder.get() : nullptr;
            return InspectValue(s ? s->buildCount() : 0);
        });
        using GamePlay::StairSystem::StairFader;
        Inspector::Register<StairFader>("isOpen", [](const StairFader& f) { return InspectValue(f.isOpen); });
        using GamePlay::FloorSystem::FloorSelector;
        Inspector::Register<FloorSelector>("selected",
                                           [](const FloorSelector& f) { return InspectValue(f.selected); });
        Inspector::Register<FloorSelector>(
            "selectedIndex", [](const FloorSelector& f) { return InspectValue(f.selectedIndex); });
        Inspector::Register<FloorSelector>(
            "IsCutSceneRunning", [](const FloorSelector& f) { return InspectValue(f.IsCutSceneRunning()); });
        Inspector::RegisterVirtual("BuildUI", "IsOpen", [] {
            const GamePlay::FloorSystem::BuildUI* ui = GamePlay::FloorSystem::BuildUI::Instance();
            return InspectValue(ui && ui->IsOpen());
        });
        // Without a UI this gives 0, the same as the first index, so a reader that cares about the
        // difference needs another field as well.
        Inspector::RegisterVirtual("BuildUI", "SelectedFloorIndex", [] {
            GamePlay::FloorSystem::BuildUI* ui = GamePlay::FloorSystem::BuildUI::Instance();
            return InspectValue(ui ? ui->SelectedFloorIndex() : 0);
        });

        using GamePlay::LimitedMultiTypeStack;
        Inspector::Register<LimitedMultiTypeStack>(
            "objCount", [](const LimitedMultiTypeStack& s) { return InspectValue(s.ObjCount()); });
        Inspector::Register<LimitedMultiTypeStack>(
            "stackLimit", [](const LimitedMultiTypeStack& s) { return InspectValue(s.stackLimit); });
        Inspector::Register<LimitedMultiTypeStack>(
            "IsFull", [](const LimitedMultiTypeStack& s) { return InspectValue(s.IsFull()); });
        Inspector::Register<LimitedMultiTypeStack>("IsMaxTextShown", [](const LimitedMultiTypeStack& s) {
            return InspectValue(s.IsMaxTextShown());
        });
        // Money piles: bundles on the pile and what they are worth together.
        using GamePlay::MoneyDropZone;
        // Asks the stack for its own count instead of walking the items as `worth` does; a pile
        // without a stack counts as 0.
        Inspector::Register<MoneyDropZone>("count", [](const MoneyDropZone& z) {
            const GamePlay::ProductStack* s = z.productStack.get();
            return InspectValue(s ? s->CurrentObjCount() : 0);
        });
        // Adds up the `Value` of each item that is Money. The dynamic_cast yields null for an
        // empty handle or another kind of product, which then adds nothing. Three bundles of 10
        // give 30, and a pile without a stack gives 0.
        Inspector::Register<MoneyDropZone>("worth", [](const MoneyDropZone& z) {
            int worth = 0;
            if (const GamePlay::ProductStack* s = z.productStack.get())
                for (const auto& h : s->Items())
                    if (const auto* m = dynamic_cast<const GamePlay::Money*>(h.get())) worth += m->Value;
            return InspectValue(worth);
        });
        Inspector::Register<MoneyDropZone>(
            "IsCollecting", [](const MoneyDropZone& z) { return InspectValue(z.IsCollecting()); });
        // The economy table registers its own fields. The call sits inside the once block, so it
        // too runs a single time from here.
        RemoteSet::EconomyTable::RegisterInspectFields();  // e.g. ConfigurableProductData.KingSuiteValue

        using GamePlay::PlayerMovement;
        Inspector::Register<PlayerMovement>(
            "IsMoving", [](const PlayerMovement& m) { return InspectValue(m.IsMoving()); });
        Inspector::Register<PlayerMovement>("speed",
                                            [](const PlayerMovement& m) { return InspectValue(m.speed); });
        using GamePlay::VariableJoystick;
        Inspector::Register<VariableJoystick>(
            "Horizontal", [](const VariableJoystick& j) { return InspectValue(j.Horizontal()); });
        Inspector::Register<VariableJoystick>(
            "Vertical", [](const VariableJoystick& j) { return InspectValue(j.Vertical()); });
        Inspector::Register<VariableJoystick>(
            "joystickClosed", [](const VariableJoystick& j) { return InspectValue(j.joystickClosed); });
        // Finds the joystick in the current world on each read instead of keeping a pointer, which
        // would go stale when the scene changes. No joystick reads as not closed.
        Inspector::RegisterVirtual("Joystick", "closed", [] {
            auto* j = Engine::World::Current().FindFirstObjectByType<VariableJoystick>(true);
            return InspectValue(j && j->joystickClosed);
        });

        using Engine::AdNetwork;
        // Shortens the registrations below: each passes only a field name and a reader of the
        // network. The reader is moved into the stored closure because the parameter ends with
        // this call, and Instance() is evaluated on each read, not while registering. It yields a
        // reference, so there is no null case as with the managers.
        auto ads = [](const char* field, std::function<InspectValue(const AdNetwork&)> read) {
            Inspector::RegisterVirtual("Ads", field,
                                       [read = std::move(read)] { return read(AdNetwork::Instance()); });
        };
        ads("showing", [](const AdNetwork& n) {
            // Has no default case, so that a compiler with switch warnings on can point out an
            // enumerator added later. Nothing breaks out to the final return, which also catches a
            // value outside the enumeration.
            switch (n.showing()) {
                case AdNetwork::Showing::Rewarded:
                    // Wrapped in std::string because C++ turns a bare character pointer into a
                    // bool more readily than into a string.
                    return InspectValue(std::string("rewarded"));
                case AdNetwork::Showing::Interstitial:
                    return InspectValue(std::string("interstitial"));
                case AdNetwork::Showing::Nothing:
                    break;
            }
            return InspectValue(std::string("none"));
        });
        // Converted to float explicitly, so the value scripts see has float precision.
        ads("showingRemaining",
            [](const AdNetwork& n) { return InspectValue(static_cast<float>(n.showingRemaining())); });
        ads("initialized", [](const AdNetwork& n) { return InspectValue(n.initialized()); });
        ads("rewardedShown", [](const AdNetwork& n) { return InspectValue(n.rewardedShown()); });
        ads("rewardedFinished", [](const AdNetwork& n) { return InspectValue(n.rewardedFinished()); });
        ads("interstitialsShown", [](const AdNetwork& n) { return InspectValue(n.interstitialsShown()); });
        ads("bannerVisible", [](const AdNetwork& n) { return InspectValue(n.bannerVisible()); });
        ads("rewardedAvailable",
            [](const AdNetwork& n) { return InspectValue(n.IsRewardedVideoAvailable()); });
        ads("interstitialReady", [](const AdNetwork& n) { return InspectValue(n.IsInterstitialReady()); });
        using Monetization::RwManager;
        // This field and the next read two separate statics whose names differ only in case. Each
        // is published under its exact spelling, so a script has to match the case to get the one
        // it wants.
        Inspector::RegisterVirtual("Ads", "isRwWatching",
                                   [] { return InspectValue(RwManager::isRwWatching); });
        Inspector::RegisterVirtual("Ads", "isRWWatching",
                                   [] { return InspectValue(RwManager::isRWWatching); });
        Inspector::RegisterVirtual("Ads", "IsAdsEnable",
                                   [] { return InspectValue(RwManager::IsAdsEnable()); });
        Inspector::RegisterVirtual("Ads", "IsDebugAdsEnable",
                                   [] { return InspectValue(RwManager::IsDebugAdsEnable()); });

        using Analytics::UserJourneyReporter;
        // `level`, `length` and `report` come from static members and need no reporter instance;
        // only `elapsed` depends on one and reads 0 without it.
        Inspector::RegisterVirtual("Journey", "level",
                                   [] { return InspectValue(UserJourneyReporter::JourneyLevel); });
        Inspector::RegisterVirtual("Journey", "elapsed", [] {
            const UserJourneyReporter* r = UserJourneyReporter::Instance();
            return InspectValue(r ? r->elapsedTime : 0.0f);
        });
        Inspector::RegisterVirtual("Journey", "length",
                                   [] { return InspectValue(UserJourneyReporter::CurrentJourneyLength()); });
        Inspector::RegisterVirtual("Journey", "report",
                                   [] { return InspectValue(UserJourneyReporter::LatestReport()); });

        // Unlock zones: the money requirement (the first) and the open state.
        using GamePlay::UnlockSystem::Unlockable;
        // Gives a copy of the first requirement, or a default one when the list is empty, since
        // front() on an empty vector is undefined. The four fields below capture this helper by
        // value and so agree on which requirement they describe; further requirements are not
        // shown.
        auto money = [](const Unlockable& u) {
            return u.requirements.empty() ? GamePlay::UnlockSystem::Requirements{} : u.requirements.front();
        };
        Inspector::Register<Unlockable>("IsUnlocked",
                                        [](const Unlockable& u) { return InspectValue(u.IsUnlocked); });
        Inspector::Register<Unlockable>(
            "price", [money](const Unlockable& u) { return InspectValue(money(u).requiredAmount); });
        // Read from the same requirement as `price` and `remaining`, so within one frame the three
        // can be compared with each other.
        Inspector::Register<Unlockable>(
            "spent", [money](const Unlockable& u) { return InspectValue(money(u).Spent); });
        Inspector::Register<Unlockable>(
            "remaining", [money](const Unlockable& u) { return InspectValue(money(u).Remaining()); });
        Inspector::Register<Unlockable>(
            "spendAmount", [money](const Unlockable& u) { return InspectValue(money(u).SpendAmount); });
        // Guests: the groups waiting and following, the counters, each guest's state.
        using GamePlay::Guests::GuestManager;
        // Makes a reader for one of the manager's lists, picked by a pointer to member. The `auto`
        // in the parameter lets the lists have different element types. Only the member pointer is
        // captured; the manager itself is fetched on each read.
        const auto guestCount = [](auto GuestManager::*list) {
            return [list] {
                GuestManager* m = GuestManager::Instance();
                // Runs before counting so that the entries Prune drops are not counted. Reading
                // these two fields therefore calls into the manager's upkeep and is not a mere
                // look at its lists, which is also why the pointer is not const.
                if (m) m->Prune();
                return InspectValue(m ? static_cast<int>((m->*list).size()) : 0);
            };
        };
        Inspector::RegisterVirtual("GuestManager", "waitingGroups",
                                   guestCount(&GuestManager::availableGuests));
        Inspector::RegisterVirtual("GuestManager", "followingPorter",
                                   guestCount(&GuestManager::guestsCollectedByPlayers));
        // Reads the flag as it stands, without the Prune that the two counts above run first.
        Inspector::RegisterVirtual("GuestManager", "HasLuggage", [] {
            const GuestManager* m = GuestManager::Instance();
            return InspectValue(m && m->HasLuggage);
        });
        Inspector::RegisterVirtual("GuestManager", "groupCount", [] {
            // CurrentOrNull allows a read while no world exists; the count is then 0.
            Engine::World* w = Engine::World::CurrentOrNull();
            // Counts the group objects found in the world and not the entries in the manager's
            // lists, so it need not equal the sum of `waitingGroups` and `followingPorter`.
            return InspectValue(
                w ? static_cast<int>(w->FindObjectsByType<GamePlay::Guests::GuestGroup>(false).size()) : 0);
        });
        // Counts the places still listed as available, so the number falls as places are taken off
        // that list.
        Inspector::RegisterVirtual("WaitingRoomManager", "freeSeats", [] {
            const auto* m = GamePlay::Guests::WaitingRoomManager::Instance();
            return InspectValue(m ? static_cast<int>(m->availableWaitingPlaces.size()) : 0);
        });
        using GamePlay::Guests::LuggageLoader;
        Inspector::Register<LuggageLoader>(
            "luggageSpawned", [](const LuggageLoader& l) { return InspectValue(l.luggageSpawned); });
        // Counts what lies on the loader's stack now, while `luggageSpawned` is a separate field
        // of the loader; a missing stack reads as 0.
        Inspector::Register<LuggageLoader>("count", [](const LuggageLoader& l) {
            const GamePlay::ProductStack* s = l.productStack.get();
            return InspectValue(s ? s->CurrentObjCount() : 0);
        });
        // The room-number strip as the player reads it: the shown numbers from the top.
        Inspector::RegisterVirtual("RoomStrip", "numbers", [] {
            Engine::World* w = Engine::World::CurrentOrNull();
            const auto* strip =
                w ? w->FindFirstObjectByType<GamePlay::RoomSystem::RoomNumbersScrollUI>(true) : nullptr;
            std::string shown;
            // Skips missing holders and those without a room, and puts a comma only before the
            // second and later numbers. Holders showing 101, no room and 103 give "101,103". An
            // empty result means either no strip or no holder with a room.
            if (strip)
                for (const auto& h : strip->roomNumberHolders)
                    if (h && h->currentRoom)
                        shown += (shown.empty() ? "" : ",") + std::to_string(h->CurrentNumber);
            return InspectValue(shown);
        });
        using GamePlay::Guests::GuestAgent;
        // The state's name is copied into a string, so the value does not depend on the guest
        // living on.
        Inspector::Register<GuestAgent>(
            "state", [](const GuestAgent& g) { return InspectValue(std::string(g.CurrentStateName())); });
        Inspector::Register<GuestAgent>(
            "reachedTargetPoint", [](const GuestAgent& g) { return InspectValue(g.reachedTargetPoint); });
        Inspector::Register<GuestAgent>("IsSettling",
                                        [](const GuestAgent& g) { return InspectValue(g.IsSettling); });
        // The storey whose floor the guest stands on (the highest at or below its feet), read
        // from the installed level so that scripts need no storey heights.
        Inspector::Register<GuestAgent>("storey", [](const GuestAgent& g) {
            // Kept in a local so that the level stays valid throughout the loop.
            const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
            const float y = g.transform()->position().y;
            // Storey 0 is the fallback, which is why the loop starts at 1: a guest below all the
            // upper floors, or even below the ground, still gets 0.
            int storey = 0;
            // Does not stop at the first match, so the last matching storey wins; this is the
            // highest one as long as elevations rise with the index. The 0.5 allows for feet
            // slightly under the floor: with storeys at 0, 4 and 8, a height of 3.6 gives storey 1
            // (4 <= 4.1), while 3.4 gives 0 (4 > 3.9).
            for (int n = 1; n < static_cast<int>(level->storeys.size()); ++n)
                if (level->Elevation(n) <= y + 0.5f) storey = n;
            return InspectValue(storey);
        });
        using GamePlay::UnlockSystem::UnlockableTrigger;
        Inspector::Register<UnlockableTrigger>(
            "IsPaying", [](const UnlockableTrigger& t) { return InspectValue(t.IsPaying()); });

        // Ad-gated zones: open state, the dwell still to stand, and whether it may be dwelt on.
        using GamePlay::UnlockSystem::RewardedUnlockable;
        // Calls a method here, whereas the field of the same name on Unlockable reads a data
        // member; scripts can use one name for both kinds of zone.
        Inspector::Register<RewardedUnlockable>(
            "IsUnlocked", [](const RewardedUnlockable& z) { return InspectValue(z.IsUnlocked); });
        Inspector::Register<RewardedUnlockable>(
            "currentRequired", [](const RewardedUnlockable& z) { return InspectValue(z.currentRequired); });

        Inspector::Register<RewardedUnlockable>(
            "requiredTime", [](const RewardedUnlockable& z) { return InspectValue(z.requiredTime); });
        Inspector::Register<RewardedUnlockable>(
            "interactable", [](const RewardedUnlockable& z) { return InspectValue(z.interactable); });
        using GamePlay::UnlockSystem::RwUnlockableTrigger;
        Inspector::Register<RwUnlockableTrigger>(
            "IsDwelling", [](const RwUnlockableTrigger& t) { return InspectValue(t.IsDwelling()); });

        // Elevators: a stop's state, the cabin count, the ride and the panel.
        using namespace ElevatorSystem;
        // Describes a single stop, unlike the "Elevators" values below, which come from the shared
        // manager and the panel.
        Inspector::Register<Elevator>("IsUnlocked",
                                      [](const Elevator& e) { return InspectValue(e.IsUnlocked()); });
        Inspector::Register<ElevatorContactCountTrigger>(
            "contactCount",
            [](const ElevatorContactCountTrigger& t) { return InspectValue(t.contactCount); });
        Inspector::Register<ElevatorUIFloor>(
            "isFloorUnlocked", [](const ElevatorUIFloor& f) { return InspectValue(f.isFloorUnlocked); });
        Inspector::Register<ElevatorUIFloor>(
            "isElevatorOpened", [](const ElevatorUIFloor& f) { return InspectValue(f.isElevatorOpened); });
        // `used` is a flag stored in the manager, while `riding` asks its method, so the two are
        // read from different places and need not change together. Both are false without a
        // manager.
        Inspector::RegisterVirtual("Elevators", "used", [] {
            const ElevatorManager* m = ElevatorManager::Instance();
            return InspectValue(m && m->elevatorUsed);
        });
        Inspector::RegisterVirtual("Elevators", "riding", [] {
            const ElevatorManager* m = ElevatorManager::Instance();
            return InspectValue(m && m->IsRiding());
        });
        // Depends on the UI object alone, so it can be read whether or not an elevator manager
        // exists.
        Inspector::RegisterVirtual("Elevators", "panelShown", [] {
            const ElevatorUI* ui = ElevatorUI::Instance();
            return InspectValue(ui && ui->IsShown());
        });
        // Counts the elevators the manager holds, not the elevator objects in the scene.
        Inspector::RegisterVirtual("Elevators", "registered", [] {
            const ElevatorManager* m = ElevatorManager::Instance();
            return InspectValue(m ? static_cast<int>(m->Elevators().size()) : 0);
        });
        using GamePlay::RoomSystem::Room;
        using GamePlay::RoomSystem::RoomManager;
        // Makes a reader for the size of one room pool. The four pools share one type, so a single
        // pointer-to-member parameter covers them, and a missing manager gives 0.
        const auto poolSize = [](std::vector<Engine::Handle<Room>> RoomManager::*pool) {
            return [pool] {
                const RoomManager* m = RoomManager::Instance();
                return InspectValue(m ? static_cast<int>((m->*pool).size()) : 0);
            };
        };
        Inspector::RegisterVirtual("RoomManager", "allCount", poolSize(&RoomManager::allRooms));
        Inspector::RegisterVirtual("RoomManager", "emptyCount", poolSize(&RoomManager::emptyRooms));
        Inspector::RegisterVirtual("RoomManager", "reservedCount", poolSize(&RoomManager::reservedRooms));
        Inspector::RegisterVirtual("RoomManager", "servicedCount", poolSize(&RoomManager::servicedRooms));
        // Makes a reader that tells whether a room is in the given pool. Rooms are compared by
        // address, so another room with equal values does not match, and an empty handle in the
        // pool cannot match either. The time taken grows with the pool, as the loop visits each
        // entry even after a match.
        const auto inPool = [](std::vector<Engine::Handle<Room>> RoomManager::*pool) {
            return [pool](const Room& room) {
                const RoomManager* m = RoomManager::Instance();
                bool found = false;
                if (m)
                    for (const auto& r : m->*pool) found = found || r.get() == &room;
                return InspectValue(found);
            };
        };
        // Comes from the room's own flag, while `IsEmpty` below depends on the manager's pool. The
        // two are therefore not strict opposites: a room that is in no pool can read false for
        // both.
        Inspector::Register<Room>("IsOccupied", [](const Room& r) { return InspectValue(r.IsOccupied); });
        Inspector::Register<Room>("IsEmpty", inPool(&RoomManager::emptyRooms));
        // False until the manager lists the room in `allRooms`, and also when there is no manager.
        Inspector::Register<Room>("IsRegistered", inPool(&RoomManager::allRooms));
        Inspector::Register<Room>("price", [](const Room& r) { return InspectValue(r.Price()); });
        // Gives what the plate's text component holds now, which may differ from a number stored
        // elsewhere; a room without a plate text reads as an empty string.
        Inspector::Register<Room>("plateText", [](const Room& r) {
            const Engine::Text* text = r.roomNoText.get();
            return InspectValue(text ? text->text() : std::string());
        });
    });
}

}  // namespace Halcyra::Level::Script
