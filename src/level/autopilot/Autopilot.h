#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "level/autopilot/AutopilotPolicy.h"
#include "level/script/PorterWalk.h"

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
class VariableJoystick;
namespace FloorSystem {
class FloorSelector;
}
namespace HotelManagement {
class HotelNameUI;
}
}  // namespace Halcyra::GamePlay
namespace Halcyra::Monetization {
class NoAdsOfferPrompt;
}

namespace Halcyra::Level::Autopilot {

/// What the bot has done so far in this run.
struct AutopilotStats {
    int decisions = 0;
    int deliveries = 0;      ///< Suitcases dropped in their rooms (a group each).
    int pickups = 0;         ///< Visits to the counter that took luggage.
    int zonesBought = 0;     ///< Unlock zones (rooms, fixtures) it paid in full.
    int storeysBuilt = 0;    ///< Offers taken on the build panel.
    int pilesCollected = 0;  ///< Money piles walked onto.
    int replans = 0;         ///< Goals given up because the walk was stuck or impossible.
};

/// Plays the game as a player would: it only moves one finger (the floating joystick, taps
/// on interface buttons) and stands still in zones, and it decides from what the screen shows
/// — the balance, the carry stack and its room-number strip, the luggage on the counter,
/// zones' missing amounts, the build panel's cards. Call `Tick` once before every frame.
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
    enum class Goal { None, Pickup, Deliver, Buy, Build, Collect, Wait };
    static const char* GoalName(Goal goal);

    void Decide();
    bool Avoided(const std::string& name) const;
    bool TryPickup(int onCounter);
    bool TryDeliver();
    bool TryChore();
    bool TrySpend();
    bool TryReadSite();
    bool TryCollect();
    static Engine::GameObject* SiteSpot(GamePlay::FloorSystem::FloorSelector& site);
    void Trace(const std::string& line);
    bool StartWalk(Goal goal, Engine::GameObject& target, const std::string& why);
    void StartWait(double seconds, const std::string& why);
    void Walking();
    void Standing();
    void Lift();
    bool HandleBuildPanel();
    bool HandleOverlays();
    int Money() const;
    GamePlay::LimitedMultiTypeStack* Stack() const;
    int Carried() const;
    int CarryLimit() const;
    float PorterY() const;

    Engine::World& world_;
    AutopilotPolicy policy_;
    std::ostream* trace_;
    AutopilotStats stats_;

    Goal goal_ = Goal::None;
    std::string goalName_;
    Engine::Handle<Engine::GameObject> target_;
    std::optional<Script::PorterWalk> walk_;
    bool standing_ = false;
    double goalStart_ = 0;
    double standUntil_ = 0;
    int carriedAtStart_ = 0;
    int moneyAtStart_ = 0;
    std::optional<Engine::Vector2> finger_;
    mutable Engine::Handle<GamePlay::LimitedMultiTypeStack> stack_;
    Engine::Handle<Monetization::NoAdsOfferPrompt> offer_;
    Engine::Handle<GamePlay::HotelManagement::HotelNameUI> naming_;
    Engine::Handle<GamePlay::VariableJoystick> joystick_;
    Engine::Handle<Engine::GameObject> startOverlay_;
    double nextLookup_ = 0;
    long frame_ = 0;
    bool overlayShown_ = false;
    static constexpr int kChoresPerRound = 3;
    int chores_ = kChoresPerRound;   ///< Chores left before the next visit to the counter.
    bool delivering_ = false;        ///< Carrying a round of luggage up: no new pickups until it is out.
    double nextTap_ = 0;             ///< No overlay tap before this game time.
    const char* blocked_ = nullptr;  ///< Why the screen takes no input now; null when it does.
    /// The lowest floor price the build panel showed, per site; the bot returns when it has it.
    std::map<std::string, int> sitePrices_;
    /// Goals that failed, with the game time until which they are not tried again.
    std::map<std::string, double> avoid_;
};

}  // namespace Halcyra::Level::Autopilot
