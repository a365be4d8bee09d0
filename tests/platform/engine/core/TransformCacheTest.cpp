// World values are remembered between changes; what is read must be, bit for bit, what the
// chain of local values gives when worked out afresh.

#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/engine/physics/LocalBox.h"
#include "platform/engine/physics/Physics.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace vor::engine::test {
namespace {

using TransformCache = EngineTest;

// The chain worked out from the local values alone, level by level, as the transform does.
Vector3 FreshPosition(const Transform* t) {
    Vector3 p = t->localPosition();
    for (const Transform* a = t->parent(); a != nullptr; a = a->parent()) {
        // One level applies scale, then rotation, then offset, starting at the nearest parent. The
        // order is part of the check: going through matrices instead would reach the same point by
        // other sums and could round to other bits.
        p = a->localRotation() * Vector3::Scale(p, a->localScale()) + a->localPosition();
    }
    return p;
}

// Recurses to the root first, so the products are grouped from the top down: ((root * a) * b) * c.
// Another grouping is equal only up to rounding, which SameBits would reject.
Quaternion FreshRotation(const Transform* t) {
    const Transform* p = t->parent();
    return p ? FreshRotation(p) * t->localRotation() : t->localRotation();
}

Matrix4x4 FreshMatrix(const Transform* t) {
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const Transform* p = t->parent();
    return p ? FreshMatrix(p) * local : local;
}

// Takes the world rotation back out of the world matrix and reads the diagonal of what is left. A
// turned child under a non-uniform scale also leaves shear off the diagonal, which this drops.
Vector3 FreshLossyScale(const Transform* t) {
    const Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(FreshRotation(t))) * FreshMatrix(t);
    return {m.m00, m.m11, m.m22};
}

// Differs from == on floats in two ways the tests need: 0 and -0 are told apart, and a NaN matches
// a NaN of the same bits. T must have no padding, as memcmp would compare that too.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Views the value as a row of floats, so T must be made of floats alone. Nine significant digits
// are enough to tell any two different finite floats apart in the message.
template <class T> std::string Bits(const T& v) {
    std::ostringstream out;
    out.precision(9);
    const auto* f = reinterpret_cast<const float*>(&v);
    for (std::size_t i = 0; i < sizeof(T) / sizeof(float); ++i) {
        out << (i ? " " : "") << f[i];
    }
    return out.str();
}

// Each value is read once into a local, so the bits printed are the bits compared, even if a
// second read would give something else. The text in what is put together only on a failure.
#define EXPECT_SAME_BITS(actual, fresh, what)                                                                          \
    do {                                                                                                               \
        const auto a_ = (actual);                                                                                      \
        const auto f_ = (fresh);                                                                                       \
        EXPECT_TRUE(SameBits(a_, f_)) << what << ": remembered " << Bits(a_) << ", fresh " << Bits(f_);               \
    } while (0)

// These reads go through the transform and can leave its values remembered, so which transforms a
// test passes here also decides the state in which its next change lands.
void ExpectFresh(const Transform* t, const std::string& where) {
    const std::string name = where + ", " + t->gameObject()->name();
    EXPECT_SAME_BITS(t->position(), FreshPosition(t), name + " position");
    EXPECT_SAME_BITS(t->rotation(), FreshRotation(t), name + " rotation");
    EXPECT_SAME_BITS(t->localToWorldMatrix(), FreshMatrix(t), name + " matrix");
    // With a zero scale axis the matrix has no true inverse; whatever inverse() gives for it, the
    // remembered one must hold the same bits.
    EXPECT_SAME_BITS(t->worldToLocalMatrix(), FreshMatrix(t).inverse(), name + " inverse matrix");
    EXPECT_SAME_BITS(t->lossyScale(), FreshLossyScale(t), name + " scale");
    EXPECT_SAME_BITS(t->forward(), FreshRotation(t) * Vector3::forward(), name + " forward");
}

// root ── a ── b ── c
//     └── side
struct Tree {
    // Members are initialised in the order of declaration and each parent is used by the members
    // after it, so the order of these lines matters.
    Transform* root = GameObject::Create("root", nullptr)->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    Transform* c = GameObject::Create("c", b)->transform();
    Transform* side = GameObject::Create("side", root)->transform();
    Transform* all[5] = {root, a, b, c, side};
};

TEST_F(TransformCache, RememberedWorldValuesMatchTheChainWorkedOutAfresh) {
    Tree t;
    t.root->SetLocalPosition({1.5f, -2.0f, 3.25f});
    t.root->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    t.a->SetLocalPosition({0.3f, 4.0f, -1.0f});
    t.a->SetLocalScale({2.0f, 0.5f, 1.25f});
    t.b->SetLocalEulerAngles({-45.0f, 90.0f, 5.0f});
    t.b->SetLocalPosition({7.0f, 0.1f, 0.2f});
    t.c->SetLocalPosition({0.0f, 0.0f, 9.0f});
    t.side->SetLocalPosition({-3.0f, 0.0f, 0.0f});

    struct Step {
        const char* what;
        std::function<void(Tree&)> change;
        // Read right after the change, so later steps start from partly remembered trees.
        std::vector<Transform* Tree::*> read;
    };
    // The steps build on one another: b goes under side and back under a, c goes to the roots and
    // returns under b, and the last step moves b after it was detached. Moving or removing a step
    // changes what the later ones exercise.
    const Step steps[] = {
        {"root moved", [](Tree& x) { x.root->SetLocalPosition({100.0f, 0.5f, -7.0f}); }, {&Tree::c}},
        {"deepest moved again while stale",
         [](Tree& x) {
             // Two moves of the root with no read between them: the second finds everything below
             // already stale, and the read of b must still include both.
             x.root->Translate({0.25f, 0.0f, 0.0f});
             x.root->Translate({0.0f, 0.125f, 0.0f});
         },
         {&Tree::b}},
        {"middle turned", [](Tree& x) { x.a->Rotate({0.0f, 33.0f, 0.0f}); }, {&Tree::root, &Tree::c}},
        {"non-uniform scale above a turned child", [](Tree& x) { x.root->SetLocalScale({3.0f, 1.0f, 0.25f}); },
         {&Tree::c}},
        {"world position set below a scaled parent", [](Tree& x) { x.b->SetPosition({5.0f, 6.0f, 7.0f}); }, {}},
        {"world rotation set", [](Tree& x) { x.c->SetRotation(Quaternion::Euler(1.0f, 2.0f, 3.0f)); },
         {&Tree::c, &Tree::a}},
        {"reparented keeping the world", [](Tree& x) { x.b->SetParent(x.side, true); }, {&Tree::c}},
        {"reparented keeping the local values", [](Tree& x) { x.b->SetParent(x.a, false); }, {&Tree::side}},
        {"moved to the roots", [](Tree& x) { x.c->SetParent(nullptr, true); }, {&Tree::b}},
        {"back under the deepest", [](Tree& x) { x.c->SetParent(x.b, true); }, {&Tree::c}},
        {"local position and rotation together",
         [](Tree& x) { x.a->SetLocalPositionAndRotation({1.0f, 1.0f, 1.0f}, Quaternion::Euler(0.0f, 0.0f, 77.0f)); },
         {}},
        {"turned about a point", [](Tree& x) { x.b->RotateAround({1.0f, 2.0f, 3.0f}, Vector3::up(), 40.0f); },
         {&Tree::root}},
        {"looked at", [](Tree& x) { x.c->LookAt(x.side); }, {&Tree::b, &Tree::c}},
        {"a zero scale axis", [](Tree& x) { x.a->SetLocalScale({0.0f, 1.0f, 2.0f}); }, {&Tree::c}},
        {"children detached", [](Tree& x) { x.a->DetachChildren(); }, {&Tree::a}},
        {"the freed branch moved", [](Tree& x) { x.b->SetLocalPosition({-1.0f, -2.0f, -3.0f}); }, {}},
    };
    for (const Step& step : steps) {
        step.change(t);
        // A step with an empty list leaves its change unread, so the next change meets values that
        // are already stale.
        for (Transform* Tree::*member : step.read) {
            ExpectFresh(t.*member, step.what);
        }
    }
    // Every step again, now reading the whole tree after each one.
    for (const Step& step : steps) {
        // This round starts from the tree as the first left it: b has no parent, c is under b, and
        // a keeps its zero x scale throughout. Once b returns under a, whole-tree reads cover a
        // branch below a flattened level.
        step.change(t);
        for (Transform* each : t.all) {
            ExpectFresh(each, std::string(step.what) + " (second round)");
        }
    }
}

// Levels whose local values are the identity are common (roots, managers, a child placed on its
// parent); whatever the point, going through them must give the full steps' bits: signed
// zeros, infinities and NaNs included.
TEST_F(TransformCache, IdentityLevelsGiveTheFullStepsBits) {
    // root (identity) ── mover ── rest (identity) ── leaf (identity)
    Transform* root = GameObject::Create("root", nullptr)->transform();
    Transform* mover = GameObject::Create("mover", root)->transform();
    Transform* rest = GameObject::Create("rest", mover)->transform();
    Transform* leaf = GameObject::Create("leaf", rest)->transform();
    mover->SetLocalPosition({81.79f, 0.0f, -166.9f});
    mover->SetLocalRotation({0.0f, 0.875846f, 0.0f, 0.48259f});
    Transform* lone = GameObject::Create("lone", nullptr)->transform(); // a root: nothing above to round a -0
    lone->SetLocalRotation(mover->localRotation());

    const auto forward = [](const Transform* from, Vector3 p) {
        for (const Transform* t = from; t != nullptr; t = t->parent()) {
            // Identity levels are not skipped here, because they can alter bits: -0 plus an offset
            // of 0 is +0, so a root above mover wipes out a -0 that lone, with nothing above it,
            // keeps.
            p = t->localRotation() * Vector3::Scale(p, t->localScale()) + t->localPosition();
        }
        return p;
    };
    // Takes itself as self because a lambda cannot name itself. It recurses to the root first,
    // then on the way down undoes offset, rotation and scale at each level, the reverse of
    // forward.
    const auto back = [](auto& self, const Transform* t, Vector3 p) -> Vector3 {
        if (t == nullptr) {
            return p;
        }
        const Vector3 inParent = self(self, t->parent(), p);
        const Vector3 s = t->localScale();
        return Vector3::Scale(Quaternion::Inverse(t->localRotation()) * (inParent - t->localPosition()),
                              {1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Chosen where a shortcut would show: signed zeros, the smallest float, infinities, NaN, and
    // 3e38, close enough to the float limit of about 3.4e38 that a sum of two can overflow.
    const Vector3 points[] = {
        {0.0f, 0.0f, 0.0f},    {-0.0f, -0.0f, -0.0f}, {-0.0f, 5.0f, -3.0f},  {-0.0f, -5.0f, -3.0f},
        {2.5f, -0.0f, 1e-30f}, {tiny, -tiny, 0.0f},   {inf, 1.0f, -0.0f},    {1.0f, -inf, 2.0f},
        {nan, 0.0f, -0.0f},    {3e38f, -3e38f, 1.0f}, {-7.25f, 0.0f, 1e20f},
    };
    const Transform* levels[] = {root, mover, rest, leaf, lone};
    // An origin (a zero point) lands on the offset's bits only when the offset has no -0.
    const Vector3 offsets[] = {{81.79f, 0.0f, -166.9f}, {-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, 12.5f}};
    for (const Vector3& offset : offsets) {
        mover->SetLocalPosition(offset);
        lone->SetLocalPosition(offset);
        for (const Vector3& p : points) {
            for (const Transform* t : levels) {
                const std::string what = t->gameObject()->name() + " at " + Bits(p) + " below " + Bits(offset);
                EXPECT_SAME_BITS(t->TransformPoint(p), forward(t, p), what + ": to the world");
                EXPECT_SAME_BITS(t->InverseTransformPoint(p), back(back, t, p), what + ": from the world");
            }
        }
    }
    mover->SetLocalPosition(offsets[0]);
    // The same levels as the remembered world values and a set world position see them.
    for (const Vector3& p : points) {
        leaf->SetLocalPosition(p);
        ExpectFresh(leaf, "leaf placed at " + Bits(p));
        // The position stored in rest is relative to its parent, so the expected value takes p
        // back through mover and the root but not through rest itself.
        rest->SetPosition(p);
        EXPECT_SAME_BITS(rest->localPosition(), back(back, mover, p), "rest put at " + Bits(p));
        // Makes rest an identity level again; otherwise the next leaf would be checked below an
        // offset.
        rest->SetLocalPosition(Vector3::zero());
    }
}

TEST_F(TransformCache, WorldStampAndLinksFollowTheChainOnly) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool cMoves;   // the world stamp of c changes
        bool cRelinks; // c's chain links change
    };
    // The stamp follows changes to the chain, not the resulting numbers. In a new Tree the local
    // values are the identity, so putting c under the root leaves it in the same place, yet its
    // stamp must change.
    const Case cases[] = {
        {"nothing", [](Tree&) {}, false, false},
        {"a sibling branch moved", [](Tree& x) { x.side->SetLocalPosition({1.0f, 0.0f, 0.0f}); }, false, false},
        {"the root moved", [](Tree& x) { x.root->SetLocalPosition({0.0f, 1.0f, 0.0f}); }, true, false},
        {"the middle scaled", [](Tree& x) { x.a->SetLocalScale({2.0f, 2.0f, 2.0f}); }, true, false},
        {"c itself turned", [](Tree& x) { x.c->SetLocalEulerAngles({0.0f, 5.0f, 0.0f}); }, true, false},
        {"a child of c made", [](Tree& x) { GameObject::Create("d", x.c); }, false, false},
        {"the middle reparented", [](Tree& x) { x.a->SetParent(x.side, true); }, true, true},
        {"c reparented", [](Tree& x) { x.c->SetParent(x.root, false); }, true, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Tree t;
        const std::uint64_t stamp = t.c->worldStamp();
        const std::uint64_t links = Transform::Stamp();
        c.change(t);
        // Compared with the expected flag in both directions, so a stamp that changes without
        // cause fails just as one that stays put does.
        EXPECT_EQ(t.c->worldStamp() != stamp, c.cMoves) << c.what;
        EXPECT_EQ(!t.c->LinksUnchangedSince(links), c.cRelinks) << c.what;
        EXPECT_EQ(t.c->worldStamp(), t.c->worldStamp()) << c.what << ": reading changes nothing";
    }
}

// A watcher reads again only what its move list names, so a change of a watched transform's
// world must never be left off it, however the chain's remembered values stand.
TEST_F(TransformCache, MoveListsNameEveryWatchedTransformWhoseWorldChanged) {
    using Moves = std::vector<std::pair<Transform*, std::int32_t>>;
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool listed; // c is on the list
    };
    const Case cases[] = {
        {"nothing", [](Tree&) {}, false},
        {"a sibling branch moved",
         [](Tree& x) {
             x.side->SetLocalPosition({1.0f, 0.0f, 0.0f});
         },
         false},
        {"a child of c made and moved",
         [](Tree& x) {
             GameObject::Create("d", x.c)->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
         },
         false},
        {"c moved",
         [](Tree& x) {
             x.c->SetLocalPosition({0.0f, 0.0f, 1.0f});
         },
         true},
        {"the root moved twice",
         [](Tree& x) {
             x.root->Translate({1.0f, 0.0f, 0.0f});
             x.root->Translate({1.0f, 0.0f, 0.0f});
         },
         true},
        {"the middle turned after a read of b",
         [](Tree& x) {
             (void)x.b->position();
             // The read of b can refresh the chain down to b while c stays stale from the root's
             // move. The turn then meets a half-refreshed chain and must still reach c.
             x.a->Rotate({0.0f, 10.0f, 0.0f});
         },
         true},
        {"the middle scaled",
         [](Tree& x) {
             x.a->SetLocalScale({2.0f, 2.0f, 2.0f});
         },
         true},
        // Back and forth, so that every round changes a link.
        {"the middle reparented", [](Tree& x) { x.a->SetParent(x.a->parent() == x.side ? x.root : x.side, true); },
         true},
        {"c reparented keeping its local values",
         [](Tree& x) { x.c->SetParent(x.c->parent() == x.root ? x.b : x.root, false); }, true},
    };
    // One vector serves all takes, which works because TakeMoves replaces its contents: a take
    // with nothing to report must empty a vector that the take before had filled.
    Moves moves;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Tree t;
        const std::uint32_t list = Transform::OpenMoveList();
        ASSERT_TRUE(t.c->WatchMoves(list, 7));
        Transform::TakeMoves(list, moves);
        EXPECT_EQ(moves, (Moves{{t.c, 7}})) << "watching counts as a change";
        // Each round: the root already moved and the chain left stale, then the change; taken
        // twice, and the next round's root move must be seen again.
        for (int round = 0; round < 2; ++round) {
            t.root->Translate({0.0f, 1.0f, 0.0f});
            // Taking must make c reportable again without any read of its world values, as a
            // watcher may take the list and read later.
            Transform::TakeMoves(list, moves);
            EXPECT_EQ(moves, (Moves{{t.c, 7}})) << "round " << round;
            c.change(t);
            Transform::TakeMoves(list, moves);
            // Changes between two takes are merged: the root moved twice still gives one entry for
            // c, not two.
            EXPECT_EQ(moves.size(), c.listed ? 1u : 0u) << "round " << round;
            Transform::TakeMoves(list, moves);
            EXPECT_TRUE(moves.empty()) << "once until taken";
        }
        Transform::CloseMoveList(list);
    }
}

TEST_F(TransformCache, MoveListsAreOneAtATimeAndForgetDestroyedTransforms) {
    using Moves = std::vector<std::pair<Transform*, std::int32_t>>;
    Tree t;
    const std::uint32_t first = Transform::OpenMoveList();
    const std::uint32_t second = Transform::OpenMoveList();
    ASSERT_TRUE(t.c->WatchMoves(first, 1));
    ASSERT_TRUE(t.b->WatchMoves(first, 2));
    EXPECT_FALSE(t.c->WatchMoves(second, 3)) << "another open list watches it";
    Moves moves;
    Transform::TakeMoves(second, moves);
    EXPECT_TRUE(moves.empty());
    t.c->UnwatchMoves(second);                   // not the watching list: nothing changes
    Object::DestroyImmediate(t.b->gameObject()); // c goes with it
    // Both b and c still had an entry waiting, because watching counts as a change and this list
    // had not been taken. Destroying them must withdraw those entries.
    Transform::TakeMoves(first, moves);
    EXPECT_TRUE(moves.empty()) << "destroyed transforms are never handed out";

    Tree u;
    ASSERT_TRUE(u.c->WatchMoves(first, 4));
    Transform::CloseMoveList(first);
    u.root->Translate({1.0f, 0.0f, 0.0f});
    // The entry made by watching u.c was not taken before the close, so closing must drop waiting
    // entries as well as refuse new ones.
    Transform::TakeMoves(first, moves);
    EXPECT_TRUE(moves.empty()) << "a closed list is not filled";
    ASSERT_TRUE(u.c->WatchMoves(second, 5)) << "free once its list closed";
    u.c->UnwatchMoves(second);
    // Drains whatever the watch itself had put on the list, unchecked, so that the check below
    // sees only what comes after the unwatch.
    Transform::TakeMoves(second, moves);
    moves.clear();
    u.root->Translate({1.0f, 0.0f, 0.0f});
    Transform::TakeMoves(second, moves);
    EXPECT_TRUE(moves.empty()) << "no longer watched";
    Transform::CloseMoveList(second);
}

TEST_F(TransformCache, ColliderWorldShapesFollowTheirInputsAndTheChain) {
    Tree t;
    t.root->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto* sphere = t.c->gameObject()->AddComponent<SphereCollider>();
    auto* box = t.c->gameObject()->AddComponent<BoxCollider>();
    const auto expectFresh = [&](const char* what) {
        EXPECT_SAME_BITS(sphere->worldCenter(), t.c->TransformPoint(sphere->center), what);
        // The helper is given half the size: a size of (4, 1, 1) goes in as (2, 0.5, 0.5).
        const Bounds fresh = detail::BoundsOfLocalBox(*t.c, box->center, box->size * 0.5f);
        EXPECT_SAME_BITS(box->bounds().center, fresh.center, what);
        EXPECT_SAME_BITS(box->bounds().extents, fresh.extents, what);
    };
    expectFresh("first read");
    // The fields change here while no transform does, so a remembered shape that watched the
    // transform alone would be out of date.
    sphere->center = {0.0f, 0.0f, 2.0f};
    box->center = {1.0f, 0.0f, 0.0f};
    expectFresh("centres changed, nothing moved");
    box->size = {4.0f, 1.0f, 1.0f};
    expectFresh("size changed");
    t.a->SetLocalPosition({0.0f, 10.0f, 0.0f});
    expectFresh("an object above moved");
    // The root scales before it turns, so the factor 3 on its local z ends up along world x after
    // the 90 degrees about y.
    t.root->SetLocalScale({1.0f, 1.0f, 3.0f});
    expectFresh("an object above scaled");
}

} // namespace
} // namespace vor::engine::test
