#pragma once
// DrawRotation: the spin of a prize wheel of `partNum` equal parts. It accelerates along a
// curve, spins at full speed, and once the winning part is named decelerates along a second
// curve so the wheel rests inside that part. It turns nothing itself: each frame it reports the
// angle turned so far to Lua (by "module.function" name and by function reference), and the end.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/lua/Value.h"

namespace vor {

class DrawRotation : public engine::MonoBehaviour {
public:
    static engine::AnimationCurve DefaultCurve();

    float accelerationTime = 0.0f;
    engine::AnimationCurve accelerationCurve = DefaultCurve();
    float maxVelocity = 360.0f;
    float constantVelocityTime = 1.0f;
    int decelerationDistance = 360;
    engine::AnimationCurve decelerationCurve = DefaultCurve();
    int partNum = 14;
    bool ignoreTimeScale = true;
    std::string luaCallWhenPlaying;
    std::string luaCallWhenFinished;
    int destination = 0;
    bool started = false;
    bool decelerationPermited = false;
    bool startDeceleration = false;
    float startTime = 0.0f;
    float decelerationAnglePassed = 0.0f;
    float partAngle = 360.0f / 14.0f;
    std::vector<std::string> playingCall;
    std::vector<std::string> FinishedCall;
    std::optional<lua::Function> luaPlayingCB;
    std::optional<lua::Function> luaFinishedCB;
    // Each deceleration step turns at least this fraction of full speed, so a curve that
    // starts at 0 (the default one) still ends.
    float minDecelerationFactor = 0.01f;

    void Play();
    void Stop();
    void SetDestination(int part);
    void SetCallBackFunc(std::optional<lua::Function> playing, std::optional<lua::Function> finished);
    float Value() const { return value; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float Now() const;
    static void CallByName(const std::vector<std::string>& name, std::initializer_list<lua::Value> args);

    float value = 0.0f;
};

} // namespace vor
