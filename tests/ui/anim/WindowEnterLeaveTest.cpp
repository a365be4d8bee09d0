// A window built from real components: panels under a depth helper, an enter group of two
// staggered takes of which one is a nested group, registered by name. Showing it raises the
// panels and plays the enter; hiding plays it back, then restores every depth and the running
// depth; each group finishes once per play.

#include <memory>

#include "net/NetworkHost.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITweener.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/layout/ResetPanelDepth.h"

namespace vor::test {
namespace {

class WindowEnterLeaveTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        Network::NetworkHost::Reset();
        Network::NetworkHost::Host().CurrentDepth = [this] { return &running; };
    }
    void TearDown() override {
        Network::NetworkHost::Reset();
        TweenFixture::TearDown();
    }
    static ui::TweenAlpha* Fade(engine::GameObject* go) {
        auto* t = go->AddComponent<ui::TweenAlpha>();
        t->duration = 0.3f;
        t->from = 0.0f;
        t->to = 1.0f;
        t->SetEnabled(false);
        return t;
    }
    static std::shared_ptr<UITweenTake> Take(engine::GameObject* go) {
        auto take = std::make_shared<UITweenTake>();
        take->go = go;
        return take;
    }
    int running = 2;
};

TEST_F(WindowEnterLeaveTest, ShowAndHideFinishOnceAndRestoreEveryDepth) {
    engine::GameObject* window = Make("Window", nullptr, false);
    engine::GameObject* body = Make("Body", window);
    body->AddComponent<ui::UIPanel>()->depth = 0;
    ui::TweenAlpha* bodyFade = Fade(body);
    engine::GameObject* list = Make("List", window, false);
    list->AddComponent<ui::UIPanel>()->depth = 3;
    Fade(Make("Row0", list));
    Fade(Make("Row1", list));
    auto* rows = list->AddComponent<UIAnimationGroup>();
    rows->tweenTakes = {Take(list->transform()->GetChild(0)->gameObject()),
                        Take(list->transform()->GetChild(1)->gameObject())};
    rows->SetFixForwardDelay(0.1f);
    auto* enter = window->AddComponent<UIAnimationGroup>();
    enter->isRegist = true;
    enter->groupName = "Window.enter";
    enter->tweenTakes = {Take(body), Take(list)};
    enter->SetFixForwardDelay(0.2f);
    enter->SetFixReverseDelay(0.2f);
    window->AddComponent<ResetPanelDepth>();
    int enterFinishes = 0;
    int rowFinishes = 0;
    enter->AddOnFinish(events::Delegate<>::From(this, [&] { ++enterFinishes; }));
    rows->AddOnFinish(events::Delegate<>::From(&rowFinishes, [&] { ++rowFinishes; }));

    list->SetActive(true);
    window->SetActive(true); // shown: panels lifted above the running depth
    EXPECT_EQ(body->GetComponent<ui::UIPanel>()->depth, 3);
    EXPECT_EQ(list->GetComponent<ui::UIPanel>()->depth, 6);
    EXPECT_EQ(running, 6);
    ASSERT_EQ(UIAnimationManager::Instance().GetUIAnimationGroup("Window.enter"), enter);
    UIAnimationManager::Instance().PlayAnimationGroup("Window.enter", true);
    // The nested rows start 0.2 s late, the second row 0.1 s after the first.
    EXPECT_FLOAT_EQ(rows->tweenTakes[1]->forwardDelay, 0.3f);
    Frames(5, 0.1f);
    EXPECT_EQ(enterFinishes, 0); // the second row is still running
    EXPECT_TRUE(enter->isPlaying());
    Frames(5, 0.1f);
    EXPECT_EQ(rowFinishes, 1);
    EXPECT_EQ(enterFinishes, 1);
    EXPECT_FLOAT_EQ(bodyFade->tweenFactor(), 1.0f);

    enter->PlayReverse(); // the leave
    Frames(12, 0.1f);
    EXPECT_EQ(enterFinishes, 2);
    EXPECT_EQ(rowFinishes, 2);
    EXPECT_FLOAT_EQ(bodyFade->tweenFactor(), 0.0f);
    window->SetActive(false);
    EXPECT_EQ(body->GetComponent<ui::UIPanel>()->depth, 0);
    EXPECT_EQ(list->GetComponent<ui::UIPanel>()->depth, 3);
    EXPECT_EQ(running, 2);
    engine::Object::DestroyImmediate(window);
    EXPECT_EQ(UIAnimationManager::Instance().GetUIAnimationGroup("Window.enter"), nullptr);
}

} // namespace
} // namespace vor::test
