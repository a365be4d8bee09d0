/*
 * Checks that PlayerPrefs values reach disk when saved or closed, and that unsaved changes stay in
 * memory. Each test works on a folder of its own, and Restart resets the engine and points it at
 * the same folder, so later reads show what was stored. The last test uses a real second process,
 * killed in the middle of its saves, to check that a save is stored as a whole or not at all.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/log/Log.h"

namespace vor::engine::test {
namespace {

// Each test gets its own persistent folder.
class Prefs : public EngineTest {
protected:
    // The process id and test name keep runs side by side apart. Leftovers under the same name are
    // removed before the engine is pointed at the folder, so a test starts with no stored values.
    void SetUp() override {
        EngineTest::SetUp();
        m_root = ::testing::TempDir() + "vor-prefs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_root);
        Application::SetRoot(m_root);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(m_root);
    }
    // What a restarted process would see: a fresh engine on the same folder.
    void Restart() {
        Engine::Reset();
        Application::SetRoot(m_root);
    }

    std::string m_root;
};

TEST_F(Prefs, SavedValuesSurviveARestart) {
    PlayerPrefs::SetInt("volume", 7);
    PlayerPrefs::SetFloat("sensitivity", 0.25f);
    // The escaped bytes lie outside ASCII and must come back unchanged after the restart.
    PlayerPrefs::SetString("account", "pilot \xe9\x9b\xb7 42");
    PlayerPrefs::SetString("empty", "");
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sensitivity"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("account"), "pilot \xe9\x9b\xb7 42");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "fallback"), "");
    EXPECT_TRUE(std::filesystem::exists(m_root + "/Persistent/PlayerPrefs.sqlite"));
}

TEST_F(Prefs, CloseSavesButARestartWithoutSaveLosesPendingChanges) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("lost", 2);
    Restart(); // no Save: like a process that died
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

// A value answers only to the getter of its own type, with no conversion: "n" holds the int 5, so
// GetFloat gives the default -1.0 and GetString gives "dflt".
TEST_F(Prefs, GettersAnswerTheirDefaultForMissingKeysAndOtherTypes) {
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetString("s", "text");
    struct Case {
        const char* key;
        int intValue;
        float floatValue;
        const char* stringValue;
    } cases[] = {
        {"n", 5, -1.0f, "dflt"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.intValue) << c.key;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.floatValue) << c.key;
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.stringValue) << c.key;
    }
    PlayerPrefs::SetFloat("n", 1.5f); // a set replaces the type too
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("n"), 1.5f);
}

TEST_F(Prefs, DeletionsAreSavedToo) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    // The save must keep the order of the calls. If the pending wipe were applied after this set,
    // "after" would be lost along with b and c.
    PlayerPrefs::SetInt("after", 9); // set after DeleteAll, in the same save
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
}

// A plain file stands where a parent folder would be needed, so the store cannot be opened. Gets
// must still answer from memory, while Save returns false and both failures are logged.
TEST_F(Prefs, AnUnwritableFolderIsReportedAndValuesStayInMemory) {
    std::string blocker = m_root + "/blocker";
    std::filesystem::create_directories(m_root);
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    Application::Paths paths;
    paths.persistentDataPath = blocker + "/inside"; // a folder below a plain file cannot exist
    log::Capture capture;
    Application::SetPaths(paths);
    PlayerPrefs::SetInt("x", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.Contains("PlayerPrefs.Open : cannot open"));
    EXPECT_TRUE(capture.Contains("PlayerPrefs.Save : "));
}

TEST_F(Prefs, StoreStaysConsistentWhenTheProcessIsKilledDuringSaves) {
    constexpr int kKeys = 40;
    // Closed before the fork because an open SQLite connection must not be carried into a child
    // process; each side then opens its own.
    PlayerPrefs::Close();
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(done[0]);
        // Every save writes the same round number under every key, plus a long string, so
        // a torn save would show as keys that disagree. A byte on the pipe marks each save.
        for (int round = 1;; ++round) {
            for (int k = 0; k < kKeys; ++k) {
                PlayerPrefs::SetInt("key" + std::to_string(k), round);
            }
            // The fill letter follows from the round, so 3 gives 'd', and the parent can work out
            // the expected blob from the stored round alone.
            PlayerPrefs::SetString("blob", std::string(4096, static_cast<char>('a' + round % 26)));
            PlayerPrefs::SetInt("round", round);
            // Just the first three saves are reported. The parent closes its read end after three
            // bytes, and a further write would end the child with SIGPIPE instead of the kill
            // below.
            if (PlayerPrefs::Save() && round <= 3) {
                char b = 1;
                (void)!::write(done[1], &b, 1);
            }
        }
    }
    ::close(done[1]);
    // Wait for a few finished saves, then kill it while it is in the middle of more.
    for (int saves = 0; saves < 3;) {
        char b;
        // The parent has closed its own write end, so if the child dies the read returns 0 and the
        // test fails here instead of blocking.
        ASSERT_EQ(::read(done[0], &b, 1), 1) << "the saving child died early";
        ++saves;
    }
    ::close(done[0]);
    // Gives the child time to run on into further saves, so the kill can land at an arbitrary
    // point of one.
    std::this_thread::sleep_for(std::chrono::milliseconds(37));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    log::Capture capture;
    Restart();
    // The kill may come many rounds after the third, so the stored round is read first and the
    // keys and the blob are then measured against it.
    int round = PlayerPrefs::GetInt("round", -1);
    ASSERT_GE(round, 3) << "the saves reported before the kill are there";
    for (int k = 0; k < kKeys; ++k) {
        EXPECT_EQ(PlayerPrefs::GetInt("key" + std::to_string(k), -1), round) << "key" << k;
    }
    EXPECT_EQ(PlayerPrefs::GetString("blob"), std::string(4096, static_cast<char>('a' + round % 26)));
    PlayerPrefs::SetInt("round", round + 1);
    EXPECT_TRUE(PlayerPrefs::Save()) << "the store is still writable";
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);
}

} // namespace
} // namespace vor::engine::test
