/*
 * Turns the polled touch input into gesture events through two nested states. Update picks the
 * operate state from the number of touching points, and within Single the drag state remembers
 * what the one finger is doing. Ship drags are published with a lag that keeps the point behind
 * the finger, and ToOriginal undoes it. Awake has to run before Update, because it creates the
 * input reader and sets the lag radius.
 */
#include "battle/view/FightEventSystem.h"

#include <cmath>

#include "battle/core/Selection.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/view/FightCameraController.h"
#include "core/input/CustomInput.h"
#include "core/util/HelpTools.h"
#include "platform/engine/core/Screen.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kCoolTime = 0.2f;     // seconds of silence after gestures come back
constexpr float kRadiusPerDpi = 0.3f; // the ship-drag lag, per dot per inch

engine::Vector3 At0(engine::Vector2 v) {
    return engine::Vector3{v.x, v.y, 0.0f};
}

// The turn of a finger at p moving by d about the other finger at o, folded into 0..90.
float TurnAbout(engine::Vector2 p, engine::Vector2 d, engine::Vector2 o) {
    if (d.x == 0.0f && d.y == 0.0f) {
        return 0.0f;
    }
    float angle = engine::Vector2::Angle(p - o, p + d - o);
    // A finger that jumps across the other one, giving 170 degrees, counts as a turn of 10.
    if (angle > 90.0f) {
        angle = 180.0f - angle;
    }
    return angle;
}

// The angle carries no direction, so the cross product of the arm before and after the move
// supplies it: with y pointing up, a counterclockwise turn is positive.
float Signed(float angle, engine::Vector2 p, engine::Vector2 d, engine::Vector2 o) {
    const engine::Vector3 cross = engine::Vector3::Cross(At0(p - o), At0(p + d - o));
    return cross.z > 0.0f ? angle : -angle;
}

} // namespace

FightEventSystem::FightEventSystem() = default;
FightEventSystem::~FightEventSystem() = default;

void FightEventSystem::Awake() {
    VOR_HOOK(&FightEventSystem::Awake, this);
    _customInput = std::make_unique<CustomInput>(this);
    // At 200 dpi the lag is at most 60 pixels; a dpi of 0 gives radius 0, and FingerPoint then
    // returns the finger itself.
    _fingerRadius = engine::Screen::dpi() * kRadiusPerDpi;
}

// FingerPoint returns the finger minus the offset, so adding the offset gives the finger back, as
// long as no later drag step has changed it.
engine::Vector3 FightEventSystem::ToOriginal(engine::Vector3 point) const {
    VOR_HOOK(&FightEventSystem::ToOriginal, this, point);
    return point + _fingerOffset;
}

engine::Vector3 FightEventSystem::Point() const {
    VOR_HOOK(&FightEventSystem::Point, this);
    return At0(_customInput->GetPoint(0));
}

void FightEventSystem::SetOperateState(OperateState state) {
    VOR_HOOK(&FightEventSystem::SetOperateState, this, state);
    _operateState = state;
    OnChangedState.Invoke(state);
}

void FightEventSystem::Update() {
    VOR_HOOK(&FightEventSystem::Update, this);
    if (!isUseEvent) {
        // Restarting the timer in each frame with gestures off makes the silence begin when they
        // return. The operate and drag states stay as they are.
        _eventChangedCoolTime = 0.0f;
        if (_customInput->GetUp()) {
            OnClickScreen.Invoke();
        }
        return;
    }
    // At 0.06 s a frame, three frames reach 0.18 and stay silent; the fourth reaches 0.24 and
    // reads the input.
    _eventChangedCoolTime += FightTime::unscaledDeltaTime();
    if (_eventChangedCoolTime < kCoolTime) {
        return;
    }
    _customInput->UpdateInput();
    const int n = _customInput->PointCount();
    // A change of state uses up the frame: the new state's handler first runs on the next Update.
    // Going from one finger to two passes through Not, which ends the single gesture before the
    // pair begins.
    switch (_operateState) {
    case OperateState::Not:
        if (n > 1) {
            isDragingMove = false;
            isDragingRotate = false;
            SetOperateState(OperateState::Multiply);
        } else if (n == 1) {
            _dragState = DragState::Idle;
            SetOperateState(OperateState::Single);
        }
        break;
    case OperateState::Multiply:
        if (n > 1) {
            onRoateOrPinch();
        } else {
            SetOperateState(OperateState::Not);
        }
        break;
    case OperateState::Single:
        if (n == 1) {
            OneFinger();
        } else {
            EndOneFinger();
        }
        break;
    }
}

// Runs when the count is no longer one, so a second finger ends the gesture just as a release
// does. The drag state selects the closing event; a camera drag has none.
void FightEventSystem::EndOneFinger() {
    VOR_HOOK(&FightEventSystem::EndOneFinger, this);
    switch (_dragState) {
    case DragState::Idle:
        OnClick.Invoke(Point());
        break;
    case DragState::DraggingSpaceship:
        onDragShipMove(true);
        break;
    case DragState::DraggingUI:
        OnDragUIEnd.Invoke(Point());
        break;
    case DragState::LongPressing:
        OnLongPressEnd.Invoke(Point());
        break;
    case DragState::Dragging:
        break;
    }
    _dragState = DragState::Idle;
    SetOperateState(OperateState::Not);
}

void FightEventSystem::OneFinger() {
    VOR_HOOK(&FightEventSystem::OneFinger, this);
    CustomInput& input = *_customInput;
    if (input.IsPressed()) {
        OnPress.Invoke(Point());
    }
    if (input.IsLongPressed()) {
        if (_dragState == DragState::Idle) {
            OnLongPressStart.Invoke(Point());
            _dragState = DragState::LongPressing;
        } else {
            OnLongPress.Invoke(Point());
        }
        return;
    }
    // The target is chosen at the drag's start point, and later frames only follow _dragState. The
    // interface wins over a ship, and a dead ship counts as empty scene, so that drag turns to the
    // camera.
    if (input.IsDragStarted() && !input.IsDragging()) {
        const engine::Vector3 start = At0(input.DragStartPoint());
        if (Common::HelpTools::IsOverUI() || Selection::IsMouseInUI(start)) {
            OnDragUIStart.Invoke(start);
            _dragState = DragState::DraggingUI;
            return;
        }
        Core* ship = Selection::ImmediatelyPickShip(start);
        if (ship != nullptr && !ship->IsDead()) {
            onDragShipStart(ship, start);
            _dragState = DragState::DraggingSpaceship;
        } else {
            _dragState = DragState::Dragging;
        }
        return;
    }
    if (!input.IsDragging()) {
        return;
    }
    // Tested before IsDragMoving, so a resting finger still reaches onDragShipMove.
    if (_dragState == DragState::DraggingSpaceship) {
        onDragShipMove(false);
        return;
    }
    if (!input.IsDragMoving()) {
        return;
    }
    if (_dragState == DragState::DraggingUI) {
        if (isDragingMove) {
            OnDragMoveUI.Invoke(Point());
        }
        if (isDragingRotate) {
            OnDragRotateUI.Invoke(Point());
        }
        OnDragUI.Invoke(Point());
    } else if (_dragState == DragState::Dragging) {
        OnDragCamera.Invoke(At0(input.GetPointDelta(0)));
    }
}

void FightEventSystem::onDragShipStart(Core* ship, engine::Vector3 start) {
    VOR_HOOK(&FightEventSystem::onDragShipStart, this, ship, start);
    // Only the tracking is skipped: the caller still enters DraggingSpaceship, so the camera does
    // not take over the drag.
    if (!canDragTrack) {
        return;
    }
    _fingerOffset = engine::Vector3{};
    _prevDragPoint = start;
    OnDragSpaceshipStart.Invoke(ship, start);
}

void FightEventSystem::onDragShipMove(bool end) {
    VOR_HOOK(&FightEventSystem::onDragShipMove, this, end);
    if (!canDragTrack) {
        return;
    }
    const engine::Vector3 p = Point();
    const engine::Vector3 d = p - _prevDragPoint;
    _prevDragPoint = p;
    FightInputEvent<engine::Vector3>& event = end ? OnDragSpaceshipEnd : OnDragSpaceship;
    // The lag advances only while someone listens.
    if (event.Count() > 0) {
        event.Invoke(FingerPoint(p, d));
    }
}

// Adds up finger travel and cuts it to the lag radius. With radius 60, a drag of 40 pixels gives
// offset 40 and the point stays at the start; 40 more give 80, cut to 60, and the point has moved
// 20.
engine::Vector3 FightEventSystem::FingerPoint(engine::Vector3 p, engine::Vector3 d) {
    VOR_HOOK(&FightEventSystem::FingerPoint, this, p, d);
    _fingerOffset = _fingerOffset + d;
    const float length = _fingerOffset.magnitude();
    if (length > _fingerRadius) {
        _fingerOffset = _fingerOffset * (_fingerRadius / length);
    }
    return p - _fingerOffset;
}

void FightEventSystem::onRoateOrPinch() {
    VOR_HOOK(&FightEventSystem::onRoateOrPinch, this);
    CustomInput& input = *_customInput;
    const engine::Vector2 a = input.GetPoint(0);
    const engine::Vector2 b = input.GetPoint(1);
    const engine::Vector2 da = input.GetPointDelta(0);
    const engine::Vector2 db = input.GetPointDelta(1);
    const float angle = AbsAngle(a, da, b, db);
    const engine::Vector2 ta = Transition(da);
    const engine::Vector2 tb = Transition(db);
    // u points from b to a, so pa and pb are each positive when their finger moves away from the
    // other. With a to the right of b, ta (0.01, 0) and tb zero, q is 0.01 and the event carries
    // -0.01: spreading is negative. Coincident fingers leave u zero and so no pinch.
    engine::Vector2 u = a - b;
    const float length = u.magnitude();
    u = length > 0.0f ? u * (1.0f / length) : engine::Vector2{};
    const float pa = engine::Vector2::Dot(ta, u);
    const float pb = engine::Vector2::Dot(tb, u * -1.0f);
    const float q = std::fabs(pb) > std::fabs(pa) ? pb : pa;
    OnRoateCamera.Invoke(angle);
    OnPinchCamera.Invoke(-q);
}

float FightEventSystem::AbsAngle(engine::Vector2 a, engine::Vector2 da, engine::Vector2 b, engine::Vector2 db) {
    VOR_HOOK(&FightEventSystem::AbsAngle, a, da, b, db);
    if (a == b) {
        return 0.0f;
    }
    const float alpha = TurnAbout(a, da, b);
    const float beta = TurnAbout(b, db, a);
    if (alpha > beta) {
        return Signed(alpha, a, da, b);
    }
    // Here alpha is no greater than beta, so a zero beta means neither finger turned.
    if (beta == 0.0f) {
        return 0.0f;
    }
    return Signed(beta, b, db, a);
}

engine::Vector2 FightEventSystem::Transition(engine::Vector2 v) {
    VOR_HOOK(&FightEventSystem::Transition, v);
    return FightCameraController::Transition(v); // one rule for the gestures and the rig
}

} // namespace vor::Logic::Fight
