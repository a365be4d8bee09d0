// The window table: lookups by trimmed name with first-in-file-order, defaults of missing and
// mistyped keys, the enciphered form, files that keep the previous table, unsafe window names,
// and a reader thread that sees only whole tables while a worker re-parses.
#include "tests/shell/ShellFixture.h"

#include "core/crypto/EncryptTool.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "shell/scenes/SceneList.h"
#include "shell/scenes/SceneManager.h"

#include <atomic>
#include <thread>

namespace vor::test {
namespace {

using Manager::SceneData;
using Manager::SceneList;
using Manager::SceneManager;

// Writes window tables to a file, has SceneManager::LoadUIConfig parse them, and checks what
// GetUiName and uilist answer afterwards. The current table and the size limits are static, so
// they are reset on both sides of each test; a table left behind would answer the next test's
// lookups. The result of a load tells a refused file from an accepted one, and log::Capture counts
// the error lines it wrote.
class SceneListTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SceneManager::ResetUIList();
        SceneList::ResetLimits();
        m_path = (Persistent() / "uiConfig.txt").string();
    }
    void TearDown() override {
        SceneManager::ResetUIList();
        SceneList::ResetLimits();
        ShellTest::TearDown();
    }
    // Overwrites the same file each time, so a second call in one test replaces the earlier text
    // as well as the table.
    bool Load(std::string_view text) {
        Write(m_path, text);
        return SceneManager::LoadUIConfig(m_path);
    }
    std::string m_path;
};

// Covers a repeated name, a name stored with blanks around it, and a key the table does not know
// ("extra"), which does not cost the entry.
constexpr std::string_view kTable = R"({"list":[
    {"uiname":"GameLoginPanel","sceneName":"LoginScene","window":false,"bgmName":"bgm_login","bgmLoop":true},
    {"uiname":"GameLoginPanel","sceneName":"Second"},
    {"uiname":" Blanked ","sceneName":"X"},
    {"uiname":"ui1002p_Shop","window":true,"ignorePop":true,"toneName":"tone","toneLimitUI":"Main","extra":1}
]})";

// The updater patches the table into the persistent data's "http_res/data/uiConfig.txt".
TEST_F(SceneListTest, TheTableLiesInThePatchedDataFolder) {
    EXPECT_EQ(SceneManager::GetUIConfigPath(),
              engine::Application::persistentDataPath() + "/http_res/data/uiConfig.txt");
}

TEST_F(SceneListTest, LookupsTrimTheAskedNameAndTakeTheFirstEntry) {
    ASSERT_TRUE(Load(kTable));
    const auto login = SceneManager::GetUiName(" GameLoginPanel \t");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->sceneName, "LoginScene") << "the first entry of a name wins";
    EXPECT_EQ(login->bgmName, "bgm_login");
    EXPECT_TRUE(login->bgmLoop);
    EXPECT_FALSE(login->window);
    EXPECT_EQ(login->removeLevel, 0) << "a missing removeLevel is level 0";

    EXPECT_EQ(SceneManager::GetUiName("Blanked"), nullptr) << "stored names are compared as they stand";
    // The asked name is trimmed to "Blanked" while the stored one keeps its blanks, so neither
    // spelling can reach this entry.
    EXPECT_EQ(SceneManager::GetUiName(" Blanked "), nullptr);

    const auto shop = SceneManager::GetUiName("ui1002p_Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->window);
    EXPECT_TRUE(shop->ignorePop);
    EXPECT_EQ(shop->toneLimitUI, "Main");
    EXPECT_EQ(shop->sceneName, "") << "a missing text stays empty";
    // The list keeps all four entries, the second GameLoginPanel included; only the lookup prefers
    // the first.
    EXPECT_EQ(SceneManager::uilist()->list.size(), 4u);
}

TEST_F(SceneListTest, AnEncipheredTableIsReadWithTheSwitch) {
    const std::string plain = R"({"list":[{"uiname":"Main","removeLevel":3}]})";
    const std::vector<uint8_t> sealed =
        DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(plain.begin(), plain.end()), "");
    WriteBytes(m_path, sealed);
    // The same file is loaded twice and only the switch changes between the loads, so the switch
    // alone decides whether the bytes are deciphered before parsing.
    AppConst::SetEncry(false);
    {
        log::Capture capture;
        EXPECT_FALSE(SceneManager::LoadUIConfig(m_path)) << "ciphertext is no JSON";
    }
    AppConst::SetEncry(true);
    ASSERT_TRUE(SceneManager::LoadUIConfig(m_path));
    ASSERT_NE(SceneManager::GetUiName("Main"), nullptr);
    EXPECT_EQ(SceneManager::GetUiName("Main")->removeLevel, 3);
}

TEST_F(SceneListTest, AFileThatCannotBeUsedKeepsThePreviousTable) {
    // A bound of 0 means the case keeps the current limit. The last two texts are valid JSON with
    // usable names and are refused only for their size or entry count, as a whole and not cut down
    // to fit.
    struct Case {
        const char* what;
        std::string text; // empty with `missing`: no file at all
        bool missing = false;
        std::size_t maxBytes = 0;
        std::size_t maxEntries = 0;
    };
    const std::vector<Case> cases = {
        {"missing", "", true},
        {"empty", ""},
        {"blank", " \r\n\t "},
        {"malformed", R"({"list":[{"uiname":"Broken")"},
        {"not an object", R"([{"uiname":"A"}])"},
        {"list not an array", R"({"list":{"uiname":"A"}})"},
        {"beyond the size bound", R"({"list":[{"uiname":"Other"}]})", false, 10},
        {"beyond the entry bound", R"({"list":[{"uiname":"A"},{"uiname":"B"}]})", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto attempt = [&] {
            // Removes what the previous attempt or Load wrote, so that the "missing" case really
            // meets no file.
            std::filesystem::remove(m_path);
            if (!c.missing) {
                Write(m_path, c.text);
            }
            SceneList::SetMaxFileBytes(c.maxBytes ? c.maxBytes : SceneList::MaxFileBytes());
            SceneList::SetMaxEntries(c.maxEntries ? c.maxEntries : SceneList::MaxEntries());
            log::Capture capture;
            EXPECT_FALSE(SceneManager::LoadUIConfig(m_path));
            EXPECT_EQ(capture.Count(log::Level::Error), 1u);
            // The limits go back inside the attempt, because the "Kept" table below must load: at
            // 28 bytes it would break the 10-byte bound.
            SceneList::ResetLimits();
        };
        // Each bad file is tried twice, first with no table present and then over a good one.
        SceneManager::ResetUIList();
        attempt();
        EXPECT_EQ(SceneManager::uilist(), nullptr) << "a first start has no table";
        EXPECT_EQ(SceneManager::GetUiName("A"), nullptr);

        ASSERT_TRUE(Load(R"({"list":[{"uiname":"Kept"}]})"));
        const auto before = SceneManager::uilist();
        attempt();
        // Compares the table pointers, so even a replacement with equal content would be noticed.
        EXPECT_EQ(SceneManager::uilist(), before);
        EXPECT_NE(SceneManager::GetUiName("Kept"), nullptr);
    }
}

TEST_F(SceneListTest, AFileWithoutListLeavesTheTableAbsent) {
    ASSERT_TRUE(Load(R"({"list":[{"uiname":"Kept"}]})"));
    // Unlike the refused files above, this load succeeds and replaces the old table with none, so
    // callers must expect a null uilist after a successful load.
    EXPECT_TRUE(Load(R"({"other":[]})"));
    EXPECT_EQ(SceneManager::uilist(), nullptr);
    EXPECT_EQ(SceneManager::GetUiName("Kept"), nullptr);
}

TEST_F(SceneListTest, AMistypedKeyKeepsItsDefaultAndTheRestParses) {
    log::Capture capture;
    ASSERT_TRUE(Load(R"({"list":[
        {"uiname":"A","window":"yes","removeLevel":3,"bgmLoop":1,"sceneName":7},
        {"uiname":"B","removeLevel":1.5}
    ]})"));
    const auto a = SceneManager::GetUiName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->window);
    EXPECT_FALSE(a->bgmLoop);
    EXPECT_EQ(a->sceneName, "");
    EXPECT_EQ(a->removeLevel, 3);
    ASSERT_NE(SceneManager::GetUiName("B"), nullptr);
    EXPECT_EQ(SceneManager::GetUiName("B")->removeLevel, 0);
    // Three keys of entry A (window, bgmLoop, sceneName) and the fractional removeLevel of B make
    // four. A number is not taken for a bool, and 1.5 is not rounded.
    EXPECT_EQ(capture.Count(log::Level::Error), 4u) << "one line per mistyped key";
    EXPECT_TRUE(capture.Contains("entry 0 key \"window\""));
}

TEST_F(SceneListTest, UnsafeWindowNamesAreSkipped) {
    log::Capture capture;
    ASSERT_TRUE(Load(R"({"list":[
        {"uiname":""}, {"sceneName":"NoName"}, {"uiname":"../Prefabs/x"}, {"uiname":"a/b"}, {"uiname":"a\\b"},
        {"uiname":"a\u0001b"}, {"uiname":"a..b"}, 5, {"uiname":"Good"}
    ]})"));
    // One line for each rejected entry: empty name, no name, "../Prefabs/x", a slash, a backslash,
    // a control character, two dots, and the bare 5. A bad entry does not stop the ones after it.
    EXPECT_EQ(capture.Count(log::Level::Error), 8u);
    ASSERT_EQ(SceneManager::uilist()->list.size(), 1u);
    EXPECT_EQ(SceneManager::uilist()->list[0].uiname, "Good");
}

// A worker re-parses between two tables while a reader looks entries up: every table the
// reader holds is one of the two, whole (all its entries carry the same mark).
TEST_F(SceneListTest, AReaderDuringAReparseSeesOnlyWholeTables) {
    // Builds 50 entries, W0 to W49, that all carry the same mark as sceneName, so a mixture of two
    // tables shows up as unequal marks.
    auto table = [](const char* mark) {
        std::string text = R"({"list":[)";
        for (int i = 0; i < 50; ++i) {
            text +=
                std::string(i ? "," : "") + R"({"uiname":"W)" + std::to_string(i) + R"(","sceneName":")" + mark + "\"}";
        }
        return text + "]}";
    };
    const std::string pathA = (Persistent() / "a.txt").string();
    const std::string pathB = (Persistent() / "b.txt").string();
    Write(pathA, table("AAAA"));
    Write(pathB, table("BBBB"));
    // Loaded before the reader starts, since the reader counts a null table as torn.
    ASSERT_TRUE(SceneManager::LoadUIConfig(pathA));

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const auto list = SceneManager::uilist();
            if (!list || list->list.size() != 50) {
                ++torn;
                // Skips the entry checks, which read list[0] and would fail on a null or empty
                // list.
                continue;
            }
            for (const SceneData& e : list->list) {
                torn += e.sceneName != list->list[0].sceneName ? 1 : 0;
            }
            // A separate lookup that may already hit a newer table than the list held above, so
            // either mark is accepted.
            const auto one = SceneManager::GetUiName("W49");
            torn += (one == nullptr || (one->sceneName != "AAAA" && one->sceneName != "BBBB")) ? 1 : 0;
        }
    });
    for (int i = 0; i < 40; ++i) {
        // Even turns load table B, so the first re-parse already changes the marks. The worker
        // captures i by reference and is joined in the same turn; there is one writer at a time,
        // and the overlap is with the reader only.
        std::thread worker([&] { EXPECT_TRUE(SceneManager::LoadUIConfig(i % 2 ? pathA : pathB)); });
        worker.join();
    }
    stop = true;
    // The reader must be joined before torn is judged, and a std::thread destroyed while joinable
    // would end the program.
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
} // namespace vor::test
