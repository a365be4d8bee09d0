#pragma once
// The pointer from the ship to its tactic's target: a line child ("line") and a marker child
// ("biaoji"). The line's length changes only at re-checks; its direction and the marker
// follow every frame.

#include <cstdint>
#include <memory>

#include "battle/view/BaseHint.h"

namespace vor {
class DeviceData;
class ShipCore;
} // namespace vor

namespace vor::Logic::Fight {

class PointerHint : public BaseHint {
public:
    std::weak_ptr<DeviceData> m_deivce; // the ship's record's; none while hidden
    float m_timer = 0.0f;
    engine::Ref<ShipCore> m_target;
    engine::Vector3 m_targetPoint{};
    bool m_validePoint = false;
    engine::Vector3 m_direction{};
    engine::Vector3 m_targetDir{};
    engine::Ref<engine::Transform> m_lineTrans;
    engine::Ref<engine::Transform> m_biaojiTrans;
    engine::Vector3 m_tmpPos{};
    std::int32_t m_releasePart = -1;
    float m_originTime = 0.25f;

    void SetDevice(DeviceData* device);
    void SetCheckTime(float time);

protected:
    void Awake() override;
    void Update() override;

private:
    void Recheck(Core* core);
    void HideLine();
};

} // namespace vor::Logic::Fight
