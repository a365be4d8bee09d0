/*
 * Maps a battle type to the record name and command used for its end-of-battle request, and
 * separately for its replay upload. Two compile-time tables hold the routes, and one shared search
 * serves both lookups. Callers either walk a whole table through a span or ask for one entry by
 * pointer. Both forms refer straight into the constant tables, so nothing is copied or allocated,
 * and the results stay valid for the whole run.
 */
#include "messages/Settlement.h"

#include <algorithm>
#include <array>

#include "messages/battle_settlement.rec.h"
#include "messages/corps_conflict.rec.h"
#include "messages/two_side.rec.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {

// The array's size is deduced from its entries, so adding a route needs no count changed. A record
// name does not identify a route: types 10 and 16 both send C2SChapterSettlement and differ only
// in their command.
constexpr std::array kSettlements{
    SettlementRoute{1, "PVE", C2SPveBattleSettlement::kRecordName, CmdCode::PVE_BATTLE_SETTLEMENT, true},
    SettlementRoute{2, "PVD", C2SPvdBattleSettlement::kRecordName, CmdCode::PVD_BATTLE_SETTLEMENT, true},
    SettlementRoute{4, "PVP", C2SPvPSettlement::kRecordName, CmdCode::PVP_BATTLE_SETTLEMENT, true},
    SettlementRoute{6, "GVG", C2SConflictSettlement::kRecordName, CmdCode::GVG_BATTLE_SETTLEMENT, true},
    SettlementRoute{8, "PVT", C2STacticsSettlement::kRecordName, CmdCode::TACTICE_BATTLESETTLEMENT, true},
    SettlementRoute{9, "WTF", C2SAgainstSettlement::kRecordName, CmdCode::WTF_BATTLE_SETTLEMENT, true},
    SettlementRoute{10, "PVB", C2SChapterSettlement::kRecordName, CmdCode::PVB_BATTLE_SETTLEMENT, true},
    SettlementRoute{11, "PVM", C2SMineBattleSettlement::kRecordName, CmdCode::MINE_BATTLESETTLEMENT, true},
    SettlementRoute{13, "PGB", C2SCorpsBossSettlement::kRecordName, CmdCode::PGB_BATTLE_SETTLEMENT, true},
    SettlementRoute{14, "PTE", C2STeamFightSettlement::kRecordName, CmdCode::PTE_BATTLE_SETTLEMENT, true},
    SettlementRoute{15, "MNV", C2SManeuverSettlement::kRecordName, CmdCode::MNV_BATTLE_SETTLEMENT, true},
    SettlementRoute{16, "PVU", C2SChapterSettlement::kRecordName, CmdCode::PVU_BATTLE_SETTLEMENT, true},
    SettlementRoute{18, "ROUTE", C2SThreatBossSettlement::kRecordName, CmdCode::ROUTE_BATTLE_SETTLEMENT, true},
    SettlementRoute{19, "Military", C2SCompetitionSettlement::kRecordName, CmdCode::MILITARY_BATTLE_SETTLEMENT, true},
    SettlementRoute{21, "WOLF", C2SWolfSettlement::kRecordName, CmdCode::WOLF_BATTLE_SETTLEMENT, true},
    SettlementRoute{22, "DUEL", C2S2V2Settlement::kRecordName, CmdCode::DUEL_BATTLE_SETTLEMENT, true},
};

// Kept apart from the settlements because types 6, 16 and 19 occur in both tables, and a search of
// one merged table by type alone would stop at the first match.
constexpr std::array kUploads{
    SettlementRoute{6, "GVG", C2SUploadConflictReport::kRecordName, CmdCode::GVG_UPLOAD_REPORT, false},
    SettlementRoute{16, "PVU", C2SUploadReport::kRecordName, CmdCode::UPLOAD_REPORT, false},
    SettlementRoute{19, "Military", C2SUploadCompetitionReport::kRecordName, CmdCode::MILITARY_UPLOAD_REPORT, false},
};

// Breaks the build if an entry is placed after one with a higher type. Equal neighbours pass,
// since only a later entry that compares less is rejected. The lookup itself does not depend on
// this order, but callers walking the span see it.
static_assert(std::is_sorted(kSettlements.begin(), kSettlements.end(),
                             [](const auto& a, const auto& b) { return a.battleType < b.battleType; }));

// Scans linearly and returns the first match. The table must be taken by reference: the returned
// pointer is to an element inside it and would dangle if the array were a local copy.
template <std::size_t N> const SettlementRoute* Find(const std::array<SettlementRoute, N>& table, int32_t battleType) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.battleType == battleType; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace

std::span<const SettlementRoute> SettlementRoutes() {
    return kSettlements;
}

// For example, 10 yields the PVB entry, while 3 is not in the table and yields nullptr, so check
// the result before using it.
const SettlementRoute* FindSettlementRoute(int32_t battleType) {
    VOR_HOOK(&FindSettlementRoute, battleType);
    return Find(kSettlements, battleType);
}

std::span<const SettlementRoute> ReplayUploadRoutes() {
    return kUploads;
}

// A battle type with a settlement may have no upload: 10 gives nullptr here, while 6 gives
// GVG_UPLOAD_REPORT instead of the settlement's GVG_BATTLE_SETTLEMENT.
const SettlementRoute* FindReplayUploadRoute(int32_t battleType) {
    VOR_HOOK(&FindReplayUploadRoute, battleType);
    return Find(kUploads, battleType);
}

} // namespace vor
