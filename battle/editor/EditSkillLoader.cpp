/*
 * Copies effect objects of the skill bench for the skill and buff code that asks for them by name,
 * and takes the copies back after a delay. Both loaders go through the same two helpers: a name is
 * matched exactly against the originals, the first match is cloned and switched on, and unloading
 * only schedules the copy's destruction. The originals stay with the bench or in the buff loader's
 * list and are never handed out themselves. An unknown name gives null, so callers must check the
 * result.
 */
#include "battle/editor/EditSkillLoader.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor::SkillEditor {
namespace {

engine::GameObject* ActiveCopy(const engine::GameObject* original) {
    engine::GameObject* copy = engine::InstantiateClone(original, nullptr);
    if (copy != nullptr) {
        copy->SetActive(true);
    }
    return copy;
}

// Ignores a null object, and treats a negative delay as none: -1 becomes 0, while 2.5 is passed on
// unchanged.
void DestroyAfter(engine::GameObject* obj, float duration) {
    if (obj != nullptr) {
        engine::Object::Destroy(obj, duration > 0.0f ? duration : 0.0f);
    }
}

} // namespace

engine::GameObject* EditSkillLoader::LoadObject(std::string_view name) {
    // The cast picks this overload by its signature, because the header also brings in the base
    // class's LoadObject with a using declaration.
    VOR_HOOK_AS(engine::GameObject * (EditSkillLoader::*)(std::string_view), &EditSkillLoader::LoadObject, this, name);
    const EditSkillManager* mgr = m_editMgr.get();
    if (mgr == nullptr) {
        return nullptr;
    }
    // The order decides when two slots hold objects of the same name: the first one wins. Pointers
    // to the slots are kept, rather than to the objects, so that the slot itself can be recognised
    // below.
    const engine::Ref<engine::GameObject>* order[] = {&mgr->MuzzleEffect, &mgr->HitEffect,    &mgr->DestoryEffect,
                                                      &mgr->AirExplosion, &mgr->BulletEffect, &mgr->HaloEffect,
                                                      &mgr->TrailEffect};
    for (const engine::Ref<engine::GameObject>* effect : order) {
        const engine::GameObject* go = effect->get();
        if (go == nullptr || go->name() != name) {
            continue;
        }
        // The bench shows its destroy effect for an explosion in the air.
        if (effect == &mgr->AirExplosion) {
            const engine::GameObject* destroy = mgr->DestoryEffect.get();
            return destroy != nullptr ? ActiveCopy(destroy) : nullptr;
        }
        return ActiveCopy(go);
    }
    return nullptr;
}

void EditSkillLoader::UnloadObject(std::string_view name, engine::GameObject* obj, float duration) {
    VOR_HOOK(&EditSkillLoader::UnloadObject, this, name, obj, duration);
    DestroyAfter(obj, duration);
}

float EditSkillLoader::GetObjectDuration(engine::GameObject* obj) {
    VOR_HOOK(&EditSkillLoader::GetObjectDuration, this, obj);
    if (obj == nullptr) {
        return 0.0f;
    }
    // The parts are added up, not compared: a trail of 0.5, particles of 2 and clips of 1 and 1.5
    // give 5. An object with none of these gives 0.
    float duration = 0.0f;
    if (const auto* trail = obj->GetComponentInChildren<engine::TrailRenderer>(true)) {
        duration += trail->time;
    }
    if (auto* particles = obj->GetComponentInChildren<engine::ParticleSystem>(true)) {
        duration += particles->main().duration;
    }
    for (const engine::Animator* animator : obj->GetComponentsInChildren<engine::Animator>(true)) {
        if (const engine::RuntimeAnimatorController* controller = animator->runtimeAnimatorController()) {
            for (const engine::Ref<engine::AnimationClip>& clip : controller->animationClips) {
                if (clip) {
                    duration += clip->length;
                }
            }
            // Animators without a controller are passed over, and the first one that has a
            // controller ends the search, even if its clip list is empty.
            break;
        }
    }
    return duration;
}

engine::GameObject* EditBuffLoader::LoadObject(std::string_view name, engine::Vector3 position,
                                               engine::Vector3 forward) {
    VOR_HOOK(&EditBuffLoader::LoadObject, this, name, position, forward);
    for (const engine::Ref<engine::GameObject>& listed : m_listObjects) {
        const engine::GameObject* go = listed.get();
        if (go == nullptr || go->name() != name) {
            continue;
        }
        // The copy is activated before it is placed, so for a moment it is active at the pose it
        // was cloned with.
        engine::GameObject* copy = ActiveCopy(go);
        if (copy != nullptr) {
            copy->transform()->SetPosition(position);
            copy->transform()->SetForward(forward);
        }
        return copy;
    }
    return nullptr;
}

void EditBuffLoader::UnLoadObject(std::string_view name, engine::GameObject* obj, float duration) {
    VOR_HOOK(&EditBuffLoader::UnLoadObject, this, name, obj, duration);
    DestroyAfter(obj, duration);
}

} // namespace vor::SkillEditor
