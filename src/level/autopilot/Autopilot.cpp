#include "level/autopilot/Autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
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
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorPrompt.h"
#include "game/floors/FloorSelector.h"
#include "game/management/HotelNameUI.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/player/VariableJoystick.h"
#include "game/unlocks/Unlockable.h"
#include "level/autopilot/ShownMoney.h"
#include "level/script/GameFields.h"

namespace Halcyra::Level::Autopilot {
namespace {

// The bot's one finger; nothing else touches the screen in a bot run.
constexpr int kFinger = 0;
// A goal that failed is left alone this long, so that the bot does not walk into the same wall.
constexpr double kAvoidSeconds = 30.0;

int ReadInt(Engine::World& world, std::string_view path) {
    auto v = Engine::Inspector::Read(world, path);
    if (!v) return 0;
    if (const int* i = std::get_if<int>(&v.value())) return *i;
    return 0;
}

std::string ReadString(Engine::World& world, std::string_view path) {
    auto v = Engine::Inspector::Read(world, path);
    if (!v) return {};
    if (const std::string* s = std::get_if<std::string>(&v.value())) return *s;
    return {};
}

// A price label as the bot counts it; -1 when it shows no figure or one past any balance.
int ShownPrice(const std::string& text) {
    const long long n = ShownMoney(text);
    return n > 2'000'000'000 ? -1 : static_cast<int>(n);
}

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name();
    for (const Engine::Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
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
// The stack is looked up once per life of the porter: a path search every frame would cost
// more than the frame.
GamePlay::LimitedMultiTypeStack* Autopilot::Stack() const {
    if (!stack_)
        if (Engine::GameObject* o = Engine::Inspector::FindObject(world_, "Carry Stack"))
            stack_ = Engine::Handle<GamePlay::LimitedMultiTypeStack>(
                o->GetComponent<GamePlay::LimitedMultiTypeStack>());
    return stack_.get();
}
float Autopilot::PorterY() const {
    const Engine::GameObject* porter = world_.FindWithTag("Player");
    return porter ? porter->transform()->position().y : 0.0f;
}
int Autopilot::Carried() const {
    const auto* s = Stack();
    return s ? s->ObjCount() : 0;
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

void Autopilot::Tick() {
    // Overlays are looked for ten times a second, about as quickly as a player reacts.
    if (++frame_ % 6 == 0 || blocked_) overlayShown_ = HandleOverlays();
    if (overlayShown_) return;
    if (HandleBuildPanel()) return;
    if (goal_ == Goal::None) Decide();
    if (goal_ == Goal::None) return;
    if (standing_)
        Standing();
    else
        Walking();
}

// Whatever covers the play field comes first: adverts run out by themselves, the offer is
// declined, the start overlay is tapped.
bool Autopilot::HandleOverlays() {
    Engine::UIEventSystem& ui = Engine::UIEventSystem::For(world_);
    auto tap = [&](Engine::GameObject& button, const std::string& why) {
        Lift();
        // A panel takes a moment to slide away; a player taps once and watches it go.
        if (world_.time() < nextTap_) return true;
        nextTap_ = world_.time() + 1.0;
        Trace("tap " + button.name() + ": " + why);
        ui.Press(button);
        return true;
    };
    const bool advert = Engine::AdNetwork::Instance().showing() != Engine::AdNetwork::Showing::Nothing;
    // A scan of the whole scene costs more than the frame: the panels are found once, and
    // looked for again every few seconds while missing (a scene that has none, or not yet).
    if ((!offer_ || !naming_ || !joystick_ || !startOverlay_) && world_.time() >= nextLookup_) {
        nextLookup_ = world_.time() + 5.0;
        if (!offer_)
            offer_ = Engine::Handle<Monetization::NoAdsOfferPrompt>(
                world_.FindFirstObjectByType<Monetization::NoAdsOfferPrompt>(true));
        if (!naming_)
            naming_ = Engine::Handle<GamePlay::HotelManagement::HotelNameUI>(
                world_.FindFirstObjectByType<GamePlay::HotelManagement::HotelNameUI>(true));
        if (!joystick_)
            joystick_ = Engine::Handle<GamePlay::VariableJoystick>(
                world_.FindFirstObjectByType<GamePlay::VariableJoystick>(true));
        if (!startOverlay_)
            startOverlay_ = Engine::Handle<Engine::GameObject>(
                Engine::Inspector::FindObject(world_, "UISystems/InGameUI/TapToStart"));
    }
    // Panels that lock the joystick while they show are answered before the lock counts.
    if (!advert) {
        if (auto* offer = offer_.get()) {
            const auto* holder = offer->panelHolder.get();
            Engine::Button* no = offer->noThanksBtn.get();
            if (holder && holder->gameObject()->activeInHierarchy() && no &&
                no->gameObject()->activeInHierarchy())
                return tap(*no->gameObject(), "the no-ads offer covers the screen");
        }
        if (auto* naming = naming_.get(); naming && naming->IsOpen())
            if (Engine::Button* cancel = naming->cancelBtn.get();
                cancel && cancel->gameObject()->activeInHierarchy())
                return tap(*cancel->gameObject(), "the hotel-name panel covers the screen");
        if (Engine::GameObject* start = startOverlay_.get(); start && start->activeInHierarchy())
            return tap(*start, "the start overlay");
    }
    const char* blocked = advert ? "an advert covers the screen" : nullptr;
    const auto* joystick = joystick_.get();
    if (!blocked && joystick && joystick->joystickClosed) blocked = "the joystick is locked";
    if (blocked != blocked_) {
        blocked_ = blocked;
        if (blocked) Trace(std::string("hold: ") + blocked);
    }
    if (blocked) {
        Lift();
        return true;
    }
    return false;
}

bool Autopilot::HandleBuildPanel() {
    auto* panel = GamePlay::FloorSystem::BuildUI::Instance();
    if (!panel || !panel->IsOpen()) return false;
    if (goal_ != Goal::Build) return false;  // walking through a site: moving on closes it
    Lift();
    using GamePlay::FloorSystem::FloorPrompt;
    std::vector<FloorPrompt*> shown;
    for (const auto& h : panel->floorPrompts)
        if (FloorPrompt* p = h.get(); p && p->promptPanel && p->promptPanel->activeInHierarchy())
            shown.push_back(p);
    int cheapest = -1;
    for (FloorPrompt* p : shown) {
        const int price = p->priceText ? ShownPrice(p->priceText->text()) : -1;
        if (price >= 0 && (cheapest < 0 || price < cheapest)) cheapest = price;
    }
    if (cheapest >= 0 && target_) sitePrices_[PathOf(*target_.get())] = cheapest;
    for (auto type : policy_.floors)
        for (FloorPrompt* p : shown) {
            if (p->floorType != type) continue;
            Engine::Button* button = p->moneyButton.get();
            if (!button || !button->interactable() || !button->gameObject()->activeInHierarchy()) continue;
            const std::string price = p->priceText ? p->priceText->text() : std::string("?");
            Trace("tap BUILD " + GamePlay::FloorSystem::ToString(type) + " for " + price);
            if (Engine::UIEventSystem::For(world_).Press(*button->gameObject())) {
                ++stats_.storeysBuilt;
                if (target_) sitePrices_.erase(PathOf(*target_.get()));
            }
            goal_ = Goal::None;
            StartWait(5.0, "the new storey opens");
            return true;
        }
    std::ostringstream why;
    why << "leave the build panel: nothing affordable in the policy's types (cheapest shown " << cheapest
        << ")";
    Trace(why.str());
    if (target_) avoid_[PathOf(*target_.get())] = world_.time() + 10.0;
    goal_ = Goal::None;
    StartWait(0.5, "the panel closes as the bot walks on");
    return true;
}

bool Autopilot::StartWalk(Goal goal, Engine::GameObject& target, const std::string& why) {
    auto walk = Script::PorterWalk::Create(world_, target.transform()->position());
    const std::string name = PathOf(target);
    if (walk)
        if (auto planned = walk.value().Replan(); !planned)
            walk = Engine::Result<Script::PorterWalk>::Failure(planned.error());
    if (!walk) {
        Trace(std::string("skip ") + GoalName(goal) + " " + name + ": " + walk.error());
        avoid_[name] = world_.time() + kAvoidSeconds;
        ++stats_.replans;
        return false;
    }
    walk_ = std::move(walk.value());
    goal_ = goal;
    goalName_ = name;
    target_ = Engine::Handle<Engine::GameObject>(&target);
    standing_ = false;
    goalStart_ = world_.time();
    carriedAtStart_ = Carried();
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

void Autopilot::Walking() {
    if (!walk_ || !target_) {
        Lift();
        goal_ = Goal::None;
        return;
    }
    Engine::InputInjector inject(Engine::Input::For(world_));
    if (walk_->Arrived()) {
        Lift();
        standing_ = true;
        goalStart_ = world_.time();
        // How long a player would stand there at most: the zone's own loop ends it sooner.
        standUntil_ = world_.time() + (goal_ == Goal::Buy ? 15.0 : goal_ == Goal::Build ? 2.0 : 3.0);
        return;
    }
    if (world_.time() - goalStart_ > policy_.walkTimeout) {
        Lift();
        std::ostringstream s;
        s << "stuck on the way to " << goalName_ << " after " << policy_.walkTimeout << " s; plan again";
        Trace(s.str());
        avoid_[goalName_] = world_.time() + kAvoidSeconds;
        ++stats_.replans;
        walk_.reset();
        goal_ = Goal::None;
        return;
    }
    if (!finger_) {
        finger_ = walk_->Press();
        inject.TouchDown(kFinger, *finger_);
        return;
    }
    finger_ = walk_->Steer();
    inject.TouchMove(kFinger, *finger_);
}

void Autopilot::Standing() {
    const double now = world_.time();
    bool done = now >= standUntil_;
    switch (goal_) {
        case Goal::Pickup:
            // Still taking pieces while the counter has some and the stack has room.
            if (Carried() >= CarryLimit() || ReadInt(world_, "Pickup Zone.LuggageLoader.count") == 0) {
                if (now - goalStart_ > 0.6) done = true;
            }
            if (done && Carried() > carriedAtStart_) ++stats_.pickups;
            break;
        case Goal::Deliver:
            if (Carried() < carriedAtStart_) {
                stats_.deliveries += carriedAtStart_ - Carried();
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
            // The panel did not open (the site is not ready): try later.
            if (done) avoid_[goalName_] = now + 10.0;
            break;
        default:
            break;
    }
    if (!done) return;
    walk_.reset();
    standing_ = false;
    goal_ = Goal::None;
}

bool Autopilot::Avoided(const std::string& name) const {
    auto it = avoid_.find(name);
    return it != avoid_.end() && it->second > world_.time();
}

void Autopilot::Decide() {
    const int carried = Carried(), limit = CarryLimit();
    const int onCounter = ReadInt(world_, "Pickup Zone.LuggageLoader.count");

    // Groups come in rounds: one visit to the counter takes what the stack holds, then every
    // suitcase goes up before the next visit. Going back for more after every drop would keep
    // the nearest rooms busy and the other guests waiting for good. Between rounds the bot does
    // a few chores (buying, collecting) — while guests wait, no more than that.
    if (carried == 0 && delivering_) {
        delivering_ = false;
        chores_ = kChoresPerRound;
    }
    if (carried > 0 && TryDeliver()) return;
    const bool guestsWaiting = onCounter > 0 && carried < limit;
    if (!guestsWaiting || chores_ > 0) {
        if (TryChore()) {
            if (chores_ > 0) --chores_;
            return;
        }
    }
    if (guestsWaiting && TryPickup(onCounter)) return;
    if (guestsWaiting && TryChore()) return;
    StartWait(1.0, "nothing to carry, buy or collect; the hotel earns");
}

bool Autopilot::TryPickup(int onCounter) {
    Engine::GameObject* counter = Engine::Inspector::FindObject(world_, "Pickup Zone");
    if (!counter || Avoided(PathOf(*counter))) return false;
    std::ostringstream why;
    why << onCounter << " suitcases on the counter, carrying " << Carried() << " of " << CarryLimit();
    return StartWalk(Goal::Pickup, *counter, why.str());
}

bool Autopilot::TryDeliver() {
    const std::string strip = ReadString(world_, "RoomStrip.numbers");
    // The strip's rooms, those on the porter's storey first, then the nearer storeys.
    const float porterY = PorterY();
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
        if (StartWalk(Goal::Deliver, *drop, "the strip shows " + strip)) {
            delivering_ = true;
            return true;
        }
    return false;
}

bool Autopilot::TryChore() {
    return TrySpend() || TryReadSite() || TryCollect();
}

// What the screen prices at or below the balance, in the policy's order.
bool Autopilot::TrySpend() {
    const int money = Money();
    struct Offer {
        Goal goal;
        Engine::GameObject* object;
        int price;
        bool room;
    };
    std::vector<Offer> offers;
    for (auto* zone : world_.FindObjectsByType<GamePlay::UnlockSystem::Unlockable>()) {
        if (zone->IsUnlocked || zone->requirements.empty()) continue;
        const int remaining = zone->requirements.front().Remaining();
        if (remaining <= 0 || remaining > money || Avoided(PathOf(*zone->gameObject()))) continue;
        offers.push_back(
            {Goal::Buy, zone->gameObject(), remaining, zone->gameObject()->name().rfind("Room", 0) == 0});
    }
    for (auto* site : world_.FindObjectsByType<GamePlay::FloorSystem::FloorSelector>()) {
        if (site->selected || !site->isUnlocked) continue;
        Engine::GameObject* spot = SiteSpot(*site);
        const std::string name = PathOf(*spot);
        auto known = sitePrices_.find(name);
        if (known != sitePrices_.end() && known->second <= money && !Avoided(name))
            offers.push_back({Goal::Build, spot, known->second, false});
    }
    auto rank = [&](const Offer& o) {
        const int tier = policy_.spend == AutopilotPolicy::Spend::StoreysFirst
                             ? (o.goal == Goal::Build ? 0 : 1)
                         : policy_.spend == AutopilotPolicy::Spend::RoomsFirst ? (o.room ? 0 : 1)
                                                                               : 0;
        return std::pair{tier, o.price};
    };
    std::stable_sort(offers.begin(), offers.end(),
                     [&](const Offer& a, const Offer& b) { return rank(a) < rank(b); });
    for (const Offer& o : offers) {
        std::ostringstream why;
        why << "costs " << o.price << ", balance " << money;
        if (StartWalk(o.goal, *o.object, why.str())) return true;
    }
    return false;
}

// A site whose prices it has not read yet: one look at its panel tells what to save for.
bool Autopilot::TryReadSite() {
    for (auto* site : world_.FindObjectsByType<GamePlay::FloorSystem::FloorSelector>()) {
        if (site->selected || !site->isUnlocked) continue;
        Engine::GameObject* spot = SiteSpot(*site);
        const std::string name = PathOf(*spot);
        if (sitePrices_.count(name) || Avoided(name)) continue;
        if (StartWalk(Goal::Build, *spot, "read the build panel's prices")) return true;
    }
    return false;
}

// Earning: the richest pile on the floor.
bool Autopilot::TryCollect() {
    GamePlay::MoneyDropZone* best = nullptr;
    int bestCount = 0;
    for (auto* pile : world_.FindObjectsByType<GamePlay::MoneyDropZone>()) {
        const auto* stack = pile->productStack.get();
        const int count = stack ? stack->CurrentObjCount() : 0;
        if (count > bestCount && !Avoided(PathOf(*pile->gameObject()))) {
            best = pile;
            bestCount = count;
        }
    }
    return best &&
           StartWalk(Goal::Collect, *best->gameObject(), std::to_string(bestCount) + " bundles on the pile");
}

Engine::GameObject* Autopilot::SiteSpot(GamePlay::FloorSystem::FloorSelector& site) {
    Engine::Transform* parent = site.transform()->parent();
    return parent ? parent->gameObject() : site.gameObject();
}

}  // namespace Halcyra::Level::Autopilot
