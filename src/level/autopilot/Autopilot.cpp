#include "level/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/inspect/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/ProductStack.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorManager.h"
#include "game/floors/FloorManager.h"
#include "game/floors/FloorSelector.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/ManagementUI.h"
#include "game/management/ManagementUITrigger.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"
#include "game/tutorial/AddFloorFTUE.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/autopilot/AutopilotReading.h"
#include "level/script/GameFields.h"

namespace Halcyra::Level::Autopilot {
namespace {

// The bot's one finger; nothing else touches the screen in a bot run.
constexpr int kFinger = 0;
// A goal that failed is left alone this long, so that the bot does not walk into the same wall.
constexpr double kAvoidSeconds = 30.0;
// Money lying about in the hotel worth the finance office's collect-all video.
constexpr int kCollectAllFrom = 300;
// Seconds of a held touch in which the porter must have moved, or the finger goes down again.
constexpr double kDeadTouch = 1.5;
// Bundles that make a pile worth the walk before anything else.
constexpr int kRichPile = 5;
// Game seconds a walk may take per storey it climbs, over the policy's time-out.
constexpr double kWalkPerStorey = 10.0;
// Longer than any walk and stand (a video at an ad zone included) take.
constexpr double kGoalLimit = 300.0;
// Storeys apart from which the elevator is worth its fade; one flight of stairs is quicker.
constexpr int kRideFromStoreys = 2;

using GamePlay::ProductType;

ProductType SourceProduct(const GamePlay::SourceStation& source) {
    const auto* grid = source.productSource.get();
    return grid && grid->productData ? grid->productData->type : ProductType::Luggage;
}

}  // namespace

Autopilot::Autopilot(Engine::World& world, AutopilotPolicy policy, std::ostream* trace)
    : world_(world), policy_(std::move(policy)), trace_(trace) {
    Script::RegisterGameFields();
    Trace("policy " + policy_.Describe());
}

Autopilot::~Autopilot() = default;

const char* Autopilot::GoalName(Goal goal) {
    switch (goal) {
        case Goal::None:
            return "none";
        case Goal::Pickup:
            return "pickup";
        case Goal::Deliver:
            return "deliver";
        case Goal::Buy:
            return "buy";
        case Goal::Build:
            return "build";
        case Goal::Collect:
            return "collect";
        case Goal::Wait:
            return "wait";
        case Goal::Office:
            return "office";
        case Goal::Fetch:
            return "fetch";
        case Goal::Serve:
            return "serve";
        case Goal::Video:
            return "video";
        case Goal::Ride:
            return "ride";
    }
    return "?";
}

void Autopilot::Trace(const std::string& line) {
    ++stats_.decisions;
    if (!trace_) return;
    *trace_ << std::fixed << std::setprecision(2) << "t=" << world_.time() << " money=" << Money()
            << " carry=" << Carried() << " " << line << '\n';
}

int Autopilot::Money() const {
    return ReadInt(world_, "GameEconomy.PlayerMoney");
}
// The stack and the porter are looked up once per life of the porter: a path search every
// frame would cost more than the frame.
GamePlay::LimitedMultiTypeStack* Autopilot::Stack() const {
    if (!stack_)
        if (Engine::GameObject* o = Engine::Inspector::FindObject(world_, "Carry Stack"))
            stack_ = Engine::Handle<GamePlay::LimitedMultiTypeStack>(
                o->GetComponent<GamePlay::LimitedMultiTypeStack>());
    return stack_.get();
}
Engine::Vector3 Autopilot::PorterPosition() const {
    if (!porter_) {
        Engine::GameObject* p = world_.FindWithTag("Player");
        porter_ = Engine::Handle<Engine::GameObject>(p ? p : world_.Find("Player"));
    }
    const Engine::GameObject* p = porter_.get();
    return p ? p->transform()->position() : Engine::Vector3{};
}
int Autopilot::StoreyAt(float y) const {
    return static_cast<int>(std::floor((y + 1.0f) / (storeyHeight_ > 0 ? storeyHeight_ : 5.5f)));
}
int Autopilot::PorterStorey() const {
    return StoreyAt(PorterPosition().y);
}
int Autopilot::Carried() const {
    const auto* s = Stack();
    return s ? s->ObjCount() : 0;
}
// The strip shows one room number per suitcase carried; everything else in the stack is goods.
int Autopilot::CarriedLuggage() const {
    const std::string strip = ReadString(world_, "RoomStrip.numbers");
    return strip.empty() ? 0 : static_cast<int>(std::count(strip.begin(), strip.end(), ',')) + 1;
}
int Autopilot::CarryLimit() const {
    const auto* s = Stack();
    return s ? s->stackLimit : 0;
}

void Autopilot::Lift() {
    if (!finger_) return;
    Engine::InputInjector(Engine::Input::For(world_)).TouchUp(kFinger, *finger_);
    finger_.reset();
}

void Autopilot::Avoid(const std::string& name, double seconds) {
    avoid_[name] = world_.time() + seconds;
}
bool Autopilot::Avoided(const std::string& name) const {
    auto it = avoid_.find(name);
    return it != avoid_.end() && it->second > world_.time();
}

bool Autopilot::WantsVideo(bool shortOfMoney) const {
    switch (policy_.videos) {
        case AutopilotPolicy::Videos::Never:
            return false;
        case AutopilotPolicy::Videos::Always:
            return true;
        case AutopilotPolicy::Videos::WhenShort:
            return shortOfMoney;
    }
    return false;
}

void Autopilot::CountAdverts() {
    const auto showing = Engine::AdNetwork::Instance().showing();
    const int seen = showing == Engine::AdNetwork::Showing::Rewarded       ? 2
                     : showing == Engine::AdNetwork::Showing::Interstitial ? 1
                                                                           : 0;
    if (seen != advertSeen_) {
        if (seen == 2) ++stats_.videosWatched;
        if (seen == 1) ++stats_.interstitialsSeen;
        advertSeen_ = seen;
    }
}

void Autopilot::Tick() {
    ++frame_;
    if (storeyHeight_ <= 0)
        if (Engine::GameObject* first = Engine::Inspector::FindObject(world_, "Storey 1"))
            storeyHeight_ = first->transform()->position().y;
    CountAdverts();
    // Overlays are looked for ten times a second, about as quickly as a player reacts.
    if (frame_ % 6 == 0 || blocked_) overlayShown_ = HandleOverlays();
    const double now = world_.time(), step = now - lastTick_;
    lastTick_ = now;
    if (overlayShown_) {
        // Time behind an overlay is nobody's walk: the goal's clocks wait with the bot.
        goalStart_ += step;
        standUntil_ += step;
        pressedAt_ += step;
        return;
    }
    if (goal_ == Goal::Ride) {
        auto* lift = ElevatorSystem::ElevatorManager::Instance();
        if (PorterStorey() == rideTo_ && !(lift && lift->IsRiding())) {
            ++stats_.elevatorRides;
            Trace("off the elevator on storey " + std::to_string(rideTo_));
            // The arrival stop opens no panel until the porter has walked out past its reset volume.
            Avoid("elevator", 10.0);
            Finish();
        }
    }
    // Whatever holds a goal past any walk and stand it could need is given up: the bot never
    // stalls on a panel or a state it did not foresee.
    if (goal_ != Goal::None && world_.time() - goalStart_ > kGoalLimit) {
        std::ostringstream s;
        s << "give up " << GoalName(goal_) << " " << goalName_ << " after " << kGoalLimit << " s";
        Trace(s.str());
        Avoid(goalName_, kAvoidSeconds);
        ++stats_.replans;
        Finish();
    }
    if (HandleBuildPanel() || HandleOfficePanel()) return;
    if (goal_ == Goal::None) Decide();
    if (goal_ == Goal::None) return;
    if (standing_)
        Standing();
    else
        Walking();
}

bool Autopilot::Go(Goal goal, Engine::GameObject& target, const std::string& why) {
    const int here = PorterStorey(), there = StoreyAt(target.transform()->position().y);
    if (std::abs(there - here) >= kRideFromStoreys && !Avoided("elevator")) {
        auto stop = [&](int storey) {
            Engine::GameObject* o =
                Engine::Inspector::FindObject(world_, "Storey " + std::to_string(storey) + "/Elevator");
            return o && o->activeInHierarchy() ? o->GetComponent<ElevatorSystem::Elevator>() : nullptr;
        };
        auto* from = stop(here);
        auto* to = stop(there);
        Engine::GameObject* door = Engine::Inspector::FindObject(
            world_, "Storey " + std::to_string(here) + "/Elevator/Triggers/Door Trigger");
        if (from && from->IsUnlocked() && to && (to->IsUnlocked() || WantsVideo(false)) && door &&
            door->activeInHierarchy()) {
            rideTo_ = there;
            if (StartWalk(Goal::Ride, *door,
                          why + "; by the elevator to storey " + std::to_string(there) +
                              (to->IsUnlocked() ? "" : " (its stop opens with a video)")))
                return true;
        }
    }
    return StartWalk(goal, target, why);
}

// Desks are approached from the front, through their office's exit point: a path that grazes
// the next office's desk would stop the porter there.
bool Autopilot::GoDesk(Engine::GameObject& desk, const std::string& why) {
    officeDesk_ = Engine::Handle<Engine::GameObject>(&desk);
    auto* zone = desk.GetComponentInParent<GamePlay::UnlockSystem::Unlockable>();
    Engine::Transform* front = zone && !zone->exitPoints.empty() ? zone->exitPoints.front().get() : nullptr;
    if (front) {
        const Engine::Vector3 d = front->position() - PorterPosition();
        if (d.x * d.x + d.z * d.z > 1.0f) return Go(Goal::Office, *front->gameObject(), why);
    }
    return Go(Goal::Office, desk, why);
}

bool Autopilot::StartWalk(Goal goal, Engine::GameObject& target, const std::string& why) {
    auto walk = Script::PorterWalk::Create(world_, target.transform()->position());
    const std::string name = PathOf(target);
    if (walk)
        if (auto planned = walk.value().Replan(); !planned)
            walk = Engine::Result<Script::PorterWalk>::Failure(planned.error());
    if (!walk) {
        Trace(std::string("skip ") + GoalName(goal) + " " + name + ": " + walk.error());
        Avoid(name, kAvoidSeconds);
        ++stats_.replans;
        return false;
    }
    walk_ = std::move(walk.value());
    walkLimit_ = policy_.walkTimeout +
                 kWalkPerStorey * std::abs(StoreyAt(target.transform()->position().y) - PorterStorey());
    goal_ = goal;
    goalName_ = name;
    target_ = Engine::Handle<Engine::GameObject>(&target);
    standing_ = false;
    goalStart_ = world_.time();
    carriedAtStart_ = carriedSeen_ = Carried();
    moneyAtStart_ = Money();
    Trace(std::string(GoalName(goal)) + " " + name + ": " + why);
    return true;
}

void Autopilot::StartWait(double seconds, const std::string& why) {
    Lift();
    walk_.reset();
    goal_ = Goal::Wait;
    standing_ = true;
    goalStart_ = world_.time();
    standUntil_ = world_.time() + seconds;
    std::ostringstream s;
    s << "wait " << seconds << " s: " << why;
    Trace(s.str());
}

void Autopilot::Finish() {
    Lift();
    walk_.reset();
    standing_ = false;
    goal_ = Goal::None;
}

void Autopilot::Walking() {
    if (!walk_ || !target_) {
        Finish();
        return;
    }
    Engine::InputInjector inject(Engine::Input::For(world_));
    if (walk_->Arrived()) {
        Lift();
        if (goal_ == Goal::Office && officeDesk_ && target_.get() != officeDesk_.get()) {
            StartWalk(Goal::Office, *officeDesk_.get(), "step onto the desk");
            return;
        }
        standing_ = true;
        goalStart_ = lastProgress_ = world_.time();
        // How long a player would stand there at most: the zone's own loop ends it sooner.
        double stand = 3.0;
        switch (goal_) {
            case Goal::Buy:
                stand = 15.0;
                break;
            case Goal::Build:
                stand = 2.0;
                break;
            case Goal::Office:
                stand = 4.0;
                break;
            case Goal::Fetch:
            case Goal::Serve:
                stand = 12.0;
                break;
            case Goal::Video:
                stand = 45.0;
                break;
            case Goal::Ride:
                stand = 4.0;
                break;
            default:
                break;
        }
        standUntil_ = world_.time() + stand;
        return;
    }
    if (world_.time() - goalStart_ > walkLimit_) {
        const Engine::Vector3 at = PorterPosition();
        std::ostringstream s;
        s << "stuck on the way to " << goalName_ << " after " << walkLimit_ << " s at (" << at.x << ", "
          << at.y << ", " << at.z << "); plan again";
        Trace(s.str());
        Avoid(goal_ == Goal::Ride ? std::string("elevator") : goalName_, kAvoidSeconds);
        ++stats_.replans;
        Finish();
        return;
    }
    if (!finger_) {
        finger_ = walk_->Press();
        inject.TouchDown(kFinger, *finger_);
        pressedAt_ = world_.time();
        pressedFrom_ = PorterPosition();
        return;
    }
    // A touch that moves nobody went to something else (an overlay that was just going, a
    // desk that stopped the porter): a player lifts the finger and puts it down again.
    if (world_.time() - pressedAt_ > kDeadTouch) {
        const Engine::Vector3 d = PorterPosition() - pressedFrom_;
        if (d.x * d.x + d.z * d.z < 0.04f) {
            Lift();
            return;
        }
        pressedAt_ = world_.time();
        pressedFrom_ = PorterPosition();
    }
    finger_ = walk_->Steer();
    inject.TouchMove(kFinger, *finger_);
}

void Autopilot::Standing() {
    const double now = world_.time();
    bool done = now >= standUntil_;
    const int carried = Carried();
    if (carried != carriedSeen_) {
        carriedSeen_ = carried;
        lastProgress_ = now;
    }
    switch (goal_) {
        case Goal::Pickup:
            // Still taking pieces while the counter has some and the stack has room.
            if (carried >= CarryLimit() || ReadInt(world_, "Pickup Zone.LuggageLoader.count") == 0) {
                if (now - goalStart_ > 0.6) done = true;
            }
            if (done && carried > carriedAtStart_) ++stats_.pickups;
            break;
        case Goal::Deliver:
            if (carried < carriedAtStart_) {
                stats_.deliveries += carriedAtStart_ - carried;
                done = true;
            }
            break;
        case Goal::Buy: {
            auto* zone = target_ ? target_->GetComponent<GamePlay::UnlockSystem::Unlockable>() : nullptr;
            if (!zone || zone->IsUnlocked) {
                ++stats_.zonesBought;
                Trace("bought " + goalName_);
                done = true;
            } else if (Money() <= 0 && now - goalStart_ > 1.0) {
                done = true;
            }
            break;
        }
        case Goal::Collect:
            if (auto* pile = target_ ? target_->GetComponent<GamePlay::MoneyDropZone>() : nullptr) {
                const auto* stack = pile->productStack.get();
                if ((!stack || stack->CurrentObjCount() == 0) && now - goalStart_ > 1.0) done = true;
            } else {
                done = true;
            }
            if (done) ++stats_.pilesCollected;
            break;
        case Goal::Build:
        case Goal::Office:
            // The panel did not open (the site is not ready, the desk not bought): try later.
            if (done) Avoid(goalName_, 10.0);
            break;
        case Goal::Fetch: {
            auto* source = target_ ? target_->GetComponent<GamePlay::SourceStation>() : nullptr;
            const auto* grid = source ? source->productSource.get() : nullptr;
            if (carried >= CarryLimit() || !grid ||
                (grid->CurrentObjCount() == 0 && now - goalStart_ > 0.5) || now - lastProgress_ > 2.0)
                done = true;
            break;
        }
        case Goal::Serve: {
            auto* station = target_ ? target_->GetComponent<GamePlay::ProcessStation>() : nullptr;
            const auto* stack = Stack();
            if (!station || !stack || station->Weight() == 0 ||
                !const_cast<GamePlay::LimitedMultiTypeStack*>(stack)->Get(station->productType) ||
                now - lastProgress_ > 2.0)
                done = true;
            if (done && carried < carriedAtStart_) stats_.productsServed += carriedAtStart_ - carried;
            break;
        }
        case Goal::Video: {
            auto* zone = target_ ? target_->GetComponentInParent<GamePlay::UnlockSystem::RewardedUnlockable>()
                                 : nullptr;
            if (!zone || zone->IsUnlocked) {
                ++stats_.adZonesOpened;
                if (zone && zone->GetComponentInParent<GamePlay::SourceStation>()) ++stats_.utilityHelpers;
                Trace("opened " + goalName_ + " with a video");
                done = true;
            } else if (done) {
                Avoid(goalName_, 60.0);
            }
            break;
        }
        case Goal::Ride:
            // At the door and no panel: the cabin did not take the porter (a ride just ended
            // here, or the stop closed); walk instead for a while.
            if (done) {
                Trace("the elevator did not open its panel; stairs for a while");
                Avoid("elevator", 60.0);
            }
            break;
        default:
            break;
    }
    if (done) Finish();
}

void Autopilot::Decide() {
    const int carried = Carried(), limit = CarryLimit(), luggage = CarriedLuggage();
    const int onCounter = ReadInt(world_, "Pickup Zone.LuggageLoader.count");

    // Groups come in rounds: one visit to the counter takes what the stack holds, then every
    // suitcase goes up before the next visit. Going back for more after every drop would keep
    // the nearest rooms busy and the other guests waiting for good. Between rounds the bot does
    // a few chores (buying, collecting, a utility run) — while guests wait, no more than that.
    if (luggage == 0 && delivering_) {
        delivering_ = false;
        chores_ = kChoresPerRound;
    }
    // A first-time player's rooms storey is built at the tutorial's site before anything else.
    if (auto* site = tutorialSite_.get(); site && site->gameObject()->activeInHierarchy()) {
        const std::string name = PathOf(*site->gameObject());
        if (!Avoided(name) && StartWalk(Goal::Build, *site->gameObject(), "the tutorial's building site"))
            return;
    }
    if (luggage > 0 && TryDeliver()) return;
    if (carried > luggage && TryServe()) return;
    const bool guestsWaiting = onCounter > 0 && carried < limit;
    if (!guestsWaiting || chores_ > 0) {
        if (TryChore(guestsWaiting)) {
            if (chores_ > 0) --chores_;
            return;
        }
    }
    if (guestsWaiting && TryPickup(onCounter)) return;
    if (guestsWaiting && TryChore(false)) return;
    StartWait(1.0, "nothing to carry, buy or collect; the hotel earns");
}

bool Autopilot::TryPickup(int onCounter) {
    Engine::GameObject* counter = Engine::Inspector::FindObject(world_, "Pickup Zone");
    if (!counter || Avoided(PathOf(*counter))) return false;
    std::ostringstream why;
    why << onCounter << " suitcases on the counter, carrying " << Carried() << " of " << CarryLimit();
    return Go(Goal::Pickup, *counter, why.str());
}

bool Autopilot::TryDeliver() {
    const std::string strip = ReadString(world_, "RoomStrip.numbers");
    // The strip's rooms, those on the porter's storey first, then the nearer storeys.
    const float porterY = PorterPosition().y;
    std::vector<std::pair<float, Engine::GameObject*>> drops;
    std::istringstream numbers(strip);
    std::string number;
    while (std::getline(numbers, number, ',')) {
        Engine::GameObject* room = Engine::Inspector::FindObject(world_, "Room " + number);
        Engine::Transform* drop = room ? room->transform()->Find("Drop Zone") : nullptr;
        if (!drop || Avoided(PathOf(*drop->gameObject()))) continue;
        drops.emplace_back(std::abs(drop->position().y - porterY), drop->gameObject());
    }
    std::stable_sort(drops.begin(), drops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first - 0.5f; });
    for (const auto& [height, drop] : drops)
        if (Go(Goal::Deliver, *drop, "the strip shows " + strip)) {
            delivering_ = true;
            return true;
        }
    return false;
}

// Goods in hand go to a bought station of their kind with room, the emptiest on the nearest storey.
bool Autopilot::TryServe() {
    auto* stack = Stack();
    if (!stack) return false;
    const float porterY = PorterPosition().y;
    GamePlay::ProcessStation* best = nullptr;
    std::pair<float, int> bestRank{};
    for (auto* station : world_.FindObjectsByType<GamePlay::ProcessStation>()) {
        if (station->Weight() <= 0 || !stack->Get(station->productType) ||
            Avoided(PathOf(*station->gameObject())))
            continue;
        const std::pair<float, int> rank{std::abs(station->transform()->position().y - porterY),
                                         -station->Weight()};
        if (!best || rank < bestRank) {
            best = station;
            bestRank = rank;
        }
    }
    if (!best) return false;
    return Go(Goal::Serve, *best->gameObject(),
              std::to_string(Carried() - CarriedLuggage()) + " goods in hand, room for " +
                  std::to_string(best->Weight()));
}

// The chores take turns, each starting after the kind done last: there is nearly always a new
// site, stop or zone to see to, and none of them may keep the money on the floor for good.
bool Autopilot::TryChore(bool guestsWaiting) {
    const std::function<bool()> kinds[] = {
        [&] { return TrySpend(); },
        // Elevator stops before new storeys: every storey more is a longer climb without them.
        [&] { return TryVideoZone(true, true); },
        [&] { return TryReadPrices(); },
        [&] { return TryCollect(kRichPile); },
        [&] { return TryVideoZone(true, false); },
        // Goods pay a little each; guests at the counter pay more for the same walk.
        [&] { return !guestsWaiting && TryUtilityWork(); },
        [&] { return TryCollect(1); },
    };
    constexpr int n = static_cast<int>(std::size(kinds));
    for (int i = 0; i < n; ++i) {
        const int kind = (nextChore_ + i) % n;
        if (kinds[kind]()) {
            nextChore_ = (kind + 1) % n;
            return true;
        }
    }
    return false;
}

// What the screen prices at or below the balance, in the policy's order.
bool Autopilot::TrySpend() {
    const int money = Money();
    struct Offer {
        Goal goal;
        Engine::GameObject* object;
        int price;
        int tier;
    };
    const auto spend = policy_.spend;
    std::vector<Offer> offers;
    for (auto* zone : world_.FindObjectsByType<GamePlay::UnlockSystem::Unlockable>()) {
        if (zone->IsUnlocked || zone->requirements.empty()) continue;
        // A free zone (a utility storey's first source and station) opens once walked into.
        const auto* trigger = zone->unlockableTrigger.get();
        if (!trigger || !trigger->gameObject()->activeInHierarchy()) continue;
        const int remaining = std::max(0, zone->requirements.front().Remaining());
        if (remaining > money || Avoided(PathOf(*zone->gameObject()))) continue;
        const bool room = zone->gameObject()->name().rfind("Room", 0) == 0;
        offers.push_back({Goal::Buy, zone->gameObject(), remaining,
                          spend == AutopilotPolicy::Spend::RoomsFirst     ? (room ? 0 : 1)
                          : spend == AutopilotPolicy::Spend::StoreysFirst ? 1
                                                                          : 0});
    }
    for (auto* site : world_.FindObjectsByType<GamePlay::FloorSystem::FloorSelector>()) {
        if (site->selected || !site->isUnlocked) continue;
        Engine::GameObject* spot = SiteSpot(*site);
        const std::string name = PathOf(*spot);
        auto known = shownPrices_.find(name);
        if (known != shownPrices_.end() && known->second <= money && !Avoided(name))
            offers.push_back({Goal::Build, spot, known->second,
                              spend == AutopilotPolicy::Spend::StoreysFirst ? 0
                              : spend == AutopilotPolicy::Spend::RoomsFirst ? 1
                                                                            : 0});
    }
    for (auto* desk : world_.FindObjectsByType<GamePlay::HotelManagement::ManagementUITrigger>()) {
        const std::string name = PathOf(*desk->gameObject());
        auto known = shownPrices_.find(name);
        if (known != shownPrices_.end() && known->second <= money && !Avoided(name))
            offers.push_back({Goal::Office, desk->gameObject(), known->second, 1});
    }
    // Saving for the next storey: only what costs under a quarter of it is bought meanwhile.
    if (spend == AutopilotPolicy::Spend::StoreysFirst) {
        int next = kNothingToBuy;
        for (auto* site : world_.FindObjectsByType<GamePlay::FloorSystem::FloorSelector>())
            if (!site->selected && site->isUnlocked)
                if (auto known = shownPrices_.find(PathOf(*SiteSpot(*site))); known != shownPrices_.end())
                    next = std::min(next, known->second);
        if (next != kNothingToBuy)
            std::erase_if(offers,
                          [&](const Offer& o) { return o.goal != Goal::Build && o.price * 4 > next; });
    }
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        return std::pair{a.tier, a.price} < std::pair{b.tier, b.price};
    });
    for (const Offer& o : offers) {
        std::ostringstream why;
        why << "costs " << o.price << ", balance " << money;
        if (o.goal == Goal::Office ? GoDesk(*o.object, why.str()) : Go(o.goal, *o.object, why.str()))
            return true;
    }
    return false;
}

// Zones that open with a video (elevator stops, utility helpers, suites), and the finance
// office's collect-all, as far as the policy takes videos.
bool Autopilot::TryVideoZone(bool shortOfMoney, bool elevatorsOnly) {
    if (!WantsVideo(shortOfMoney) || !Engine::AdNetwork::Instance().IsRewardedVideoAvailable()) return false;
    const float porterY = PorterPosition().y;
    Engine::GameObject* best = nullptr;
    float bestHeight = 0;
    for (auto* zone : world_.FindObjectsByType<GamePlay::UnlockSystem::RewardedUnlockable>()) {
        auto* trigger = zone->rwUnlockableTrigger.get();
        if (zone->IsUnlocked || !zone->interactable || !trigger ||
            !trigger->gameObject()->activeInHierarchy())
            continue;
        if (elevatorsOnly && !zone->GetComponent<ElevatorSystem::Elevator>()) continue;
        Engine::GameObject* spot = trigger->gameObject();
        if (Avoided(PathOf(*spot))) continue;
        const float height = std::abs(spot->transform()->position().y - porterY);
        if (!best || height < bestHeight - 0.5f) {
            best = spot;
            bestHeight = height;
        }
    }
    if (best && Go(Goal::Video, *best, "opens with a video")) return true;
    if (elevatorsOnly) return false;
    const auto* floors = GamePlay::FloorSystem::FloorManager::Instance();
    if (world_.time() >= nextFinanceVisit_ && floors && floors->TotalMoneyOnHotel >= kCollectAllFrom)
        for (auto* desk : world_.FindObjectsByType<GamePlay::HotelManagement::ManagementUITrigger>())
            if (dynamic_cast<GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI*>(
                    desk->managementUI.get())) {
                nextFinanceVisit_ = world_.time() + 120.0;
                if (GoDesk(*desk->gameObject(),
                           std::to_string(floors->TotalMoneyOnHotel) + " lying in the hotel: collect it all"))
                    return true;
            }
    return false;
}

// The porter's own utility run: a stackful from a source whose storey has no helper yet, to
// the stations of its kind.
bool Autopilot::TryUtilityWork() {
    if (Carried() > 0) return false;
    for (auto* source : world_.FindObjectsByType<GamePlay::SourceStation>()) {
        const auto* grid = source->productSource.get();
        if (!source->enabled() || !grid || grid->CurrentObjCount() < std::min(3, CarryLimit())) continue;
        if (const auto* helper = source->utilityHelper.get(); helper && helper->IsUnlocked) continue;
        if (Avoided(PathOf(*source->gameObject()))) continue;
        const ProductType kind = SourceProduct(*source);
        const int storey = StoreyAt(source->transform()->position().y);
        int room = 0;
        for (auto* station : world_.FindObjectsByType<GamePlay::ProcessStation>())
            if (station->productType == kind && StoreyAt(station->transform()->position().y) == storey)
                room += station->Weight();
        if (room < 2) continue;
        if (Go(Goal::Fetch, *source->gameObject(),
               std::to_string(grid->CurrentObjCount()) + " goods at the source, room for " +
                   std::to_string(room) + " at the stations"))
            return true;
    }
    return false;
}

// A site or an office whose prices it has not read yet: one look at its panel tells what to
// save for.
bool Autopilot::TryReadPrices() {
    // Offices first: each is read once, and a site is built as soon as it is read.
    for (auto* desk : world_.FindObjectsByType<GamePlay::HotelManagement::ManagementUITrigger>()) {
        const std::string name = PathOf(*desk->gameObject());
        if (shownPrices_.count(name) || Avoided(name)) continue;
        if (GoDesk(*desk->gameObject(), "read the office's prices")) return true;
    }
    for (auto* site : world_.FindObjectsByType<GamePlay::FloorSystem::FloorSelector>()) {
        if (site->selected || !site->isUnlocked) continue;
        Engine::GameObject* spot = SiteSpot(*site);
        const std::string name = PathOf(*spot);
        if (shownPrices_.count(name) || Avoided(name)) continue;
        if (Go(Goal::Build, *spot, "read the build panel's prices")) return true;
    }
    return false;
}

// Earning: the richest pile on the floor, if it holds at least `least` bundles.
bool Autopilot::TryCollect(int least) {
    GamePlay::MoneyDropZone* best = nullptr;
    int bestCount = least - 1;
    for (auto* pile : world_.FindObjectsByType<GamePlay::MoneyDropZone>()) {
        const auto* stack = pile->productStack.get();
        const int count = stack ? stack->CurrentObjCount() : 0;
        if (count > bestCount && !Avoided(PathOf(*pile->gameObject()))) {
            best = pile;
            bestCount = count;
        }
    }
    return best && Go(Goal::Collect, *best->gameObject(), std::to_string(bestCount) + " bundles on the pile");
}

Engine::GameObject* Autopilot::SiteSpot(GamePlay::FloorSystem::FloorSelector& site) {
    Engine::Transform* parent = site.transform()->parent();
    return parent ? parent->gameObject() : site.gameObject();
}

}  // namespace Halcyra::Level::Autopilot
