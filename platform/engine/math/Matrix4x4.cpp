/*
 * Builds, combines, inverts and takes apart 4x4 transforms that act on column vectors: the first
 * index is the row, the first three columns hold the rotated and scaled axes, and the last column
 * holds the translation. In a product the right-hand matrix therefore acts first. The builders
 * produce a bottom row of (0, 0, 0, 1), and the point and vector methods differ in how much of the
 * matrix they apply. The determinant and the inverse share one set of 2x2 minors.
 */
#include "platform/engine/math/Matrix4x4.h"

namespace vor::engine {

Matrix4x4 Matrix4x4::identity() {
    // Only the diagonal is written here, so the result relies on a fresh Matrix4x4 being all
    // zeros; Rotate and Scale rely on it too.
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Expects a unit quaternion; another length would bring in scale and skew. A quarter turn
    // about z, (0, 0, 0.7071, 0.7071), makes zz and wz 1, so m00 is 0, m10 is 1 and the x axis
    // turns to y.
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Equals Translate * Rotate * Scale without the two products: scaling on the right multiplies
    // whole columns, and the translation is written afterwards, so it is not scaled.
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Vector4 Matrix4x4::GetColumn(int i) const {
    return {At(0, i), At(1, i), At(2, i), At(3, i)};
}
Vector4 Matrix4x4::GetRow(int i) const {
    return {At(i, 0), At(i, 1), At(i, 2), At(i, 3)};
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    for (int r = 0; r < 4; ++r) {
        At(r, i) = v[r];
    }
}

void Matrix4x4::SetRow(int i, Vector4 v) {
    for (int c = 0; c < 4; ++c) {
        At(i, c) = v[c];
    }
}

Matrix4x4 Matrix4x4::transpose() const {
    // Filled as a separate matrix, because swapping in place would overwrite entries still to be
    // read.
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            t.At(r, c) = At(c, r);
        }
    }
    return t;
}

namespace {

// The 2x2 minors of the upper (s) and lower (c) row pairs, shared by the determinant and
// the inverse (Laplace expansion along the first two rows).
struct Minors {
    // Both rows of fields run through the column pairs 0-1, 0-2, 0-3, 1-2, 1-3, 2-3. The inverse
    // unpacks them by position, so their order must not change.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& m)
        : s0(m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1)), s1(m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2)),
          s2(m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3)), s3(m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2)),
          s4(m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3)), s5(m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3)),
          c0(m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1)), c1(m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2)),
          c2(m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3)), c3(m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2)),
          c4(m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3)), c5(m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3)) {}

    // Each upper minor meets the lower minor of the two other columns, such as s0 (columns 0, 1)
    // with c5 (columns 2, 3).
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float Matrix4x4::determinant() const {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& m = *this;
    const Minors minors(m);
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
    float det = minors.Determinant();
    // A singular matrix gives the zero matrix, which callers can test for. The comparison is
    // exact, so a tiny determinant is still divided by.
    if (det == 0.0f) {
        return zero();
    }
    float inv = 1.0f / det;
    Matrix4x4 r;
    // Transposed cofactors over the determinant: result columns 0 and 1 use the lower minors,
    // columns 2 and 3 the upper ones. For a diagonal of (2, 2, 2, 1), c5 is 2 and det is 8, so
    // this entry is 2 * 2 / 8 = 0.5.
    r.At(0, 0) = (m(1, 1) * c5 - m(1, 2) * c4 + m(1, 3) * c3) * inv;
    r.At(0, 1) = (-m(0, 1) * c5 + m(0, 2) * c4 - m(0, 3) * c3) * inv;
    r.At(0, 2) = (m(3, 1) * s5 - m(3, 2) * s4 + m(3, 3) * s3) * inv;
    r.At(0, 3) = (-m(2, 1) * s5 + m(2, 2) * s4 - m(2, 3) * s3) * inv;
    r.At(1, 0) = (-m(1, 0) * c5 + m(1, 2) * c2 - m(1, 3) * c1) * inv;
    r.At(1, 1) = (m(0, 0) * c5 - m(0, 2) * c2 + m(0, 3) * c1) * inv;
    r.At(1, 2) = (-m(3, 0) * s5 + m(3, 2) * s2 - m(3, 3) * s1) * inv;
    r.At(1, 3) = (m(2, 0) * s5 - m(2, 2) * s2 + m(2, 3) * s1) * inv;
    r.At(2, 0) = (m(1, 0) * c4 - m(1, 1) * c2 + m(1, 3) * c0) * inv;
    r.At(2, 1) = (-m(0, 0) * c4 + m(0, 1) * c2 - m(0, 3) * c0) * inv;
    r.At(2, 2) = (m(3, 0) * s4 - m(3, 1) * s2 + m(3, 3) * s0) * inv;
    r.At(2, 3) = (-m(2, 0) * s4 + m(2, 1) * s2 - m(2, 3) * s0) * inv;
    r.At(3, 0) = (-m(1, 0) * c3 + m(1, 1) * c1 - m(1, 2) * c0) * inv;
    r.At(3, 1) = (m(0, 0) * c3 - m(0, 1) * c1 + m(0, 2) * c0) * inv;
    r.At(3, 2) = (-m(3, 0) * s3 + m(3, 1) * s1 - m(3, 2) * s0) * inv;
    r.At(3, 3) = (m(2, 0) * s3 - m(2, 1) * s1 + m(2, 2) * s0) * inv;
    return r;
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Vector3 Matrix4x4::lossyScale() const {
    // Column lengths are never negative, so a mirroring scale loses its sign: -2 reads back as 2.
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 f(m02, m12, m22);
    Vector3 u(m01, m11, m21);
    // An axis scaled to zero has no direction left to read, so the rotation falls back to
    // identity. The x column is not consulted.
    if (f.sqrMagnitude() == 0.0f || u.sqrMagnitude() == 0.0f) {
        return Quaternion::identity();
    }
    return Quaternion::LookRotation(f, u);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // The perspective divide. For a matrix from TRS w is 1 and changes nothing; when w is 0 the
    // undivided point is returned.
    return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Skips the bottom row, which is enough when that row is (0, 0, 0, 1).
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Leaves out the translation column, as suits directions and offsets; scale still applies, so
    // lengths can change.
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Summed into a separate result, so a and b may be the same matrix.
                sum += a.At(row, k) * b.At(k, col);
            }
            r.At(row, col) = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row) {
        // v.w decides whether translation counts: 1 treats v as a point, 0 as a direction. No
        // divide follows.
        r[row] = m.At(row, 0) * v.x + m.At(row, 1) * v.y + m.At(row, 2) * v.z + m.At(row, 3) * v.w;
    }
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i) {
        // Relies on Vector4's comparison for each column, which isIdentity therefore inherits.
        if (a.GetColumn(i) != b.GetColumn(i)) {
            return false;
        }
    }
    return true;
}

} // namespace vor::engine
