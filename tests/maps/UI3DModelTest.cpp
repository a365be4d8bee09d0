// The 3D model widget hands its render queue to the model's shared materials, and the sort
// order variant puts the model's active renderers into its panel's sorting order.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/rules/BattleHost.h"
#include "maps/UI3DModel.h"
#include "maps/UI3DModelRotation.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Material.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIDrawCall.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIPanel.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

// Checks widgets that show 3D models inside the UI, by building small object trees in the
// simulated engine and reading back materials, transforms and active flags. The first tests follow
// a render queue or sorting order from a panel down to the renderers below it. A table then pins
// the placement offset per model name, and the later tests drive a stage that swaps models,
// switches camera lights and turns the model. Engine state is global, so the fixtures reset it
// before and after each test, and many checks depend on how many frames have run.
class UI3DModelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

// The value 1 is a marker: it is written straight into the material, so if it survives a call,
// that call did not write. This catches a redundant write of the same queue, which comparing with
// 3100 alone would miss.
TEST_F(UI3DModelTest, RenderQueueIsHandedOverUnlessUnchanged) {
    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* model = go->AddComponent<UI3DModel>();
    engine::Material hull("hull");
    auto* child = engine::GameObject::Create("Hull", go->transform());
    // The child is switched off before it gets its renderer, so the lookup and the queue writes
    // below must also reach inactive children.
    child->SetActive(false);
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&hull);
    EXPECT_EQ(model->modelRenderer(), child->GetComponent<engine::MeshRenderer>());
    hull.renderQueue = 1;
    model->UpdateRenderQueue(3000, false); // the queue a model starts with: nothing
    EXPECT_EQ(hull.renderQueue, 1);
    model->UpdateRenderQueue(3100, false);
    EXPECT_EQ(hull.renderQueue, 3100);
    hull.renderQueue = 1;
    model->UpdateRenderQueue(3100, false); // unchanged: nothing
    EXPECT_EQ(hull.renderQueue, 1);
    // With the flag true the queue is written even though 3100 is already the current value, which
    // repairs a material changed from outside.
    model->UpdateRenderQueue(3100, true);
    EXPECT_EQ(hull.renderQueue, 3100);
}

TEST_F(UI3DModelTest, SortOrderFollowsThePanelPlusTheOffset) {
    engine::GameObject* panelGo = engine::GameObject::Create("Panel");
    panelGo->AddComponent<ui::UIPanel>()->sortingOrder = 7;
    engine::GameObject* go = engine::GameObject::Create("Model", panelGo->transform());
    // The model stays inactive while its offset, children and material are put in place. Enabling
    // it is what applies the order, so everything has to exist before SetActive(true).
    go->SetActive(false);
    auto* sort = go->AddComponent<UI3DModelSortOrder>();
    sort->sortOrderOffset = 2;
    engine::Material hull("hull");
    hull.renderQueue = 2000;
    auto* withMaterial = engine::GameObject::Create("Hull", go->transform())->AddComponent<engine::MeshRenderer>();
    withMaterial->SetSharedMaterial(&hull);
    auto* bare = engine::GameObject::Create("Bare", go->transform())->AddComponent<engine::MeshRenderer>();
    go->SetActive(true);
    EXPECT_EQ(sort->mCurrentRenderQueue, 3000);
    EXPECT_EQ(hull.renderQueue, 3000); // refreshed on enable
    // Panel order 7 plus offset 2 gives 9.
    EXPECT_EQ(withMaterial->sortingOrder, 9);
    // A renderer without a material is passed over and keeps order 0, although it is active and
    // sits under the same model.
    EXPECT_EQ(bare->sortingOrder, 0);
}

TEST_F(UI3DModelTest, DrawCallQueueReachesTheModelOnlyWhenItChanges) {
    engine::GameObject* panelGo = engine::GameObject::Create("Panel");
    auto* panel = panelGo->AddComponent<ui::UIPanel>();
    engine::GameObject* go = engine::GameObject::Create("Model", panelGo->transform());
    auto* model = go->AddComponent<UI3DModel>();
    engine::Material hull("hull");
    hull.SetShader(engine::Shader::Add("Unlit/Texture"));
    // Without this check the shader comparison below could pass with null on both sides.
    ASSERT_NE(hull.shader(), nullptr);
    engine::GameObject::Create("Hull", go->transform())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&hull);
    EXPECT_EQ(model->material(), &hull) << "the model's own material";
    EXPECT_EQ(model->shader(), hull.shader());
    Frames(1); // the panel makes its draw call
    ASSERT_NE(panel->drawCall(), nullptr);
    panel->renderQueue = 3100;
    Frames(2); // the panel gives its draw call the queue late in a frame; the widget reads it the next

    EXPECT_EQ(hull.renderQueue, 3100);
    hull.renderQueue = 1; // a write would show
    Frames(3);
    EXPECT_EQ(hull.renderQueue, 1) << "no material writes while the queue stays";
    engine::Material added("added");
    added.renderQueue = 2000;
    // The queue itself stays at 3100 here, so a comparison of old and new queue would not trigger
    // a write. The new child has to be noticed on its own, within a single frame.
    engine::GameObject::Create("Added", go->transform())
        ->AddComponent<engine::MeshRenderer>()
        ->SetSharedMaterial(&added);
    Frames(1);
    EXPECT_EQ(added.renderQueue, 3100) << "a new child model is brought to the queue at once";

    // One invisible vertex gives the widget its draw call.
    model->MarkAsChanged();
    ASSERT_TRUE(model->UpdateGeometry());
    // An assertion rather than an expectation, because the lines below index element 0 of the
    // buffers.
    ASSERT_EQ(model->geometry.verts->size, 1);
    EXPECT_EQ(model->geometry.verts->buffer()[0].x, 0.0f);
    const engine::Color32 white = model->geometry.cols->buffer()[0];
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.b, 255);
    EXPECT_EQ(white.a, 255);
}

// Names must match in full and in case. ShipD0601p_UI gives (0, -44, 140), while the same name
// without its suffix or in lower case falls back to the default (0, -30, 100), as does an empty
// name. Three listed names share the default's values, so their rows would pass through the
// fallback too.
TEST(UI3DModelOffsetTest, EveryListedNameAndTheDefault) {
    struct Case {
        const char* name;
        float y, z;
    };
    const Case cases[] = {
        {"ShipC0201p_UI", -37, 100},
        {"ShipC0301p_UI", -37, 100},
        {"ShipE0201p_UI", -37, 100},
        {"ShipA0201p_UI", -37, 100},
        {"ShipA0301p_UI", -37, 100},
        {"ShipC0401p_UI", -30, 100},
        {"ShipC0501p_UI", -30, 100},
        {"ShipA0401p_UI", -30, 100},
        {"ShipC0601p_UI", -38, 125},
        {"ShipD0201p_UI", -38, 100},
        {"ShipD0301p_UI", -36, 100},
        {"ShipE0301p_UI", -36, 100},
        {"ShipD0401p_UI", -32, 100},
        {"ShipD0501p_UI", -32, 100},
        {"ShipE0401p_UI", -32, 100},
        {"ShipD0601p_UI", -44, 140},
        {"ShipE0501p_UI", -32, 115},
        {"ShipE0601p_UI", -32, 115},
        {"ShipA0501p_UI", -32, 110},
        {"ShipA0601p_UI", -32, 120},
        {"ShipD0601p", -30, 100},
        {"shipd0601p_ui", -30, 100},
        {"", -30, 100},
    };
    for (const Case& c : cases) {
        const engine::Vector3 o = maps::UI3DModelOffset(c.name);
        EXPECT_EQ(o.x, 0.0f) << c.name;
        EXPECT_EQ(o.y, c.y) << c.name;
        EXPECT_EQ(o.z, c.z) << c.name;
    }
}

// Sets up two cameras, each with a child called Lights, and a stage object carrying the rotation
// component. The main lights start on and the stage camera and its lights start off, so each
// switch made by the component is visible.
class UI3DModelRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        mainLights = engine::GameObject::Create("Lights", mainCamera->transform());
        stageCamera = engine::GameObject::Create("UI3DCamera")->AddComponent<engine::Camera>();
        stageLights = engine::GameObject::Create("Lights", stageCamera->transform());
        stageLights->SetActive(false);
        stageCamera->gameObject()->SetActive(false);
        // The lookup must be installed before the component is added below: the first test finds
        // the stage camera already moved and switched on without running a frame.
        BattleHost::Instance().GetCamera = [this](CameraType t) {
            return t == CameraType::CT_MainCamera ? mainCamera
                                                  : (t == CameraType::CT_UI3DCamera ? stageCamera : nullptr);
        };
        stage = engine::GameObject::Create("Stage");
        rotation = stage->AddComponent<UI3DModelRotation>();
    }
    void TearDown() override {
        // The installed lookup captures this fixture, so it is dropped here before the fixture
        // goes away and the host is left holding a dangling pointer.
        BattleHost::Reset();
        engine::Engine::Reset();
    }
    // World yaw in degrees. It can wrap around at 360, so differences are taken with DeltaAngle
    // rather than by subtraction.
    float Yaw(engine::GameObject* go) const { return go->transform()->eulerAngles().y; }

    engine::Camera* mainCamera = nullptr;
    engine::GameObject* mainLights = nullptr;
    engine::Camera* stageCamera = nullptr;
    engine::GameObject* stageLights = nullptr;
    engine::GameObject* stage = nullptr;
    UI3DModelRotation* rotation = nullptr;
};

TEST_F(UI3DModelRotationTest, StagesByNameAndSwitchesLights) {
    const engine::Vector3 at = stageCamera->transform()->position();
    EXPECT_EQ(at.x, 3000.0f);
    EXPECT_EQ(at.y, 3000.0f);
    EXPECT_EQ(at.z, 3000.0f);
    EXPECT_NEAR(stageCamera->transform()->eulerAngles().x, 17.0f, 1e-3f);
    EXPECT_FALSE(mainLights->activeSelf());
    EXPECT_TRUE(stageLights->activeSelf());
    EXPECT_TRUE(stageCamera->gameObject()->activeSelf());

    engine::GameObject* ship = engine::GameObject::Create("ShipD0601p_UI");
    ship->SetActive(false);
    ship->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    rotation->LoadTarget(ship, "");
    EXPECT_TRUE(ship->activeSelf());
    // The offset is added along the world axes, not along the camera's view: the camera is pitched
    // by 17 degrees, yet y is exactly 3000 - 44 = 2956 and z is 3000 + 140 = 3140.
    EXPECT_EQ(ship->transform()->position().y, 3000.0f - 44.0f);
    EXPECT_EQ(ship->transform()->position().z, 3000.0f + 140.0f);
    EXPECT_EQ(ship->transform()->localScale().x, 1.0f);

    // A model with a path goes back to the resources hidden.
    engine::GameObject* pooled = engine::GameObject::Create("ShipA0201p_UI");
    bool hiddenWhenGiven = false;
    {
        // The hook stands in for the resource manager's method while this block lasts, so the load
        // that replaces the pooled model must happen inside it. Each call overwrites the flag, so
        // the last call seen has to be the one for the pooled model.
        hook::Scoped<&ResourcesManager::DestroyGameObject> give(
            [&](ResourcesManager*, std::string_view path, eResourceType, engine::GameObject* obj, bool) {
                hiddenWhenGiven = path == "Ships/A" && obj == pooled && !obj->activeSelf();
            });
        rotation->LoadTarget(pooled, "Ships/A");
        rotation->LoadTarget(ship, "");
    }
    EXPECT_TRUE(hiddenWhenGiven);

    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    // It is taken before the release, and a frame runs before the check so that the destruction
    // has taken effect.
    engine::Ref<engine::GameObject> released(ship);
    // The path given with a null model is not kept: modelPath ends up empty.
    rotation->LoadTarget(nullptr, "Ships/Any");
    Frames(1);
    EXPECT_FALSE(released) << "a model loaded without a path is destroyed on release";
    EXPECT_FALSE(rotation->target) << "and nothing is staged";
    EXPECT_EQ(rotation->modelPath, "");

    stage->SetActive(false);
    EXPECT_TRUE(mainLights->activeSelf()) << "the main lights get back their state";
    // The state to restore is taken anew on each enable. Lights switched off between two stagings
    // therefore stay off afterwards, instead of returning to the state seen the first time.
    mainLights->SetActive(false);
    stage->SetActive(true);
    stage->SetActive(false);
    EXPECT_FALSE(mainLights->activeSelf()) << "off they were, off they stay";
    mainLights->SetActive(true);
    stage->SetActive(true);
    stage->SetActive(false);
    EXPECT_FALSE(stageLights->activeSelf());
    EXPECT_FALSE(stageCamera->gameObject()->activeSelf());
}

TEST_F(UI3DModelRotationTest, IdleDriftIsAbout4Point6DegreesASecondAt30FramesAndTurnsUnderTheFinger) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    rotation->LoadTarget(ship, "");
    ship->transform()->SetEulerAngles({30.0f, 0.0f, 10.0f});
    Frames(1);
    EXPECT_NEAR(ship->transform()->eulerAngles().x, 0.0f, 1e-3f) << "turning levels the model";
    EXPECT_NEAR(ship->transform()->eulerAngles().z, 0.0f, 1e-3f);
    // The goal is set speed x 0.3 x dt past the current yaw each frame (1 degree at the
    // client's 30 frames a second) and the critically damped smoothing (smoothing time 0.2 s)
    // covers only part of it: the steady drift is w^2 e s dt / (1 - e + w e dt) degrees a
    // second, with w = 10, s the frame's step and e the smoothing's decay over a frame. So a
    // few degrees a second, not the 30 of the unsmoothed goal.
    const struct {
        int fps;
        // Size of the drift only; the yaw itself falls, so the checks below negate it.
        float degreesASecond;
    } rates[] = {{30, 4.57f}, {60, 2.40f}};
    for (const auto& r : rates) {
        SCOPED_TRACE(r.fps);
        const float dt = 1.0f / static_cast<float>(r.fps);
        // Two seconds of frames let the smoothing velocity reach its steady value for this frame
        // rate, since it still carries speed from the frames before.
        Frames(r.fps * 2, dt); // settle
        float turned = 0.0f;
        for (int i = 0; i < r.fps; ++i) {
            const float before = Yaw(ship);
            Frames(1, dt);
            // Takes the shortest signed turn, so a step from 1 to 359 degrees counts as -2 and not
            // 358.
            turned += engine::Mathf::DeltaAngle(before, Yaw(ship));
        }
        const float w = 10.0f, x = w * dt, s = 100.0f * 0.3f * dt;
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        // At 30 frames a second this is about 2.389 / 0.522 = 4.57. The next line checks against
        // the fixed table as well, so a mistake in the formula cannot hide behind itself.
        EXPECT_NEAR(turned, -(w * w * e * s * dt) / (1.0f - e + w * e * dt), 0.05f);
        EXPECT_NEAR(turned, -r.degreesASecond, 0.05f);
    }
    EXPECT_EQ(ship->transform()->eulerAngles().x, 0.0f);

    // Drag events go to the stage object, not to the ship, and the component passes the turn on to
    // its target.
    ui::UIEventListener::DragStart(stage);
    EXPECT_TRUE(rotation->isDragging);
    const float held = Yaw(ship);
    Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(Yaw(ship), held) << "no drift while dragging";
    // The drag turns the model within the event itself, as no frame runs before the check.
    ui::UIEventListener::Drag(stage, {-30.0f, 0.0f});
    EXPECT_GT(engine::Mathf::DeltaAngle(held, Yaw(ship)), 0.0f) << "a drag to the left turns it the other way";
    rotation->canRotate = false;
    const float dragged = Yaw(ship);
    ui::UIEventListener::Drag(stage, {-30.0f, 0.0f});
    EXPECT_EQ(Yaw(ship), dragged) << "not while rotation is off";
    rotation->canRotate = true;
    ui::UIEventListener::DragEnd(stage);
    EXPECT_FALSE(rotation->isDragging);
    // The drag has ended, so from here only canRotate can be holding back the idle drift.
    rotation->canRotate = false;
    const float stopped = Yaw(ship);
    Frames(5, 1.0f / 60.0f);
    EXPECT_EQ(Yaw(ship), stopped);
}

} // namespace
} // namespace vor::test
