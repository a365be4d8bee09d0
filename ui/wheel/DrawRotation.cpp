/*
 * Computes the angle of a wheel over time and reports it to Lua. Play resets the state, and Update
 * then takes the spin through acceleration, full speed and deceleration. The full-speed phase goes
 * on until SetDestination has named a part and the wheel is at an angle from which the braking
 * distance ends inside it. SetDestination has to follow Play, because Play withdraws the
 * permission to brake.
 */
#include "ui/wheel/DrawRotation.h"

#include <cmath>

#include "net/NetworkHost.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

// Returns at least one part: "a.b" gives two, an empty name gives one empty part, which CallByName
// ignores.
std::vector<std::string> SplitAtDots(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        parts.push_back(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

} // namespace

engine::AnimationCurve DrawRotation::DefaultCurve() {
    VOR_HOOK_AS(engine::AnimationCurve(*)(), &DrawRotation::DefaultCurve);
    engine::AnimationCurve curve;
    curve.keys = {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};
    return curve;
}

// Has to use the same clock as dt in Update, or the phase times and the angle would drift apart.
float DrawRotation::Now() const {
    VOR_HOOK(&DrawRotation::Now, this);
    return ignoreTimeScale ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void DrawRotation::Play() {
    VOR_HOOK(&DrawRotation::Play, this);
    VOR_FAIL_COND(partNum <= 0, "partNum must be above 0, not " + std::to_string(partNum));
    VOR_FAIL_COND(!std::isfinite(maxVelocity), "maxVelocity is not finite");
    started = true;
    startTime = Now();
    decelerationPermited = false;
    startDeceleration = false;
    partAngle = 360.0f / static_cast<float>(partNum);
    value = 0.0f;
    // Names are split here, so a change to either setting during a spin takes effect at the next
    // Play.
    playingCall = SplitAtDots(luaCallWhenPlaying);
    FinishedCall = SplitAtDots(luaCallWhenFinished);
}

void DrawRotation::SetDestination(int part) {
    VOR_HOOK(&DrawRotation::SetDestination, this, part);
    VOR_FAIL_COND(part < 1 || part > partNum,
                  "destination " + std::to_string(part) + " is outside 1 to " + std::to_string(partNum));
    destination = part;
    decelerationPermited = true;
}

// Replaces both callbacks; an empty optional removes the one it stands for.
void DrawRotation::SetCallBackFunc(std::optional<lua::Function> playing, std::optional<lua::Function> finished) {
    VOR_HOOK(&DrawRotation::SetCallBackFunc, this, playing, finished);
    luaPlayingCB = std::move(playing);
    luaFinishedCB = std::move(finished);
}

// Ends the spin without reporting a finish. The function references stay for the next Play, which
// also splits the names again.
void DrawRotation::Stop() {
    VOR_HOOK(&DrawRotation::Stop, this);
    started = false;
    playingCall.clear();
    FinishedCall.clear();
}

void DrawRotation::OnDisable() {
    VOR_HOOK(&DrawRotation::OnDisable, this);
    Stop();
}

void DrawRotation::CallByName(const std::vector<std::string>& name, std::initializer_list<lua::Value> args) {
    VOR_HOOK(&DrawRotation::CallByName, name, args);
    // Only "module.function": no dot or a second one names nothing.
    if (name.size() == 2) {
        Network::NetworkHost::CallMethod(name[0], name[1], args);
    }
}

void DrawRotation::Update() {
    VOR_HOOK(&DrawRotation::Update, this);
    if (!started) {
        return;
    }
    const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (startDeceleration) {
        const float distance = static_cast<float>(decelerationDistance);
        // A distance of 0 would divide by zero, so the end of the curve is used instead.
        float c = decelerationCurve.Evaluate(distance != 0.0f ? decelerationAnglePassed / distance : 1.0f);
        c = std::fmax(c, minDecelerationFactor);
        const float step = dt * c * maxVelocity;
        decelerationAnglePassed += step;
        value += step;
        if (decelerationAnglePassed > distance) {
            // Cleared before the callbacks, so that one of them may call Play. The test below then
            // sees the new spin and reports its angle 0 in this same frame.
            started = false;
            CallByName(FinishedCall, {});
            if (luaFinishedCB) {
                luaFinishedCB->Call();
            }
        }
    } else {
        const float t = Now() - startTime;
        if (t > accelerationTime) {
            value += dt * maxVelocity;
            if (decelerationPermited && t > accelerationTime + constantVelocityTime) {
                // The angle where braking from here would end. With 8 parts of 45 degrees,
                // destination 3 and distance 360, braking starts once the whole degrees of value
                // modulo 360 lie between 91 and 134. The strict comparisons keep the wheel off the
                // borders.
                const int e = (decelerationDistance + static_cast<int>(value)) % 360;
                const float at = static_cast<float>(e);
                if (partAngle * static_cast<float>(destination - 1) < at &&
                    at < partAngle * static_cast<float>(destination)) {
                    startDeceleration = true;
                    decelerationAnglePassed = 0.0f;
                }
            }
        } else if (accelerationTime > 0.0f) {
            // Skipped when accelerationTime is 0, which would divide by zero; full speed then
            // begins as soon as t is above 0.
            value += dt * accelerationCurve.Evaluate(t / accelerationTime) * maxVelocity;
        }
    }
    if (!started) {
        return;
    }
    CallByName(playingCall, {lua::Value(static_cast<double>(value))});
    if (luaPlayingCB) {
        luaPlayingCB->Call({lua::Value(static_cast<double>(value))});
    }
}

} // namespace vor
