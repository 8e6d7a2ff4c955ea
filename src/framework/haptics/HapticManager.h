#pragma once

#include <functional>
#include <string>

#include "framework/core/Singleton.h"
#include "framework/haptics/AdvancedHapticType.h"
#include "framework/haptics/HapticType.h"

namespace Zember::Ostrin {

/// The one place that plays vibrations. It honours the user's vibration setting, stays
/// silent while an interstitial advert is on screen, and lets at most one vibration start
/// per `maxTime` of real time, so that a burst of landing items does not become one long
/// buzz. Requests go to the engine's haptic device (Engine::Haptics).
///
/// All state is static, as callers use the static API without reaching the component; the
/// component only counts the lock down each frame, so the scene keeps exactly one and it
/// survives scene loads. Without a manager a lock, once set, stays set.
class HapticManager : public Singleton<HapticManager> {
public:
    static inline bool isLocked = false;     ///< A vibration started less than maxTime ago.
    static inline float currentTime = 0.0f;  ///< Real seconds since the lock was set. [0, maxTime)
    static constexpr float maxTime = 0.1f;   ///< Lock length (s, real time).
    static inline bool isContinuousHapticContinue = false;  ///< A long vibration is running.
    static inline float continuousDurationTime = 1.0f;      ///< Real seconds left of it.
    /// Whether an interstitial advert is on screen; the ad manager, which owns that flag,
    /// installs it. Empty: none is. (A rewarded video does not silence vibrations.)
    static inline std::function<bool()> AdvertOnScreen;

    /// The preference "IsHapticEnable" (default true).
    static bool IsHapticEnable();
    static void SetHapticEnable(bool enable);

    /// One vibration of a type; dropped while silenced, locked or during a long vibration.
    static void Haptic(HapticType type);
    /// A pattern from the built-in resources, with a medium impact where the device cannot
    /// play patterns or the pattern is missing.
    static void Haptic(AdvancedHapticType type);
    /// Starts a long vibration unless one runs. Intensity and sharpness in 0…1, duration (s).
    static void StartContinuousHaptic(float intensity, float sharpness, float duration);
    static void StopContinuousHaptic();

    /// "AHAP/NV" followed by the pattern's name, e.g. "AHAP/NVBoing".
    static std::string PatternResourcePath(AdvancedHapticType type);
    /// Back to the state at the start of a run (unlocked, no long vibration, not silenced,
    /// no pattern read yet).
    static void ResetState();

    void Awake() override;
    /// Opens the device haptics.
    void OnEnable() override;
    /// Releases them.
    void OnDisable() override;
    void Update() override;

private:
    static bool Silenced();
};

}  // namespace Zember::Ostrin
