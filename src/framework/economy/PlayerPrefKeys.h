#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Event.h"

namespace Zember::Ostrin {

/// Typed access to the framework's and the tutorial's preference keys, plus the names of
/// every key the game stores (together they are the save format). Encodings: integers as
/// integers, truth values as the integers 1 and 0 (any non-zero reads as true), texts as
/// texts. Composite keys are plain concatenations of an owner prefix and a field word.
class PlayerPrefKeys {
public:
    PlayerPrefKeys() = delete;

    /// Every key of the store. Fixed names are constants; composite ones are built by the
    /// functions below from their owner prefix.
    struct Key {
        Key() = delete;

        // Money (written by GameEconomy).
        static constexpr const char* PlayerMoney = "PlayerMoney";
        static constexpr const char* CumulativeMoney = "CumulativeMoney";
        // Game and level progress.
        static constexpr const char* GameVersion = "GameVersion";
        static constexpr const char* ReachedLevel = "ReachedLevel";
        static constexpr const char* CurrentLevel = "CurrentLevel";
        static constexpr const char* CurrentLeague = "CurrentLeague";
        static constexpr const char* IsGameStarted = "IsGameStarted";
        // Tutorial flags.
        static constexpr const char* IsFloorBuildShowed = "IsFloorBuildShowed";
        static constexpr const char* IsLuggageFirstTimeCollected = "IsLuggageFirstTimeCollected";
        static constexpr const char* IsLuggageSecondTimeCollected = "IsLuggageSecondTimeCollected";
        /// Behind the property `IsFirstRoomUnlocked`.
        static constexpr const char* IsAnyRoomUnlocked = "IsAnyRoomUnlocked";
        static constexpr const char* IsGuestAccompanied = "IsGuestAccompanied";
        static constexpr const char* CanManagersShow = "CanManagersShow";
        static constexpr const char* IsElevatorCamShowed = "IsElevatorCamShowed";
        static constexpr const char* IsManagersShowed = "IsManagersShowed";
        static constexpr const char* IsFirstFloorBuilded = "IsFirstFloorBuilded";
        static constexpr const char* IsAchievedSecondFloor = "IsAchievedSecondFloor";
        static constexpr const char* IsFTUEFirstSequenceCompleted = "IsFTUEFirstSequenceCompleted";
        static constexpr const char* IsFTUECompleted = "IsFTUECompleted";
        static constexpr const char* HasUtilityBuilt = "HasUtilityBuilt";
        // Settings, adverts and purchases.
        static constexpr const char* IsHapticEnable = "IsHapticEnable";          ///< truth, default true
        static constexpr const char* IsVisibilityActive = "IsVisibilityActive";  ///< truth, default true
        static constexpr const char* IsSoundEnable = "IsSoundEnable";            ///< truth, default true
        static constexpr const char* IsAdsEnable = "IsAdsEnable";                ///< truth, default true
        static constexpr const char* IsDebugAdsEnable = "IsDebugAdsEnable";      ///< truth, default true
        static constexpr const char* IsRestoreSuccess = "IsRestoreSuccess";
        static constexpr const char* IsNoAdsPromptShown = "IsNoAdsPromptShown";
        static constexpr const char* NoAdsLastShownLevel = "NoAdsLastShownLevel";
        // Journey report.
        static constexpr const char* UserJourneyLatestReport = "User_Journey-Latest_Report";
        static constexpr const char* SavedCollectedMoney = "SavedCollectedMoney";
        static constexpr const char* SavedSpendMoney = "SavedSpendMoney";
        // Hotel and floor building.
        static constexpr const char* HotelName = "HotelName";  ///< text, default "HALCYRA"
        static constexpr const char* SelectedFloorIndex = "selectedFloorIndex";
        // Offices: owner class name + field word.
        static constexpr const char* HrControllerHiredCount = "HrControllerhiredCount";
        static constexpr const char* HrControllerSpeedLevel = "HrControllerspeedLevel";
        static constexpr const char* HrControllerCapacityLevel = "HrControllercapacityLevel";
        static constexpr const char* ManagerControllerCurrentCapacityLevel =
            "ManagerControllercurrentCapacityLevel";
        static constexpr const char* ManagerControllerCurrentBookingPriceLevel =
            "ManagerControllercurrentBookingPriceLevel";
        // Framework leaderboard.
        static constexpr const char* PlayerPlacement = "playerPlacement";

        /// floor-type name ("ROOMS", "SPA", ...) + "IsDropped" / "IsCollected".
        static std::string IsDropped(std::string_view floorTypeName);
        static std::string IsCollected(std::string_view floorTypeName);
        /// floor-type name + " SelectedCount" / " IndexCount" (with a blank).
        static std::string SelectedCount(std::string_view floorTypeName);
        static std::string IndexCount(std::string_view floorTypeName);
        /// Floor selector keys: floor number in decimal + "prompt1".."prompt3", "isUnlocked",
        /// "selected", "selectedIndex". `promptNumber` [1, 3].
        static std::string FloorPrompt(int floorId, int promptNumber);
        static std::string FloorIsUnlocked(int floorId);
        static std::string FloorSelected(int floorId);
        static std::string FloorSelectedIndex(int floorId);
        /// Unlock zone keys: EventId + "isUnlocked", "spent_" + i, "met_" + i,
        /// "shouldColorChange"; `requirementIndex` in decimal [>= 0].
        static std::string UnlockableIsUnlocked(std::string_view eventId);
        static std::string UnlockableSpent(std::string_view eventId, int requirementIndex);
        static std::string UnlockableMet(std::string_view eventId, int requirementIndex);
        static std::string UnlockableShouldColorChange(std::string_view eventId);
        /// Framework store: item or cluster id + "_notificationBadge".
        static std::string NotificationBadge(std::string_view itemId);
    };

    // ---- generic encodings
    /// Truth value under `key`: any non-zero integer is true; `defaultValue` when absent.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    /// Stores 1 for true and 0 for false.
    static void SetBool(const std::string& key, bool value);

    // ---- progress (the setters log "-----> <Name> Set : " + value)
    /// Version text of the build that last ran; the application's version while absent.
    static std::string GameVersion();
    static void SetGameVersion(const std::string& version);
    /// Highest level reached. [>= 1], default 1.
    static int ReachedLevel();
    static void SetReachedLevel(int level);
    /// Level being played. [>= 1], default 1.
    static int CurrentLevel();
    /// Stores the level and, when it differs from the stored one, raises CurrentLevelChanged.
    static void SetCurrentLevel(int level);
    /// Raised with the new level after SetCurrentLevel changed it.
    static inline Engine::Event<int> CurrentLevelChanged;
    /// Framework leaderboard league. [>= 0], default 0.
    static int CurrentLeague();
    static void SetCurrentLeague(int league);

    // ---- truth flags, all false while absent
    static bool IsGameStarted();
    static void SetIsGameStarted(bool value);
    static bool IsFloorBuildShowed();
    static void SetIsFloorBuildShowed(bool value);
    static bool IsLuggageFirstTimeCollected();
    static void SetIsLuggageFirstTimeCollected(bool value);
    static bool IsLuggageSecondTimeCollected();
    static void SetIsLuggageSecondTimeCollected(bool value);
    /// Stored under "IsAnyRoomUnlocked".
    static bool IsFirstRoomUnlocked();
    static void SetIsFirstRoomUnlocked(bool value);
    static bool IsGuestAccompanied();
    static void SetIsGuestAccompanied(bool value);
    static bool CanManagersShow();
    static void SetCanManagersShow(bool value);
    static bool IsElevatorCamShowed();
    static void SetIsElevatorCamShowed(bool value);
    static bool IsManagersShowed();
    static void SetIsManagersShowed(bool value);
    static bool IsFirstFloorBuilded();
    static void SetIsFirstFloorBuilded(bool value);
    static bool HasUtilityBuilt();
    static void SetHasUtilityBuilt(bool value);
    static bool IsAchievedSecondFloor();
    static void SetIsAchievedSecondFloor(bool value);
    static bool IsFTUEFirstSequenceCompleted();
    static void SetIsFTUEFirstSequenceCompleted(bool value);
    static bool IsFTUECompleted();
    static void SetIsFTUECompleted(bool value);

    // ---- per floor type; the setters only ever store true
    /// By floor-type name ("ROOMS", "SPA", ...).
    static bool GetIsDropped(std::string_view floorTypeName);
    static void SetIsDropped(std::string_view floorTypeName);
    static bool GetIsCollected(std::string_view floorTypeName);
    static void SetIsCollected(std::string_view floorTypeName);
    /// By the game's floor-type enumeration (`Halcyra::GamePlay::FloorSystem::FloorType`);
    /// its name comes from the `ToString` beside the enumeration, so the framework does not
    /// depend on the game's headers.
    template <class FloorTypeEnum>
    requires std::is_enum_v<FloorTypeEnum>
    static bool GetIsDropped(FloorTypeEnum floorType) {
        return GetIsDropped(std::string_view(ToString(floorType)));
    }
    template <class FloorTypeEnum>
    requires std::is_enum_v<FloorTypeEnum>
    static void SetIsDropped(FloorTypeEnum floorType) { SetIsDropped(std::string_view(ToString(floorType))); }
    template <class FloorTypeEnum>
    requires std::is_enum_v<FloorTypeEnum>
    static bool GetIsCollected(FloorTypeEnum floorType) {
        return GetIsCollected(std::string_view(ToString(floorType)));
    }
    template <class FloorTypeEnum>
    requires std::is_enum_v<FloorTypeEnum>
    static void SetIsCollected(FloorTypeEnum floorType) {
        SetIsCollected(std::string_view(ToString(floorType)));
    }
};

}  // namespace Zember::Ostrin
