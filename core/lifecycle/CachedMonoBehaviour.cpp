/*
 * Fetches the scene object and the transform on first request and answers from the stored
 * references afterwards; a reference that reads as absent is fetched again.
 */
#include "core/lifecycle/CachedMonoBehaviour.h"

namespace vor::Utils {

engine::GameObject* CachedMonoBehaviour::CachedGameObject() {
    VOR_HOOK(&CachedMonoBehaviour::CachedGameObject, this);
    if (!m_CachedGameObj) {
        m_CachedGameObj = gameObject();
    }
    return m_CachedGameObj.get();
}

engine::Transform* CachedMonoBehaviour::CachedTransform() {
    VOR_HOOK(&CachedMonoBehaviour::CachedTransform, this);
    if (!m_CachedTransform) {
        m_CachedTransform = transform();
    }
    return m_CachedTransform.get();
}

} // namespace vor::Utils
