#pragma once

#include <map>
#include <vector>

#include "engine/scene/Handle.h"
#include "level/balance/RunRecord.h"

namespace Engine {
class World;
}
namespace Halcyra::GamePlay::FloorSystem {
class FloorManager;
}
namespace Halcyra::GamePlay::RoomSystem {
class RoomManager;
}
namespace Halcyra::GamePlay::HotelManagement::HrOffice {
class HrController;
}
namespace Halcyra::Monetization {
class NoAdsOfferPrompt;
}
namespace Halcyra::GamePlay::UnlockSystem {
class UnlockZoneBase;
}
namespace Halcyra::GamePlay::Staff {
class HelperAgent;
}

namespace Halcyra::Level::Balance {

/// Watches a running game and writes down what the report measures: the game time of each
/// milestone and, every sample interval, the hotel's figures. It reads only the game's own
/// state — the managers, the zones, the preference store, the ad network — never the bot's
/// belief, so a bot that thinks it bought something it did not changes nothing here.
/// Call `AfterStep` after every world step.
class MilestoneObserver {
public:
    explicit MilestoneObserver(Engine::World& world);
    ~MilestoneObserver();
    MilestoneObserver(const MilestoneObserver&) = delete;
    MilestoneObserver& operator=(const MilestoneObserver&) = delete;

    /// True when this step ended at a sample time (a new entry in `record().series`).
    bool AfterStep();
    /// The end of the run: the final figures.
    void Finish();
    const RunRecord& record() const { return record_; }
    RunRecord& record() { return record_; }

private:
    void FindManagers();
    void FindZones();
    void CheckZones();
    void ReachAt(Milestone m);
    int HighestStorey() const;
    int HelpersAtWork() const;
    void WatchNewRooms();

    Engine::World& world_;
    RunRecord record_;
    Engine::Handle<GamePlay::FloorSystem::FloorManager> floors_;
    Engine::Handle<GamePlay::RoomSystem::RoomManager> rooms_;
    Engine::Handle<GamePlay::HotelManagement::HrOffice::HrController> hr_;
    Engine::Handle<Monetization::NoAdsOfferPrompt> offer_;
    double nextLookup_ = 0;
    double nextCheck_ = 0;
    double nextFind_ = 0;
    std::vector<double> findTimes_;  ///< Game times of the zone searches after a storey opened.
    std::vector<Engine::Handle<GamePlay::UnlockSystem::UnlockZoneBase>> zones_;
    std::vector<Engine::Handle<GamePlay::Staff::HelperAgent>> helpers_;
    int nextSample_ = 0;
    bool levelChanged_ = false;
    int storeysSeen_ = -1;
    std::size_t roomsWatched_ = 0;
    int groupsServed_ = 0;
    enum ZoneSighting { SeenLocked, SeenOpen, Counted };
    /// Zones by instance id: how each was first seen once loaded, so that a room open from
    /// the start is not taken for a purchase.
    std::map<int, ZoneSighting> zoneSightings_;
};

}  // namespace Halcyra::Level::Balance
