#pragma once
// What the modes' settlements share: the per-ship damage records, the time used and the send
// through the route table (the route names the command and whether the connection resends).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/FightData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/WaveData.h"
#include "messages/AllRecords.h"
#include "messages/Settlement.h"
#include "net/NetworkProxy.h"
#include "platform/log/Log.h"

namespace vor::modes {

struct DamageRule {
    bool templateIdWhenNoUniqueId = false; // the chapter settlements' shipId rule
    bool withShipType = true;
};

inline void AppendDamage(wire::List<MBattleDamage>& out, const SpaceshipData& ship, DamageRule rule) {
    MBattleDamage& d = out.emplace_back();
    d.shipId = rule.templateIdWhenNoUniqueId && ship.uniqueId <= 0 ? static_cast<std::int64_t>(ship.templateId)
                                                                   : ship.uniqueId;
    d.bowLife = ship.curBowLife;
    d.poopLife = ship.curPoopLife;
    d.rightWingLife = ship.curRightWingLife;
    d.leftWingLife = ship.curLeftWingLife;
    d.coreLife = ship.curHp();
    d.energy = ship.curEnergy();
    d.damage = ship.totalDamage;
    d.maxHp = ship.maxHp;
    if (rule.withShipType) {
        d.shipTypeId = ship.templateId;
    }
}

// Every ship of every player, players in list order; null entries are skipped.
inline void AppendDamages(wire::List<MBattleDamage>& out, const std::vector<std::shared_ptr<Player>>& players,
                          DamageRule rule = {}) {
    for (const auto& player : players) {
        if (!player) {
            continue;
        }
        for (const auto& ship : player->Spaceships()) {
            if (ship) {
                AppendDamage(out, *ship, rule);
            }
        }
    }
}

inline void AppendDamages(wire::List<MBattleDamage>& out, const std::vector<std::shared_ptr<WaveData>>& waves,
                          DamageRule rule = {}) {
    for (const auto& wave : waves) {
        if (!wave) {
            continue;
        }
        for (const auto& ship : wave->spDatas()) {
            if (ship) {
                AppendDamage(out, *ship, rule);
            }
        }
    }
}

// Whole seconds of the play clock spent (it counts down), kept in the int32 range.
inline std::int32_t UsedTime(const FightData& data) {
    const std::int64_t used = static_cast<std::int64_t>(data.totalPlayingTime) - data.curPlayingTime;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(used, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Sends the record under the route of the battle type; a missing route or one naming another
// record is an error line and nothing sent.
template <class T> void SendByRoute(const SettlementRoute* route, const T& record, std::string_view where) {
    if (route == nullptr || route->record != std::string_view(T::kRecordName)) {
        log::ErrorAt(where, std::string("no route for ") + T::kRecordName);
        return;
    }
    Network::NetworkProxy::Instance().SendMessage(route->command, record, false, route->resend);
}

template <class T> void SendSettlement(BattleState mode, const T& record, std::string_view where) {
    SendByRoute(FindSettlementRoute(static_cast<std::int32_t>(mode)), record, where);
}

template <class T> void SendReplayUpload(BattleState mode, const T& record, std::string_view where) {
    SendByRoute(FindReplayUploadRoute(static_cast<std::int32_t>(mode)), record, where);
}

// The chapter settlement of PVB and PVU: one record under two commands.
inline void SendChapterSettlement(BattleState mode, const FightData& data, bool result, bool isNormalExit,
                                  std::string_view where) {
    C2SChapterSettlement msg;
    msg.result = result ? 1 : 0;
    msg.flag = isNormalExit ? 1 : 0;
    msg.time = UsedTime(data);
    AppendDamages(msg.damages, data.oneSelfDatas, {.templateIdWhenNoUniqueId = true});
    SendSettlement(mode, msg, where);
}

} // namespace vor::modes
