/*
 * Walks transform trees by recursion, either to stamp a tag and layer on scene objects or to look
 * up a descendant by name. The setters handle a node before its children, and the search tries a
 * node's own lookup before it descends.
 */
#include "core/util/TransformExtensions.h"

#include "platform/log/Log.h"

namespace vor::Common {

using engine::Transform;

void TransformExtensions::SetTag(Transform* t, std::string_view tag, bool children) {
    VOR_HOOK(&TransformExtensions::SetTag, t, tag, children);
    VOR_FAIL_NULL(t);
    t->gameObject()->SetTag(tag);
    // Without the flag only this object changes; descendants keep their own tags.
    if (children) {
        for (int i = 0; i < t->childCount(); ++i) {
            SetTag(t->GetChild(i), tag, true);
        }
    }
}

void TransformExtensions::SetTagAndLayer(Transform* t, std::string_view tag, int layer, bool children) {
    VOR_HOOK(&TransformExtensions::SetTagAndLayer, t, tag, layer, children);
    VOR_FAIL_NULL(t);
    t->gameObject()->SetTag(tag);
    t->gameObject()->SetLayer(layer);
    if (children) {
        for (int i = 0; i < t->childCount(); ++i) {
            SetTagAndLayer(t->GetChild(i), tag, layer, true);
        }
    }
}

// A null start gives null, as does a name that is not found.
Transform* TransformExtensions::FindChild(Transform* t, std::string_view name, bool recursion) {
    VOR_HOOK_AS(Transform * (*)(Transform*, std::string_view, bool), &TransformExtensions::FindChild, t, name,
                recursion);
    if (t == nullptr) {
        return nullptr;
    }
    if (Transform* hit = t->Find(name)) {
        return hit;
    }
    if (!recursion) {
        return nullptr;
    }
    // Only children that have children of their own are searched further.
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (child->childCount() > 0) {
            // The first branch with a match wins, even over a shallower match in a later one:
            // A/B/name is returned before C/name.
            if (Transform* hit = FindChild(child, name, true)) {
                return hit;
            }
        }
    }
    return nullptr;
}

} // namespace vor::Common
