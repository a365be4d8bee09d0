#pragma once
// The effect objects a skill under edit shows, one set per skill.

#include <vector>

#include "platform/engine/core/GameObject.h"

namespace vor::SkillEditor {

struct EditSkill {
    engine::Ref<engine::GameObject> BulletObj;
    engine::Ref<engine::GameObject> MuzzleObj;
    engine::Ref<engine::GameObject> TrailObj;
    engine::Ref<engine::GameObject> HitObj;
    engine::Ref<engine::GameObject> DestoryObj;
    engine::Ref<engine::GameObject> HaloObj;
    engine::Ref<engine::GameObject> AirExplosion;
    std::vector<engine::Ref<engine::GameObject>> BuffObjects;
};

} // namespace vor::SkillEditor
