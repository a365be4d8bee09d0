/*
 * Builds small object trees in the engine layer, runs the scene, text, time, UI and physics
 * helpers on them, and checks what they return, change or log. The scene tests share a fixture
 * that resets process-wide state around each test, which is why they hold plain pointers to
 * objects they mostly never delete. Many tests loop over a table of cases and stream the case into
 * the failure message. Error paths are read through a log Capture, which has to exist before the
 * call it observes. State in the engine, the dictionary, the touches and the clock is global, so a
 * test sets up what it needs before calling a helper.
 */
#include "core/util/CollisionQuery.h"
#include "core/util/ConvertExtensions.h"
#include "core/util/GameObjectExtensions.h"
#include "core/util/HelpTools.h"
#include "core/util/TransformExtensions.h"
#include "core/util/TransformUtil.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/system/DateTime.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using vor::Common::ConvertExtensions;
using vor::Common::GameObjectExtensions;
using vor::Common::HelpTools;
using vor::Common::TransformExtensions;
using vor::engine::GameObject;
using vor::engine::Transform;
using vor::engine::Vector3;

class SceneHelpers : public ::testing::Test {
protected:
    // Resetting before the test as well as after it matters because the plain TESTs here do not go
    // through the fixture and could leave engine state behind.
    void SetUp() override { vor::engine::Engine::Reset(); }
    void TearDown() override {
        vor::engine::Engine::Reset();
        vor::ui::Localization::Reset();
        vor::ui::UICamera::Reset();
        vor::engine::Resources::Reset();
        // The time test installs a lambda that refers to its loop variable. Removing the source
        // keeps later clock reads from calling it after that variable is gone.
        vor::engine::DateTime::SetSource(nullptr);
    }
    // The parent must not be null, since its transform is read at once. Children are made in call
    // order, and the depth-first tests depend on that order. Calls can nest: Child(Child(m1, "N"),
    // "T") puts T under N and returns T.
    static GameObject* Child(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent->transform());
    }
};

// Carries a number so that a typed lookup shows which object it reached: 4 sits on D and 7 on A.
class Marker : public vor::engine::MonoBehaviour {
public:
    Marker() = default;
    int value = 0;
};

// Without recursion a name matches direct children only, though a path such as C/A still reaches
// further down. With recursion the branches are searched too. The GameObject and Transform forms
// have to agree in every case.
TEST_F(SceneHelpers, FindChildSearchesDeeperOnlyThroughChildrenWithChildren) {
    // root
    //   Leaf
    //   C
    //     A          (grandchild under a child with no other children)
    //   M1
    //     N
    //       T        (first T, depth first)
    //   M2
    //     T
    //   D            (direct child)
    GameObject* root = GameObject::Create("root");
    // A childless first child gives the search a dead end that it has to pass before it reaches
    // the branches.
    Child(root, "Leaf");
    GameObject* c = Child(root, "C");
    GameObject* a = Child(c, "A");
    GameObject* m1 = Child(root, "M1");
    // Two objects are named T. M1 is made before M2, so a depth-first search finds M1/N/T on the
    // third level before M2/T on the second. A breadth-first search would return the other one, so
    // keeping this pointer pins the order.
    GameObject* deepT = Child(Child(m1, "N"), "T");
    Child(Child(root, "M2"), "T");
    GameObject* d = Child(root, "D");
    d->AddComponent<Marker>()->value = 4;
    a->AddComponent<Marker>()->value = 7;

    const struct {
        const char* name;
        bool recursion;
        GameObject* expected;
    } cases[] = {
        {"D", false, d},   {"D", true, d},     {"A", false, nullptr}, {"A", true, a},
        {"C/A", false, a}, {"T", true, deepT}, {"T", false, nullptr}, {"missing", true, nullptr},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(GameObjectExtensions::FindChild(root, k.name, k.recursion), k.expected)
            << k.name << " " << k.recursion;
        // The expected object is mapped to its transform, and a null expectation stays null
        // instead of being dereferenced.
        Transform* t = TransformExtensions::FindChild(root->transform(), k.name, k.recursion);
        EXPECT_EQ(t, k.expected ? k.expected->transform() : nullptr) << k.name;
    }
    EXPECT_EQ(GameObjectExtensions::FindChild(nullptr, "A", true), nullptr);
    EXPECT_EQ(TransformExtensions::FindChild(nullptr, "A", true), nullptr);

    // The typed form answers null both when the name is not found and when the object lacks the
    // component, so a caller cannot tell the two apart. The lines that read value rely on a result
    // being there.
    EXPECT_EQ(GameObjectExtensions::FindChild<Marker>(root, "D")->value, 4);
    EXPECT_EQ(GameObjectExtensions::FindChild<Marker>(root, "A"), nullptr); // not a direct child
    EXPECT_EQ(GameObjectExtensions::FindChild<Marker>(root, "C/A")->value, 7);
    EXPECT_EQ(GameObjectExtensions::FindChild<Marker>(root, "A", true)->value, 7);
    EXPECT_EQ(GameObjectExtensions::FindChild<Marker>(root, "C", true), nullptr); // no such component
    EXPECT_EQ(GameObjectExtensions::FindChild<Marker>(nullptr, "A", true), nullptr);
    EXPECT_EQ(TransformExtensions::FindChild<Marker>(root->transform(), "D")->value, 4);
}

// A match does not end the descent: the three nested objects of the same name are all collected,
// each parent before its child. One branch is finished before the next sibling starts, so the
// match under Wing comes last.
TEST_F(SceneHelpers, FindTransformsCollectsNestedNamesOuterFirst) {
    GameObject* ship = GameObject::Create("Target_Engine"); // the root itself is not tested
    GameObject* outer = Child(ship, "Target_Engine");
    GameObject* middle = Child(outer, "Target_Engine");
    GameObject* inner = Child(middle, "Target_Engine");
    Child(ship, "Hull");
    // Wing does not match, yet the search still has to go through it to reach its child.
    GameObject* side = Child(Child(ship, "Wing"), "Target_Engine");
    std::vector<vor::engine::Ref<Transform>> found;
    HelpTools::FindTransforms(ship->transform(), "Target_Engine", found);
    // An ASSERT, because a shorter vector would make the indexing below read past its end.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].get(), outer->transform());
    EXPECT_EQ(found[1].get(), middle->transform());
    EXPECT_EQ(found[2].get(), inner->transform());
    EXPECT_EQ(found[3].get(), side->transform());
}

TEST_F(SceneHelpers, TagsAndLayersReachDescendantsOnlyWhenAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = Child(root, "child");
    GameObject* grandchild = Child(child, "grandchild");
    // With the flag false only the object itself changes, so the child keeps the default tag
    // "Untagged".
    GameObjectExtensions::SetTag(root, "Ship", false);
    EXPECT_EQ(root->tag(), "Ship");
    EXPECT_EQ(child->tag(), "Untagged");
    GameObjectExtensions::SetTag(root, "Enemy", true);
    EXPECT_EQ(grandchild->tag(), "Enemy");
    // The grandchild still has layer 0 after this call, which shows that the false flag holds back
    // the layer as well as the tag.
    GameObjectExtensions::SetTagAndLayer(child, "Drone", 9, false);
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandchild->layer(), 0);
    // Starting at the root with the flag set overwrites the values that the earlier calls left
    // further down.
    TransformExtensions::SetTagAndLayer(root->transform(), "Ally", 5, true);
    EXPECT_EQ(grandchild->tag(), "Ally");
    EXPECT_EQ(grandchild->layer(), 5);
    vor::log::Capture capture;
    // A null object is reported in the log under the method's name and the call returns normally.
    GameObjectExtensions::SetTag(nullptr, "x", true);
    EXPECT_TRUE(capture.Contains("GameObjectExtensions.SetTag : go is null"));
}

TEST_F(SceneHelpers, TransformSettersAndClone) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* go = GameObject::Create("go");
    // This 90 degree turn about y is set early on purpose: it has to survive the reparenting and
    // the cloning below, until InitAttribute clears it.
    vor::TransformUtil::SetLocalRotation(go, 0, 90, 0);
    vor::TransformUtil::SetLocalScale(go->transform(), 2, 2, 2);
    vor::TransformUtil::SetWorldPos(go, 1, 2, 3);
    // The parent is only moved, not turned or scaled, so keeping the world position is plain
    // subtraction: x 1 under a parent at x 10 becomes local x 1 - 10 = -9.
    vor::TransformUtil::SetParent(go, parent);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3)); // world position kept
    EXPECT_EQ(go->transform()->localPosition(), Vector3(-9, 2, 3));

    GameObject* source = GameObject::Create("source");
    vor::TransformUtil::SetLocalPos(source, 4, 5, 6);
    vor::TransformUtil::SetLocalScale(source, 3, 3, 3);
    vor::TransformUtil::SetLocalRotation(source, 45, 0, 0);
    // The first argument receives and the second gives. Local position and scale are copied but
    // rotation is not: the source is turned 45 about x, while the receiver keeps its own 90 about
    // y.
    vor::TransformUtil::CloneAttribute(go, source);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-3f); // rotation left alone
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 0.0f, 1e-3f);

    float x, y, z;
    // The point is taken in the parent's space and comes back in world space through the last
    // three reference arguments: 10 + 1 = 11 for x.
    vor::TransformUtil::TransformPoint(parent, 1, 0, 0, x, y, z);
    EXPECT_FLOAT_EQ(x, 11.0f);
    // Resets position, scale and rotation to their neutral local values. The object remains under
    // its parent, which the next steps build on.
    vor::TransformUtil::InitAttribute(go);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 0.0f, 1e-3f);

    GameObjectExtensions::SetLocalPosY(go, 7);
    // World x 20 under a parent at x 10 is local x 10. The y of 7 set locally just before is also
    // the world y, because the parent's y is 0.
    GameObjectExtensions::SetPosX(go, 20);
    EXPECT_EQ(go->transform()->position(), Vector3(20, 7, 0));
    vor::log::Capture capture;
    // The cast gives the null a GameObject type, which settles the overload being tested.
    vor::TransformUtil::SetLocalPos(static_cast<GameObject*>(nullptr), 1, 2, 3);
    EXPECT_TRUE(capture.Contains("TransformUtil.SetLocalPos : go is null"));
}

// The second call has to return the same pointer, and the component count shows that no duplicate
// was added on the way. A null object gives null.
TEST_F(SceneHelpers, GetOrAddCompAddsOnlyWhenMissing) {
    GameObject* go = GameObject::Create("go");
    Marker* first = GameObjectExtensions::GetOrAddComp<Marker>(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameObjectExtensions::GetOrAddComp<Marker>(go), first);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(GameObjectExtensions::GetOrAddComp<Marker>(nullptr), nullptr);
}

// Only the first three parts are read, so a fourth part or a trailing comma does no harm. Blanks
// around a part, a leading plus and an exponent are accepted: "-2e1" is -20. Fewer than three
// parts, or a part that is not a number, gives the zero vector.
TEST(ConvertExtensions, ToVector3ReadsThreePartsIndependentOfLocale) {
    const struct {
        const char* text;
        std::optional<Vector3> expected; // empty: an error, zero vector
    } cases[] = {
        {"1,2,3", Vector3(1, 2, 3)},
        {"1,2,3,4", Vector3(1, 2, 3)},
        {" 1.5 , -2e1,+3", Vector3(1.5f, -20, 3)},
        {"1,2,3,", Vector3(1, 2, 3)},
        {"1,2", std::nullopt},
        {"1,,3", std::nullopt},
        {"a,b,c", std::nullopt},
        {"1;2;3", std::nullopt},
        {"1,5,2", Vector3(1, 5, 2)}, // "," always separates: no decimal comma
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case starts the error count at zero again.
        vor::log::Capture capture;
        const Vector3 v = ConvertExtensions::ToVector3(c.text);
        EXPECT_EQ(v, c.expected.value_or(Vector3::zero())) << c.text;
        // One error is logged per bad text, not per bad part: "a,b,c" has three bad parts and
        // still counts 1.
        EXPECT_EQ(capture.Count(vor::log::Level::Error), c.expected ? 0u : 1u) << c.text;
    }
}

// All or nothing: one bad part empties the whole result, so "1,,2" gives no numbers instead of 1
// and 2. Stricter than ToVector3, it also rejects a trailing comma. 2147483648 fails because it is
// one more than an int32_t can hold.
TEST(HelpTools, ToIntListConvertsEveryPartOrFails) {
    const struct {
        const char* text;
        std::vector<int32_t> expected;
        bool error;
    } cases[] = {
        {"1,2,3", {1, 2, 3}, false},
        {" -4 , +5", {-4, 5}, false},
        {"7", {7}, false},
        {"1,,2", {}, true},
        {"", {}, true},
        {"1,2,", {}, true},
        {"2147483648", {}, true},
        {"1.5", {}, true},
    };
    for (const auto& c : cases) {
        vor::log::Capture capture;
        EXPECT_EQ(HelpTools::ToIntList(c.text), c.expected) << c.text;
        EXPECT_EQ(capture.Count(vor::log::Level::Error), c.error ? 1u : 0u) << c.text;
    }
}

// A millisecond is 10,000 ticks, so 1234567 ticks are 123.4567 ms. With the flag set the result is
// a hundred times finer: 12345.67, rounded to 12346. Exact halves go to the even neighbour.
TEST_F(SceneHelpers, GetTimeValRoundsMillisecondsHalfToEven) {
    using vor::engine::DateTime;
    const struct {
        int64_t ticksAfterEpoch;
        bool flag;
        int64_t expected;
    } cases[] = {
        {1234567, false, 123}, // 123.4567 ms
        {1234567, true, 12346},
        {5000, false, 0},  // 0.5 -> 0
        {15000, false, 2}, // 1.5 -> 2
        {25000, false, 2}, // 2.5 -> 2
        {1767225600LL * DateTime::TicksPerSecond, false, 1767225600000LL},
    };
    for (const auto& c : cases) {
        // The lambda refers to the current case, so it is valid only within this pass; each pass
        // installs its own. The second argument shifts local time by two hours, which would show
        // up in the result if local time were used.
        DateTime::SetSource([&] { return DateTime::UnixEpochTicks + c.ticksAfterEpoch; },
                            7200LL * DateTime::TicksPerSecond);
        EXPECT_EQ(HelpTools::GetTimeVal(c.flag), c.expected) << c.ticksAfterEpoch; // UTC: the offset plays no part
    }
}

// Types 1 to 10 each have a key that is looked up in the loaded dictionary. Numbers outside that
// range, tried here with 0, 11 and -1, give an empty string and not some neighbouring key.
TEST_F(SceneHelpers, SpaceshipTypeToStringLooksUpTheClassKey) {
    vor::ui::Localization::AddTable("English", {{"无人机", "Drone"}, {"护卫舰", "Frigate"}, {"运输船", "Transport"}});
    // The table has to be added before it can be loaded by name. The ASSERT stops here because the
    // cases below depend on its entries.
    ASSERT_TRUE(vor::ui::Localization::LoadDictionary("English"));
    const struct {
        int type;
        const char* expected;
    } cases[] = {
        {0, ""},        {11, ""},          {-1, ""},    {1, "Drone"},
        {2, "Frigate"}, {10, "Transport"}, {7, "泰坦"}, // no entry: the toolkit answers the key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpTools::SpaceshipTypeToString(c.type), c.expected) << c.type;
    }
}

TEST_F(SceneHelpers, CoordinateSettersReplaceOnlyTheirOwn) {
    // Under a moved parent, so world and local positions differ.
    GameObject* parent = GameObject::Create("parent");
    // Every case starts at local (1, 2, 3), which is world (101, 202, 303). Setting world x to 7
    // gives (7, 202, 303), while setting local x to 7 gives (107, 202, 303), so a setter that
    // mixed up the two spaces would fail.
    parent->transform()->SetPosition({100, 200, 300});
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(GameObject*);
        Vector3 world;
    };
    const Case cases[] = {
        {"x", [](GameObject* g) { GameObjectExtensions::SetPosX(g, 7); }, {7, 202, 303}},
        {"y", [](GameObject* g) { GameObjectExtensions::SetPosY(g, 7); }, {101, 7, 303}},
        {"z", [](GameObject* g) { GameObjectExtensions::SetPosZ(g, 7); }, {101, 202, 7}},
        {"local x", [](GameObject* g) { GameObjectExtensions::SetLocalPosX(g, 7); }, {107, 202, 303}},
        {"local y", [](GameObject* g) { GameObjectExtensions::SetLocalPosY(g, 7); }, {101, 207, 303}},
        {"local z", [](GameObject* g) { GameObjectExtensions::SetLocalPosZ(g, 7); }, {101, 202, 307}},
        {"world", [](GameObject* g) { vor::TransformUtil::SetWorldPos(g, 7, 8, 9); }, {7, 8, 9}},
        {"world of the transform", [](GameObject* g) { vor::TransformUtil::SetWorldPos(g->transform(), 7, 8, 9); },
         {7, 8, 9}},
        {"local", [](GameObject* g) { vor::TransformUtil::SetLocalPos(g, 7, 8, 9); }, {107, 208, 309}},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one setter's change out of the next case.
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition({1, 2, 3});
        c.set(go);
        EXPECT_EQ(go->transform()->position(), c.world) << c.name;
    }
}

TEST_F(SceneHelpers, EveryShipClassHasItsOwnKey) {
    // Types start at 1 and the array at 0, hence keys[type - 1]. The order of this array is the
    // expected mapping, and since each text carries its own number, two swapped keys would be
    // noticed.
    const char* keys[] = {"无人机", "护卫舰", "驱逐舰", "巡洋舰", "战列舰", "航空母舰", "泰坦", "死星堡垒", "空间武器", "运输船"};
    vor::ui::Localization::Table table;
    for (int type = 1; type <= 10; ++type) {
        table.emplace(keys[type - 1], "class " + std::to_string(type));
    }
    vor::ui::Localization::AddTable("Classes", table);
    ASSERT_TRUE(vor::ui::Localization::LoadDictionary("Classes"));
    for (int type = 1; type <= 10; ++type) {
        EXPECT_EQ(HelpTools::SpaceshipTypeToString(type), "class " + std::to_string(type)) << keys[type - 1];
    }
}

// The parts of this test share objects and run in order, from touches through components and
// templates to the billboard hook.
TEST_F(SceneHelpers, InterfaceAndResourceHelpers) {
    using vor::ui::UICamera;
    // With no touches set, nothing counts as being over the interface.
    EXPECT_FALSE(HelpTools::IsOverUI());
    GameObject* button = GameObject::Create("Button");
    UICamera::SetActiveTouches({{{1, 1}, nullptr}, {{2, 2}, button}});
    EXPECT_FALSE(HelpTools::IsOverUI()); // only the first touch counts
    UICamera::SetActiveTouches({{{2, 2}, button}});
    EXPECT_TRUE(HelpTools::IsOverUI());

    GameObject* go = GameObject::Create("go");
    // Components are created from a class name that must match exactly, including case. The cast
    // checks both that something was returned and that it has the right type.
    EXPECT_NE(dynamic_cast<vor::ui::UIPanel*>(HelpTools::AddComponent(go, "UIPanel")), nullptr);
    EXPECT_EQ(HelpTools::AddComponent(go, "UISprite"), nullptr);
    EXPECT_EQ(HelpTools::AddComponent(go, "uipanel"), nullptr);
    // Still one panel, so the two refused names added nothing of that type.
    EXPECT_EQ(go->GetComponents<vor::ui::UIPanel>().size(), 1u);

    vor::engine::TemplateNode node;
    node.name = "Planet";
    // Position and scale differ from zero and one on purpose; otherwise the reset checked on the
    // created object would pass without any reset.
    node.localPosition = {5, 5, 5};
    node.localScale = {3, 3, 3};
    vor::engine::Resources::AddTemplate("Prefabs/Planet", vor::engine::Template(node));
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 0, 0});
    // Taken before the refused call, so that an unchanged count proves the resource was left
    // alone.
    const int loads = vor::engine::Resources::loadCount();
    EXPECT_EQ(HelpTools::CreateGameObject("Prefabs/Planet", "Mars", parent->transform(), false), nullptr);
    EXPECT_EQ(vor::engine::Resources::loadCount(), loads); // not even loaded
    GameObject* planet = HelpTools::CreateGameObject("Prefabs/Planet", "Mars", parent->transform(), true);
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->name(), "Mars");
    EXPECT_EQ(planet->transform()->parent(), parent->transform());
    EXPECT_EQ(planet->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(planet->transform()->localScale(), Vector3::one());
    vor::log::Capture capture;
    // An unknown path gives null, and the log names the path so that the caller's mistake can be
    // found.
    EXPECT_EQ(HelpTools::CreateGameObject("Prefabs/None", "x", nullptr, true), nullptr);
    EXPECT_TRUE(capture.Contains("HelpTools.CreateGameObject : no resource at \"Prefabs/None\""));

    std::string camera;
    HelpTools::SetBillBoard(go, "MainCamera"); // nothing installed: nothing happens
    // The hook writes to a local string by reference, so the string shows which call arrived last
    // and with what arguments.
    HelpTools::SetBillBoardSetter([&](GameObject* target, std::string_view name) {
        camera = target->name() + ":" + std::string(name);
        return true;
    });
    HelpTools::SetBillBoard(go, "MapCamera");
    // The hook must not run for a null target: it would dereference the target, and "Other" would
    // replace the camera name checked below.
    HelpTools::SetBillBoard(nullptr, "Other");
    EXPECT_EQ(camera, "go:MapCamera");
    // Removes the hook while the string it refers to still exists.
    HelpTools::SetBillBoardSetter(nullptr);
}

// The ray runs along z from the origin, and the spheres have radius 1. The near one is hit at 9
// and the far one at 19. The one at x 5 lies well off the ray, and the one on layer 2 is skipped
// although it is the closest.
TEST_F(SceneHelpers, RaycastAllHandsEveryHitNearestFirstToTheCallback) {
    using namespace vor::engine;
    auto sphere = [](const char* name, Vector3 at, int layer) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>()->radius = 1.0f;
        return go;
    };
    // Created first although it is the farthest, so the expected order cannot come from creation
    // order.
    sphere("far", {0, 0, 20}, 0);
    GameObject* nearOne = sphere("near", {0, 0, 10}, 8);
    sphere("ignored", {0, 0, 5}, 2); // the ignore-raycast layer
    sphere("aside", {5, 0, 10}, 0);
    std::vector<std::string> names;
    // Starting at -1 tells a callback that never ran from one that reported zero hits.
    int count = -1;
    HelpTools::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), [&](const std::vector<RaycastHit>& hits, int n) {
        for (const auto& h : hits) {
            names.push_back(h.transform()->gameObject()->name());
        }
        count = n;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"near", "far"}));
    EXPECT_EQ(count, 2);
    RaycastHit hit;
    // The mask has only bit 8 set, so just the sphere on layer 8 can be hit. The distance runs to
    // its surface: 10 - 1 = 9.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject(), nearOne);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    // A reach of 8 ends before the surface at 9, so the same ray and mask now miss.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.0f, 1 << 8));
}

TEST_F(SceneHelpers, MathSmoothDampStepsFromRestEveryCall) {
    // Smoothing moves by elapsed time, so the engine is stepped once to give it a frame length.
    vor::engine::Engine::Step(0.1f);
    // Equal arguments give equal results in the same frame because every call starts with no
    // speed. A caller that feeds the result back in therefore starts from rest each time.
    const float a = HelpTools::MathSmoothDamp(0.0f, 10.0f, 0.3f);
    const float b = HelpTools::MathSmoothDamp(0.0f, 10.0f, 0.3f);
    EXPECT_EQ(a, b); // no velocity carried between calls
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 10.0f);
    EXPECT_LT(HelpTools::MathSmoothDamp(0.0f, 10.0f, 1.0f), a); // slower with more smoothing
    EXPECT_FLOAT_EQ(HelpTools::Vector3Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
    // The second vector is taken from the first, so the order of the arguments matters.
    EXPECT_EQ(HelpTools::Vector3Sub({3, 4, 5}, {1, 1, 1}), Vector3(2, 3, 4));
}

TEST_F(SceneHelpers, CollisionQueryFlagsCountContacts) {
    using namespace vor::engine;
    GameObject* ship = GameObject::Create("ship");
    Collider* hull = ship->AddComponent<SphereCollider>();
    // The first query adds the component and later ones return the same instance. It has to be on
    // the ship before the contacts below begin, since its flags are what the steps check.
    vor::CollisionQuery* query = vor::CollisionQuery::Query(ship);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(vor::CollisionQuery::Query(ship), query);
    EXPECT_EQ(ship->GetComponents<vor::CollisionQuery>().size(), 1u);

    // The trigger flag decides whether a contact counts as a collision or as a trigger.
    auto other = [](const char* name, bool trigger) {
        Collider* c = GameObject::Create(name)->AddComponent<BoxCollider>();
        c->isTrigger = trigger;
        return c;
    };
    Collider* rock1 = other("rock1", false);
    Collider* rock2 = other("rock2", false);
    Collider* zone = other("zone", true);

    // Unlike the other tables, these rows build on each other and cannot be reordered. Two rocks
    // touch, one leaves, and the collision flag stays on because one contact remains. The zone
    // then leaves twice: had its count dropped to -1, the last entry would only bring it back to 0
    // and the flag would read false.
    const struct {
        Collider* with;
        bool begin;
        bool collision, trigger;
    } steps[] = {
        {rock1, true, true, false},  {rock2, true, true, false},  {rock1, false, true, false}, // rock2 still on
        {zone, true, true, true},    {rock2, false, false, true}, {zone, false, false, false},
        {zone, false, false, false}, // an extra exit does not go below zero
        {zone, true, false, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        s.begin ? Physics::BeginContact(hull, s.with) : Physics::EndContact(hull, s.with);
        EXPECT_EQ(query->IsCollision(), s.collision) << "step " << i;
        EXPECT_EQ(query->IsTriger(), s.trigger) << "step " << i;
        EXPECT_EQ(query->IsTriggerOrCollision(), s.collision || s.trigger) << "step " << i;
    }

    // Destroyed with its object: the registry forgets it, and a new object gets its own.
    Object::DestroyImmediate(ship);
    // The ship went away while its trigger flag was still set, so clear flags on the new query
    // show that nothing was carried over. The pointers to the ship, its hull and its old query
    // must not be used from here on.
    GameObject* next = GameObject::Create("next");
    vor::CollisionQuery* fresh = vor::CollisionQuery::Query(next);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsTriggerOrCollision());
    vor::log::Capture capture;
    EXPECT_EQ(vor::CollisionQuery::Query(nullptr), nullptr);
}

} // namespace
