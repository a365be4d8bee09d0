/*
 * Loads effect objects for skills through FightResourceFactory, hands them back, and adds up how
 * long their effects last. The LoadObject that takes only a name does the fetching; the longer
 * overloads call it, place the result and, in one case, set its tag and layer. UnloadObject needs
 * the name the object was loaded by, since the factory is given both.
 */
#include "battle/units/skills/SkillLoader.h"

#include "battle/rules/FightResourceFactory.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

void Place(engine::GameObject* go, engine::Vector3 position, engine::Vector3 forward) {
    engine::Transform* t = go->transform();
    t->SetPosition(position);
    // A zero vector has no direction to look along, so the object then keeps the rotation it was
    // loaded with.
    if (forward != engine::Vector3::zero()) {
        t->SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::up()));
    }
}

} // namespace

engine::GameObject* SkillLoader::LoadObject(std::string_view name) {
    VOR_HOOK_AS(engine::GameObject * (SkillLoader::*)(std::string_view), &SkillLoader::LoadObject, this, name);
    // Names shorter than three characters, the empty one included, count as no effect: "ab" gives
    // nullptr, while "abc" goes to the factory. The other overloads pass that nullptr on, so
    // callers must check for it.
    if (name.size() < 3) {
        return nullptr;
    }
    return FightResourceFactory::LoadResource(name, FightResourceType::Effect, eResourceType::Global);
}

engine::GameObject* SkillLoader::LoadObject(std::string_view name, std::string_view tag, int layer,
                                            engine::Vector3 position, engine::Vector3 forward) {
    VOR_HOOK_AS(engine::GameObject *
                    (SkillLoader::*)(std::string_view, std::string_view, int, engine::Vector3, engine::Vector3),
                &SkillLoader::LoadObject, this, name, tag, layer, position, forward);
    engine::GameObject* go = LoadObject(name);
    if (go != nullptr) {
        Place(go, position, forward);
        Common::GameObjectExtensions::SetTagAndLayer(go, tag, layer, true);
    }
    return go;
}

engine::GameObject* SkillLoader::LoadObject(std::string_view name, engine::Vector3 position,
                                            engine::Vector3 forward) {
    VOR_HOOK_AS(engine::GameObject * (SkillLoader::*)(std::string_view, engine::Vector3, engine::Vector3),
                &SkillLoader::LoadObject, this, name, position, forward);
    engine::GameObject* go = LoadObject(name);
    if (go != nullptr) {
        Place(go, position, forward);
    }
    return go;
}

void SkillLoader::UnloadObject(std::string_view name, engine::GameObject* obj, float duration) {
    VOR_HOOK(&SkillLoader::UnloadObject, this, name, obj, duration);
    if (obj == nullptr) {
        return;
    }
    // Negative durations become 0, so neither path below receives a delay under zero.
    const float delay = duration > 0.0f ? duration : 0.0f;
    // Without a name there is no resource to return the object to, so it is destroyed directly
    // after the same delay.
    if (name.empty()) {
        engine::Object::Destroy(obj, delay);
        return;
    }
    FightResourceFactory::UnLoadResource(name, obj, FightResourceType::Effect, eResourceType::Global, delay);
}

// Adds the parts up instead of taking the longest: a trail of 0.5, particles of 2 and clips of 1
// and 0.5 give 4. Only the first trail and the first particle system found are counted, and a null
// object gives 0.
float SkillLoader::GetObjectDuration(engine::GameObject* obj) {
    VOR_HOOK(&SkillLoader::GetObjectDuration, this, obj);
    if (obj == nullptr) {
        return 0.0f;
    }
    float duration = 0.0f;
    if (auto* trail = obj->GetComponentInChildren<engine::TrailRenderer>(true)) {
        duration += trail->time;
    }
    if (auto* particles = obj->GetComponentInChildren<engine::ParticleSystem>(true)) {
        duration += particles->main().duration;
    }
    for (const engine::Animator* animator : obj->GetComponentsInChildren<engine::Animator>(true)) {
        // Animators without a controller are passed over. The first one with a controller ends the
        // search, even if it has no clips.
        if (const engine::RuntimeAnimatorController* controller = animator->runtimeAnimatorController()) {
            for (const engine::Ref<engine::AnimationClip>& clip : controller->animationClips) {
                if (clip) {
                    duration += clip->length;
                }
            }
            break; // the first animator with a controller
        }
    }
    return duration;
}

} // namespace vor
