#pragma once
// A muzzle on a drone's model: fires the drone's charged devices at its target when the
// target is inside its cone and its own gap (plus the last weapon's coolTime) has passed.

#include <cstdint>
#include <deque>
#include <vector>

#include "battle/rules/SkillIndexQueue.h"
#include "battle/rules/SkillTypeHelper.h"
#include "platform/engine/core/Component.h"

namespace vor {

class DeviceData;
class ShipCore;
class UAVCore;

class UAVMuzzle : public engine::MonoBehaviour {
public:
    // Called by the drone each frame while it is alive.
    void OnUpdate(UAVCore* uav);
    // Creates the shot.
    void onEmitCallBack(UAVCore* uav, DeviceData* dc, ShipCore* targetCore, SkillIndexQueue skillIndexs);

    std::int32_t MuzzleTag = 0;
    std::int32_t angle = 60;
    std::vector<SkillType> batterTypeList;

    float CurCoolTimer() const { return m_curCoolTimer; }
    float AdditionTime() const { return m_additionTime; }

protected:
    void Start() override;

private:
    bool InCone(const ShipCore* target) const;
    bool onEmit(UAVCore* uav);

    float m_coolTime = 0.15f;
    float m_curCoolTimer = 0.0f;
    float m_halfAngle = 30.0f;
    float m_additionTime = 0.0f;
    SkillMask m_skillMask = SkillMask::Nothing;
};

} // namespace vor
