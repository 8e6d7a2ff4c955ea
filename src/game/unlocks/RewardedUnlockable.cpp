#include "game/unlocks/RewardedUnlockable.h"

#include <algorithm>
#include <optional>

#include "engine/animation/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/IUnlockable.h"
#include "game/unlocks/Padlock.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/WorldSpinnerButton.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Engine::PlayerPrefs;
using Monetization::RwManager;
using Keys = Zember::Ostrin::PlayerPrefKeys::Key;

namespace {

Engine::Component* FindUnlockable(const Engine::GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<IUnlockable*>(c.get())) return c.get();
    for (const auto& child : go.children())
        if (Engine::Component* found = FindUnlockable(*child)) return found;
    return nullptr;
}

}  // namespace

IUnlockable* RewardedUnlockable::unlockable() const {
    return dynamic_cast<IUnlockable*>(unlockable_.get());
}

void RewardedUnlockable::GenerateTweenIds() {
    bounceTweenId_ = MakeTweenId("bounce", GetInstanceID());
}

void RewardedUnlockable::Awake() {
    GenerateTweenIds();
    unlockable_ = FindUnlockable(*gameObject());
    if (!unlockable())
        Engine::Log::Warning("RewardedUnlockable " + gameObject()->name() + ": no IUnlockable");
    padlock_ = gameObject()->GetComponentInChildren<Padlock>(true);
    if (Engine::Canvas* canvas = unlockableCanvas.get())
        defaultLocalCanvasScale = canvas->transform()->localScale();
    PlaceConfetti();
    currentRequired = requiredTime;
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance())
        saves->AppendSavable(this);
    else
        Engine::Log::Warning("SaveManager missing !");
    SetFillBarValue();
}

void RewardedUnlockable::PlaceConfetti() {
    Engine::ParticleSystem* effect = confetti.get();
    Engine::Text* text = remainingText.get();
    if (!effect || !text) return;
    // Texts of a world canvas stand at the canvas's point, not at a position of their own.
    Engine::Vector3 at = text->transform()->position();
    if (Engine::Canvas* canvas = text->GetComponentInParent<Engine::Canvas>();
        canvas && canvas->renderMode == Engine::CanvasRenderMode::WorldSpaceFollow) {
        const Engine::Transform* anchor =
            canvas->world.target ? canvas->world.target.get() : canvas->transform();
        at = anchor->position() + canvas->world.worldOffset;
    }
    effect->transform()->setPosition(at + Engine::Vector3{0, kConfettiHeight, 0});
}

void RewardedUnlockable::Start() {
    Subscribe();  // the ad manager may not have been findable yet when the scene was created
    if (!IsUnlocked) InitUnlockable(false, requiredTime);
    if (ColorSwitcher* colours = colorSwitcher.get(); colours && colours->shouldColorChange && !IsUnlocked)
        colours->SetGrey();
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
    using Zember::Ostrin::SceneManagement::LevelManager;
    LevelManager::InitLevelComplete();
    LevelManager::StartLevel();
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::MediumImpact);
    IsUnlocked = true;
    if (Engine::ParticleSystem* effect = confetti.get()) effect->Play();
    if (Padlock* lock = padlock_.get()) lock->Unlock();
    if (RwUnlockableTrigger* trigger = rwUnlockableTrigger.get()) trigger->gameObject()->SetActive(false);
    if (Engine::Canvas* canvas = unlockableCanvas.get())
        Engine::Tweens::Scale(canvas->transform(), 0.0f, kCanvasShrinkDuration).SetId(kCanvasShrinkTweenId);
    if (!unlockedFromUnlockable)
        if (IUnlockable* thing = unlockable()) thing->CoolUnlock();
    OnUnlock.Invoke();
    ChangeColour();
}

void RewardedUnlockable::InstantUnlock() {
    IsUnlocked = true;
    UnlockableIsActive(false);
    OnUnlock.Invoke();
    if (IUnlockable* thing = unlockable()) thing->InstantUnlock();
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

void RewardedUnlockable::UnlockableIsActive(bool isOpen) {
    if (Padlock* lock = padlock_.get()) lock->gameObject()->SetActive(isOpen);
    if (Engine::Canvas* canvas = unlockableCanvas.get()) {
        canvas->gameObject()->SetActive(isOpen);
        if (defaultLocalCanvasScale == Engine::Vector3{})
            defaultLocalCanvasScale = canvas->transform()->localScale();
        canvas->transform()->setLocalScale(defaultLocalCanvasScale);
    }
    if (RwUnlockableTrigger* trigger = rwUnlockableTrigger.get()) trigger->gameObject()->SetActive(isOpen);
}

// ---- visuals

void RewardedUnlockable::ChangeColour() {
    ColorSwitcher* colours = colorSwitcher.get();
    if (!colours || !colours->shouldColorChange) return;
    const Engine::Vector3 rest = transform()->localScale();
    Engine::Tweens::Scale(transform(), rest * kBounceScale, kBounceDuration)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutBounce)
        .SetId(bounceTweenId_);
    colours->SetOriginal();
    colours->shouldColorChange = false;
}

void RewardedUnlockable::SetFillBarValue() {
    Engine::UIImage* bar = fillBar.get();
    if (!bar) return;
    // A zone without a dwell time is full at once (and would divide by zero).
    const float fill = requiredTime > 0.0f ? 1.0f - currentRequired / requiredTime : 1.0f;
    bar->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

Engine::Vector3 RewardedUnlockable::ClosestExitPoint() const {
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

void RewardedUnlockable::Save() {
    IUnlockable* thing = unlockable();
    if (!shouldSave || !thing) return;
    const std::string id = thing->EventId();
    PlayerPrefs::SetInt(Keys::UnlockableIsUnlocked(id), IsUnlocked ? 1 : 0);
    const ColorSwitcher* colours = colorSwitcher.get();
    PlayerPrefs::SetInt(Keys::UnlockableShouldColorChange(id), colours && colours->shouldColorChange ? 1 : 0);
}

void RewardedUnlockable::Load() {
    if (!shouldSave) return;
    IUnlockable* thing = unlockable();
    bool saved = false;
    if (thing) {
        const std::string id = thing->EventId();
        saved = PlayerPrefs::GetInt(Keys::UnlockableIsUnlocked(id), 0) != 0;
        if (saved)
            if (ColorSwitcher* colours = colorSwitcher.get())
                colours->shouldColorChange =
                    PlayerPrefs::GetInt(Keys::UnlockableShouldColorChange(id), 0) != 0;
    }
    isLoaded_ = true;
    InitUnlockable(saved, requiredTime);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
