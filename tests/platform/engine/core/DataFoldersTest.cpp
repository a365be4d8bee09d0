/*
 * Checks which folders the engine picks, creates and removes, against real files in a scratch
 * directory. The fixture saves the data root, and ScopedEnv points the environment variables into
 * the scratch directory. Order matters: the variables change first, then the data root, then a
 * reset makes the engine settle its folders again. ScopedEnv objects die at the end of the test
 * body, so the environment is already restored when TearDown puts the saved root back.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

// Where the engine keeps its files: the desktop folders by default, everything under one data
// root when one is set, and a temporary folder of the process's own.

namespace vor::engine::test {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string before Apply runs, because setenv and unsetenv may invalidate
            // the pointer getenv returned.
            m_old = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_old); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(m_name, value->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    const char* m_name;
    // Stays nullopt when the variable did not exist, so the destructor removes it again and does
    // not leave it set.
    std::optional<std::string> m_old;
};

class DataFolders : public EngineTest {
protected:
    void SetUp() override {
        m_savedRoot = Application::dataRoot();
        // The process id keeps test processes running at the same time out of each other's folder;
        // whatever an earlier process with the same id left is deleted first.
        m_scratch = fs::path(::testing::TempDir()) / ("vor-folders-" + std::to_string(::getpid()));
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
        EngineTest::SetUp();
    }
    void TearDown() override {
        Application::SetDataRoot(m_savedRoot); // first, so no reset makes the user's own folders
        EngineTest::TearDown();
        Engine::Reset();
        // Deleted last, after the reset has moved the engine back to the saved root.
        fs::remove_all(m_scratch);
    }
    std::string At(const char* relative) const { return (m_scratch / relative).string(); }

    std::string m_savedRoot;
    fs::path m_scratch;
};

TEST_F(DataFolders, DesktopFoldersFollowTheEnvironment) {
    // The three optional values are what the environment is given, nullopt meaning unset; the last
    // two strings are the folders expected from them.
    struct Case {
        const char* what;
        std::optional<std::string> dataHome, cacheHome, home;
        std::string persistent, cache;
    };
    const Case cases[] = {
        {"both set", At("xdg-data"), At("xdg-cache"), At("home"), At("xdg-data/vorthane"), At("xdg-cache/vorthane")},
        {"unset: below the home", std::nullopt, std::nullopt, At("home"), At("home/.local/share/vorthane"),
         At("home/.cache/vorthane")},
        {"relative values do not count", std::string("rel/data"), std::string(""), At("home"),
         At("home/.local/share/vorthane"), At("home/.cache/vorthane")},
        {"one set, one not", std::nullopt, At("xdg-cache"), At("home"), At("home/.local/share/vorthane"),
         At("xdg-cache/vorthane")},
    };
    for (const Case& c : cases) {
        // These restore the old values at the end of every pass, so no case sees the variables of
        // the one before.
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome);
        ScopedEnv home("HOME", c.home);
        Application::SetDataRoot(""); // only once the environment is the scratch one
        Engine::Reset();
        EXPECT_EQ(Application::persistentDataPath(), c.persistent) << c.what;
        EXPECT_EQ(Application::temporaryCachePath(), c.cache) << c.what;
        EXPECT_TRUE(fs::is_directory(c.persistent)) << c.what;
        EXPECT_TRUE(fs::is_directory(c.cache)) << c.what;
        EXPECT_TRUE(fs::is_directory(Application::dataPath() + "/lua")) << "packaged data is the data folder";

        PlayerPrefs::SetInt("where", 7);
        ASSERT_TRUE(PlayerPrefs::Save()) << c.what;
        EXPECT_TRUE(fs::exists(c.persistent + "/PlayerPrefs.sqlite")) << c.what;
        // The reset drops what is held in memory, so the 7 read next can only come from the saved
        // file.
        Engine::Reset();
        EXPECT_EQ(PlayerPrefs::GetInt("where"), 7) << c.what << ": the store is read back from there";
        // Empties the scratch folder so that the directory checks of the next case cannot pass on
        // folders made by this one; two cases expect the same paths.
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
    }
}

TEST_F(DataFolders, ADataRootHoldsEverything) {
    ScopedEnv data("XDG_DATA_HOME", At("xdg-data"));
    ScopedEnv cache("XDG_CACHE_HOME", At("xdg-cache"));
    // Asked for before the root moves, so that there is a folder whose removal can be checked
    // below.
    const std::string before = Application::temporaryPath();
    Application::SetDataRoot(At("root") + "/");
    EXPECT_EQ(Application::dataRoot(), At("root")) << "trailing separators dropped";
    EXPECT_FALSE(fs::exists(before)) << "the old temporary folder goes when the root moves";
    EXPECT_EQ(Application::persistentDataPath(), At("root/Persistent"));
    EXPECT_EQ(Application::temporaryCachePath(), At("root/Cache"));
    const std::string temp = Application::temporaryPath();
    EXPECT_EQ(fs::path(temp).parent_path().string(), At("root/Temp"));
    // Calling rfind with position 0 looks only at the start of the string, which makes it a prefix
    // test; 0 means the name begins with the prefix.
    EXPECT_EQ(fs::path(temp).filename().string().rfind("vorthane-", 0), 0u);
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_EQ(Application::temporaryPath(), temp) << "one folder per process";

    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    Engine::Reset();
    EXPECT_EQ(Application::persistentDataPath(), At("root/Persistent")) << "the root outlives a reset";
    EXPECT_TRUE(fs::exists(At("root/Persistent/PlayerPrefs.sqlite")));
    // Both variables point into the scratch folder, so a stray write to the desktop folders would
    // show up here.
    EXPECT_FALSE(fs::exists(At("xdg-data"))) << "nothing in the desktop folders";
    EXPECT_FALSE(fs::exists(At("xdg-cache")));
}

TEST_F(DataFolders, AFolderThatCannotBeMadeIsNamedOnceAndTheEngineGoesOn) {
    // The temporary stream closes at the end of the statement. A plain file in the middle of a
    // path makes creating a folder below it fail whatever the user's rights are.
    std::ofstream(At("blocker")) << "a file where a folder should be";
    ScopedEnv data("XDG_DATA_HOME", At("blocker"));
    ScopedEnv cache("XDG_CACHE_HOME", At("xdg-cache"));
    Application::SetDataRoot("");
    // Starts after the root has moved, so the single error counted comes from the reset alone.
    log::Capture capture;
    Engine::Reset();
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Application.Paths : cannot create '" + At("blocker/vorthane") + "'", 0), 0u)
        << errors[0];
    EXPECT_TRUE(fs::is_directory(At("xdg-cache/vorthane"))) << "the other folders are still made";
    PlayerPrefs::SetInt("memory", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("memory"), 3) << "preferences live in memory";
}

TEST_F(DataFolders, TheTemporaryFolderGoesWithItsProcess) {
    Application::SetDataRoot(At("root"));
    // The pipe carries the child's folder name to the parent, which cannot work it out for itself.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes no test assertions, since their failures would be recorded only in its own
    // copy of the test; it reports through its exit code.
    if (child == 0) {
        ::close(channel[0]);
        const std::string temp = Application::temporaryPath();
        std::ofstream(temp + "/scratch.bin") << "x";
        const bool ok = ::write(channel[1], temp.data(), temp.size()) == static_cast<ssize_t>(temp.size());
        ::close(channel[1]);
        // Runs exit handlers and static destructors, which _exit would skip, but does not unwind
        // the stack, so the fixture's TearDown stays with the parent.
        std::exit(ok ? 0 : 1); // a normal exit, as the executable ends
    }
    ::close(channel[1]);
    std::string temp(512, '\0');
    // The parent has closed its own write end, so a child that dies without writing gives 0 here
    // and the read does not wait forever.
    const ssize_t n = ::read(channel[0], temp.data(), temp.size());
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    temp.resize(static_cast<std::size_t>(n));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fs::path(temp).parent_path().string(), At("root/Temp"));
    // The child has been waited for, so its exit work is over by the time the folder is looked
    // for.
    EXPECT_FALSE(fs::exists(temp)) << "removed with its contents at exit";
    const std::string mine = Application::temporaryPath();
    EXPECT_NE(mine, temp) << "each process makes its own";
    EXPECT_TRUE(fs::is_directory(mine));
}

} // namespace
} // namespace vor::engine::test
