#pragma once
// One muzzle of a weapon; its tag is its index in shot records. Holds what the battle modes
// use so far: the two cooldown restarts.

#include <cstdint>

#include "platform/engine/Component.h"

namespace vor {

class Muzzle : public engine::MonoBehaviour {
public:
    void SetCD(float coolTime) { m_cd = coolTime; }
    void SetCD2(float coolTime) { m_cd2 = coolTime; }
    float CD() const { return m_cd; }
    float CD2() const { return m_cd2; }

    std::int32_t MuzzleTag = 0;

private:
    float m_cd = 0.0f;
    float m_cd2 = 0.0f;
};

} // namespace vor
