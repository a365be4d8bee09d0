#pragma once
// The ring that sits on the aimed point: on the target, else on the path's end, else ahead,
// never farther than m_distance from the ship.

#include "battle/view/BaseHint.h"

namespace vor::Logic::Fight {

class PointHint : public BaseHint {
public:
    float m_distance = 0.0f;

    virtual void SetDistance(float distance);

protected:
    void LateUpdate() override;
    // Where the ring goes; false without an owning ship.
    bool AimedPoint(engine::Vector3& point);
};

} // namespace vor::Logic::Fight
