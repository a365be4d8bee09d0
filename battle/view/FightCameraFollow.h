#pragma once
// The end-of-battle swing: flies the camera to a point above and behind the target, then
// circles the target for the swing's time while the game runs at 0.7 of its speed.

#include <cstdint>

#include "battle/rules/FightViewSeams.h"
#include "platform/engine/math/Vector.h"

namespace vor::Logic::Fight {

class FightCameraFollow : public IFightCameraFollow {
public:
    enum class FollowState : std::int32_t { One = 0, Two = 1 };

    void Action(float radius, engine::Vector3 vector, float time) override;

    float speed = 15.0f;
    bool actioned = false;
    FollowState state = FollowState::One;
    engine::Vector3 lastVector{};
    engine::Vector3 targetVector{};
    float realSpeed = 0.0f;
    float realTime = 0.0f;
    float timer = 0.0f;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EndSwing();
};

} // namespace vor::Logic::Fight
