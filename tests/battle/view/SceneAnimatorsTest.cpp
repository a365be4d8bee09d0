/*
 * Runs the scene animators on small hand-built objects and checks what they leave on materials,
 * transforms and active flags. Public fields are set first, then Engine::Step(seconds) plays one
 * frame and the results are read back. Step(0) lets a component start without moving the clock, so
 * the frames after it can be counted from a known state. The time scale and EffectRuntimes::level
 * are global, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/view/SceneAnimators.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Shader.h"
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
    // The offset wraps by dropping its whole part and keeps its sign: 0.8 + 0.5 = 1.3 becomes 0.3,
    // then 0.8, then 1.3 becomes 0.3 again. The mirrored case goes from -0.8 to -1.3, which
    // becomes -0.3 and not 0.7, so a wrap into 0..1 would fail here.
    for (const Case& c : {Case{0.5f, 0.8f, {0.3f, 0.8f, 0.3f}}, Case{-0.5f, -0.8f, {-0.3f, -0.8f, -0.3f}}}) {
        SCOPED_TRACE(c.speed);
        engine::TemplateNode node;
        node.name = "scroll";
        engine::Material* m = NewMaterial();
        node.components.push_back(
            engine::MakeComponent<engine::MeshRenderer>([m](engine::MeshRenderer& r) { r.SetSharedMaterial(m); }));
        // The fields are set inside the template, so they are in place before Instantiate wakes
        // the component. Setting them afterwards would be too late for whatever it reads while
        // waking.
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
        // The next case and the tests after this one share the time scale. A failed EXPECT does
        // not leave the function, so this line is still reached; an ASSERT placed above it could
        // skip it.
        engine::Time::SetTimeScale(1.0f);
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(SceneAnimatorsTest, UVAnimationStartsFromItsDefaultsAndFollowsItsClock) {
    struct Case {
        const char* what;
        engine::Vector2 speed;
        bool pauseTimer;
        float timeScale;
        // The expected offset is start plus speed times one second on the chosen clock: 0.5 + 0.45
        // = 0.95 and 0.25 - 0.5 = -0.25. The sums stay inside one, so wrapping plays no part in
        // these cases.
        engine::Vector2 after; // the offset after one frame of 1 s
    };
    const std::vector<Case> cases = {
        {"still: the start's offset stays", {0, 0}, false, 1, {0.5f, 0.25f}},
        {"both axes on real time", {0.45f, -0.5f}, false, 0, {0.95f, -0.25f}},
        {"on game time it stops with the game", {0.45f, 0.5f}, true, 0, {0.5f, 0.25f}},
        {"on game time it runs with it", {0.45f, 0.5f}, true, 1, {0.95f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TemplateNode node;
        node.name = "scroll";
        engine::Material* m = NewMaterial();
        node.components.push_back(
            engine::MakeComponent<engine::MeshRenderer>([m](engine::MeshRenderer& r) { r.SetSharedMaterial(m); }));
        node.components.push_back(engine::MakeComponent<UVAnimation>([c](UVAnimation& uv) {
            uv.uvOffsetSpeed = c.speed;
            // True ties the scroller to game time, which stands still at a time scale of 0; false
            // leaves it on real time, which runs on regardless.
            uv.pauseTimer = c.pauseTimer;
            uv.uvDefaultOffset = {0.5f, 0.25f};
            uv.uvDefaultTiling = {2, 3};
            uv.matDefaultColor = {0.1f, 0.2f, 0.3f, 0.4f};
        }));
        GameObject* go = engine::Object::Instantiate(engine::Template(node));
        // The pointer is taken once and read after later frames, so the scroller has to keep
        // writing to this same copy and not make another.
        engine::Material* own = go->GetComponent<engine::Renderer>()->material();
        EXPECT_EQ(own->GetColor("_TintColor"), engine::Color(0.1f, 0.2f, 0.3f, 0.4f)); // tinted at waking
        engine::Engine::Step(0.0f);                                                       // starts
        EXPECT_EQ(own->GetTextureOffset("_MainTex"), engine::Vector2(0.5f, 0.25f));
        EXPECT_EQ(own->GetTextureScale("_MainTex"), engine::Vector2(2, 3));
        // The scale changes after the start frame, so all cases start alike and differ in the one
        // measured second alone.
        engine::Time::SetTimeScale(c.timeScale);
        engine::Engine::Step(1.0f);
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(own->GetTextureOffset("_MainTex").x, c.after.x, 1e-5f);
        EXPECT_NEAR(own->GetTextureOffset("_MainTex").y, c.after.y, 1e-5f);
        if (c.speed.x == 0 && c.speed.y == 0) {
            // The value 9 lies outside anything the scroller would produce, so finding it intact
            // shows that no write took place.
            own->SetTextureOffset("_MainTex", {9, 9}); // a still scroller writes nothing after its start
            engine::Engine::Step(1.0f);
            EXPECT_EQ(own->GetTextureOffset("_MainTex"), engine::Vector2(9, 9));
        }
        engine::Object::DestroyImmediate(go);
    }
    auto* bare = GameObject::Create("no renderer")->AddComponent<UVAnimation>();
    // No Step has run yet: the component has already switched itself off by the time AddComponent
    // returns.
    EXPECT_FALSE(bare->enabled());
}

// The second call moves the end instead of starting over. The first call would end at 0.5 s, but
// the call at 0.4 s carries it to 0.9 s, so the object still shakes at 0.7 s and is back in place
// at 1.0 s.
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
    // The second call came in the middle of a shake. Had it noted the position again, a displaced
    // place could have become the one to return to.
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
    // Equal ends take the chance out of the range, so the displaced position is known exactly: (1
    // + 0.5, 2 - 1, 3) = (1.5, 1, 3).
    shake->shakeXRange = {0.5f, 0.5f};
    shake->shakeYRange = {-1, -1};
    shake->shakeTime = 0.5f;
    shake->shakeRate = 2.0f;
    shake->CallShake();
    EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 3));
    // Nineteen steps make 1.9 s, well past the 0.5 s shake but short of the 2 s wait, so the
    // routine has not yet looked at the clock again.
    for (int frame = 1; frame <= 19; ++frame) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_TRUE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 3));
    engine::Engine::Step(0.1f);
    // A second step gives slack, because twenty additions of 0.1f need not come to exactly 2.0 and
    // the wait might end one frame later.
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    shake->CallShake(); // a new shake after the end starts a new routine
    EXPECT_TRUE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 3));
}

// The shake goes on while at most its time has passed since the last call: 1 s by default.
TEST_F(SceneAnimatorsTest, ShakeLastsItsTimeWithTheBoundMet) {
    // Steps of 0.5 s are exact in binary, so the clock meets the 1 s bound precisely. Steps of 0.1
    // s could land on either side of it and the check would prove nothing.
    GameObject* go = GameObject::Create("shaker");
    auto* shake = go->AddComponent<ShakeObject>();
    shake->shakeXRange = {1, 1};
    shake->CallShake();
    engine::Engine::Step(0.5f);
    engine::Engine::Step(0.5f); // exactly 1 s: still shaking
    EXPECT_TRUE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 0, 0));
    engine::Engine::Step(0.5f);
    EXPECT_FALSE(shake->isShake);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(SceneAnimatorsTest, DamageDriverRaisesBothValuesWithinOne) {
    GameObject* go = GameObject::Create("hull");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(NewMaterial());
    go->AddComponent<FFTEST>();
    // No Step(0) comes before this one: the first frame both starts the component and counts in
    // full, giving 2 * 0.1 = 0.2.
    engine::Engine::Step(2.0f); // 0.1 a second
    EXPECT_NEAR(r->material()->GetFloat("_DamageA"), 0.2f, 1e-5f);
    EXPECT_NEAR(r->material()->GetFloat("_DamageB"), 0.2f, 1e-5f);
    // Unbounded, the values would reach 0.2 + 10 * 0.1 = 1.2; they stop at 1.
    engine::Engine::Step(10.0f);
    EXPECT_FLOAT_EQ(r->material()->GetFloat("_DamageA"), 1);
    EXPECT_FLOAT_EQ(r->material()->GetFloat("_DamageB"), 1);
    EXPECT_FALSE(r->sharedMaterial()->HasProperty("_DamageA")); // the own copy only
}

// The levels add up instead of replacing one another: 0 and 1 show the low part, 2 and 3 add the
// middle one and 4 adds the high one, with the low part on throughout.
TEST_F(SceneAnimatorsTest, EffectSettingLevels) {
    struct Case {
        std::int32_t level;
        bool low, mid, high;
    };
    for (const Case c : {Case{0, true, false, false}, Case{1, true, false, false}, Case{2, true, true, false},
                         Case{3, true, true, false}, Case{4, true, true, true}}) {
        SCOPED_TRACE(c.level);
        EffectRuntimes::level = c.level;
        GameObject* fx = GameObject::Create("fx");
        // The object is switched off while it is put together, so the setting does not act until
        // SetActive(true) below, when its three parts are assigned.
        fx->SetActive(false);
        auto* setting = fx->AddComponent<EffectSetting>();
        GameObject* low = GameObject::Create("low");
        GameObject* mid = GameObject::Create("mid");
        GameObject* high = GameObject::Create("high");
        // The low part starts off and the other two start on, so level 0 has to switch in both
        // directions and no expected state comes about by itself alone.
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

// The block scroller keeps the main texture's scale and what the block held; the named one moves
// the renderer's own copy; both by game time.
TEST_F(SceneAnimatorsTest, ScrollersMoveTheirOffsetsByGameTime) {
    engine::Material* m = NewMaterial();
    m->SetTextureScale("_MainTex", {2, 3});
    GameObject* blockGo = GameObject::Create("block scroller");
    auto* blockR = blockGo->AddComponent<engine::MeshRenderer>();
    blockR->SetSharedMaterial(m);
    engine::MaterialPropertyBlock held;
    // An unrelated value already in the block shows whether the scroller adds to the block or
    // writes a new one over it.
    held.SetFloat(engine::Shader::PropertyToID("_Other"), 7);
    blockR->SetPropertyBlock(held);
    auto* offset = blockGo->AddComponent<Offset>();
    offset->OffsetX = 0.1f;
    offset->OffsetY = 0.2f;

    GameObject* copyGo = GameObject::Create("copy scroller");
    auto* copyR = copyGo->AddComponent<engine::MeshRenderer>();
    copyR->SetSharedMaterial(NewMaterial());
    auto* assign = copyGo->AddComponent<OffsetAssign>();
    assign->OffsetX = 0.3f;
    assign->OffsetY = 0.4f;

    auto* bare = GameObject::Create("no renderer")->AddComponent<Offset>();

    engine::Time::SetTimeScale(0.5f);
    engine::Engine::Step(1.0f);
    engine::Engine::Step(1.0f);
    // The expected offsets are worked out from the engine's own clock and not from a nominal 1 s,
    // so they hold however the two frames are counted.
    const float t = engine::Time::time();
    // The scale is put back before the ASSERT lines, since a failed ASSERT leaves the function at
    // once and would hand the slowed clock to the next test.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.5f); // game time, not the unscaled 2 s

    engine::MaterialPropertyBlock b;
    blockR->GetPropertyBlock(b);
    // An _ST vector packs the texture's scale in x and y and its offset in z and w. The scale of
    // (2, 3) has to be carried over from the material, because the block replaces all four numbers
    // together.
    const engine::Vector4 st = b.GetVector(engine::Shader::PropertyToID("_MainTex_ST"));
    EXPECT_FLOAT_EQ(st.x, 2);
    EXPECT_FLOAT_EQ(st.y, 3);
    EXPECT_FLOAT_EQ(st.z, t * 0.1f);
    EXPECT_FLOAT_EQ(st.w, t * 0.2f);
    EXPECT_EQ(b.GetFloat(engine::Shader::PropertyToID("_Other")), 7);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), engine::Vector2(0, 0)); // the shared material stays

    EXPECT_FLOAT_EQ(copyR->material()->GetTextureOffset("_MainTex").x, t * 0.3f);
    EXPECT_FLOAT_EQ(copyR->material()->GetTextureOffset("_MainTex").y, t * 0.4f);
    EXPECT_EQ(copyR->sharedMaterial()->GetTextureOffset("_MainTex"), engine::Vector2(0, 0));

    EXPECT_FALSE(bare->enabled()); // without a renderer it switches itself off
}

TEST_F(SceneAnimatorsTest, SpinnersTurnAboutTheirOwnAxes) {
    struct Case {
        PlanRotate::Axis axis;
        // Speed is not in degrees per second here: a step of 0.1 s turns the door by as many
        // degrees as Speed holds, 10 in these cases and 9 in the PlanRotate test further down.
        Vector3 euler; // after 0.1 s at the default speed of 10: 10 degrees
    };
    for (const Case c : {Case{PlanRotate::Axis::x, {10, 0, 0}}, Case{PlanRotate::Axis::y, {0, 10, 0}},
                         Case{PlanRotate::Axis::z, {0, 0, 10}}}) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        GameObject* go = GameObject::Create("door");
        go->AddComponent<PlanRotate>()->axis_ = c.axis;
        engine::Engine::Step(0.1f);
        const engine::Quaternion want = engine::Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z);
        // Two directions are compared because a turn about z leaves forward where it was and a
        // turn about y leaves up where it was. Either check alone would miss a spinner that does
        // not turn about that axis.
        EXPECT_TRUE(test::Near(go->transform()->forward(), want * Vector3::forward(), 1e-4f));
        EXPECT_TRUE(test::Near(go->transform()->up(), want * Vector3::up(), 1e-4f));
        engine::Object::DestroyImmediate(go);
    }
    // The effect spinner runs on real time: it turns while the game is paused.
    GameObject* fx = GameObject::Create("effect");
    auto* spin = fx->AddComponent<EffectRotate>();
    // For this spinner the speed is in degrees per second: one real second at 30 gives 30 degrees
    // about y.
    spin->SpeedY = 30;
    engine::Time::SetTimeScale(0.0f);
    engine::Engine::Step(1.0f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(test::Near(fx->transform()->forward(), engine::Quaternion::Euler(0, 30, 0) * Vector3::forward(), 1e-4f));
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
