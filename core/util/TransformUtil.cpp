/*
 * Applies plain numbers to engine transforms, through overloads that take either a transform or
 * the scene object that carries it. The setters and SetParent call the engine directly, while the
 * scene-object forms of InitAttribute and TransformPoint resolve the transform and pass the work
 * on. No state is kept here: results land in the objects or output references passed in. Order
 * matters when SetParent is mixed with the local setters, because re-parenting with the world
 * position kept rewrites the local values.
 */
#include "core/util/TransformUtil.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {
// Lets a null parent object travel on as a null transform, so the SetParent overloads need no
// check of their own for it.
Transform* Of(GameObject* go) {
    return go != nullptr ? go->transform() : nullptr;
}
} // namespace

void TransformUtil::SetLocalPos(Transform* t, float x, float y, float z) {
    // The cast picks which overload the hook refers to; the bare name would be ambiguous.
    VOR_HOOK_AS(void (*)(Transform*, float, float, float), &TransformUtil::SetLocalPos, t, x, y, z);
    VOR_FAIL_NULL(t);
    // Relative to the parent: x = 1 under an unrotated, unscaled parent at world x = 10 ends up at
    // world x = 11.
    t->SetLocalPosition({x, y, z});
}

void TransformUtil::SetLocalPos(GameObject* go, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float), &TransformUtil::SetLocalPos, go, x, y, z);
    VOR_FAIL_NULL(go);
    go->transform()->SetLocalPosition({x, y, z});
}

void TransformUtil::SetLocalRotation(Transform* t, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(Transform*, float, float, float), &TransformUtil::SetLocalRotation, t, x, y, z);
    VOR_FAIL_NULL(t);
    // The angles replace the current local rotation rather than adding to it, so repeating the
    // call changes nothing.
    t->SetLocalEulerAngles({x, y, z});
}

void TransformUtil::SetLocalRotation(GameObject* go, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float), &TransformUtil::SetLocalRotation, go, x, y, z);
    VOR_FAIL_NULL(go);
    go->transform()->SetLocalEulerAngles({x, y, z});
}

void TransformUtil::SetLocalScale(Transform* t, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(Transform*, float, float, float), &TransformUtil::SetLocalScale, t, x, y, z);
    VOR_FAIL_NULL(t);
    // Combines with the parents' scale: a local 2 under a parent scaled by 3 shows as 6.
    t->SetLocalScale({x, y, z});
}

void TransformUtil::SetLocalScale(GameObject* go, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float), &TransformUtil::SetLocalScale, go, x, y, z);
    VOR_FAIL_NULL(go);
    go->transform()->SetLocalScale({x, y, z});
}

void TransformUtil::SetWorldPos(Transform* t, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(Transform*, float, float, float), &TransformUtil::SetWorldPos, t, x, y, z);
    VOR_FAIL_NULL(t);
    // The parent's placement is compensated for: world x = 1 under an unrotated, unscaled parent
    // at x = 10 leaves a local x of -9.
    t->SetPosition({x, y, z});
}

void TransformUtil::SetWorldPos(GameObject* go, float x, float y, float z) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float), &TransformUtil::SetWorldPos, go, x, y, z);
    VOR_FAIL_NULL(go);
    go->transform()->SetPosition({x, y, z});
}

void TransformUtil::CloneAttribute(GameObject* target, GameObject* source) {
    VOR_HOOK_AS(void (*)(GameObject*, GameObject*), &TransformUtil::CloneAttribute, target, source);
    // Only the source is checked here, since it is dereferenced on the next line; the overload
    // called there checks the target.
    VOR_FAIL_NULL(source);
    CloneAttribute(target, source->transform());
}

void TransformUtil::CloneAttribute(GameObject* target, Transform* source) {
    VOR_HOOK_AS(void (*)(GameObject*, Transform*), &TransformUtil::CloneAttribute, target, source);
    VOR_FAIL_NULL(target);
    VOR_FAIL_NULL(source);
    // The local numbers are copied as they are, so under differently placed or scaled parents the
    // two objects still differ in world space.
    target->transform()->SetLocalPosition(source->localPosition());
    target->transform()->SetLocalScale(source->localScale());
}

void TransformUtil::InitAttribute(Transform* t) {
    VOR_HOOK_AS(void (*)(Transform*), &TransformUtil::InitAttribute, t);
    VOR_FAIL_NULL(t);
    // The values are local, so the object lands on its parent's origin with the parent's
    // orientation and scale. Call this after SetParent: a reset done before it is overwritten when
    // the re-parenting recomputes the local values.
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalEulerAngles(Vector3::zero());
    t->SetLocalScale(Vector3::one());
}

void TransformUtil::InitAttribute(GameObject* go) {
    VOR_HOOK_AS(void (*)(GameObject*), &TransformUtil::InitAttribute, go);
    VOR_FAIL_NULL(go);
    InitAttribute(go->transform());
}

void TransformUtil::SetParent(Transform* child, Transform* parent) {
    VOR_HOOK_AS(void (*)(Transform*, Transform*), &TransformUtil::SetParent, child, parent);
    VOR_FAIL_NULL(child);
    // With the world position kept, the local one is recomputed: a child at world x = 5 gets local
    // x = 2 under an unrotated, unscaled parent at x = 3.
    child->SetParent(parent, true);
}

void TransformUtil::SetParent(Transform* child, GameObject* parent) {
    VOR_HOOK_AS(void (*)(Transform*, GameObject*), &TransformUtil::SetParent, child, parent);
    VOR_FAIL_NULL(child);
    child->SetParent(Of(parent), true);
}

void TransformUtil::SetParent(GameObject* child, Transform* parent) {
    VOR_HOOK_AS(void (*)(GameObject*, Transform*), &TransformUtil::SetParent, child, parent);
    VOR_FAIL_NULL(child);
    child->transform()->SetParent(parent, true);
}

void TransformUtil::SetParent(GameObject* child, GameObject* parent) {
    VOR_HOOK_AS(void (*)(GameObject*, GameObject*), &TransformUtil::SetParent, child, parent);
    VOR_FAIL_NULL(child);
    child->transform()->SetParent(Of(parent), true);
}

void TransformUtil::TransformPoint(Transform* t, float x, float y, float z, float& ox, float& oy, float& oz) {
    VOR_HOOK_AS(void (*)(Transform*, float, float, float, float&, float&, float&), &TransformUtil::TransformPoint, t, x,
                y, z, ox, oy, oz);
    // Set before the null check, so the outputs hold zeros if that check ends the call. The inputs
    // are taken by value, so a caller may use the same variables for input and output.
    ox = oy = oz = 0.0f;
    VOR_FAIL_NULL(t);
    // Position, rotation and scale all take part: with t at x = 10, scaled by 2 and unrotated,
    // local x = 1 becomes 12.
    const Vector3 p = t->TransformPoint({x, y, z});
    ox = p.x;
    oy = p.y;
    oz = p.z;
}

void TransformUtil::TransformPoint(GameObject* go, float x, float y, float z, float& ox, float& oy, float& oz) {
    VOR_HOOK_AS(void (*)(GameObject*, float, float, float, float&, float&, float&), &TransformUtil::TransformPoint, go,
                x, y, z, ox, oy, oz);
    // Cleared here as well, because the overload that would do it is not reached when go is null.
    ox = oy = oz = 0.0f;
    VOR_FAIL_NULL(go);
    TransformPoint(go->transform(), x, y, z, ox, oy, oz);
}

} // namespace vor
