// The toolkit's atlas as an asset of its template, the sprite animation, the drag-drop item
// and widget anchors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIDragDropItem.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISpriteAnimation.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {
namespace {

using engine::GameObject;

// Game objects live in the shared engine, so each test begins and ends with a reset one.
class WidgetKindsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(WidgetKindsTest, AnAtlasLivesAndDiesWithItsTemplate) {
    auto prefab = std::make_unique<engine::Prefab>(engine::Template{});
    EXPECT_EQ(prefab->GetComponent<UIAtlas>(), nullptr);
    // The template takes over the atlas; the pointer it returns is valid only as long as the
    // template.
    UIAtlas* atlas = prefab->AddComponent(std::make_unique<UIAtlas>("icons", std::vector<std::string>{"a"}));
    EXPECT_EQ(prefab->GetComponent<UIAtlas>(), atlas);
    EXPECT_NE(atlas->GetInstanceID(), prefab->GetInstanceID()) << "an asset of its own";
    EXPECT_TRUE(atlas->HasSprite("a"));
    EXPECT_EQ(atlas->texture(), nullptr) << "no material, no texture";

    auto* sprite = GameObject::Create("Icon")->AddComponent<UISprite>();
    sprite->SetAtlas(atlas);
    // Destroys the atlas along with the template while the sprite still refers to it. The sprite
    // has to notice this and answer with null instead of a dead pointer.
    prefab.reset();
    EXPECT_EQ(sprite->atlas(), nullptr) << "the sprite reads none once the template is gone";
    EXPECT_EQ(sprite->drawMaterial(), nullptr);
}

TEST_F(WidgetKindsTest, ASpriteAnimationWithoutLoopStopsOnItsLastFrame) {
    // "smoke" stands between the two frames on purpose: only names starting with the prefix make
    // up the animation.
    auto atlas = std::make_unique<UIAtlas>("fx", std::vector<std::string>{"boom1", "smoke", "boom2"});
    GameObject* go = GameObject::Create("Boom");
    auto* sprite = go->AddComponent<UISprite>();
    sprite->SetAtlas(atlas.get());
    auto* anim = go->AddComponent<UISpriteAnimation>();
    anim->namePrefix = "boom";
    // Ten frames a second make each step of 0.1 exactly one frame. The first step moves from boom1
    // to boom2, and the second finds no further frame, so the animation stops there instead of
    // returning to boom1.
    anim->framesPerSecond = 10;
    anim->loop = false;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(anim->frames(), 2) << "only the names with the prefix";
    EXPECT_EQ(sprite->spriteName, "boom2");
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(sprite->spriteName, "boom2");
    anim->ResetToBeginning();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(sprite->spriteName, "boom1");
}

TEST_F(WidgetKindsTest, ADraggedItemFollowsItsFingerAndRelaysItsTable) {
    auto* table = GameObject::Create("Table")->AddComponent<UITable>();
    int relays = 0;
    // Counts how often the item asks its table to lay itself out again.
    table->onReposition = [&] { ++relays; };
    GameObject* go = GameObject::Create("Item", table->transform());
    auto* item = go->AddComponent<UIDragDropItem>();
    item->restriction = UIDragDropItem::Restriction::Horizontal;

    const UIDragDropItem::Touch up{1, {1, 10}};
    // The finger moves 1 across and 10 up. Under the horizontal restriction a drag begins only if
    // the sideways part is the larger one, as with the 10 and 1 further down.
    item->OnPress(true, up);
    item->OnDrag(up, {1, 10});
    EXPECT_FALSE(item->isDragging()) << "more vertical than horizontal";

    const UIDragDropItem::Touch side{1, {10, 1}};
    item->OnDrag(side, {10, 1});
    ASSERT_TRUE(item->isDragging());
    // Only this second movement shifts the item: the one that started the drag is not added, so
    // the position is (4, 2) and not (14, 3). The vertical 2 counts as well, since the restriction
    // decides only whether a drag begins.
    item->OnDrag(side, {4, 2});
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{4, 2, 0}));
    item->OnDragEnd(side);
    EXPECT_FALSE(item->isDragging());
    EXPECT_EQ(relays, 2) << "at the start and at the drop";
}

TEST_F(WidgetKindsTest, EveryFrameAnchorsFollowTheirTarget) {
    GameObject* root = GameObject::Create("Panel");
    root->AddComponent<UIPanel>();
    auto* frame = root->AddComponent<UIWidget>();
    frame->SetWidth(400);
    auto* bar = GameObject::Create("Bar", root->transform())->AddComponent<UIWidget>();
    // The first number is a fraction of the target's width and the second an offset from that
    // place. The left side lies 10 inside the left edge and the right side 10 inside the right
    // edge, so the width is 400 - 20 = 380.
    bar->leftAnchor.Set(root->transform(), 0.0f, 10.0f);
    bar->rightAnchor.Set(root->transform(), 1.0f, -10.0f);
    bar->ResetAndUpdateAnchors();
    EXPECT_EQ(bar->width(), 380);
    EXPECT_EQ(bar->height(), 100) << "the vertical sides are free";

    frame->SetWidth(200);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(bar->width(), 380) << "anchored once, by default";
    // From now on the anchors are worked out again in each frame, and the next step brings the bar
    // to 200 - 20 = 180.
    bar->updateAnchors = UIWidget::AnchorUpdate::OnUpdate;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(bar->width(), 180);
}

} // namespace
} // namespace vor::ui
