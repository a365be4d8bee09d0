/*
 * Tests screen points against a list of element rectangles that callers fill and clear themselves.
 * Pointer queries take the position from Input and stop at the first hit, while the ray cast
 * collects every hit. Enabling a system makes it the shared current one.
 */
#include "platform/engine/input/EventSystem.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"

namespace vor::engine {
namespace {

Ref<EventSystem> g_current;

} // namespace

EventSystem* EventSystem::current() {
    return g_current.get();
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(-1);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) {
        return Hits(Vector2(Input::mousePosition()));
    }
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == pointerId) {
            return Hits(t.position);
        }
    }
    return false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
    // Walked backwards so that the target added last comes out first; results already in the
    // vector stay ahead of these.
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        GameObject* go = it->element.get();
        if (go != nullptr && go->activeInHierarchy() && it->rect.Contains(eventData.position)) {
            raycastResults.push_back({go, 0.0f, eventData.position});
        }
    }
}

void EventSystem::AddRaycastTarget(GameObject* element, Rect screenRect) {
    m_targets.push_back({element, screenRect});
}

void EventSystem::ClearRaycastTargets() {
    m_targets.clear();
}

void EventSystem::OnEnable() {
    g_current = this;
}

void EventSystem::OnDisable() {
    // Another system may have been enabled since and become current; disabling this one must leave
    // it in place.
    if (g_current.get() == this) {
        g_current.reset();
    }
}

bool EventSystem::Hits(Vector2 point) const {
    for (const Target& t : m_targets) {
        GameObject* go = t.element.get();
        if (go != nullptr && go->activeInHierarchy() && t.rect.Contains(point)) {
            return true;
        }
    }
    return false;
}

} // namespace vor::engine
