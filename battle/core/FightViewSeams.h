#pragma once
// The battle view's components as the battle reaches them: the camera controller, the
// gesture source, the ship-view driver, the end-flight follower and the visual-aid managers.
// The view sits above the battle; it derives from these and overrides what it draws. The
// bases keep the state the battle reads and otherwise do nothing.

#include "battle/core/Aux.h"
#include "battle/core/IAssistRendererManager.h"
#include "battle/core/IPathRendererManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/ships/CoreList.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/events/Delegate.h"

namespace vor {

class Core;
class ShipCore;
class DeviceData;
namespace engine {
class Camera;
}

enum class OperateState : std::int32_t { Not = 0, Single = 1, Multiply = 2 };

// A multicast input event: handlers run in the order added; removal takes the last match.
template <class... T> class FightInputEvent {
public:
    void Add(events::Delegate<T...> handler) { m_handlers.push_back(std::move(handler)); }
    void Remove(const events::Delegate<T...>& handler) {
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
            if (*it == handler) {
                m_handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    void Invoke(const T&... args) const {
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            m_handlers[i](args...);
        }
    }
    std::size_t Count() const { return m_handlers.size(); }

private:
    std::vector<events::Delegate<T...>> m_handlers;
};

class FightCameraController : public engine::MonoBehaviour {
public:
    virtual void SetAngle(float angle) { rotateAngle = angle; }
    virtual void SetFocus(engine::Vector3 point) { focusPoint = engine::Vector2{point.x, point.z}; }
    virtual void SetFocusRange(engine::Vector2 center, engine::Vector2 size) { (void)center, (void)size; }
    virtual void ChangedState(OperateState opState) { (void)opState; }
    // Touch control: following, edge scrolling and the camera gestures.
    virtual void ResetFollow() { followTarget = nullptr; }
    virtual void FollowTrans(engine::Transform* trans) { followTarget = trans; }
    // At least 15 % of the screen from every edge.
    virtual bool InHotspot(engine::Vector3 screenPoint) const;
    virtual void AccumulativeMove(engine::Vector2 delta) { (void)delta; }
    virtual void TransitionMove(engine::Vector3 delta) { (void)delta; }
    virtual void AccumulativeRotate(float value) { (void)value; }
    virtual void AccumulativePinch(float value) { (void)value; }

    engine::Vector2 focusPoint{};
    bool useRotation = true;
    bool useMove = true;
    bool useZoom = true;
    float rotateAngle = 0.0f; // degrees
    engine::Ref<engine::Transform> followTarget;
};

class FightEventSystem : public engine::MonoBehaviour {
public:
    FightInputEvent<engine::Vector3> OnClick;
    FightInputEvent<engine::Vector3> OnPress;
    FightInputEvent<Core*, engine::Vector3> OnDragSpaceshipStart;
    FightInputEvent<engine::Vector3> OnDragSpaceship;
    FightInputEvent<engine::Vector3> OnDragSpaceshipEnd;
    FightInputEvent<engine::Vector3> OnDragCamera;
    FightInputEvent<float> OnRoateCamera;
    FightInputEvent<float> OnPinchCamera;
    FightInputEvent<engine::Vector3> OnDragUIStart;
    FightInputEvent<engine::Vector3> OnDragUI;
    FightInputEvent<engine::Vector3> OnDragUIEnd;
    FightInputEvent<engine::Vector3> OnDragMoveUI;
    FightInputEvent<engine::Vector3> OnDragRotateUI;
    FightInputEvent<engine::Vector3> OnLongPressStart;
    FightInputEvent<OperateState> OnChangedState;

    bool isUseEvent = true;
    bool isDragingMove = false;
    bool isDragingRotate = false;
};

class FightCameraViewer : public engine::MonoBehaviour {
public:
    using Before = std::function<void(bool)>;
    using After = std::function<void(bool, bool)>;
    using Suspend = std::function<engine::Transform*(engine::Transform*)>;

    virtual void SetViewCamera(engine::Camera* camera) { (void)camera; }
    virtual void SetCallbackFunc(Before before, After after, Suspend suspend) {
        m_before = std::move(before);
        m_after = std::move(after);
        m_suspend = std::move(suspend);
    }
    virtual void SetViewTransform(engine::Transform* trans, std::int32_t radius, bool enableFind, bool uiState) {
        (void)trans, (void)radius, (void)enableFind, (void)uiState;
    }
    virtual void ChangeViewTransform(engine::Transform* trans, std::int32_t radius) { (void)trans, (void)radius; }
    virtual void UnSetViewTransform(bool uiState) { (void)uiState; }
    virtual bool IsViewPathing() const { return false; }

    // The chooser of the next ship to show (none until the battle hands one over).
    const Suspend& SuspendFunc() const { return m_suspend; }

protected:
    Before m_before;
    After m_after;
    Suspend m_suspend;
};

// Swings the camera towards a point for the end of the battle.
class FightCameraFollow : public engine::MonoBehaviour {
public:
    // Starts the swing over `time` seconds; the engine's time scale goes to 0.7 meanwhile.
    virtual void Action(float radius, engine::Vector3 point, float time);
};

} // namespace vor
