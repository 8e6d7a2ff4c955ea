#include "game/unlocks/Unlockable.h"

#include <algorithm>
#include <limits>

#include "engine/animation/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/IUnlockable.h"
#include "game/unlocks/Padlock.h"
#include "game/unlocks/UnlockableTrigger.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Engine::PlayerPrefs;
using Keys = Zember::Ostrin::PlayerPrefKeys::Key;

namespace {

// The IUnlockable of the object or its children, inactive ones included, as the component
// that implements it (so that a handle can tell when it is gone).
Engine::Component* FindUnlockable(const Engine::GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<IUnlockable*>(c.get())) return c.get();
    for (const auto& child : go.children())
        if (Engine::Component* found = FindUnlockable(*child)) return found;
    return nullptr;
}

}  // namespace

IUnlockable* Unlockable::unlockable() const {
    return dynamic_cast<IUnlockable*>(unlockable_.get());
}

void Unlockable::GenerateTweenIds() {
    bounceTweenId_ = MakeTweenId("bounce", GetInstanceID());
}

void Unlockable::Awake() {
    GenerateTweenIds();
    unlockable_ = FindUnlockable(*gameObject());
    IUnlockable* thing = unlockable();
    if (!thing) Engine::Log::Warning("Unlockable " + gameObject()->name() + ": no IUnlockable");
    if (thing && !requirements.empty()) requirements.front().requiredAmount = thing->Price();

    padlock_ = gameObject()->GetComponentInChildren<Padlock>(true);
    if (Engine::Canvas* canvas = unlockableCanvas.get())
        defaultLocalCanvasScale = canvas->transform()->localScale();
    PlaceConfetti();

    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance())
        saves->AppendSavable(this);
    else
        Engine::Log::Warning("SaveManager missing !");

    UpdateVisuals();
    SetRequirementSpendAmount();
}

void Unlockable::PlaceConfetti() {
    Engine::ParticleSystem* effect = confetti.get();
    Engine::Text* text = remainingTexts.empty() ? nullptr : remainingTexts.front().get();
    if (!effect || !text) return;
    // A world canvas stands at its target (or its own object) plus its offset; its texts
    // have no world position of their own, so the canvas's point stands for the first text.
    Engine::Vector3 at = text->transform()->position();
    if (Engine::Canvas* canvas = text->GetComponentInParent<Engine::Canvas>()) {
        if (canvas->renderMode == Engine::CanvasRenderMode::WorldSpaceFollow) {
            const Engine::Transform* anchor =
                canvas->world.target ? canvas->world.target.get() : canvas->transform();
            at = anchor->position() + canvas->world.worldOffset;
        }
    }
    effect->transform()->setPosition(at + Engine::Vector3{0, kConfettiHeight, 0});
}

void Unlockable::Start() {
    if (!IsUnlocked) InitUnlockable(false, requirements);
    if (ColorSwitcher* colours = colorSwitcher.get(); colours && colours->shouldColorChange && !IsUnlocked)
        colours->SetGrey();
}

// ---- requirements

Requirements* Unlockable::GetRequirementOf(RequirementType requirementType) {
    for (Requirements& r : requirements)
        if (r.requirementType == requirementType) return &r;
    return nullptr;
}

void Unlockable::SetCurrentRequirement(RequirementType requirementType) {
    currentRequirement_.reset();
    for (std::size_t i = 0; i < requirements.size(); ++i)
        if (requirements[i].requirementType == requirementType) {
            currentRequirement_ = i;
            return;
        }
}

Requirements* Unlockable::CurrentRequirement() {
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
    req->Spent = req->requiredAmount;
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
        Load();  // calls back here with the saved state
        return;
    }
    IsUnlocked = isUnlocked;
    if (&req != &requirements)
        for (std::size_t i = 0; i < req.size() && i < requirements.size(); ++i) {
            requirements[i].requiredAmount = req[i].requiredAmount;
            requirements[i].Spent = req[i].Spent;
            requirements[i].Met = req[i].Met;
        }
    if (!IsUnlocked) {
        if (requirements.empty()) return;
        if (requirements.front().Remaining() > 0) {
            UpdateVisuals();
            return;
        }
        requirements.front().Met = true;
    }
    InstantUnlock();
}

void Unlockable::Unlock() {
    using Zember::Ostrin::SceneManagement::LevelManager;
    LevelManager::InitLevelComplete();
    LevelManager::StartLevel();
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::MediumImpact);

    IsUnlocked = true;
    if (Engine::ParticleSystem* effect = confetti.get()) effect->Play();
    if (Padlock* lock = padlock_.get()) lock->Unlock();
    if (UnlockableTrigger* trigger = unlockableTrigger.get()) trigger->gameObject()->SetActive(false);

    if (Engine::Canvas* canvas = unlockableCanvas.get()) {
        Engine::Handle<Engine::Canvas> shrinking = canvas;
        Engine::Tweens::Scale(canvas->transform(), 0.0f, kCanvasShrinkDuration)
            .SetId(kCanvasShrinkTweenId)
            .OnComplete([shrinking] {
                if (shrinking) shrinking->gameObject()->SetActive(false);
            });
    }
    const Engine::Vector3 rest = transform()->localScale();
    Engine::Tweens::Scale(transform(), rest * kBounceScale, kBounceDuration)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutBounce)
        .SetId(bounceTweenId_);

    if (IUnlockable* thing = unlockable()) thing->CoolUnlock();
    OnUnlock.Invoke();
    ChangeColour();
    UpdateVisuals();
}

void Unlockable::InstantUnlock() {
    IsUnlocked = true;
    UnlockableIsActive(false);
    OnUnlock.Invoke();
    if (IUnlockable* thing = unlockable()) thing->InstantUnlock();
}

void Unlockable::UnlockableIsActive(bool isOpen) {
    if (Padlock* lock = padlock_.get()) lock->gameObject()->SetActive(isOpen);
    if (Engine::Canvas* canvas = unlockableCanvas.get()) {
        canvas->gameObject()->SetActive(isOpen);
        if (defaultLocalCanvasScale == Engine::Vector3{})
            defaultLocalCanvasScale = canvas->transform()->localScale();
        canvas->transform()->setLocalScale(defaultLocalCanvasScale);
    }
    if (UnlockableTrigger* trigger = unlockableTrigger.get()) trigger->gameObject()->SetActive(isOpen);
}

// ---- visuals

void Unlockable::ChangeColour() {
    ColorSwitcher* colours = colorSwitcher.get();
    if (!colours || !colours->shouldColorChange) return;
    colours->SetOriginal();
    colours->shouldColorChange = false;
}

void Unlockable::SetFillBarValue() {
    for (std::size_t i = 0; i < fillBars.size() && i < requirements.size(); ++i) {
        const Requirements& r = requirements[i];
        if (r.requiredAmount == 0) continue;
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

Engine::Vector3 Unlockable::ClosestExitPoint() const {
    Player* porter = Player::Instance();
    const Engine::Vector3 from = porter ? porter->transform()->position() : transform()->position();
    std::optional<Engine::Vector3> best;
    float bestDistance = 0.0f;
    for (const auto& point : exitPoints) {
        const Engine::Transform* t = point.get();
        if (!t) continue;
        const float d = (t->position() - from).SqrMagnitude();
        if (!best || d < bestDistance) {
            best = t->position();
            bestDistance = d;
        }
    }
    return best.value_or(from);
}

// ---- ISavable

void Unlockable::Save() {
    IUnlockable* thing = unlockable();
    if (!thing) return;
    const std::string id = thing->EventId();
    PlayerPrefs::SetInt(Keys::UnlockableIsUnlocked(id), IsUnlocked ? 1 : 0);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const int index = static_cast<int>(i);
        PlayerPrefs::SetInt(Keys::UnlockableSpent(id, index), requirements[i].Spent);
        PlayerPrefs::SetInt(Keys::UnlockableMet(id, index), requirements[i].Met ? 1 : 0);
    }
    const ColorSwitcher* colours = colorSwitcher.get();
    PlayerPrefs::SetInt(Keys::UnlockableShouldColorChange(id), colours && colours->shouldColorChange ? 1 : 0);
}

void Unlockable::Load() {
    IUnlockable* thing = unlockable();
    bool saved = false;
    if (thing) {
        const std::string id = thing->EventId();
        saved = PlayerPrefs::GetInt(Keys::UnlockableIsUnlocked(id), 0) != 0;
        for (std::size_t i = 0; i < requirements.size(); ++i) {
            const int index = static_cast<int>(i);
            requirements[i].Spent = PlayerPrefs::GetInt(Keys::UnlockableSpent(id, index), 0);
            requirements[i].Met = PlayerPrefs::GetInt(Keys::UnlockableMet(id, index), 0) != 0;
        }
        if (saved)
            if (ColorSwitcher* colours = colorSwitcher.get())
                colours->shouldColorChange =
                    PlayerPrefs::GetInt(Keys::UnlockableShouldColorChange(id), 0) != 0;
    }
    isLoaded_ = true;
    InitUnlockable(saved, requirements);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
