#pragma once
// The army commands the three army managers share: each walks a live list in order and acts
// on the live ships only (scene object still there, ship not dead).

#include <cstdint>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/CoreComparer.h"
#include "battle/units/ships/ShipStatus.h"

namespace vor::ArmyCommands {

inline bool IsLive(const engine::Ref<Core>& entry) {
    const Core* core = entry.get();
    return core != nullptr && core->gameObject() != nullptr && !core->IsDead();
}

template <class F> void ForEachLive(const CoreList& army, F&& fn) {
    for (std::size_t i = 0; i < army.size(); ++i) {
        if (IsLive(army[i])) {
            fn(*army[i].get());
        }
    }
}

inline void Compel(const CoreList& army, bool state) {
    ForEachLive(army, [state](Core& core) {
        SwitchController* sw = core.Switch();
        sw->moveSwitch = state;
        sw->produceDeviceSwitch = state;
        sw->recoverSwitch = state;
    });
}

// keepSpecial: a ship whose special switch is set keeps its display shown.
inline void Hud(const CoreList& army, bool state, bool keepSpecial) {
    ForEachLive(army, [state, keepSpecial](Core& core) {
        SwitchController* sw = core.Switch();
        sw->hudSwitch = keepSpecial && sw->specialSwitch ? true : state;
    });
}

// skipJumping: ships jumping in or out keep their status.
inline void Cmd(const CoreList& army, ShipStatus state, bool skipJumping) {
    ForEachLive(army, [state, skipJumping](Core& core) {
        if (skipJumping && (core.IsInState(ShipStatus::JumpIn) || core.IsInState(ShipStatus::JumpOut))) {
            return;
        }
        core.ChangeState(state);
    });
}

inline void Fight(const CoreList& army) {
    ForEachLive(army, [](Core& core) {
        core.Character()->Valide();
        core.Talent()->Valide();
    });
}

// Which counters a ship moved when it was taken in; kept beside the live list so that an
// entry whose scene object is gone can still be counted out.
using Side = std::uint8_t;
namespace SideBits {
inline constexpr Side Player = 1, Rivalry = 2, SelfNeutral = 4, RivalryNeutral = 8, Client = 16;
}
Side SideOf(const Core* core);

// Moves the ships that died from the live to the dead list, from the last entry to the first;
// `removed` hears of each. An entry whose scene object is gone is dropped once and `lost`
// hears of its side. Dead entries whose object is gone leave in the same sweep.
template <class F, class L>
void SweepDead(CoreList& army, std::vector<Side>& sides, CoreList& dead, F&& removed, L&& lost) {
    for (std::size_t i = army.size(); i-- > 0;) {
        Core* core = army[i].get();
        if (core == nullptr) {
            const Side side = i < sides.size() ? sides[i] : Side{0};
            army.erase(army.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < sides.size()) {
                sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(i));
            }
            lost(side);
        } else if (core->IsDead()) {
            dead.push_back(army[i]);
            army.erase(army.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < sides.size()) {
                sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(i));
            }
            removed(core);
        }
    }
    for (std::size_t i = dead.size(); i-- > 0;) {
        if (!dead[i]) {
            dead.erase(dead.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

template <class F> void SweepDead(CoreList& army, CoreList& dead, F&& removed) {
    std::vector<Side> none;
    SweepDead(army, none, dead, removed, [](Side) {});
}

// Sorts the live list and its sides together; gone entries go last.
void Sort(CoreList& army, std::vector<Side>& sides, const CoreComparer& comparer);
inline void Sort(CoreList& army, const CoreComparer& comparer) {
    std::vector<Side> none;
    Sort(army, none, comparer);
}

std::int32_t CountByPlayer(const CoreList& army, std::int64_t playerId);

// One interval-talent tick: true at most once per second of `delta` sums; the first live
// ship whose interval talent fires ends the walk.
void TalentTick(const CoreList& army, float& timer, float delta);

// Takes every existing ship's instance out of its model's pool and destroys it, then clears the list.
void Unload(CoreList& army);

} // namespace vor::ArmyCommands
