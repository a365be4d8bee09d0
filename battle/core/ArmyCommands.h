#pragma once
// The army commands the three army managers share: each walks a live list in order and acts
// on the live ships only (scene object still there, ship not dead).

#include "battle/core/FightRuntimes.h"
#include "battle/effects/CharacterController.h"
#include "battle/effects/TalentController.h"
#include "battle/ships/Core.h"
#include "battle/ships/CoreList.h"
#include "battle/ships/ShipStatus.h"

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

// Moves the ships that died from the live to the dead list; `removed` hears of each.
template <class F> void SweepDead(CoreList& army, CoreList& dead, F&& removed) {
    for (std::size_t i = 0; i < army.size();) {
        Core* core = army[i].get();
        if (core != nullptr && core->IsDead()) {
            dead.push_back(army[i]);
            army.erase(army.begin() + static_cast<std::ptrdiff_t>(i));
            removed(core);
        } else {
            ++i;
        }
    }
    std::erase_if(dead, [](const engine::Ref<Core>& entry) { return !entry; });
}

} // namespace vor::ArmyCommands
