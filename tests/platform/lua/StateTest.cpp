/*
 * Checks the C++ wrapper round a Lua state by running small Lua chunks, calling what they define
 * and comparing the values that come back. Most tests share a fixture that gives each of them a
 * fresh state and a list of printed lines, while the tests of a state's end build their own.
 * Failures inside Lua are expected to come back as a false `ok` and as log lines, so a Capture is
 * opened just before the action whose lines are counted. Several tests also use the raw lua_State,
 * to see that the stack top is the same after a call as before it.
 */
#include "platform/lua/State.h"
#include "platform/log/Log.h"
#include "platform/lua/Keys.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using vor::log::Capture;
using vor::log::Level;
using vor::lua::Bytes;
using vor::lua::Function;
using vor::lua::State;
using vor::lua::Type;
using vor::lua::Value;

// Gives each test its own state, so globals set by one test are not seen by the next. The chunks
// passed to Run take the default chunk name, which is why expected messages begin with "LuaState:"
// and a line number.
class LuaState : public ::testing::Test {
protected:
    void SetUp() override {
        lua.SetPrintSink([this](std::string_view line) { printed.emplace_back(line); });
    }
    // ASSERT_TRUE returns from Run alone, not from the test that called it: after a chunk fails,
    // the test goes on and later checks fail as well. The chunk's text is printed so the first
    // failure can be recognised.
    void Run(std::string_view chunk) { ASSERT_TRUE(lua.DoString(chunk).ok) << chunk; }

    State lua;
    std::vector<std::string> printed;
};

TEST_F(LuaState, CallsByModuleAndNameWithArgumentsAndResults) {
    Run(R"(
        function Twice(x) return x * 2 end
        Network = {}
        function Network.OnSocket(cmd, body) return cmd + 1, #body, body end
        LuaFramework = { Util = { Join = function(a, b, c) return a .. b .. tostring(c) end } }
        function Kinds() return nil, true, 3, 2.5, "s", {1, 2} end
    )");
    // Opened after Run, so the zero errors expected at the end speak of the calls below.
    Capture capture;

    // An integer argument must come back as an integer: 21 * 2 is 42 of type Integer, while 1.25 *
    // 2 stays a float, 2.5.
    auto twice = lua.Call("", "Twice", {21});
    ASSERT_TRUE(twice.ok);
    EXPECT_EQ(twice[0].GetType(), Type::Integer);
    EXPECT_EQ(twice[0].AsInteger(), 42);
    EXPECT_EQ(lua.Call("", "Twice", {1.25})[0].AsNumber(), 2.5);

    const Bytes body{0x00, 0xff, 0x41};
    // 10004 comes back as 10005, then the length Lua saw, then the same bytes. A conversion that
    // stopped at a zero would report length 0, as the first byte of the body is 0x00.
    auto socket = lua.Call("Network", "OnSocket", {10004, Value(body)});
    ASSERT_EQ(socket.size(), 3u);
    EXPECT_EQ(socket[0].AsInteger(), 10005);
    EXPECT_EQ(socket[1].AsInteger(), 3) << "bytes arrive whole, zero byte included";
    EXPECT_EQ(socket[2].AsBytes(), body);

    // The dotted form walks from table to table: LuaFramework, then Util, then the function Join.
    // The boolean goes through tostring, hence "abtrue".
    EXPECT_EQ(lua.CallFunction("LuaFramework.Util.Join", {"a", "b", true})[0].AsString(), "abtrue");
    EXPECT_EQ(lua.CallFunction("Network.OnSocket", {1, "xy"})[1].AsInteger(), 2);

    // The first result is nil and must still be counted, so there are six results and the types
    // keep their places. 3 and 2.5 are told apart as Integer and Number.
    auto kinds = lua.Call("", "Kinds");
    ASSERT_EQ(kinds.size(), 6u);
    const Type expected[] = {Type::Nil, Type::Boolean, Type::Integer, Type::Number, Type::String, Type::Table};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i].GetType(), expected[i]) << i;
    }
    EXPECT_EQ(kinds[5].AsTable().Length(), 2);
    EXPECT_EQ(kinds[5].AsTable().Get(2).AsInteger(), 2);
    EXPECT_TRUE(kinds[9].IsNil()) << "reading past the results gives nil";
    EXPECT_EQ(capture.Count(Level::Error), 0u);
}

// A name may fail at different steps: the field is absent, the module is absent, the global is a
// number, or the module itself is a number. The last would be an indexing error in plain Lua, yet
// it must give the same kind of message.
TEST_F(LuaState, MissingFunctionIsOneErrorLineAndNil) {
    Run("Network = {} ; NotAFunction = 5");
    struct Case {
        const char* module;
        const char* function;
        const char* line;
    };
    const Case cases[] = {
        {"Network", "OnSocket", "State.Call : Network.OnSocket is not a function"},
        {"NoSuchModule", "Any", "State.Call : NoSuchModule.Any is not a function"},
        {"", "NotAFunction", "State.Call : NotAFunction is not a function"},
        {"NotAFunction", "Deeper", "State.Call : NotAFunction.Deeper is not a function"},
    };
    // Each case has a Capture of its own, opened after Exists, so the comparison below covers the
    // one call and nothing before it.
    for (const auto& c : cases) {
        EXPECT_FALSE(lua.Exists(c.module, c.function)) << c.line;
        Capture capture;
        auto r = lua.Call(c.module, c.function, {1});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r[0].IsNil());
        // Compares the whole list with one exact string, so an added traceback or a second line
        // would fail the test. Script errors, in contrast, are expected to carry a traceback.
        ASSERT_EQ(capture.Errors(), std::vector<std::string>{c.line});
    }
    Capture capture;
    EXPECT_FALSE(lua.GetFunction("Network", "Gone"));
    EXPECT_TRUE(capture.Contains("State.GetFunction : Network.Gone is not a function"));
}

TEST_F(LuaState, ScriptErrorsBecomeOneLineWithTraceback) {
    Run(R"(
        Fight = {}
        local function inner(x) error("boom " .. x) end
        function Fight.ChangeState(x) inner(x) end
        function Fight.Throw() error({code = 7}) end
        function Fight.Nil() local t = nil; return t.field end
    )");
    // `run` takes the state as an argument, so the lambdas in the table need no capture, and
    // calls, chunks, files and modules can share one loop.
    struct Case {
        const char* what;
        std::function<bool(State&)> run;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"error in a nested call",
         [](State& s) { return s.Call("Fight", "ChangeState", {"Cancel"}).ok; },
         {"State.Call : Fight.ChangeState : LuaState:3: boom Cancel", "stack traceback:", "in upvalue 'inner'",
          "LuaState:4: in function"}},
        {"error object that is a table",
         [](State& s) { return s.Call("Fight", "Throw").ok; },
         {"State.Call : Fight.Throw : (error object is a table value)", "stack traceback:"}},
        {"indexing nil", [](State& s) { return s.Call("Fight", "Nil").ok; }, {"attempt to index a nil value"}},
        {"runtime error in a chunk",
         [](State& s) { return s.DoString("local a = 1 + {}", "Chunk").ok; },
         {"State.DoString : Chunk:1: attempt to perform arithmetic", "stack traceback:"}},
        {"syntax error", [](State& s) { return s.DoString("function (", "Bad").ok; }, {"State.DoString : Bad:1:"}},
        {"missing file",
         [](State& s) { return s.DoFile("Nowhere/Nothing").ok; },
         {"State.DoFile : cannot find Nowhere/Nothing"}},
        {"missing module",
         [](State& s) { return s.Require("no.such.module").ok; },
         {"State.Require : ", "module 'no.such.module' not found", "no script 'no/such/module.lua'"}},
    };
    for (const auto& c : cases) {
        Capture capture;
        EXPECT_FALSE(c.run(lua)) << c.what;
        auto errors = capture.Errors();
        // Message and traceback must arrive as a single log entry, which is why the fragments are
        // all looked for in errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.what;
        for (const auto& fragment : c.fragments) {
            EXPECT_NE(errors[0].find(fragment), std::string::npos) << c.what << ": no '" << fragment << "' in\n"
                                                                   << errors[0];
        }
    }
    // The state is still usable.
    Run("x = 1");
    EXPECT_EQ(lua.Get("x").AsInteger(), 1);
}

// Guards whatever the state may keep between calls by name: neither a function found earlier nor
// the address and length of a name's text may decide what a later call finds.
TEST_F(LuaState, CallsByNameLookUpAnewEveryTime) {
    Run(R"(
        Network = {}
        function Network.OnSocket() return 1 end
        function Alpha() return "alpha" end
        function Bravo() return "bravo" end
        A = { B = { C = { D = { E = { F = { G = function() return 7 end } } } } } }
        function Inner(fail) if fail then error("inner failed") end return 5 end
    )");
    // The first call gives the state a chance to remember the function. The next two steps replace
    // first the function within the same table, then the table itself.
    EXPECT_EQ(lua.Call("Network", "OnSocket")[0].AsInteger(), 1);
    Run("function Network.OnSocket() return 2 end");
    EXPECT_EQ(lua.Call("Network", "OnSocket")[0].AsInteger(), 2) << "a replaced function is called";
    Run("Network = { OnSocket = function() return 3 end }");
    EXPECT_EQ(lua.CallFunction("Network.OnSocket")[0].AsInteger(), 3) << "a replaced table is read";

    // The same buffer holding another name of the same length.
    std::string name = "Alpha";
    // "Alpha" and "Bravo" both have five characters. A lookup that recognised a name by its
    // address and length would answer "alpha" twice.
    EXPECT_EQ(lua.Call("", name)[0].AsString(), "alpha");
    name = "Bravo";
    EXPECT_EQ(lua.Call("", name)[0].AsString(), "bravo");

    EXPECT_EQ(lua.CallFunction("A.B.C.D.E.F.G")[0].AsInteger(), 7) << "a deeply dotted name";
    // The walk succeeds down to F but ends at a table, so the call yields nil. The next line uses
    // the same F as the module and must then find G in it.
    EXPECT_EQ(lua.Call("A.B.C.D.E", "F")[0].GetType(), Type::Nil) << "F is a table, not a function";
    EXPECT_EQ(lua.Call("A.B.C.D.E.F", "G")[0].AsInteger(), 7);

    // Texts that overlap in memory, and a name answered by __index (which sees the segment's text).
    Run(R"(Net = { Soc = { Sock = function() return "deep" end } }
           Meta = setmetatable({}, { __index = function(_, k) return function() return k end end }))");
    const std::string buffer = "Net.Sock";
    // The second round repeats the lookups with anything the first round left behind already in
    // place.
    for (int round = 0; round < 2; ++round) {
        const std::string_view text(buffer); // "Net.Soc" and "Sock" share bytes
        // From "Net.Sock", the module is characters 0 to 6, "Net.Soc", and the function is
        // characters 4 to 7, "Sock". Both views cover the bytes of "Soc", so the pieces must be
        // told apart by start and length.
        EXPECT_EQ(lua.Call(text.substr(0, 7), text.substr(4))[0].AsString(), "deep");
        EXPECT_EQ(lua.Call("Meta", "Answer")[0].AsString(), "Answer");
        EXPECT_EQ(lua.CallFunction("Meta.Other")[0].AsString(), "Other");
    }

    // One text read as a dotted name and as a plain global name.
    Run(R"(X = { Y = function() return "field" end } _G["X.Y"] = function() return "global" end)");
    const std::string both = "X.Y";
    for (int round = 0; round < 2; ++round) {
        // CallFunction splits the text at its dot and reads Y from the table X. Call without a
        // module takes the text whole, so it reads the global whose key is literally "X.Y".
        EXPECT_EQ(lua.CallFunction(both)[0].AsString(), "field");
        EXPECT_EQ(lua.Call("", both)[0].AsString(), "global");
    }

    // Results kept while later calls run keep their own values.
    auto first = lua.Call("", "Alpha");
    // `first` is read after this call has run, so it must not refer to storage that the second
    // call fills again.
    auto second = lua.Call("", "Bravo");
    EXPECT_EQ(first[0].AsString(), "alpha");
    EXPECT_EQ(second[0].AsString(), "bravo");

    // A call made from C++ inside a script's call, and its error, stay inside that call.
    lua.Expose("Host.Reenter", [this](bool fail) { return lua.Call("", "Inner", {fail})[0].AsInteger(); });
    Run("function Outer(fail) return Host.Reenter(fail) + 1 end");
    // Inner returns 5 and Outer adds 1, giving 6. With `true` the inner call fails, reads as 0,
    // and Outer returns 0 + 1 = 1 while its own call stays ok.
    EXPECT_EQ(lua.Call("", "Outer", {false})[0].AsInteger(), 6);
    Capture capture;
    auto outer = lua.Call("", "Outer", {true});
    ASSERT_TRUE(outer.ok);
    EXPECT_EQ(outer[0].AsInteger(), 1) << "the failed inner call reads as nil, that is 0";
    auto errors = capture.Errors();
    // One entry, for the inner call: the outer call succeeded and must not report the same failure
    // again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("State.Call : Inner : LuaState:7: inner failed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos) << errors[0];
    // Expects 3, the value from the table put in place last, so the nested failure has neither
    // broken the state nor brought back an older function.
    EXPECT_EQ(lua.Call("Network", "OnSocket")[0].AsInteger(), 3) << "the state is still in order";
}

// Names cut from one buffer at the same place but of other lengths, or the same text read as a
// plain and as a dotted name, are told apart on every call, not only the first.
TEST_F(LuaState, NamesSharingTheirTextAreToldApart) {
    // Each function returns the name it can be reached by, so a mix-up shows which wrong one was
    // called. "Ab.C" exists both as a field of Ab and as a single global key.
    Run(R"(
        A = { C = function() return "A.C" end }
        Ab = { C = function() return "Ab.C" end }
        function Xy() return "Xy" end
        function Xyz() return "Xyz" end
        _G["Ab.C"] = function() return "global Ab.C" end
    )");
    const std::string modules = "AbC"; // "A" and "Ab" start together, "C" follows
    const std::string globals = "Xyz";
    const std::string dotted = "Ab.C";
    // The views point into the strings above, which must stay unchanged and alive while the table
    // of cases is used. They are not null-terminated at their ends, so the lookup has to respect
    // their lengths.
    const std::string_view m(modules), g(globals), d(dotted);
    struct Case {
        std::string_view module;
        std::string_view function;
        bool asDotted;
        const char* expected;
    };
    // The first two cases share the start address of the module and the whole function text, and
    // differ in the module's length alone. The last one reaches Ab.C through two pieces of the
    // dotted string instead of through the dot.
    const Case cases[] = {
        {m.substr(0, 1), m.substr(2, 1), false, "A.C"},
        {m.substr(0, 2), m.substr(2, 1), false, "Ab.C"},
        {{}, g.substr(0, 2), false, "Xy"},
        {{}, g, false, "Xyz"},
        {{}, d, true, "Ab.C"},
        {{}, d, false, "global Ab.C"},
        {d.substr(0, 2), d.substr(3), false, "Ab.C"},
    };
    // The cases follow one another in each round, so from the second round on every name is looked
    // up after its look-alikes have been used.
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            const auto r = c.asDotted ? lua.CallFunction(c.function) : lua.Call(c.module, c.function);
            EXPECT_EQ(r[0].AsString(), c.expected) << "round " << round << ": " << c.expected;
        }
    }
}

// Calls by name from C++ with values of its own on the stack, from a finalizer the collector
// runs, and over more names than the state keeps interned: each finds its own function.
struct Farewell {
    // Null once the object has been moved from. Ownership of the farewell call goes with this
    // pointer, so a temporary that was moved into Lua does not report itself.
    State* lua;
    int id;
    Farewell(State* l, int i) : lua(l), id(i) {}
    // Clears the source through std::exchange. Without that, the moved-from object's destructor
    // would also call Gone, and the id would be recorded too early or twice.
    Farewell(Farewell&& other) noexcept : lua(std::exchange(other.lua, nullptr)), id(other.id) {}
    // Runs a script function from a destructor, so for an object held by Lua the call happens in
    // the middle of a collection. The state must still be alive then, as the pointer is not owned.
    ~Farewell() {
        if (lua != nullptr) {
            lua->Call("", "Gone", {id});
        }
    }
};

TEST_F(LuaState, CallsByNameFromEveryKindOfCaller) {
    Run(R"(
        gone = {}
        function Gone(id) gone[#gone + 1] = id end
        function Twice(x) return x * 2 end
        Deep = { Module = {} }
        for i = 1, 150 do
            _G["F" .. i] = function() return i end
            Deep.Module["G" .. i] = function() return -i end
            _G["G" .. i] = function() return 1000 + i end -- what a key read from another name would find
        end
    )");
    lua_State* L = lua.Raw();
    const int top = lua_gettop(L);

    // Three values of the caller's own lie on the stack during the next two calls. They must
    // neither be taken for arguments nor be popped, so the top has to read top + 3 afterwards.
    lua_pushinteger(L, 1);
    lua_newtable(L);
    lua_pushliteral(L, "mine");
    EXPECT_EQ(lua.Call("", "Twice", {21})[0].AsInteger(), 42);
    EXPECT_EQ(lua.CallFunction("F7")[0].AsInteger(), 7);
    ASSERT_EQ(lua_gettop(L), top + 3) << "the caller's values stay";
    EXPECT_STREQ(lua_tostring(L, -1), "mine");
    lua_settop(L, top);

    lua.Bind<Farewell>("Farewell");
    // The temporary is moved into the object Lua holds and then destroyed with a null pointer. The
    // entry in `gone` therefore comes from the finalizer.
    Value held = lua.Wrap(Farewell(&lua, 7));
    // Drops the C++ handle. As long as it refers to the object, Collect would find it in use and
    // run no finalizer.
    held = Value();
    lua.Collect(); // the finalizer calls by name at the collector's frame
    EXPECT_EQ(lua.Get("gone").AsTable().Get(1).AsInteger(), 7);
    EXPECT_EQ(lua_gettop(L), top);

    // More names than are kept interned, each in its own buffer, and one buffer reused for all.
    std::vector<std::string> globals, members;
    // Makes 150 global names and 150 member names, 300 in all, and keeps each string alive for the
    // loop below.
    for (int i = 1; i <= 150; ++i) {
        globals.push_back("F" + std::to_string(i));
        members.push_back("G" + std::to_string(i));
    }
    std::string reused;
    for (int i = 1; i <= 150; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        for (int twice = 0; twice < 2; ++twice) { // interned by the first call, found by the second
            // The expected numbers show which function answered. For i = 3, F3 gives 3 and
            // Deep.Module.G3 gives -3, while the global G3 would give 1003, so a member read from
            // the wrong table cannot pass.
            ASSERT_EQ(lua.Call("", globals[at])[0].AsInteger(), i) << globals[at];
            ASSERT_EQ(lua.Call("Deep.Module", members[at])[0].AsInteger(), -i) << members[at];
            // The same string object takes a new name in each step, so its buffer holds F1, then
            // F2 and so on, while the strings in `globals` keep theirs.
            reused = globals[at];
            ASSERT_EQ(lua.CallFunction(reused)[0].AsInteger(), i) << reused;
        }
    }
    EXPECT_EQ(lua_gettop(L), top);
}

// Member keys are pinned only where C++ reaches the pinned slots (the main thread at the base
// level), each list once, in slots of its own, within a bounded room.
TEST_F(LuaState, MemberKeysArePinnedOnlyAtTheBaseLevel) {
    // Static, so the lambda given to Lua further down can use kFirst without capturing it; a
    // lambda with a capture would not convert to a lua_CFunction.
    static constexpr std::array<const char*, 3> kFirst{"BuffId", "BuffType", "str_BuffIcon"};
    static constexpr std::array<const char*, 2> kSecond{"playerId", "damage"};
    static constexpr std::array<const char*, 2> kSecondCopy{"playerId", "damage"}; // another list
    static std::array<const char*, 40> kLarge{};
    static std::array<const char*, 80> kTooLarge{};
    kLarge.fill("x");
    kTooLarge.fill("y");
    Run("function Twice(x) return x * 2 end");
    lua_State* L = lua.Raw();
    const int top = lua_gettop(L);
    // Reads the slots directly and compares text. A slot that holds neither a string nor a number
    // gives null and counts as a mismatch.
    const auto keysAt = [&](int slot, std::span<const char* const> names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const char* key = lua_tostring(L, slot + static_cast<int>(i));
            if (key == nullptr || std::string(key) != names[i]) {
                return false;
            }
        }
        return true;
    };

    // A result of 0 means refused; anything else is the stack index of the list's first key, with
    // the others in the slots after it.
    const int first = vor::lua::PinnedKeys(L, kFirst);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(keysAt(first, kFirst));
    lua_pushinteger(L, 5); // values of the caller's own above do not matter
    EXPECT_EQ(vor::lua::PinnedKeys(L, kFirst), first);
    const int second = vor::lua::PinnedKeys(L, kSecond);
    const int copy = vor::lua::PinnedKeys(L, kSecondCopy);
    ASSERT_NE(second, 0);
    ASSERT_NE(copy, 0);
    // The two ranges must not overlap: kFirst takes three slots and kSecond two. If first were 10,
    // its keys would be in 10 to 12, so second has to be at least 13 or at most 8.
    EXPECT_TRUE(second >= first + 3 || second + 2 <= first);
    // kSecondCopy has the same text as kSecond but is a different array, and it gets other slots:
    // a list is recognised by which array it is, not by its contents.
    EXPECT_NE(copy, second);
    EXPECT_TRUE(keysAt(first, kFirst) && keysAt(second, kSecond) && keysAt(copy, kSecondCopy));
    // The one value above `top` is the integer pushed here. Pinning three lists has not moved the
    // visible top of the stack.
    EXPECT_EQ(lua_gettop(L), top + 1);
    lua_settop(L, top);
    EXPECT_EQ(lua.Call("", "Twice", {21})[0].AsInteger(), 42) << "calls by name still find the stack as before";

    // The room is bounded: a list beyond it is refused, the lists pinned keep their keys.
    EXPECT_NE(vor::lua::PinnedKeys(L, kLarge), 0);
    EXPECT_EQ(vor::lua::PinnedKeys(L, kTooLarge), 0);
    EXPECT_EQ(vor::lua::PinnedKeys(L, kFirst), first);
    EXPECT_TRUE(keysAt(first, kFirst) && keysAt(second, kSecond));

    // Not from inside a script's call, nor on another thread.
    static int seen = -1;
    lua_pushcfunction(L, [](lua_State* inner) {
        seen = vor::lua::PinnedKeys(inner, kFirst);
        return 0;
    });
    lua_setglobal(L, "Probe");
    EXPECT_TRUE(lua.Call("", "Probe").ok);
    EXPECT_EQ(seen, 0);
    // The new thread stays on the stack of L while it is used, which keeps the collector from
    // freeing it; the settop below then lets it go.
    lua_State* thread = lua_newthread(L);
    EXPECT_EQ(vor::lua::PinnedKeys(thread, kFirst), 0);
    lua_settop(L, top);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaState, ResultsReadInPlaceLeaveTheStackAsFound) {
    Run(R"(
        Buffs = {}
        function Buffs.Get(id) if id == 0 then return nil end return { id = id, name = "burn" } end
        function Buffs.Fail() error("no buff") end
        function Buffs.Many() return 4, 5, 6 end
    )");
    lua_State* L = lua.Raw();
    const int top = lua_gettop(L);
    // The two entry points answer different questions: CallAndRead says whether the function ran
    // without error, TryCallAndRead whether it was found. For the script error this gives false
    // from the first and true from the second, so both answers are listed.
    struct Case {
        const char* what;
        const char* module;
        const char* function;
        int arg;
        bool ran;
        bool found; // TryCallAndRead's answer
        const char* read; // what the reader saw; empty: not called
        const char* error;
        bool silentWhenTried; // TryCallAndRead reports no missing function
    };
    const Case cases[] = {
        {"a table result", "Buffs", "Get", 7, true, true, "table 7", nullptr, false},
        {"the first of several results", "Buffs", "Many", 0, true, true, "number 4", nullptr, false},
        {"a nil result", "Buffs", "Get", 0, true, true, "", nullptr, false},
        {"a script error", "Buffs", "Fail", 0, false, true, "", "State.Call : Buffs.Fail : LuaState:4: no buff", false},
        {"a missing function", "Buffs", "Gone", 0, false, false, "", "State.Call : Buffs.Gone is not a function", true},
    };
    for (const auto& c : cases) {
        for (const bool tried : {false, true}) {
            SCOPED_TRACE(tried ? "TryCallAndRead" : "CallAndRead");
            Capture capture;
            std::string seen;
            // A named value, because the span made from it below refers to it without owning it.
            const Value arg(c.arg);
            // The reader gets a stack index and pushes one value without popping it. For Get(7) it
            // notes "table 7"; for Many, which returns 4, 5, 6, it is given the first and notes
            // "number 4".
            const auto read = [&](lua_State* S, int i) {
                seen = luaL_typename(S, i);
                if (lua_type(S, i) == LUA_TTABLE) {
                    lua_getfield(S, i, "id");
                } else {
                    lua_pushvalue(S, i);
                }
                seen += " " + std::to_string(lua_tointeger(S, -1)); // left on the stack on purpose
            };
            const std::span<const Value> args(&arg, 1);
            const bool answer = tried ? lua.TryCallAndRead(c.module, c.function, args, read)
                                      : lua.CallAndRead(c.module, c.function, args, read);
            EXPECT_EQ(answer, tried ? c.found : c.ran) << c.what;
            EXPECT_EQ(seen, c.read) << c.what;
            // Both the result and what the reader left behind must be gone, whichever way the call
            // ended.
            EXPECT_EQ(lua_gettop(L), top) << c.what;
            // A missing function is the one case where the two differ in logging: TryCallAndRead
            // is expected to stay silent, while a script error is reported by both.
            const char* error = tried && c.silentWhenTried ? nullptr : c.error;
            const auto errors = capture.Errors();
            ASSERT_EQ(errors.size(), error != nullptr ? 1u : 0u) << c.what;
            if (error != nullptr) {
                EXPECT_NE(errors[0].find(error), std::string::npos) << errors[0];
            }
        }
    }
    // A replaced function is called anew, and a call from inside a script's call reads too.
    Run("function Buffs.Get(id) return { id = id + 1 } end");
    // Shared by the readers below, each of which overwrites it, so a check must follow the call it
    // belongs to.
    std::int64_t id = 0;
    const auto readId = [&](lua_State* S, int i) {
        lua_getfield(S, i, "id");
        id = lua_tointeger(S, -1);
    };
    const Value two(2);
    EXPECT_TRUE(lua.CallAndRead("Buffs", "Get", std::span<const Value>(&two, 1), readId));
    EXPECT_EQ(id, 3);
    // This read takes place while a script is already running. Host.Inner(10) calls Get(10), which
    // returns a table with id 11, and that number goes back to the chunk.
    lua.Expose("Host.Inner", [&](int n) {
        const Value v(n);
        lua.CallAndRead("Buffs", "Get", std::span<const Value>(&v, 1), readId);
        return id;
    });
    EXPECT_EQ(lua.DoString("return Host.Inner(10)")[0].AsInteger(), 11);
    EXPECT_EQ(lua_gettop(L), top);

    // A kept table is read the same way; one of a closed state is not read.
    auto table = lua.DoString("return { id = 40 }")[0].AsTable();
    EXPECT_TRUE(table.Read(readId));
    EXPECT_EQ(id, 40);
    EXPECT_EQ(lua_gettop(L), top);
    lua.Close();
    // Cleared first, since the 40 from the read above would otherwise hide whether the reader ran
    // again.
    id = 0;
    EXPECT_FALSE(table.Read(readId));
    EXPECT_EQ(id, 0);
    Capture capture;
    EXPECT_FALSE(lua.CallAndRead("Buffs", "Get", {}, readId));
    EXPECT_TRUE(capture.Contains("State.Call : Buffs.Get : the state is closed"));
    // Adds no line of its own: the count below is still the one error from CallAndRead.
    EXPECT_FALSE(lua.TryCallAndRead("Buffs", "Get", {}, readId));
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// A lone result is kept in place and more in reused storage: results of any count read the same
// however they were made, copied, moved or handed on as a vector, and outlive later calls.
TEST_F(LuaState, ResultsOfAnyCountReadTheSame) {
    Run("function Give(...) return ... end");
    struct Case {
        const char* chunk;
        std::vector<Value> values;
    };
    // The chunk and the values must describe the same results, as one maker runs the chunk and the
    // others pass the values through Give. A lone nil is one result, unlike the empty list of the
    // first case.
    const Case cases[] = {
        {"return", {}},
        {"return 7", {7}},
        {"return nil", {Value()}},
        {"return 2.5", {2.5}},
        {"return 'seven'", {"seven"}},
        {"return 1, 'two', 3.5", {1, "two", 3.5}},
        {"return 1, 2, 3, 4, 5", {1, 2, 3, 4, 5}},
    };
    using vor::lua::Results;
    using vor::lua::Values;
    const Function give = lua.GetFunction("", "Give");
    std::vector<Results> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        const std::span<const Value> args(c.values);
        // Five ways to get the same results. The number of makers is repeated as 5 in the loop
        // over `kept` below, so the two have to change together.
        const std::function<Results()> makers[] = {
            [&] { return lua.DoString(c.chunk); },
            [&] { return lua.Call("", "Give", args); },
            [&] { return lua.CallFunction("Give", args); },
            [&] { return give.Call(args); },
            [&] {
                // Starts from an empty result because TryCall adds to what is there. Its `ok` is
                // checked along with the others in the loop.
                Results out;
                lua.TryCall("", "Give", args, &out);
                return out;
            },
        };
        for (const auto& make : makers) {
            Results r = make();
            ASSERT_TRUE(r.ok);
            ASSERT_EQ(r.size(), c.values.size());
            EXPECT_EQ(Values(r.values.begin(), r.values.end()), c.values);
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                EXPECT_EQ(r[i], c.values[i]) << i;
                EXPECT_EQ(r.values.at(i), c.values[i]) << i;
            }
            // The two ways of reading past the end differ: the index on the result gives nil,
            // while at() on its values throws.
            EXPECT_TRUE(r[c.values.size()].IsNil());
            EXPECT_THROW(r.values.at(c.values.size()), std::out_of_range);

            // Taken before the move, so the copy must have values of its own that emptying `r`
            // does not touch. This copy is the one kept for the check after the loop.
            const Results copy = r;
            EXPECT_EQ(Values(copy.values), c.values);
            Results moved = std::move(r);
            EXPECT_TRUE(r.values.empty()) << "a moved-from result holds nothing";
            EXPECT_EQ(r.size(), 0u);
            EXPECT_EQ(Values(moved.values), c.values);
            kept.push_back(copy);
            // Turns the storage into an ordinary vector by moving from it, which must work for a
            // single value kept in place as well as for several.
            const Values handed = std::move(moved.values);
            EXPECT_EQ(handed, c.values);
        }
    }
    // Every result kept still reads its own values after all the calls above.
    std::size_t at = 0;
    for (const Case& c : cases) {
        for (int maker = 0; maker < 5; ++maker, ++at) {
            EXPECT_EQ(Values(kept[at].values), c.values) << c.chunk << " " << maker;
        }
    }

    // Results taken into one already holding some follow them.
    Results out;
    // One value, then two, then one more. The second call makes a lone value grow into several,
    // and "a" has to keep its place in front.
    lua.TryCall("", "Give", std::array<Value, 1>{"a"}, &out);
    lua.TryCall("", "Give", std::array<Value, 2>{"b", "c"}, &out);
    lua.TryCall("", "Give", std::array<Value, 1>{"d"}, &out);
    EXPECT_EQ(Values(out.values), (Values{"a", "b", "c", "d"}));
}

// Each print is one line without its line break. Arguments are joined by tabs, a print without
// arguments still gives an empty line, and __tostring is used for the table.
TEST_F(LuaState, PrintGoesToTheSink) {
    Run(R"(print("a", 1, 2.5, nil, true) print() print(setmetatable({}, {__tostring = function() return "T" end})))");
    EXPECT_EQ(printed, (std::vector<std::string>{"a\t1\t2.5\tnil\ttrue", "", "T"}));
}

TEST_F(LuaState, ExposedFunctionsConvertStrictly) {
    std::vector<std::string> seen;
    lua.Expose("Util.Log", [&](const std::string& s) { seen.push_back(s); });
    lua.Expose("Util.Int", [](int v) { return v + 1; });
    lua.Expose("Util.Small", [](std::uint8_t v) { return v; });
    lua.Expose("Util.Half", [](float v) { return v / 2; });
    // An argument left out arrives as an empty optional, here turned into -1. The tuple is spread
    // into two Lua results, which the chunk takes as r3 and r4.
    lua.Expose("Util.Pair", [](std::string_view a, std::optional<int> b) {
        return std::tuple<std::string, int>(std::string(a), b.value_or(-1));
    });
    // The return type is written out because the body has no return statement and would otherwise
    // be deduced as void.
    lua.Expose("Util.Throw", []() -> int { throw std::runtime_error("disk full"); });
    // Lua turns the escape in "a\0b" into a zero byte, so the expected length is 3: the conversion
    // to bytes does not stop at the zero.
    lua.Expose("Util.Len", [](const Bytes& b) { return b.size(); });
    Run(R"(
        Util.Log("hi")
        r1 = Util.Int(41)
        r2 = Util.Half(3)
        r3, r4 = Util.Pair("k")
        r5 = Util.Len("a\0b")
    )");
    EXPECT_EQ(seen, std::vector<std::string>{"hi"});
    EXPECT_EQ(lua.Get("r1").AsInteger(), 42);
    EXPECT_EQ(lua.Get("r2").AsNumber(), 1.5);
    EXPECT_EQ(lua.Get("r3").AsString(), "k");
    EXPECT_EQ(lua.Get("r4").AsInteger(), -1);
    EXPECT_EQ(lua.Get("r5").AsInteger(), 3);

    struct Case {
        const char* chunk;
        const char* fragment;
    };
    // Stricter than Lua's own rules, which would take '7' as a number. 1.5 has no integer value at
    // all, while 2^40 is a whole number, 1099511627776, but beyond the range of a 32-bit int; -1
    // is below the 0 to 255 of std::uint8_t.
    const Case cases[] = {
        {"Util.Int('7')", "bad argument #1 to 'Util.Int' (number expected, got string)"},
        {"Util.Int(1.5)", "bad argument #1 to 'Util.Int' (number has no integer representation)"},
        {"Util.Int(2^40)", "bad argument #1 to 'Util.Int' (integer out of range)"},
        {"Util.Small(-1)", "bad argument #1 to 'Util.Small' (integer out of range)"},
        {"Util.Log()", "bad argument #1 to 'Util.Log' (string expected, got no value)"},
        {"Util.Pair('a', 'b')", "bad argument #2 to 'Util.Pair' (number expected, got string)"},
        {"Util.Throw()", "Util.Throw raised: disk full"},
    };
    for (const auto& c : cases) {
        Capture capture;
        EXPECT_FALSE(lua.DoString(c.chunk, "Case").ok) << c.chunk;
        auto errors = capture.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.chunk;
        // "Case:1: " is the chunk name and line of the script, so the error points to the Lua
        // caller and not to the C++ function. A C++ exception is reported in the same way.
        EXPECT_NE(errors[0].find(std::string("Case:1: ") + c.fragment), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos);
    }
}

TEST_F(LuaState, FunctionReferencesCallLaterAndRelease) {
    // `weak` holds its values weakly: weak[1] shows whether the function still exists without
    // keeping it alive.
    Run(R"(
        weak = setmetatable({}, {__mode = "v"})
        function MakeCounter()
            local n = 0
            local f = function(step) n = n + (step or 1); return n end
            weak[1] = f
            return f
        end
    )");
    // The results are a temporary that ends with this line, so from here on `counter` is what
    // keeps the function alive.
    Function counter = lua.Call("", "MakeCounter")[0].AsFunction();
    ASSERT_TRUE(counter);
    lua.Collect();
    EXPECT_EQ(counter.Call({5})[0].AsInteger(), 5) << "the reference keeps the function alive";
    // Without an argument the step is 1, so the count goes from 5 to 6. It is the same closure
    // with its own n, not a new one.
    EXPECT_EQ(counter.Call()[0].AsInteger(), 6);
    Function copy = counter;
    counter.Reset();
    lua.Collect();
    // Uses at(0) rather than the index, which would also read as nil if the chunk returned
    // nothing. This way the nil expected further down must be a real result.
    EXPECT_FALSE(lua.DoString("return weak[1]").values.at(0).IsNil()) << "a copy still holds it";
    copy.Reset();
    lua.Collect();
    EXPECT_TRUE(lua.DoString("return weak[1]").values.at(0).IsNil()) << "released once the last handle went";

    // Callbacks handed to C++ as arguments, called after the call returned.
    Function stored;
    lua.Expose("Timer.Later", [&](Function f) { stored = std::move(f); });
    Run("Timer.Later(function(a, b) print('later', a, b) error('late failure') end)");
    Capture capture;
    EXPECT_FALSE(stored.Call({"x", 2}).ok);
    EXPECT_EQ(printed.back(), "later\tx\t2");
    auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The prefix is Function.Call with no function name, since a reference is called by its
    // handle. The traceback must follow on the very next line of the same entry.
    EXPECT_NE(errors[0].find("Function.Call : LuaState:1: late failure\nstack traceback:"), std::string::npos)
        << errors[0];
}

TEST(LuaStateLife, ReferencesOutliveTheirState) {
    // Declared outside the block, so both handles are still there when the state is destroyed.
    Function f;
    vor::lua::Table t;
    {
        State lua;
        lua.DoString("function F() return 1 end T = {1}");
        f = lua.GetFunction("", "F");
        t = lua.Get("T").AsTable();
        EXPECT_TRUE(f && t);
        // Closing by hand comes before the destructor runs at the end of the block, so a state
        // must stand being closed and then destroyed.
        lua.Close();
        EXPECT_FALSE(f) << "a closed state's references read as empty";
        Capture capture;
        EXPECT_FALSE(lua.Call("", "F").ok);
        EXPECT_FALSE(f.Call().ok);
        // One error from the call by name and one from the call through the handle.
        EXPECT_EQ(capture.Count(Level::Error), 2u);
    }
    EXPECT_FALSE(t);
    // Reading through a handle whose state is gone gives neutral values, nil and 0, and must not
    // touch the destroyed state.
    EXPECT_TRUE(t.Get(1).IsNil());
    EXPECT_EQ(t.Length(), 0);
}

TEST_F(LuaState, TablesAndGlobals) {
    auto t = lua.ToTable(std::vector<Value>{"a", 2, true});
    // Data does not exist yet, so Set has to create the table on the way to List. The handle `t`
    // and Data.List are then the same table, and the checks below write through one and read
    // through the other.
    lua.Set("Data.List", Value(t));
    Run("n = #Data.List; first = Data.List[1]; Data.List.extra = 9");
    EXPECT_EQ(lua.Get("n").AsInteger(), 3);
    EXPECT_EQ(lua.Get("first").AsString(), "a");
    EXPECT_EQ(t.Get("extra").AsInteger(), 9);
    t.Set("k", 1.5);
    EXPECT_EQ(lua.DoString("return Data.List.k")[0].AsNumber(), 1.5);
    // Three list items plus `extra` and `k` make five pairs.
    EXPECT_EQ(t.Pairs().size(), 5u);
    Capture capture;
    // Lua itself raises an error for a nil key. From C++ there is no script to catch it, so it has
    // to end as a log line.
    t.Set(Value(), 1);
    EXPECT_TRUE(capture.Contains("Table.Set : the key is nil or NaN"));
    // The path breaks at Missing, and a read of something deeper gives nil instead of an error
    // about indexing nil.
    EXPECT_TRUE(lua.Get("Data.Missing.Deeper").IsNil());
}

TEST_F(LuaState, FilesAlongSearchPathsThroughTheReader) {
    std::map<std::string, std::string> files{
        {"/pack/lua/Main.lua", "Loaded = (Loaded or 0) + 1 return 'main'"},
        {"/pack/lua/Logic/GlobalGameManager.lua", "GlobalGameManager = { LoadLuaFile = function() return 'ok' end }"},
        {"/pack/lua/protobuf/pb.lua", "return { name = 'pb' }"},
        {"/pack/lua/Broken.lua", "function ("},
    };
    // Records the paths in the order they are asked for, including those that do not exist, so the
    // search order can be checked.
    std::vector<std::string> asked;
    lua.AddSearchPath("/pack/lua");
    // The trailing slash is deliberate: the path asked for below has a single slash before pb.lua.
    lua.AddSearchPath("/pack/lua/protobuf/");
    // An empty optional means there is no such file, and the search goes on with the next path.
    lua.SetFileReader([&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    // The name works with and without its extension. DoFile runs the file each time, so Loaded is
    // 2 after these two lines.
    EXPECT_EQ(lua.DoFile("Main.lua")[0].AsString(), "main");
    EXPECT_EQ(lua.DoFile("Main")[0].AsString(), "main");
    ASSERT_TRUE(lua.DoFile("Logic/GlobalGameManager").ok);
    EXPECT_EQ(lua.Call("GlobalGameManager", "LoadLuaFile")[0].AsString(), "ok");

    asked.clear();
    Run("local pb = require('pb') PbName = pb.name");
    EXPECT_EQ(lua.Get("PbName").AsString(), "pb");
    // The paths are tried in the order they were added: the first has no pb.lua, the second does,
    // and the search ends there.
    EXPECT_EQ(asked, (std::vector<std::string>{"/pack/lua/pb.lua", "/pack/lua/protobuf/pb.lua"}));
    Run("require('Main') require('Main')");
    // Two runs by DoFile and one by the first require make 3. DoFile does not count as loading for
    // require, and the second require adds nothing.
    EXPECT_EQ(lua.Get("Loaded").AsInteger(), 3) << "require runs a module once";

    Capture capture;
    EXPECT_FALSE(lua.Require("Broken").ok);
    EXPECT_TRUE(capture.Contains("error loading module 'Broken' from '/pack/lua/Broken.lua'"));

    // Only the search paths serve modules: no absolute names, nothing from Lua's default
    // folders or the working folder, no native libraries.
    asked.clear();
    EXPECT_FALSE(lua.Require("/pack/lua/Main").ok);
    EXPECT_TRUE(capture.Contains("module names are relative to the search paths"));
    // The absolute name was turned down before the file reader was asked, even though the file
    // exists in the map.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(lua.DoString("return package.path .. package.cpath")[0].AsString(), "");
}

TEST_F(LuaState, HostileGlobalsCannotPanicTheHost) {
    // The metatable is set last, after Present is defined. From then on, reading an absent global
    // or assigning a new one by ordinary means raises an error, and C++ code that did so outside a
    // protected call would end in Lua's panic handler.
    Run(R"(
        function Present() return "here" end
        setmetatable(_G, {__index = function(_, k) error("no global " .. k) end,
                          __newindex = function() error("read-only globals") end})
    )");
    Capture capture;
    // Present is stored in the table itself, so __index is not consulted for it.
    EXPECT_EQ(lua.Call("", "Present")[0].AsString(), "here");
    EXPECT_FALSE(lua.Exists("", "Missing"));
    EXPECT_FALSE(lua.Call("Missing", "Function").ok);
    EXPECT_FALSE(lua.Require("absent.module").ok);
    lua.Set("Written", 1); // the host writes raw, past __newindex
    EXPECT_EQ(lua.Get("Written").AsInteger(), 1);
    // One line each for the failed Call and the failed Require. Exists, which answers false for an
    // absent name, and the raw Set add none.
    EXPECT_EQ(capture.Count(Level::Error), 2u);
}

TEST(LuaStateLife, AClosedStateIgnoresBindingAndValuesStayNeutral) {
    State lua;
    lua.Close();
    Capture capture;
    lua.Expose("Util.Log", [](int) {});
    // The whole chain must be callable on a closed state, so Bind has to return an object that
    // takes further calls even though nothing is registered.
    lua.Bind<std::string>("Text").Method("size", &std::string::size).Static("New", [] { return 1; });
    EXPECT_TRUE(lua.Wrap(1).IsNil());
    EXPECT_FALSE(lua.DoString("return 1").ok);
    // A null C string becomes nil, where building a std::string from it would be undefined
    // behaviour.
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).IsNil());
    // Expose, Bind, Wrap and DoString together leave a single error line.
    EXPECT_EQ(capture.Count(Level::Error), 1u);
}

} // namespace
