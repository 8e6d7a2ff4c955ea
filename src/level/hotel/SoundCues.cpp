/*
 * Turns game events and watched state into sound clips. Start takes the present stack count and
 * ride state as a baseline and then subscribes; from then on the event handlers call Play
 * directly, while LateUpdate compares the stack and the elevator with what it saw last. Both paths
 * end in Play, which spaces the coin ticks, checks the sound switch, keeps the counts and sends
 * the clip to the output. The handlers capture this object, so OnDestroy has to remove them.
 */
#include "level/hotel/SoundCues.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/elevators/ElevatorManager.h"
#include "game/floors/BuildUI.h"
#include "game/management/HotelNameUI.h"
#include "game/management/ManagementUI.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/RwManager.h"
#include "game/rooms/Door.h"
#include "game/ui/SettingsUI.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/hotel/ConfettiBurst.h"

namespace Halcyra::Level {

using GamePlay::HotelManagement::ManagementUI;
using GamePlay::UnlockSystem::UnlockableTrigger;

void SoundCues::Awake() {
    // Replaces the bank constructed with rate 0 by one for the output's own rate, before Start
    // connects the handlers that call Play.
    bank_ = SoundBank(Engine::Audio::output().sampleRate());
}

// In Start, not Awake: the zones have applied their saved state by then, and the singletons
// of the scene exist.
void SoundCues::Start() {
    // Items already carried count as seen: measured from 0, a porter starting with three would owe
    // three pops at the first LateUpdate.
    if (GamePlay::LimitedMultiTypeStack* stack = porterStack.get()) stackCount_ = stack->ObjCount();
    if (const auto* manager = ElevatorSystem::ElevatorManager::Instance()) wasRiding_ = manager->IsRiding();
    Subscribe();
}

void SoundCues::OnDestroy() {
    Unsubscribe();
}

void SoundCues::Subscribe() {
    // A second pass would add each handler again and double its cue.
    if (subscribed_) return;
    subscribed_ = true;
    GamePlay::Money::OnMoneyCredited.Add(this, [this](int) { Play(SoundCue::CoinTick); });
    GamePlay::RoomSystem::Door::OnSwingOpen.Add(this, [this] { Play(SoundCue::DoorSwing); });
    ConfettiBurst::OnBurst.Add(this, [this] { Play(SoundCue::ConfettiSparkle); });
    ManagementUI::OnUpgradeBought.Add(
        this, [this](GamePlay::HotelManagement::ActionType) { Play(SoundCue::PurchaseChime); });
    for (UnlockableTrigger* trigger : Engine::World::Current().FindObjectsByType<UnlockableTrigger>(true)) {
        Engine::Handle<UnlockableTrigger> handle = trigger;
        triggers_.push_back(handle);
        // A step that pays the last of the price is the purchase; every other step is money leaving.
        trigger->OnPaid.Add(this, [this, handle](int) {
            // IsUnlocked is read when the payment is announced, so the zone must already be marked
            // unlocked by then for its last payment to chime.
            const auto* zone = handle ? handle->unlockable.get() : nullptr;
            Play(zone && zone->IsUnlocked ? SoundCue::PurchaseChime : SoundCue::CoinTick);
        });
    }
    if (auto* panel = GamePlay::FloorSystem::BuildUI::Instance()) {
        buildPanel_ = panel;
        panel->OnFloorOpenedByMoney.Add(
            this, [this](GamePlay::FloorSystem::Floor*, int) { Play(SoundCue::PurchaseChime); });
    }
    if (auto* ads = Monetization::RwManager::Instance()) {
        ads_ = ads;
        // The new name is what that video buys: it chimes like a purchase, not the reward.
        ads->OnRewardedAdResultCallback.Add(
            this, [this](Monetization::RwManager::RwCallback result, const std::string& eventId) {
                if (result != Monetization::RwManager::RwCallback::Finished) return;
                Play(eventId == GamePlay::HotelManagement::HotelNameUI::kRewardedEventId
                         ? SoundCue::PurchaseChime
                         : SoundCue::VideoGranted);
            });
    }
    if (auto* store = Monetization::InAppPurchaser::Instance()) {
        store_ = store;
        store->OnPurchaseComplete.Add(this, [this](const auto&) { Play(SoundCue::NoAdsThanks); });
    }
}

void SoundCues::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    GamePlay::Money::OnMoneyCredited.RemoveAllOf(this);
    GamePlay::RoomSystem::Door::OnSwingOpen.RemoveAllOf(this);
    ConfettiBurst::OnBurst.RemoveAllOf(this);
    ManagementUI::OnUpgradeBought.RemoveAllOf(this);
    // Triggers, panel, ads and store are instances that may be gone before this object, so each
    // handle is tested first; the events above are static and need no test.
    for (const auto& trigger : triggers_)
        if (trigger) trigger->OnPaid.RemoveAllOf(this);
    triggers_.clear();
    if (buildPanel_) buildPanel_->OnFloorOpenedByMoney.RemoveAllOf(this);
    if (ads_) ads_->OnRewardedAdResultCallback.RemoveAllOf(this);
    if (store_) store_->OnPurchaseComplete.RemoveAllOf(this);
}

void SoundCues::LateUpdate() {
    WatchStack();
    WatchRide();
}

void SoundCues::WatchStack() {
    GamePlay::LimitedMultiTypeStack* stack = porterStack.get();
    if (!stack) return;
    const int count = stack->ObjCount();
    // Going from 2 items to 9 with nothing owed gives 0 + 9 - 2 = 7, cut to 5. A falling count
    // adds nothing but still becomes the new baseline, and pops already owed stay owed.
    if (count > stackCount_)
        pendingPops_ = std::min(pendingPops_ + count - stackCount_, settings.maxPendingPops);
    stackCount_ = count;
    const double now = Engine::Time::unscaledTime();
    if (pendingPops_ > 0 && now >= nextPopAt_) {
        --pendingPops_;
        nextPopAt_ = now + settings.popInterval;
        Play(SoundCue::Pop);
    }
}

void SoundCues::WatchRide() {
    const auto* manager = ElevatorSystem::ElevatorManager::Instance();
    const bool riding = manager && manager->IsRiding();
    // The ding belongs to the one frame where the flag falls from true to false; a missing manager
    // counts as not riding.
    if (wasRiding_ && !riding) Play(SoundCue::ElevatorDing);
    wasRiding_ = riding;
}

void SoundCues::Play(SoundCue cue) {
    if (cue == SoundCue::CoinTick) {
        const double now = Engine::Time::unscaledTime();
        // A tick dropped here enters neither count. The time is stored before the switch is
        // checked, so ticks are spaced alike with the sound off.
        if (now - lastCoinAt_ < settings.coinInterval) return;
        lastCoinAt_ = now;
    }
    if (!UI::SettingsUI::IsSoundEnable()) {
        ++silenced_;
        return;
    }
    ++played_;
    ++perCue_[static_cast<std::size_t>(cue)];
    last_ = SoundCueName(cue);
    Engine::Audio::output().Play(bank_.Clip(cue), std::clamp(settings.volume, 0.0f, 1.0f));
}

}  // namespace Halcyra::Level
