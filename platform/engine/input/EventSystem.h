#pragma once
// EventSystem: the interface event system's pointer tests. Interface elements are given as
// screen rectangles of scene objects (pixels, origin at the bottom left); a ray cast hits
// every active element whose rectangle holds the point, topmost (last added) first.
//
//     auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
//     es->AddRaycastTarget(button, Rect(0, 0, 100, 40));
//     EventSystem::current()->IsPointerOverGameObject();   // the mouse over an element?

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Maths.h"
#include "platform/engine/math/Rect.h"

namespace vor::engine {

class EventSystem;

struct PointerEventData {
    explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}
    EventSystem* eventSystem = nullptr;
    Vector2 position;
    int pointerId = -1;
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    float distance = 0.0f;
    Vector2 screenPosition;
};

class EventSystem : public MonoBehaviour {
public:
    // The enabled event system made current last; nullptr when none.
    static EventSystem* current();

    // The mouse pointer (pointerId -1) or a touch's position over an element.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Appends the elements under the event's position.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;

    // --- scripted interface elements ---
    void AddRaycastTarget(GameObject* element, Rect screenRect);
    void ClearRaycastTargets();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Hits(Vector2 point) const;

    struct Target {
        Ref<GameObject> element;
        Rect rect;
    };
    std::vector<Target> m_targets;
};

} // namespace vor::engine
