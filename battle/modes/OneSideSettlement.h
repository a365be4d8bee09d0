#pragma once
// What the one-side settlements share: one MBattleDamage per own ship (every own player's
// ships in order, dead or alive) and the play time that has run.

#include <cstdint>

#include "battle/rules/FightData.h"
#include "battle/rules/SpaceshipData.h"
#include "messages/AllRecords.h"
#include "messages/Settlement.h"
#include "net/NetworkProxy.h"
#include "platform/log/Log.h"

namespace vor::modes {

inline void FillOwnDamages(const FightData& data, wire::List<MBattleDamage>& out) {
    for (const auto& player : data.oneSelfDatas) {
        if (!player) {
            continue;
        }
        for (const auto& ship : player->Spaceships()) {
            if (!ship) {
                continue;
            }
            MBattleDamage& d = out.emplace_back();
            d.shipId = ship->uniqueId;
            d.bowLife = ship->curBowLife;
            d.poopLife = ship->curPoopLife;
            d.rightWingLife = ship->curRightWingLife;
            d.leftWingLife = ship->curLeftWingLife;
            d.coreLife = ship->curHp();
            d.energy = ship->curEnergy();
            d.damage = ship->totalDamage;
            d.maxHp = ship->maxHp;
            d.shipTypeId = ship->templateId;
        }
    }
}

inline std::int32_t TimeUsed(const FightData& data) {
    return data.totalPlayingTime - data.curPlayingTime;
}

// result, time used and the own ships' damages, sent by the battle type's route (resent after
// a reconnection as the route says) whatever the network flag.
template <class T> void SendOneSideSettlement(const FightData* data, bool result, std::string_view where) {
    if (data == nullptr) {
        log::ErrorAt(where, "no battle description: no settlement");
        return;
    }
    const SettlementRoute* route = FindSettlementRoute(static_cast<std::int32_t>(data->battleState));
    if (route == nullptr || route->record != T::kRecordName) {
        log::ErrorAt(where, "no settlement route " + std::string(T::kRecordName) + " for battle type " +
                                std::to_string(static_cast<std::int32_t>(data->battleState)));
        return;
    }
    T msg;
    msg.result = result ? 1 : 0;
    msg.time = TimeUsed(*data);
    FillOwnDamages(*data, msg.damages);
    Network::NetworkProxy::Instance().SendMessage(route->command, msg, false, route->resend);
}

} // namespace vor::modes
