// Command ids, the two sets outside the delivery numbering, and the settlement routes.

#include <gtest/gtest.h>

#include <set>

#include "messages/CmdCode.h"
#include "messages/Settlement.h"
#include "messages/battle_settlement.rec.h"

namespace vor {
namespace {

// Pins the command id tables and the battle settlement routes to literal values, so that an
// edited, dropped or added entry shows up as a failure. Samples fix individual entries, exact
// counts fix the size of the tables, and loops over the full lists check that names and ids agree.
// The command sets are queried by plain number, since they also hold ids without a CmdCode name.
// Settlement and replay upload routes are two separate lookups keyed by battle type.
TEST(CmdCode, NamesAndValuesMapBothWays) {
    struct Case {
        int32_t value;
        std::string_view name;
    };
    const Case cases[] = {
        {1, "TESTPORT"},
        {60016, "NOTICE_MASTER"},
        {60004, "SINGLE_HIT"},
        {60028, "SINGLE_NOTICE_SHIELD_HIT"},
        {60009, "SINGLE_BUFF_End"},
        {60627, "PVP_RECONECT"},
        {60029, "SINGLE_BACK_CREATE_FIGHT"},
        {160011, "UPLOAD_REPORT"},
        {220109, "GVG_UPLOAD_REPORT"},
        {420011, "MILITARY_UPLOAD_REPORT"},
        {470002, "GET_CACHE_MSG"},
        {440023, "DUEL_BATTLE_SETTLEMENT"},
        {60038, "FALLING_STONE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CmdCodeName(c.value), c.name);
        // This check is fatal because the next line dereferences the optional.
        ASSERT_TRUE(CmdCodeFromName(c.name).has_value()) << c.name;
        EXPECT_EQ(ToInt(*CmdCodeFromName(c.name)), c.value);
    }
    EXPECT_EQ(CmdCodeName(20027), "") << "the loading-complete id has no member";
    // 10013 has no CmdCode name, yet the next test finds it among the uncached server commands. An
    // empty name therefore means only that CmdCode lacks the id.
    EXPECT_EQ(CmdCodeName(10013), "");
    EXPECT_EQ(CmdCodeName(0), "");
    EXPECT_FALSE(CmdCodeFromName("single_hit").has_value()) << "names are exact";
    EXPECT_FALSE(CmdCodeFromName("").has_value());

    EXPECT_EQ(AllCmdCodes().size(), 160u);
    std::set<std::string_view> names;
    for (CmdCode c : AllCmdCodes()) {
        names.insert(CmdCodeName(ToInt(c)));
        // Comparing the optional itself keeps this safe to evaluate for a name that is not found:
        // an empty optional equals no code, so it fails without a dereference.
        EXPECT_EQ(CmdCodeFromName(CmdCodeName(ToInt(c))), c);
    }
    // The set drops duplicates, so 160 entries prove that no two codes share a name.
    EXPECT_EQ(names.size(), 160u);
}

TEST(CmdCode, UncachedCommandSets) {
    EXPECT_EQ(UncacheClientCmds().size(), 59u);
    EXPECT_EQ(UncacheServerCmds().size(), 92u);
    struct Case {
        int32_t cmd;
        bool client;
        bool server;
    };
    // The samples cover the four combinations: both sets (10001), server only (10002), client only
    // (60035) and neither. 60029 has a CmdCode name and is still in neither set, so membership
    // cannot be derived from CmdCode.
    const Case cases[] = {
        {10001, true, true},   {10002, false, true},   {10006, true, true},   {10013, false, true},
        {60002, true, true},   {60015, false, true},   {60029, false, false}, {60035, true, false},
        {60038, true, true},   {60409, false, true},   {60601, true, true},   {60605, false, true},
        {60606, true, false},  {60607, false, true},   {60640, true, true},   {60641, false, true},
        {60604, false, false}, {100000, false, false}, {220127, false, true}, {410025, false, true},
        {0, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUncacheClientCmd(c.cmd), c.client) << c.cmd;
        EXPECT_EQ(IsUncacheServerCmd(c.cmd), c.server) << c.cmd;
    }
    EXPECT_EQ(static_cast<int32_t>(UncacheClientCmd::UC_FILLING_STONE), 60038);
    EXPECT_EQ(static_cast<int32_t>(UncacheClientCmd::UC_SHIP_CHANGE_TARGET), 60640);
    EXPECT_EQ(static_cast<int32_t>(UncacheServerCmd::US_QELT_ANTI_ADDICTION_TIP), 10013);
    EXPECT_EQ(static_cast<int32_t>(UncacheServerCmd::US_UNIT_BOBBLING), 60639);
    // Every client member but two is UC_ followed by the CmdCode name of its value.
    for (int32_t id : UncacheClientCmds()) {
        // 60038 does have a CmdCode name, but it is FALLING_STONE where this set says
        // FILLING_STONE.
        if (id != 60038 && id != 60640) {
            EXPECT_FALSE(CmdCodeName(id).empty()) << id;
        }
    }
}

TEST(Settlement, EveryBattleTypeHasItsRecordAndCommand) {
    struct Case {
        int32_t battleType;
        std::string_view record;
        int32_t command;
    };
    const Case cases[] = {
        {1, "C2SPveBattleSettlement", 60101},    {2, "C2SPvdBattleSettlement", 60201},
        {4, "C2SPvPSettlement", 60604},          {6, "C2SConflictSettlement", 60598},
        {8, "C2STacticsSettlement", 300006},     {9, "C2SAgainstSettlement", 60804},
        {10, "C2SChapterSettlement", 320003},    {11, "C2SMineBattleSettlement", 330004},
        {13, "C2SCorpsBossSettlement", 220067},  {14, "C2STeamFightSettlement", 350007},
        {15, "C2SManeuverSettlement", 340003},   {16, "C2SChapterSettlement", 160008},
        {18, "C2SThreatBossSettlement", 410004}, {19, "C2SCompetitionSettlement", 420010},
        {21, "C2SWolfSettlement", 430011},       {22, "C2S2V2Settlement", 440023},
    };
    // The loop finds a route for the sixteen listed types; the equal count rules out a further,
    // unlisted route.
    EXPECT_EQ(SettlementRoutes().size(), std::size(cases));
    for (const auto& c : cases) {
        const SettlementRoute* route = FindSettlementRoute(c.battleType);
        ASSERT_NE(route, nullptr) << c.battleType;
        EXPECT_EQ(route->record, c.record);
        EXPECT_EQ(ToInt(route->command), c.command);
        EXPECT_TRUE(route->resend);
    }
    // These are the gaps between 1 and 22 plus the values just outside that range.
    for (int32_t none : {0, 3, 5, 7, 12, 17, 20, 23}) {
        EXPECT_EQ(FindSettlementRoute(none), nullptr) << none;
    }
    // One record under two commands: the command alone tells the battle types apart.
    EXPECT_EQ(FindSettlementRoute(10)->record, FindSettlementRoute(16)->record);
    EXPECT_EQ(FindSettlementRoute(16)->battleName, "PVU");

    // The replay uploads are never kept for a resend after a reconnection.
    const Case uploads[] = {
        {6, "C2SUploadConflictReport", 220109},
        {16, "C2SUploadReport", 160011},
        {19, "C2SUploadCompetitionReport", 420011},
    };
    EXPECT_EQ(ReplayUploadRoutes().size(), std::size(uploads));
    // Types 6, 16 and 19 also have settlement routes under other commands: 6 settles with 60598
    // and uploads with 220109.
    for (const auto& c : uploads) {
        const SettlementRoute* route = FindReplayUploadRoute(c.battleType);
        ASSERT_NE(route, nullptr) << c.battleType;
        EXPECT_EQ(route->record, c.record);
        EXPECT_EQ(ToInt(route->command), c.command);
        EXPECT_FALSE(route->resend) << c.battleType;
    }
    // Battle type 1 has a settlement route, so a null here shows that the upload lookup does not
    // fall back to the other table.
    EXPECT_EQ(FindReplayUploadRoute(1), nullptr);
}

} // namespace
} // namespace vor
