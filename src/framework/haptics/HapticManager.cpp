#include "framework/haptics/HapticManager.h"

#include <map>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/economy/PlayerPrefKeys.h"

namespace Zember::Ostrin {
namespace {
constexpr const char* kHapticEnableKey = PlayerPrefKeys::Key::IsHapticEnable;
constexpr const char* kPatternPrefix = "AHAP/NV";

struct Impulse {
    float amplitude;
    float sharpness;
    float duration;  // s
};

// Device-neutral feel of each type: impacts are short taps graded by strength, the
// notification types are longer so that a warning reads as a buzz rather than a tick.
Impulse ImpulseFor(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0.30f, 0.80f, 0.020f};
        case HapticType::Success:
            return {0.60f, 0.50f, 0.120f};
        case HapticType::Warning:
            return {0.75f, 0.70f, 0.250f};
        case HapticType::Failure:
            return {0.90f, 0.60f, 0.350f};
        case HapticType::LightImpact:
            return {0.35f, 0.50f, 0.030f};
        case HapticType::MediumImpact:
            return {0.60f, 0.50f, 0.040f};
        case HapticType::HeavyImpact:
            return {1.00f, 0.50f, 0.050f};
        case HapticType::RigidImpact:
            return {0.70f, 1.00f, 0.025f};
        case HapticType::SoftImpact:
            return {0.45f, 0.10f, 0.040f};
        case HapticType::None:
            break;
    }
    // Reached for None and for values outside the enumeration: an impulse of no strength and no
    // length.
    return {0.0f, 0.0f, 0.0f};
}

void PlayImpulse(HapticType type) {
    const Impulse i = ImpulseFor(type);
    Engine::Haptics::device().PlayImpulse(i.amplitude, i.sharpness, i.duration);
}

// Built-in resources do not change during a run; read each pattern once.
std::map<AdvancedHapticType, std::string>& PatternCache() {
    static std::map<AdvancedHapticType, std::string> cache;
    return cache;
}
}  // namespace

bool HapticManager::IsHapticEnable() {
    return Engine::PlayerPrefs::GetInt(kHapticEnableKey, 1) != 0;
}

void HapticManager::SetHapticEnable(bool enable) {
    Engine::PlayerPrefs::SetInt(kHapticEnableKey, enable ? 1 : 0);
}

bool HapticManager::Silenced() {
    // The function is tested first because calling an empty std::function throws. The setting is
    // read on each request, so a change counts from the next one.
    return (AdvertOnScreen && AdvertOnScreen()) || !IsHapticEnable();
}

void HapticManager::Haptic(HapticType type) {
    if (Silenced()) return;
    if (isContinuousHapticContinue || isLocked) return;
    // Nothing to feel: it must not lock out the next real vibration either.
    if (type == HapticType::None) return;
    isLocked = true;
    // On Android each type plays as Selection (0.30, 0.80, 0.020 s). This comes after the None
    // check, so None stays silent there as well.
    if (std::string_view(Engine::Application::platform()) == "Android") type = HapticType::Selection;
    PlayImpulse(type);
}

void HapticManager::Haptic(AdvancedHapticType type) {
    // Patterns honour the switch and the advert silence too: a user who turned vibration
    // off has turned all of it off.
    if (Silenced()) return;
    if (isContinuousHapticContinue || isLocked) return;
    // Set before the pattern is loaded, so the fallback impulses hold the lock too. They call
    // PlayImpulse directly, since Haptic(HapticType) would now return at the lock.
    isLocked = true;

    Engine::HapticDevice& device = Engine::Haptics::device();
    if (!device.SupportsPatterns()) {
        PlayImpulse(HapticType::MediumImpact);
        return;
    }
    auto& cache = PatternCache();
    auto it = cache.find(type);
    if (it == cache.end()) {
        auto text = Engine::Resources::LoadText(PatternResourcePath(type));
        // A failed load is not cached, so the next request for this pattern tries again and logs
        // again.
        if (!text) {
            Engine::Log::Warning(text.error());
            PlayImpulse(HapticType::MediumImpact);
            return;
        }
        it = cache.emplace(type, std::move(text.value())).first;
    }
    if (auto played = device.PlayPattern(it->second); !played) {
        Engine::Log::Warning(PatternResourcePath(type) + ": " + played.error());
        PlayImpulse(HapticType::MediumImpact);
    }
}

void HapticManager::StartContinuousHaptic(float intensity, float sharpness, float duration) {
    // The short-vibration lock is neither checked nor set here, so a long vibration can start
    // right after a tap.
    if (Silenced() || isContinuousHapticContinue) return;
    continuousDurationTime = duration;
    isContinuousHapticContinue = true;
    Engine::Haptics::device().PlayImpulse(intensity, sharpness, duration);
}

void HapticManager::StopContinuousHaptic() {
    // Without a long vibration this returns early, so it does not cut off a short one that is
    // playing.
    if (!isContinuousHapticContinue) return;
    Engine::Haptics::device().Stop();
    isContinuousHapticContinue = false;
}

std::string HapticManager::PatternResourcePath(AdvancedHapticType type) {
    return std::string(kPatternPrefix) + std::string(ToString(type));
}

void HapticManager::ResetState() {
    isLocked = false;
    currentTime = 0.0f;
    isContinuousHapticContinue = false;
    continuousDurationTime = 1.0f;
    PatternCache().clear();  // a run may read its patterns from another resource folder
}

void HapticManager::Awake() {
    // Keeps the countdown in Update alive across scene loads.
    Engine::World::Current().DontDestroyOnLoad(gameObject());
}

void HapticManager::OnEnable() {
    Engine::Haptics::device().Initialise();
}

void HapticManager::OnDisable() {
    Engine::Haptics::device().Release();
}

void HapticManager::Update() {
    // A second manager (say, from a reloaded start scene) must not count the lock down twice.
    if (Instance() != this) return;
    // Unscaled time lets the lock run out even while the game's time scale is 0.
    const float dt = Engine::Time::unscaledDeltaTime();
    if (isLocked) {
        currentTime += dt;
        // With 0.016 s frames the lock opens on the seventh, at 0.112 s; the extra 0.012 s is
        // dropped, so each lock starts from 0.
        if (currentTime >= maxTime) {
            currentTime = 0.0f;
            isLocked = false;
        }
    }
    if (isContinuousHapticContinue) {
        continuousDurationTime -= dt;
        // Only the flag is cleared: the device was given the duration at the start, so no Stop is
        // sent.
        if (continuousDurationTime <= 0.0f) isContinuousHapticContinue = false;
    }
    // Runs on each frame of the active manager, whether or not a lock or long vibration is
    // pending.
    Engine::Haptics::device().Update(Engine::Time::realtimeSinceStartup());
}

}  // namespace Zember::Ostrin
