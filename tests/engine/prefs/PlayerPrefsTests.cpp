/*
 * Checks that the static PlayerPrefs calls work without any store on a fallback of their own, go
 * to an installed PreferenceStore instead, and return to the unchanged fallback once that store is
 * uninstalled or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"

namespace Engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
};

TEST_F(PlayerPrefsTest, WorksWithoutAnInstalledStore) {
    EXPECT_FALSE(PlayerPrefs::IsInstalled());
    PlayerPrefs::SetInt("PlayerMoney", 340);
    PlayerPrefs::SetString("HotelName", "HALCYRA");
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 340);
    // The key holds a text, and a text is not converted: the int read gives the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("HotelName", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("HotelName"), "HALCYRA");
    PlayerPrefs::DeleteKey("PlayerMoney");
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
}

TEST_F(PlayerPrefsTest, RoutesToTheInstalledStoreUntilItIsUninstalledOrDestroyed) {
    PlayerPrefs::SetInt("where", 1);  // fallback
    auto store = PreferenceStore::OpenInMemory();
    PlayerPrefs::Install(store.get());
    EXPECT_TRUE(PlayerPrefs::IsInstalled());
    // Installing copies nothing over: the fallback's 1 stays behind, so the new store lacks the
    // key.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    EXPECT_EQ(store->GetInt("where"), 2);

    PlayerPrefs::Uninstall();
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);

    PlayerPrefs::Install(store.get());
    store.reset();  // a destroyed store must not stay installed
    EXPECT_FALSE(PlayerPrefs::IsInstalled());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

}  // namespace
}  // namespace Engine
