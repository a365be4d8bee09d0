#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent, and the
// hierarchy (parent, children in order). World values are derived from the parent chain.
//
//     t->SetParent(p, true);               // keeps the world position, rotation and scale
//     t->SetLocalPosition({0, 1, 0});
//     Vector3 w = t->TransformPoint({0, 0, 1});
//     t->LookAt(target);                   // forward (+Z) towards the target, up kept near +Y

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Maths.h"

namespace vor::engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    // Hierarchy.
    Transform* parent() const;
    // Re-parents (nullptr: to a root of the object's scene). With `worldPositionStays` the
    // world position, rotation and (as far as possible) scale are kept; without it the local
    // values are kept. Refuses cycles.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // The child at "a/b/c" below this one (inactive ones too); nullptr when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Local values.
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 value) {
        m_localPosition = value;
        Moved();
    }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion value) {
        m_localRotation = value.normalized();
        Turned();
    }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        m_localRotation = Quaternion::Euler(degrees);
        Turned();
    }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 value) {
        m_localScale = value;
        Turned();
    }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // World scale as a vector (exact without skew from rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }
    void SetRight(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::right(), value)); }
    void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::up(), value)); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Conversions between local and world space.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Direction: rotation only, length kept.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Vector: rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // Values of a counter that grows with every transform change anywhere: what is worked out
    // from the chain's parent links holds while LinksUnchangedSince(the stamp taken then).
    static std::uint64_t Stamp() { return s_moves; }
    bool LinksUnchangedSince(std::uint64_t stamp) const;

    // Movement.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, const Transform* relativeTo);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

private:
    Transform() = default;
    // Any local value or parent link changed somewhere: remembered world values are stale.
    static void Moved() { ++s_moves; }
    // A rotation or scale changed here: the chain's world scale below is stale.
    void Turned() { m_turnedAt = ++s_moves; }
    // The parent link changed here.
    void Relinked() { m_linkedAt = m_turnedAt = ++s_moves; }

    static inline std::uint64_t s_moves = 1;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    // Stamps of the last rotation, scale or parent change here, and of the last parent change.
    std::uint64_t m_turnedAt = 0;
    std::uint64_t m_linkedAt = 0;
    // Every overlap query asks the world scale. Positions do not enter it, so it holds while no
    // rotation, scale or parent link of the chain changed after it was worked out.
    mutable Vector3 m_lossyScale;
    mutable std::uint64_t m_lossyScaleAt = 0; // 0: never worked out
    friend class GameObject;
    friend struct detail::Access;
};

} // namespace vor::engine
