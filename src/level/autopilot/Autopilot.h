#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "level/autopilot/AutopilotPolicy.h"
#include "level/script/PorterWalk.h"

namespace Engine {
class World;
class GameObject;
class Button;
}  // namespace Engine

namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
class VariableJoystick;
namespace FloorSystem {
class FloorSelector;
}
namespace HotelManagement {
class HotelNameUI;
class ManagementUI;
}  // namespace HotelManagement
namespace UnlockSystem {
class RewardedUnlockable;
}
}  // namespace Halcyra::GamePlay
namespace Halcyra::ElevatorSystem {
class ElevatorUI;
class ElevatorUIFloor;
}  // namespace Halcyra::ElevatorSystem
namespace Halcyra::Monetization {
class NoAdsOfferPrompt;
}
namespace Halcyra::Tutorial {
class AddFloorFTUE;
}

namespace Halcyra::Level::Autopilot {

/// What the bot has done so far in this run.
struct AutopilotStats {
    int decisions = 0;
    int deliveries = 0;      ///< Suitcases dropped in their rooms (a group each).
    int pickups = 0;         ///< Visits to the counter that took luggage.
    int zonesBought = 0;     ///< Unlock zones (rooms, fixtures, stations) it paid in full.
    int storeysBuilt = 0;    ///< Offers taken on the build panel (with money or a video).
    int pilesCollected = 0;  ///< Money piles walked onto.
    int replans = 0;         ///< Goals given up because the walk was stuck or impossible.
    int videosWatched = 0;   ///< Rewarded videos it started (zones, panels, rides).
    int interstitialsSeen = 0;
    int adZonesOpened = 0;      ///< Ad-gated zones (elevator stops, helpers, suites) opened.
    int elevatorRides = 0;      ///< Rides that took it to the storey it asked for.
    int bellboysHired = 0;      ///< Hire rows bought at the HR desk.
    int utilityHelpers = 0;     ///< Utility helpers unlocked at their source stations.
    int officeUpgrades = 0;     ///< Other office rows bought (capacity, booking price, speed).
    int productsServed = 0;     ///< Products handed in at process stations.
    int noAdsBought = 0;        ///< No-ads purchases confirmed on the store's sheet.
    int moneyCollectedAll = 0;  ///< Finance-office collect-alls.
};

/// Plays the game as a player would: it only moves one finger (the floating joystick, taps
/// on interface buttons) and stands still in zones, and it decides from what the screen shows
/// — the balance, the carry stack and its room-number strip, the luggage on the counter,
/// zones' missing amounts, the build, office and elevator panels. Call `Tick` once before
/// every frame.
class Autopilot {
public:
    /// `trace` (may be null) gets one line per decision.
    Autopilot(Engine::World& world, AutopilotPolicy policy, std::ostream* trace);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void Tick();
    const AutopilotStats& stats() const { return stats_; }
    const AutopilotPolicy& policy() const { return policy_; }

private:
    enum class Goal { None, Pickup, Deliver, Buy, Build, Collect, Wait, Office, Fetch, Serve, Video, Ride };
    static const char* GoalName(Goal goal);

    void Decide();
    bool Avoided(const std::string& name) const;
    void Avoid(const std::string& name, double seconds);
    bool TryPickup(int onCounter);
    bool TryDeliver();
    bool TryServe();
    bool TryChore(bool guestsWaiting);
    bool TrySpend();
    bool TryVideoZone(bool shortOfMoney, bool elevatorsOnly);
    bool TryUtilityWork();
    bool TryReadPrices();
    bool TryCollect(int least);
    bool WantsVideo(bool shortOfMoney) const;
    static Engine::GameObject* SiteSpot(GamePlay::FloorSystem::FloorSelector& site);

    void Trace(const std::string& line);
    /// Walks to `target`, by the elevator when it stands storeys away and the stops are open.
    bool Go(Goal goal, Engine::GameObject& target, const std::string& why);
    bool GoDesk(Engine::GameObject& desk, const std::string& why);
    bool StartWalk(Goal goal, Engine::GameObject& target, const std::string& why);
    void StartWait(double seconds, const std::string& why);
    void Finish();
    void Walking();
    void Standing();
    void Lift();
    bool Tap(Engine::Button* button, const std::string& why);
    bool HandleOverlays();
    bool HandleElevatorPanel();
    bool HandleNoAdsOffer();
    bool HandleBuildPanel();
    bool HandleOfficePanel();
    bool PanelSettled(const void* panel);
    void FindPanels();
    void CountAdverts();

    int Money() const;
    GamePlay::LimitedMultiTypeStack* Stack() const;
    int Carried() const;
    int CarriedLuggage() const;
    int CarryLimit() const;
    Engine::Vector3 PorterPosition() const;
    int StoreyAt(float y) const;
    int PorterStorey() const;

    Engine::World& world_;
    AutopilotPolicy policy_;
    std::ostream* trace_;
    AutopilotStats stats_;

    Goal goal_ = Goal::None;
    std::string goalName_;
    Engine::Handle<Engine::GameObject> target_;
    Engine::Handle<Engine::GameObject> officeDesk_;  ///< The desk an office goal ends on.
    std::optional<Script::PorterWalk> walk_;
    bool standing_ = false;
    double goalStart_ = 0;
    double standUntil_ = 0;
    double walkLimit_ = 0;     ///< Game seconds this walk may take.
    double lastProgress_ = 0;  ///< When the standing goal last moved (a piece taken, a step paid).
    int carriedAtStart_ = 0;
    int carriedSeen_ = 0;
    int moneyAtStart_ = 0;
    int rideTo_ = -1;  ///< The storey a ride goal asks the elevator panel for.
    std::optional<Engine::Vector2> finger_;
    double pressedAt_ = 0;           ///< When the finger went down, or the porter was last seen moving.
    Engine::Vector3 pressedFrom_{};  ///< Where the porter stood then.
    mutable Engine::Handle<GamePlay::LimitedMultiTypeStack> stack_;
    mutable Engine::Handle<Engine::GameObject> porter_;
    Engine::Handle<Monetization::NoAdsOfferPrompt> offer_;
    Engine::Handle<GamePlay::HotelManagement::HotelNameUI> naming_;
    Engine::Handle<GamePlay::VariableJoystick> joystick_;
    Engine::Handle<Engine::GameObject> startOverlay_;
    Engine::Handle<ElevatorSystem::ElevatorUI> elevatorPanel_;
    std::vector<Engine::Handle<ElevatorSystem::ElevatorUIFloor>> elevatorButtons_;
    std::vector<Engine::Handle<GamePlay::HotelManagement::ManagementUI>> officePanels_;
    Engine::Handle<Engine::GameObject> purchaseSheet_;
    Engine::Handle<Tutorial::AddFloorFTUE> tutorialSite_;  ///< The first-time tutorial's building site.
    double nextLookup_ = 0;
    long frame_ = 0;
    double lastTick_ = 0;
    bool overlayShown_ = false;
    int advertSeen_ = 0;             ///< What showed on the last look: 0 nothing, 1 interstitial, 2 video.
    double nextTap_ = 0;             ///< No overlay tap before this game time.
    const char* blocked_ = nullptr;  ///< Why the screen takes no input now; null when it does.
    float storeyHeight_ = 0;
    static constexpr int kChoresPerRound = 3;
    int chores_ = kChoresPerRound;
    int nextChore_ = 0;  ///< The kind of chore tried first next time.  ///< Chores left before the next visit
                         ///< to the counter.
    bool delivering_ = false;  ///< Carrying a round of luggage up: no new pickups until it is out.
    double nextFinanceVisit_ = 0;
    const void* panelSeen_ = nullptr;  ///< The build or office panel last seen open,
    double panelSince_ = 0;            ///< since when,
    double panelLastSeen_ = 0;         ///< and when it was last seen.
    /// The lowest price a panel showed (a build site's floors, an office's rows), per place; the
    /// bot returns when it has that much.
    std::map<std::string, int> shownPrices_;
    /// Goals that failed, with the game time until which they are not tried again.
    std::map<std::string, double> avoid_;
};

}  // namespace Halcyra::Level::Autopilot
