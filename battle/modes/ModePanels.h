// The Lua screens the two-side modes hand a decision to, and what their settlements share.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "messages/AllRecords.h"
#include "platform/lua/Value.h"

namespace vor {
class FightData;
}

namespace vor::modes {

// One opening of a Lua panel whose choices are C++ callbacks: the first choice acts, a later
// callback of the same opening is ignored with one error line, so nothing is settled twice.
// A callback that outlives its owner does nothing.
class LuaPanel {
public:
    explicit LuaPanel(std::string_view where) : m_where(where) {}
    ~LuaPanel();
    LuaPanel(const LuaPanel&) = delete;
    LuaPanel& operator=(const LuaPanel&) = delete;

    // Calls module.function(leading..., one callback per choice); nothing before the Lua game
    // has started.
    void Open(std::string_view module, std::string_view function, std::initializer_list<lua::Value> leading,
              std::initializer_list<std::function<void()>> choices);

private:
    struct Opening {
        bool answered = false;
    };
    std::string_view m_where;
    std::shared_ptr<Opening> m_opening;
};

// One member per own-side player, in list order: its id and the damage of its ships.
void FillSettlementMembers(wire::List<MSettlementMember>& members, const FightData& data);

} // namespace vor::modes
