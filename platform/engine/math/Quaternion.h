#pragma once
// Quaternion rotations with the engine's conventions. Euler angles are in degrees and apply
// z first, then x, then y (about the fixed axes), so Euler(x, y, z) = AngleAxis(y, up) *
// AngleAxis(x, right) * AngleAxis(z, forward). == is true when the rotations (almost) match.

#include "platform/engine/math/Vector.h"

namespace vor::engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // eulerAngles().y alone, by the same steps: a heading read every frame skips the other two.
    float eulerAngleY() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }

    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // Rotation whose forward is `forward` and whose up lies in the plane of `forward` and
    // `upwards`; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vector3 operator*(Quaternion rotation, Vector3 point);
inline bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

} // namespace vor::engine
