#pragma once
// Orders colliders by the distance of their bounds' centres from a reference point, nearest
// first (or farthest with invert); device colliders at the same distance follow the digit
// that ends their names. A strict weak order: absent colliders come first, NaN counts as -inf.

#include <cstdint>
#include <span>

#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"

namespace vor {

class ColliderComparer {
public:
    ColliderComparer(engine::Transform* t, bool invert) : trans(t), invert(invert) {}
    // Negative when x comes first.
    std::int32_t Compare(engine::Collider* x, engine::Collider* y) const;
    bool operator()(engine::Collider* x, engine::Collider* y) const { return Compare(x, y) < 0; }
    // A stable sort of the colliders.
    void Sort(std::span<engine::Collider*> colliders) const;

    // For sorts that work each distance out once: the distance Compare orders `c` by, from
    // `from` (the reference point's position), and Compare over such keys.
    static float Key(engine::Vector3 from, const engine::Collider* c);
    std::int32_t CompareKeys(engine::Collider* x, float keyX, engine::Collider* y, float keyY) const;

    engine::Ref<engine::Transform> trans;
    bool invert;
};

} // namespace vor
