// Planets and stars of the galaxy map: the two looks, ids, orbits, billboards and ring tints.

#include <gtest/gtest.h>

#include "battle/rules/BattleHost.h"
#include "battle/view/ShaderAnimators.h"
#include "core/util/HelpTools.h"
#include "maps/BigMapLookAt.h"
#include "maps/GalaxyBigMapPlane.h"
#include "maps/GalaxyBigMapRotaion.h"
#include "maps/InstallMaps.h"
#include "maps/J5BillBoard.h"
#include "maps/MapGalaxy.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/LODGroup.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/spacefx/SpaceEffects.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using PlanetShader = Custom_Environment_Planet_Illum_Rim_Glow_PointLight;

// Holds the tests for planets, stars, billboards and the map plane. Most tests build a small
// object tree whose names and nesting match the paths the components search, call one component,
// step frames if needed and read the transforms, active flags and shader values back. The starting
// values are chosen to differ from the expected ones, so a call that did nothing would fail. The
// global engine state is reset around each test.
class MapObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    // Root / Normal / {Glow / Planet_Glow, Planet, Planet_LOD}, a level-of-detail group on the root.
    GameObject* Planet() {
        GameObject* root = GameObject::Create("Planet");
        root->AddComponent<engine::LODGroup>();
        GameObject* normal = GameObject::Create("Normal", root->transform());
        GameObject* glow = GameObject::Create("Glow", normal->transform());
        glow->AddComponent<J5BillBoard>();
        // The glow starts turned so that the map look's reset to no rotation can be seen.
        glow->transform()->SetEulerAngles({10.0f, 20.0f, 30.0f});
        // This part starts hidden, so finding it active after RestObject shows that RestObject
        // switched it on.
        GameObject::Create("Planet_Glow", glow->transform())->SetActive(false);
        for (const char* model : {"Planet", "Planet_LOD"}) {
            GameObject* m = GameObject::Create(model, normal->transform());
            m->AddComponent<engine::MeshRenderer>();
            // The starting intensity of 2 differs from the light of 5 passed by a test and from
            // the 8 set by the near look, so the value read shows who wrote it last.
            m->AddComponent<PlanetShader>()->settings.SetFloat("_Indensity", 2.0f);
        }
        return root;
    }
    // A float setting is read from the x part of its stored value. The path and the setting must
    // exist, as neither lookup is checked for null.
    static float Intensity(GameObject* planet, const char* path) {
        return planet->transform()->Find(path)->GetComponent<PlanetShader>()->settings.Find("_Indensity")->value.x;
    }
    static GameObject* At(GameObject* planet, const char* path) {
        return planet->transform()->Find(path)->gameObject();
    }
};

// SetObjPos gives the map look and RestObject undoes it. A light of 0 keeps the planet's own
// intensity of 2, while 5 replaces it; RestObject then sets 8 in both cases. Both models get the
// same intensity, including the hidden one.
TEST_F(MapObjectsTest, MapLookAndNearLook) {
    GameObject* planeGo = GameObject::Create("Plane");
    // The 100-unit offset makes a local position differ from a world position.
    GameObject::Create("ItemRoot", planeGo->transform())->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    auto* plane = planeGo->AddComponent<GalaxyBigMapPlane>();
    struct Case {
        float light;
        float intensity;
    };
    for (const Case c : {Case{0.0f, 2.0f}, Case{5.0f, 5.0f}}) {
        GameObject* planet = Planet();
        // The numbers are the local x, y, z, then one scale for the three axes, then the light.
        plane->SetObjPos(planet, 1.0f, 2.0f, 3.0f, 4.0f, c.light);
        EXPECT_EQ(planet->transform()->parent(), plane->GridParent());
        EXPECT_EQ(planet->transform()->localScale(), (Vector3{4.0f, 4.0f, 4.0f}));
        EXPECT_EQ(planet->transform()->localPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(Intensity(planet, "Normal/Planet"), c.intensity) << c.light;
        EXPECT_EQ(Intensity(planet, "Normal/Planet_LOD"), c.intensity) << c.light;
        EXPECT_FALSE(At(planet, "Normal/Planet_LOD")->activeSelf());
        // The level-of-detail group is switched off together with the second model, and RestObject
        // switches both on again.
        EXPECT_FALSE(planet->GetComponent<engine::LODGroup>()->enabled);
        EXPECT_EQ(At(planet, "Normal/Glow")->transform()->localRotation(), engine::Quaternion::identity());

        plane->RestObject(planet);
        EXPECT_EQ(Intensity(planet, "Normal/Planet"), 8.0f);
        EXPECT_EQ(Intensity(planet, "Normal/Planet_LOD"), 8.0f);
        EXPECT_TRUE(At(planet, "Normal/Planet_LOD")->activeSelf());
        EXPECT_TRUE(At(planet, "Normal/Glow/Planet_Glow")->activeSelf());
        EXPECT_TRUE(planet->GetComponent<engine::LODGroup>()->enabled);
    }
    // The point is local to the item root: 100 + 1 gives a world x of 101.
    const auto [x, y, z] = plane->TransformPoint(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(x, 101.0f);
    (void)y, (void)z;
}

// Colours arrive as hex text, but their alpha digits are replaced by the separate alpha:
// "FF000080" and "00FF00FF" both end up with 0.5.
TEST_F(MapObjectsTest, RingTintsTakeTheGivenAlpha) {
    GameObject* planeGo = GameObject::Create("Plane");
    auto* plane = planeGo->AddComponent<GalaxyBigMapPlane>();
    engine::Renderer* rings[2];
    int i = 0;
    for (const char* name : {"Map0013b_09_quan", "Map0013b_09_quan02"}) {
        // The two rings are found by name under the plane, and the index follows the order of the
        // names. The array has two places, so a third name would need a larger one.
        rings[i++] = GameObject::Create(name, planeGo->transform())->AddComponent<engine::MeshRenderer>();
    }
    const int tint = engine::Shader::PropertyToID("_TintColor");
    plane->SetAlpha("FF000080", "00FF00FF", 0.5f);
    engine::MaterialPropertyBlock block;
    // The tint is read from the renderer's own property block. The same block variable is filled
    // again for the next ring.
    rings[0]->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(tint), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    rings[1]->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(tint), (engine::Color{0.0f, 1.0f, 0.0f, 0.5f}));

    log::Capture capture;
    plane->SetAlpha("nothex!!", "0000FF", 0.25f); // the first stays, the second changes
    rings[0]->GetPropertyBlock(block);
    // Text that cannot be parsed leaves the whole old tint in place, its alpha of 0.5 included.
    // The second colour is still applied with the new alpha of 0.25.
    EXPECT_EQ(block.GetColor(tint), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    rings[1]->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(tint), (engine::Color{0.0f, 0.0f, 1.0f, 0.25f}));
    EXPECT_TRUE(capture.Contains("GalaxyBigMapPlane.SetAlpha : 'nothex!!'"));
}

// ApplyId renames children that carry a sphere collider to "first-second", here "3-1024". An
// inactive child is renamed too, and one without a collider keeps its name.
TEST_F(MapObjectsTest, StarIdsPlacementAndSpinners) {
    GameObject* parent = GameObject::Create("Map");
    GameObject* star = GameObject::Create("Star");
    auto* galaxy = star->AddComponent<Map::Galaxy>();
    GameObject* hidden = GameObject::Create("Hit", star->transform());
    hidden->AddComponent<engine::SphereCollider>();
    hidden->SetActive(false);
    GameObject::Create("Hit2", star->transform())->AddComponent<engine::SphereCollider>();
    GameObject* plain = GameObject::Create("Plain", star->transform());
    auto* spinner = plain->AddComponent<spacefx::Spinner>();
    galaxy->ApplyId(3, 1024);
    EXPECT_EQ(hidden->name(), "3-1024");
    EXPECT_EQ(star->transform()->Find("3-1024") != nullptr, true);
    EXPECT_EQ(plain->name(), "Plain");

    // The parent is raised to y = 7 to show that placement is local: the star gets local y 0 and
    // therefore world y 7.
    parent->transform()->SetPosition({0.0f, 7.0f, 0.0f});
    // The first two numbers are x and z on the map plane, not x and y; the third is the scale.
    galaxy->ApplyTransform(10.0f, 20.0f, 2.0f, parent->transform());
    EXPECT_EQ(star->transform()->localPosition(), (Vector3{10.0f, 0.0f, 20.0f}));
    EXPECT_EQ(star->transform()->position().y, 7.0f);
    // The first speed is for the orbit and the second for the star's spinners, where it becomes
    // degrees per second about y.
    galaxy->ApplySpeed(0.0f, 45.0f);
    // A null camera is accepted here; this star has no billboards that would need one.
    galaxy->ApplyComponent(nullptr);
    EXPECT_EQ(spinner->DegreesPerSecond.y, 45.0f);
}

// The first case has all three conditions and orbits. Each of the others lacks exactly one, so a
// failure points to the condition that was ignored.
TEST_F(MapObjectsTest, OrbitNeedsAParentASpeedAndTheSwitch) {
    struct Case {
        bool parent;
        float speed;
        bool apply;
        bool orbits;
    };
    const Case cases[] = {
        {true, 90.0f, true, true},
        {true, 0.0f, true, false},
        {false, 90.0f, true, false},
        {true, 90.0f, false, false},
    };
    for (const Case& c : cases) {
        GameObject* center = GameObject::Create("Center");
        GameObject* star = GameObject::Create("Star");
        auto* galaxy = star->AddComponent<Map::Galaxy>();
        if (c.parent) {
            galaxy->ApplyTransform(10.0f, 0.0f, 1.0f, center->transform());
        } else {
            // Without a parent the star is put at the same world position by hand, so the cases
            // can be compared directly.
            star->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        }
        galaxy->ApplySpeed(c.speed, 0.0f);
        galaxy->ApplyMove(c.apply);
        // At 90 degrees per second, one second is a quarter turn, which takes a star from x = 10
        // to x = 0 with z at distance 10. The sign of z is left open here.
        Frames(50); // 1 s
        const Vector3 p = star->transform()->position();
        if (c.orbits) {
            EXPECT_NEAR(p.x, 0.0f, 1e-3f);
            EXPECT_NEAR(std::fabs(p.z), 10.0f, 1e-3f);
        } else {
            EXPECT_EQ(p, (Vector3{10.0f, 0.0f, 0.0f})) << c.speed << c.parent << c.apply;
        }
    }
}

TEST_F(MapObjectsTest, BillboardTurnsEveryThirdFrameAndFindsItsCamera) {
    InstallMaps();
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->SetTag("MainCamera");
    auto* mainCamera = mainGo->AddComponent<engine::Camera>();
    GameObject* mapGo = GameObject::Create("MapCamera");
    // The two cameras look in different directions: the main one along z, this one along x. The x
    // part of the glow's forward vector therefore tells which camera it follows.
    mapGo->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    mapGo->AddComponent<engine::Camera>();
    GameObject* glow = GameObject::Create("Glow");
    auto* board = glow->AddComponent<J5BillBoard>();
    // A new billboard takes the camera tagged as the main one until it is given a name.
    EXPECT_EQ(board->referenceCamera.get(), mainCamera);

    Common::HelpTools::SetBillBoard(glow, "MapCamera");
    EXPECT_EQ(board->strCameraName, "MapCamera");
    // The billboard already holds the main camera, so that reference is dropped to make it look
    // one up by its new name.
    board->ClearRefrenceCamera();
    Frames(2);
    EXPECT_EQ(glow->transform()->forward().x, 0.0f); // not turned before the third frame
    Frames(1);
    EXPECT_NEAR(glow->transform()->forward().x, 1.0f, 1e-4f); // along the map camera's view
    EXPECT_EQ(board->referenceCamera->gameObject(), mapGo);

    // The camera gone: looked up again, and a name no camera has falls back to the main one.
    engine::Object::DestroyImmediate(mapGo);
    // One frame is enough here, unlike for turning: a lost camera is replaced without waiting for
    // the third frame. The camera was destroyed immediately, so it is already gone when this frame
    // runs.
    Frames(1);
    EXPECT_EQ(board->referenceCamera.get(), mainCamera);
    // Off screen it stops; back on screen it starts again.
    auto* renderer = glow->AddComponent<engine::MeshRenderer>();
    // The renderer sits on the billboard's own object, and its change of visibility switches the
    // component off and on. The billboard must still react while disabled, or it could not start
    // again.
    renderer->SetVisible(false);
    EXPECT_FALSE(board->enabled());
    renderer->SetVisible(true);
    EXPECT_TRUE(board->enabled());
}

TEST_F(MapObjectsTest, PlaneLooksGlowsChildrenAndPoints) {
    RecordingLua lua;
    // Objects are passed to Lua as their names, which lets the recorded call below be compared as
    // plain text.
    ResourcesManager::SetLuaObjectWrapper([](engine::Object* o) { return lua::Value(std::string(o->name())); });
    std::vector<std::string> materials;
    // Replaces the material call while this test runs and notes its arguments. The list it writes
    // to is declared first, so it outlives the hook.
    hook::Scoped<&ResourcesManager::SetRenderMaterial> material(
        [&](ResourcesManager*, std::string_view file, GameObject* go, bool create) {
            materials.push_back(std::string(file) + " on " + go->name() + (create ? " created" : ""));
        });
    GameObject* planeGo = GameObject::Create("Plane");
    GameObject::Create("ItemRoot", planeGo->transform())->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    auto* plane = planeGo->AddComponent<GalaxyBigMapPlane>();
    GameObject* camGo = GameObject::Create("MapCamera");
    auto* camera = camGo->AddComponent<engine::Camera>();

    GameObject* planet = Planet();
    planet->transform()->SetEulerAngles({0.0f, 40.0f, 0.0f});
    auto* board = At(planet, "Normal/Glow")->GetComponent<J5BillBoard>();
    board->referenceCamera = camera;
    plane->SetObjPos(planet, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(planet->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(board->referenceCamera.get(), nullptr) << "the map look's glow forgets its camera";
    // The camera is set again because SetObjPos has just cleared it; otherwise the check after
    // RestObject would pass without RestObject doing anything.
    board->referenceCamera = camera;
    plane->RestObject(planet);
    EXPECT_EQ(board->referenceCamera.get(), nullptr) << "so does the near look's";

    // RestObject left this glow on, so the first false is already a real change, and the sequence
    // covers switching in both directions.
    for (const bool show : {false, true, false}) {
        plane->SetFarShow(planet, show);
        EXPECT_EQ(At(planet, "Normal/Glow/Planet_Glow")->activeSelf(), show);
    }
    // The new material goes to Planet_LOD alone, and the call does not ask for a created one, so
    // the noted text has no " created" at its end.
    plane->SetMatType(planet, "Materials/Planet7");
    EXPECT_EQ(materials, std::vector<std::string>{"Materials/Planet7 on Planet_LOD"});

    // A point of the item root, and an object's own local position, into the world.
    const auto [ox, oy, oz] = plane->TransformPoint(planet);
    EXPECT_EQ((Vector3{ox, oy, oz}), (Vector3{101.0f, 0.0f, 0.0f}));

    // Turned in its own space: a turn about its own x after one about y.
    planeGo->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    plane->SetRotato(30.0f, 0.0f, 0.0f);
    // A turn in the object's own space is multiplied on the right. After 90 degrees about y the
    // object faces +x, and its own tilt of 30 degrees then moves that direction to an x of about
    // 0.866. In the other order, the tilt would be about the world's x and leave the direction
    // unchanged.
    const engine::Quaternion expected =
        engine::Quaternion::Euler(0.0f, 90.0f, 0.0f) * engine::Quaternion::Euler(30.0f, 0.0f, 0.0f);
    EXPECT_LT(Vector3::Distance(planeGo->transform()->forward(), expected * Vector3::forward()), 1e-4f);

    // A second planet joins the one placed earlier, so ClearChildren has two children to remove.
    Planet()->transform()->SetParent(plane->GridParent(), false);
    plane->ClearChildren();
    Frames(1);
    EXPECT_EQ(plane->GridParent()->childCount(), 0);

    plane->OnClickSpace(planeGo);
    EXPECT_EQ(lua.calls, std::vector<std::string>{"GalaxyCtrl.OnClickSpace(Plane)"});
    // The wrapper is static and would otherwise stay in force for later tests.
    ResourcesManager::SetLuaObjectWrapper(nullptr);
}

// The angle per frame is speed times seed, 3 * 2 = 6 degrees, whatever the frame's length. Frames
// of 0.02 s and 0.5 s therefore turn it by 12 degrees together.
TEST_F(MapObjectsTest, SpinnerTurnsAFixedAngleEachFrame) {
    GameObject* go = GameObject::Create("Spin");
    go->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f}); // its own vertical axis lies along the world's z
    auto* spin = go->AddComponent<GalaxyBigMapRotaion>();
    spin->rotationSpeed = 3.0f;
    spin->SetRotationSeed(2.0f);
    Frames(1, 0.02f);
    Frames(1, 0.5f);
    const engine::Quaternion expected =
        engine::Quaternion::Euler(90.0f, 0.0f, 0.0f) * engine::Quaternion::AngleAxis(12.0f, Vector3::up());
    EXPECT_LT(Vector3::Distance(go->transform()->forward(), expected * Vector3::forward()), 1e-4f);
    // The turn is about the object's own up axis, so up must stay where it was while forward
    // moves. Checking both directions fixes the whole orientation.
    EXPECT_LT(Vector3::Distance(go->transform()->up(), expected * Vector3::up()), 1e-4f);
}

TEST_F(MapObjectsTest, StarLooksOrbitAndItsEnd) {
    lua::State state;
    // The script counts its calls, so the last check can tell one call from none or several.
    state.DoString("gone = 0; function onGone() gone = gone + 1 end");
    GameObject* center = GameObject::Create("Center");
    GameObject* star = GameObject::Create("Star");
    auto* galaxy = star->AddComponent<Map::Galaxy>();
    galaxy->normal = GameObject::Create("Normal", star->transform());
    galaxy->gray = GameObject::Create("Gray", star->transform());
    for (const bool on : {false, true}) {
        galaxy->ApplyNormal(on);
        // The two looks are separate switches; the caller passes opposite values to show one at a
        // time.
        galaxy->ApplyGray(!on);
        EXPECT_EQ(galaxy->normal->activeSelf(), on);
        EXPECT_EQ(galaxy->gray->activeSelf(), !on);
    }
    galaxy->ApplyActive(false);
    EXPECT_FALSE(star->activeSelf());
    galaxy->ApplyActive(true);

    GameObject* camGo = GameObject::Create("MapCamera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    GameObject* glow = GameObject::Create("Glow", star->transform());
    auto* board = glow->AddComponent<J5BillBoard>();
    glow->SetActive(false);
    galaxy->ApplyComponent(camera);
    EXPECT_EQ(board->referenceCamera.get(), camera) << "inactive billboards too";

    galaxy->ApplyTransform(10.0f, 0.0f, 2.0f, center->transform());
    EXPECT_EQ(star->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    galaxy->ApplySpeed(90.0f, 0.0f);
    galaxy->ApplyMove(true);
    Frames(50); // a quarter turn about the world's up: +x goes to -z
    EXPECT_NEAR(star->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(star->transform()->position().z, -10.0f, 1e-3f);

    galaxy->SetCallDelFun(state.Get("onGone").AsFunction());
    // The star is destroyed inside the test while the Lua state still exists. The fixture's reset
    // comes after the state has gone out of scope, which would be too late for the callback.
    engine::Object::Destroy(star);
    Frames(1);
    EXPECT_EQ(state.Get("gone").AsInteger(), 1);
}

// Checks the direction and the up vector for each setting. Without IsLookAt the billboard takes
// the camera's view direction, wherever the camera stands, and reverseFace false flips it. With
// IsLookAt it points at the camera's position instead.
TEST_F(MapObjectsTest, BillboardFacesItsCameraWithTheChosenAxisUp) {
    GameObject* camGo = GameObject::Create("MapCamera");
    camGo->transform()->SetPosition({3.0f, 0.0f, -10.0f});
    camGo->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f}); // looks along +x
    auto* camera = camGo->AddComponent<engine::Camera>();
    GameObject* glow = GameObject::Create("Glow");
    glow->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* board = glow->AddComponent<J5BillBoard>();
    board->referenceCamera = camera;
    const engine::Quaternion q = camGo->transform()->rotation();
    using A = J5BillBoard::eAxis;
    struct Case {
        bool lookAt;
        bool reverse;
        A axis;
        Vector3 forward;
        Vector3 up;
    };
    // Up and down are the world's axes, while left and right are the camera's, hence the q in
    // those rows. For the last row, the camera at (3, 0, -10) minus the glow at (0, 0, 5) gives
    // (3, 0, -15).
    const Case cases[] = {
        {false, true, A::up, q * Vector3::forward(), Vector3::up()},
        {false, false, A::up, q * Vector3::back(), Vector3::up()},
        {false, true, A::down, q * Vector3::forward(), Vector3::down()},
        {false, true, A::left, q * Vector3::forward(), q * Vector3::left()},
        {false, true, A::right, q * Vector3::forward(), q * Vector3::right()},
        {true, true, A::up, Vector3{3.0f, 0.0f, -15.0f}.normalized(), Vector3::up()}, // at the camera
    };
    for (const Case& c : cases) {
        board->IsLookAt = c.lookAt;
        board->reverseFace = c.reverse;
        board->axis = c.axis;
        // Three frames contain exactly one turning frame, so the new settings have taken effect
        // when they are checked.
        Frames(3);
        EXPECT_LT(Vector3::Distance(glow->transform()->forward(), c.forward), 1e-4f) << static_cast<int>(c.axis);
        EXPECT_LT(Vector3::Distance(glow->transform()->up(), c.up), 1e-4f) << static_cast<int>(c.axis);
    }

    // It turns on every third frame only: a camera that turns each frame is caught up with then.
    board->IsLookAt = false;
    board->axis = A::up;
    // The six cases above ran 18 frames, a multiple of three, so the count starts in step here and
    // the turns fall on 3, 6 and 9. A different number of frames above would shift them.
    std::vector<int> turned;
    for (int frame = 1; frame <= 9; ++frame) {
        // The camera moves on by 10 degrees before each frame. On frame 4, for example, the
        // billboard still faces 30 degrees while the camera is at 40, so the two match only on a
        // turning frame.
        camGo->transform()->SetEulerAngles({0.0f, 10.0f * static_cast<float>(frame), 0.0f});
        Frames(1);
        if (Vector3::Distance(glow->transform()->forward(), camGo->transform()->forward()) < 1e-4f) {
            turned.push_back(frame);
        }
    }
    EXPECT_EQ(turned, (std::vector<int>{3, 6, 9}));
}

TEST_F(MapObjectsTest, AnchoredElementStandsOverItsParentsPoint) {
    BattleHost::Reset();
    GameObject* worldGo = GameObject::Create("Main Camera");
    worldGo->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* world = worldGo->AddComponent<engine::Camera>();
    GameObject* uiGo = GameObject::Create("UICamera");
    // The interface camera stands far away at x = 500, so a label placed in its view cannot be
    // mistaken for one placed at the star.
    uiGo->transform()->SetPosition({500.0f, 0.0f, -5.0f});
    auto* ui = uiGo->AddComponent<engine::Camera>();
    ui->orthographic = true;
    ui->orthographicSize = 1.0f;
    // The lambda refers to this test's local cameras, so the host is reset at the end, before they
    // go out of scope.
    BattleHost::Instance().GetCamera = [&](CameraType t) {
        return t == CameraType::CT_MainCamera ? world : t == CameraType::CT_UiCamera ? ui : nullptr;
    };
    GameObject* star = GameObject::Create("Star");
    star->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    GameObject* label = GameObject::Create("Label", star->transform());
    label->AddComponent<BigMapLookAt>();
    Frames(1);
    // The expected place is found in two steps: the star's world point becomes a viewport point of
    // the main camera, which becomes a world point of the interface camera. Its depth is then set
    // to 0.
    const Vector3 viewport = world->WorldToViewportPoint({2.0f, 1.0f, 0.0f});
    Vector3 expected = ui->ViewportToWorldPoint(viewport);
    expected.z = 0.0f;
    EXPECT_LT(Vector3::Distance(label->transform()->position(), expected), 1e-3f);
    EXPECT_GT(label->transform()->position().x, 400.0f) << "in the interface camera's world";

    star->transform()->SetPosition({-3.0f, 0.0f, 0.0f}); // the point was taken once, at start
    Frames(1);
    // The label is a child of the star and is carried along when the star moves. Finding it at the
    // old place shows that it was put back there during the frame.
    EXPECT_LT(Vector3::Distance(label->transform()->position(), expected), 1e-3f);
    BattleHost::Reset();
}

} // namespace
} // namespace vor::test
