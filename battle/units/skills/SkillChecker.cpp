/*
 * Runs the skills' ray and sphere queries, writing results into reusable buffers where a level is
 * free. Each buffered query takes a level, fills it and returns a scope that holds the level until
 * disposed, so callers must keep the scope alive while reading results. OnRayCheck stands apart
 * and shares one static hit, overwritten by each call.
 */
#include "battle/units/skills/SkillChecker.h"

#include "battle/rules/SkillData.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

engine::RaycastHit SkillChecker::rayHit;

// Built on the first call and kept from then on, so the buffers are allocated once.
SkillChecker::CheckStack<engine::Collider*>& SkillChecker::s_collder_stack() {
    VOR_HOOK(&SkillChecker::s_collder_stack);
    static CheckStack<engine::Collider*> stack(MAX_COLLIDER_STACK, MAX_COLLIDER);
    return stack;
}

SkillChecker::CheckStack<engine::RaycastHit>& SkillChecker::s_raycast_stack() {
    VOR_HOOK(&SkillChecker::s_raycast_stack);
    static CheckStack<engine::RaycastHit> stack(MAX_RAYCAST_STACK, MAX_RAYCAST);
    return stack;
}

engine::GameObject* SkillChecker::OnRayCheck(engine::Vector3 position, engine::Vector3 forward, std::int32_t mask) {
    VOR_HOOK(&SkillChecker::OnRayCheck, position, forward, mask);
    // Cleared first, so a miss does not leave the previous call's hit behind.
    rayHit = {};
    if (!engine::Physics::Raycast(engine::Ray(position, forward), rayHit, 3.0f, mask)) {
        return nullptr;
    }
    engine::Transform* t = rayHit.transform();
    return t != nullptr ? t->gameObject() : nullptr;
}

SkillChecker::StackScope<engine::Collider*> SkillChecker::OnColliderCheck(engine::Vector3 position, float range,
                                                                         std::int32_t mask) {
    VOR_HOOK(&SkillChecker::OnColliderCheck, position, range, mask);
    auto& stack = s_collder_stack();
    std::span<engine::Collider*> buffer = stack.BegineArray();
    // With two buffers, a third nested query raises the depth to 2 and gets an empty span, so it
    // allocates its own results.
    if (buffer.empty()) {
        return {&stack, engine::Physics::OverlapSphere(position, range, mask)};
    }
    // At most 512 colliders fit and further ones are not reported. Entries past count are left
    // from earlier queries.
    const int count = engine::Physics::OverlapSphereNonAlloc(position, range, buffer, mask);
    return {&stack, buffer, count};
}

SkillChecker::StackScope<engine::RaycastHit> SkillChecker::PhysicsRaycastAll(engine::Vector3 origin,
                                                                            engine::Vector3 direction,
                                                                            float maxDistance,
                                                                            std::int32_t layermask) {
    VOR_HOOK(&SkillChecker::PhysicsRaycastAll, origin, direction, maxDistance, layermask);
    auto& stack = s_raycast_stack();
    const engine::Ray ray(origin, direction);
    std::span<engine::RaycastHit> buffer = stack.BegineArray();
    // There is a single ray buffer, so a second query made while the first scope lives already
    // takes this path.
    if (buffer.empty()) {
        return {&stack, engine::Physics::RaycastAll(ray, maxDistance, layermask)};
    }
    const int count = engine::Physics::RaycastNonAlloc(ray, buffer, maxDistance, layermask);
    return {&stack, buffer, count};
}

// A missing record counts as wanting no halo.
bool SkillExtensions::NeedFireHalo(const SkillData* skill) {
    return skill != nullptr && skill->haloRange > 0.0f;
}

} // namespace vor
