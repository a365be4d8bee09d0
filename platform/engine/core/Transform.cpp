#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

using detail::Access;

namespace {

Vector3 SafeInverseScale(Vector3 s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

// Most levels of a chain (the scene's roots, the managers, an object placed on its parent) are
// the identity: these are the rotate-scale-offset steps below with the identity's exact values
// put in (unit diagonal, zero elsewhere, no offset, unit scale), so every result, signed zeros
// and non-finite inputs included, is the one the full step gives.
Vector3 ThroughIdentity(Vector3 p) {
    return {((p.x + 0.0f * p.y) + 0.0f * p.z) + 0.0f, ((0.0f * p.x + p.y) + 0.0f * p.z) + 0.0f,
            ((0.0f * p.x + 0.0f * p.y) + p.z) + 0.0f};
}
// The inverse step: the offset taken away (x - 0 is x), the inverse rotation's unit diagonal
// and zeros, the unit scale's reciprocals.
Vector3 BackThroughIdentity(Vector3 p) {
    return {(p.x + 0.0f * p.y) + 0.0f * p.z, (0.0f * p.x + p.y) + 0.0f * p.z, (0.0f * p.x + 0.0f * p.y) + p.z};
}

// A zero point (either sign) scaled and turned here gives zeros, and zeros added to an offset
// with no -0 give the offset's bits: the point lands where this transform's origin does, which
// is the position. Holds while the scale is finite and the rotation's products cannot overflow
// (a stored rotation is normalised; the bound also keeps NaNs out).
bool ZeroMapsToOffset(const Transform& t, Vector3 point) {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    constexpr std::uint32_t kNoSign = 0x7fffffffu;
    constexpr std::uint32_t kMinusZero = 0x80000000u;
    constexpr float kBound = 1e18f;
    if (((bits(point.x) | bits(point.y) | bits(point.z)) & kNoSign) != 0u) {
        return false;
    }
    const Vector3 offset = t.localPosition();
    if (bits(offset.x) == kMinusZero || bits(offset.y) == kMinusZero || bits(offset.z) == kMinusZero) {
        return false;
    }
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    return std::fabs(q.x) <= kBound && std::fabs(q.y) <= kBound && std::fabs(q.z) <= kBound &&
           std::fabs(q.w) <= kBound && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

} // namespace

namespace {

// The open move lists by id; few are open at once.
struct MoveList {
    std::uint32_t id = 0;
    std::vector<Ref<Transform>> moved;
};
std::vector<MoveList>& MoveLists() {
    static std::vector<MoveList>* lists = new std::vector<MoveList>(); // transforms outlive statics
    return *lists;
}
std::uint32_t g_lastMoveList = 0;

MoveList* FindMoveList(std::uint32_t id) {
    for (MoveList& list : MoveLists()) {
        if (list.id == id) {
            return &list;
        }
    }
    return nullptr;
}

} // namespace

std::uint32_t Transform::OpenMoveList() {
    const std::uint32_t id = ++g_lastMoveList;
    MoveLists().push_back({id, {}});
    return id;
}

void Transform::CloseMoveList(std::uint32_t list) {
    std::erase_if(MoveLists(), [list](const MoveList& l) { return l.id == list; });
}

bool Transform::WatchMoves(std::uint32_t list, std::int32_t tag) {
    if (m_moveList != 0 && m_moveList != list && FindMoveList(m_moveList) != nullptr) {
        return false;
    }
    m_moveList = list;
    m_moveTag = tag;
    m_moveNoted = false;
    if (list != 0) {
        NoteMove();
    }
    return true;
}

void Transform::UnwatchMoves(std::uint32_t list) {
    if (m_moveList == list) {
        m_moveList = 0;
        m_moveNoted = false;
    }
}

void Transform::NoteMove() {
    MoveList* list = FindMoveList(m_moveList);
    if (list == nullptr) {
        m_moveList = 0; // closed
        return;
    }
    list->moved.emplace_back(this);
    m_moveNoted = true;
}

void Transform::TakeMoves(std::uint32_t list, std::vector<std::pair<Transform*, std::int32_t>>& out) {
    out.clear();
    MoveList* moves = FindMoveList(list);
    if (moves == nullptr) {
        return;
    }
    for (const Ref<Transform>& ref : moves->moved) {
        Transform* t = ref.get();
        if (t != nullptr && t->m_moveList == list && t->m_moveNoted) {
            t->m_moveNoted = false;
            // Read, so that the transforms above walk down to it again at their next change.
            (void)t->position();
            out.emplace_back(t, t->m_moveTag);
        }
    }
    moves->moved.clear();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent()) {
        return;
    }
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        log::ErrorAt("Transform.SetParent", "'" + go->name() + "' cannot become a child of itself or of its own child");
        return;
    }
    if (Access::Dying(go) || (newParent && Access::Dying(newParent->gameObject()))) {
        log::ErrorAt("Transform.SetParent", "the object or the new parent is being destroyed");
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    std::unique_ptr<GameObject> owned = Access::Detach(go);
    if (newParent) {
        Access::AttachUnder(std::move(owned), newParent->gameObject());
    } else {
        detail::SceneData* scene = detail::FindScene(go->scene().handle);
        Access::AttachRoot(std::move(owned), scene);
    }
    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        Transform* p = parent();
        Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
        m_localScale = Vector3::Scale(worldScale, SafeInverseScale(parentScale));
        Turned();
    }
    bool wasActive = go->activeInHierarchy();
    Access::RefreshActive(go);
    if (wasActive != go->activeInHierarchy()) {
        Access::SyncTree(go);
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) {
        t = p;
    }
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(Access::Children(gameObject()).size());
}

Transform* Transform::GetChild(int index) const {
    auto& children = Access::Children(gameObject());
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        log::ErrorAt("Transform.GetChild", "index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)]->transform();
}

namespace {

Transform* FindPath(GameObject* from, std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (first.empty()) {
        return nullptr;
    }
    for (auto& child : Access::Children(from)) {
        if (child->name() != first) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child->transform();
        }
        // Same-named siblings: the first that has the rest of the path wins.
        if (Transform* t = FindPath(child.get(), rest)) {
            return t;
        }
    }
    return nullptr;
}

} // namespace

Transform* Transform::Find(std::string_view path) const {
    return FindPath(gameObject(), path);
}

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == p) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = Access::Siblings(gameObject());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == gameObject()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Access::Siblings(gameObject());
    int current = GetSiblingIndex();
    int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current == target) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Access::Siblings(gameObject()).size()) - 1);
}

void Transform::DetachChildren() {
    while (childCount() > 0) {
        GetChild(0)->SetParent(nullptr, true);
    }
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    m_localPosition = position;
    m_localRotation = rotation.normalized();
    Turned();
}

void Transform::Relinked() {
    const GameObject* p = gameObject()->m_parent;
    m_parent = p ? p->transform() : nullptr;
    const std::uint64_t stamp = ++s_moves;
    // Every parent change below is older than this one; the whole subtree is walked.
    auto mark = [stamp](auto& self, Transform* t) -> void {
        if (t->m_moveList != 0 && !t->m_moveNoted) {
            t->NoteMove();
        }
        t->m_chainLinkedAt = stamp;
        t->m_stale = kTurn;
        t->m_movePushed = t->m_turnPushed = true;
        for (auto& child : Access::Children(t->gameObject())) {
            self(self, child->transform());
        }
    };
    mark(mark, this);
}

void Transform::MarkStale(Stale what) {
    // Marks one transform; true while its subtree has not been walked for this kind.
    const auto markOne = [what](Transform* t) {
        if (t->m_moveList != 0 && !t->m_moveNoted) {
            t->NoteMove();
        }
        t->m_stale |= what;
        return !(what == kTurn ? t->m_turnPushed : t->m_movePushed);
    };
    const auto notePushed = [what](Transform* t) {
        t->m_movePushed = true;
        if (what == kTurn) {
            t->m_turnPushed = true;
        }
    };
    if (!markOne(this)) {
        return; // every move of a ship after its first in a frame ends here
    }
    // Out of line, so that the early return above stays a few instructions.
    [ this, markOne, notePushed ]() __attribute__((noinline)) {
        // Depth first, each child marked before its own children; the walk holds each child's
        // object, so the children's transforms are read only on the line of their own values.
        const auto below = [&](const auto& self, GameObject* go) -> void {
            for (auto& child : Access::Children(go)) {
                Transform* t = child->transform();
                if (markOne(t)) {
                    self(self, child.get());
                    notePushed(t);
                }
            }
        };
        below(below, gameObject());
        notePushed(this);
    }
    ();
}

void Transform::Freshened(Stale what) const {
    m_stale &= static_cast<std::uint8_t>(~what);
    // Pushed flags hold downwards: the first transform above without one ends the walk.
    for (Transform* t = parent(); t != nullptr && t->m_movePushed; t = t->parent()) {
        t->m_movePushed = t->m_turnPushed = false;
    }
}

std::uint64_t Transform::worldStamp() const {
    if (m_stale & kStamp) {
        m_worldStamp = ++s_worldStamps;
        Freshened(kStamp);
    }
    return m_worldStamp;
}

// A root's world position and rotation are its local ones: read at once, never remembered.
Vector3 Transform::position() const {
    Transform* p = parent();
    if (p == nullptr) {
        return m_localPosition;
    }
    if (m_stale & kPosition) {
        [ this, p ]() __attribute__((noinline)) {
            m_position = p->TransformPoint(m_localPosition);
            Freshened(kPosition);
        }
        ();
    }
    return m_position;
}

void Transform::SetPosition(Vector3 value) {
    Transform* p = parent();
    m_localPosition = p ? p->InverseTransformPoint(value) : value;
    Moved();
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    if (p == nullptr) {
        return m_localRotation;
    }
    if (m_stale & kRotation) {
        [ this, p ]() __attribute__((noinline)) {
            m_rotation = p->rotation() * m_localRotation;
            Freshened(kRotation);
        }
        ();
    }
    return m_rotation;
}

void Transform::SetRotation(Quaternion value) {
    Transform* p = parent();
    m_localRotation = (p ? Quaternion::Inverse(p->rotation()) * value : value).normalized();
    Turned();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    if (m_stale & kScale) {
        // The diagonal of the world matrix with the world rotation taken out: of the product,
        // only its three entries, each summed as the full product sums it.
        const Matrix4x4 a = Matrix4x4::Rotate(Quaternion::Inverse(rotation()));
        const Matrix4x4 b = localToWorldMatrix();
        float diagonal[3];
        for (int i = 0; i < 3; ++i) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(i, k) * b.At(k, i);
            }
            diagonal[i] = sum;
        }
        m_lossyScale = {diagonal[0], diagonal[1], diagonal[2]};
        Freshened(kScale);
    }
    return m_lossyScale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    if (m_stale & kMatrix) {
        Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        Transform* p = parent();
        m_localToWorld = p ? p->localToWorldMatrix() * local : local;
        Freshened(kMatrix);
    }
    return m_localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    if (ZeroMapsToOffset(*this, point)) {
        return position(); // remembered, and read by most callers anyway
    }
    for (const Transform* t = this;;) {
        point = t->LocalIsIdentity() ? ThroughIdentity(point)
                                     : t->m_localRotation * Vector3::Scale(point, t->m_localScale) + t->m_localPosition;
        t = t->parent();
        if (t == nullptr) {
            return point;
        }
    }
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(point) : point;
    if (LocalIsIdentity()) {
        return BackThroughIdentity(inParent);
    }
    return Vector3::Scale(Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition),
                          SafeInverseScale(m_localScale));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    Vector3 inParent = m_localRotation * Vector3::Scale(vector, m_localScale);
    Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformVector(vector) : vector;
    return Vector3::Scale(Quaternion::Inverse(m_localRotation) * inParent, SafeInverseScale(m_localScale));
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (!target) {
        log::ErrorAt("Transform.LookAt", "target is null");
        return;
    }
    LookAt(target->position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 forward = worldPosition - position();
    if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) {
        return; // already there: no direction to face
    }
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

} // namespace vor::engine
