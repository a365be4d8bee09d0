#pragma once
// Recording stand-ins for the view's components as the battle reaches them through its
// seams: the rig, the gesture source and the end swing.

#include <functional>
#include <vector>

#include "battle/rules/FightViewSeams.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {

// The rig: keeps the values the battle sets, records the gesture states.
class RecordingCameraController : public IFightCameraController {
public:
    void SetAngle(float angle) override {
        rotateAngle = angle;
        if (onSetAngle) {
            onSetAngle();
        }
    }
    void SetFocus(engine::Vector3 point) override { focusPoint = engine::Vector2{point.x, point.z}; }
    void SetFocusRange(engine::Vector2 center, engine::Vector2 size) override {
        rangeCenter = center;
        rangeSize = size;
    }
    void ChangedState(OperateState state) override { changed.push_back(state); }
    void ResetFollow() override { followed = nullptr; }
    void FollowTrans(engine::Transform* trans) override { followed = trans; }
    // The central area: 15 % of the screen from every edge.
    bool InHotspot(engine::Vector3 p) const override {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        return p.x >= w * 0.15f && p.x <= w * 0.85f && p.y >= h * 0.15f && p.y <= h * 0.85f;
    }
    void AccumulativeMove(engine::Vector2) override {}
    void TransitionMove(engine::Vector3) override {}
    void AccumulativeRotate(float) override {}
    void AccumulativePinch(float) override {}

    std::vector<OperateState> changed;
    engine::Vector2 rangeCenter{}, rangeSize{};
    std::function<void()> onSetAngle;
    engine::Ref<engine::Transform> followed;
};

// A gesture source the tests raise by hand.
class RecordingEventSystem : public IFightEventSystem {
public:
    engine::Vector3 ToOriginal(engine::Vector3 point) const override { return point; }
};

// The end swing; tests register it under the view's name so the battle adds it when missing.
class RecordingFollow : public IFightCameraFollow {
public:
    struct Call {
        float radius;
        engine::Vector3 point;
        float time;
    };
    void Action(float radius, engine::Vector3 point, float time) override { actions.push_back({radius, point, time}); }
    std::vector<Call> actions;
};

} // namespace vor
