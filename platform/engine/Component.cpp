/*
 * Forwards a component's name, tag and transform to its game object, with fallbacks while it has
 * none, and turns changes of the enabled flag into wake, enable and disable steps for a
 * MonoBehaviour.
 */
#include "platform/engine/Component.h"

#include "platform/engine/EngineState.h"

namespace vor::engine {

namespace {
// Static, because tag() returns a reference that has to outlive the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}
} // namespace

Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    return m_gameObject ? m_gameObject->name() : Object::name();
}

void Component::SetName(std::string_view name) {
    if (m_gameObject) {
        m_gameObject->SetName(name);
    } else {
        Object::SetName(name);
    }
}

const std::string& Component::tag() const {
    return m_gameObject ? m_gameObject->tag() : EmptyString();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject && m_gameObject->CompareTag(tag);
}

void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) {
        return;
    }
    // Stored ahead of the exits below, so a behaviour without an object, or on a dying one, still
    // keeps the new flag.
    m_enabled = value;
    MonoBehaviour* b = detail::Access::AsMono(this);
    GameObject* go = gameObject();
    if (!b || !go || detail::Access::Dying(go)) {
        return;
    }
    if (detail::S().wakeSuspended > 0) {
        detail::Access::SyncObject(go); // recorded; it wakes with the rest of its build
        return;
    }
    if (value) {
        // On an inactive object enabling changes only the flag; nothing wakes here.
        if (go->activeInHierarchy()) {
            detail::Access::WakeAndEnable(b);
        }
    } else if (detail::Access::Live(b)) {
        detail::Access::Disable(b);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy();
}

MonoBehaviour::~MonoBehaviour() {
    detail::UnregisterBehaviour(this);
}

} // namespace vor::engine
