// The hangar from the scripts' side, over the showcase template the client ships: a model loaded
// through the resource layer is staged in the hangar at the scale and height the scripts give
// for its class, dragged, left to turn by itself, switched to the orbit staging and back, and
// every copy goes back to its pool.

#include <filesystem>

#include "maps/InstallMaps.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/math/Mathf.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "tests/maps/ShowcaseFixture.h"

namespace vor::test {
namespace {

// This path is the key for loading, the name of the pool and the text GetModelPath returns. Its
// last part carries the digits 03, which make the ship class 2.
constexpr const char* kModel = "Ships/ShipA0301p";

// Takes the whole staging from the template on disk and adds only the main camera and a small ship
// model, so links between the template's objects are tested as the client gets them.
class ShowcaseEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        InstallMaps();
        engine::Screen::SetResolution(1000, 500);
        mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // The function captures this fixture, so TearDown has to reset the host before the fixture
        // is gone. Camera types other than the main one are answered with null.
        BattleHost::Instance().GetCamera = [this](CameraType t) {
            return t == CameraType::CT_MainCamera ? mainCamera : nullptr;
        };
        // Resource paths such as Prefabs/Maps/Hangar are looked up below the data folder of the
        // source tree.
        engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    }
    void TearDown() override {
        // Pooled copies are engine objects, so the pool lets go of them while the engine still
        // holds its scene.
        PoolManager::Instance()->ClearPool();
        engine::Input::Reset();
        BattleHost::Reset();
        engine::Engine::Reset();
        engine::Resources::SetRoot("");
    }
    // The model template: a hull and an effect.
    static void AddModel() {
        engine::TemplateNode node;
        node.name = "ShipA0301p";
        engine::TemplateNode hull;
        hull.name = "Hull";
        // The renderer is added by a function that gets the built object, so each copy made from
        // the template has a renderer of its own.
        hull.components.push_back([](engine::GameObject& go) { go.AddComponent<engine::MeshRenderer>(); });
        node.children.push_back(hull);
        engine::Resources::AddTemplate(kModel, engine::Template(node));
    }
    // Loading answers through a callback, so the engine and the loaded queue are run in turn for
    // up to ten rounds. Null comes back if the callback has not run by then. Each call takes one
    // more copy out of the pool.
    static engine::GameObject* LoadModel() {
        engine::GameObject* got = nullptr;
        ResourcesManager::Instance().LoadModelAsy(kModel,
                                                  std::vector<ResourcesManager::OnObjectCB>{[&got](engine::Object* o) {
                                                      got = static_cast<engine::GameObject*>(o);
                                                  }});
        for (int i = 0; i < 10 && got == nullptr; ++i) {
            engine::Engine::Step(0.02f);
            ResourcesManager::Instance().LoadedCB();
        }
        return got;
    }
    engine::Camera* mainCamera = nullptr;
};

// The steps build on each other: the pool counts near the end depend on which copies were staged
// and given back before, so a step cannot be moved alone.
TEST_F(ShowcaseEndToEndTest, HangarTemplateStagesAModelFromLoadToPool) {
    // Has to exist before the template is instantiated, because broken links are logged during
    // that call.
    log::Capture errors;
    const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/Maps/Hangar");
    ASSERT_NE(layout, nullptr);
    engine::GameObject* showcase = engine::Object::Instantiate(*layout);
    EXPECT_TRUE(errors.Errors().empty()) << "every link of the template names its object";
    auto* manager = showcase->GetComponent<SpaceshipViewManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(SpaceshipViewManager::Instance(), manager);
    HomeSpaceshipView* home = manager->homeSpaceshipView.get();
    SpaceshipView* orbit = manager->spaceshipView.get();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(home->modelTrans.get(), nullptr);
    ASSERT_NE(home->m_rotater.get(), nullptr);
    EXPECT_EQ(home->m_rotater->yuantai.get(), home->yuantai.get()) << "the rotator took the pedestal when it woke";
    EXPECT_NE(home->yuantai.get(), nullptr);

    AddModel();
    RecordingLua lua;
    // Only GetShipViewData gets an answer, three scales and a height; other script calls receive
    // an empty result.
    lua.answer = [](std::string_view module, std::string_view function) {
        return module == "define" && function == "GetShipViewData"
                   ? std::vector<lua::Value>{lua::Value(1.2), lua::Value(1.2), lua::Value(1.2), lua::Value(-3.0)}
                   : std::vector<lua::Value>{};
    };
    ui::ScreenLog::Capture screen;

    engine::GameObject* ship = LoadModel();
    ASSERT_NE(ship, nullptr);
    manager->LoadSpaceship(ship, true, kModel);
    // The digits 03 give class 2, and the recorder writes numbers with two decimals.
    EXPECT_EQ(lua.calls, std::vector<std::string>{"define.GetShipViewData(2.00)"});
    EXPECT_TRUE(ship->activeSelf());
    EXPECT_EQ(ship->transform()->parent(), home->modelTrans.get());
    EXPECT_FLOAT_EQ(home->modelTrans->localScale().y, 1.2f);
    EXPECT_FLOAT_EQ(home->modelTrans->localPosition().y, -3.0f);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, home->defineCamera->fieldOfView) << "the hangar's template camera";
    EXPECT_EQ(manager->GetModelPath(), kModel);
    ASSERT_FALSE(screen.Lines().empty());
    EXPECT_EQ(screen.Lines().back(), "SpaceshipViewManager: hangar ShipA0301p class 2 scale 1.2 height -3");

    ShowcaseFixture::MouseDrag({600.0f, 200.0f, 0.0f}, {-40.0f, 0.0f, 0.0f}, 4);
    // The staging object turns and carries the ship along, so its yaw is read and not the ship's.
    engine::Transform* turned = home->transform();
    const float dragged = turned->localEulerAngles().y;
    EXPECT_NE(dragged, 0.0f);
    EXPECT_NE(home->yuantai->transform()->localEulerAngles(), engine::Vector3::zero())
        << "the pedestal turns with the staging";
    // 520 frames of 0.02 s are 10.4 s, just past the idle delay of 10 s.
    Frames(520); // 10 s and more without input
    const float before = turned->localEulerAngles().y;
    Frames(10);
    // Ten idle frames at 0.1 degree each make 1 degree. DeltaAngle keeps this right if the yaw
    // passes 360 in between.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, turned->localEulerAngles().y), 1.0f, 1e-2f);

    SpawnPool* pool = PoolManager::Instance()->FindPool(kModel, eResourceType::Global);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->SpawnedCount(), 1);
    // The first ship is still staged, so the pool has to hand out a second copy. Staging that one
    // in the orbit returns the first, which leaves one copy out and one in.
    engine::GameObject* again = LoadModel();
    manager->LoadSpaceship(again, false, kModel);
    EXPECT_EQ(pool->DespawnedCount(), 1) << "leaving the hangar gave its copy back";
    EXPECT_EQ(pool->SpawnedCount(), 1);
    EXPECT_EQ(orbit->curCpAnimator.get(), orbit->cpAnimator02.get());
    ASSERT_NE(orbit->cpAnimator02.get(), nullptr);
    EXPECT_EQ(orbit->cpAnimator02->gameObject()->name(), "Orbit02");
    EXPECT_EQ(orbit->cpAnimator02->rollTarget.get(), orbit->modelTrans.get());
    EXPECT_EQ(screen.Lines().back(), "SpaceshipViewManager: orbit ShipA0301p class 2 orbit 2");
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, orbit->defineCamera->fieldOfView) << "the orbit's template camera";
    // Takes the waiting copy out again, so for a moment both are in use. Loading it into the
    // hangar returns the orbit's copy, and the count of waiting ones is 1 once more.
    engine::GameObject* back = LoadModel();
    EXPECT_EQ(back, ship) << "the pooled copy is used again";
    manager->LoadSpaceship(back, true, kModel);
    EXPECT_EQ(pool->DespawnedCount(), 1);
    // The hangar's copy was the last one out, so no copy is in use afterwards and two wait.
    manager->ClearGameObject();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->DespawnedCount(), 2) << "both copies back in their pool";
    EXPECT_EQ(manager->GetModelPath(), "");
    EXPECT_TRUE(errors.Errors().empty());
}

} // namespace
} // namespace vor::test
