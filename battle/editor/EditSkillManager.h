#pragma once
// The skill test bench: builds a firing ship and a target from two templates and fires the
// skill record under edit from the firing ship's first muzzle on each press of Space; D opens
// and closes the target's shield. One bench at a time: enabling one disposes the last.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/math/Vector.h"

namespace vor {
class BufferData;
class Core;
class Muzzle;
class SkillData;
class UAVCore;
} // namespace vor

namespace vor::SkillEditor {

class EditSkillManager : public engine::MonoBehaviour {
public:
    static EditSkillManager* Instance() { return s_instance.get(); }

    // Fires the skill record at the target; nothing without a record or the ships.
    void Fire();
    // Destroys both ship instances when present.
    void Dispose();

    const engine::Template* mySpaceship = nullptr;
    const engine::Template* myTarget = nullptr;
    std::int32_t skilltypeIndex = 0; // the skill type is this + 1
    std::int32_t halotypeIndex = 0;
    std::int32_t directionIndex = 0;
    bool isValidePoint = false;
    std::int32_t coreBlood = 200;
    std::shared_ptr<SkillData> skill;
    float ShieldSize = 0.0f;
    engine::Ref<engine::GameObject> BulletEffect;
    engine::Ref<engine::GameObject> TrailEffect;
    engine::Ref<engine::GameObject> MuzzleEffect;
    engine::Ref<engine::GameObject> HitEffect;
    engine::Ref<engine::GameObject> AirExplosion;
    engine::Ref<engine::GameObject> DestoryEffect;
    engine::Ref<engine::GameObject> HaloEffect;
    engine::Ref<engine::GameObject> BufferEffect;
    std::vector<std::shared_ptr<BufferData>> buffData;
    std::vector<engine::Ref<engine::GameObject>> buffObjects;
    std::string shieldEffect = "function0300p";

    engine::Ref<engine::GameObject> m_currentSpaceship;
    engine::Ref<engine::GameObject> m_targetSpaceship;
    engine::Ref<Core> m_currentCore;
    engine::Ref<Core> m_targetCore;
    engine::Ref<Muzzle> m_currentMuzzle;
    std::int32_t m_leftAmount = 0;
    std::int32_t m_rightAmount = 0;
    engine::Vector3 m_leftVector{-130.0f, 0.0f, 0.0f};
    engine::Vector3 m_rightVector{110.0f, 0.0f, 0.0f};
    engine::Ref<UAVCore> uavCore;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SwitchShield();

    static inline engine::Ref<EditSkillManager> s_instance;
};

} // namespace vor::SkillEditor
