/*
 * Runs the Lua game through the facade with the sample scripts plus one test script, and follows
 * calls in both directions: window events and network messages go into Lua tables, and the results
 * come back as printed lines. Calls reach Lua only between StartLuaGame and ResetManager; outside
 * that span they are dropped.
 */
#include "ShellFixture.h"

#include "platform/engine/Application.h"
#include "platform/ui/UIEventListener.h"
#include "shell/LuaBehaviour.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

class EndToEndTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The sample scripts, as the copy step leaves them in the writable folder.
        const fs::path lua = fs::path(Util::WritePath()) / "lua";
        fs::create_directories(lua);
        // Walks the top level only, and copy_file accepts regular files, so a subfolder in the
        // sample directory would make the set-up throw.
        for (const auto& entry : fs::directory_iterator(fs::path(VOR_SOURCE_DIR) / "data" / "lua")) {
            fs::copy_file(entry.path(), lua / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        // Supplies the tables the tests call. Names passed to OnDestroy are appended to closed, so
        // the first one is at index 1, and OnSocket prints the body's length instead of its
        // content.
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
        // The facade starts the Lua game once per run, so this state is reset or the next test's
        // start would be ignored.
        AppFacade::Instance().ResetLoadLuaState();
        ShellTest::TearDown();
    }
};

TEST_F(EndToEndTest, TheSampleScriptsRunThroughTheFacade) {
    Util::CallMethod("GlobalGameManager", "LoadLuaFile"); // before the start: dropped
    AppFacade::Instance().StartLuaGame();
    AppFacade::Instance().StartLuaGame(); // once per run
    ASSERT_GE(printed.size(), 3u);
    EXPECT_NE(printed[0].find("Lua host up"), std::string::npos);
    EXPECT_NE(printed[2].find("sample battle"), std::string::npos);
    // The early call and the second start could each have added a line. A count of 1 means that
    // only the first start reached the function.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "GlobalGameManager.LoadLuaFile"), 1);
    EXPECT_TRUE(Util::isLuaInit);
}

TEST_F(EndToEndTest, WindowsAndTheNetworkReachTheirTables) {
    AppFacade::Instance().StartLuaGame();
    printed.clear();
    // The expected output names plain "ShopPanel", so the "(Clone)" suffix must be gone before the
    // name is used to find the window's table.
    auto* window = engine::GameObject::Create("ShopPanel(Clone)");
    engine::GameObject::Create("Buy", window->transform());
    auto* behaviour = window->AddComponent<LuaFramework::LuaBehaviour>();
    // The window's table binds its button through the behaviour that forwards to it.
    L().Call("ShopPanel", "Bind", {L().Wrap(behaviour), LuaFramework::LuaBehaviour::ToLua(window)});
    ui::UIEventListener::Click(window->transform()->Find("Buy")->gameObject());
    // The three bytes arrive in Lua as a string of length 3, which gives "Network.OnSocket 20002
    // 3".
    Network::NetworkHost::CallMethod("Network", "OnSocket", {20002, lua::Value(lua::Bytes{1, 2, 3})});
    EXPECT_EQ(printed, (std::vector<std::string>{"ShopPanel.Awake ShopPanel", "bought through Buy",
                                                 "Network.OnSocket 20002 3"}));
    engine::Object::Destroy(window);
    // Destruction takes effect during a frame, so the closing call is looked for only after this
    // step.
    Step(); // the sample's Update prints its frame line too
    EXPECT_EQ(L().DoString("return GlobalGameManager.closed[1]")[0].AsString(), "ShopPanel");

    // A reload closes the gate and the state; the network's calls are dropped from then on.
    AppFacade::Instance().ResetManager();
    EXPECT_EQ(AppFacade::Instance().GetManager<LuaFramework::LuaManager>("LuaScriptMgr"), nullptr);
    // Opened after the reset so that it sees just the dropped call, which must not log anything.
    log::Capture capture;
    Network::NetworkHost::CallMethod("Network", "OnSocket", {1, "x"});
    EXPECT_TRUE(capture.Lines().empty());
}

} // namespace
} // namespace vor::test
