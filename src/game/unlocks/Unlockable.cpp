/*
 * Keeps a zone's payment state and turns it into an opened zone. Awake readies price, registration
 * and payment steps, then Start applies the saved state through InitUnlockable and Load, which
 * call each other once. During play, Spend adds money to one requirement and calls Unlock when the
 * last one is met. Opening in play runs effects and events, while a state found open or paid up at
 * load goes through InstantUnlock. Bars and texts are redrawn from the requirements list, matched
 * by index.
 */
#include "game/unlocks/Unlockable.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/IUnlockable.h"
#include "game/unlocks/UnlockableTrigger.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Engine::PlayerPrefs;
using Keys = Zember::Ostrin::PlayerPrefKeys::Key;

Engine::GameObject* Unlockable::TriggerObject() const {
    UnlockableTrigger* trigger = unlockableTrigger.get();
    return trigger ? trigger->gameObject() : nullptr;
}

void Unlockable::Awake() {
    FindParts("Unlockable", remainingTexts.empty() ? nullptr : remainingTexts.front().get());
    // The price must be in place before a load, because Load limits the spent amount to
    // requiredAmount, and before the payment steps below are derived from it.
    if (IUnlockable* thing = unlockable(); thing && !requirements.empty())
        requirements.front().requiredAmount = thing->Price();
    RegisterSavable();
    UpdateVisuals();
    SetRequirementSpendAmount();
}

void Unlockable::Start() {
    // The false passed here counts only if the state has been loaded already. Otherwise
    // InitUnlockable goes to Load, which calls back with the saved flag.
    if (!IsUnlocked) InitUnlockable(false, requirements);
    GreyWhileLocked();
}

// ---- requirements

Requirements* Unlockable::GetRequirementOf(RequirementType requirementType) {
    for (Requirements& r : requirements)
        if (r.requirementType == requirementType) return &r;
    return nullptr;
}

void Unlockable::SetCurrentRequirement(RequirementType requirementType) {
    // Cleared first, so that a failed search leaves no current requirement instead of the one
    // chosen earlier.
    currentRequirement_.reset();
    for (std::size_t i = 0; i < requirements.size(); ++i)
        if (requirements[i].requirementType == requirementType) {
            currentRequirement_ = i;
            return;
        }
}

Requirements* Unlockable::CurrentRequirement() {
    // An index is kept, not a pointer, so it survives a reallocation of the list; the bounds check
    // covers a list that has shrunk.
    if (!currentRequirement_ || *currentRequirement_ >= requirements.size()) return nullptr;
    return &requirements[*currentRequirement_];
}

int Unlockable::GetRequiredAmountFrom(RequirementType requirementType) const {
    for (const Requirements& r : requirements)
        if (r.requirementType == requirementType) return r.requiredAmount;
    return 0;
}

void Unlockable::ResetRequirements() {
    for (Requirements& r : requirements) {
        r.Met = false;
        r.Spent = 0;
    }
}

void Unlockable::SetRequirementSpendAmount() {
    for (Requirements& r : requirements) r.SpendAmount = Requirements::StepAmount(r.requiredAmount);
}

bool Unlockable::Spend(RequirementType requirementType, int value) {
    // An open zone takes nothing more, yet reports true as if this payment had opened it.
    if (IsUnlocked) return true;
    SetCurrentRequirement(requirementType);
    Requirements* req = CurrentRequirement();
    if (!req) return false;
    // Saturating: a caller's huge value must not wrap round to a negative payment.
    req->Spent = value > std::numeric_limits<int>::max() - req->Spent ? std::numeric_limits<int>::max()
                                                                      : req->Spent + value;
    if (req->Remaining() > 0) {
        UpdateVisuals();
        return false;
    }
    req->Met = true;
    // Overpayment is dropped: with a price of 100, 90 spent and 20 paid in, the sum of 110 is
    // stored as 100.
    req->Spent = req->requiredAmount;
    // With several requirements, meeting one is not enough; the zone stays closed until the whole
    // list is met.
    if (std::all_of(requirements.begin(), requirements.end(), [](const Requirements& r) { return r.Met; })) {
        Unlock();
        return true;
    }
    UpdateVisuals();
    return false;
}

// ---- state

void Unlockable::InitUnlockable(bool isUnlocked, const std::vector<Requirements>& req) {
    if (!isLoaded_) {
        // Ends after one round trip, since Load sets isLoaded_ before it calls back.
        Load();  // calls back here with the saved state
        return;
    }
    IsUnlocked = isUnlocked;
    // Load and Start pass the zone's own list, which needs no copying. A foreign list is copied by
    // index up to the shorter length, and SpendAmount is not recomputed for the new prices.
    if (&req != &requirements)
        for (std::size_t i = 0; i < req.size() && i < requirements.size(); ++i) {
            requirements[i].requiredAmount = req[i].requiredAmount;
            requirements[i].Spent = req[i].Spent;
            requirements[i].Met = req[i].Met;
        }
    if (!IsUnlocked) {
        if (requirements.empty()) return;
        // A zone saved as locked but with nothing left to pay on its first requirement falls
        // through and opens silently.
        if (requirements.front().Remaining() > 0) {
            UpdateVisuals();
            return;
        }
        requirements.front().Met = true;
    }
    InstantUnlock();
}

void Unlockable::Unlock() {
    // Sets IsUnlocked before the event below, so OnUnlock listeners already see an open zone.
    BeginUnlock();
    ShrinkCanvas(kCanvasShrinkTweenId, true);
    Bounce();
    if (IUnlockable* thing = unlockable()) thing->CoolUnlock();
    OnUnlock.Invoke();
    ChangeColour();
    UpdateVisuals();
}

// ---- visuals

void Unlockable::ChangeColour() {
    RestoreColours();
}

void Unlockable::SetFillBarValue() {
    for (std::size_t i = 0; i < fillBars.size() && i < requirements.size(); ++i) {
        const Requirements& r = requirements[i];
        // A price of 0 would divide by zero; such a bar keeps the fill it has.
        if (r.requiredAmount == 0) continue;
        // 25 spent of 100 fills the bar to 0.25, and the clamp holds it at full beyond the price.
        if (Engine::UIImage* bar = fillBars[i].get())
            bar->setFillAmount(
                std::clamp(static_cast<float>(r.Spent) / static_cast<float>(r.requiredAmount), 0.0f, 1.0f));
    }
}

void Unlockable::SetTextValues() {
    for (std::size_t i = 0; i < remainingTexts.size() && i < requirements.size(); ++i)
        if (Engine::Text* text = remainingTexts[i].get())
            text->setText(
                Zember::Ostrin::ExtensionFunctions::FormatMoney(requirements[i].Remaining(), {}, '$', 3));
}

void Unlockable::UpdateVisuals() {
    SetFillBarValue();
    SetTextValues();
}

// ---- ISavable

void Unlockable::Save() {
    IUnlockable* thing = unlockable();
    // The keys are built from the thing's id, so without a thing nothing can be written.
    if (!thing) return;
    const std::string id = thing->EventId();
    SaveOpenState(id);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const int index = static_cast<int>(i);
        PlayerPrefs::SetInt(Keys::UnlockableSpent(id, index), requirements[i].Spent);
        PlayerPrefs::SetInt(Keys::UnlockableMet(id, index), requirements[i].Met ? 1 : 0);
    }
}

void Unlockable::Load() {
    IUnlockable* thing = unlockable();
    bool saved = false;
    if (thing) {
        const std::string id = thing->EventId();
        saved = LoadOpenState(id);
        for (std::size_t i = 0; i < requirements.size(); ++i) {
            const int index = static_cast<int>(i);
            // Past either end the remaining amount would overflow, or the zone open for nothing.
            requirements[i].Spent = PlayerPrefs::GetIntInRange(Keys::UnlockableSpent(id, index), 0, 0,
                                                               std::max(requirements[i].requiredAmount, 0));
            requirements[i].Met = PlayerPrefs::GetInt(Keys::UnlockableMet(id, index), 0) != 0;
        }
    }
    // Set even when there is no thing to load for; otherwise the call below would come straight
    // back here without end.
    isLoaded_ = true;
    InitUnlockable(saved, requirements);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
