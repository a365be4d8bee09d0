// The 3D model widget hands its render queue to the model's shared materials, and the sort
// order variant puts the model's active renderers into its panel's sorting order.

#include <gtest/gtest.h>

#include "maps/UI3DModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"

namespace vor::test {
namespace {

class UI3DModelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(UI3DModelTest, RenderQueueIsHandedOverUnlessUnchanged) {
    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* model = go->AddComponent<UI3DModel>();
    engine::Material hull("hull");
    auto* child = engine::GameObject::Create("Hull", go->transform());
    child->SetActive(false);
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&hull);
    EXPECT_EQ(model->modelRenderer(), child->GetComponent<engine::MeshRenderer>());
    model->UpdateRenderQueue(3100, false);
    EXPECT_EQ(hull.renderQueue, 3100);
    hull.renderQueue = 1;
    model->UpdateRenderQueue(3100, false); // unchanged: nothing
    EXPECT_EQ(hull.renderQueue, 1);
    model->UpdateRenderQueue(3100, true);
    EXPECT_EQ(hull.renderQueue, 3100);
}

TEST_F(UI3DModelTest, SortOrderFollowsThePanelPlusTheOffset) {
    engine::GameObject* panelGo = engine::GameObject::Create("Panel");
    panelGo->AddComponent<ui::UIPanel>()->sortingOrder = 7;
    engine::GameObject* go = engine::GameObject::Create("Model", panelGo->transform());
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
    EXPECT_EQ(withMaterial->sortingOrder, 9);
    EXPECT_EQ(bare->sortingOrder, 0);
}

} // namespace
} // namespace vor::test
