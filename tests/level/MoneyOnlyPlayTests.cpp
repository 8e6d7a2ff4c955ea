#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorPrompt.h"
#include "game/floors/FloorSelector.h"
#include "game/guests/LuggageLoader.h"
#include "game/player/Player.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/unlocks/Unlockable.h"
#include "level/GameSession.h"
#include "level/script/PorterWalk.h"

namespace Halcyra::Level {
namespace {

using GamePlay::RoomSystem::Room;
using Zember::Ostrin::Economy::GameEconomy;

// A player who pays only with money, through the joystick as a finger would. Round after
// round he takes what the counter holds, serves the rooms he carries luggage for in turn
// (collecting each one's money there), buys every room he can afford and, in the play that
// grows, builds storey 2 as a rooms storey once he can pay for it. No videos and no
// interstitials; a game after its first utility floor, so that the site offers rooms.
class MoneyOnlyPlay {
public:
    MoneyOnlyPlay(std::filesystem::path dataDir, bool buildRoomsStorey)
        : dataDir_(std::move(dataDir)), grow_(buildRoomsStorey) {}

    void Play(double seconds) {
        std::filesystem::remove_all(dataDir_);
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = dataDir_.string();
        auto opened = GameSession::Open(options, log_);
        if (!opened) {
            ADD_FAILURE() << opened.error();
            return;
        }
        session_ = std::move(opened.value());
        session_->Begin();
        using Keys = Zember::Ostrin::PlayerPrefKeys::Key;
        Engine::PlayerPrefs::SetInt(Keys::HasUtilityBuilt, 1);
        Engine::PlayerPrefs::SetInt(Keys::IsDebugAdsEnable, 0);
        // This player never had the first-time tutorial.
        Engine::PlayerPrefs::SetInt(Keys::IsFTUECompleted, 1);
        Engine::PlayerPrefs::SetInt(Keys::IsElevatorCamShowed, 1);
        while (!GamePlay::Player::Instance() && World().time() < 10) Step();
        for (int i = 0; i < 10; ++i) Step();
        start_ = World().time();
        end_ = start_ + seconds;
        Engine::UIEventSystem::For(World()).Press("UISystems/InGameUI/TapToStart");
        while (World().time() < end_ && !failed_) {
            TakeLuggage();
            DeliverLuggage();
            BuyRooms();
            if (grow_) BuildStorey();
        }
        if (auto* rooms = GamePlay::RoomSystem::RoomManager::Instance())
            for (const auto& room : rooms->allRooms)
                if (room) open_.push_back(room->RoomNo());
        session_->Quit();
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    /// Money earned between `from` and `to` seconds of play.
    int EarnedBetween(double from, double to) const { return EarnedAt(to) - EarnedAt(from); }
    /// Seconds of play after which every room the play would buy was bought (and the storey built).
    double completeAt() const { return completeAt_; }
    /// The rooms open at the end of the play.
    const std::vector<std::string>& openRooms() const { return open_; }
    /// When each room last had guests (seconds of play).
    const std::map<std::string, double>& lastOccupied() const { return lastOccupied_; }

private:
    Engine::World& World() { return session_->world(); }
    double Now() { return World().time() - start_; }
    void Step() {
        session_->Step();
        if (!start_ || ++frame_ % 30 != 0) return;
        timeline_.emplace_back(Now(), GameEconomy::CumulativeMoney());
        for (Room* room : World().FindObjectsByType<Room>())
            if (room->IsOccupied) lastOccupied_[room->RoomNo()] = Now();
    }
    int EarnedAt(double t) const {
        int earned = 0;
        for (const auto& [when, total] : timeline_)
            if (when <= t) earned = total;
        return earned;
    }
    void Wait(double seconds) {
        const double until = World().time() + seconds;
        while (World().time() < until) Step();
    }
    template <class Condition>
    void WaitUntil(Condition done, double seconds) {
        const double until = World().time() + seconds;
        while (!done() && World().time() < until) Step();
    }
    GamePlay::LimitedMultiTypeStack* Carried() {
        GamePlay::Player* porter = GamePlay::Player::Instance();
        return porter ? porter->LimitedMultiTypeStack() : nullptr;
    }

    // The joystick walk of the scripts' walk-to; a porter who cannot get there fails the play.
    void WalkTo(const Engine::Vector3& to) {
        auto walk = Script::PorterWalk::Create(World(), to);
        if (!walk || !walk.value().Replan()) {
            ADD_FAILURE() << "no walk to (" << to.x << ", " << to.y << ", " << to.z << ")";
            failed_ = true;
            return;
        }
        Engine::InputInjector finger(Engine::Input::For(World()));
        Engine::Vector2 at = walk.value().Press();
        finger.TouchDown(0, at);
        Step();
        const double giveUp = World().time() + 40;
        while (!walk.value().Arrived() && World().time() < giveUp) {
            at = walk.value().Steer();
            finger.TouchMove(0, at);
            Step();
        }
        finger.TouchUp(0, at);
        Step();
        if (!walk.value().Arrived()) {
            ADD_FAILURE() << "the porter did not get to (" << to.x << ", " << to.y << ", " << to.z << ")";
            failed_ = true;
        }
    }

    void TakeLuggage() {
        auto* counter = World().FindFirstObjectByType<GamePlay::Guests::LuggageLoader>();
        GamePlay::ProductStack* stack = counter ? counter->productStack.get() : nullptr;
        GamePlay::LimitedMultiTypeStack* carried = Carried();
        if (!stack || !carried) return;
        WalkTo(counter->transform()->position());
        WaitUntil([&] { return !stack->IsEmpty(); }, 10);
        WaitUntil([&] { return carried->IsFull() || stack->IsEmpty(); }, 3);
        Wait(0.2);
    }

    void DeliverLuggage() {
        GamePlay::LimitedMultiTypeStack* carried = Carried();
        if (!carried) return;
        std::set<std::string> rooms;
        for (const auto& column : carried->MultiTypeStack()->Columns())
            for (const auto& item : column.Items())
                if (auto* luggage = dynamic_cast<GamePlay::Luggage*>(item.get()))
                    rooms.insert(luggage->roomId);
        for (const std::string& number : rooms)
            for (Room* room : World().FindObjectsByType<Room>())
                if (room->RoomNo() == number) {
                    if (auto* drop = room->GetComponentInChildren<GamePlay::RoomSystem::LuggageDropZone>()) {
                        WalkTo(drop->transform()->position());
                        Wait(0.3);
                    }
                    Collect(*room);
                }
    }

    void Collect(Room& room) {
        GamePlay::MoneyDropZone* pile = room.GetComponentInChildren<GamePlay::MoneyDropZone>();
        const GamePlay::ProductStack* stack = pile ? pile->productStack.get() : nullptr;
        if (!stack || stack->IsEmpty()) return;
        WalkTo(pile->transform()->position());
        WaitUntil([&] { return stack->IsEmpty(); }, 4);
    }

    void BuyRooms() {
        bool everyOpen = true;
        for (auto* zone : World().FindObjectsByType<GamePlay::UnlockSystem::Unlockable>()) {
            if (zone->IsUnlocked || zone->requirements.empty()) continue;
            if (zone->requirements.front().Remaining() <= GameEconomy::PlayerMoney()) {
                WalkTo(zone->transform()->position());
                WaitUntil([&] { return zone->IsUnlocked; }, 6);
            }
            everyOpen = everyOpen && zone->IsUnlocked;
        }
        if (everyOpen && (built_ || !grow_) && completeAt_ < 0) completeAt_ = Now();
    }

    void BuildStorey() {
        if (built_) return;
        GamePlay::FloorSystem::BuildUI* panel = GamePlay::FloorSystem::BuildUI::Instance();
        Engine::GameObject* site = World().Find("Storey 1/Floor Selector 2/Selector");
        if (!panel || !site) return;
        const GamePlay::FloorSystem::FloorPrompt* rooms = nullptr;
        for (const auto& prompt : panel->floorPrompts)
            if (prompt && prompt->floorType == GamePlay::FloorSystem::FloorType::ROOMS) rooms = prompt.get();
        if (!rooms || rooms->Price() > GameEconomy::PlayerMoney()) return;
        WalkTo(site->transform()->position());
        WaitUntil([&] { return panel->IsOpen(); }, 2);
        Engine::GameObject* button = World().Find("UISystems/BuildUI/Panel/ROOMS/Money");
        if (!panel->IsOpen() || !button || !Engine::UIEventSystem::For(World()).Press(*button)) {
            ADD_FAILURE() << "the rooms card could not be taken";
            failed_ = true;
            return;
        }
        built_ = true;
        auto* selector = site->GetComponent<GamePlay::FloorSystem::FloorSelector>();
        WaitUntil([&] { return selector && !selector->IsCutSceneRunning(); }, 8);
        Wait(2);  // the new storey's navigation
    }

    std::filesystem::path dataDir_;
    bool grow_ = false;
    bool built_ = false;
    bool failed_ = false;
    double start_ = 0, end_ = 0, completeAt_ = -1;
    long frame_ = 0;
    std::vector<std::pair<double, int>> timeline_;  ///< (seconds of play, money earned so far)
    std::map<std::string, double> lastOccupied_;
    std::vector<std::string> open_;
    std::ostringstream log_;
    std::unique_ptr<GameSession> session_;
};

std::filesystem::path PlayDir(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("halcyra-play-" + std::to_string(::getpid()) + "-" + name);
}

// Fifteen minutes of the same money-only play, once with a rooms storey built on the way and
// once without. From the moment the grown hotel has its storey and every room bought, every
// room of both storeys keeps taking guests and the porter earns about what he earns without
// the storey: he carries five at a time either way and a standard room pays the same on every
// storey, so the second storey's longer rounds cost him what its waiting guests save. (With the
// newest suitcase handed out first, the first storey's rooms stayed reserved behind the newer
// ones and the grown hotel earned a fifth less.)
TEST(MoneyOnlyPlay, AfterBuildingARoomsStoreyEveryRoomIsServedAndTheIncomeHolds) {
    constexpr double kPlay = 15 * 60;
    MoneyOnlyPlay plain(PlayDir("plain"), false);
    MoneyOnlyPlay grown(PlayDir("grown"), true);
    plain.Play(kPlay);
    grown.Play(kPlay);
    const double from = grown.completeAt();
    ASSERT_GT(from, 0) << "the grown hotel never had its storey and all its rooms";
    ASSERT_LT(from, kPlay - 300) << "too late to compare";
    const int withStorey = grown.EarnedBetween(from, kPlay);
    const int without = plain.EarnedBetween(from, kPlay);
    std::cout << "complete after " << from << " s; earned from then on: " << withStorey
              << " with the storey, " << without << " without; in all: " << grown.EarnedBetween(0, kPlay)
              << " and " << plain.EarnedBetween(0, kPlay) << "\n";
    EXPECT_GE(withStorey, without * 9 / 10);
    // Storey 2's king suite wants a video, so money buys the other nine.
    EXPECT_EQ(grown.openRooms().size(), 9u);
    for (const std::string& room : grown.openRooms()) {
        const auto at = grown.lastOccupied().find(room);
        EXPECT_TRUE(at != grown.lastOccupied().end() && at->second > kPlay - 90)
            << room << " had no guests in the last minute and a half";
    }
}

}  // namespace
}  // namespace Halcyra::Level
