/*
 * Ranks colliders by how far their centres lie from trans, with a trailing name digit as the
 * tie-break between two device colliders. Compare turns both colliders into distances and hands
 * them to CompareKeys, which applies the ordering rules; a caller that has stored Key results can
 * go to CompareKeys directly. Sort goes through Compare, so it works the distances out afresh at
 * each comparison.
 */
#include "battle/units/skills/ColliderComparer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "battle/rules/LayerManager.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Sphere and box centres are local to the collider, so they pass through its transform; other
// shapes use the transform's own position.
engine::Vector3 BoundsCenter(const engine::Collider* c) {
    const engine::Transform* t = c->transform();
    switch (c->shape()) {
    case engine::Collider::Shape::Sphere:
        return t->TransformPoint(static_cast<const engine::SphereCollider*>(c)->center);
    case engine::Collider::Shape::Box:
        return t->TransformPoint(static_cast<const engine::BoxCollider*>(c)->center);
    case engine::Collider::Shape::Other:
        break;
    }
    return t->position();
}

float Distance(engine::Vector3 from, const engine::Collider* c) {
    const float d = (BoundsCenter(c) - from).magnitude();
    // Sign would report NaN as equal to every number, which breaks the transitivity a sort relies
    // on, so NaN becomes a value that does compare.
    return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d;
}

std::optional<std::int32_t> LastDigit(const engine::Collider* c) {
    const std::string& name = c->gameObject()->name();
    // Just the last character counts: a name ending in 10 yields 0 and so precedes one ending in
    // 9.
    if (name.empty() || name.back() < '0' || name.back() > '9') {
        return std::nullopt;
    }
    return name.back() - '0';
}

std::int32_t Sign(float a, float b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

std::int32_t ColliderComparer::Compare(engine::Collider* x, engine::Collider* y) const {
    VOR_HOOK_AS(std::int32_t(ColliderComparer::*)(engine::Collider*, engine::Collider*) const,
                &ColliderComparer::Compare, this, x, y);
    const engine::Transform* t = trans.get();
    if (t == nullptr) {
        return 0;
    }
    if (x == nullptr || y == nullptr) {
        return x == y ? 0 : (x == nullptr ? -1 : 1);
    }
    const engine::Vector3 from = t->position();
    return CompareKeys(x, Distance(from, x), y, Distance(from, y));
}

float ColliderComparer::Key(engine::Vector3 from, const engine::Collider* c) {
    VOR_HOOK(&ColliderComparer::Key, from, c);
    return Distance(from, c);
}

std::int32_t ColliderComparer::CompareKeys(engine::Collider* x, float keyX, engine::Collider* y, float keyY) const {
    VOR_HOOK(&ColliderComparer::CompareKeys, this, x, keyX, y, keyY);
    // Without a reference point every pair ties, and the stable sort leaves the order as it was.
    if (trans.get() == nullptr) {
        return 0;
    }
    // Settled before invert is looked at, so absent colliders lead in both directions.
    if (x == nullptr || y == nullptr) {
        return x == y ? 0 : (x == nullptr ? -1 : 1);
    }
    std::int32_t r = Sign(keyX, keyY);
    if (r != 0) {
        return invert ? -r : r;
    }
    const int device = LayerManager::deviceLayer();
    if (x->gameObject()->layer() == device && y->gameObject()->layer() == device) {
        const auto a = LastDigit(x);
        const auto b = LastDigit(y);
        if (a && b) {
            r = *a < *b ? -1 : (*b < *a ? 1 : 0);
            return invert ? -r : r;
        }
    }
    return 0;
}

void ColliderComparer::Sort(std::span<engine::Collider*> colliders) const {
    VOR_HOOK(&ColliderComparer::Sort, this, colliders);
    std::stable_sort(colliders.begin(), colliders.end(), *this);
}

} // namespace vor
