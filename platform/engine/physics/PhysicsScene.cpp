// The physics scene: the lists of colliders and rigid bodies, the physics step (bodies move,
// then contacts are found and reported), bounds, overlaps and closest points.
//
// Contacts are found by sweep and prune: the colliders' world boxes sorted by their low end
// along the axis their centres spread most on, each compared only with those whose range it
// meets there, then the exact overlap test. The boxes move little between steps, so the sort
// starts from the last step's order and mends it by insertion: linear in the colliders while
// few change places, with a full sort when many do (the order is total either way). The
// open contacts are kept sorted by the pair's instance ids, so the step's report is a merge
// of two sorted lists, in the same order on every run. Every buffer is kept across steps:
// a warm step allocates nothing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

#include "platform/engine/core/EngineState.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LocalBox.h"
#include "platform/engine/physics/Physics.h"

namespace vor::engine {

namespace {

struct OpenContact {
    uint64_t key = 0; // low instance id in the high half, high id in the low half
    Ref<Collider> a;
    Ref<Collider> b;
};

// A box collider as centre, three world half axes.
struct Obb {
    Vector3 c;
    Vector3 axis[3];
};

using Shape = Collider::Shape;

// One collider's world shape, worked out once per step: a line each, written every step, so
// a crowded scene's step writes as few lines as it has colliders. A box's axes lie apart (in
// the world's list of boxes, at the entry's place), read only when a pair's boxes meet.
struct alignas(64) Entry {
    Bounds box; // a sphere's centre is the box's
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    int32_t id = 0;      // the collider's instance id
    uint32_t slot = 0;   // its index in the collider list
    float radius = 0.0f; // spheres
    Shape shape = Shape::Other;
};
static_assert(sizeof(Entry) == 64);

// An entry's place in the sweep: the low end of its box along the sweep axis, then its
// collider's instance id (a total order: the same on every run).
struct SweepKey {
    float lo = 0.0f;
    float hi = 0.0f; // the top of the box along the sweep axis
    int32_t id = 0;
    uint32_t index = 0; // into the entries
    // The entry's x range, so that pairs apart along x are passed over here, without reading
    // the entries (which lie in collider order, not in the sweep's).
    float minX = 0.0f;
    float maxX = 0.0f;
    const Rigidbody* body = nullptr; // the entry's, so pairs of one body are passed over here
    uint32_t rank = 0;               // the collider's place in the last step's order, read once
    bool operator<(const SweepKey& o) const { return lo != o.lo ? lo < o.lo : id < o.id; }
};

// A collider's contact receivers as last found, kept only while its object's component list
// is the one they were found in.
struct ReceiverCache {
    std::uint64_t at = 0; // the object's component list version
    Component* components[Collider::kCachedReceivers] = {};
    ContactReceiver* receivers[Collider::kCachedReceivers] = {};
    int8_t count = -1; // -1: more than the cache holds
};

struct PhysicsWorld {
    std::vector<Collider*> colliders;
    std::vector<ReceiverCache> receiverCaches; // by collider slot, read only on contacts
    // Per collider slot, its place in the last step's sweep order (a hint only): kept here,
    // not in the collider, so that writing them back reads no collider again.
    std::vector<uint32_t> sweepRanks;
    std::vector<Rigidbody*> bodies;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<OpenContact> open;
    std::vector<OpenContact> found;
    std::vector<OpenContact> report; // exits, then enters, of this step
    std::size_t exits = 0;
    std::vector<Entry> entries; // slots kept across steps, the first ones this step's
    std::vector<Obb> obbs;      // by entry: the boxes' shapes
    std::vector<SweepKey> keys;
    // For the sort from the last order: a key index + 1 (or 0) per place of the last step, the
    // keys without a place, the keys in the last order.
    std::vector<uint32_t> places;
    std::vector<uint32_t> late;
    std::vector<SweepKey> sorting;
    std::vector<uint32_t> ranks; // this step's place of each entry, to write back in entry order
};

// Never destroyed: colliders may be freed after static destructors have begun.
PhysicsWorld& Sc() {
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

template <class T> void Enlist(std::vector<T*>& list, T* item, int32_t& slot) {
    slot = static_cast<int32_t>(list.size());
    list.push_back(item);
}

float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The object first: a pooled instance put away is passed over without the collider's second
// line, where its switch lies.
bool Takes(const Collider* c) {
    const GameObject* go = c->gameObject();
    return go != nullptr && go->activeInHierarchy() && c->enabled;
}

uint64_t PairKey(const Collider* a, const Collider* b) {
    auto x = static_cast<uint32_t>(a->GetInstanceID());
    auto y = static_cast<uint32_t>(b->GetInstanceID());
    if (x > y) {
        std::swap(x, y);
    }
    return (static_cast<uint64_t>(x) << 32) | y;
}

// The centre and half axes carried up the chain together, each level applied as
// TransformPoint and TransformVector apply it.
// A box of `half` sides around `center` in the space of `from`, carried up its chain.
Obb ToObb(const Transform* from, Vector3 center, Vector3 half) {
    Obb o{center, {{half.x, 0.0f, 0.0f}, {0.0f, half.y, 0.0f}, {0.0f, 0.0f, half.z}}};
    for (const Transform* t = from; t != nullptr; t = t->parent()) {
        const Quaternion r = t->localRotation();
        const Vector3 s = t->localScale();
        o.c = r * Vector3::Scale(o.c, s) + t->localPosition();
        for (Vector3& axis : o.axis) {
            axis = r * Vector3::Scale(axis, s);
        }
    }
    return o;
}

// Bitwise: a remembered result holds only for exactly the inputs it came from.
bool Same(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

Obb ToObb(const BoxCollider& box);

Bounds AroundObb(const Obb& o) {
    return {o.c, Abs(o.axis[0]) + Abs(o.axis[1]) + Abs(o.axis[2])};
}

float Reach(const Obb& o, Vector3 dir) {
    return std::fabs(Vector3::Dot(o.axis[0], dir)) + std::fabs(Vector3::Dot(o.axis[1], dir)) +
           std::fabs(Vector3::Dot(o.axis[2], dir));
}

// Separating axis test: the six face normals and the nine edge cross products. The face
// tests share the dots between the half axes (a dot reads the same both ways round, so each
// sum is the one Reach makes).
bool ObbsMeet(const Obb& a, const Obb& b) {
    const Vector3 d = b.c - a.c;
    float aa[3][3];
    float bb[3][3];
    float ab[3][3]; // a's axis i with b's axis j
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            aa[i][j] = Vector3::Dot(a.axis[i], a.axis[j]);
            bb[i][j] = Vector3::Dot(b.axis[i], b.axis[j]);
            ab[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
        }
    }
    auto faceSeparated = [](float sqrLength, float along, float reachA, float reachB) {
        return sqrLength >= 1e-12f && std::fabs(along) > reachA + reachB;
    };
    for (int i = 0; i < 3; ++i) {
        if (faceSeparated(aa[i][i], Vector3::Dot(d, a.axis[i]),
                          std::fabs(aa[0][i]) + std::fabs(aa[1][i]) + std::fabs(aa[2][i]),
                          std::fabs(ab[i][0]) + std::fabs(ab[i][1]) + std::fabs(ab[i][2])) ||
            faceSeparated(bb[i][i], Vector3::Dot(d, b.axis[i]),
                          std::fabs(ab[0][i]) + std::fabs(ab[1][i]) + std::fabs(ab[2][i]),
                          std::fabs(bb[0][i]) + std::fabs(bb[1][i]) + std::fabs(bb[2][i]))) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 axis = Vector3::Cross(a.axis[i], b.axis[j]);
            if (axis.sqrMagnitude() >= 1e-12f && // parallel edges: covered by the face axes
                std::fabs(Vector3::Dot(d, axis)) > Reach(a, axis) + Reach(b, axis)) {
                return false;
            }
        }
    }
    return true;
}

bool SphereMeetsObb(Vector3 centre, float radius, const Obb& o) {
    // The box's nearest point to the centre, axis by axis.
    Vector3 nearest = o.c;
    const Vector3 d = centre - o.c;
    for (const Vector3& a : o.axis) {
        const float len = a.magnitude();
        if (len < 1e-12f) {
            continue;
        }
        const Vector3 u = a / len;
        nearest += u * std::clamp(Vector3::Dot(d, u), -len, len);
    }
    return (nearest - centre).sqrMagnitude() <= radius * radius;
}

void Describe(Entry& e, Obb& obb) {
    Collider* c = e.collider;
    e.shape = c->shape();
    switch (e.shape) {
    case Shape::Sphere: {
        const auto* sphere = static_cast<const SphereCollider*>(c);
        const Vector3 centre = sphere->worldCenter();
        e.radius = sphere->worldRadius();
        e.box = {centre, {e.radius, e.radius, e.radius}};
        break;
    }
    case Shape::Box:
        obb = ToObb(*static_cast<const BoxCollider*>(c));
        e.box = AroundObb(obb);
        break;
    case Shape::Other:
        e.box = c->bounds();
        break;
    }
}

// `oa`, `ob`: the entries' boxes (read only for box shapes).
bool EntriesMeet(const Entry& a, const Obb& oa, const Entry& b, const Obb& ob) {
    if (a.shape == Shape::Sphere && b.shape == Shape::Sphere) {
        const float r = a.radius + b.radius;
        return (a.box.center - b.box.center).sqrMagnitude() <= r * r;
    }
    if (a.shape == Shape::Sphere && b.shape == Shape::Box) {
        return SphereMeetsObb(a.box.center, a.radius, ob);
    }
    if (a.shape == Shape::Box && b.shape == Shape::Sphere) {
        return SphereMeetsObb(b.box.center, b.radius, oa);
    }
    if (a.shape == Shape::Box && b.shape == Shape::Box) {
        return ObbsMeet(oa, ob);
    }
    return Collider::Overlaps(*a.collider, *b.collider);
}

void MoveBodies(PhysicsWorld& sc, float step) {
    for (Rigidbody* body : sc.bodies) {
        // The switch before the object pointer, which for half the bodies lies on the line
        // before it: a kinematic body (every shot's) is passed over on one line.
        if (body->isKinematic) {
            continue;
        }
        const GameObject* go = body->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) {
            continue;
        }
        if (body->useGravity) {
            body->velocity += sc.gravity * step;
        }
        if (body->velocity.sqrMagnitude() > 0.0f) {
            Transform* t = body->transform();
            t->SetPosition(t->position() + body->velocity * step);
        }
    }
}

// The axis along which the boxes' centres spread most: the fewest boxes meet along it.
int SweepAxis(std::span<const Entry> entries) {
    if (entries.size() < 2) {
        return 0;
    }
    Vector3 lo = entries[0].box.center;
    Vector3 hi = lo;
    for (const Entry& e : entries) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], e.box.center[k]);
            hi[k] = std::max(hi[k], e.box.center[k]);
        }
    }
    const Vector3 spread = hi - lo;
    return spread.z > spread.x && spread.z >= spread.y ? 2 : (spread.y > spread.x ? 1 : 0);
}

// Sorts the sweep keys by (low end, id), starting from the order of the last step.
void SortKeys(PhysicsWorld& sc) {
    std::vector<SweepKey>& keys = sc.keys;
    const std::size_t n = keys.size();
    bool ordered = n > 1; // a NaN has no place in the order: the plain sort, as always, then
    for (const SweepKey& k : keys) {
        ordered = ordered && !std::isnan(k.lo);
    }
    if (!ordered) {
        std::sort(keys.begin(), keys.end());
    } else {
        // Each key at its collider's place of the last step; a key without one, or whose place
        // another claimed first, after them.
        std::vector<uint32_t>& places = sc.places;
        std::fill(places.begin(), places.end(), 0u);
        sc.late.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t rank = keys[i].rank;
            if (rank < places.size() && places[rank] == 0u) {
                places[rank] = static_cast<uint32_t>(i) + 1u;
            } else {
                sc.late.push_back(static_cast<uint32_t>(i));
            }
        }
        std::vector<SweepKey>& out = sc.sorting;
        out.clear();
        for (uint32_t place : places) {
            if (place != 0u) {
                out.push_back(keys[place - 1u]);
            }
        }
        for (uint32_t i : sc.late) {
            out.push_back(keys[i]);
        }
        // Insertion, while the keys out of place stay few.
        std::size_t moves = 0;
        const std::size_t budget = 4 * n + 64;
        for (std::size_t i = 1; i < n && moves <= budget; ++i) {
            const SweepKey k = out[i];
            std::size_t j = i;
            for (; j > 0 && k < out[j - 1]; --j) {
                out[j] = out[j - 1];
            }
            out[j] = k;
            moves += i - j;
        }
        if (moves > budget) {
            std::sort(out.begin(), out.end());
        }
        keys.swap(out);
    }
    sc.places.resize(n);
    // Written back in entry order, the colliders' own order.
    sc.ranks.resize(n);
    for (std::size_t r = 0; r < n; ++r) {
        sc.ranks[keys[r].index] = static_cast<uint32_t>(r);
    }
    for (std::size_t i = 0; i < n; ++i) {
        sc.sweepRanks[sc.entries[i].slot] = sc.ranks[i];
    }
}

void FindContacts(PhysicsWorld& sc) {
    // Each slot is written over in place: no copy of an entry, no clearing of the list.
    if (sc.entries.size() < sc.colliders.size()) {
        sc.entries.resize(sc.colliders.size());
        sc.obbs.resize(sc.colliders.size());
    }
    std::size_t n = 0;
    for (std::size_t k = 0; k < sc.colliders.size(); ++k) {
        Collider* c = sc.colliders[k];
        if (!Takes(c)) {
            continue;
        }
        Entry& e = sc.entries[n];
        e.collider = c;
        e.body = c->attachedRigidbody();
        Describe(e, sc.obbs[n]);
        ++n;
        // The id read now, while the collider's lines are at hand: the keys are made once the
        // sweep axis is known, when the collider would be fetched again.
        e.id = c->GetInstanceID();
        e.slot = static_cast<uint32_t>(k);
    }
    const int axis = SweepAxis(std::span<const Entry>(sc.entries.data(), n));
    sc.keys.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = sc.entries[i];
        sc.keys.push_back({e.box.center[axis] - e.box.extents[axis], e.box.center[axis] + e.box.extents[axis], e.id,
                           static_cast<uint32_t>(i), e.box.center.x - e.box.extents.x, e.box.center.x + e.box.extents.x,
                           e.body, sc.sweepRanks[e.slot]});
    }
    SortKeys(sc);
    sc.found.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const SweepKey& ka = sc.keys[i];
        for (std::size_t j = i + 1; j < n && sc.keys[j].lo <= ka.hi; ++j) {
            const SweepKey& kb = sc.keys[j];
            if (kb.body == ka.body) { // no body on either side, or the same one
                continue;
            }
            // The pair as a sweep along x meets it, whatever the axis: the collider with the
            // lower x end first (it is told first), and only when the x ranges meet.
            const bool aFirst = ka.minX != kb.minX ? ka.minX < kb.minX : ka.id < kb.id;
            if ((aFirst ? kb.minX > ka.maxX : ka.minX > kb.maxX)) {
                continue;
            }
            const Entry& a = sc.entries[ka.index];
            const Entry& b = sc.entries[kb.index];
            if (!a.box.Intersects(b.box)) {
                continue;
            }
            const bool meet = aFirst ? EntriesMeet(a, sc.obbs[ka.index], b, sc.obbs[kb.index])
                                     : EntriesMeet(b, sc.obbs[kb.index], a, sc.obbs[ka.index]);
            if (!meet) {
                continue;
            }
            const Entry& first = aFirst ? a : b;
            const Entry& second = aFirst ? b : a;
            sc.found.push_back(
                {PairKey(a.collider, b.collider), Ref<Collider>(first.collider), Ref<Collider>(second.collider)});
        }
    }
    std::sort(sc.found.begin(), sc.found.end(),
              [](const OpenContact& x, const OpenContact& y) { return x.key < y.key; });
}

// Both lists sorted by key: `report` gets the ended contacts, then the begun ones.
void Diff(PhysicsWorld& sc) {
    sc.report.clear();
    auto missing = [](const std::vector<OpenContact>& from, const std::vector<OpenContact>& in, auto&& take) {
        std::size_t j = 0;
        for (const OpenContact& c : from) {
            while (j < in.size() && in[j].key < c.key) {
                ++j;
            }
            if (j == in.size() || in[j].key != c.key) {
                take(c);
            }
        }
    };
    auto take = [&sc](const OpenContact& c) { sc.report.push_back(c); };
    missing(sc.open, sc.found, take);
    sc.exits = sc.report.size();
    missing(sc.found, sc.open, take);
    sc.open.swap(sc.found); // this step's pairs are the open ones now
}

} // namespace

struct PhysicsSceneAccess {
    static Obb WorldBox(const BoxCollider& box) {
        const Transform* t = box.transform();
        const std::uint64_t stamp = t->worldStamp();
        if (box.m_worldBoxAt != stamp || !Same(box.m_worldBoxOf[0], box.center) ||
            !Same(box.m_worldBoxOf[1], box.size)) {
            const Obb o = ToObb(t, box.center, box.size * 0.5f);
            box.m_worldBox[0] = o.c;
            std::copy(std::begin(o.axis), std::end(o.axis), box.m_worldBox + 1);
            box.m_worldBoxOf[0] = box.center;
            box.m_worldBoxOf[1] = box.size;
            box.m_worldBoxAt = stamp;
        }
        return {box.m_worldBox[0], {box.m_worldBox[1], box.m_worldBox[2], box.m_worldBox[3]}};
    }
    static void Add(Collider* c) {
        Enlist(Sc().colliders, c, c->m_sceneSlot);
        Sc().sweepRanks.push_back(UINT32_MAX);
        Sc().receiverCaches.emplace_back();
    }
    static void Remove(Collider* c) {
        const int32_t slot = c->m_sceneSlot;
        if (Remove(Sc().colliders, c)) {
            Sc().sweepRanks.erase(Sc().sweepRanks.begin() + slot);
            Sc().receiverCaches.erase(Sc().receiverCaches.begin() + slot);
        }
    }
    static void Add(Rigidbody* b) { Enlist(Sc().bodies, b, b->m_sceneSlot); }
    // Whether `item` sits at its slot of `list`.
    template <class T> static bool Listed(const std::vector<T*>& list, const T* item) {
        const int32_t slot = item->m_sceneSlot;
        return slot >= 0 && static_cast<std::size_t>(slot) < list.size() && list[slot] == item;
    }
    template <class T> static bool Remove(std::vector<T*>& list, T* item) {
        if (!Listed(list, item)) {
            return false;
        }
        const int32_t slot = item->m_sceneSlot;
        // Keeps the list in creation order (the contact order does not depend on it, but
        // the non-kinematic bodies move in it).
        list.erase(list.begin() + slot);
        for (std::size_t k = slot; k < list.size(); ++k) {
            list[k]->m_sceneSlot = static_cast<int32_t>(k);
        }
        item->m_sceneSlot = -1;
        return true;
    }
};

namespace {
Obb ToObb(const BoxCollider& box) {
    return PhysicsSceneAccess::WorldBox(box);
}

// Grows whenever a rigid body is made or destroyed: remembered attached bodies are stale.
std::uint64_t g_bodiesEpoch = 1;
} // namespace

Collider::Collider(Shape shape) : m_shape(shape) {
    PhysicsSceneAccess::Add(this);
}
Collider::~Collider() {
    PhysicsSceneAccess::Remove(this);
}

Rigidbody::Rigidbody() {
    ++g_bodiesEpoch;
    PhysicsSceneAccess::Add(this);
}
Rigidbody::~Rigidbody() {
    ++g_bodiesEpoch;
    PhysicsSceneAccess::Remove(Sc().bodies, this);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
void Rigidbody::MovePosition(Vector3 position) {
    transform()->SetPosition(position);
}

Rigidbody* Collider::attachedRigidbody() const {
    const GameObject* go = gameObject();
    if (go == nullptr) {
        return nullptr;
    }
    if (m_bodyAt == 0 || m_bodyEpoch != g_bodiesEpoch || !go->transform()->LinksUnchangedSince(m_bodyAt)) {
        m_body = go->GetComponentInParent<Rigidbody>();
        m_bodyAt = Transform::Stamp();
        m_bodyEpoch = g_bodiesEpoch;
    }
    return m_body;
}

bool Collider::Receivers(std::span<ReceiverSlot> out, int& count) const {
    count = 0;
    const GameObject* go = gameObject();
    if (go == nullptr) {
        return true;
    }
    if (!PhysicsSceneAccess::Listed<Collider>(Sc().colliders, this)) {
        return false; // not in the scene
    }
    ReceiverCache& cache = Sc().receiverCaches[static_cast<std::size_t>(m_sceneSlot)];
    const std::uint64_t version = detail::Access::ComponentsVersion(go);
    if (cache.at != version) {
        int n = 0;
        for (int i = 0; i < go->componentCount() && n >= 0; ++i) {
            Component* c = go->GetComponentAtIndex(i);
            if (auto* r = dynamic_cast<ContactReceiver*>(c)) {
                if (n == kCachedReceivers) {
                    n = -1;
                    break;
                }
                cache.components[n] = c;
                cache.receivers[n] = r;
                ++n;
            }
        }
        cache.count = static_cast<int8_t>(n);
        cache.at = version;
    }
    if (cache.count < 0 || static_cast<std::size_t>(cache.count) > out.size()) {
        return false;
    }
    for (int i = 0; i < cache.count; ++i) {
        out[i] = {Ref<Component>(cache.components[i]), cache.receivers[i]};
    }
    count = cache.count;
    return true;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 d = Abs(center - o.center);
    const Vector3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Vector3 SphereCollider::worldCenter() const {
    const Transform* t = transform();
    const std::uint64_t stamp = t->worldStamp();
    if (m_worldCenterAt != stamp || !Same(m_worldCenterOf, center)) {
        m_worldCenter = t->TransformPoint(center);
        m_worldCenterOf = center;
        m_worldCenterAt = stamp;
    }
    return m_worldCenter;
}
float SphereCollider::worldRadius() const {
    return radius * MaxAbs(transform()->lossyScale());
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 d = position - c;
    const float dist = d.magnitude();
    return dist <= r ? position : c + d * (r / dist);
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return {worldCenter(), {r, r, r}};
}

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
    return detail::ClosestPointOfLocalBox(*transform(), center, size * 0.5f, position);
}

Bounds BoxCollider::bounds() const {
    return AroundObb(ToObb(*this));
}

bool Collider::Overlaps(const Collider& a, const Collider& b) {
    if (a.shape() == Shape::Sphere) {
        const auto& sa = static_cast<const SphereCollider&>(a);
        return b.OverlapsSphere(sa.worldCenter(), sa.worldRadius());
    }
    if (b.shape() == Shape::Sphere) {
        const auto& sb = static_cast<const SphereCollider&>(b);
        return a.OverlapsSphere(sb.worldCenter(), sb.worldRadius());
    }
    if (a.shape() == Shape::Box && b.shape() == Shape::Box) {
        return ObbsMeet(ToObb(static_cast<const BoxCollider&>(a)), ToObb(static_cast<const BoxCollider&>(b)));
    }
    return a.bounds().Intersects(b.bounds()); // another shape: by its box
}

Vector3 Physics::gravity() {
    return Sc().gravity;
}
void Physics::SetGravity(Vector3 value) {
    Sc().gravity = value;
}

Vector3 Physics::ClosestPoint(Vector3 position, const Collider& collider) {
    return collider.ClosestPoint(position);
}

int Physics::contactCount() {
    return static_cast<int>(Sc().open.size());
}

namespace detail {

Bounds BoundsOfLocalBox(const Transform& t, Vector3 center, Vector3 half) {
    return AroundObb(ToObb(&t, center, half));
}

const std::vector<Collider*>& SceneColliders() {
    return Sc().colliders;
}

void RunPhysicsStep(float step) {
    PhysicsWorld& sc = Sc();
    MoveBodies(sc, step);
    FindContacts(sc);
    Diff(sc);
    // Receivers may end contacts, destroy colliders or add them: the report is fixed first
    // and sent through handles; a message to a destroyed collider is dropped.
    for (std::size_t k = 0; k < sc.report.size(); ++k) {
        Collider* a = sc.report[k].a.get();
        Collider* b = sc.report[k].b.get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        if (k < sc.exits) {
            Physics::EndContact(a, b);
        } else {
            Physics::BeginContact(a, b);
        }
    }
    sc.report.clear();
}

void ResetPhysicsScene() {
    PhysicsWorld& sc = Sc();
    sc.open.clear();
    sc.found.clear();
    sc.report.clear();
    sc.entries.clear();
    sc.obbs.clear();
    sc.keys.clear();
    sc.places.clear();
    sc.late.clear();
    sc.sorting.clear();
    sc.ranks.clear();
    sc.gravity = {0.0f, -9.81f, 0.0f};
}

} // namespace detail

} // namespace vor::engine
