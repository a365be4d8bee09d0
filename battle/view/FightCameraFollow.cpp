/*
 * Action fixes a vantage point near the target and slows the game, and LateUpdate then moves the
 * camera in two phases, first the flight to that point and then the circling. Motion and timer use
 * unscaled time, so the slowed game does not slow the camera. While `actioned` is set the time
 * scale is lowered, and each way out goes through EndSwing to restore it.
 */
#include "battle/view/FightCameraFollow.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kSwingTimeScale = 0.7f;
constexpr float kArrived = 0.25f;
constexpr float kYawPerStep = 5.0f;

} // namespace

void FightCameraFollow::Action(float radius, engine::Vector3 vector, float time) {
    VOR_HOOK(&FightCameraFollow::Action, this, radius, vector, time);
    actioned = true;
    realTime = time;
    // A shorter swing moves faster: a speed of 15 over 3 seconds gives 5.
    realSpeed = time > 0.0f ? speed / time : 0.0f;
    targetVector = vector;
    timer = 0.0f;
    // Only the level part of the direction is used. With a radius of 10 and a direction of (0.6,
    // 0.8, 0), the point lies 48 out and 40 above the target.
    engine::Vector3 d = (transform()->position() - vector).normalized();
    lastVector =
        vector + engine::Vector3{d.x, 0.0f, d.z} * (radius * 8.0f) + engine::Vector3{0.0f, radius * 4.0f, 0.0f};
    state = FollowState::One;
    engine::Time::SetTimeScale(kSwingTimeScale);
    ui::ScreenLog::Write("FightCameraFollow: swing");
    if (time <= 0.0f) {
        EndSwing(); // nothing to circle
    }
}

void FightCameraFollow::EndSwing() {
    VOR_HOOK(&FightCameraFollow::EndSwing, this);
    actioned = false;
    engine::Time::SetTimeScale(1.0f);
    ui::ScreenLog::Write("FightCameraFollow: swing end");
}

void FightCameraFollow::LateUpdate() {
    VOR_HOOK(&FightCameraFollow::LateUpdate, this);
    if (!actioned) {
        return;
    }
    engine::Transform* t = transform();
    const float step = engine::Time::unscaledDeltaTime() * realSpeed;
    if (state == FollowState::One) {
        const engine::Vector3 position = engine::Vector3::Lerp(t->position(), lastVector, step);
        const engine::Quaternion facing = engine::Quaternion::LookRotation(targetVector - position);
        // Easing only ever approaches the point, so the last stretch is snapped.
        if (engine::Vector3::Distance(position, lastVector) < kArrived) {
            t->SetPositionAndRotation(lastVector, facing);
            state = FollowState::Two;
        } else {
            t->SetPositionAndRotation(position, engine::Quaternion::Slerp(t->rotation(), facing, step));
        }
        return;
    }
    engine::Vector3 euler = t->eulerAngles();
    // The yaw falls by 5 times `speed` over the whole swing, about 75 degrees at the default,
    // whatever its time.
    euler.y -= kYawPerStep * step;
    const engine::Quaternion rotation = engine::Quaternion::Euler(euler);
    const float distance = (lastVector - targetVector).magnitude();
    t->SetPositionAndRotation(targetVector - (rotation * engine::Vector3::forward()) * distance, rotation);
    // Counts the circling only, not the flight.
    timer += engine::Time::unscaledDeltaTime();
    if (timer > realTime) {
        EndSwing();
    }
}

// A swing cut short (the scene goes at the battle's end) must not leave the game slowed.
void FightCameraFollow::OnDisable() {
    VOR_HOOK(&FightCameraFollow::OnDisable, this);
    if (actioned) {
        EndSwing();
    }
}

void FightCameraFollow::OnDestroy() {
    VOR_HOOK(&FightCameraFollow::OnDestroy, this);
    // Already false if OnDisable has ended the swing.
    if (actioned) {
        EndSwing();
    }
}

} // namespace vor::Logic::Fight
