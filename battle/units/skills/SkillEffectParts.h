#pragma once
// The muzzle flash and body effect that the attack and auxiliary branches load and give back
// through the skill resources; the loader owns the objects, the parts only refer to them.

#include <string>
#include <string_view>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class AbstractSkill;

class SkillEffectParts {
public:
    // The animator's float "Duration" and state "Death", hashed once.
    static int DurationHash();

    engine::GameObject* LoadMuzzle(std::string name, engine::Vector3 pos, engine::Vector3 fwd,
                    engine::Vector3 scale);
    float MuzzleDuration() const;
    void UpdateMuzzle(engine::Vector3 pos, engine::Vector3 fwd);
    // copyScale: the attack branch gives the muzzle the skill object's local scale first.
    void UnLoadMuzzle(AbstractSkill& skill, float duration, bool copyScale);
    // Under the skill object, with its tag (and layer when withLayer).
    engine::GameObject* LoadBody(AbstractSkill& skill, std::string name, bool withLayer);
    void PlayBodyAnimation(float percent);
    // Plays "Death" and returns the body after the current state's length.
    void UnLoadBody(engine::Ref<engine::GameObject>& body);
    void Forget() {
        muzzle = nullptr;
        animator = nullptr;
    }

    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::Animator> animator;
    std::string muzzleName; // the converted names they were loaded under
    std::string bodyName;
};

} // namespace vor
