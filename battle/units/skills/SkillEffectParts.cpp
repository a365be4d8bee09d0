/*
 * Loads a skill's muzzle flash and body effect, poses them and later returns them to the skill
 * resources. The converted name saved at load time is used again at unload, so each load must be
 * paired with its own unload before the next. The muzzle is held here, while the body is returned
 * to the caller, who keeps it and passes it back to UnLoadBody.
 */
#include "battle/units/skills/SkillEffectParts.h"

#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SkillResourcer.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// A zero direction gives no facing to turn to, so the object keeps its rotation.
void Turn(engine::Transform* t, engine::Vector3 fwd) {
    if (fwd != engine::Vector3::zero()) {
        t->SetRotation(engine::Quaternion::LookRotation(fwd, engine::Vector3::up()));
    }
}

} // namespace

int SkillEffectParts::DurationHash() {
    VOR_HOOK(&SkillEffectParts::DurationHash);
    static const int hash = engine::Animator::StringToHash("Duration");
    return hash;
}

engine::GameObject* SkillEffectParts::LoadMuzzle(std::string name, engine::Vector3 pos, engine::Vector3 fwd,
                                  engine::Vector3 scale) {
    VOR_HOOK(&SkillEffectParts::LoadMuzzle, this, name, pos, fwd, scale);
    engine::GameObject* go = SkillResourcer::LoadObject(name);
    // A failed load leaves the earlier muzzle and its name as they were, because both are set only
    // after this check.
    if (go == nullptr) {
        return nullptr;
    }
    muzzle = go;
    muzzleName = std::move(name);
    go->transform()->SetPosition(pos);
    Turn(go->transform(), fwd);
    // A zero scale means keep the loaded object's own scale.
    if (scale != engine::Vector3::zero()) {
        go->transform()->SetLocalScale(scale);
    }
    return go;
}

float SkillEffectParts::MuzzleDuration() const {
    VOR_HOOK(&SkillEffectParts::MuzzleDuration, this);
    return SkillResourcer::GetObjectDuration(muzzle.get());
}

void SkillEffectParts::UpdateMuzzle(engine::Vector3 pos, engine::Vector3 fwd) {
    VOR_HOOK(&SkillEffectParts::UpdateMuzzle, this, pos, fwd);
    if (engine::GameObject* go = muzzle.get()) {
        go->transform()->SetPosition(pos);
        Turn(go->transform(), fwd);
    }
}

void SkillEffectParts::UnLoadMuzzle(AbstractSkill& skill, float duration, bool copyScale) {
    VOR_HOOK(&SkillEffectParts::UnLoadMuzzle, this, skill, duration, copyScale);
    engine::GameObject* go = muzzle.get();
    if (go == nullptr) {
        return;
    }
    // Detached with its world pose kept, so the flash stays in place for duration while the skill
    // object moves on or goes away. The scale is copied after this, when no parent scale acts on
    // it.
    go->transform()->SetParent(nullptr, true);
    if (copyScale) {
        go->transform()->SetLocalScale(skill.transform()->localScale());
    }
    SkillResourcer::UnloadObject(muzzleName, go, duration);
    muzzle = nullptr;
}

engine::GameObject* SkillEffectParts::LoadBody(AbstractSkill& skill, std::string name, bool withLayer) {
    VOR_HOOK(&SkillEffectParts::LoadBody, this, skill, name, withLayer);
    engine::GameObject* go = SkillResourcer::LoadObject(name);
    if (go == nullptr) {
        return nullptr;
    }
    bodyName = std::move(name);
    engine::Transform* t = go->transform();
    t->SetParent(skill.transform(), false);
    t->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    // Without withLayer only the tag is set here, and the object keeps the layers it was loaded
    // with.
    if (withLayer) {
        Common::GameObjectExtensions::SetTagAndLayer(go, skill.gameObject()->tag(), skill.gameObject()->layer(), true);
    } else {
        Common::GameObjectExtensions::SetTag(go, skill.gameObject()->tag(), true);
    }
    animator = go->GetComponentInChildren<engine::Animator>(true);
    return go;
}

void SkillEffectParts::PlayBodyAnimation(float percent) {
    VOR_HOOK(&SkillEffectParts::PlayBodyAnimation, this, percent);
    if (engine::Animator* a = animator.get()) {
        a->SetFloat(DurationHash(), percent);
    }
}

// Takes the caller's reference so that it can clear it. With an empty body nothing is unloaded,
// but the animator is still dropped.
void SkillEffectParts::UnLoadBody(engine::Ref<engine::GameObject>& body) {
    VOR_HOOK(&SkillEffectParts::UnLoadBody, this, body);
    if (engine::GameObject* go = body.get()) {
        // Stays 0 without an animator or a layer, which returns the body with no delay.
        float delay = 0.0f;
        if (engine::Animator* a = animator.get()) {
            a->Play("Death");
            if (a->layerCount() > 0) {
                delay = a->GetCurrentAnimatorStateInfo(0).length;
            }
        }
        SkillResourcer::UnloadObject(bodyName, go, delay);
    }
    body = nullptr;
    animator = nullptr;
}

} // namespace vor
