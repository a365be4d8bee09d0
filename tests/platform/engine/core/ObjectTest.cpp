/*
 * Checks object lifetime and the transform tree through the public engine API; both suites run on
 * the one EngineTest fixture under two alias names. The lifetime tests hold a Ref, destroy its
 * target at once, at the end of a frame or by an engine reset, and expect the Ref to read null.
 * The hierarchy tests build small trees and compare lookups, child order, active state and
 * component queries with answers worked out by hand. Steps within a test build on each other, so
 * their order matters.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace vor::engine::test {
namespace {

using LiveObjects = EngineTest;
using Hierarchy = EngineTest;

// Empty component types for queries to match. OtherMarker derives from Marker, so a query for
// Marker must accept both, while a query for OtherMarker must pass over a plain Marker.
class Marker : public MonoBehaviour {};
class OtherMarker : public Marker {};

// Destroying a GameObject takes its components and transform with it, so all three references go
// null together. DestroyImmediate acts within the call, which is why no Engine::Step is needed
// here.
TEST_F(LiveObjects, RefReadsAbsentOnceDestroyedAndNeverRevivesThroughSlotReuse) {
    Ref<GameObject> go = GameObject::Create("A");
    Ref<Marker> marker = go->AddComponent<Marker>();
    Ref<Transform> transform = go->transform();
    ASSERT_TRUE(go && marker && transform);

    Object::DestroyImmediate(go.get());
    EXPECT_FALSE(go);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(transform);
    EXPECT_EQ(go.get(), nullptr);
    EXPECT_TRUE(go == nullptr);

    // New objects take the freed slots; the old references must stay absent.
    Ref<GameObject> fresh = GameObject::Create("B");
    fresh->AddComponent<Marker>();
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(go);
    EXPECT_FALSE(marker);
}

TEST_F(LiveObjects, DestroyedComponentReadsAbsentWhileItsObjectLives) {
    GameObject* go = GameObject::Create("A");
    Ref<Marker> marker = go->AddComponent<Marker>();
    Object::Destroy(marker.get());
    EXPECT_TRUE(marker) << "destruction waits for the end of the frame";
    Engine::Step(0.1f);
    EXPECT_FALSE(marker);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
}

TEST_F(LiveObjects, ResetLeavesEveryOldReferenceAbsent) {
    Ref<GameObject> go = GameObject::Create("A");
    // The mark shields an object from scene loads but not from a reset, so the live count must
    // still fall to 0.
    Object::DontDestroyOnLoad(go.get());
    Engine::Reset();
    EXPECT_FALSE(go);
    EXPECT_EQ(Engine::liveObjectCount(), 0);
}

TEST_F(LiveObjects, InstanceIdsAreUniqueAmongLiveObjects) {
    std::set<int32_t> ids;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("A");
        ids.insert(go->GetInstanceID());
        ids.insert(go->transform()->GetInstanceID());
        ids.insert(go->AddComponent<Marker>()->GetInstanceID());
    }
    // 50 rounds with three ids each, for the GameObject, its transform and its Marker, make 150;
    // the set drops duplicates, so one clash would leave 149.
    EXPECT_EQ(ids.size(), 150u);
}

TEST_F(LiveObjects, RefsConvertUpAndCastDownChecked) {
    Ref<OtherMarker> derived = GameObject::Create("A")->AddComponent<OtherMarker>();
    Ref<Component> base = derived;
    EXPECT_EQ(base.get(), derived.get());
    EXPECT_EQ(base.As<OtherMarker>().get(), derived.get());
    // As checks the real type of the object: an OtherMarker asked for as a Transform gives an
    // absent Ref, not a wrongly typed one.
    EXPECT_FALSE(base.As<Transform>());
    Ref<Component> dead = derived;
    Object::DestroyImmediate(derived.get());
    EXPECT_TRUE(dead == base) << "two references to a destroyed object both read null";
}

TEST_F(LiveObjects, FindObjectOfTypeSeesOnlyActiveEnabledUnlessAsked) {
    GameObject* go = GameObject::Create("A");
    Marker* m = go->AddComponent<Marker>();
    go->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
    // Passing true includes inactive objects. The Marker itself was never disabled; it drops out
    // of the plain search because its GameObject is inactive.
    EXPECT_EQ(Object::FindObjectOfType<Marker>(true), m);
    go->SetActive(true);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), m);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u);
}

// The tree is UI, holding Panel, which holds Button and the inactive Hidden; Button holds a second
// UI. A path without a leading slash may start at any depth, so "Panel/Button" matches, while a
// leading slash ties the first name to a root. Plain "UI" must give the root, not the nested one.
TEST_F(Hierarchy, FindByNameAndPath) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* panel = GameObject::Create("Panel", ui->transform());
    GameObject* button = GameObject::Create("Button", panel->transform());
    GameObject* hidden = GameObject::Create("Hidden", panel->transform());
    hidden->SetActive(false);
    GameObject* nested = GameObject::Create("UI", button->transform()); // same name deeper down

    struct Case {
        const char* query;
        GameObject* expected;
    } cases[] = {
        {"UI", ui},
        {"Button", button},
        {"UI/Panel/Button", button},
        {"/UI/Panel/Button", button},
        {"Panel/Button", button},
        {"/Panel/Button", nullptr},   // anchored: Panel is no root
        {"UI/Panel/Hidden", nullptr}, // inactive objects are not found
        {"Hidden", nullptr},
        {"UI/Missing", nullptr},
        {"Button/UI", nested},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    }
    // Transform::Find is relative and sees inactive children.
    EXPECT_EQ(ui->transform()->Find("Panel/Hidden"), hidden->transform());
    EXPECT_EQ(ui->transform()->Find("Panel"), panel->transform());
    // Button is a grandchild of ui. The relative Find matches a single name against direct
    // children and does not search deeper, unlike GameObject::Find.
    EXPECT_EQ(ui->transform()->Find("Button"), nullptr);
}

TEST_F(Hierarchy, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* c = GameObject::Create("c", root->transform());
    auto names = [&] {
        std::string out;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            out += root->transform()->GetChild(i)->name();
        }
        return out;
    };
    EXPECT_EQ(names(), "abc");
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // An index past the end is clamped to the last place: with three children 99 acts as 2, which
    // turns "cab" back into "abc".
    c->transform()->SetSiblingIndex(99);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(names(), "bc");
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

// A child taken out of lists of every length, from every place (both ends, the middle, where
// a search from both ends meets): the rest keep their order, and a child of another parent
// is not taken.
TEST_F(Hierarchy, AChildTakenOutAnywhereLeavesTheRestInOrder) {
    const std::string all = "abcdefg";
    // Each length from 1 to 7 is tried with each place, 1 + 2 + ... + 7 = 28 cases. With count 3
    // and out 1, "abc" loses b and the names must read "ac".
    for (std::size_t count = 1; count <= all.size(); ++count) {
        for (std::size_t out = 0; out < count; ++out) {
            GameObject* root = GameObject::Create("Root");
            GameObject* other = GameObject::Create("Other");
            std::vector<GameObject*> children;
            for (std::size_t i = 0; i < count; ++i) {
                children.push_back(GameObject::Create(all.substr(i, 1), root->transform()));
            }
            // Already in the other list before the move, so it must keep index 0 while the moved
            // child is appended at index 1.
            GameObject* stranger = GameObject::Create("z", other->transform());
            children[out]->transform()->SetParent(other->transform());
            std::string names;
            for (int i = 0; i < root->transform()->childCount(); ++i) {
                names += root->transform()->GetChild(i)->name();
            }
            std::string expected = all.substr(0, count);
            expected.erase(out, 1);
            EXPECT_EQ(names, expected) << count << " children, taking out " << out;
            ASSERT_EQ(other->transform()->childCount(), 2);
            EXPECT_EQ(other->transform()->GetChild(0), stranger->transform());
            EXPECT_EQ(other->transform()->GetChild(1), children[out]->transform());
            Object::DestroyImmediate(root);
            Object::DestroyImmediate(other);
        }
    }
}

// Accepting the move would make a its own ancestor, a loop that a walk up the parents would never
// leave. Both parent links must stay as they were, and the refusal is logged.
TEST_F(Hierarchy, ParentingIntoOwnSubtreeIsRefused) {
    log::Capture capture;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_TRUE(capture.Contains("Transform.SetParent : "));
}

TEST_F(Hierarchy, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    // Clears only b's own flag. c keeps activeSelf true but is inactive in the hierarchy, and
    // reparenting or switching off a higher ancestor must change that state without touching c's
    // flag.
    b->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    c->transform()->SetParent(a->transform());
    EXPECT_TRUE(c->activeInHierarchy()) << "moving out from under the inactive parent";
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(Hierarchy, ComponentQueries) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    Marker* onChild = child->AddComponent<Marker>();
    OtherMarker* onGrandchild = grandchild->AddComponent<OtherMarker>();
    // Added after onGrandchild, yet expected before it: results follow the tree from parent to
    // child, and the order of adding counts only within one object.
    Marker* second = child->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onChild);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onChild, second, onGrandchild}));
    EXPECT_EQ(child->GetComponents<Marker>(), (std::vector<Marker*>{onChild, second}));
    // The upward search begins at the object itself, so its own component wins over the two on its
    // parent.
    EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), onGrandchild);
    EXPECT_EQ(grandchild->GetComponentInParent<Transform>(), grandchild->transform());
    EXPECT_EQ(onGrandchild->GetComponentInParent<OtherMarker>(), onGrandchild);
    EXPECT_EQ(root->GetComponentAtIndex(0), root->transform());

    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onChild);
}

// Answers asked again and again must follow every add and removal, first match in order.
TEST_F(Hierarchy, RepeatedComponentQueriesFollowAddsAndRemovals) {
    GameObject* go = GameObject::Create("ship");
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr); // a remembered miss
    OtherMarker* derived = go->AddComponent<OtherMarker>();
    EXPECT_EQ(go->GetComponent<Marker>(), derived); // derived types count
    Marker* later = go->AddComponent<Marker>();
    EXPECT_EQ(go->GetComponent<Marker>(), derived); // order kept
    EXPECT_EQ(go->GetComponent<OtherMarker>(), derived);

    // Removing the first match must uncover the next one, so Marker now answers later. An answer
    // remembered from before this call would point at a destroyed component.
    Object::DestroyImmediate(derived);
    EXPECT_EQ(go->GetComponent<Marker>(), later);
    EXPECT_EQ(go->GetComponent<OtherMarker>(), nullptr);
    Object::DestroyImmediate(later);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

// An interface that components carry beside their engine base, at an offset of its own in
// each type; types that do not carry it in between. More types than a lookup remembers, so
// answers are remembered, passed over and worked out again.
struct Pinged {
    virtual ~Pinged() = default;
    virtual int Ping() const = 0;
};
// Bulk of N + 1 doubles, so 8 bytes for N = 0 and 192 for N = 23 where a double takes 8. Listed
// between MonoBehaviour and Pinged as a base of Carrier, it puts the Pinged part at a different
// distance in each type.
template <int N> struct Padding {
    double pad[N + 1] = {};
};
template <int N> class Carrier : public MonoBehaviour, public Padding<N>, public Pinged {
public:
    int Ping() const override { return N; }
};
template <int N> class Bystander : public MonoBehaviour, public Padding<N> {};

// Folds over the comma operator run left to right, so the Bystanders are all added before the
// first Carrier, and the Carriers stand in rising order of N. The checks on Ping and on the last
// component depend on that order.
template <int... N> void AddCarriersAndBystanders(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Bystander<N>>(), ...);
    (go->AddComponent<Carrier<N>>(), ...);
}

TEST_F(Hierarchy, QueriesByInterfaceFindItInEveryComponentType) {
    constexpr int kTypes = 24;
    std::vector<GameObject*> objects;
    for (int round = 0; round < 3; ++round) {
        GameObject* go = GameObject::Create("carriers");
        AddCarriersAndBystanders(go, std::make_integer_sequence<int, kTypes>());
        objects.push_back(go);
    }
    // Querying starts after the three objects are built, so what was worked out for the first is
    // asked again for the same types on the others.
    for (GameObject* go : objects) {
        std::vector<Pinged*> expected;
        for (int i = 0; i < go->componentCount(); ++i) {
            // The language's own cast supplies the expected answer independently of the engine's
            // lookup. It gives the address of the Pinged part, or null for the transform and the
            // Bystanders.
            if (auto* p = dynamic_cast<Pinged*>(go->GetComponentAtIndex(i))) {
                expected.push_back(p);
            }
        }
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kTypes));
        const std::vector<Pinged*> found = go->GetComponents<Pinged>();
        EXPECT_EQ(found, expected);
        // A failed EXPECT_EQ does not stop the test, hence both bounds. Ping proves order and
        // pointer adjustment at once: found[5] must answer 5.
        for (std::size_t k = 0; k < found.size() && k < expected.size(); ++k) {
            EXPECT_EQ(found[k]->Ping(), static_cast<int>(k));
        }
        EXPECT_EQ(go->GetComponent<Pinged>(), expected.front());
        EXPECT_EQ(go->GetComponent<Carrier<kTypes - 1>>(), dynamic_cast<Carrier<kTypes - 1>*>(expected.back()));
    }
}

TEST_F(Hierarchy, TagsAndLayers) {
    log::Capture capture;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    EXPECT_EQ(a->tag(), "Untagged");
    a->SetTag("Player");
    b->SetTag("Player");
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    // 40 is refused with a log line and the layer keeps its earlier value 0; the later call with 9
    // still takes effect.
    a->SetLayer(40);
    EXPECT_EQ(a->layer(), 0);
    EXPECT_TRUE(capture.Contains("GameObject.SetLayer : "));
    a->SetLayer(9);
    EXPECT_EQ(a->layer(), 9);
}

} // namespace
} // namespace vor::engine::test
