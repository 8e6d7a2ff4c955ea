/*
 * Holds what unlock zones share: finding their parts, opening with or without effects, colours,
 * exit points and the saved state. FindParts has to run first, since it fills the handles to the
 * thing and the padlock and notes the canvas scale that the later steps use. An opening in play
 * goes through BeginUnlock and ShrinkCanvas, while InstantUnlock applies the open state without
 * animation. IsUnlocked and the colour switch's shouldColorChange are the state that SaveOpenState
 * writes and LoadOpenState reads back.
 */
#include "game/unlocks/UnlockZoneBase.h"

#include <optional>

#include "engine/animation/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/LevelManager.h"
#include "game/core/IUnlockable.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/Padlock.h"

namespace Halcyra::GamePlay::UnlockSystem {

using Engine::PlayerPrefs;
using Keys = Zember::Ostrin::PlayerPrefKeys::Key;

namespace {

// The IUnlockable of the object or its children, inactive ones included, as the component
// that implements it (so that a handle can tell when it is gone).
Engine::Component* FindUnlockable(const Engine::GameObject& go) {
    // Depth first: the object's own components come before its children, and the first match wins,
    // so a second IUnlockable further down is ignored.
    for (const auto& c : go.components())
        if (dynamic_cast<IUnlockable*>(c.get())) return c.get();
    for (const auto& child : go.children())
        if (Engine::Component* found = FindUnlockable(*child)) return found;
    return nullptr;
}

}  // namespace

IUnlockable* UnlockZoneBase::unlockable() const {
    // The cast of an empty handle's null gives null, so callers need only the one check for a
    // thing that was never found or is gone.
    return dynamic_cast<IUnlockable*>(unlockable_.get());
}

void UnlockZoneBase::GenerateTweenIds() {
    bounceTweenId_ = MakeTweenId("bounce", GetInstanceID());
}

void UnlockZoneBase::FindParts(std::string_view typeName, Engine::Text* confettiText) {
    GenerateTweenIds();
    unlockable_ = FindUnlockable(*gameObject());
    if (!unlockable())
        Engine::Log::Warning(std::string(typeName) + " " + gameObject()->name() + ": no IUnlockable");
    padlock_ = gameObject()->GetComponentInChildren<Padlock>(true);
    // Noted while the canvas still has its full size; ShrinkCanvas later takes the scale to zero,
    // and UnlockableIsActive needs this value to bring it back.
    if (Engine::Canvas* canvas = unlockableCanvas.get())
        defaultLocalCanvasScale = canvas->transform()->localScale();
    PlaceConfetti(confettiText);
}

void UnlockZoneBase::PlaceConfetti(Engine::Text* text) {
    Engine::ParticleSystem* effect = confetti.get();
    if (!effect || !text) return;
    // A world canvas stands at its target (or its own object) plus its offset; its texts
    // have no world position of their own, so the canvas's point stands for the text.
    Engine::Vector3 at = text->transform()->position();
    if (Engine::Canvas* canvas = text->GetComponentInParent<Engine::Canvas>();
        canvas && canvas->renderMode == Engine::CanvasRenderMode::WorldSpaceFollow) {
        const Engine::Transform* anchor =
            canvas->world.target ? canvas->world.target.get() : canvas->transform();
        at = anchor->position() + canvas->world.worldOffset;
    }
    effect->transform()->setPosition(at + Engine::Vector3{0, kConfettiHeight, 0});
}

void UnlockZoneBase::RegisterSavable() {
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance())
        saves->AppendSavable(this);
    else
        Engine::Log::Warning("SaveManager missing !");
}

void UnlockZoneBase::GreyWhileLocked() {
    // Depends on IsUnlocked, so it belongs after the saved state has been applied; an open zone
    // would otherwise turn grey.
    if (ColorSwitcher* colours = colorSwitcher.get(); colours && colours->shouldColorChange && !IsUnlocked)
        colours->SetGrey();
}

// ---- state

void UnlockZoneBase::BeginUnlock() {
    using Zember::Ostrin::SceneManagement::LevelManager;
    // Closes the current progress level and starts the next, so callers must check IsUnlocked
    // beforehand: this method does not, and a second run would advance the levels again.
    LevelManager::InitLevelComplete();
    LevelManager::StartLevel();
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::MediumImpact);

    // Set before the trigger is switched off, so whatever that deactivation calls already sees an
    // open zone.
    IsUnlocked = true;
    if (Engine::ParticleSystem* effect = confetti.get()) effect->Play();
    if (Padlock* lock = padlock_.get()) lock->Unlock();
    if (Engine::GameObject* trigger = TriggerObject()) trigger->SetActive(false);
}

void UnlockZoneBase::ShrinkCanvas(int tweenId, bool hideWhenShrunk) {
    Engine::Canvas* canvas = unlockableCanvas.get();
    if (!canvas) return;
    auto shrink = Engine::Tweens::Scale(canvas->transform(), 0.0f, kCanvasShrinkDuration);
    shrink.SetId(tweenId);
    if (hideWhenShrunk) {
        // The tween outlives this call, so it holds a handle and checks it at the end, in case the
        // canvas was destroyed meanwhile.
        Engine::Handle<Engine::Canvas> shrinking = canvas;
        shrink.OnComplete([shrinking] {
            if (shrinking) shrinking->gameObject()->SetActive(false);
        });
    }
}

void UnlockZoneBase::Bounce() {
    const Engine::Vector3 rest = transform()->localScale();
    // Two yoyo loops make one trip out and one back, so the zone ends at the scale it had on entry
    // after twice kBounceDuration.
    Engine::Tweens::Scale(transform(), rest * kBounceScale, kBounceDuration)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutBounce)
        .SetId(bounceTweenId_);
}

// The route for a zone that is already open when its state is applied: no level step, haptic,
// confetti or opening animation. OnUnlock is raised before the thing itself is opened.
void UnlockZoneBase::InstantUnlock() {
    IsUnlocked = true;
    UnlockableIsActive(false);
    OnUnlock.Invoke();
    if (IUnlockable* thing = unlockable()) thing->InstantUnlock();
}

// Here isOpen means open for payment, that is, still locked: true shows the padlock, canvas and
// trigger, and InstantUnlock passes false to hide them.
void UnlockZoneBase::UnlockableIsActive(bool isOpen) {
    if (Padlock* lock = padlock_.get()) lock->gameObject()->SetActive(isOpen);
    if (Engine::Canvas* canvas = unlockableCanvas.get()) {
        canvas->gameObject()->SetActive(isOpen);
        // A default value means no scale has been noted yet, so the present one is taken before it
        // is written back.
        if (defaultLocalCanvasScale == Engine::Vector3{})
            defaultLocalCanvasScale = canvas->transform()->localScale();
        canvas->transform()->setLocalScale(defaultLocalCanvasScale);
    }
    if (Engine::GameObject* trigger = TriggerObject()) trigger->SetActive(isOpen);
}

// ---- visuals

bool UnlockZoneBase::ColourChangePending() const {
    const ColorSwitcher* colours = colorSwitcher.get();
    return colours && colours->shouldColorChange;
}

void UnlockZoneBase::RestoreColours() {
    // Runs once: clearing the flag below makes later calls return here, and SaveOpenState then
    // stores 0 for the colour change.
    if (!ColourChangePending()) return;
    ColorSwitcher* colours = colorSwitcher.get();
    colours->SetOriginal();
    colours->shouldColorChange = false;
}

Engine::Vector3 UnlockZoneBase::ClosestExitPoint() const {
    Player* porter = Player::Instance();
    // Measured from the player, or from the zone itself when there is no player; the same point is
    // returned when no exit point is usable.
    const Engine::Vector3 from = porter ? porter->transform()->position() : transform()->position();
    std::optional<Engine::Vector3> best;
    float bestDistance = 0.0f;
    for (const auto& point : exitPoints) {
        const Engine::Transform* t = point.get();
        if (!t) continue;
        // Squared distances order the points just as real ones do: offsets of (3, 0, 4) and (6, 0,
        // 0) give 25 and 36, so the first wins. On a tie the earlier point in the list stays.
        const float d = (t->position() - from).SqrMagnitude();
        if (!best || d < bestDistance) {
            best = t->position();
            bestDistance = d;
        }
    }
    return best.value_or(from);
}

// ---- saving

void UnlockZoneBase::SaveOpenState(const std::string& id) {
    PlayerPrefs::SetInt(Keys::UnlockableIsUnlocked(id), IsUnlocked ? 1 : 0);
    PlayerPrefs::SetInt(Keys::UnlockableShouldColorChange(id), ColourChangePending() ? 1 : 0);
}

bool UnlockZoneBase::LoadOpenState(const std::string& id) {
    const bool saved = PlayerPrefs::GetInt(Keys::UnlockableIsUnlocked(id), 0) != 0;
    // The colour flag is read only for a zone saved as open; a closed one keeps the value it
    // already has, so it can still be greyed. A zone saved as open after its colours were restored
    // has 1 and 0 stored, and loads as open with no colour change pending.
    if (saved)
        if (ColorSwitcher* colours = colorSwitcher.get())
            colours->shouldColorChange = PlayerPrefs::GetInt(Keys::UnlockableShouldColorChange(id), 0) != 0;
    return saved;
}

}  // namespace Halcyra::GamePlay::UnlockSystem
