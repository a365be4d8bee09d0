/*
 * Implements the vector operations that need square roots, angles or several steps; the simple
 * arithmetic they use is inline in the header. Lengths are checked before dividing, so zero
 * vectors get a defined result instead of NaN. The clamped interpolations limit t and pass it to
 * their unclamped forms, and Vector3::RotateTowards combines Slerp for direction with a separate
 * step for length. Nothing is kept between calls; SmoothDamp carries its state in the caller's
 * velocity.
 */
#include "platform/engine/math/Vector.h"

namespace vor::engine {

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > kEpsilon ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    // Comparing squares saves a root until a step is needed. The sign test stops a limit of -5
    // from being squared to 25 and snapping to the target; a negative limit moves away instead.
    // From (0, 0) to (3, 4) with limit 2, the result is (1.2, 1.6).
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    // The root is taken only for vectors that are too long: (6, 8) limited to 5 has 100 > 25 and
    // becomes (3, 4).
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
        return v / Mathf::Sqrt(sq) * maxLength;
    }
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can take the quotient of parallel vectors just past 1, where Acos would give NaN.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product is positive for a counter-clockwise turn with x right and y up, so
    // right to up is +90.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude();
    float mb = b.magnitude();
    // A near-zero vector has no direction to turn from or to, so the blend is linear.
    if (ma < kEpsilon || mb < kEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    Vector3 na = a / ma;
    Vector3 nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = Mathf::Acos(dot) * t;
    // Removing the part of nb along na leaves the perpendicular that, with na, spans the plane of
    // the arc.
    Vector3 relative = nb - na * dot;
    if (relative.sqrMagnitude() < 1e-12f) {
        return LerpUnclamped(a, b, t); // (anti)parallel: no unique arc
    }
    relative = relative.normalized();
    // Length is blended apart from direction: halfway from (2, 0, 0) to (0, 4, 0) is 45 degrees
    // round at length 3, about (2.12, 2.12, 0).
    float length = Mathf::LerpUnclamped(ma, mb, t);
    return (na * Mathf::Cos(theta) + relative * Mathf::Sin(theta)) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float mc = current.magnitude();
    float mt = target.magnitude();
    if (mc < kEpsilon || mt < kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    float angle = Mathf::Acos(Mathf::Clamp(Dot(current / mc, target / mt), -1.0f, 1.0f));
    float length = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    // Directions already match, and dividing by the angle below would be unstable, so only the
    // length changes.
    if (angle < 1e-6f) {
        return target / mt * length;
    }
    // Slerp clamps t, so a negative maxRadiansDelta produces no turn.
    float t = Mathf::Min(1.0f, maxRadiansDelta / angle);
    return Slerp(current / mc, target / mt, t).normalized() * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 0.3683 against 0.3679.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    // Limiting the distance caps the speed by pulling the working target closer; originalTarget
    // keeps the real one for the overshoot test.
    target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : zero();
    }
    return output;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
        return v / Mathf::Sqrt(sq) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) {
        return zero();
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives
    // 1.5 × (2, 0, 0) = (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A near-zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

// Assumes inNormal has unit length: (1, -1, 0) against up becomes (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) {
        return 0.0f;
    }
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    // Swapping from and to flips the cross product and so the sign: forward to right about up is
    // +90, right to forward is -90.
    return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector4 Vector4::normalized() const {
    float m = magnitude();
    return m > kEpsilon ? *this / m : zero();
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

} // namespace vor::engine
