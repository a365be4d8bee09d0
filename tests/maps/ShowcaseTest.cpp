// The ship showcase: class from the model's name, the orbit staging's camera orbits, drag and
// idle drift, the camera template copy, enable and disable, and the hangar staging's display
// values from the scripts and its rotator.

#include <cmath>
#include <regex>

#include "battle/rules/LayerManager.h"
#include "core/util/HelpTools.h"
#include "maps/ShipClass.h"
#include "maps/SpaceshipRotate.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/maps/ShowcaseFixture.h"

namespace vor::test {
namespace {

// Regular expressions serve as the reference here, and the scanner has to agree with them on good
// names and near misses alike.
TEST(ShipClassTest, ScannerAnswersAsThePatterns) {
    // Among the names that give 0, 0201P has a capital letter, 0801p lies past the last pattern,
    // and in 007199p the four digits before the p are 7199.
    const std::string names[] = {"ShipA0301p", "ShipA0201p_UI", "Ship_101",   "",      "0401p",
                                 "x0799p",     "ShipD0601p_UI", "0301p0201p", "02x1p", "0201P",
                                 "ShipE0501",  "0801p",         "0201",       "0a01p", "007199p",
                                 "1201p",      "ShipA301p",     "020xp",      "ShipB031_p"};
    const char* patterns[] = {"02\\d\\dp", "03\\d\\dp", "04\\d\\dp", "05\\d\\dp", "06\\d\\dp", "07\\d\\dp"};
    for (const std::string& name : names) {
        int expected = 0;
        // Stops at the first pattern that matches, and the class is that pattern's index plus one.
        // In 0301p0201p the pattern for 02 is tried first and gives 1, although 03 stands earlier
        // in the name.
        for (int k = 0; k < 6 && expected == 0; ++k) {
            expected = std::regex_search(name, std::regex(patterns[k])) ? k + 1 : 0;
        }
        EXPECT_EQ(maps::ShipClassOf(name), expected) << name;
    }
    EXPECT_EQ(maps::ShipClassOf("ShipA0301p"), 2);
    EXPECT_EQ(maps::ShipClassOf("ShipA0201p_UI"), 1);
    EXPECT_EQ(maps::ShipClassOf("0301p0201p"), 1) << "the patterns are tried in order, not by position";
}

using OrbitStagingTest = ShowcaseFixture;

// The template's settings are all written before LoadSpaceship, because the copy to the main
// camera is made while the staging is switched on. A setting added to that copy needs a line in
// both halves of this test.
TEST_F(OrbitStagingTest, SwitchingStagesCopiesTheTemplateCamera) {
    engine::Camera& t = *orbit->defineCamera;
    t.fieldOfView = 33.0f;
    t.nearClipPlane = 0.5f;
    t.farClipPlane = 9000.0f;
    t.renderingPath = engine::RenderingPath::DeferredShading;
    t.allowHDR = false;
    t.forceIntoRenderTexture = true;
    t.allowMSAA = false;
    t.allowDynamicResolution = true;
    t.orthographicSize = 7.0f;
    t.orthographic = true;
    t.opaqueSortMode = engine::OpaqueSortMode::FrontToBack;
    t.transparencySortMode = engine::TransparencySortMode::CustomAxis;
    t.transparencySortAxis = {1.0f, 0.0f, 0.0f};
    t.depth = 4.0f;
    t.SetAspect(2.0f);
    t.cullingMask = 0x30;
    t.overrideSceneCullingMask = 9;
    t.eventMask = 3;
    t.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    t.rect = {0.1f, 0.1f, 0.8f, 0.8f};
    t.pixelRect = {10.0f, 10.0f, 800.0f, 400.0f};
    t.clearFlags = engine::CameraClearFlags::Depth;
    t.stereoSeparation = 0.03f;
    t.stereoConvergence = 12.0f;
    t.cameraType = engine::CameraKind::Preview;
    t.stereoTargetEye = engine::StereoTargetEyeMask::Left;
    t.targetDisplay = 1;
    t.useOcclusionCulling = false;
    // One marked entry is enough to show that the distances per layer are copied with the rest.
    t.layerCullDistances[5] = 300.0f;
    t.layerCullSpherical = true;
    t.depthTextureMode = engine::DepthTextureMode::DepthNormals;
    t.clearStencilAfterLightingPass = true;
    t.transform()->SetPosition({1.0f, 2.0f, 3.0f});
    t.transform()->SetEulerAngles({10.0f, 20.0f, 0.0f});

    // False asks for the orbit staging and true for the hangar.
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    EXPECT_TRUE(orbit->gameObject()->activeSelf());
    EXPECT_FALSE(home->gameObject()->activeSelf());
    EXPECT_FALSE(manager->isHome);
    const engine::Camera& m = *mainCamera;
    EXPECT_EQ(m.fieldOfView, 33.0f);
    EXPECT_EQ(m.nearClipPlane, 0.5f);
    EXPECT_EQ(m.farClipPlane, 9000.0f);
    EXPECT_EQ(m.renderingPath, engine::RenderingPath::DeferredShading);
    EXPECT_FALSE(m.allowHDR);
    EXPECT_TRUE(m.forceIntoRenderTexture);
    EXPECT_FALSE(m.allowMSAA);
    EXPECT_TRUE(m.allowDynamicResolution);
    EXPECT_EQ(m.orthographicSize, 7.0f);
    EXPECT_TRUE(m.orthographic);
    EXPECT_EQ(m.opaqueSortMode, engine::OpaqueSortMode::FrontToBack);
    EXPECT_EQ(m.transparencySortMode, engine::TransparencySortMode::CustomAxis);
    EXPECT_EQ(m.transparencySortAxis.x, 1.0f);
    EXPECT_EQ(m.depth, 4.0f);
    EXPECT_EQ(m.aspect(), 2.0f);
    EXPECT_EQ(m.cullingMask, 0x30);
    EXPECT_EQ(m.overrideSceneCullingMask, 9u);
    EXPECT_EQ(m.eventMask, 3);
    EXPECT_EQ(m.backgroundColor.b, 0.3f);
    EXPECT_EQ(m.rect.width, 0.8f);
    EXPECT_EQ(m.pixelRect.width, 800.0f);
    EXPECT_EQ(m.clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(m.stereoSeparation, 0.03f);
    EXPECT_EQ(m.stereoConvergence, 12.0f);
    EXPECT_EQ(m.cameraType, engine::CameraKind::Preview);
    EXPECT_EQ(m.stereoTargetEye, engine::StereoTargetEyeMask::Left);
    EXPECT_EQ(m.targetDisplay, 1);
    EXPECT_FALSE(m.useOcclusionCulling);
    EXPECT_EQ(m.layerCullDistances[5], 300.0f);
    EXPECT_TRUE(m.layerCullSpherical);
    EXPECT_EQ(m.depthTextureMode, engine::DepthTextureMode::DepthNormals);
    EXPECT_TRUE(m.clearStencilAfterLightingPass);
    // The orbit staging's first frame puts the camera back on its orbit; the copy itself
    // placed it at the template.
    EXPECT_EQ(orbit->curCpAnimator.get(), orbit->cpAnimator01.get());
    // The orbit moves the main camera itself; the template camera only supplies the values.
    EXPECT_EQ(orbit->cpAnimator01->animationObject.get(), mainCamera->transform());
}

// Switching class changes the radius but not how far round the camera is, so the view does not
// jump to the start of the new orbit.
TEST_F(OrbitStagingTest, ClassChangeKeepsTheOrbitPositionOnTheNewOrbit) {
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    ASSERT_EQ(orbit->curCpAnimator.get(), orbit->cpAnimator01.get());
    // A position that differs from the start, so a new orbit beginning from scratch would be
    // noticed.
    orbit->cpAnimator01->Seek(0.3f);
    manager->LoadSpaceship(Model("ShipB0501p_UI"), false, "");
    // The digits 05 give class 4, and the suffix _UI does not matter.
    CameraRota* four = orbit->cpAnimator04.get();
    EXPECT_EQ(orbit->curCpAnimator.get(), four);
    EXPECT_FLOAT_EQ(four->percentage(), 0.3f);
    EXPECT_TRUE(four->gameObject()->activeSelf());
    EXPECT_FALSE(orbit->cpAnimator01->gameObject()->activeSelf());
    Frames(1); // the staging's frame puts the camera, placed at the template, back on the orbit
    // angle = 0.3 * 2 pi + startAngle / 360 on radius 130 at height 20, looking at the origin
    const float a = 0.3f * 2.0f * engine::Mathf::PI;
    const engine::Vector3 at = mainCamera->transform()->position();
    EXPECT_NEAR(at.x, 130.0f * std::cos(a), 1e-3f);
    EXPECT_NEAR(at.y, 20.0f, 1e-3f);
    EXPECT_NEAR(at.z, 130.0f * std::sin(a), 1e-3f);
    // Both vectors have length 1, so a product of 1 means the camera looks straight at the origin.
    EXPECT_NEAR(engine::Vector3::Dot(mainCamera->transform()->forward(), -at.normalized()), 1.0f, 1e-4f);
    // No class digits: the orbit stays.
    manager->LoadSpaceship(Model("Station"), false, "");
    EXPECT_EQ(orbit->curCpAnimator.get(), four);
}

// The start angle is divided by 360 and the result added as radians: 90 adds 0.25 radians, about
// 14 degrees, and not a quarter turn.
TEST_F(OrbitStagingTest, StartAngleIsAddedAsAFractionInRadians) {
    CameraRota* rota = orbit->cpAnimator02.get();
    rota->startAngle = 90.0f;
    rota->offsetY = 5.0f;
    // A separate object is moved here, so the main camera plays no part in the result.
    engine::Transform* moved = Child("Probe", root)->transform();
    rota->animationObject = moved;
    // Positions above 1 are held at 1, so this is one full circle plus the 0.25. On radius 110
    // that gives x about 106.6 and z about 27.2, with the height 20 + 5.
    rota->Seek(1.5f);
    EXPECT_EQ(rota->percentage(), 1.0f);
    const float a = 2.0f * engine::Mathf::PI + 0.25f;
    EXPECT_NEAR(moved->position().x, 110.0f * std::cos(a), 1e-3f);
    EXPECT_NEAR(moved->position().y, 25.0f, 1e-3f);
    EXPECT_NEAR(moved->position().z, 110.0f * std::sin(a), 1e-3f);
}

// Seen from +x towards the origin, right is +z, so an offset of 5 appears in z and leaves x alone.
TEST_F(OrbitStagingTest, TheSidewaysOffsetIsToTheRightOfTheLineToTheTarget) {
    CameraRota* rota = orbit->cpAnimator02.get();
    rota->offsetX = 5.0f;
    engine::Transform* moved = Child("Probe", root)->transform();
    rota->animationObject = moved;
    rota->Seek(0.0f); // on +x at radius 110, looking back at the origin
    EXPECT_NEAR(moved->position().x, 110.0f, 1e-3f);
    EXPECT_NEAR(moved->position().z, 5.0f, 1e-3f);
    // Turned back to the origin after the shift, the camera would have a forward z of about
    // -0.045, far outside the tolerance.
    EXPECT_NEAR(moved->forward().z, 0.0f, 1e-4f) << "it still looks along the unshifted line";
}

// Walks through the six classes in order, each load moving on from the orbit of the one before.
TEST_F(OrbitStagingTest, EachClassHasItsOrbitAndTheIdleDelayIsTheScripts) {
    const char* names[] = {"S0201p", "S0301p", "S0401p", "S0501p", "S0601p", "S0701p"};
    CameraRota* orbits[] = {orbit->cpAnimator01.get(), orbit->cpAnimator02.get(), orbit->cpAnimator03.get(),
                            orbit->cpAnimator04.get(), orbit->cpAnimator05.get(), orbit->cpAnimator06.get()};
    for (int i = 0; i < 6; ++i) {
        manager->LoadSpaceship(Model(names[i]), false, "");
        EXPECT_EQ(orbit->curCpAnimator.get(), orbits[i]) << names[i];
    }
    EXPECT_EQ(orbit->speed, 5.0f) << "the orbit staging's drag gain once enabled";
    manager->SetAutoRotateDelta(3.0f);
    // Setting the delay also restarts the countdown with the new value; it does not wait for the
    // next drag.
    EXPECT_EQ(orbit->autoRotateTime, 3.0f);
    // Almost run down by hand, so that the restart by ShotPause can be seen.
    orbit->autoRotateTime = 0.5f;
    manager->ShotPause();
    EXPECT_EQ(orbit->autoRotateTime, 3.0f);
}

// Follows the drift frame by frame over the seam, where the position runs out at 0 and goes on
// from 1.
TEST_F(OrbitStagingTest, IdleDriftsBackwardsAndWrapsFromZeroToOne) {
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    orbit->cpAnimator01->Seek(0.5f);
    // 490 frames of 0.02 s are 9.8 s, so the delay has 0.2 s left, about ten frames.
    Frames(490);
    EXPECT_FLOAT_EQ(orbit->cpAnimator01->percentage(), 0.5f) << "still within the 10 s idle delay";
    // From 0.0035 the drift goes to 0.0025, 0.0015 and 0.0005. The fourth step would fall below 0
    // and lands on 1, and the fifth reads 0.999.
    orbit->cpAnimator01->Seek(0.0035f);
    std::vector<float> seen{0.0035f};
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        seen.push_back(orbit->cpAnimator01->percentage());
    }
    // Finds the first frame in which the position changed, since the exact start may shift by a
    // frame or two.
    std::size_t first = 1;
    while (first < seen.size() && seen[first] == seen[0]) {
        ++first;
    }
    // Ten frames remain of the delay, and two more are allowed.
    ASSERT_LE(first, 12u) << "the drift starts about 10 s after the staging";
    // Guards the reads up to first + 4 below.
    ASSERT_LT(first + 4, seen.size());
    EXPECT_NEAR(seen[first] - seen[first - 1], -0.001f, 1e-6f);
    EXPECT_NEAR(seen[first + 1] - seen[first], -0.001f, 1e-6f);
    EXPECT_NEAR(seen[first + 2] - seen[first + 1], -0.001f, 1e-6f);
    EXPECT_FLOAT_EQ(seen[first + 3], 1.0f) << "passing below 0 jumps to 1";
    EXPECT_NEAR(seen[first + 4], 0.999f, 1e-6f);
}

// Covers both directions, and for the second one also the seam at 1, which the idle drift never
// passes from that side.
TEST_F(OrbitStagingTest, DragDirectionsMoveTheOrbitAndWrap) {
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    orbit->cpAnimator01->Seek(0.5f);
    MouseDrag({500.0f, 200.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 5);
    EXPECT_LT(orbit->mDragValue, 0.0f) << "a drag to the right lowers the goal";
    EXPECT_LT(orbit->cpAnimator01->percentage(), 0.5f) << "and moves the camera backwards";
    // So close to the end that a small forward movement has to wrap.
    orbit->cpAnimator01->Seek(0.9999f);
    MouseDrag({500.0f, 200.0f, 0.0f}, {-200.0f, 0.0f, 0.0f}, 2);
    EXPECT_GT(orbit->mDragValue, 0.0f);
    // Starts at the top of the range, so it falls below 0.5 only if the position has gone round to
    // the low end.
    float lowest = 1.0f;
    for (int i = 0; i < 20; ++i) {
        lowest = std::min(lowest, orbit->cpAnimator01->percentage());
        Frames(1);
    }
    EXPECT_LT(lowest, 0.5f) << "a drag to the left passes 1 and wraps to 0";
    EXPECT_EQ(orbit->autoRotateTime > 9.0f, true) << "dragging restarts the idle delay";
}

// Two ways of pressing without an ordinary drag: a button held without moving, and a press that
// the script announces without any button.
TEST_F(OrbitStagingTest, PressesTheScriptStartsAndHeldOnesKeepTheOrbitStill) {
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    orbit->cpAnimator01->Seek(0.5f);
    // A press held still: no idle drift however long.
    orbit->autoRotateTime = 0.05f;
    const float at = orbit->cpAnimator01->percentage();
    engine::Input::SetMouseButton(0, true);
    // 0.4 s, well past the 0.05 s left on the idle timer. A drift of 0.001 a frame would leave the
    // tolerance of 1e-4 at its first step.
    Frames(20);
    EXPECT_NEAR(orbit->cpAnimator01->percentage(), at, 1e-4f);
    engine::Input::SetMouseButton(0, false);
    Frames(1);
    // A press begun by the script, the button never seen going down: moving drags.
    engine::Input::SetMousePosition({500.0f, 200.0f, 0.0f});
    // From this call the view counts as pressed although the button is up, so pointer movement
    // alone has to lower the goal.
    manager->StartDragProjection();
    for (int i = 1; i <= 3; ++i) {
        engine::Input::SetMousePosition({500.0f + 40.0f * static_cast<float>(i), 200.0f, 0.0f});
        Frames(1);
    }
    EXPECT_LT(orbit->mDragValue, 0.0f);
    // The button goes down and up once so that the view also sees a release.
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    engine::Input::SetMouseButton(0, false);
    Frames(1);
}

// The same movement is made with three fingers and then with two, so the finger count is the only
// difference.
TEST_F(OrbitStagingTest, OnAPhoneThreeFingersDoNotDrag) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    orbit->cpAnimator01->Seek(0.5f);
    Fingers(3, 500.0f, engine::TouchPhase::Began);
    for (int i = 1; i <= 3; ++i) {
        Fingers(3, 500.0f + 40.0f * static_cast<float>(i), engine::TouchPhase::Moved);
    }
    EXPECT_EQ(orbit->mDragValue, 0.0f);
    // No touches for one frame ends the first gesture before the next one starts.
    engine::Input::SetTouches({});
    Frames(1);
    Fingers(2, 500.0f, engine::TouchPhase::Began);
    for (int i = 1; i <= 3; ++i) {
        Fingers(2, 500.0f + 40.0f * static_cast<float>(i), engine::TouchPhase::Moved);
    }
    EXPECT_LT(orbit->mDragValue, 0.0f) << "two fingers do";
    engine::Input::SetTouches({});
    // The fixture's TearDown does not name the platform, so the test sets it back itself. The
    // checks above are EXPECTs, which do not leave early, so this line is reached.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

// As a plain mask -1 would mean all layers, but the orbit staging takes it as the request for the
// drone layers. Another value, such as 6, is set as given.
TEST_F(OrbitStagingTest, CullingMaskMinusOneShowsOnlyTheDrones) {
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    manager->SetCameraCullingMask(-1);
    EXPECT_EQ(mainCamera->cullingMask, LayerManager::uavLayerMask());
    manager->SetCameraCullingMask(6);
    EXPECT_EQ(mainCamera->cullingMask, 6);
}

TEST_F(OrbitStagingTest, EnableAndDisableSwitchLightsSkyAndModel) {
    EXPECT_FALSE(orbit->defineCamera->gameObject()->activeSelf()) << "the template camera is hidden at creation";
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    EXPECT_TRUE(orbit->lights->activeSelf());
    EXPECT_EQ(sky, &orbitSky) << "the first sky box among the staging's children, inactive ones included";
    // Read before the switch, because leaving the staging empties its target.
    engine::GameObject* model = orbit->target.get();
    // The change to the hangar disables the orbit staging: its lights go off, the sky is cleared
    // and the model is let go.
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    EXPECT_FALSE(orbit->lights->activeSelf());
    EXPECT_EQ(sky, nullptr);
    EXPECT_FALSE(orbit->target);
    EXPECT_NE(model, nullptr);
    EXPECT_TRUE(home->lights->activeSelf());
    // A staging without a sky box clears it.
    orbit->transform()->Find("Sky")->SetParent(nullptr);
    // Set by hand so that a null afterwards proves the staging cleared the sky and did not simply
    // leave it alone.
    sky = &orbitSky;
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    EXPECT_EQ(sky, nullptr);
}

// With a null model the path is not kept either, so GetModelPath never names a ship that is not
// there.
TEST_F(OrbitStagingTest, OperationsWithoutAModelDoNothing) {
    manager->LoadSpaceship(nullptr, false, "Ships/None");
    EXPECT_EQ(manager->GetModelPath(), "");
    manager->DisableEffects();
    manager->ClearGameObject();
    manager->StopAnimation();
    EXPECT_FALSE(orbit->cpAnimator01->gameObject()->activeSelf()) << "stopping hides the active orbit";
    // Puts the orbit and the drag goal out of step with the staging. Without a model the next
    // frames drop the goal and bring the orbit back to the staging's own percentage.
    orbit->cpAnimator01->Seek(0.4f);
    orbit->mDragValue = 3.0f;
    Frames(2);
    EXPECT_EQ(orbit->mDragValue, 0.0f);
    EXPECT_FLOAT_EQ(orbit->cpAnimator01->percentage(), orbit->percentage);
}

// Hiding effects works on the model's children: the one with a mesh renderer stays and the other
// is switched off.
TEST_F(OrbitStagingTest, EffectsHideAndAPathlessModelIsOnlyDropped) {
    engine::GameObject* model = Model("ShipA0201p");
    manager->LoadSpaceship(model, false, "");
    EXPECT_EQ(model->transform()->parent(), orbit->modelTrans.get());
    manager->DisableEffects();
    EXPECT_TRUE(model->transform()->Find("Hull")->gameObject()->activeSelf());
    EXPECT_FALSE(model->transform()->Find("Glow")->gameObject()->activeSelf());
    EXPECT_EQ(manager->GetModelPath(), "");
    manager->ClearGameObject();
    // Gives a delayed destruction a frame to take place before the model is looked at.
    Frames(1);
    // A Ref turns false once its object is destroyed, so this checks that the model is still
    // alive.
    EXPECT_TRUE(engine::Ref<engine::GameObject>(model)) << "not given back, not destroyed";
    EXPECT_TRUE(model->activeSelf());
}

// The path decides what happens to a cleared model: with one it is handed to the resource layer,
// without one the staging just lets go of it.
TEST_F(OrbitStagingTest, AClearedModelGoesBackToTheResourcesOnlyWithItsPath) {
    std::vector<std::string> given;
    // Takes the place of the real call, so nothing reaches a pool. Each hand-over becomes one line
    // of text with the path, the name and the flags that were set.
    hook::Scoped<&ResourcesManager::DestroyGameObject> destroy(
        [&](ResourcesManager*, std::string_view path, eResourceType type, engine::GameObject* obj, bool despawn) {
            given.push_back(std::string(path) + " " + obj->name() + (type == eResourceType::Global ? " global" : "") +
                            (despawn ? " despawn" : ""));
        });
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    manager->ClearGameObject();
    EXPECT_TRUE(given.empty()) << "a model without a path is only dropped";
    manager->LoadSpaceship(Model("ShipA0301p"), false, "Ships/A0301");
    manager->ClearGameObject();
    EXPECT_EQ(given, std::vector<std::string>{"Ships/A0301 ShipA0301p global despawn"});

    // A model destroyed elsewhere leaves no path behind.
    engine::GameObject* ship = Model("ShipA0401p");
    manager->LoadSpaceship(ship, false, "Ships/A0401");
    // Destroys the ship without telling the manager, whose stored path must not outlive the model.
    engine::Object::DestroyImmediate(ship);
    EXPECT_EQ(manager->GetModelPath(), "");
}

// Other is active, so the second manager wakes inside AddComponent, finds the first one and is
// gone before the call returns. That is why the Ref is already false without a frame in between.
TEST_F(OrbitStagingTest, ASecondManagerDestroysItself) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* second = other->AddComponent<SpaceshipViewManager>();
    engine::Ref<SpaceshipViewManager> ref(second);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SpaceshipViewManager::Instance(), manager);
}

// The manager passes the switch on to the staging shown at that moment, and its own isRotate reads
// from the same one.
TEST_F(OrbitStagingTest, IsRotateIsTheActiveStagings) {
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    manager->SetIsRotate(false);
    EXPECT_FALSE(orbit->isRotate);
    EXPECT_FALSE(manager->isRotate());
    EXPECT_TRUE(rotater->isRotate) << "the hangar's is its own";
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    manager->SetIsRotate(false);
    EXPECT_FALSE(rotater->isRotate);
    EXPECT_FALSE(manager->isRotate());
}

// No model is loaded here, so the call shows which staging the manager addresses by default; the
// orbit keeps its delay of 10.
TEST_F(OrbitStagingTest, TheManagerStartsInTheHangar) {
    manager->SetAutoRotateDelta(3.0f); // before any model: the hangar staging's
    EXPECT_EQ(rotater->autoRotateDelta, 3.0f);
    EXPECT_EQ(orbit->autoRotateDelta, 10.0f);
}

TEST_F(OrbitStagingTest, AStagedModelSitsOnItsHolderAndTheCameraOnItsTemplate) {
    // Placed before the load, because the main camera takes over the template's pose at that
    // moment. No frame runs before the check, so the pose seen is the copied one.
    home->defineCamera->transform()->SetPosition({4.0f, 5.0f, 6.0f});
    home->defineCamera->transform()->SetEulerAngles({20.0f, 30.0f, 0.0f});
    engine::GameObject* ship = Model("ShipA0201p");
    // Position, scale, rotation and active state all start out wrong, so each has to be put right
    // by the staging.
    ship->transform()->SetPosition({9.0f, 9.0f, 9.0f});
    ship->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    ship->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    ship->SetActive(false);
    manager->LoadSpaceship(ship, true, "Ships/A0201");
    EXPECT_EQ(ship->transform()->parent(), home->modelTrans.get());
    EXPECT_EQ(ship->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(ship->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(ship->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_TRUE(ship->activeSelf());
    EXPECT_EQ(manager->GetModelPath(), "Ships/A0201");
    EXPECT_LT(engine::Vector3::Distance(mainCamera->transform()->position(), {4.0f, 5.0f, 6.0f}), 1e-4f);
    const engine::Vector3 angles = mainCamera->transform()->eulerAngles();
    EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
}

// The hangar's line carries the scale and height from the scripts and the orbit's line the orbit
// number. The digits 06 give class 5 and so orbit 5.
TEST_F(OrbitStagingTest, TheScreenLineNamesTheStagedModel) {
    ui::ScreenLog::Capture screen;
    RecordingLua lua;
    // The same four values answer any call, whatever module or function is asked for.
    lua.answer = [](std::string_view, std::string_view) {
        return std::vector<lua::Value>{lua::Value(1.5), lua::Value(1.5), lua::Value(1.5), lua::Value(-2.0)};
    };
    manager->LoadSpaceship(Model("ShipA0301p"), true, "");
    manager->LoadSpaceship(Model("ShipC0601p"), false, "");
    EXPECT_EQ(screen.Lines(),
              (std::vector<std::string>{"SpaceshipViewManager: hangar ShipA0301p class 2 scale 1.5 height -2",
                                        "SpaceshipViewManager: orbit ShipC0601p class 5 orbit 5"}));
}

using HangarTest = ShowcaseFixture;

// Goes through what AdapteScene accepts from the scripts, which is exactly four finite numbers
// with no scale of 0. Anything else leaves the holder as it was and logs one line with the class.
TEST_F(HangarTest, DisplayValuesFromTheScripts) {
    RecordingLua lua;
    std::vector<lua::Value> answer{lua::Value(1.2), lua::Value(1.2), lua::Value(1.2), lua::Value(-3.0)};
    // The list is captured by reference, so assigning to answer changes what the next call
    // returns.
    lua.answer = [&answer](std::string_view, std::string_view) { return answer; };
    manager->LoadSpaceship(Model("Station"), true, "");
    EXPECT_EQ(lua.calls.back(), "define.GetShipViewData(0.00)") << "class 0 goes to the scripts like any other";
    engine::Transform* holder = home->modelTrans.get();
    EXPECT_FLOAT_EQ(holder->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(holder->localPosition().y, -3.0f);
    EXPECT_FLOAT_EQ(holder->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(holder->localPosition().z, 7.0f);

    struct Bad {
        const char* what;
        std::vector<lua::Value> values;
    };
    // Each row breaks one rule: the count, the type, finiteness or the scale of 0. The other
    // values in a row are 1.0, which would show on the holder if part of a bad answer were
    // applied.
    const Bad bad[] = {
        {"none", {}},
        {"three", {lua::Value(1.0), lua::Value(1.0), lua::Value(1.0)}},
        {"five", {lua::Value(1.0), lua::Value(1.0), lua::Value(1.0), lua::Value(1.0), lua::Value(1.0)}},
        {"text", {lua::Value(1.0), lua::Value("big"), lua::Value(1.0), lua::Value(1.0)}},
        {"bool", {lua::Value(1.0), lua::Value(true), lua::Value(1.0), lua::Value(1.0)}},
        {"nan", {lua::Value(1.0), lua::Value(1.0), lua::Value(1.0), lua::Value(std::nan(""))}},
        {"infinite", {lua::Value(HUGE_VAL), lua::Value(1.0), lua::Value(1.0), lua::Value(1.0)}},
        {"zero scale", {lua::Value(0.0), lua::Value(1.0), lua::Value(1.0), lua::Value(1.0)}},
    };
    for (const Bad& b : bad) {
        // A capture for each row, so a line logged for an earlier one cannot satisfy this check.
        log::Capture log;
        answer = b.values;
        home->AdapteScene(3);
        EXPECT_TRUE(log.Contains("缩放比例错误 shipType is 3")) << b.what;
        // Scale and height still hold the first good answer, so the whole list is checked before
        // anything is set.
        EXPECT_FLOAT_EQ(holder->localScale().z, 1.2f) << b.what;
        EXPECT_FLOAT_EQ(holder->localPosition().y, -3.0f) << b.what;
    }
    {
        // A call that fails is answered with the same line.
        hook::Scoped<&Network::NetworkHost::CallObjectMethod> fails{
            [](std::string_view, std::string_view, std::initializer_list<lua::Value>) { return lua::Results{}; }};
        log::Capture log;
        home->AdapteScene(6);
        EXPECT_TRUE(log.Contains("缩放比例错误 shipType is 6"));
        EXPECT_FLOAT_EQ(holder->localScale().z, 1.2f);
    }
    // Text, float and integer are mixed on purpose. The text row above fails because big is no
    // number, not because it is text.
    answer = {lua::Value("2"), lua::Value(2.0), lua::Value(std::int64_t{2}), lua::Value("0.5")};
    home->AdapteScene(1);
    EXPECT_FLOAT_EQ(holder->localScale().x, 2.0f) << "numbers written as text read as numbers";
    EXPECT_FLOAT_EQ(holder->localPosition().y, 0.5f);
    // Only 0 is refused as a scale; the sign is kept.
    answer = {lua::Value(1.0), lua::Value(1.0), lua::Value(-1.0), lua::Value(1.0)};
    home->AdapteScene(1);
    EXPECT_FLOAT_EQ(holder->localScale().z, -1.0f) << "a negative scale mirrors";
}

// Starting a drag and ShotPause both refill the countdown from the current delay, first the
// default 10 and then the 3 set by the scripts.
TEST_F(HangarTest, TheScriptsSetTheHangarsIdleTime) {
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    rotater->autoRotateTime = 1.0f;
    manager->StartDragProjection();
    EXPECT_EQ(rotater->autoRotateTime, 10.0f);
    manager->SetAutoRotateDelta(3.0f);
    rotater->autoRotateTime = 0.5f;
    manager->ShotPause();
    EXPECT_EQ(rotater->autoRotateTime, 3.0f);
}

TEST_F(HangarTest, TheHangarsLightsFollowIt) {
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    EXPECT_TRUE(home->lights->activeSelf());
    // Set after the load, which copies the template camera's own mask over the main camera's.
    mainCamera->cullingMask = 0x7;
    manager->SetCameraCullingMask(-1);
    EXPECT_EQ(mainCamera->cullingMask, 0x7) << "the hangar keeps the camera's mask";
    manager->LoadSpaceship(Model("ShipA0201p"), false, "");
    EXPECT_FALSE(home->lights->activeSelf());
}

TEST_F(HangarTest, TheHangarTurnsWithGainTwenty) {
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    // A wrong gain on purpose: with 7 the drag below would end at -1.4 and not at -4.
    rotater->speed = 7.0f;
    home->gameObject()->SetActive(false);
    home->gameObject()->SetActive(true); // enabling gives the gain back
    const float yawBefore = home->transform()->localEulerAngles().y;
    MouseDrag({500.0f, 200.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 4);
    EXPECT_NEAR(rotater->mDragValue, -4.0f, 1e-4f); // 20 × 200 / 1000
    // 0.6 s for the eased angle to follow the drag before the yaw is compared.
    Frames(30);
    // Each frame turns by the lag left between the eased angle and the drag's.
    EXPECT_LT(engine::Mathf::DeltaAngle(yawBefore, home->transform()->localEulerAngles().y), -1.0f)
        << "a drag to the right turns the staging to the drag's side";
}

// One long run over the idle timer: the full delay after a drag, the turn itself, the restart by
// another drag, and then a shorter delay.
TEST_F(HangarTest, IdleTurnStartsTenSecondsAfterTheLastDrag) {
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    MouseDrag({500.0f, 200.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, 3);
    Frames(60); // let the drag settle
    // The staging turns about its y axis while the pedestal turns about its own z, so the two are
    // read from different angles.
    const auto yaw = [this] { return home->transform()->localEulerAngles().y; };
    const auto roll = [this] { return home->yuantai->transform()->localEulerAngles().z; };
    // With the 60 frames before, this makes 500 frames or 10 s since the drag, so the turn has to
    // begin about here.
    Frames(440); // about 10 s after the drag
    // Holds the number of the first frame that turned by 0.1 degree, counted from 1; 0 means none
    // of the ten did.
    int turning = 0;
    for (int i = 0; i < 10 && turning == 0; ++i) {
        const float before = yaw();
        Frames(1);
        turning = engine::Mathf::Abs(engine::Mathf::DeltaAngle(before, yaw()) - 0.1f) < 1e-3f ? i + 1 : 0;
    }
    EXPECT_GT(turning, 0) << "0.1 degree a frame once idle";
    const float yawBefore = yaw(), rollBefore = roll();
    Frames(10);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yawBefore, yaw()), 1.0f, 1e-2f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(rollBefore, roll()), 1.0f, 1e-2f) << "the pedestal turns with it";

    // One pixel a frame hardly turns the staging but still counts as a drag for the timer.
    MouseDrag({500.0f, 200.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3);
    EXPECT_GT(rotater->autoRotateTime, 9.9f) << "a drag restarts the delay";
    manager->SetAutoRotateDelta(3.0f);
    // 151 frames are 3.02 s, just past the new delay, so the next frame is already an idle one.
    Frames(151);
    const float at = yaw();
    Frames(1);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(at, yaw()), 0.1f, 1e-2f) << "3 s after SetAutoRotateDelta(3)";
    log::Capture log;
    // A delay that is not a number is refused with a log line, and the 3 set before stays in
    // force.
    manager->SetAutoRotateDelta(std::nanf(""));
    EXPECT_TRUE(log.Contains("HomeSpaceshipRotate.SetAutoRotateDelta"));
    EXPECT_EQ(rotater->autoRotateDelta, 3.0f);
}

// Losing focus only stops the rotation; regaining it starts afresh with gain 20, no goal and no
// touch, so a drag cut off by the switch cannot go on.
TEST_F(HangarTest, FocusLostStopsAndRegainedResets) {
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    // Gain, goal and touch are all set to values that the reset has to change.
    rotater->speed = 3.0f;
    rotater->mDragValue = 4.0f;
    rotater->isTouch = true;
    engine::ApplicationFocus::Focus(false);
    EXPECT_FALSE(rotater->isRotate);
    EXPECT_FALSE(manager->isRotate());
    engine::ApplicationFocus::Focus(true);
    EXPECT_TRUE(rotater->isRotate);
    EXPECT_EQ(rotater->speed, 20.0f);
    EXPECT_EQ(rotater->mDragValue, 0.0f);
    EXPECT_FALSE(rotater->isTouch);
    manager->SetIsRotate(false);
    EXPECT_FALSE(rotater->isRotate);
    // Stopped, it drops what a drag had left instead of turning by it.
    rotater->mDragValue = 4.0f;
    const float yaw = home->transform()->localEulerAngles().y;
    Frames(1);
    EXPECT_EQ(rotater->mDragValue, 0.0f);
    // Compared exactly, because a stopped rotator must not ease out the remaining goal.
    EXPECT_EQ(home->transform()->localEulerAngles().y, yaw);
}

TEST_F(HangarTest, OnAPhoneOneOrTwoFingersTurnTheHangarThreeDoNot) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    manager->LoadSpaceship(Model("ShipA0201p"), true, "");
    for (const int n : {1, 2, 3}) {
        // The count before has left a negative goal, which would hide a failure for two fingers
        // and cause one for three.
        rotater->mDragValue = 0.0f;
        Fingers(n, 500.0f, engine::TouchPhase::Began);
        for (int i = 1; i <= 3; ++i) {
            Fingers(n, 500.0f + 40.0f * static_cast<float>(i), engine::TouchPhase::Moved);
        }
        if (n < 3) {
            EXPECT_LT(rotater->mDragValue, 0.0f) << n;
        } else {
            EXPECT_EQ(rotater->mDragValue, 0.0f) << n;
        }
        // Lifts the fingers for a frame, so the next count starts with a new touch.
        engine::Input::SetTouches({});
        Frames(1);
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

// Tests SpaceshipRotate alone, without a manager or stagings. The drag helpers are borrowed from
// ShowcaseFixture, whose static functions need none of its scene.
class SpaceshipRotateStage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1000, 500);
        mainGo = engine::GameObject::Create("Main Camera");
        mainGo->SetTag("MainCamera");
        mainGo->AddComponent<engine::Camera>();
        go = engine::GameObject::Create("Rotator");
        // Away from both the origin and the model, so that a model moved by the change of parent
        // would be noticed.
        go->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        rotate = go->AddComponent<SpaceshipRotate>();
        model = engine::GameObject::Create("Ship");
        model->transform()->SetPosition({3.0f, 0.0f, 0.0f});
        // Handed to Init, while the first test expects the rotator to hold the camera tagged
        // MainCamera.
        other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
        rotate->Init(other, model->transform());
    }
    void TearDown() override {
        // Done here for the whole fixture, so a test may switch to a phone without setting it
        // back.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Input::Reset();
        engine::Engine::Reset();
    }
    // The model's yaw relative to the rotator, folded to -180 to 180 so that a turn to the left is
    // below 0.
    float Yaw() const {
        const float y = model->transform()->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    engine::GameObject* mainGo = nullptr;
    engine::GameObject* go = nullptr;
    SpaceshipRotate* rotate = nullptr;
    engine::GameObject* model = nullptr;
    engine::Camera* other = nullptr;
};

TEST_F(SpaceshipRotateStage, InitTakesTheMainCameraAndKeepsTheModelWhereItIs) {
    EXPECT_EQ(rotate->m_mainCamera.get(), mainGo->GetComponent<engine::Camera>());
    EXPECT_EQ(model->transform()->parent(), go->transform());
    // As a child of the rotator at 10 the model needs a local x of -7 to stay at 3 in the world.
    EXPECT_NEAR(model->transform()->position().x, 3.0f, 1e-4f);
    rotate->autoRotateTime = 1.0f;
    rotate->StartDragProjection();
    EXPECT_EQ(rotate->autoRotateTime, 10.0f);
}

TEST_F(SpaceshipRotateStage, ADragToTheRightTurnsTheModelLeftWithGainTwenty) {
    // The first moving frame takes the drag over; each later one lowers the goal by 20 × its
    // movement / 1000, the first of them measured from the press: 200 pixels in all.
    ShowcaseFixture::MouseDrag({500.0f, 200.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 4);
    // 20 × 200 / 1000 = 4, lowered from 0.
    EXPECT_NEAR(rotate->mDragValue, -4.0f, 1e-4f);
    EXPECT_LT(Yaw(), 0.0f);
    // The lag settles within about three smoothing times.
    Frames(30, 0.02f);
    // What is left between goal and eased angle must be under 0.2, five percent of the whole drag.
    EXPECT_LT(std::fabs(rotate->mDragValue - rotate->mNowRotate), 0.05f * 4.0f);
}

// The last 100 pixels come together with the release. If they were kept, the next drag would begin
// at -2 and not at 0.
TEST_F(SpaceshipRotateStage, AMoveOnReleaseIsNotCarriedIntoTheNextDrag) {
    engine::Input::SetMousePosition({500.0f, 200.0f, 0.0f});
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    engine::Input::SetMousePosition({600.0f, 200.0f, 0.0f});
    Frames(1);
    engine::Input::SetMousePosition({700.0f, 200.0f, 0.0f});
    engine::Input::SetMouseButton(0, false); // released while moving
    Frames(1);
    // Kept only for the failure message, to show what the first drag had reached.
    const float after = rotate->mDragValue;
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    engine::Input::SetMousePosition({720.0f, 200.0f, 0.0f});
    Frames(1); // takes the new drag over: nothing added
    EXPECT_EQ(rotate->mDragValue, 0.0f) << "a new drag starts from 0, " << after;
    engine::Input::SetMouseButton(0, false);
    Frames(1);
}

TEST_F(SpaceshipRotateStage, PressesOverTheInterfaceAreIgnoredAndAnyNumberOfFingersTurn) {
    {
        // With the interface reported under the pointer a full drag must leave no trace in the
        // goal.
        hook::Scoped<&Common::HelpTools::IsOverUI> overUI([] { return true; });
        ShowcaseFixture::MouseDrag({500.0f, 200.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 4);
        EXPECT_EQ(rotate->mDragValue, 0.0f);
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Three fingers do turn the model here, unlike in both stagings, where the third one stops the
    // drag.
    ShowcaseFixture::Fingers(3, 500.0f, engine::TouchPhase::Began);
    for (int i = 1; i <= 3; ++i) {
        ShowcaseFixture::Fingers(3, 500.0f + 50.0f * static_cast<float>(i), engine::TouchPhase::Moved);
    }
    EXPECT_LT(rotate->mDragValue, 0.0f);
}

// Focus brings back the gain of 20 even when something else had been set before.
TEST_F(SpaceshipRotateStage, RegainedFocusRestoresTheGain) {
    rotate->speed = 5.0f;
    engine::ApplicationFocus::Focus(false);
    EXPECT_FALSE(rotate->isRotate);
    engine::ApplicationFocus::Focus(true);
    EXPECT_TRUE(rotate->isRotate);
    EXPECT_EQ(rotate->speed, 20.0f);
}

TEST(SpaceshipRotateTest, TurnsTheModelByTheSmoothingLagAndStopsWithoutFocus) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1000, 500);
    engine::GameObject* go = engine::GameObject::Create("Rotator");
    auto* rotate = go->AddComponent<SpaceshipRotate>();
    engine::GameObject* model = engine::GameObject::Create("Ship");
    model->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    // The scene has no camera at all here, so dragging must work without one.
    rotate->Init(nullptr, model->transform());
    EXPECT_EQ(model->transform()->parent(), go->transform());
    EXPECT_EQ(model->transform()->position().x, 3.0f);
    ShowcaseFixture::MouseDrag({500.0f, 200.0f, 0.0f}, {50.0f, 0.0f, 0.0f}, 4);
    EXPECT_LT(rotate->mDragValue, 0.0f);
    EXPECT_NE(model->transform()->localEulerAngles().y, 0.0f);
    engine::ApplicationFocus::Focus(false);
    // The goal is dropped by the next frame, not by the loss of focus itself, so one frame has to
    // run before the check.
    Frames(1);
    EXPECT_EQ(rotate->mDragValue, 0.0f);
    // This test has no fixture, so it restores focus, input and engine itself for the tests after
    // it.
    engine::ApplicationFocus::Focus(true);
    engine::Input::Reset();
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::test
