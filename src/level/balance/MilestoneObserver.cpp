#include "level/balance/MilestoneObserver.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/RectTransform.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/floors/FloorManager.h"
#include "game/management/FinanceController.h"
#include "game/management/HrController.h"
#include "game/management/ManagerController.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/staff/HelperAgent.h"
#include "game/unlocks/UnlockZoneBase.h"
#include "level/balance/BalancePlan.h"

namespace Halcyra::Level::Balance {
namespace {

using Zember::Ostrin::PlayerPrefKeys;
using Zember::Ostrin::Economy::GameEconomy;
namespace Hotel = GamePlay::HotelManagement;

// Zones are looked at right after every level change (each opened zone completes a level), which
// dates an opening to its frame, and once a game second besides. Finding them walks the whole
// scene, which costs more than the frame: that is done when a storey opens (it brings its
// zones, loaded a frame or two later), a few times shortly after, and rarely otherwise.
constexpr double kCheckSeconds = 1.0;
constexpr double kFindAfterStorey[] = {0.0, 0.5, 2.0, 5.0};
constexpr double kFindSeconds = 30.0;
// Managers are looked for this often while the game scene is not there yet.
constexpr double kLookupSeconds = 1.0;

constexpr std::pair<int, Milestone> kStoreyMilestones[] = {
    {2, Milestone::Storey2}, {5, Milestone::Storey5}, {10, Milestone::Storey10}, {25, Milestone::Storey25}};

}  // namespace

MilestoneObserver::MilestoneObserver(Engine::World& world) : world_(world) {
    nextSample_ = BalancePlan::kSampleSeconds;
    PlayerPrefKeys::CurrentLevelChanged.Add(this, [this](int) { levelChanged_ = true; });
}

MilestoneObserver::~MilestoneObserver() {
    PlayerPrefKeys::CurrentLevelChanged.RemoveAllOf(this);
    if (const auto* rooms = rooms_.get())
        for (const auto& room : rooms->allRooms)
            if (room) room->OnRoomOccupied.RemoveAllOf(this);
}

void MilestoneObserver::ReachAt(Milestone m) {
    if (!record_.At(m)) record_.At(m) = world_.time();
}

void MilestoneObserver::FindManagers() {
    if ((floors_ && rooms_ && hr_ && offer_) || world_.time() < nextLookup_) return;
    nextLookup_ = world_.time() + kLookupSeconds;
    if (!floors_)
        floors_ = Engine::Handle<GamePlay::FloorSystem::FloorManager>(
            world_.FindFirstObjectByType<GamePlay::FloorSystem::FloorManager>(true));
    if (!rooms_)
        rooms_ = Engine::Handle<GamePlay::RoomSystem::RoomManager>(
            world_.FindFirstObjectByType<GamePlay::RoomSystem::RoomManager>(true));
    if (!hr_)
        hr_ = Engine::Handle<Hotel::HrOffice::HrController>(
            world_.FindFirstObjectByType<Hotel::HrOffice::HrController>(true));
    if (!offer_)
        offer_ = Engine::Handle<Monetization::NoAdsOfferPrompt>(
            world_.FindFirstObjectByType<Monetization::NoAdsOfferPrompt>(true));
}

int MilestoneObserver::HighestStorey() const {
    const auto* floors = floors_.get();
    if (!floors) return 0;
    int highest = 0;
    for (const auto& [number, floor] : floors->Floors())
        if (floor && number > highest) highest = number;
    return highest;
}

int MilestoneObserver::HelpersAtWork() const {
    int hired = 0;
    for (const auto& helper : helpers_)
        if (helper && helper->IsHired) ++hired;
    return hired;
}

// Rooms join the manager's list once, when first active, and stay in it.
void MilestoneObserver::WatchNewRooms() {
    const auto* rooms = rooms_.get();
    if (!rooms) return;
    for (; roomsWatched_ < rooms->allRooms.size(); ++roomsWatched_)
        if (auto* room = rooms->allRooms[roomsWatched_].get())
            room->OnRoomOccupied.Add(this, [this] { ++groupsServed_; });
}

// Helpers exist from the start (bellboys) or come with their storey (utility helpers), as zones do.
void MilestoneObserver::FindZones() {
    zones_.clear();
    for (auto* zone : world_.FindObjectsByType<GamePlay::UnlockSystem::UnlockZoneBase>(true))
        zones_.emplace_back(zone);
    helpers_.clear();
    for (auto* helper : world_.FindObjectsByType<GamePlay::Staff::HelperAgent>(true))
        helpers_.emplace_back(helper);
}

void MilestoneObserver::CheckZones() {
    for (const auto& handle : zones_) {
        auto* zone = handle.get();
        if (!zone || !zone->IsLoaded()) continue;
        const auto [entry, first] =
            zoneSightings_.try_emplace(zone->GetInstanceID(), zone->IsUnlocked ? SeenOpen : SeenLocked);
        if (!zone->IsUnlocked || entry->second == Counted) continue;
        const bool boughtInPlay = entry->second == SeenLocked;
        entry->second = Counted;
        auto* thing = zone->unlockable();
        if (dynamic_cast<GamePlay::RoomSystem::Room*>(thing)) {
            // The rooms that are free open with the hotel; only a paid one is a purchase.
            if (boughtInPlay) ReachAt(Milestone::FirstRoom);
        } else if (dynamic_cast<Hotel::ManagerOffice::ManagerController*>(thing)) {
            // An office that costs nothing opens with the hotel: it is there from then on.
            ReachAt(Milestone::ManagerOffice);
        } else if (dynamic_cast<Hotel::HrOffice::HrController*>(thing)) {
            ReachAt(Milestone::HrOffice);
        } else if (dynamic_cast<Hotel::FinanceOffice::FinanceController*>(thing)) {
            ReachAt(Milestone::FinanceOffice);
        } else if (auto* helper = dynamic_cast<GamePlay::Staff::HelperAgent*>(thing);
                   helper && helper->IsUtilityHelper()) {
            ReachAt(Milestone::FirstUtilityHelper);
        }
    }
}

bool MilestoneObserver::AfterStep() {
    FindManagers();
    const double now = world_.time();

    const int storeys = HighestStorey();
    if (storeys != storeysSeen_) {
        storeysSeen_ = storeys;
        for (const auto& [number, milestone] : kStoreyMilestones)
            if (storeys >= number) ReachAt(milestone);
        findTimes_.clear();
        for (const double after : kFindAfterStorey) findTimes_.push_back(now + after);
    }
    bool find = now >= nextFind_;
    while (!findTimes_.empty() && now >= findTimes_.front()) {
        findTimes_.erase(findTimes_.begin());
        find = true;
    }
    if (find) {
        nextFind_ = now + kFindSeconds;
        FindZones();
    }
    if (find || levelChanged_ || now >= nextCheck_) {
        levelChanged_ = false;
        nextCheck_ = now + kCheckSeconds;
        CheckZones();
    }
    if (const auto* hr = hr_.get(); hr && hr->CurrentHireCount() > 0) ReachAt(Milestone::FirstBellboy);
    if (const auto* offer = offer_.get())
        if (const auto* panel = offer->panelHolder.get(); panel && panel->gameObject()->activeInHierarchy())
            ReachAt(Milestone::NoAdsOffer);
    WatchNewRooms();

    if (now + 1e-9 < nextSample_) return false;
    SeriesSample s;
    s.time = nextSample_;
    s.balance = GameEconomy::PlayerMoney();
    s.cumulativeMoney = GameEconomy::CumulativeMoney();
    s.level = PlayerPrefKeys::CurrentLevel();
    s.storeys = storeys;
    s.rooms = rooms_ ? static_cast<int>(rooms_->allRooms.size()) : 0;
    s.helpers = HelpersAtWork();
    s.groupsServed = groupsServed_;
    record_.series.push_back(s);
    nextSample_ += BalancePlan::kSampleSeconds;
    return true;
}

void MilestoneObserver::Finish() {
    record_.finalBalance = GameEconomy::PlayerMoney();
    record_.cumulativeMoney = GameEconomy::CumulativeMoney();
    record_.level = PlayerPrefKeys::CurrentLevel();
    const Engine::AdNetwork& ads = Engine::AdNetwork::Instance();
    record_.videosWatched = ads.rewardedFinished();
    record_.interstitialsSeen = ads.interstitialsShown();
}

}  // namespace Halcyra::Level::Balance
