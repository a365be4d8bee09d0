/*
 * Runs the sample Lua scripts with the façade, the window behaviour, the network host and the
 * timers working together. SetUp copies the sample tree into the writable folder and then writes
 * its own Logic/GlobalGameManager.lua, whose functions print or record what reaches them.
 * StartLuaGame opens the gate, and from then on a call by table and function name gets through to
 * Lua. The tests judge the outcome by the printed lines and by values read back from the Lua
 * state.
 */
#include "tests/shell/LuaHostFixture.h"

#include "core/time/TimeManager.h"
#include "platform/engine/core/Application.h"
#include "platform/ui/UIEventListener.h"
#include "shell/host/LuaBehaviour.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

class EndToEndTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The sample scripts, as the copy step leaves them in the writable folder.
        const fs::path lua = fs::path(Util::WritePath()) / "lua";
        fs::create_directories(lua);
        // Has to come before the Script call below: since existing files are overwritten, a sample
        // file of the same name would otherwise replace the test's version.
        fs::copy(fs::path(VOR_SOURCE_DIR) / "data" / "lua", lua,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Closed windows go into a list instead of being printed, so a test can read them back
        // from the state. OnSocket prints the length of the body, which shows that the bytes
        // arrived whole.
        Script("Logic/GlobalGameManager.lua", R"(
            GlobalGameManager = { closed = {} }
            function GlobalGameManager.LoadLuaFile() print('GlobalGameManager.LoadLuaFile') end
            function GlobalGameManager.OnDestroy(name) GlobalGameManager.closed[#GlobalGameManager.closed + 1] = name end
            ShopPanel = {}
            function ShopPanel.Awake(go) print('ShopPanel.Awake ' .. go.name) end
            function ShopPanel.Bind(behaviour, window)
                local buy = window.transform:Find('Buy').gameObject
                behaviour:AddClick(buy, function(b) print('bought through ' .. b.name) end)
            end
            Network = {}
            function Network.OnSocket(code, body) print('Network.OnSocket ' .. code .. ' ' .. #body) end)");
    }
    void TearDown() override {
        // Clears the once-per-run mark first, so that a start made here does not count for a
        // following test.
        AppFacade::Instance().ResetLoadLuaState();
        LuaHostTest::TearDown();
    }
};

TEST_F(EndToEndTest, TheSampleScriptsRunThroughTheFacade) {
    Util::CallMethod("GlobalGameManager", "LoadLuaFile"); // before the start: dropped
    AppFacade::Instance().StartLuaGame();
    AppFacade::Instance().StartLuaGame(); // once per run
    // The sample's Main speaks first; the game manager's entry comes after the gate opened.
    ASSERT_GE(printed.size(), 2u);
    EXPECT_EQ(printed.back(), "GlobalGameManager.LoadLuaFile");
    // One occurrence covers two rules. Had the early CallMethod gone through, or the second
    // StartLuaGame run again, the line would appear more than once.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "GlobalGameManager.LoadLuaFile"), 1);
    EXPECT_TRUE(Util::isLuaInit);
}

TEST_F(EndToEndTest, WindowsAndTheNetworkReachTheirTables) {
    AppFacade::Instance().StartLuaGame();
    // Removes the start-up output, so the exact list below holds only what the window and the
    // network cause.
    printed.clear();
    // The name carries the suffix of an instantiated object, while the script table is plain
    // "ShopPanel". The expected lines show the suffix gone by the time Awake runs.
    auto* window = engine::GameObject::Create("ShopPanel(Clone)");
    // The button must exist before Bind is called, because the script finds it by name under the
    // window.
    engine::GameObject::Create("Buy", window->transform());
    auto* behaviour = window->AddComponent<LuaFramework::LuaBehaviour>();
    // The window's table binds its button through the behaviour that forwards to it.
    L().Call("ShopPanel", "Bind", {L().Wrap(behaviour), LuaFramework::LuaBehaviour::ToLua(window)});
    ui::UIEventListener::Click(window->transform()->Find("Buy")->gameObject());
    Network::NetworkHost::CallMethod("Network", "OnSocket", {20002, lua::Value(lua::Bytes{1, 2, 3})});
    EXPECT_EQ(printed, (std::vector<std::string>{"ShopPanel.Awake ShopPanel", "bought through Buy",
                                                 "Network.OnSocket 20002 3"}));
    // Destroy only marks the window. OnDestroy reaches the script during the following Step, so
    // the closed list is read after it.
    engine::Object::Destroy(window);
    Step(); // the sample's Update prints its frame line too
    EXPECT_EQ(L().DoString("return GlobalGameManager.closed[1]")[0].AsString(), "ShopPanel");

    // A reload closes the gate and the state; the network's calls are dropped from then on.
    AppFacade::Instance().ResetManager();
    EXPECT_EQ(AppFacade::Instance().GetManager<LuaFramework::LuaManager>("LuaScriptMgr"), nullptr);
    log::Capture capture;
    Network::NetworkHost::CallMethod("Network", "OnSocket", {1, "x"});
    // The call is dropped silently: no error about a missing host or table may be logged.
    EXPECT_TRUE(capture.Lines().empty());
}

// What scripts see of the toolbox and the timers, by the names they use.
TEST_F(EndToEndTest, ScriptsReachTheToolboxByName) {
    AppFacade::Instance().StartLuaGame();
    engine::GameObject::Create("Hangar");
    // The rows share one Lua state, so their order counts. The component added to "Hangar" is the
    // 1 counted two rows later, and the last row changes Util.WritePath for everything after it.
    // Random(3, 4) must give 3, which means that the upper bound is excluded.
    const std::pair<const char*, const char*> cases[] = {
        {"return Util.md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"return Util.Uid('a_b_12')", "12"},
        {"return tostring(Util.Int(2.5)) .. ',' .. tostring(Util.Long('7'))", "2,7"},
        {"return Util.LuaDataPath == Util.WritePath .. 'lua/LuaDataSource' and 'yes' or 'no'", "yes"},
        {"local r = Util.Random(3, 4) return math.type(r) .. r", "integer3"},
        {"local go = GameObject.Find('Hangar') "
         "return Util.AddComponent(go, 'LuaFramework', 'LuaBehaviour').gameObject.name",
         "Hangar"},
        {"return tostring(Util.AddComponent(GameObject.Find('Hangar'), 'No', 'Such'))", "nil"},
        {"return tostring(#Util.GetComponentsInChildren(GameObject.Find('Hangar'), 'LuaFramework.LuaBehaviour'))", "1"},
        {"Util.WritePath = '/elsewhere/' return Util.LuaDataPath", "/elsewhere/lua/LuaDataSource"},
    };
    for (auto [chunk, expected] : cases) {
        const auto r = L().DoString(chunk);
        ASSERT_TRUE(r.ok) << chunk;
        EXPECT_EQ(r[0].AsString(), expected) << chunk;
    }
    // A value that is not a number, and a file that cannot be read, are errors the script sees.
    const std::pair<const char*, const char*> raised[] = {
        {"Util.Int('x1')", "'x1' is not a whole number"},
        {"Util.Long({})", "a table is not a number"},
        {"Util.Int(3e10)", "the value is out of range"},
        {"Util.Float('1.5kg')", "'1.5kg' is not a number"},
        {"Util.md5file(Util.WritePath .. 'missing.txt')", "md5file() fail, error:"},
        {"WidgetLuaTools.ClearOtherPlayerData('nowhere', '1001')", "no folder 'nowhere' to clear"},
    };
    for (auto [call, reason] : raised) {
        const auto r = L().DoString(std::string("local ok, e = pcall(function() return ") + call +
                                    " end) return tostring(ok) .. ' ' .. tostring(e)");
        ASSERT_TRUE(r.ok) << call;
        const std::string got(r[0].AsString());
        // Checks the prefix only, and the reason is searched for anywhere after it, because the
        // message may have other text around it. The 3e10 row raises since the value is above the
        // 32-bit maximum of 2147483647.
        EXPECT_EQ(got.rfind("false ", 0), 0u) << call << ": " << got;
        EXPECT_NE(got.find(reason), std::string::npos) << call << ": " << got;
    }
    ASSERT_TRUE(L().DoString("fired = 0 TimeManager.Instance():Add(function() fired = fired + 1 end, 0, 2)").ok);
    // Four updates are two more than the timer's two repeats, so a timer that failed to stop would
    // leave 4 in fired.
    for (int i = 0; i < 4; ++i) {
        TimeManager::Instance().Update();
    }
    EXPECT_EQ(L().Get("fired").AsInteger(), 2);
    // The manager is a singleton, so it is emptied before the Lua state that its callback belongs
    // to goes away.
    TimeManager::Instance().Clear();
}

} // namespace
} // namespace vor::test
