#include "game/unlocks/RewardedUnlockable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/IUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/WorldSpinnerButton.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Monetization::RwManager;

Engine::GameObject* RewardedUnlockable::TriggerObject() const {
    RwUnlockableTrigger* trigger = rwUnlockableTrigger.get();
    return trigger ? trigger->gameObject() : nullptr;
}

void RewardedUnlockable::Awake() {
    FindParts("RewardedUnlockable", remainingText.get());
    currentRequired = requiredTime;
    RegisterSavable();
    SetFillBarValue();
}

void RewardedUnlockable::Start() {
    Subscribe();  // the ad manager may not have been findable yet when the scene was created
    if (!IsUnlocked) InitUnlockable(false, requiredTime);
    GreyWhileLocked();
}

void RewardedUnlockable::Subscribe() {
    if (subscribed_) return;
    if (RwManager* ads = RwManager::Instance()) {
        ads->OnRewardedAdResultCallback.Add<&RewardedUnlockable::RewardCallback>(this);
        subscribed_ = true;
    }
}

void RewardedUnlockable::OnEnable() {
    Subscribe();
    if (WorldSpinnerButton* spinner = spinnerButton.get()) spinner->gameObject()->SetActive(true);
}

void RewardedUnlockable::OnDisable() {
    // The manager may be gone first when the scene unloads; its list goes with it.
    if (RwManager* ads = RwManager::Instance(); ads && subscribed_)
        ads->OnRewardedAdResultCallback.Remove<&RewardedUnlockable::RewardCallback>(this);
    subscribed_ = false;
}

// ---- dwelling

bool RewardedUnlockable::SpendTime(float time) {
    if (!interactable || IsUnlocked) return false;
    if (!Spend(time)) return false;
    // A video on screen (another zone's, a panel's): stay at zero and ask again next frame.
    if (RwManager::isRwWatching) return false;
    OpenAd();
    return true;
}

bool RewardedUnlockable::Spend(float time) {
    if (IsUnlocked) return true;
    currentRequired -= time;
    const bool done = currentRequired <= 0.0f;
    if (done) currentRequired = 0.0f;
    SetFillBarValue();
    return done;
}

void RewardedUnlockable::ResetTime() {
    currentRequired = requiredTime;
    SetFillBarValue();
}

void RewardedUnlockable::OpenAd() {
    RwManager* ads = RwManager::Instance();
    IUnlockable* thing = unlockable();
    if (!ads || !thing) return;
    bool exists = false;
    ads->ShowRewarded(thing->EventId(), exists);
}

void RewardedUnlockable::RewardCallback(RwCallback result, const std::string& rewardType) {
    if (WorldSpinnerButton* spinner = spinnerButton.get()) spinner->gameObject()->SetActive(true);
    if (result != RwCallback::Finished) return;
    IUnlockable* thing = unlockable();
    // An open zone grants nothing more: a second outcome of its type would close another
    // progress level and pop the thing again.
    if (!thing || rewardType != thing->EventId() || IsUnlocked) return;
    Unlock(false);
}

// ---- state

void RewardedUnlockable::Unlock(bool unlockedFromUnlockable) {
    if (IsUnlocked) return;
    BeginUnlock();
    ShrinkCanvas(kCanvasShrinkTweenId, false);
    if (!unlockedFromUnlockable)
        if (IUnlockable* thing = unlockable()) thing->CoolUnlock();
    OnUnlock.Invoke();
    ChangeColour();
}

void RewardedUnlockable::InitUnlockable(bool isUnlocked, float required) {
    if (!isLoaded_) {
        Load();  // calls back here with the saved state, when the zone saves at all
        return;
    }
    IsUnlocked = isUnlocked;
    if (IsUnlocked || required <= 0.0f) InstantUnlock();
    currentRequired = std::max(required, 0.0f);
    SetFillBarValue();
}

// ---- visuals

void RewardedUnlockable::ChangeColour() {
    // Only a thing that changes colour bounces (a paid zone always does).
    if (!ColourChangePending()) return;
    Bounce();
    RestoreColours();
}

void RewardedUnlockable::SetFillBarValue() {
    Engine::UIImage* bar = fillBar.get();
    if (!bar) return;
    // A zone without a dwell time is full at once (and would divide by zero).
    const float fill = requiredTime > 0.0f ? 1.0f - currentRequired / requiredTime : 1.0f;
    bar->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// ---- ISavable

void RewardedUnlockable::Save() {
    IUnlockable* thing = unlockable();
    if (!shouldSave || !thing) return;
    SaveOpenState(thing->EventId());
}

void RewardedUnlockable::Load() {
    // A zone that does not save starts closed every time, but it still starts: without the
    // init it would never show its bar, nor open at once without a dwell time.
    IUnlockable* thing = unlockable();
    const bool saved = shouldSave && thing && LoadOpenState(thing->EventId());
    isLoaded_ = true;
    InitUnlockable(saved, requiredTime);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
