#include "tests/shell/LuaHostFixture.h"

#include <vector>

namespace vor::test {
namespace {

using lua::Value;

class GateTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        ASSERT_TRUE(L().DoString(R"(
            Shop = { seen = {} }
            function Shop.Record(...)
                local parts = { tostring(select('#', ...)) }
                for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                Shop.seen[#Shop.seen + 1] = table.concat(parts, ',')
            end
            function Shop.Nothing() end
            function Shop.Two(a) return a, 'second' end
            function Shop.Raise() error('shop is closed') end
            function Shop.Offer(n) return { price = n * 2 }, 'ignored' end)")
                        .ok);
    }
    std::string Seen() { return std::string(L().DoString("return table.concat(Shop.seen, ';')")[0].AsString()); }
};

TEST_F(GateTest, ClosedGateDropsEveryCallSilently) {
    log::Capture capture;
    const Value args[] = {1, "a"};
    Util::CallMethod("Shop", "Record", args);
    EXPECT_TRUE(Util::CallObjectMethod("Shop", "Two", args).values.empty());
    EXPECT_FALSE(Util::ToLuaTable(args).Valid());
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(capture.Lines().empty());

    Util::isLuaInit = true;
    Util::CallMethod("Shop", "Record", args);
    EXPECT_EQ(Seen(), "2,1,a");
}

TEST_F(GateTest, ArgumentsArriveInOrderAndNoneMeansNone) {
    Util::isLuaInit = true;
    struct Case {
        std::vector<Value> args;
        const char* seen;
    };
    const Case cases[] = {
        {{}, "0"},
        {{1, "two", true}, "3,1,two,true"},
        {{Value(), 2.5}, "2,nil,2.5"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(L().DoString("Shop.seen = {}").ok);
        Util::CallMethod("Shop", "Record", c.args);
        EXPECT_EQ(Seen(), c.seen);
    }
}

TEST_F(GateTest, ObjectCallsAnswerTheFunctionsResults) {
    Util::isLuaInit = true;
    log::Capture capture;
    EXPECT_TRUE(Util::CallObjectMethod("Shop", "Missing").values.empty());
    EXPECT_TRUE(Util::CallObjectMethod("Nowhere", "Two").values.empty());
    EXPECT_TRUE(Util::CallObjectMethod("Shop", "Nothing").values.empty());
    const Value one[] = {7};
    const auto both = Util::CallObjectMethod("Shop", "Two", one);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].AsInteger(), 7);
    EXPECT_EQ(both[1].AsString(), "second");
    EXPECT_TRUE(capture.Lines().empty());
}

// An error inside the function reaches the caller as a result that is not ok (one line with the
// traceback in the log); a function that is missing or returns nothing is an answer of none.
TEST_F(GateTest, ARaisingFunctionReachesTheCallerAsAnErrorResult) {
    Util::isLuaInit = true;
    log::Capture capture;
    EXPECT_FALSE(Util::CallMethod("Shop", "Raise").ok);
    const lua::Results raised = Util::CallObjectMethod("Shop", "Raise");
    EXPECT_FALSE(raised.ok);
    EXPECT_TRUE(raised.values.empty());
    EXPECT_TRUE(Util::CallMethod("Shop", "Record").ok);
    EXPECT_TRUE(Util::CallMethod("Shop", "Missing").ok);
    EXPECT_TRUE(Util::CallObjectMethod("Shop", "Missing").ok);
    EXPECT_TRUE(Util::CallObjectMethod("Shop", "Nothing").ok);
    EXPECT_FALSE(Network::NetworkHost::CallMethod("Shop", "Raise"));
    EXPECT_FALSE(Network::NetworkHost::CallObjectMethod("Shop", "Raise").ok);
    EXPECT_TRUE(Network::NetworkHost::CallMethod("Shop", "Record"));
    ASSERT_EQ(capture.Count(log::Level::Error), 4u);
    EXPECT_TRUE(capture.Contains("shop is closed"));
    EXPECT_TRUE(capture.Contains("stack traceback"));
    EXPECT_EQ(Seen(), "0;0");
    Util::isLuaInit = false;
    EXPECT_TRUE(Util::CallMethod("Shop", "Raise").ok) << "a closed gate calls nothing";
}

TEST_F(GateTest, ListsBecomeTablesKeyedFromOne) {
    Util::isLuaInit = true;
    const Value items[] = {"a", 2, true};
    lua::Table t = Util::ToLuaTable(items);
    ASSERT_TRUE(t.Valid());
    EXPECT_EQ(t.Length(), 3);
    EXPECT_EQ(t.Get(1).AsString(), "a");
    EXPECT_EQ(t.Get(2).AsInteger(), 2);
    EXPECT_TRUE(t.Get(3).AsBool());
    lua::Table empty = Util::ToLuaTable({});
    ASSERT_TRUE(empty.Valid());
    EXPECT_TRUE(empty.Pairs().empty());
}

TEST_F(GateTest, NamesResolveThroughNestedTablesAndHaveABound) {
    Util::isLuaInit = true;
    ASSERT_TRUE(L().DoString("Logic = { Fight = { Hud = { Show = function(n) shown = n end } } }").ok);
    const Value args[] = {5};
    Util::CallMethod("Logic.Fight.Hud", "Show", args);
    EXPECT_EQ(L().Get("shown").AsInteger(), 5);
    log::Capture capture;
    const std::string longName(Util::kMaxCallName, 'x');
    Util::CallMethod(longName, "Show", args);
    EXPECT_TRUE(Util::CallObjectMethod("Shop", longName).values.empty());
    EXPECT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("the function name is too long"));
}

TEST_F(GateTest, WithoutTheLuaManagerNothingIsCalled) {
    Util::isLuaInit = true;
    Facade::ClearManagers();
    Util::CallMethod("Shop", "Record");
    EXPECT_TRUE(Util::CallObjectMethod("Shop", "Two").values.empty());
    EXPECT_FALSE(Util::ToLuaTable({}).Valid());
    EXPECT_EQ(Seen(), "");
}

TEST_F(GateTest, TheNetworkLayerCallsLuaThroughTheGate) {
    ASSERT_EQ(Network::NetworkHost::LuaCaller(), &Util::Gate());
    ASSERT_TRUE(
        L().DoString("Network = {} function Network.OnSocket(code, body) lastSocket = code .. ':' .. body end").ok);
    Network::NetworkHost::CallMethod("Network", "OnSocket", {20001, "hello"});
    EXPECT_TRUE(L().Get("lastSocket").IsNil()); // the gate is still closed
    Util::isLuaInit = true;
    Network::NetworkHost::CallMethod("Network", "OnSocket", {20001, "hello"});
    EXPECT_EQ(L().Get("lastSocket").AsString(), "20001:hello");
    EXPECT_EQ(Network::NetworkHost::CallObjectMethod("Shop", "Two", {3}).values.size(), 2u);
    // A scene object reaches the script as the object itself (a portrait the script fills).
    engine::GameObject* head = engine::GameObject::Create("Tex_head");
    ASSERT_TRUE(L().DoString("function Shop.Named(id, go) lastHead = id .. ':' .. go.name end").ok);
    Network::NetworkHost::CallMethod("Shop", "Named", {11, Network::NetworkHost::WrapObject(head)});
    EXPECT_EQ(L().Get("lastHead").AsString(), "11:Tex_head");
    EXPECT_TRUE(Network::NetworkHost::WrapObject(nullptr).IsNil());
    Util::isLuaInit = false;
    EXPECT_TRUE(Network::NetworkHost::WrapObject(head).IsNil());
}

TEST_F(GateTest, TableReadsSeeTheFirstResultOnlyWhenItIsATable) {
    struct Case {
        const char* module;
        const char* function;
        bool open;
        std::int64_t price; // -1: the reader is not called
        std::size_t errors;
    };
    const std::string longName(Util::kMaxCallName, 'x');
    const Case cases[] = {
        {"Shop", "Offer", false, -1, 0}, // the gate is closed until the Lua game starts
        {"Shop", "Offer", true, 14, 0},
        {"Shop", "Two", true, -1, 0}, // a number first
        {"Shop", "Nothing", true, -1, 0},
        {"Shop", "Missing", true, -1, 0},
        {"Nowhere", "Offer", true, -1, 0},
        {"Shop", "Raise", true, -1, 1},
        {"Shop", longName.c_str(), true, -1, 1},
    };
    const int top = lua_gettop(L().Raw());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + "." + c.function);
        Util::isLuaInit = c.open;
        log::Capture capture;
        std::int64_t price = -1;
        Network::NetworkHost::ReadObjectTable(c.module, c.function, {7}, [&](lua_State* Ls, int table) {
            lua_getfield(Ls, table, "price");
            price = lua_tointeger(Ls, -1);
            lua_pop(Ls, 1);
        });
        EXPECT_EQ(price, c.price);
        EXPECT_EQ(capture.Count(log::Level::Error), c.errors);
        EXPECT_EQ(lua_gettop(L().Raw()), top);
    }
}

} // namespace
} // namespace vor::test
