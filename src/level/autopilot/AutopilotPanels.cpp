// The bot's answers to what covers the play field: adverts, offers, the start overlay, and
// the build, office and elevator panels.
#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/inspect/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorPrompt.h"
#include "game/management/ActionType.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/HotelNameUI.h"
#include "game/management/ManagementUI.h"
#include "game/management/ManagementUITrigger.h"
#include "game/management/UpgradeButton.h"
#include "game/monetization/BetterIAPButton.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/player/VariableJoystick.h"
#include "game/tutorial/AddFloorFTUE.h"
#include "level/autopilot/Autopilot.h"
#include "level/autopilot/AutopilotReading.h"

namespace Halcyra::Level::Autopilot {
namespace {

using GamePlay::HotelManagement::ActionType;
using GamePlay::HotelManagement::ManagementUI;
using GamePlay::HotelManagement::UpgradeButton;

// A null button counts as not shown, so callers can pass a handle's pointer straight in. A button
// under an inactive parent fails too, because the whole hierarchy is tested.
bool Shown(const Engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy();
}
// Stricter than `Shown`: the button must also be interactable. The build panel relies on this to
// tell whether an offer is affordable.
bool Usable(const Engine::Button* button) {
    return Shown(button) && button->interactable();
}

const char* RowName(ActionType type) {
    switch (type) {
        case ActionType::ChangeHotelName:
            return "name";
        case ActionType::PlayerCapacity:
            return "capacity";
        case ActionType::IncreaseBookingPrice:
            return "booking price";
        case ActionType::HireHelper:
            return "hire";
        case ActionType::IncreaseHelperCapacity:
            return "bellboy capacity";
        case ActionType::IncreaseHelperSpeed:
            return "bellboy speed";
    }
    // Reached by an action type without a case above. The name only goes into trace lines, so an
    // unknown row can still be bought.
    return "?";
}

// A row's price as its label shows it, on the row or on its money button.
int RowPrice(const UpgradeButton& row) {
    // The row's own label wins when it exists, even if the button also carries one. With neither
    // label the result is -1, and callers accept only prices of 0 or more.
    if (const auto* text = row.priceText.get()) return ShownPrice(text->text());
    if (const Engine::Button* buy = row.moneyButton.get())
        if (const auto* label = buy->gameObject()->GetComponentInChildren<Engine::Text>())
            return ShownPrice(label->text());
    return -1;
}

}  // namespace

// A panel's video buttons take taps once they have seen a loaded video, a moment after it
// opens; a player reads the panel for half a second before choosing.
bool Autopilot::PanelSettled(const void* panel) {
    const double now = world_.time();
    // The wait starts over when a different panel shows up, or when this one went unseen for more
    // than half a second, which means it closed and opened again. Callers therefore have to ask on
    // each frame the panel is open. A panel first seen at 10.0 is settled from 10.5 on.
    if (panel != panelSeen_ || now - panelLastSeen_ > 0.5) panelSince_ = now;
    panelSeen_ = panel;
    panelLastSeen_ = now;
    // The tap cooldown counts as well: after a tap at 10.5, `nextTap_` is 11.5, and the same open
    // panel reads as unsettled until then.
    return now - panelSince_ >= 0.5 && now >= nextTap_;
}

// A panel takes a moment to slide away; a player taps once and watches it go.
bool Autopilot::Tap(Engine::Button* button, const std::string& why) {
    // The finger comes up even when no tap follows, so the porter does not keep walking under a
    // panel.
    Lift();
    // The result is true whether or not a press happens, so handlers can write `return Tap(...)`
    // to claim the frame. A missing button or a running cooldown just means waiting.
    if (!button || world_.time() < nextTap_) return true;
    // One cooldown is shared by all the panels. A tap at 20.0 makes further calls do nothing until
    // 21.0, even for another button.
    nextTap_ = world_.time() + 1.0;
    Trace("tap " + button->gameObject()->name() + ": " + why);
    Engine::UIEventSystem::For(world_).Press(*button->gameObject());
    return true;
}

// A scan of the whole scene costs more than the frame: the panels are found once, and looked
// for again every few seconds while missing (a scene that has none, or not yet).
void Autopilot::FindPanels() {
    // One missing object is enough to keep the periodic lookup going, but the checks below search
    // only for what is still missing.
    if (offer_ && naming_ && joystick_ && startOverlay_ && elevatorPanel_ && purchaseSheet_ &&
        !officePanels_.empty() && tutorialSite_)
        return;
    if (world_.time() < nextLookup_) return;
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
    if (!purchaseSheet_)
        purchaseSheet_ = Engine::Handle<Engine::GameObject>(
            Engine::Inspector::FindObject(world_, "PurchaseSheet/PurchaseSheetOverlay/Sheet"));
    if (!elevatorPanel_) {
        elevatorPanel_ = Engine::Handle<ElevatorSystem::ElevatorUI>(
            world_.FindFirstObjectByType<ElevatorSystem::ElevatorUI>(true));
        // The floor buttons belong to the panel found here, so they are dropped and gathered again
        // together with it.
        elevatorButtons_.clear();
        if (auto* panel = elevatorPanel_.get())
            for (auto* b :
                 panel->gameObject()->GetComponentsInChildren<ElevatorSystem::ElevatorUIFloor>(true))
                elevatorButtons_.emplace_back(b);
    }
    if (!tutorialSite_)
        tutorialSite_ = Engine::Handle<Tutorial::AddFloorFTUE>(
            world_.FindFirstObjectByType<Tutorial::AddFloorFTUE>(true));
    // The list is filled in one go and then kept while it has entries. Its handles can go null
    // later, so `HandleOfficePanel` checks each before use.
    if (officePanels_.empty())
        for (auto* panel : world_.FindObjectsByType<ManagementUI>(true)) officePanels_.emplace_back(panel);
}

// Whatever covers the play field comes first: adverts run out by themselves, offers are
// answered by the policy, the start overlay is tapped.
bool Autopilot::HandleOverlays() {
    // While an advert shows, the panel handlers are skipped altogether and the frame ends in the
    // blocked branch below.
    const bool advert = Engine::AdNetwork::Instance().showing() != Engine::AdNetwork::Showing::Nothing;
    FindPanels();
    // Panels that lock the joystick while they show are answered before the lock counts.
    if (!advert) {
        if (HandleNoAdsOffer()) return true;
        // If the naming panel is open but its cancel button is not shown, control falls through to
        // the later checks instead of claiming the frame.
        if (auto* naming = naming_.get(); naming && naming->IsOpen())
            if (Engine::Button* cancel = naming->cancelBtn.get(); Shown(cancel))
                return Tap(cancel, "the hotel-name panel covers the screen");
        // The overlay is held as a plain game object, while `Tap` takes a button, so the lift, the
        // cooldown and the press are spelled out here.
        if (Engine::GameObject* start = startOverlay_.get(); start && start->activeInHierarchy()) {
            Lift();
            if (world_.time() < nextTap_) return true;
            nextTap_ = world_.time() + 1.0;
            Trace("tap " + start->name() + ": the start overlay");
            Engine::UIEventSystem::For(world_).Press(*start);
            return true;
        }
        // Has to run before the joystick check below, or a panel that locks the joystick would be
        // reported as a hold and never answered.
        if (HandleElevatorPanel()) return true;
        // The tutorial's own build panel for the first rooms storey, shown with the joystick off.
        if (auto* site = tutorialSite_.get())
            if (Engine::GameObject* panel = site->FTUEBuildUIPanelHolder.get();
                panel && panel->activeInHierarchy())
                for (auto* button : panel->GetComponentsInChildren<Engine::Button>())
                    if (Usable(button))
                        return Tap(button, "the tutorial's build panel: build the first rooms storey");
    }
    const char* blocked = advert ? "an advert covers the screen" : nullptr;
    const auto* joystick = joystick_.get();
    if (!blocked && joystick && joystick->joystickClosed) blocked = "the joystick is locked";
    // Comparing pointers is enough, since each reason comes from a single literal. The line is
    // traced once per change, not once per frame, and clearing to null lets a later block of the
    // same kind be traced again.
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

bool Autopilot::HandleNoAdsOffer() {
    // The store's sheet is answered ahead of the offer. If the wanted button cannot be found on
    // it, the offer below is still examined.
    if (Engine::GameObject* sheet = purchaseSheet_.get(); sheet && sheet->activeInHierarchy()) {
        Engine::Transform* buy = sheet->transform()->Find("Card/BuyButton");
        Engine::Transform* cancel = sheet->transform()->Find("Card/CancelButton");
        // The policy picks the button: confirm when it buys no-ads, cancel otherwise.
        Engine::Transform* press = policy_.buyNoAds ? buy : cancel;
        if (Engine::Button* b = press ? press->gameObject()->GetComponent<Engine::Button>() : nullptr) {
            if (!Usable(b)) {
                Lift();
                return true;
            }
            // Read before `Tap`, because `Tap` moves `nextTap_` forward. Tested afterwards, the
            // cooldown would always be running and the purchase would never be counted.
            const bool tapped = world_.time() >= nextTap_;
            Tap(b, policy_.buyNoAds ? "confirm the no-ads purchase" : "the store's sheet covers the screen");
            if (tapped && policy_.buyNoAds) ++stats_.noAdsBought;
            return true;
        }
    }
    auto* offer = offer_.get();
    if (!offer) return false;
    const auto* holder = offer->panelHolder.get();
    if (!holder || !holder->gameObject()->activeInHierarchy()) return false;
    if (policy_.buyNoAds)
        if (auto* iap = offer->promptBetterIAPButton.get())
            if (Engine::Button* buy = iap->gameObject()->GetComponent<Engine::Button>(); Usable(buy))
                return Tap(buy, "the policy buys the no-ads offer");
    Engine::Button* no = offer->noThanksBtn.get();
    // The button takes taps once the panel has slid in; until then the bot watches.
    if (!Usable(no)) {
        Lift();
        return true;
    }
    return Tap(no, "the no-ads offer covers the screen; the policy declines it");
}

bool Autopilot::HandleElevatorPanel() {
    auto* panel = elevatorPanel_.get();
    if (!panel || !panel->IsShown()) return false;
    Lift();
    Engine::Button* exit = panel->exitButton.get();
    // Any goal other than a ride closes the panel, so the walk under way can go on.
    if (goal_ != Goal::Ride) return Tap(exit, "the elevator panel opened on the way; not riding");
    for (const auto& h : elevatorButtons_) {
        auto* floor = h.get();
        // Only the button of the requested storey matters. Once it is found, the loop either taps
        // it or breaks out to the refusal below.
        if (!floor || floor->floorNumber != rideTo_) continue;
        Engine::Button* move = floor->moveButton.get();
        if (!floor->isFloorUnlocked || !Usable(move)) break;
        // An opened stop is ridden at once. A stop that is unlocked but not opened needs a video,
        // which depends on the policy and on one being loaded.
        if (floor->isElevatorOpened) return Tap(move, "ride to storey " + std::to_string(rideTo_));
        if (WantsVideo(false) && Engine::AdNetwork::Instance().IsRewardedVideoAvailable())
            return Tap(move, "open the stop of storey " + std::to_string(rideTo_) + " with a video and ride");
        break;
    }
    // Shared end for a locked storey, an unusable button, a stop that needs an unavailable video,
    // and a storey with no button. The elevator is avoided for 60 seconds so that the same ride is
    // not chosen again straight away.
    Avoid("elevator", 60.0);
    Finish();
    return Tap(exit, "storey " + std::to_string(rideTo_) + " cannot be reached by the elevator now");
}

bool Autopilot::HandleBuildPanel() {
    auto* panel = GamePlay::FloorSystem::BuildUI::Instance();
    if (!panel || !panel->IsOpen()) return false;
    if (goal_ != Goal::Build) return false;  // walking through a site: moving on closes it
    Lift();
    if (!PanelSettled(panel)) return true;
    using GamePlay::FloorSystem::FloorPrompt;
    // Only prompts whose panel is active count as offers; the others stay in the list but are not
    // on screen.
    std::vector<FloorPrompt*> shown;
    for (const auto& h : panel->floorPrompts)
        if (FloorPrompt* p = h.get(); p && p->promptPanel && p->promptPanel->activeInHierarchy())
            shown.push_back(p);
    // The minimum runs over the shown offers of whatever type, not just those the policy wants.
    // Labels reading 500, 300 and none give 300. If no price can be read it stays -1, and the
    // remembered price is left alone.
    int cheapest = -1;
    for (FloorPrompt* p : shown) {
        const int price = p->priceText ? ShownPrice(p->priceText->text()) : -1;
        if (price >= 0 && (cheapest < 0 || price < cheapest)) cheapest = price;
    }
    if (cheapest >= 0) shownPrices_[goalName_] = cheapest;
    const bool videoReady = Engine::AdNetwork::Instance().IsRewardedVideoAvailable();
    // The policy's order outranks price: the outer loop walks its types, so an offer of the first
    // type is taken even when a later type is cheaper.
    for (auto type : policy_.floors)
        for (FloorPrompt* p : shown) {
            if (p->floorType != type) continue;
            Engine::Button* money = p->moneyButton.get();
            Engine::Button* video = p->rewardedButton.get();
            // Affordability is read from the money button being usable, not from comparing the
            // label with the balance.
            const bool affordable = Usable(money);
            const std::string price = p->priceText ? p->priceText->text() : std::string("?");
            Engine::Button* press = nullptr;
            std::string how;
            // The video is weighed first, and `WantsVideo` is told whether money falls short. An
            // offer with neither way open is skipped, and the search continues.
            if (WantsVideo(!affordable) && videoReady && Usable(video)) {
                press = video;
                how = " with a video instead of " + price;
            } else if (affordable) {
                press = money;
                how = " for " + price;
            } else {
                continue;
            }
            Trace("tap BUILD " + GamePlay::FloorSystem::ToString(type) + how);
            // The storey is counted only if the press was accepted. The remembered price is then
            // dropped, since it described offers from before this build.
            if (Engine::UIEventSystem::For(world_).Press(*press->gameObject())) {
                ++stats_.storeysBuilt;
                shownPrices_.erase(goalName_);
            }
            Finish();
            // A video leaves the panel open until it has run; the storey opens after it.
            StartWait(press == video ? 1.0 : 5.0, "the new storey opens");
            return true;
        }
    std::ostringstream why;
    why << "leave the build panel: nothing affordable in the policy's types (cheapest shown " << cheapest
        << (WantsVideo(true) ? videoReady ? "; no video button takes a tap" : "; no video loaded" : "")
        << ")";
    Trace(why.str());
    // `Avoid` needs the goal's name, so it comes before `Finish` ends the goal.
    Avoid(goalName_, 10.0);
    Finish();
    StartWait(0.5, "the panel closes as the bot walks on");
    return true;
}

bool Autopilot::HandleOfficePanel() {
    ManagementUI* open = nullptr;
    for (const auto& h : officePanels_)
        if (ManagementUI* p = h.get(); p && p->IsOpen()) open = p;
    if (!open) return false;
    // Stays null unless the current goal is an office visit and its desk still exists. The
    // comparison below then treats the open panel as one met in passing.
    const auto* desk = goal_ == Goal::Office && officeDesk_
                           ? officeDesk_->GetComponent<GamePlay::HotelManagement::ManagementUITrigger>()
                           : nullptr;
    if (!desk || desk->managementUI.get() != open) {
        // Walked over another desk, which stops the porter until the finger is lifted: lift it
        // for a frame; the next touch of the joystick closes the panel and walks on.
        if (!finger_) return false;
        Lift();
        return true;
    }
    Lift();
    // The panel can open before the walk has ended, so the bot is switched to standing here. `max`
    // only ever extends the stand, giving the panel time to settle.
    standing_ = true;
    standUntil_ = std::max(standUntil_, world_.time() + 1.0);
    if (!PanelSettled(open)) return true;
    standUntil_ = world_.time() + 3.0;
    const int money = Money();
    if (auto* finance = dynamic_cast<GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI*>(open)) {
        // A finance panel sells no rows, so the desk is recorded as having nothing to buy.
        shownPrices_[PathOf(*officeDesk_.get())] = kNothingToBuy;
        const int lying = finance->allMoney ? ShownPrice(finance->allMoney->text()) : 0;
        Engine::Button* all = finance->collectAllButton.get();
        // Collecting needs a video the policy wants and one that is loaded, a usable button, and
        // an amount above zero. Otherwise control goes to the leave branch at the end.
        if (WantsVideo(true) && Usable(all) && lying > 0 &&
            Engine::AdNetwork::Instance().IsRewardedVideoAvailable()) {
            ++stats_.moneyCollectedAll;
            Tap(all, "collect the " + finance->allMoney->text() + " lying in the hotel with a video");
            Finish();
            StartWait(1.0, "the video runs");
            return true;
        }
    } else {
        // Rows at the balance: the cheapest first; videos where the policy takes them.
        UpgradeButton* cheapestRow = nullptr;
        // `cheapest` covers rows that can be bought now, `cheapestShown` those with a visible
        // price. With a balance of 200 and rows at 300 and 500, `cheapest` stays -1 while
        // `cheapestShown` is 300.
        int cheapest = -1, cheapestShown = -1;
        UpgradeButton* videoRow = nullptr;
        for (const auto& h : open->upgradeButtons) {
            UpgradeButton* row = h.get();
            // The hotel-name row is passed over, so it is neither bought nor counted in the
            // remembered price.
            if (!row || !row->gameObject()->activeInHierarchy() ||
                row->actionType == ActionType::ChangeHotelName)
                continue;
            const int price = RowPrice(*row);
            if (Shown(row->moneyButton.get()) && price >= 0) {
                if (cheapestShown < 0 || price < cheapestShown) cheapestShown = price;
                if (Usable(row->moneyButton.get()) && price <= money && (cheapest < 0 || price < cheapest)) {
                    cheapest = price;
                    cheapestRow = row;
                }
            }
            // The first row with a usable video button is kept, in panel order and whatever its
            // price.
            if (!videoRow && Usable(row->rewardedButton.get())) videoRow = row;
        }
        // The unaffordable minimum is stored on purpose: it tells the bot what balance makes a
        // return worthwhile.
        shownPrices_[PathOf(*officeDesk_.get())] = cheapestShown < 0 ? kNothingToBuy : cheapestShown;
        auto count = [&](const UpgradeButton& row) {
            if (row.actionType == ActionType::HireHelper)
                ++stats_.bellboysHired;
            else
                ++stats_.officeUpgrades;
        };
        if (videoRow && WantsVideo(!cheapestRow) &&
            Engine::AdNetwork::Instance().IsRewardedVideoAvailable()) {
            // Counting ahead of the tap works because `PanelSettled` has already required the
            // cooldown to be over, so `Tap` will not swallow this press.
            count(*videoRow);
            Tap(videoRow->rewardedButton.get(), std::string(RowName(videoRow->actionType)) + " with a video");
            Finish();
            StartWait(1.0, "the video runs");
            return true;
        }
        // A purchase with money does not finish the goal. The rows are read again after the
        // cooldown, so one visit can buy several, cheapest first, until none is affordable.
        if (cheapestRow) {
            count(*cheapestRow);
            std::ostringstream why;
            why << RowName(cheapestRow->actionType) << " for " << cheapest << ", balance " << money;
            // The panel may close and open again (a hire); the bot stays on the desk meanwhile.
            Tap(cheapestRow->moneyButton.get(), why.str());
            // Replaces the one-second cooldown that `Tap` has just set, so it must follow that
            // call. The three-second stand outlasts it and leaves time for another reading of the
            // rows.
            nextTap_ = world_.time() + 1.5;
            standUntil_ = world_.time() + 3.0;
            return true;
        }
    }
    std::ostringstream why;
    why << "leave the office panel: nothing the balance " << money << " or the policy takes";
    Trace(why.str());
    // Also reached after a run of purchases, once nothing more can be taken. The desk is then left
    // out for 20 seconds, which keeps the bot from turning straight back to it.
    Avoid(PathOf(*officeDesk_.get()), 20.0);
    Finish();
    StartWait(0.3, "the panel closes as the bot walks on");
    return true;
}

}  // namespace Halcyra::Level::Autopilot
