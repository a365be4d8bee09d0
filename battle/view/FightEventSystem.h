#pragma once
// The battle's gesture recogniser: reads the touch input once per frame and publishes a
// press and a click, a long press, ship, interface and scene drags, and the two-finger turn
// and pinch. It decides nothing about ships, paths or the camera; the battle subscribes.

#include <cstdint>
#include <memory>

#include "battle/rules/FightViewSeams.h"
#include "platform/engine/math/Vector.h"

namespace vor {
class CustomInput;
}

namespace vor::Logic::Fight {

class FightEventSystem : public IFightEventSystem {
public:
    enum class DragState : std::int32_t {
        Idle = 0,
        Dragging = 1,
        DraggingSpaceship = 2,
        DraggingUI = 3,
        LongPressing = 4
    };

    FightEventSystem();
    ~FightEventSystem() override;

    engine::Vector3 ToOriginal(engine::Vector3 point) const override;

    // The turn, in degrees, of the finger that turned further about the other; finger B on a tie.
    static float AbsAngle(engine::Vector2 a, engine::Vector2 da, engine::Vector2 b, engine::Vector2 db);
    // A screen vector in units of the shorter screen side; zero on a screen without one.
    static engine::Vector2 Transition(engine::Vector2 v);

    DragState dragState() const { return _dragState; }
    OperateState operateState() const { return _operateState; }
    float fingerRadius() const { return _fingerRadius; }
    // The touch input the recogniser reads (tests inject a scripted source through it).
    CustomInput* customInput() const { return _customInput.get(); }

    bool canDragTrack = true;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetOperateState(OperateState state);
    void OneFinger();
    void EndOneFinger();
    void onDragShipStart(Core* ship, engine::Vector3 start);
    void onDragShipMove(bool end);
    void onRoateOrPinch();
    engine::Vector3 FingerPoint(engine::Vector3 p, engine::Vector3 d);
    engine::Vector3 Point() const;

    engine::Vector3 _fingerOffset{};
    engine::Vector3 _prevDragPoint{};
    DragState _dragState = DragState::Idle;
    OperateState _operateState = OperateState::Not;
    float _fingerRadius = 70.0f;
    std::unique_ptr<CustomInput> _customInput;
    float _eventChangedCoolTime = 0.0f;
};

} // namespace vor::Logic::Fight
