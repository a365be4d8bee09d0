/*
 * Builds quaternions from Euler angles, an angle and axis, or directions, reads those forms back,
 * and blends, turns and applies rotations. The conversions pass through elements of the equivalent
 * rotation matrix or through half-angle sines and cosines, both of which assume unit length, so
 * results and inputs are renormalized at many steps. The blending methods treat q and -q as the
 * same rotation and flip one sign to take the shorter arc. RotateTowards is built on Angle and
 * SlerpUnclamped, and LookRotation falls back on FromToRotation. Degenerate input such as a zero
 * axis or direction yields identity.
 */
#include "platform/engine/math/Quaternion.h"

namespace vor::engine {

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added; mapping that to 0
    // keeps the result in [0, 360).
    return d >= 360.0f ? 0.0f : d;
}

// Rotation from an orthonormal basis given as columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // For a unit quaternion trace + 1 is 4w², so s is 4w, and the other components come from
    // dividing by it. When the trace isn't positive, w may be near zero, so the branches below
    // solve first for the component with the largest diagonal element. A half turn about y has
    // diagonal (-1, 1, -1) and trace -1; the m11 branch gets s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half the angle: Euler(0, 90, 0) uses 45 degrees
    // and gives about (0, 0.707, 0, 0.707).
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx));
    Quaternion qy(0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy));
    Quaternion qz(0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz));
    return qy * qx * qz;
}

namespace {

// Elements of the rotation matrix R = Ry * Rx * Rz that carry the three angles, of a
// normalized q. sx is the sine of the x angle; at |sx| near 1 (looking straight up or down)
// y and z turn about the same axis and it all goes in y.
float EulerSinX(Quaternion q) {
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // In R, m12 is -sin(x). Rounding can push it slightly past 1, where Asin would return NaN,
    // hence the clamp.
    return Mathf::Clamp(-m12, -1.0f, 1.0f);
}

// The limit lies about a quarter degree from vertical. EulerY and eulerAngles() must both decide
// through this test, or y and z would come from different cases.
bool EulerGimbalFree(float sx) {
    return Mathf::Abs(sx) < 0.99999f;
}

float EulerY(Quaternion q, float sx) {
    if (EulerGimbalFree(sx)) {
        // m02 is sin(y)cos(x) and m22 is cos(y)cos(x). As x lies within ±90 degrees, cos(x) is
        // positive and cancels inside Atan2.
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        return Mathf::Atan2(m02, m22);
    }
    // With z taken as 0, m00 is cos(y) and m20 is -sin(y), which still define y when cos(x)
    // vanishes.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    return Mathf::Atan2(-m20, m00);
}

} // namespace

// Returns angles that rebuild the same rotation, not necessarily those passed to Euler: Asin
// limits x to ±90 degrees before wrapping, so Euler(100, 0, 0) reads back as about (80, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float sx = EulerSinX(q);
    float x = Mathf::Asin(sx);
    float y = EulerY(q, sx);
    float z = 0.0f;
    if (EulerGimbalFree(sx)) {
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        z = Mathf::Atan2(m10, m11);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

float Quaternion::eulerAngleY() const {
    Quaternion q = normalized();
    return Wrap360(EulerY(q, EulerSinX(q)) * Mathf::Rad2Deg);
}

// The axis may have any length, since it is normalized here; one shorter than 1e-5 gives identity.
Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    float m = axis.magnitude();
    if (m < Vector3::kEpsilon) {
        return identity();
    }
    Vector3 n = axis / m;
    float h = angleDegrees * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(h);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(h)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Negating all four components keeps the rotation but makes w non-negative, so the angle is at
    // most 180. A turn of 270 about up is reported as 90 about down.
    if (q.w < 0.0f) {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDegrees = 2.0f * Mathf::Acos(w) * Mathf::Rad2Deg;
    // s is the sine of the half angle, which is also the length of the vector part. With no turn
    // it is zero and any axis fits, so right is returned instead of dividing.
    float s = Mathf::Sqrt(1.0f - w * w);
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        return identity();
    }
    // The operand order matters: up × forward is right in these conventions, and swapping them
    // would mirror the basis.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up and forward are parallel: turn the plain forward onto the wanted one.
        return FromToRotation(Vector3::forward(), f);
    }
    r = r.normalized();
    // The up axis is rebuilt because upwards needn't be perpendicular to forward: forward (0, 0,
    // 1) with upwards (0, 1, 1) gives r = (1, 0, 0) and u = (0, 1, 0).
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return identity();
    }
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return identity();
    }
    // For opposite directions the cross product vanishes, so any perpendicular axis serves for the
    // half turn. right × a fails when a lies along x, and then up × a is used.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(θ) and w is 1 + cos(θ), which is the half-angle quaternion
    // scaled by 2cos(θ/2); normalizing removes the scale. From right to up, (0, 0, 1, 1) becomes
    // 90 degrees about z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Abs makes q and -q count as equal, so the result stays within 0 to 180; Min keeps rounding
    // from taking Acos out of its domain.
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Differences under roughly 0.16 degrees are reported as exactly 0, a value RotateTowards
    // tests for.
    return dot > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = Mathf::Sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) {
        return identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w}; // the short way round
        cosTheta = -cosTheta;
    }
    // Below about 1.8 degrees of arc sin(theta) is too small to divide by accurately, and a
    // normalized straight blend is nearly the same.
    if (cosTheta > 0.9995f) {
        return LerpUnclamped(a, b, t);
    }
    float theta = Mathf::Acos(Mathf::Clamp(cosTheta, -1.0f, 1.0f));
    float s = Mathf::Sin(theta);
    // The weights move along the arc at constant speed. With theta at 60 degrees and t = 0.5 both
    // are sin(30)/sin(60), about 0.577.
    float wa = Mathf::Sin((1.0f - t) * theta) / s;
    float wb = Mathf::Sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // A straight blend passes inside the unit sphere, hence the normalization; the turn is
    // therefore not quite uniform in t.
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Returning here also avoids dividing by a zero angle.
    if (angle == 0.0f) {
        return to;
    }
    // For rotations 90 degrees apart and a limit of 30, t is 1/3. Only the upper end is capped, so
    // a negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// Applies the matrix form of q, which assumes unit length; another length would distort the point.
// A turn of 90 degrees about up takes forward to right.
Vector3 operator*(Quaternion q, Vector3 p) {
    float x = q.x * 2.0f;
    float y = q.y * 2.0f;
    float z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

} // namespace vor::engine
