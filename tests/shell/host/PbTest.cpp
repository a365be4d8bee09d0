/*
 * Tests the pb module that scripts use by setting it against the C++ codec: Serialize feeds
 * pb.decode, and pb.encode feeds Deserialize, so each direction is judged by the other side. SetUp
 * starts the game, after which scripts reach the module as the global pb. For decoding, a chunk
 * usually returns a Lua function, and the test then calls it with the record's bytes as a string
 * argument. Script mistakes are checked through the failed result and the text that log::Capture
 * collects.
 */
#include "tests/shell/LuaHostFixture.h"

#include "messages/battle_description.rec.h"
#include "messages/login.rec.h"

namespace vor::test {
namespace {

using lua::Value;

class PbTest : public LuaHostTest {
protected:
    // The base SetUp goes first, so the game starts on a finished fixture.
    void SetUp() override {
        LuaHostTest::SetUp();
        StartGame();
    }
    // Built from the iterator range because a body may contain zero bytes, at which a C-string
    // copy would stop. Lua strings carry such bytes unchanged.
    static std::string Body(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
};

TEST_F(PbTest, ServerRecordsReadAsTables) {
    S2CAreaList list;
    // Counting from 1 makes the C++ values agree with Lua's indexes: areaList[2] must read "Area
    // 2" and zone 10 * 2 = 20.
    for (int i = 1; i <= 2; ++i) {
        MArea& a = list.areaList.emplace_back();
        a.id = i;
        a.name = "Area " + std::to_string(i);
        a.zoneId = 10 * i;
    }
    std::vector<uint8_t> body;
    ASSERT_TRUE(Serialize(body, list));
    const auto decoded = L().DoString(R"(
        return function(body)
            local t = pb.decode('S2CAreaList', body)
            return #t.areaList, t.areaList[2].name, t.areaList[2].zoneId, t.extraCode, t.areaList[1].areaIp
        end)");
    const auto out = decoded[0].AsFunction().Call({Value(Body(body))});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out[0].AsInteger(), 2);
    EXPECT_EQ(out[1].AsString(), "Area 2");
    EXPECT_EQ(out[2].AsInteger(), 20);
    // extraCode was not set either, yet it reads as 0, while the unset string below reads as nil.
    EXPECT_EQ(out[3].AsInteger(), 0);
    EXPECT_TRUE(out[4].IsNil()); // a required string never set is absent
}

// Decoded tables fill on first touch: every way in sees the decoded members, and a nested
// table keeps the decoded record alive after its parent and the body are gone.
TEST_F(PbTest, DecodedTablesLookPlainWhateverTouchesThemFirst) {
    S2CAreaList list;
    list.extraCode = 7;
    for (int i = 1; i <= 3; ++i) {
        MArea& a = list.areaList.emplace_back();
        a.id = i;
        a.name = "Area " + std::to_string(i);
    }
    std::vector<uint8_t> body;
    ASSERT_TRUE(Serialize(body, list));
    struct Case {
        const char* what;
        const char* chunk; // a function of the decoded table answering a text
    };
    // Results worth tracing: "nested pairs" counts 7 though only id and name were set, so members
    // holding defaults are listed too. "length" gives 0 for records, whose keys are names, and 3
    // for the list. "outlives" joins "Area 2" and id 2 into "Area 22". "metatable" fails while the
    // table is untouched and works after a read, giving "false", then "x" and 7.
    const Case cases[] = {
        {"pairs first", "local k = {} for key, v in pairs(t) do k[#k + 1] = key .. '=' .. type(v) end "
                        "table.sort(k) return table.concat(k, ',')"},
        {"write first", "t.extraCode = 9 t.mine = 1 return t.extraCode .. ',' .. t.mine .. ',' .. #t.areaList"},
        {"nested pairs", "local n = 0 for _ in pairs(t.areaList[2]) do n = n + 1 end return n .. ',' .. t.areaList[2].name"},
        {"nested write", "local a = t.areaList[3] a.id = 30 return a.id .. ',' .. a.name"},
        {"length", "return #t .. ',' .. #t.areaList .. ',' .. #t.areaList[1]"},
        {"same table", "return tostring(t.areaList[1] == t.areaList[1]) .. ',' .. tostring(getmetatable(t))"},
        {"outlives", "local a = t.areaList[2] t = nil collectgarbage() collectgarbage() return a.name .. a.id"},
        {"raw after touch", "local _ = t.extraCode local n = 0 for _ in next, t do n = n + 1 end return tostring(n)"},
        {"metatable", "local ok = pcall(setmetatable, t, {}) local _ = t.extraCode "
                      "setmetatable(t, { __index = { more = 'x' } }) return tostring(ok) .. ',' .. t.more .. t.extraCode"},
    };
    // Matched to cases by index, so both arrays must keep the same order and length.
    const char* const expected[] = {
        "areaList=table,extraCode=number", "9,1,3", "7,Area 2", "30,Area 3", "0,3,0", "true,nil", "Area 22", "2", "false,x7",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The decode sits inside the function, so each chunk gets a table that nothing has touched
        // before.
        const auto fn = L().DoString(std::string("return function(body) local t = pb.decode('S2CAreaList', body) ") +
                                     cases[i].chunk + " end");
        ASSERT_TRUE(fn.ok) << cases[i].what;
        const auto out = fn[0].AsFunction().Call({Value(Body(body))});
        ASSERT_TRUE(out.ok) << cases[i].what;
        EXPECT_EQ(out[0].AsString(), expected[i]) << cases[i].what;
    }
}

// A nested record fills from its own bytes; one sent twice merges, as the C++ decode does.
TEST_F(PbTest, NestedRecordsReadAsTheCodecDecodesThem) {
    MBattleShip once;
    once.shipId = 4;
    once.unit.emplace().index = 5;
    MBattleShip empty;
    // The unit is present but has no member set, which is different from having no unit.
    empty.unit.emplace();
    std::vector<uint8_t> single;
    ASSERT_TRUE(Serialize(single, once));
    std::vector<uint8_t> twice = single;
    ASSERT_TRUE(Serialize(twice, empty)); // appends: the unit arrives a second time, empty
    // The C++ result is pinned first: the empty second unit must not reset index 5 from the first.
    // A decoder that replaced the unit would lose the 5.
    ASSERT_EQ(Deserialize<MBattleShip>(twice)->unit.value().index, 5);
    // The parent is dropped and collected before unit.index is read, so the nested table has to
    // fill itself without it.
    const auto read = L().DoString(R"(
        return function(body)
            local t = pb.decode('MBattleShip', body)
            local unit = t.unit
            t = nil
            collectgarbage()
            return unit.index
        end)");
    ASSERT_TRUE(read.ok);
    for (const auto* body : {&single, &twice}) {
        const auto out = read[0].AsFunction().Call({Value(Body(*body))});
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out[0].AsInteger(), 5) << body->size() << " bytes";
    }
}

TEST_F(PbTest, ScriptsWriteRecordsTheServerReads) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; it arrives exact only if the
    // number stays an integer all the way. The empty unit table must arrive as a present record.
    const auto r = L().DoString(R"(
        return pb.encode('MBattleShip', { shipId = 9007199254740993, status = 3,
                                          unit = { }, mass = 7 }),
               pb.encode('S2CLogin', { accountId = -5, token = 'tk' }))");
    ASSERT_TRUE(r.ok);
    auto ship = Deserialize<MBattleShip>(r[0].AsBytes());
    ASSERT_TRUE(ship.has_value());
    EXPECT_EQ(ship->shipId, 9007199254740993);
    EXPECT_EQ(ship->status, EnumUnitStatus::CRASH);
    EXPECT_TRUE(ship->unit.has());
    EXPECT_EQ(ship->mass, 7);
    auto login = Deserialize<S2CLogin>(r[1].AsBytes());
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->accountId, -5);
    EXPECT_EQ(*login->token, "tk");
    // And back again, through the script.
    const auto back = L().DoString("local t = pb.decode('MBattleShip', pb.encode('MBattleShip', { shipId = 1 << 62 })) "
                                   "return math.type(t.shipId), t.shipId == 1 << 62, t.status, t.unit");
    ASSERT_TRUE(back.ok);
    // The type needs its own check: 1 << 62 is a power of two that a double holds exactly, so the
    // comparison alone would not notice a detour through a float.
    EXPECT_EQ(back[0].AsString(), "integer");
    EXPECT_TRUE(back[1].AsBool());
    EXPECT_EQ(back[2].AsInteger(), 1); // LIFE, its default
    EXPECT_TRUE(back[3].IsNil());      // an absent nested record
}

TEST_F(PbTest, MistakesAreScriptErrorsNamingWhatIsWrong) {
    struct Case {
        const char* chunk;
        const char* message;
    };
    // Messages name the path down to the wrong member, with list positions counted from 1 as in
    // Lua: the second area's name is areaList[2].name. For 2^40 only the member's name is checked.
    // The doubled backslashes leave the escapes to Lua, so the last body is the two bytes 10 and
    // 255.
    const Case cases[] = {
        {"pb.encode('NoSuchRecord', {})", "pb.encode : unknown record 'NoSuchRecord'"},
        {"pb.decode('NoSuchRecord', '')", "pb.decode : unknown record 'NoSuchRecord'"},
        {"pb.encode('S2CLogin', { accountId = 'x' })", "S2CLogin.accountId : an integer is wanted, got string"},
        {"pb.encode('S2CLogin', { accountId = 1.5 })", "S2CLogin.accountId : an integer is wanted, got number"},
        {"pb.encode('S2CAreaList', { areaList = { { id = 1 }, { id = 2, name = 3 } } })",
         "S2CAreaList.areaList[2].name : a string is wanted, got number"},
        {"pb.encode('S2CAreaList', { areaList = 5 })", "S2CAreaList.areaList : a list is wanted, got number"},
        {"pb.encode('MBattleShip', { status = 99 })", "value is not a member of its enumeration"},
        {"pb.encode('MArea', { id = 2^40 })", "MArea.id : "},
        {"pb.encode('S2CLogin', 'text')", "S2CLogin wants a table, got string"},
        {"pb.decode('S2CLogin', '\\10\\255')", "at byte"},
    };
    // A capture per case keeps one case's message from satisfying the next.
    for (const auto& c : cases) {
        log::Capture capture;
        EXPECT_FALSE(L().DoString(c.chunk).ok) << c.chunk;
        EXPECT_TRUE(capture.Contains(c.message))
            << c.chunk << " : " << (capture.Errors().empty() ? "" : capture.Errors()[0]);
    }
    // Unlike encode and decode, asking for the type of an unknown name is no error and simply
    // answers nil.
    EXPECT_TRUE(L().DoString("return pb.type('Nothing')")[0].IsNil());
    const auto known = L().DoString("return pb.type('S2CLogin')");
    EXPECT_EQ(known[0].AsString(), "S2CLogin");
    EXPECT_EQ(known[1].AsString(), "message");
}

} // namespace
} // namespace vor::test
