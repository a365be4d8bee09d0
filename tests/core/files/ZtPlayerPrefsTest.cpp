/*
 * Writes through the player-scoped wrapper and reads the plain store beneath it, or the other way
 * round, so the exact key text is checked along with the value. The player id is a static that the
 * tests assign directly, and later scoped calls pick their entries by it. The id and the store
 * outlive a single test, so the fixture resets both before and after each one.
 */
#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {
using vor::ZtPlayerPrefs;
using vor::engine::PlayerPrefs;
namespace fs = std::filesystem;

class ZtPlayerPrefsTest : public ::testing::Test {
protected:
    // The process id in the name keeps two test runs on one machine out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("vor_core_prefs_" + std::to_string(::getpid()));
    void SetUp() override {
        vor::engine::Application::SetRoot(root.string());
        PlayerPrefs::DeleteAll();
        ZtPlayerPrefs::PlayerUid = 0;
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        // The store is closed before its directory is removed, so no file is still open when it is
        // deleted.
        PlayerPrefs::Close();
        ZtPlayerPrefs::PlayerUid = 0;
        fs::remove_all(root);
    }
};

TEST_F(ZtPlayerPrefsTest, ScopedKeysCarryThePlayerId) {
    struct Case {
        int64_t uid;
        const char* key;
        bool withId;
        std::string storeKey;
    };
    const Case cases[] = {
        {12345, "Volume", true, "12345_Volume"},
        {-7, "Volume", true, "-7_Volume"},
        {12345, "Volume", false, "Volume"},
        {0, "Volume", false, "Volume"},
    };
    for (const auto& c : cases) {
        // Several rows end in the same store key, "Volume", so a value left by one row could make
        // the next pass.
        PlayerPrefs::DeleteAll();
        ZtPlayerPrefs::PlayerUid = c.uid;
        ZtPlayerPrefs::SetInt(c.key, 3, c.withId);
        EXPECT_EQ(ZtPlayerPrefs::StoreKey(c.key, c.withId), c.storeKey);
        EXPECT_EQ(PlayerPrefs::GetInt(c.storeKey, -1), 3) << c.storeKey;
        EXPECT_TRUE(ZtPlayerPrefs::HasKey(c.key, c.withId));
    }
    PlayerPrefs::DeleteAll();
    ZtPlayerPrefs::PlayerUid = 12345;
    ZtPlayerPrefs::SetInt("Volume", 3);
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Volume"), 3) << "the overload without the flag is scoped";
    // The second argument picks the overload: a bool is the scope flag, while an int, as in
    // GetInt("missing", 11), is the default value.
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Volume", false), 0) << "a plain read does not see it";
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("Volume", false));
}

TEST_F(ZtPlayerPrefsTest, WithoutAPlayerScopedCallsDoNothing) {
    ZtPlayerPrefs::PlayerUid = 0;
    ZtPlayerPrefs::SetString("Name", "x");
    ZtPlayerPrefs::SetInt("N", 4);
    ZtPlayerPrefs::SetFloat("F", 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("0_Name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("0_N"));
    EXPECT_FALSE(PlayerPrefs::HasKey("0_F"));
    // Planted under the key that id 0 would form. The reads below still give their defaults, so
    // they skip the store instead of just finding no entry.
    PlayerPrefs::SetString("0_Name", "planted");
    EXPECT_EQ(ZtPlayerPrefs::GetString("Name", "fallback"), "fallback");
    EXPECT_EQ(ZtPlayerPrefs::GetString("Name"), "");
    EXPECT_EQ(ZtPlayerPrefs::GetInt("N", 9, true), 9);
    EXPECT_EQ(ZtPlayerPrefs::GetFloat("F", 2.5f), 2.5f);
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("Name"));
    ZtPlayerPrefs::DeleteKey("Name");
    EXPECT_TRUE(PlayerPrefs::HasKey("0_Name"));
}

TEST_F(ZtPlayerPrefsTest, TypedValuesAndDefaults) {
    ZtPlayerPrefs::PlayerUid = 5;
    ZtPlayerPrefs::SetFloat("F", 0.25f);
    ZtPlayerPrefs::SetString("S", "text");
    EXPECT_EQ(ZtPlayerPrefs::GetFloat("F"), 0.25f);
    EXPECT_EQ(ZtPlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(ZtPlayerPrefs::GetFloat("missing", 7.0f), 7.0f);
    EXPECT_EQ(ZtPlayerPrefs::GetString("S", "d"), "text");
    EXPECT_EQ(ZtPlayerPrefs::GetString("missing", "d"), "d");
    EXPECT_EQ(ZtPlayerPrefs::GetInt("missing", 11), 11);
    ZtPlayerPrefs::DeleteKey("S");
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("S"));
}

TEST_F(ZtPlayerPrefsTest, SwitchingPlayersAndDeleteAll) {
    ZtPlayerPrefs::PlayerUid = 1;
    ZtPlayerPrefs::SetInt("Level", 10);
    ZtPlayerPrefs::PlayerUid = 2;
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Level"), 0);
    ZtPlayerPrefs::SetInt("Level", 20);
    ZtPlayerPrefs::SetInt("Plain", 1, false);
    ZtPlayerPrefs::PlayerUid = 1;
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Level"), 10) << "the old player's entries stay";
    ZtPlayerPrefs::Save();
    PlayerPrefs::Close(); // a restart
    EXPECT_EQ(ZtPlayerPrefs::GetInt("Level"), 10);
    // Called as player 1, yet not scoped: player 2's entry and the plain one are expected to go as
    // well.
    ZtPlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("2_Level")) << "other players' entries go too";
    EXPECT_FALSE(PlayerPrefs::HasKey("Plain"));
}

} // namespace
