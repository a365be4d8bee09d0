// The galaxy, universe and corps map views: the easing yaw, flights to a planet and back, the
// flat maps' borders and field-of-view pinch, the mode switch and the saved camera records.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BattleHost.h"
#include "core/util/HelpTools.h"
#include "maps/J5BillBoard.h"
#include "maps/MapViewControllers.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/hook/Hook.h"
#include "platform/lua/State.h"
#include "platform/spacefx/SpaceEffects.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

Touch At(int finger, Vector2 p, TouchPhase phase) {
    Touch t;
    t.fingerId = finger;
    t.position = p;
    t.phase = phase;
    return t;
}

void Step(std::vector<Touch> touches) {
    engine::Input::SetTouches(std::move(touches));
    engine::Engine::Step(0.02f);
}

class MapViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        BattleHost::Reset();
        engine::Screen::SetResolution(800, 600);
        mainGo = GameObject::Create("Main Camera");
        mainCamera = mainGo->AddComponent<engine::Camera>();
        BattleHost::Instance().GetCamera = [this](CameraType type) {
            return type == CameraType::CT_MainCamera ? mainCamera : nullptr;
        };
        // The records that exist are applied (recorded here) and then report; others do nothing.
        BattleHost::Instance().SetCameraProperty = [this](std::string_view name, engine::Camera* camera,
                                                          std::function<void()> done) {
            if (name.find("Known") == std::string_view::npos || camera == nullptr) {
                return;
            }
            applied.emplace_back(name);
            if (done) {
                done();
            }
        };
    }
    void TearDown() override {
        BattleHost::Reset();
        engine::Engine::Reset();
    }
    // A shown corps or universe map that moves at the drag's own speed.
    Logic::FlatMapView* FlatMap(bool corps) {
        GameObject* go = View("Map", corps ? "Galaxy" : "Universe");
        Logic::FlatMapView* view =
            corps ? static_cast<Logic::FlatMapView*>(go->AddComponent<Logic::CorpMapViewController>())
                  : go->AddComponent<Logic::UniverseMapViewController>();
        go->SetActive(true);
        view->mapMoveSpeed = 1.0f;
        Frames(1);
        return view;
    }
    GameObject* View(const char* name, const char* root) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        GameObject::Create("Camera", go->transform())->AddComponent<engine::Camera>();
        if (root != nullptr) {
            GameObject::Create(root, go->transform());
        }
        return go;
    }
    GameObject* mainGo = nullptr;
    engine::Camera* mainCamera = nullptr;
    std::vector<std::string> applied;
};

TEST_F(MapViewsTest, YawTargetAccumulatesAndTheShownYawEases) {
    GameObject* go = View("KnownGalaxy", nullptr);
    auto* view = go->AddComponent<Logic::GalaxyMapViewController>();
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localPosition().y, 1000.0f);
    Step({At(0, {100, 300}, TouchPhase::Began)});
    for (int i = 1; i <= 10; ++i) {
        Step({At(0, {100.0f + 50.0f * i, 300}, TouchPhase::Moved)});
    }
    // Ten moves of 50 pixels at the (dpi-scaled) speed, without wrapping.
    EXPECT_NEAR(view->angle, 10 * 50 * view->moveSpeed * 0.001f, 1e-3f);
    EXPECT_LT(view->shownAngle(), view->angle);
    EXPECT_GT(view->shownAngle(), 0.0f);
    Step({});
    Frames(200);
    EXPECT_NEAR(view->shownAngle(), view->angle, 1e-2f);
    // The default pitch curve has no keys: pitch 0 at every zoom.
    EXPECT_NEAR(go->transform()->Find("Camera")->localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(MapViewsTest, GalaxyViewHelpersForTheScripts) {
    GameObject* go = View("KnownGalaxy", nullptr);
    auto* view = go->AddComponent<Logic::GalaxyMapViewController>();
    go->SetActive(true);
    engine::Camera* own = go->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();

    // A planet's track ring: thickness 0.2 wide from the radius, rebuilt.
    GameObject* planet = GameObject::Create("Planet");
    auto* ring = GameObject::Create("Track", planet->transform())->AddComponent<spacefx::Ring>();
    view->InitTrack(planet, 7.0f);
    EXPECT_EQ(ring->innerRadius, 7.0f);
    EXPECT_NEAR(ring->outerRadius, 7.2f, 1e-5f);
    EXPECT_EQ(ring->meshBuilds(), 1);

    // A planet's billboard faces the view's camera.
    auto* board = GameObject::Create("Label", planet->transform())->AddComponent<J5BillBoard>();
    EXPECT_EQ(view->GetJ5BillBoard(planet), board->transform());
    EXPECT_EQ(board->referenceCamera.get(), own);
    EXPECT_EQ(view->GetOperateCamera(), own);

    // The galaxy animation snaps the yaw to 0 and moves the object over half a second.
    lua::State state;
    state.DoString("done = 0; function onDone() done = done + 1 end");
    view->angle = 40.0f;
    Frames(5);
    GameObject* moved = GameObject::Create("Moved");
    view->GalaxyAnimation(moved->transform(), {1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, state.Get("onDone").AsFunction());
    EXPECT_EQ(view->angle, 0.0f);
    EXPECT_EQ(view->shownAngle(), 0.0f);
    EXPECT_EQ(moved->transform()->localPosition().x, 1.0f);
    Frames(20); // 0.4 s
    EXPECT_LT(moved->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(state.Get("done").AsInteger(), 0);
    Frames(10);
    EXPECT_NEAR(moved->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(state.Get("done").AsInteger(), 1);

    // Recorded angles and control come back; FixCamera hands control back for good.
    engine::Transform* cam = own->transform();
    cam->SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
    view->TrackCamera(planet->transform(), 1.0f);
    view->RecordCamera();
    view->FixCamera();
    view->RestoreCamera();
    EXPECT_TRUE(view->isExecute());
    view->TrackCamera(planet->transform(), 1.0f);
    Frames(30);
    view->RecordCamera(); // recorded while a flight has the camera
    view->UnTrackCamera(0.1f, 0.0f, {});
    Frames(10);
    ASSERT_TRUE(view->isExecute());
    cam->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    view->RestoreCamera();
    EXPECT_FALSE(view->isExecute()) << "the recorded control comes back";
    EXPECT_NEAR(cam->localEulerAngles().y, view->shownAngle(), 1e-3f);
}

TEST_F(MapViewsTest, GalaxyViewPitchFocusAndInputSwitches) {
    GameObject* go = View("KnownGalaxy", nullptr);
    auto* view = go->AddComponent<Logic::GalaxyMapViewController>();
    view->zoomPitchCurve.keys = {{0.0f, 10.0f, 50.0f, 50.0f}, {1.0f, 60.0f, 50.0f, 50.0f}};
    go->SetActive(true);
    engine::Transform* cam = go->transform()->Find("Camera");
    view->angle = 10.0f;
    Frames(1);
    EXPECT_NEAR(view->shownAngle(), 1.0f, 1e-4f) << "a tenth of the way in a frame of 0.02 s";
    view->zoom = 60.0f; // half way: the curve's middle
    view->zoomRange = {20.0f, 100.0f};
    Frames(1);
    EXPECT_NEAR(cam->localEulerAngles().x, view->zoomPitchCurve.Evaluate((view->zoom - 20.0f) / 80.0f), 1e-3f);
    EXPECT_GT(cam->localEulerAngles().x, 20.0f);
    view->focusPoint = {500.0f, -500.0f};
    Frames(1);
    EXPECT_EQ(view->focusPoint.x, 100.0f);
    EXPECT_EQ(view->focusPoint.y, -100.0f);
    // The camera stands behind the focus along its view by the zoom.
    const Vector3 behind = Vector3{100.0f, 0.0f, -100.0f} - cam->localRotation() * Vector3::forward() * view->zoom;
    EXPECT_LT(Vector3::Distance(cam->localPosition(), behind), 1e-2f);

    // Pitched, the flight to a planet still steps back along the level part of the view.
    GameObject* planet = GameObject::Create("Planet");
    planet->transform()->SetPosition({0.0f, 1000.0f, 300.0f});
    Vector3 f = cam->forward();
    f.y = 0.0f;
    const Vector3 goal = planet->transform()->position() - f * 30.0f + cam->right() * 6.5f;
    ASSERT_GT(cam->eulerAngles().x, 20.0f);
    view->TrackCamera(planet->transform(), 10.0f);
    Frames(40);
    EXPECT_LT(Vector3::Distance(cam->position(), goal), 1e-2f);
    EXPECT_NEAR(cam->eulerAngles().x, 0.0f, 1e-2f) << "levelled out";
    view->FixCamera();
    // A zoom out of its range springs back a tenth of the way in a frame of 0.02 s.
    view->zoom = 200.0f;
    Frames(1);
    EXPECT_NEAR(view->zoom, 190.0f, 1e-3f);

    struct Case {
        bool operate, move;
        bool turns;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        view->Operate(c.operate);
        view->useMove = c.move;
        const float before = view->angle;
        Step({At(0, {100, 300}, TouchPhase::Began)});
        Step({At(0, {150, 300}, TouchPhase::Moved)});
        Step({At(0, {150, 300}, TouchPhase::Ended)});
        Step({});
        EXPECT_EQ(view->angle != before, c.turns) << c.operate << c.move;
    }
    // The touch's last frame turns nothing.
    const float turned = view->angle;
    Step({At(0, {100, 300}, TouchPhase::Began)});
    Step({At(0, {150, 300}, TouchPhase::Moved)});
    const float once = view->angle;
    EXPECT_GT(once, turned);
    Step({At(0, {250, 300}, TouchPhase::Ended)});
    EXPECT_EQ(view->angle, once);
    Step({});
    // Spreading two fingers brings the camera closer; without useZoom a pinch changes nothing.
    const float far = view->zoom = 90.0f;
    Step({At(0, {300, 300}, TouchPhase::Began), At(1, {500, 300}, TouchPhase::Began)});
    Step({At(0, {200, 300}, TouchPhase::Moved), At(1, {600, 300}, TouchPhase::Moved)});
    Step({});
    EXPECT_LT(view->zoom, far - 10.0f);
    view->useZoom = false;
    const float zoom = view->zoom;
    Step({At(0, {300, 300}, TouchPhase::Began), At(1, {500, 300}, TouchPhase::Began)});
    Step({At(0, {200, 300}, TouchPhase::Moved), At(1, {600, 300}, TouchPhase::Moved)});
    Step({});
    EXPECT_NEAR(view->zoom, zoom, 1.0f);
}

TEST_F(MapViewsTest, GalaxyViewLendsItsSkyBoxWhileShown) {
    GameObject* go = View("KnownGalaxy", nullptr);
    auto* view = go->AddComponent<Logic::GalaxyMapViewController>();
    engine::Material sky;
    view->m_originSkybox = GameObject::Create("OriginSky")->AddComponent<engine::Skybox>();
    view->m_originSkybox->SetMaterial(&sky);
    view->m_cameraSkybox = GameObject::Create("CameraSky")->AddComponent<engine::Skybox>();
    go->SetActive(true);
    EXPECT_EQ(view->m_cameraSkybox->material(), &sky);
    go->SetActive(false);
    EXPECT_EQ(view->m_cameraSkybox->material(), nullptr);
}

TEST_F(MapViewsTest, MovesScaleWithTheScreenDensity) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Screen::SetDpi(200.0f);
    GameObject* galaxyGo = View("KnownGalaxy", nullptr);
    auto* galaxy = galaxyGo->AddComponent<Logic::GalaxyMapViewController>();
    GameObject* flatGo = View("Map", "Universe");
    auto* flat = flatGo->AddComponent<Logic::UniverseMapViewController>();
    galaxyGo->SetActive(true);
    flatGo->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(galaxy->moveSpeed, 100.0f * 400.0f / 200.0f);
    EXPECT_FLOAT_EQ(flat->moveSpeed, 1.0f * 400.0f / 200.0f);
    engine::Screen::SetDpi(0.0f);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);

    // The camera to operate is the view's own, or the child "Camera"'s once that one is gone.
    engine::Object::DestroyImmediate(galaxy->GetOperateCamera());
    auto* fresh = galaxyGo->transform()->Find("Camera")->gameObject()->AddComponent<engine::Camera>();
    EXPECT_EQ(galaxy->GetOperateCamera(), fresh);
}

TEST_F(MapViewsTest, HiddenGalaxyViewKeepsItsCameraForTheRecordWhenShownAgain) {
    GameObject* go = View("KnownGalaxy", nullptr);
    auto* view = go->AddComponent<Logic::GalaxyMapViewController>();
    go->SetActive(true);
    Frames(5);
    engine::Transform* cam = go->transform()->Find("Camera");
    const Vector3 start = cam->position();
    view->TrackCamera(GameObject::Create("Planet")->transform(), 10.0f);
    Frames(30);
    cam->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    go->SetActive(false); // records these angles and the locked input
    // Hidden, nothing else moves the camera: the way back ends where the flight began.
    view->UnTrackCamera(0.1f, 0.0f, {});
    Frames(10);
    ASSERT_TRUE(view->isExecute());
    EXPECT_LT(Vector3::Distance(cam->position(), start), 1e-3f);
    applied.clear();
    go->SetActive(true); // the record applies, then the recorded camera comes back
    EXPECT_EQ(applied, (std::vector<std::string>{"KnownGalaxy@MainCameraData"}));
    EXPECT_FALSE(view->isExecute());
    EXPECT_NEAR(cam->localEulerAngles().x, 20.0f, 1e-3f);
}

TEST_F(MapViewsTest, FlightToAPlanetLocksInputUntilTheWayBackEnds) {
    GameObject* go = View("KnownGalaxy", nullptr);
    auto* view = go->AddComponent<Logic::GalaxyMapViewController>();
    go->SetActive(true);
    Frames(200); // the zoom settles into its range
    engine::Transform* cam = go->transform()->Find("Camera");
    const Vector3 start = cam->position();
    GameObject* planet = GameObject::Create("Planet");
    planet->transform()->SetPosition({0.0f, 1000.0f, 300.0f});
    view->TrackCamera(planet->transform(), 10.0f);
    EXPECT_FALSE(view->isExecute());
    Frames(40);
    const Vector3 f{0.0f, 0.0f, 1.0f}; // the view looks along +z at yaw 0
    const Vector3 expected = planet->transform()->position() - f * 30.0f + Vector3::right() * 6.5f;
    EXPECT_LT(Vector3::Distance(cam->position(), expected), 1e-2f);
    const float angle = view->angle;
    Step({At(0, {100, 300}, TouchPhase::Began)});
    Step({At(0, {300, 300}, TouchPhase::Moved)});
    Step({});
    EXPECT_EQ(view->angle, angle); // not read at all
    EXPECT_NEAR(cam->eulerAngles().x, 0.0f, 1e-2f) << "levelled out";
    lua::State state;
    state.DoString("back = 0; function onBack() back = back + 1 end");
    const Vector3 there = cam->position();
    view->UnTrackCamera(0.2f, 0.1f, state.Get("onBack").AsFunction());
    Frames(4); // still waiting
    EXPECT_LT(Vector3::Distance(cam->position(), there), 1e-3f);
    Frames(16);
    EXPECT_TRUE(view->isExecute());
    EXPECT_EQ(state.Get("back").AsInteger(), 1);
    EXPECT_LT(Vector3::Distance(cam->position(), start), 0.1f);
    view->TrackCamera(planet->transform(), 10.0f);
    view->FixCamera();
    EXPECT_TRUE(view->isExecute());
}

TEST_F(MapViewsTest, FlatMapsStopOnTheirBorders) {
    struct Case {
        bool corps;
        bool stronghold; // the stronghold mode with the borders it starts with
        Vector2 drag;
        Vector3 expected;
    };
    // Huge drags carry each map to its corner of 28000 / −28000 × 0 / 15000.
    const Case cases[] = {
        {false, false, {1e6f, 1e6f}, {28000.0f, 0.0f, 15000.0f}},
        {false, false, {-1e6f, -1e6f}, {-28000.0f, 0.0f, 0.0f}},
        {false, true, {1e6f, 1e6f}, {28000.0f, 0.0f, 15000.0f}},
        {false, true, {-1e6f, -1e6f}, {-28000.0f, 0.0f, 0.0f}},
        {true, false, {1e6f, 1e6f}, {28000.0f, 15000.0f, 0.0f}},
        {true, false, {-1e6f, -1e6f}, {-28000.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        Logic::FlatMapView* view = FlatMap(c.corps);
        if (c.stronghold) {
            view->SwtichMode(true);
        }
        // Small steps move the touch; the drag starts past the threshold, then moves the map.
        const Vector2 step = c.drag / 1e6f * 40.0f;
        Step({At(0, {400, 300}, TouchPhase::Began)});
        Vector2 p{400, 300};
        for (int i = 0; i < 3; ++i) {
            p = p + step;
            Step({At(0, p, TouchPhase::Moved)});
        }
        const float moved = view->m_rootBigMap->localPosition().x;
        EXPECT_NE(moved, 0.0f) << c.corps;
        view->moveSpeed = 1e6f;
        p = p + step;
        Step({At(0, p, TouchPhase::Moved)});
        EXPECT_EQ(view->m_rootBigMap->localPosition(), c.expected) << c.corps << c.stronghold << " " << c.drag.x;
        TearDown();
    }
}

TEST_F(MapViewsTest, AFlatMapMovesAFifthOfTheDragByDefault) {
    float moved[2] = {};
    for (int run = 0; run < 2; ++run) {
        SetUp();
        GameObject* go = View("Map", "Universe");
        auto* view = go->AddComponent<Logic::UniverseMapViewController>();
        go->SetActive(true);
        if (run == 1) {
            view->mapMoveSpeed = 1.0f;
        }
        Frames(1);
        Step({At(0, {400, 300}, TouchPhase::Began)});
        for (float x = 410.0f; x <= 440.0f; x += 10.0f) {
            Step({At(0, {x, 300}, TouchPhase::Moved)});
        }
        moved[run] = view->m_rootBigMap->localPosition().x;
        TearDown();
    }
    ASSERT_NE(moved[1], 0.0f);
    EXPECT_NEAR(moved[0] / moved[1], 0.2f, 1e-4f);
}

TEST_F(MapViewsTest, FlatMapsMoveOnlyInTheirOwnPlane) {
    struct Case {
        bool corps;
        float Vector3::*still; // the world axis a drag never moves the map along
    };
    const Case cases[] = {{false, &Vector3::y}, {true, &Vector3::z}};
    for (const Case& c : cases) {
        SetUp();
        Logic::FlatMapView* view = FlatMap(c.corps);
        // A tilted map: its forward and up axes both lean out of the plane it moves in.
        view->m_rootBigMap->SetEulerAngles({-30.0f, 0.0f, 0.0f});
        Step({At(0, {400, 300}, TouchPhase::Began)});
        for (float y = 340.0f; y <= 460.0f; y += 40.0f) {
            Step({At(0, {400, y}, TouchPhase::Moved)});
        }
        const Vector3 p = view->m_rootBigMap->localPosition();
        EXPECT_EQ(p.*c.still, 0.0f) << c.corps;
        EXPECT_NE(c.corps ? p.y : p.z, 0.0f) << c.corps << ": the drag moved the map";
        TearDown();
    }
}

TEST_F(MapViewsTest, FieldOfViewPinchScalesWithTheHeight) {
    struct Case {
        float height;
        float spread; // each finger moves out by this many pixels
        bool changes;
    };
    // The last case spreads far enough to reach the 30 degree floor.
    for (const Case c : {Case{-300.0f, 10.0f, false}, Case{0.0f, 10.0f, true}, Case{700.0f, 10.0f, true},
                         Case{700.0f, 100.0f, true}}) {
        SetUp();
        GameObject* go = View("Map", "Universe");
        go->transform()->SetLocalPosition({0.0f, c.height, 0.0f});
        auto* view = go->AddComponent<Logic::UniverseMapViewController>();
        go->SetActive(true);
        Frames(1);
        engine::Camera* camera = view->m_cameraBigyMap.get();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->fieldOfView, 50.0f);
        Step({At(0, {300, 300}, TouchPhase::Began), At(1, {500, 300}, TouchPhase::Began)});
        Step({At(0, {300 - c.spread, 300}, TouchPhase::Moved), At(1, {500 + c.spread, 300}, TouchPhase::Moved)});
        // Spreading: the pinch is (spread / 600) × |y + 300| × 0.355 × 85 × 0.01 degrees.
        const float expected =
            c.changes ? 50.0f - c.spread / 600.0f * std::fabs(c.height + 300.0f) * 0.355f * 0.85f : 50.0f;
        EXPECT_NEAR(camera->fieldOfView, std::max(expected, 30.0f), 1e-3f) << c.height;
        TearDown();
    }
}

TEST_F(MapViewsTest, ThePinchIsTheLargerOfTheTwoFingersMovesTheFirstOnATie) {
    struct Case {
        float d0, d1;  // moves along x; the fingers start at 300 and 500
        float measure; // in pixels, spreading positive
    };
    const Case cases[] = {
        {-10.0f, 0.0f, 10.0f},   // the first finger alone
        {0.0f, 20.0f, 20.0f},    // the second alone
        {-10.0f, 20.0f, 20.0f},  // both: the larger
        {-10.0f, -10.0f, 10.0f}, // a tie of opposite signs: the first
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* go = View("Map", "Universe");
        auto* view = go->AddComponent<Logic::UniverseMapViewController>();
        go->SetActive(true);
        Frames(1);
        engine::Camera* camera = view->m_cameraBigyMap.get();
        ASSERT_NE(camera, nullptr);
        Step({At(0, {300, 300}, TouchPhase::Began), At(1, {500, 300}, TouchPhase::Began)});
        Step({At(0, {300 + c.d0, 300}, TouchPhase::Moved), At(1, {500 + c.d1, 300}, TouchPhase::Moved)});
        // At height 0 the measure is scaled by 300 × 0.355, then by 85 × 0.01.
        const float expected = 50.0f - c.measure / 600.0f * 300.0f * 0.355f * 0.85f;
        EXPECT_NEAR(camera->fieldOfView, expected, 1e-3f) << c.d0 << " " << c.d1;
        TearDown();
    }
}

TEST_F(MapViewsTest, FlatMapModesBordersAndSwitches) {
    GameObject* go = View("Map", "Universe");
    auto* view = go->AddComponent<Logic::UniverseMapViewController>();
    view->defaultFov = 80.0f; // held within 30 and 60 at start
    go->SetActive(true);
    Frames(1);
    engine::Camera* camera = view->m_cameraBigyMap.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    view->defaultFov = 50.0f;
    view->mapMoveSpeed = 1.0f;
    view->moveSpeed = 1e6f;
    const auto drag = [](Vector2 step) {
        Step({At(0, {400, 300}, TouchPhase::Began)});
        Vector2 p{400, 300};
        for (int i = 0; i < 4; ++i) {
            p = p + step;
            Step({At(0, p, TouchPhase::Moved)});
        }
        Step({});
    };
    // Stronghold mode has borders of its own, set by the scripts.
    view->SetPointViewBorder(100.0f, -200.0f, -300.0f, 400.0f);
    view->SwtichMode(true);
    drag({40.0f, 40.0f});
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{100.0f, 0.0f, 400.0f}));
    drag({-40.0f, -40.0f});
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{-200.0f, 0.0f, -300.0f}));
    camera->fieldOfView = 33.0f;
    view->SwtichMode(true);
    EXPECT_EQ(camera->fieldOfView, 50.0f) << "entering stronghold mode gives the default field of view";

    view->m_rootBigMap->SetLocalPosition({7.0f, 0.0f, 8.0f});
    camera->fieldOfView = 33.0f;
    view->Reset();
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_TRUE(view->m_mapMoveToggle);
    view->SwtichMode(false);
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{0.0f, 0.0f, 0.0f})) << "Reset keeps the origin";

    // Off, over the interface or without useMove a drag does nothing; without useZoom a pinch.
    view->moveSpeed = 1.0f;
    for (int off = 0; off < 3; ++off) {
        std::optional<hook::Scoped<&Common::HelpTools::IsOverUI>> overUI;
        view->SetUpdateExcute(off != 0);
        view->useMove = off != 2;
        if (off == 1) {
            overUI.emplace([] { return true; });
        }
        drag({40.0f, 40.0f});
        EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{0.0f, 0.0f, 0.0f})) << off;
    }
    view->useMove = true;
    view->useZoom = false;
    Step({At(0, {300, 300}, TouchPhase::Began), At(1, {500, 300}, TouchPhase::Began)});
    Step({At(0, {200, 300}, TouchPhase::Moved), At(1, {600, 300}, TouchPhase::Moved)});
    Step({});
    EXPECT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(MapViewsTest, TheCorpsMapDrivesTheMainCameraAndItsSkyBox) {
    engine::Material* sky = nullptr;
    BattleHost::Instance().SetSkyBox = [&](engine::Material* m) { sky = m; };
    GameObject* go = View("KnownCorps", "Galaxy");
    engine::Material own;
    GameObject* skyGo = GameObject::Create("Sky", go->transform());
    skyGo->AddComponent<engine::Skybox>()->SetMaterial(&own);
    skyGo->SetActive(false); // inactive ones count too
    auto* view = go->AddComponent<Logic::CorpMapViewController>();
    go->SetActive(true);
    EXPECT_EQ(view->m_cameraBigyMap.get(), mainCamera);
    EXPECT_EQ(sky, &own);
    go->SetActive(false);
    EXPECT_EQ(sky, nullptr);
}

TEST_F(MapViewsTest, SwitchingModeTwiceLosesTheAreaPosition) {
    GameObject* go = View("Map", "Universe");
    auto* view = go->AddComponent<Logic::UniverseMapViewController>();
    go->SetActive(true);
    Frames(1);
    view->m_rootBigMap->SetLocalPosition({500.0f, 0.0f, 200.0f});
    view->SwtichMode(true);
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(view->m_mapMoveToggle);
    view->SwtichMode(true);
    view->SwtichMode(false);
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{0, 0, 0}));
    view->m_rootBigMap->SetLocalPosition({500.0f, 0.0f, 200.0f});
    view->SwtichMode(true);
    view->SwtichMode(false);
    EXPECT_EQ(view->m_rootBigMap->localPosition(), (Vector3{500, 0, 200}));
}

TEST_F(MapViewsTest, SavedCameraRecordsAndAMissingOne) {
    // A known record restores the recorded angles and control state once it is applied.
    GameObject* known = View("KnownGalaxy", nullptr);
    auto* view = known->AddComponent<Logic::GalaxyMapViewController>();
    known->SetActive(true);
    EXPECT_EQ(applied, (std::vector<std::string>{"KnownGalaxy@MainCameraData"}));
    GameObject* corps = View("KnownCorps", "Galaxy");
    corps->AddComponent<Logic::CorpMapViewController>();
    corps->SetActive(true);
    EXPECT_EQ(applied.back(), "KnownCorps@CameraData");
    EXPECT_FALSE(corps->transform()->Find("Camera")->gameObject()->activeSelf());

    // A missing record changes nothing: the view keeps the control state it has.
    GameObject* other = View("OtherGalaxy", nullptr);
    auto* missing = other->AddComponent<Logic::GalaxyMapViewController>();
    other->SetActive(true);
    missing->TrackCamera(GameObject::Create("P")->transform(), 1.0f);
    other->SetActive(false); // recorded: scripted
    missing->FixCamera();
    other->SetActive(true); // no record: not restored
    EXPECT_TRUE(missing->isExecute());
    EXPECT_EQ(applied.size(), 2u);
    (void)view;
}

} // namespace
} // namespace vor::test
