#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

/// The game's one door to the player's preferences: static calls over the installed store, or over a
/// process-wide in-memory store while none is installed (so that game code runs in unit tests without
/// files). Every call is a hash-map lookup on the store's cache; nothing here touches the disk.
/// Main thread only, like the store.
class PlayerPrefs {
public:
    /// Routes every call to `store` (not owned; it must outlive the installation). The store uninstalls
    /// itself when it is destroyed. Passing nullptr is the same as Uninstall().
    static void Install(PreferenceStore* store);
    /// Routes every call back to the in-memory fallback store.
    static void Uninstall();
    /// The store calls go to now: the installed one or the fallback.
    static PreferenceStore& Store() { return installed_ ? *installed_ : Fallback(); }
    /// Whether a store other than the fallback is installed.
    static bool IsInstalled() { return installed_ != nullptr; }

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    /// The stored integer clamped to [low, high]: the store's schema allows any 32-bit value, and a save
    /// edited by hand must not carry one past what the game's arithmetic expects. `defaultValue` as GetInt.
    static std::int32_t GetIntInRange(std::string_view key, std::int32_t defaultValue, std::int32_t low,
                                      std::int32_t high) {
        const std::int32_t v = Store().GetInt(key, defaultValue);
        return v < low ? low : v > high ? high : v;
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    /// Save point: hands the changes to the store's writer and returns at once.
    static void Save() { Store().Save(); }
    /// End-of-frame hook for the engine loop: commits changes that have waited for the debounce time.
    static void EndFrame() { Store().EndFrame(); }
    /// Waits until every handed-over change is committed; false (the store has logged why) when some
    /// could not be, and stay in memory for the next save point.
    static bool Flush() { return Store().Flush().ok(); }

private:
    friend class PreferenceStore;
    static PreferenceStore& Fallback();
    /// Called by a store's destructor, so that the facade never points at a destroyed store.
    static void Forget(const PreferenceStore* store) {
        if (installed_ == store) installed_ = nullptr;
    }

    static inline PreferenceStore* installed_ = nullptr;
};

}  // namespace Engine
