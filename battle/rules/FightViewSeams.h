#pragma once
// The battle view's components as the battle reaches them: the camera rig, the gesture
// source, the view camera and the end swing (interfaces the view's classes derive from and
// the battle finds among its children), and the visual-aid managers (bases that keep the
// state the battle reads and otherwise do nothing).

#include "battle/rules/Aux.h"
#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IPathRendererManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/CoreList.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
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

// The battle camera rig: places the camera over a focus point on the ground plane. The
// battle sets the public fields and forwards the camera gestures here.
class IFightCameraController : public engine::MonoBehaviour {
public:
    virtual void SetAngle(float angle) = 0;
    virtual void SetFocus(engine::Vector3 point) = 0;
    virtual void SetFocusRange(engine::Vector2 center, engine::Vector2 size) = 0;
    virtual void ChangedState(OperateState opState) = 0;
    // Touch control: following, edge scrolling and the camera gestures.
    virtual void ResetFollow() = 0;
    virtual void FollowTrans(engine::Transform* trans) = 0;
    // The screen point lies in the central area, away from the edges that scroll.
    virtual bool InHotspot(engine::Vector3 screenPoint) const = 0;
    virtual void AccumulativeMove(engine::Vector2 delta) = 0;
    virtual void TransitionMove(engine::Vector3 delta) = 0;
    virtual void AccumulativeRotate(float value) = 0;
    virtual void AccumulativePinch(float value) = 0;

    engine::Vector2 focusPoint{};
    bool useRotation = true;
    bool useMove = true;
    bool useZoom = true;
    float rotateAngle = 0.0f; // degrees
};

// The gesture recogniser: turns the frame's touches into the battle's gestures, each a
// multicast event. The battle subscribes and switches it through the three flags.
class IFightEventSystem : public engine::MonoBehaviour {
public:
    // A point reported by a ship drag back to the finger's own screen position.
    virtual engine::Vector3 ToOriginal(engine::Vector3 point) const = 0;

    FightInputEvent<OperateState> OnChangedState;
    FightInputEvent<engine::Vector3> OnPress;
    FightInputEvent<engine::Vector3> OnClick;
    FightInputEvent<engine::Vector3> OnLongPressStart;
    FightInputEvent<engine::Vector3> OnLongPress;
    FightInputEvent<engine::Vector3> OnLongPressEnd;
    // The picked ship and the drag's start point.
    FightInputEvent<Core*, engine::Vector3> OnDragSpaceshipStart;
    FightInputEvent<engine::Vector3> OnDragSpaceship;
    FightInputEvent<engine::Vector3> OnDragSpaceshipEnd;
    FightInputEvent<engine::Vector3> OnDragUIStart;
    FightInputEvent<engine::Vector3> OnDragMoveUI;
    FightInputEvent<engine::Vector3> OnDragRotateUI;
    FightInputEvent<engine::Vector3> OnDragUI;
    FightInputEvent<engine::Vector3> OnDragUIEnd;
    FightInputEvent<engine::Vector3> OnDragCamera;
    FightInputEvent<float> OnRoateCamera;
    FightInputEvent<float> OnPinchCamera;
    FightInputEvent<> OnClickScreen;

    bool isUseEvent = true;
    bool isDragingMove = false;
    bool isDragingRotate = false;
};

// The view camera: hands the battle camera to a camera path that keeps facing a ship.
class IFightCameraViewer : public engine::MonoBehaviour {
public:
    using Before = std::function<void(bool)>;
    using After = std::function<void(bool, bool)>;
    using Suspend = std::function<engine::Transform*(engine::Transform*)>;

    virtual void SetViewCamera(engine::Camera* camera) = 0;
    virtual void SetCallbackFunc(Before before, After after, Suspend suspend) = 0;
    virtual void SetViewTransform(engine::Transform* trans, std::int32_t radius, bool enableFind, bool uiState) = 0;
    virtual void ChangeViewTransform(engine::Transform* trans, std::int32_t radius) = 0;
    virtual void UnSetViewTransform(bool uiState) = 0;
    virtual bool IsViewPathing() const = 0;
};

// Swings the camera round a point for the end of the battle; a component on the camera's
// object, added by its registered name "FightCameraFollow" when missing.
class IFightCameraFollow : public engine::MonoBehaviour {
public:
    // Starts the swing over `time` seconds; the engine's time scale goes to 0.7 meanwhile.
    virtual void Action(float radius, engine::Vector3 point, float time) = 0;
};

} // namespace vor
