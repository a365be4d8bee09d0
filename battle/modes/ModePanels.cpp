/*
 * Turns a choice made on a Lua screen into at most one C++ call, and totals damage per player for
 * settlements. Open gives the callbacks of one screen a shared Opening, which the panel keeps
 * alive and the callbacks only watch. Answering, opening again or destroying the panel therefore
 * makes the remaining callbacks inert.
 */
#include "battle/modes/ModePanels.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "battle/modes/ModeRecords.h"
#include "battle/rules/FightData.h"
#include "battle/rules/SpaceshipData.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::modes {

LuaPanel::~LuaPanel() {
    if (m_opening) {
        m_opening->answered = true; // the owner is gone: late choices do nothing
    }
}

void LuaPanel::Open(std::string_view module, std::string_view function, std::initializer_list<lua::Value> leading,
                    std::initializer_list<std::function<void()>> choices) {
    VOR_HOOK(&LuaPanel::Open, this, module, function, leading, choices);
    Network::ILuaCaller* lua = Network::NetworkHost::LuaCaller();
    if (lua == nullptr) {
        return;
    }
    auto opening = std::make_shared<Opening>();
    if (m_opening) {
        m_opening->answered = true; // a new opening replaces the one still on screen
    }
    m_opening = opening;
    std::vector<lua::Value> args(leading);
    for (const std::function<void()>& choice : choices) {
        std::weak_ptr<Opening> weak = opening;
        // Copied into the callback rather than read through the panel, so a late choice can still
        // log after the panel is gone; the text behind the view must outlive the callbacks.
        std::string_view where = m_where;
        args.push_back(lua->MakeCallback([weak, where, choice] {
            std::shared_ptr<Opening> open = weak.lock();
            if (open == nullptr || open->answered) {
                log::ErrorAt(where, "the panel has already been answered; choice ignored");
                return;
            }
            // Set before the choice runs, so a choice that triggers another callback of this
            // opening finds it already answered.
            open->answered = true;
            choice();
        }));
    }
    lua->CallMethod(module, function, args);
}

void FillSettlementMembers(wire::List<MSettlementMember>& members, const FightData& data) {
    for (const auto& player : data.oneSelfDatas) {
        if (player == nullptr) {
            continue;
        }
        // Summed in 64 bits and clamped on sending: two ships with 1,500,000,000 each are reported
        // as 2,147,483,647 instead of wrapping negative.
        std::int64_t damage = 0;
        for (const auto& ship : player->Spaceships()) {
            if (ship != nullptr) {
                damage += ship->totalDamage;
            }
        }
        MSettlementMember& member = Fresh(members);
        member.playerId = player->uniqueId;
        member.damage = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            damage, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
}

} // namespace vor::modes
