/*
 * Provides small value types for 2, 3 and 4 floats plus two integer variants, with arithmetic as
 * free operators that return new values. Simple operations are inline here, while those with
 * several steps are only declared. Implicit conversions go towards more components or from integer
 * to float, and the ones that drop a component must be written out. The float types share one
 * tolerance scheme, in which kEpsilon serves both as the shortest length that can be normalized
 * and as the radius within which two vectors are equal.
 */
#pragma once
// Vector2, Vector3 and Vector4 with the engine's conventions: left-handed, Y up, Z forward,
// float components, == compares approximately (squared distance below 1e-10).

#include "platform/engine/math/Mathf.h"

namespace vor::engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Must stay well above float rounding noise yet below meaningful distances, since normalized()
    // and == both depend on it.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Cheaper than magnitude() for comparing lengths, as long as the limit is squared too.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    // Changes the vector in place, whereas normalized() leaves it alone; one that is too short
    // becomes zero.
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: the Min of (1, 5) and (3, 2) is (1,
    // 2). Applied over a set of points, Min and Max give the corners of their bounding box.
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to);
    // In degrees, positive for a counter-clockwise turn with x to the right and y up.
    static float SignedAngle(Vector2 from, Vector2 to);

    // Valid indices are 0 and 1; there is no range check, and any value other than 0 selects y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
// Multiplies component by component, like Scale; it is not a dot product. Vector3 has no such
// operator, so there Scale must be called by name.
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
// Approximate equality isn't transitive: x values 0, 0.000008 and 0.000016 match pairwise in
// sequence, but the first and last don't. That makes it unsuitable for keys in hashed or ordered
// containers. A NaN component fails the < test, so such a vector doesn't equal even itself.
inline bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

// Used for points, directions and scales alike; nothing in the type tells them apart, so the
// caller must pick the matching transform, for example one that leaves out translation for a
// direction.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    // Compared by Angle with the product of the two lengths, not with one length, hence far
    // smaller than kEpsilon: two vectors of length 1e-8 give 1e-16 and count as having no angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit, so a Vector2 can be mixed into Vector3 arithmetic with z as 0: (1, 2, 3) +
    // Vector2(1, 1) is (2, 3, 3). The way back is explicit because it discards z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector, or zero for vectors shorter than 1e-5. Inline: the battle normalises in
    // its per-ship loops.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > kEpsilon ? Vector3{x / m, y / m, z / m} : Vector3{0.0f, 0.0f, 0.0f};
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with a length equal to the product of their lengths and the
    // sine of the angle between them, so parallel inputs give zero. Order matters: Cross(right,
    // up) is forward and Cross(up, right) is back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // t isn't limited here: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Turns the direction and blends the length separately, with t clamped to 0..1. Use Lerp for
    // positions, since this treats a and b as arrows from the origin.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // The turn limit is in radians, although Angle and SignedAngle return degrees and
    // Quaternion::RotateTowards takes degrees. The length limit is separate, so a value of 0 there
    // keeps the current length.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    // currentVelocity is both read and written. Keep one variable per smoothed value between calls
    // and start it at zero for a start from rest; sharing it would mix the motions.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part of v along planeNormal, leaving what lies in the plane through the origin;
    // the normal needn't have unit length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    // Unsigned angle in degrees between two directions; 0 when either is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, signed by the side of `axis` the rotation turns around.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

    // Indices 0, 1 and 2 map to x, y and z; others aren't checked and also select z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
// Tests the straight-line distance, not each component alone: a difference of 0.000008 in both x
// and y adds up to about 0.0000113 and counts as unequal.
inline bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}
inline bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

// Holds homogeneous coordinates or any four floats, such as a matrix row or column. w starts at 0
// here, whereas a default Quaternion has w = 1.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The default w of 0 marks a direction, which a matrix's translation column doesn't affect.
    // Pass 1 explicitly for a point, or the translation is lost.
    constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a projected point must be divided by w first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const;
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Clamps t itself, as Vector4 has no unclamped counterpart.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// w counts like the other components, so (1, 2, 3, 0) and (1, 2, 3, 1) differ.
inline bool operator==(Vector4 a, Vector4 b) {
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
inline bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

// Integer pair with exact equality, unlike the float vectors. No integer arithmetic is defined:
// adding two of these converts both to Vector2 and yields a Vector2.
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Floats hold integers exactly only up to 16777216; 16777217 already rounds, so larger
    // coordinates can collapse together after conversion.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

// Three-component counterpart of Vector2Int: exact when compared with its own kind, but compared
// with a Vector3 it is converted first and the approximate test applies.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};

} // namespace vor::engine
