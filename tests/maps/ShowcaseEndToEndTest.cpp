// The hangar from the scripts' side: a model loaded through the resource layer is staged in
// the hangar at the scale and height the scripts give for its class, dragged, left to turn by
// itself, switched to the orbit staging and back, and every copy goes back to its pool.

#include "platform/engine/Mathf.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/ScreenLog.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "tests/maps/ShowcaseFixture.h"

namespace vor::test {
namespace {

using ShowcaseEndToEndTest = ShowcaseFixture;

constexpr const char* kModel = "Ships/ShipA0301p";

engine::GameObject* LoadModel() {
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

TEST_F(ShowcaseEndToEndTest, HangarModelFromLoadToPool) {
    engine::TemplateNode node;
    node.name = "ShipA0301p";
    engine::TemplateNode hull;
    hull.name = "Hull";
    hull.components.push_back([](engine::GameObject& go) { go.AddComponent<engine::MeshRenderer>(); });
    node.children.push_back(hull);
    engine::Resources::AddTemplate(kModel, engine::Template(node));
    RecordingLua lua;
    lua.answer = [](std::string_view module, std::string_view function) {
        return module == "define" && function == "GetShipViewData"
                   ? std::vector<lua::Value>{lua::Value(1.2), lua::Value(1.2), lua::Value(1.2), lua::Value(-3.0)}
                   : std::vector<lua::Value>{};
    };
    ui::ScreenLog::Capture screen;

    engine::GameObject* ship = LoadModel();
    ASSERT_NE(ship, nullptr);
    manager->LoadSpaceship(ship, true, kModel);
    EXPECT_EQ(lua.calls, std::vector<std::string>{"define.GetShipViewData(2.00)"});
    EXPECT_TRUE(ship->activeSelf());
    EXPECT_FLOAT_EQ(home->modelTrans->localScale().y, 1.2f);
    EXPECT_FLOAT_EQ(home->modelTrans->localPosition().y, -3.0f);
    EXPECT_EQ(manager->GetModelPath(), kModel);
    ASSERT_FALSE(screen.Lines().empty());
    EXPECT_EQ(screen.Lines().back(), "SpaceshipViewManager: hangar ShipA0301p class 2 scale 1.2 height -3");

    MouseDrag({600.0f, 200.0f, 0.0f}, {-40.0f, 0.0f, 0.0f}, 4);
    const float dragged = home->transform()->localEulerAngles().y;
    EXPECT_NE(dragged, 0.0f);
    Frames(520); // 10 s and more without input
    const float before = home->transform()->localEulerAngles().y;
    Frames(10);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, home->transform()->localEulerAngles().y), 1.0f, 1e-2f);

    SpawnPool* pool = PoolManager::Instance()->FindPool(kModel, eResourceType::Global);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->SpawnedCount(), 1);
    engine::GameObject* again = LoadModel();
    manager->LoadSpaceship(again, false, kModel);
    EXPECT_EQ(pool->DespawnedCount(), 1) << "leaving the hangar gave its copy back";
    EXPECT_EQ(pool->SpawnedCount(), 1);
    EXPECT_EQ(orbit->curCpAnimator.get(), orbit->cpAnimator02.get());
    engine::GameObject* back = LoadModel();
    EXPECT_EQ(back, ship) << "the pooled copy is used again";
    manager->LoadSpaceship(back, true, kModel);
    EXPECT_EQ(pool->DespawnedCount(), 1);
    manager->ClearGameObject();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->DespawnedCount(), 2) << "both copies back in their pool";
    EXPECT_EQ(manager->GetModelPath(), "");
    PoolManager::Instance()->ClearPool();
}

} // namespace
} // namespace vor::test
