#pragma once
// Runs a battle's rage schedule: when the playing time reaches a stage's start, the ships of
// its target sides get the stage's buffs, the previous stage's buffs go, and the battle screen
// hears of the new stage.

#include <cstdint>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "platform/engine/core/Object.h"

namespace vor {

class BufferData;
class Core;
class FightData;

class RageModeManager : public Singleton<RageModeManager> {
public:
    void Init(FightData* data);
    // Once per playing second, after the remaining time was counted down.
    void Update1s();
    // Takes the current stage's buffs off and unbinds the battle.
    void Reset();
    std::int32_t CurStage() const { return m_curStage; }

private:
    // One buff put on one ship by a stage; exactly these are taken off again.
    struct Applied {
        engine::Ref<Core> ship;
        const BufferData* buff;
    };

    void AddRageModeBuff(std::int32_t stage);
    void RemoveRageModeBuff(std::int32_t stage);
    bool IsTargetShip(const Core& ship, const class RageBuffData& buff) const;

    FightData* m_fightData = nullptr;
    std::int32_t m_curStage = 0;
    std::int32_t m_appliedStage = 0;
    std::vector<Applied> dicEffect;
};

} // namespace vor
