// The tint through property blocks, the path runner, the scaled line and the scale timeline.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/scene/MotionHelpers.h"

namespace vor::test {
namespace {

using engine::Vector3;

class MotionHelpersTest : public TweenFixture {};

float Near(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).magnitude();
}

TEST_F(MotionHelpersTest, TintsGoThroughTheBlockAndComeBack) {
    const engine::Color orange = SetGameMaterialColor::ParseColor24("ff8000", 0);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_NEAR(orange.g, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    EXPECT_NEAR(SetGameMaterialColor::ParseColor24("#00ff00", 1).g, 1.0f, 1e-6f) << "from the offset";

    const int colorId = engine::Shader::PropertyToID("_Color");
    engine::GameObject* ship = Make("Ship");
    auto* shared = engine::Object::Adopt(std::make_unique<engine::Material>("hull"));
    shared->SetColor("_Color", engine::Color::blue());
    auto* renderer = ship->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto* tint = ship->AddComponent<SetGameMaterialColor>();
    EXPECT_EQ(tint->GetMaterial().b, 1.0f) << "the shared colour is remembered at creation";

    tint->SetMaterialColor(engine::Color::red());
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(colorId).r, 1.0f);
    EXPECT_EQ(shared->GetColor("_Color").b, 1.0f) << "the shared material is untouched";
    tint->SetMaterialColor("#00ff00");
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(colorId).g, 1.0f);
    EXPECT_EQ(tint->GetMaterial().r, 1.0f) << "the block's colour before the change";
    {
        log::Capture errors;
        tint->SetMaterialColor("not a colour");
        renderer->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor(colorId).g, 1.0f) << "a text that does not parse changes nothing";
        EXPECT_EQ(errors.Count(log::Level::Error), 1u);
    }
    tint->SetDefaultColor();
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(colorId).r, 1.0f);

    auto* bare = Make("Bare")->AddComponent<SetGameMaterialColor>();
    bare->SetMaterialColor(engine::Color::red()); // no mesh renderer: nothing
    EXPECT_EQ(bare->GetMaterial().r, 0.0f);

    engine::GameObject* fleet = Make("Fleet", nullptr, false);
    auto* child = Make("Child", fleet)->AddComponent<engine::MeshRenderer>();
    auto* group = fleet->AddComponent<SetGameMaterialColor>();
    group->IsShowNewColor = true;
    group->isSetChildColor = true;
    group->NewColor = engine::Color::green();
    fleet->SetActive(true);
    child->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(colorId).g, 1.0f) << "children are tinted when enabled";
}

TEST_F(MotionHelpersTest, ARunVisitsEveryPointThenCallsBackOnce) {
    lua::State lua;
    lua.DoString("ends = 0");
    auto* runner = Make("Runner")->AddComponent<RunPlayAmina>();
    runner->SetCallBack(lua.DoString("return function() ends = ends + 1 end")[0].AsFunction());
    runner->SetMoverTree(10.0f);
    runner->SetSartRun();
    for (Vector3 p : {Vector3{1, 0, 0}, Vector3{1, 0, 1}, Vector3{0, 0, 1}}) {
        runner->addRunPos(p);
    }
    runner->Play();
    Frames(1, 0.05f); // half a unit
    runner->SetStop();
    const Vector3 stopped = runner->transform()->localPosition();
    Frames(3, 0.05f);
    EXPECT_EQ(runner->transform()->localPosition(), stopped) << "stopped where it was";
    runner->Play();
    Frames(1, 0.05f);
    EXPECT_EQ(runner->runIndex, 1) << "it went on towards the same point";
    EXPECT_LT(Near(runner->transform()->localPosition(), {1, 0, 0}), 0.001f);
    Frames(30, 0.05f);
    EXPECT_FALSE(runner->isRun);
    EXPECT_LT(Near(runner->transform()->localPosition(), {0, 0, 1}), 0.001f);
    EXPECT_EQ(lua.DoString("return ends")[0].AsNumber(), 1.0);
}

TEST_F(MotionHelpersTest, TheLineFollowsTheWorldScale) {
    engine::GameObject* parent = Make("Parent");
    parent->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::GameObject* go = Make("Line", parent, false);
    auto* line = go->AddComponent<engine::LineRenderer>();
    go->AddComponent<ScalableLine>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(line->startWidth, 0.5f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.5f);
    parent->transform()->SetLocalScale({2, 2, 2});
    Frames(1);
    EXPECT_FLOAT_EQ(line->startWidth, 2.0f);
}

TEST_F(MotionHelpersTest, TheScaleWaitsForItsDelayReachesItsEndAndReplaysWhenEnabled) {
    engine::GameObject* go = Make("Badge", nullptr, false);
    auto* timeline = go->AddComponent<ScaleTimeLine>();
    for (engine::AnimationCurve* c : {&timeline->XAsixScale, &timeline->YAsixScale, &timeline->ZAsixScale}) {
        c->keys = {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    }
    timeline->DelayTime = 0.5f;
    timeline->ScaleTime = 1.0f;
    timeline->Scales = {2, 2, 2};
    go->SetActive(true);
    auto scaleX = [&] { return go->transform()->localScale().x; };
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(scaleX(), 1.0f) << "nothing until 0.5 s";
    Frames(12, 0.1f);
    EXPECT_NEAR(scaleX(), 2.0f, 1e-4f) << "2 at 1.5 s";
    Frames(5, 0.1f);
    EXPECT_NEAR(scaleX(), 2.0f, 1e-4f) << "and there it stays";

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(scaleX(), 1.0f) << "re-enabling resets it";
    Frames(10, 0.1f);
    EXPECT_GT(scaleX(), 1.0f) << "and plays again";
}

TEST_F(MotionHelpersTest, RestoringAndEnablingUseTheRightColour) {
    EXPECT_FLOAT_EQ(SetGameMaterialColor::ParseColor24("FF8000", 0).r, 1.0f) << "upper-case digits";

    const int colorId = engine::Shader::PropertyToID("_Color");
    engine::MaterialPropertyBlock block;
    engine::GameObject* ship = Make("Ship", nullptr, false);
    auto* renderer = ship->AddComponent<engine::MeshRenderer>();
    auto* tint = ship->AddComponent<SetGameMaterialColor>();
    tint->NewColor = engine::Color::green();
    ship->SetActive(true);
    renderer->GetPropertyBlock(block);
    EXPECT_NE(block.GetColor(colorId).g, 1.0f) << "the new colour waits until it is asked for";

    tint->SetMaterialColor(engine::Color::red());
    tint->SetMaterialColor(engine::Color::blue());
    tint->SetDefaultColor();
    renderer->GetPropertyBlock(block);
    const engine::Color restored = block.GetColor(colorId);
    EXPECT_EQ(restored.r, 1.0f) << "the colour from before the last change";
    EXPECT_EQ(restored.g, 0.0f);
    EXPECT_EQ(restored.b, 0.0f);

    ship->SetActive(false);
    tint->IsShowNewColor = true;
    ship->SetActive(true);
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(colorId).g, 1.0f);
}

TEST_F(MotionHelpersTest, TheRunnerTurnsStepsAndStartsAfresh) {
    lua::State lua;
    lua.DoString("ends = 0");
    auto* runner = Make("Runner")->AddComponent<RunPlayAmina>();
    runner->SetCallBack(lua.DoString("return function() ends = ends + 1 end")[0].AsFunction());
    runner->SetSartRun();
    runner->addRunPos({7, 0, 0});
    runner->Play();
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(runner->transform()->localPosition().x, 3.5f) << "7 units a second by default";
    EXPECT_GT(runner->transform()->forward().x, 0.1f) << "it turns towards the point";

    runner->SetMoverTree(10.0f);
    runner->transform()->SetLocalPosition({6.3f, 0, 0});
    Frames(1, 0.0695f);
    EXPECT_EQ(runner->runIndex, 0) << "0.005 short is not there yet";
    Frames(1, 0.01f);
    EXPECT_EQ(runner->runIndex, 1);
    Frames(3, 0.1f);
    EXPECT_EQ(lua.DoString("return ends")[0].AsNumber(), 1.0) << "the landing tween takes 0.2 s";

    runner->transform()->SetLocalPosition({0, 0, 0});
    runner->SetSartRun();
    runner->addRunPos({0, 0, 2});
    runner->Play();
    Frames(1, 0.1f);
    EXPECT_LT(Near(runner->transform()->localPosition(), {0, 0, 1}), 0.001f) << "straight for the new point";
    Frames(10, 0.1f);
    EXPECT_LT(Near(runner->transform()->localPosition(), {0, 0, 2}), 0.001f) << "only the new point is visited";
    EXPECT_EQ(lua.DoString("return ends")[0].AsNumber(), 2.0);

    runner->transform()->SetLocalRotation(engine::Quaternion::identity());
    runner->transform()->SetLocalPosition({0, 0, 0});
    runner->SetRotaion({1, 0, 1});
    EXPECT_LT(Near(runner->transform()->forward(), {1, 0, 0}), 1e-4f) << "the point less the forward direction";
}

// Frames of 0.25 s: the n-th frame samples the clock at 0.25 * (n - 1).
TEST_F(MotionHelpersTest, TheScaleFollowsItsCurvesDelayAndLoop) {
    const engine::AnimationCurve ramp{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    auto flat = [](float v) { return engine::AnimationCurve{{{0.0f, v, 0.0f, 0.0f}}}; };
    struct Case {
        const char* name;
        std::function<void(ScaleTimeLine&)> setup;
        float startScale;
        int frames;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"the delay holds the start scale",
         [&](ScaleTimeLine& s) {
             s.XAsixScale = s.YAsixScale = s.ZAsixScale = flat(1.0f);
             s.DelayTime = 0.5f;
             s.Scales = {2, 2, 2};
         },
         1.0f, 3, {1, 1, 1}},
        {"the scale starts once past the delay",
         [&](ScaleTimeLine& s) {
             s.XAsixScale = s.YAsixScale = s.ZAsixScale = flat(1.0f);
             s.DelayTime = 0.5f;
             s.Scales = {2, 2, 2};
         },
         1.0f, 4, {2, 2, 2}},
        {"one second towards (1, 1, 1) by default",
         [&](ScaleTimeLine& s) { s.XAsixScale = s.YAsixScale = s.ZAsixScale = ramp; }, 0.5f, 3,
         {0.75f, 0.75f, 0.75f}},
        {"the scale time stretches the curve",
         [&](ScaleTimeLine& s) {
             s.XAsixScale = s.YAsixScale = s.ZAsixScale = ramp;
             s.ScaleTime = 2.0f;
             s.Scales = {2, 2, 2};
         },
         1.0f, 5, {1.5f, 1.5f, 1.5f}},
        {"each axis has its curve and an empty one gives 1",
         [&](ScaleTimeLine& s) {
             s.XAsixScale = ramp;
             s.YAsixScale = flat(0.25f);
             s.Scales = {2, 3, 4};
         },
         1.0f, 3, {1.5f, 1.5f, 4.0f}},
        {"all axes add the amount times the curve",
         [&](ScaleTimeLine& s) {
             s.ScaleAll = true;
             s.ALLAsixScale = ramp;
         },
         1.0f, 3, {1.5f, 1.5f, 1.5f}},
        {"without a loop it holds the end",
         [&](ScaleTimeLine& s) {
             s.XAsixScale = s.YAsixScale = s.ZAsixScale = ramp;
             s.Scales = {2, 2, 2};
         },
         1.0f, 7, {2, 2, 2}},
        {"a loop starts again after the end",
         [&](ScaleTimeLine& s) {
             s.XAsixScale = s.YAsixScale = s.ZAsixScale = ramp;
             s.Scales = {2, 2, 2};
             s.Loop = true;
         },
         1.0f, 7, {1.25f, 1.25f, 1.25f}},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        engine::GameObject* go = Make("Badge", nullptr, false);
        go->transform()->SetLocalScale({c.startScale, c.startScale, c.startScale});
        auto* timeline = go->AddComponent<ScaleTimeLine>();
        c.setup(*timeline);
        go->SetActive(true);
        Frames(c.frames, 0.25f);
        EXPECT_LT(Near(go->transform()->localScale(), c.expected), 1e-4f) << c.name;
    }
}

TEST_F(MotionHelpersTest, EnablingOrInitRestartsTheClock) {
    for (const bool byInit : {false, true}) {
        engine::Engine::Reset();
        engine::GameObject* go = Make("Badge", nullptr, false);
        auto* timeline = go->AddComponent<ScaleTimeLine>();
        timeline->XAsixScale = timeline->YAsixScale = timeline->ZAsixScale =
            engine::AnimationCurve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
        timeline->Scales = {2, 2, 2};
        go->SetActive(true);
        Frames(6, 0.25f);
        if (byInit) {
            timeline->Init();
        } else {
            go->SetActive(false);
            go->SetActive(true);
        }
        Frames(2, 0.25f);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.25f) << (byInit ? "Init" : "enabled again");
    }
}

} // namespace
} // namespace vor::test
