#pragma once
// Column-major 4x4 matrix as the engine lays it out: mRC is row R, column C; points are
// column vectors, so TRS(t, r, s) * p scales, then rotates, then translates.

#include "platform/engine/math/Quaternion.h"

namespace vor::engine {

struct Matrix4x4 {
    // Stored column by column.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);

    float& At(int row, int column) { return (&m00)[column * 4 + row]; }
    float At(int row, int column) const { return (&m00)[column * 4 + row]; }
    float operator()(int row, int column) const { return At(row, column); }
    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, Vector4 v);
    void SetRow(int i, Vector4 v);

    Matrix4x4 transpose() const;
    // General inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    float determinant() const;
    bool isIdentity() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (ignores the projective row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace vor::engine
