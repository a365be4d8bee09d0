#pragma once
// Which record each battle type sends when its battle ends, and under which command. The
// battle modes look their route up by battle type (the values of BattleState).

#include <cstdint>
#include <span>
#include <string_view>

#include "messages/CmdCode.h"

namespace vor {

struct SettlementRoute {
    int32_t battleType;          // BattleState value
    std::string_view battleName; // BattleState member name
    std::string_view record;     // record name, as its kRecordName
    CmdCode command;
    bool resend; // kept by the connection and sent again after a reconnection
};

// The settlement request of every battle type that reports to the server, by battle type.
std::span<const SettlementRoute> SettlementRoutes();
// The route of a battle type; nullptr for a battle type that sends no settlement.
const SettlementRoute* FindSettlementRoute(int32_t battleType);

// Replay uploads (not resent): GVG under GVG_UPLOAD_REPORT, PVU under UPLOAD_REPORT, Military
// under MILITARY_UPLOAD_REPORT.
std::span<const SettlementRoute> ReplayUploadRoutes();
const SettlementRoute* FindReplayUploadRoute(int32_t battleType);

} // namespace vor
