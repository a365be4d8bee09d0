#include <gtest/gtest.h>

#include <vector>

#include "battle/view/SceneAnimators.h"
#include "platform/engine/core/Time.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;

class SceneAnimatorsTest : public test::LookTest {};

TEST_F(SceneAnimatorsTest, UVAnimationWrapsWithinOne) {
    struct Case {
        float speed, start;
        std::vector<float> offsets;
    };
    for (const Case& c : {Case{0.5f, 0.8f, {0.3f, 0.8f, 0.3f}}, Case{-0.5f, -0.8f, {-0.3f, -0.8f, -0.3f}}}) {
        SCOPED_TRACE(c.speed);
        engine::TemplateNode node;
        node.name = "scroll";
        engine::Material* m = NewMaterial();
        node.components.push_back(
            engine::MakeComponent<engine::MeshRenderer>([m](engine::MeshRenderer& r) { r.SetSharedMaterial(m); }));
        node.components.push_back(engine::MakeComponent<UVAnimation>([c](UVAnimation& uv) {
            uv.uvOffsetSpeed = {c.speed, 0};
            uv.uvDefaultOffset = {c.start, 0};
        }));
        GameObject* go = engine::Object::Instantiate(engine::Template(node));
        auto* r = go->GetComponent<engine::Renderer>();
        engine::Time::SetTimeScale(0.0f); // unscaled time drives it by default
        engine::Engine::Step(0.0f);       // starts
        for (float expected : c.offsets) {
            engine::Engine::Step(1.0f);
            EXPECT_NEAR(r->material()->GetTextureOffset("_MainTex").x, expected, 1e-5f);
        }
        engine::Time::SetTimeScale(1.0f);
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(SceneAnimatorsTest, ShakeIsProlongedAndPutsTheObjectBack) {
    GameObject* go = GameObject::Create("shaker");
    go->transform()->SetPosition({1, 2, 3});
    auto* shake = go->AddComponent<ShakeObject>();
    shake->shakeXRange = {-1, 1};
    shake->shakeYRange = {-1, 1};
    shake->shakeTime = 0.5f;
    shake->CallShake();
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(shake->isShake);
    engine::Engine::Step(0.3f);
    shake->CallShake(); // lasts 0.5 s from now
    engine::Engine::Step(0.3f);
    EXPECT_TRUE(shake->isShake);
    EXPECT_EQ(shake->tempObjectPosition, Vector3(1, 2, 3));
    engine::Engine::Step(0.3f);
    EXPECT_FALSE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
}

// The routine moves the object when the shake is called and looks at the clock only when it
// resumes after each wait, so a wait longer than the shake holds the object off its place.
TEST_F(SceneAnimatorsTest, ShakeMovesAtOnceAndEndsOnlyWhenItResumes) {
    GameObject* go = GameObject::Create("shaker");
    go->transform()->SetPosition({1, 2, 3});
    auto* shake = go->AddComponent<ShakeObject>();
    shake->shakeXRange = {0.5f, 0.5f};
    shake->shakeYRange = {-1, -1};
    shake->shakeTime = 0.5f;
    shake->shakeRate = 2.0f;
    shake->CallShake();
    EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 3));
    for (int frame = 1; frame <= 19; ++frame) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_TRUE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 3));
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    shake->CallShake(); // a new shake after the end starts a new routine
    EXPECT_TRUE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 3));
}

TEST_F(SceneAnimatorsTest, EffectSettingLevels) {
    struct Case {
        std::int32_t level;
        bool low, mid, high;
    };
    for (const Case c : {Case{0, true, false, false}, Case{2, true, true, false}, Case{4, true, true, true}}) {
        SCOPED_TRACE(c.level);
        EffectRuntimes::level = c.level;
        GameObject* fx = GameObject::Create("fx");
        fx->SetActive(false);
        auto* setting = fx->AddComponent<EffectSetting>();
        GameObject* low = GameObject::Create("low");
        GameObject* mid = GameObject::Create("mid");
        GameObject* high = GameObject::Create("high");
        low->SetActive(false);
        setting->m_Low = low;
        setting->m_Mid = mid;
        setting->m_High = high;
        fx->SetActive(true);
        EXPECT_EQ(low->activeSelf(), c.low);
        EXPECT_EQ(mid->activeSelf(), c.mid);
        EXPECT_EQ(high->activeSelf(), c.high);
    }
    EffectRuntimes::level = 0;
}

TEST_F(SceneAnimatorsTest, PlanRotateTurnsAboutItsAxisOnGameTime) {
    GameObject* go = GameObject::Create("door");
    auto* spin = go->AddComponent<PlanRotate>();
    spin->axis_ = PlanRotate::Axis::y;
    spin->Speed = 9;
    engine::Engine::Step(0.1f); // 9 degrees
    EXPECT_TRUE(test::Near(go->transform()->forward(), engine::Quaternion::Euler(0, 9, 0) * Vector3::forward(), 1e-4f));
}

} // namespace
} // namespace vor
