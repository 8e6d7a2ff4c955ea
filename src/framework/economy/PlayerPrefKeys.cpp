/*
 * Maps named game progress onto the engine's preference store, which holds everything as integers
 * or texts under string keys. The composite-key builders give reader and writer the same spelling,
 * so changing one character in a builder leaves values from earlier runs unreachable. Truth values
 * pass through GetBool and SetBool, while levels and leagues are written as given and get their
 * range when read. No value is cached here, so each getter asks the store again. Only the current
 * level announces a change, through CurrentLevelChanged.
 */
#include "framework/economy/PlayerPrefKeys.h"

#include <limits>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zember::Ostrin {
namespace {

// Appends both views into one string reserved to the exact length. It adds no separator, so any
// blank or underscore in a key must be part of `field`.
std::string Join(std::string_view prefix, std::string_view field) {
    std::string key;
    key.reserve(prefix.size() + field.size());
    key.append(prefix).append(field);
    return key;
}

// Stores first, then logs key and value, e.g. "-----> CurrentLevel Set : 7". It logs even when the
// value is unchanged.
void SetLoggedInt(const char* key, int value) {
    Engine::PlayerPrefs::SetInt(key, value);
    Engine::Log::Info("-----> " + std::string(key) + " Set : " + std::to_string(value));
}

}  // namespace

// ---- composite keys

std::string PlayerPrefKeys::Key::IsDropped(std::string_view floorTypeName) {
    return Join(floorTypeName, "IsDropped");
}
std::string PlayerPrefKeys::Key::IsCollected(std::string_view floorTypeName) {
    return Join(floorTypeName, "IsCollected");
}
std::string PlayerPrefKeys::Key::SelectedCount(std::string_view floorTypeName) {
    // The leading blank belongs to the stored key: "SPA" gives "SPA SelectedCount", whereas
    // IsDropped gives "SPAIsDropped".
    return Join(floorTypeName, " SelectedCount");
}
std::string PlayerPrefKeys::Key::IndexCount(std::string_view floorTypeName) {
    return Join(floorTypeName, " IndexCount");
}
std::string PlayerPrefKeys::Key::FloorPrompt(int floorId, int promptNumber) {
    // Floor 3 with prompt 2 gives "3prompt2". Neither number is checked or padded.
    return std::to_string(floorId) + "prompt" + std::to_string(promptNumber);
}
std::string PlayerPrefKeys::Key::FloorIsUnlocked(int floorId) {
    return std::to_string(floorId) + "isUnlocked";
}
std::string PlayerPrefKeys::Key::FloorSelected(int floorId) {
    return std::to_string(floorId) + "selected";
}
std::string PlayerPrefKeys::Key::FloorSelectedIndex(int floorId) {
    return std::to_string(floorId) + "selectedIndex";
}
// Shares its field word with FloorIsUnlocked, so an event id must not be a bare number: "3" would
// give "3isUnlocked", the key of floor 3.
std::string PlayerPrefKeys::Key::UnlockableIsUnlocked(std::string_view eventId) {
    return Join(eventId, "isUnlocked");
}
std::string PlayerPrefKeys::Key::UnlockableSpent(std::string_view eventId, int requirementIndex) {
    // The index comes last, after the underscore: id "Lobby" with index 2 gives "Lobbyspent_2".
    return Join(eventId, "spent_") + std::to_string(requirementIndex);
}
std::string PlayerPrefKeys::Key::UnlockableMet(std::string_view eventId, int requirementIndex) {
    return Join(eventId, "met_") + std::to_string(requirementIndex);
}
std::string PlayerPrefKeys::Key::UnlockableShouldColorChange(std::string_view eventId) {
    return Join(eventId, "shouldColorChange");
}
std::string PlayerPrefKeys::Key::NotificationBadge(std::string_view itemId) {
    return Join(itemId, "_notificationBadge");
}

// ---- encodings

bool PlayerPrefKeys::GetBool(const std::string& key, bool defaultValue) {
    // The default goes in as 1 or 0 so that an absent key passes the same non-zero test as a
    // stored one.
    return Engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}
void PlayerPrefKeys::SetBool(const std::string& key, bool value) {
    Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// ---- progress

std::string PlayerPrefKeys::GameVersion() {
    // The fallback is not stored here, so until SetGameVersion is called the result follows
    // whichever build is running.
    return Engine::PlayerPrefs::GetString(Key::GameVersion, Engine::Application::version());
}
void PlayerPrefKeys::SetGameVersion(const std::string& version) {
    Engine::PlayerPrefs::SetString(Key::GameVersion, version);
    Engine::Log::Info("-----> GameVersion Set : " + version);
}
namespace {
// Completing a level stores the next number, which must still be an int.
constexpr int kLastLevel = std::numeric_limits<int>::max() - 1;
}  // namespace

int PlayerPrefKeys::ReachedLevel() {
    return Engine::PlayerPrefs::GetIntInRange(Key::ReachedLevel, 1, 1, kLastLevel);
}
void PlayerPrefKeys::SetReachedLevel(int level) {
    SetLoggedInt(Key::ReachedLevel, level);
}
int PlayerPrefKeys::CurrentLevel() {
    return Engine::PlayerPrefs::GetIntInRange(Key::CurrentLevel, 1, 1, kLastLevel);
}
void PlayerPrefKeys::SetCurrentLevel(int level) {
    // Must be read before the write, or the comparison below would always find the levels equal.
    // An absent key reads as 1, so storing level 1 in a fresh store raises no event.
    const int before = CurrentLevel();
    SetLoggedInt(Key::CurrentLevel, level);
    // Raised after the store is updated, so a handler that calls CurrentLevel sees the new level.
    if (level != before) CurrentLevelChanged.Invoke(level);
}
int PlayerPrefKeys::CurrentLeague() {
    return Engine::PlayerPrefs::GetIntInRange(Key::CurrentLeague, 0, 0, std::numeric_limits<int>::max());
}
void PlayerPrefKeys::SetCurrentLeague(int league) {
    SetLoggedInt(Key::CurrentLeague, league);
}

// ---- truth flags

#define HALCYRA_TRUTH_PROPERTY(Property, KeyName)    \
    bool PlayerPrefKeys::Property() {                \
        return GetBool(Key::KeyName, false);         \
    }                                                \
    void PlayerPrefKeys::Set##Property(bool value) { \
        SetBool(Key::KeyName, value);                \
    }

// Each line defines a getter and its setter. The second argument is the key constant, which may
// differ from the property name, as with IsFirstRoomUnlocked.
HALCYRA_TRUTH_PROPERTY(IsGameStarted, IsGameStarted)
HALCYRA_TRUTH_PROPERTY(IsFloorBuildShowed, IsFloorBuildShowed)
HALCYRA_TRUTH_PROPERTY(IsLuggageFirstTimeCollected, IsLuggageFirstTimeCollected)
HALCYRA_TRUTH_PROPERTY(IsLuggageSecondTimeCollected, IsLuggageSecondTimeCollected)
HALCYRA_TRUTH_PROPERTY(IsFirstRoomUnlocked, IsAnyRoomUnlocked)
HALCYRA_TRUTH_PROPERTY(IsGuestAccompanied, IsGuestAccompanied)
HALCYRA_TRUTH_PROPERTY(CanManagersShow, CanManagersShow)
HALCYRA_TRUTH_PROPERTY(IsElevatorCamShowed, IsElevatorCamShowed)
HALCYRA_TRUTH_PROPERTY(IsManagersShowed, IsManagersShowed)
HALCYRA_TRUTH_PROPERTY(IsFirstFloorBuilded, IsFirstFloorBuilded)
HALCYRA_TRUTH_PROPERTY(HasUtilityBuilt, HasUtilityBuilt)
HALCYRA_TRUTH_PROPERTY(IsAchievedSecondFloor, IsAchievedSecondFloor)
HALCYRA_TRUTH_PROPERTY(IsFTUEFirstSequenceCompleted, IsFTUEFirstSequenceCompleted)
HALCYRA_TRUTH_PROPERTY(IsFTUECompleted, IsFTUECompleted)

#undef HALCYRA_TRUTH_PROPERTY

// ---- per floor type

bool PlayerPrefKeys::GetIsDropped(std::string_view floorTypeName) {
    return GetBool(Key::IsDropped(floorTypeName));
}
void PlayerPrefKeys::SetIsDropped(std::string_view floorTypeName) {
    // Nothing is passed for false: once set, the flag can't be cleared through this function.
    SetBool(Key::IsDropped(floorTypeName), true);
}
bool PlayerPrefKeys::GetIsCollected(std::string_view floorTypeName) {
    return GetBool(Key::IsCollected(floorTypeName));
}
void PlayerPrefKeys::SetIsCollected(std::string_view floorTypeName) {
    SetBool(Key::IsCollected(floorTypeName), true);
}

}  // namespace Zember::Ostrin
