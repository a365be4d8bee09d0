#pragma once
// The EMP wave: after a charge it grows from nothing to rangeOfAction around a fixed point and
// strikes what its volume reaches, once each; a ship whose shield sphere or covering hostile
// shield skill is reached first is spared.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/units/skills/AttackSkill.h"

namespace vor {

class EMPSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "EMPSkill";
    static constexpr float ContactOffset = 0.01f;

    void Release() override;
    void Reset() override;
    void EnterTrigger(engine::Collider* other) override;
    void DestroyTrigger() override;
    void ByTrigger(AbstractSkill* other, engine::Collider* collider) override;
    void ByTriggerDefender(Core* core, engine::Collider* collider) override;
    float ScaleFactor() const { return m_scaleFactor; }
    float MaxScaleFactor() const { return m_maxScaleFactor; }

protected:
    void onUpdate() override;
    bool onLoadResource(std::int32_t step) override;
    bool onCheckSpaceship(engine::Collider* collider) override;
    engine::Vector3 onGetHitPoint(engine::Collider* collider) override;
    void onHit(engine::Vector3 point, engine::Collider* collider) override;

    std::vector<engine::Ref<engine::GameObject>> m_protectedObjects;
    float m_scaleFactor = 0.0f;
    float m_currentTimer = 0.0f;
    float m_orginSpeed = 0.0f;
    std::int32_t m_acceleration = 0;
    engine::Ref<engine::BoxCollider> m_boxCollider;
    engine::Ref<engine::SphereCollider> m_sphereCollider;
    float m_maxScaleFactor = 0.0f;

private:
    bool Protected(const engine::GameObject* go) const;
    void Protect(engine::GameObject* go);
    void Place();

    enum class Loading : std::uint8_t { Charge, Settle, Muzzle };
    Loading m_loading = Loading::Charge;
    float m_chargeTimer = 0.0f;
    float m_muzzleAt = 0.0f;
};

} // namespace vor
