#include "level/script/GameFields.h"

#include <mutex>

#include "engine/inspect/Inspector.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "game/config/EconomyTable.h"
#include "game/floors/FloorManager.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestManager.h"
#include "game/guests/LuggageLoader.h"
#include "game/guests/WaitingRoomManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/VariableJoystick.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/rooms/RoomNumberHolder.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"

namespace Halcyra::Level::Script {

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
        const auto currentFloor = [] {
            const FloorManager* m = FloorManager::Instance();
            return InspectValue(m ? m->currentFloor : 0);
        };
        Inspector::RegisterVirtual("Hotel", "currentStorey", currentFloor);
        Inspector::RegisterVirtual("FloorManager", "currentFloor", currentFloor);
        Inspector::RegisterVirtual("FloorManager", "TotalMoneyOnHotel", [] {
            const FloorManager* m = FloorManager::Instance();
            return InspectValue(m ? m->TotalMoneyOnHotel : 0);
        });
        Inspector::RegisterVirtual("FloorManager", "floorCount", [] {
            const FloorManager* m = FloorManager::Instance();
            return InspectValue(m ? static_cast<int>(m->Floors().size()) : 0);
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
        Inspector::Register<MoneyDropZone>("count", [](const MoneyDropZone& z) {
            const GamePlay::ProductStack* s = z.productStack.get();
            return InspectValue(s ? s->CurrentObjCount() : 0);
        });
        Inspector::Register<MoneyDropZone>("worth", [](const MoneyDropZone& z) {
            int worth = 0;
            if (const GamePlay::ProductStack* s = z.productStack.get())
                for (const auto& h : s->Items())
                    if (const auto* m = dynamic_cast<const GamePlay::Money*>(h.get())) worth += m->Value;
            return InspectValue(worth);
        });
        Inspector::Register<MoneyDropZone>(
            "IsCollecting", [](const MoneyDropZone& z) { return InspectValue(z.IsCollecting()); });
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

        // Unlock zones: the money requirement (the first) and the open state.
        using GamePlay::UnlockSystem::Unlockable;
        auto money = [](const Unlockable& u) {
            return u.requirements.empty() ? GamePlay::UnlockSystem::Requirements{} : u.requirements.front();
        };
        Inspector::Register<Unlockable>("IsUnlocked",
                                        [](const Unlockable& u) { return InspectValue(u.IsUnlocked); });
        Inspector::Register<Unlockable>(
            "price", [money](const Unlockable& u) { return InspectValue(money(u).requiredAmount); });
        Inspector::Register<Unlockable>(
            "spent", [money](const Unlockable& u) { return InspectValue(money(u).Spent); });
        Inspector::Register<Unlockable>(
            "remaining", [money](const Unlockable& u) { return InspectValue(money(u).Remaining()); });
        Inspector::Register<Unlockable>(
            "spendAmount", [money](const Unlockable& u) { return InspectValue(money(u).SpendAmount); });
        // Guests: the groups waiting and following, the counters, each guest's state.
        using GamePlay::Guests::GuestManager;
        const auto guestCount = [](auto GuestManager::*list) {
            return [list] {
                GuestManager* m = GuestManager::Instance();
                if (m) m->Prune();
                return InspectValue(m ? static_cast<int>((m->*list).size()) : 0);
            };
        };
        Inspector::RegisterVirtual("GuestManager", "waitingGroups",
                                   guestCount(&GuestManager::availableGuests));
        Inspector::RegisterVirtual("GuestManager", "followingPorter",
                                   guestCount(&GuestManager::guestsCollectedByPlayers));
        Inspector::RegisterVirtual("GuestManager", "HasLuggage", [] {
            const GuestManager* m = GuestManager::Instance();
            return InspectValue(m && m->HasLuggage);
        });
        Inspector::RegisterVirtual("GuestManager", "groupCount", [] {
            Engine::World* w = Engine::World::CurrentOrNull();
            return InspectValue(
                w ? static_cast<int>(w->FindObjectsByType<GamePlay::Guests::GuestGroup>(false).size()) : 0);
        });
        Inspector::RegisterVirtual("WaitingRoomManager", "freeSeats", [] {
            const auto* m = GamePlay::Guests::WaitingRoomManager::Instance();
            return InspectValue(m ? static_cast<int>(m->availableWaitingPlaces.size()) : 0);
        });
        using GamePlay::Guests::LuggageLoader;
        Inspector::Register<LuggageLoader>(
            "luggageSpawned", [](const LuggageLoader& l) { return InspectValue(l.luggageSpawned); });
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
            if (strip)
                for (const auto& h : strip->roomNumberHolders)
                    if (h && h->currentRoom)
                        shown += (shown.empty() ? "" : ",") + std::to_string(h->CurrentNumber);
            return InspectValue(shown);
        });
        using GamePlay::Guests::GuestAgent;
        Inspector::Register<GuestAgent>(
            "state", [](const GuestAgent& g) { return InspectValue(std::string(g.CurrentStateName())); });
        Inspector::Register<GuestAgent>(
            "reachedTargetPoint", [](const GuestAgent& g) { return InspectValue(g.reachedTargetPoint); });
        Inspector::Register<GuestAgent>("IsSettling",
                                        [](const GuestAgent& g) { return InspectValue(g.IsSettling); });
        using GamePlay::UnlockSystem::UnlockableTrigger;
        Inspector::Register<UnlockableTrigger>(
            "IsPaying", [](const UnlockableTrigger& t) { return InspectValue(t.IsPaying()); });

        using GamePlay::RoomSystem::Room;
        using GamePlay::RoomSystem::RoomManager;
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
        const auto inPool = [](std::vector<Engine::Handle<Room>> RoomManager::*pool) {
            return [pool](const Room& room) {
                const RoomManager* m = RoomManager::Instance();
                bool found = false;
                if (m)
                    for (const auto& r : m->*pool) found = found || r.get() == &room;
                return InspectValue(found);
            };
        };
        Inspector::Register<Room>("IsOccupied", [](const Room& r) { return InspectValue(r.IsOccupied); });
        Inspector::Register<Room>("IsEmpty", inPool(&RoomManager::emptyRooms));
        Inspector::Register<Room>("IsRegistered", inPool(&RoomManager::allRooms));
        Inspector::Register<Room>("price", [](const Room& r) { return InspectValue(r.Price()); });
        Inspector::Register<Room>("plateText", [](const Room& r) {
            const Engine::Text* text = r.roomNoText.get();
            return InspectValue(text ? text->text() : std::string());
        });
    });
}

}  // namespace Halcyra::Level::Script
