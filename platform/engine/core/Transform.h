#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent, and the
// hierarchy (parent, children in order). World values are derived from the parent chain and
// remembered: any local change or re-parent marks this transform and everything below it stale,
// and a stale value is worked out again, by the same float steps, when it is next asked.
//
//     t->SetParent(p, true);               // keeps the world position, rotation and scale
//     t->SetLocalPosition({0, 1, 0});
//     Vector3 w = t->TransformPoint({0, 0, 1});
//     t->LookAt(target);                   // forward (+Z) towards the target, up kept near +Y

#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Maths.h"

namespace vor::engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    // Hierarchy.
    Transform* parent() const { return m_parent; }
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
    bool LinksUnchangedSince(std::uint64_t stamp) const { return m_chainLinkedAt <= stamp; }
    // A number, never handed out twice by any transform, that stays the same while no local
    // value or parent link of the chain changes: what is worked out from the chain's world
    // values holds while worldStamp() still returns the number read then.
    std::uint64_t worldStamp() const;

    // Watching moves. A transform watched on a move list is put on it, once until the list is
    // next taken, whenever its world position or rotation may change: a change of its own, of
    // a transform above it or of a parent link. Whoever keeps positions of many transforms
    // (an index of ships by place) then reads again only those. Main thread only.
    static std::uint32_t OpenMoveList();
    // The list's transforms are no longer put on it (nor on any list opened later).
    static void CloseMoveList(std::uint32_t list);
    // Watches this transform on `list` (an open one) with a tag of the watcher's, and counts it
    // as changed; false, and nothing changes, while another open list watches it.
    bool WatchMoves(std::uint32_t list, std::int32_t tag);
    // No longer watched, when `list` watches it.
    void UnwatchMoves(std::uint32_t list);
    // The live transforms put on `list` since it was last taken, each once, with their tags
    // (`out` is cleared first); the list starts empty again, and each of them is put on it at
    // its next change.
    static void TakeMoves(std::uint32_t list, std::vector<std::pair<Transform*, std::int32_t>>& out);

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

    // What a change leaves stale: a move the values that depend on positions, a turn (rotation,
    // scale or parent link) all of them. The world scale is worked out again only after a
    // turn, as it always was: positions do not enter it.
    enum Stale : std::uint8_t {
        kPosition = 1,
        kRotation = 2,
        kMatrix = 4,
        kScale = 8,
        kStamp = 16,
        kMove = kPosition | kMatrix | kStamp,
        kTurn = kMove | kRotation | kScale,
    };
    void Moved() {
        ++s_moves;
        MarkStale(kMove);
    }
    void Turned() {
        ++s_moves;
        MarkStale(kTurn);
    }
    // The parent link changed here (the object's parent is already the new one).
    void Relinked();
    // Local values exactly those of the identity (bitwise: +0 offsets and axes, w and scale 1).
    bool LocalIsIdentity() const {
        const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
        constexpr std::uint32_t kOne = 0x3f800000u;
        return (bits(m_localPosition.x) | bits(m_localPosition.y) | bits(m_localPosition.z) | bits(m_localRotation.x) |
                bits(m_localRotation.y) | bits(m_localRotation.z)) == 0u &&
               bits(m_localRotation.w) == kOne && bits(m_localScale.x) == kOne && bits(m_localScale.y) == kOne &&
               bits(m_localScale.z) == kOne;
    }
    // Marks this transform and its subtree; a subtree already marked is not walked again.
    void MarkStale(Stale what);
    // Puts this watched transform on its move list.
    void NoteMove();
    // A value of this transform is fresh again: the subtrees above no longer hold only stale
    // transforms.
    void Freshened(Stale what) const;

    static inline std::uint64_t s_moves = 1;
    static inline std::uint64_t s_worldStamps = 0;

    // Laid out by use: the walks up a chain (parent and local values) and down it (marking
    // stale) read only the first line after the component's own; the remembered world
    // values follow. Transforms come from line-aligned slots (Component), so the lines hold.
    // The parent object's transform, kept here so that walks up a chain read transforms only.
    Transform* m_parent = nullptr;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    std::uint32_t m_moveList = 0; // the move list watching this transform; 0: none
    mutable std::uint8_t m_stale = kTurn;
    // Every transform below has the move (turn) values stale.
    mutable bool m_movePushed = true;
    mutable bool m_turnPushed = true;
    bool m_moveNoted = false; // on the list since it was last taken
    std::int32_t m_moveTag = 0;
    // The latest parent change of the chain (this transform and those above it).
    std::uint64_t m_chainLinkedAt = 0;
    mutable Vector3 m_position;
    mutable Quaternion m_rotation;
    mutable Vector3 m_lossyScale;
    mutable std::uint64_t m_worldStamp = 0;
    mutable Matrix4x4 m_localToWorld;
    friend class GameObject;
    friend struct detail::Access;
};

} // namespace vor::engine
