// The sample scripts of the package on the shell's Lua host: the game entry runs once, and
// every entry point the client calls by name prints its name and arguments in order.
#include "tests/shell/ShellFixture.h"

#include "platform/engine/core/GameObject.h"
#include "shell/host/LuaManager.h"
#include "shell/host/ManagerName.h"

namespace vor::test {
namespace {

using LuaFramework::ManagerName;

class SampleScriptsTest : public ShellTest {};

TEST_F(SampleScriptsTest, EntryPointsPrintTheirNamesAndArguments) {
    // The copy below creates the lua folder itself but not its parents, so the writable folder has
    // to exist first.
    std::filesystem::create_directories(Writable());
    std::filesystem::copy(std::filesystem::path(VOR_SOURCE_DIR) / "data" / "lua", Writable() / "lua",
                          std::filesystem::copy_options::recursive);
    engine::GameObject::Create(ManagerName::Game);
    auto& facade = AppFacade::Instance();
    facade.StartUp();
    auto* lua = facade.GetManager<LuaFramework::LuaManager>(std::string(ManagerName::Lua));
    ASSERT_NE(lua, nullptr);
    std::vector<std::string> printed;
    // The sink receives a view, so each line is copied into a string that stays valid for the
    // later comparison.
    lua->lua()->SetPrintSink([&](std::string_view line) { printed.emplace_back(line); });

    Util::CallMethod("GlobalGameManager", "OnReset");
    EXPECT_TRUE(printed.empty()) << "nothing is called before the Lua game starts";
    facade.StartLuaGame();
    // The same call as before the start. The expected list holds a single OnReset line, so the
    // earlier call was dropped and not kept for later.
    Util::CallMethod("GlobalGameManager", "OnReset");
    // The empty Value in the middle must keep its place as nil; if it were skipped or ended the
    // list, true would move or vanish.
    Util::CallMethod("CtrlManager", "AutoAwake", std::vector<lua::Value>{lua::Value("ShopPanel"), lua::Value(), lua::Value(true)});
    // Passed as an integer because Lua 5.4 prints a float 3 as "3.0", and the line expected is
    // "Add(3, Orion)".
    Util::CallMethod("AreaPackage", "Add", std::vector<lua::Value>{lua::Value(int64_t{3}), lua::Value("Orion")});
    Util::CallMethod("GlobalGameManager", "OnApplicationPause", std::vector<lua::Value>{lua::Value(false)});
    // Neither the table nor the function exists; the call adds no line to the expected output.
    Util::CallMethod("Missing", "Function");
    const std::vector<std::string> expected{
        "Vorthane client core: Lua game up (Lua 5.4)",
        "GlobalGameManager.LoadLuaFile()",
        "LoadLuaFile sets the Lua load rate to 1",
        "GlobalGameManager.OnReset()",
        "CtrlManager.AutoAwake(ShopPanel, nil, true)",
        "AreaPackage.Add(3, Orion)",
        "GlobalGameManager.OnApplicationPause(false)",
    };
    EXPECT_EQ(printed, expected);
    // The script set this value on the C++ object, so the printed line is backed by a real effect.
    EXPECT_EQ(ResourcesManager::Instance().LuaLoadRate, 1.0f);

    // The pre-loading's other two rates: the player's on its data (20027) only, the templates' at
    // their pre-load, which then enters home.
    ResourcesManager& rates = ResourcesManager::Instance();
    // Emptied so that the second comparison sees only the lines of the pre-loading calls.
    printed.clear();
    // The handler prints the size of the body and not its content: "ab" appears as 2 bytes, "abc"
    // below as 3.
    Util::CallMethod("Network", "OnSocket", std::vector<lua::Value>{lua::Value(int64_t{20002}), lua::Value("ab")});
    EXPECT_EQ(rates.PlayerLoadRate, 0.0f) << "only the player data moves the player rate";
    Util::CallMethod("Network", "OnSocket", std::vector<lua::Value>{lua::Value(int64_t{20027}), lua::Value("abc")});
    EXPECT_EQ(rates.PlayerLoadRate, 1.0f);
    // The rates move independently: the player's has reached 1 while the templates' still waits
    // for its own call.
    EXPECT_EQ(rates.PrefabLoadRate, 0.0f);
    Util::CallMethod("GlobalGameManager", "BeginPreLoadPrefab");
    EXPECT_EQ(rates.PrefabLoadRate, 1.0f);
    EXPECT_EQ(printed, (std::vector<std::string>{"Network.OnSocket(20002, 2 bytes)", "Network.OnSocket(20027, 3 bytes)",
                                                 "Network.OnSocket sets the player rate on 20027",
                                                 "GlobalGameManager.BeginPreLoadPrefab()",
                                                 "BeginPreLoadPrefab sets the template rate to 1",
                                                 "BeginPreLoadPrefab enters home", "AR: not supported"}));

    auto level = lua->lua()->Call("PlayerData", "GetPlayerLevel");
    ASSERT_TRUE(level.ok);
    // ok only says that the call ended without an error; a function may return nothing, so the
    // list is checked before its first value is read.
    ASSERT_FALSE(level.values.empty());
    EXPECT_EQ(level.values[0].AsInteger(), 1);
}

} // namespace
} // namespace vor::test
