#pragma once
// Extension operations on transforms: tags, child search.

#include <string>
#include <string_view>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor::Common {

class TransformExtensions {
public:
    using Transform = engine::Transform;

    // Sets the tag; with `children` also on every descendant, depth first.
    static void SetTag(Transform* t, std::string_view tag, bool children);
    static void SetTagAndLayer(Transform* t, std::string_view tag, int layer, bool children);
    // The direct child (or child path) `name`; with `recursion` also deeper (see the source).
    static Transform* FindChild(Transform* t, std::string_view name, bool recursion);

    // The T component of the direct child (or child path) `name`.
    template <class T> static T* FindChild(Transform* t, std::string_view name) {
        VOR_HOOK(&TransformExtensions::FindChild<T>, t, name);
        if (t == nullptr) {
            return nullptr;
        }
        Transform* child = t->Find(name);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }
};

} // namespace vor::Common
