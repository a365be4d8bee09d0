// The sector and its lines, the name index, particle codes, sprite alpha and the camera facer.

#include <limits>
#include <memory>
#include <string>

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/scene/SceneHelpers.h"

namespace vor::test {
namespace {

// Builds small object trees, runs the scene helpers on them and checks what reaches materials,
// transforms, particle systems and sprite colours. Nearly every helper is added to an object made
// inactive, given its fields, and only then activated, since several of them read their setup on
// activation or in the first frame after it. After that a test changes a field or calls a method,
// then steps frames or calls the renderer's callbacks itself. The fixture adds no state of its own
// to TweenFixture, so the tests share no objects through it.
class SceneHelpersTest : public TweenFixture {};

// SetAngle stores the wrapped angle at once, while the shader value and the two lines follow only
// in WillRender. The test therefore checks the field before that call and the material after it.
TEST_F(SceneHelpersTest, TheSectorFeedsItsShaderAndTurnsItsLines) {
    engine::GameObject* go = Make("Sector", nullptr, false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* mat = engine::Object::Adopt(std::make_unique<engine::Material>("sector"));
    renderer->SetSharedMaterial(mat);
    auto* sector = go->AddComponent<Sector>();
    sector->lineL = Make("L", go)->transform();
    sector->lineR = Make("R", go)->transform();
    go->SetActive(true);
    Frames(1);

    struct Case {
        float in;
        float angle;
        bool lines;
    };
    // Whole turns are dropped and the sign is kept: 450 - 360 = 90, -30 stays -30, and 360 becomes
    // 0. At 0 the lines are hidden, whether the 0 was given or came from wrapping.
    for (const Case c : {Case{450, 90, true}, Case{-30, -30, true}, Case{360, 0, false}, Case{0, 0, false}}) {
        sector->SetAngle(c.in);
        EXPECT_FLOAT_EQ(sector->angle, c.angle) << c.in;
        renderer->WillRender();
        // Reading from `mat` itself also proves that the sector writes to the shared material and
        // not to an instance of it.
        EXPECT_FLOAT_EQ(mat->GetFloat("_SectorAngle"), c.angle);
        EXPECT_EQ(sector->lineL->gameObject()->activeSelf(), c.lines) << c.in;
    }
    sector->SetAngle(-30);
    renderer->WillRender();
    // Each line is turned by half the angle, the left one by its negative: -(-30) / 2 = 15, and
    // -30 / 2 = -15, which reads back as 345 because Euler angles come out between 0 and 360.
    EXPECT_NEAR(sector->lineL->localRotation().eulerAngles().y, 15.0f, 1e-3f);
    EXPECT_NEAR(sector->lineR->localRotation().eulerAngles().y, 345.0f, 1e-3f);
    EXPECT_TRUE(sector->lineL->gameObject()->activeSelf()) << "shown again after 0";

    // Writing the field skips the wrapping of SetAngle, so rendering meets a raw 360. The lines
    // are still hidden, as for a wrapped 0, but the material gets the unwrapped value.
    sector->angle = 360.0f; // set in a layout
    renderer->WillRender();
    EXPECT_FLOAT_EQ(mat->GetFloat("_SectorAngle"), 360.0f) << "the shader still gets 360";
    EXPECT_FALSE(sector->lineR->gameObject()->activeSelf());

    // The capture has to exist before the call whose message it looks for. An infinite angle
    // cannot be wrapped, so the previous 360 must survive it.
    log::Capture capture;
    sector->SetAngle(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(sector->angle, 360.0f) << "refused";
    EXPECT_TRUE(capture.Contains("Sector.SetAngle"));
}

// Activating the object builds the index from `goList`, so the list is filled and the log capture
// opened before SetActive. Each lookup afterwards goes by object name, and GetCMPT then searches
// the object found for a component by its type's name.
TEST_F(SceneHelpersTest, UIRefIndexesByNameAndFindsComponentsByTypeName) {
    engine::GameObject* root = Make("Window", nullptr, false);
    auto* refs = root->AddComponent<UIRef>();
    engine::GameObject* icon = Make("Icon", root);
    icon->AddComponent<engine::MeshRenderer>();
    engine::GameObject* twin = Make("Icon", root);
    // One list covers both irregular entries: a null is reported and passed over, and the second
    // "Icon" is reported and does not replace the first. "Title" stands after both, which shows
    // that indexing goes on past them.
    refs->goList = {icon, nullptr, twin, Make("Title", root)};
    log::Capture capture;
    root->SetActive(true);

    EXPECT_EQ(refs->GetGameObject("Icon"), icon) << "a repeated name keeps its first object";
    EXPECT_TRUE(capture.Contains("indexed already"));
    EXPECT_TRUE(capture.Contains("is empty"));
    EXPECT_EQ(refs->GetGameObject("Title")->name(), "Title");
    EXPECT_EQ(refs->GetGameObject("Missing"), nullptr);
    EXPECT_EQ(refs->GetCMPT("Icon", "MeshRenderer"), icon->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(refs->GetCMPT("Title", "MeshRenderer"), nullptr);
    EXPECT_EQ(refs->GetCMPT("Missing", "MeshRenderer"), nullptr) << "a name that is not indexed";
    EXPECT_EQ(refs->GetCMPT("Icon", "NoSuchType"), nullptr);
}

// A code is ten times the group's Index plus a mode: 0 plays, 1 pauses and 2 stops. Code 21 is
// thus group 2, mode 1, and code 2 is group 0, mode 2.
TEST_F(SceneHelpersTest, ParticleCodesPickAGroupAndAMode) {
    engine::GameObject* go = Make("Effects", nullptr, false);
    auto* events = go->AddComponent<AnimationEvent_Particle>();
    engine::ParticleSystem* systems[3];
    for (int g = 0; g < 3; ++g) {
        engine::GameObject* fx = Make("fx" + std::to_string(g), go);
        systems[g] = fx->AddComponent<engine::ParticleSystem>();
        ParticleMember m;
        m.Index = g;
        // The second object has no particle system, so the group must end up with one system out
        // of two objects.
        m.ParticleObjecs = {fx, Make("plain", go)};
        events->ParticleMembers.push_back(std::move(m));
    }
    go->SetActive(true);
    ASSERT_EQ(events->ParticleMembers[2].GetParticles().size(), 1u) << "objects without a system are left out";

    events->Play(20);
    EXPECT_TRUE(systems[2]->isPlaying());
    events->Play(21);
    EXPECT_TRUE(systems[2]->isPaused()) << "code 21 pauses group 2";
    events->Play(13);
    events->Play(-1);
    EXPECT_FALSE(systems[1]->isPlaying()) << "mode 3 and negative codes do nothing";
    events->Play(0);
    EXPECT_TRUE(systems[0]->isPlaying());
    events->Play(2);
    // Both flags are read because a paused system would pass the first check alone; only a stopped
    // one is neither playing nor paused.
    EXPECT_FALSE(systems[0]->isPlaying());
    EXPECT_FALSE(systems[0]->isPaused());

    engine::GameObject* lone = Make("Lone", nullptr, false);
    auto* own = lone->AddComponent<engine::ParticleSystem>();
    auto* single = lone->AddComponent<AnimationEvent_Particle>();
    lone->SetActive(true);
    single->Play(0);
    EXPECT_TRUE(own->isPlaying()) << "without groups its own object is group 0";
}

// With IsScaling each renderer's starting alpha is multiplied by Alpha: 0.5 × 0.5 = 0.25 for the
// badge and 1 × 0.5 = 0.5 for the child. Without it Alpha replaces the colour's alpha, so 0.8 is
// written as it is.
TEST_F(SceneHelpersTest, OneAlphaOverEverySpriteRenderer) {
    engine::GameObject* go = Make("Badge", nullptr, false);
    auto* half = go->AddComponent<engine::SpriteRenderer>();
    half->color.a = 0.5f;
    auto* full = Make("Child", go)->AddComponent<engine::SpriteRenderer>();
    auto* alpha = go->AddComponent<SpriteRendererAlpha>();
    alpha->IsScaling = true;
    go->SetActive(true);
    alpha->Alpha = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(half->color.a, 0.25f);
    EXPECT_FLOAT_EQ(full->color.a, 0.5f);
    alpha->IsScaling = false;
    alpha->Alpha = 0.8f;
    Frames(1);
    EXPECT_FLOAT_EQ(half->color.a, 0.8f);
}

TEST_F(SceneHelpersTest, TheCameraFacerFollowsTheCameraAndSleepsWhileUnseen) {
    engine::GameObject* cam = Make("CameraRoot");
    cam->transform()->SetEulerAngles({30, 45, 0});
    cam->transform()->SetPosition({0, 0, -10});
    engine::GameObject* go = Make("Label", nullptr, false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* facer = go->AddComponent<UILookAtCamera>();
    facer->strCameraName = "CameraRoot";
    facer->isAutoScale = true;
    // The tangents of 0.1 equal the slope between the keys, 2 / 20, so the curve is a straight
    // line. The camera is 10 away from the label at the origin, which gives a scale of 1.
    facer->ScaleCurve.keys = {{0.0f, 0.0f, 0.1f, 0.1f}, {20.0f, 2.0f, 0.1f, 0.1f}};
    go->SetActive(true);
    Frames(1);
    const engine::Vector3 e = go->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 45.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f) << "the curve at distance 10";

    // Losing visibility disables the component, yet the renderer's visible callback must still
    // reach it in that state, or it could never switch itself on again.
    renderer->SetVisible(false);
    EXPECT_FALSE(facer->enabled());
    renderer->SetVisible(true);
    EXPECT_TRUE(facer->enabled());
}

TEST_F(SceneHelpersTest, SectorDefaultsParticleCodesThatDoNothingAndTheFloatWindowType) {
    EXPECT_FLOAT_EQ(Make("S")->AddComponent<Sector>()->angle, 90.0f);
    EXPECT_EQ(ShowFloatWinModel{}.type, "1006");

    engine::GameObject* go = Make("Effects", nullptr, false);
    auto* events = go->AddComponent<AnimationEvent_Particle>();
    engine::ParticleSystem* systems[2];
    for (int g = 0; g < 2; ++g) {
        engine::GameObject* fx = Make("fx" + std::to_string(g), go);
        systems[g] = fx->AddComponent<engine::ParticleSystem>();
        ParticleMember m;
        m.Index = g;
        m.ParticleObjecs = {fx};
        events->ParticleMembers.push_back(std::move(m));
    }
    go->SetActive(true);
    events->Play(10);
    EXPECT_FALSE(systems[0]->isPlaying()) << "code 10 plays group 1 only";
    events->Play(0);
    // Integer division in C++ truncates towards zero, so -1 / 10 and -9 / 10 both give group 0;
    // negative codes must be turned away before they reach it. 13 and 19 name the existing group 1
    // with modes that have no action. Both systems play beforehand, so a stray pause or stop would
    // show.
    for (const int code : {-1, -9, 13, 19}) {
        events->Play(code);
        EXPECT_TRUE(systems[0]->isPlaying()) << code;
        EXPECT_TRUE(systems[1]->isPlaying()) << code;
    }
}

TEST_F(SceneHelpersTest, SpriteAlphaWaitsForAChangeAndSkipsInactiveChildren) {
    engine::GameObject* go = Make("Badge", nullptr, false);
    auto* own = go->AddComponent<engine::SpriteRenderer>();
    own->color.a = 0.5f;
    // This child is inactive itself, so activating its parent does not wake it, and its renderer
    // is missed when the renderers are gathered.
    auto* hidden = Make("Hidden", go, false)->AddComponent<engine::SpriteRenderer>();
    hidden->color.a = 0.7f;
    go->AddComponent<SpriteRendererAlpha>();
    go->SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(own->color.a, 0.5f) << "an unchanged alpha touches nothing";
    auto* alpha = go->GetComponent<SpriteRendererAlpha>();
    alpha->Alpha = 0.3f;
    Frames(1);
    EXPECT_FLOAT_EQ(own->color.a, 0.3f);
    EXPECT_FLOAT_EQ(hidden->color.a, 0.7f) << "inactive at creation: not captured";
    // A value written from outside survives the next frame, because the helper writes only when
    // Alpha differs from what it last applied.
    own->color.a = 0.9f;
    Frames(1);
    EXPECT_FLOAT_EQ(own->color.a, 0.9f) << "set once per change";
}

TEST_F(SceneHelpersTest, TheCameraFacerWaitsForItsCameraKeepsItsRollOrFacesAFixedWay) {
    engine::GameObject* go = Make("Label", nullptr, false);
    go->AddComponent<engine::MeshRenderer>();
    go->transform()->SetEulerAngles({0, 0, 20});
    auto* facer = go->AddComponent<UILookAtCamera>();
    facer->strCameraName = "Late Camera";
    // A single key makes the curve constant, so the scale of 3 does not depend on the distance to
    // the camera.
    facer->ScaleCurve.keys = {{0.0f, 3.0f, 0.0f, 0.0f}};
    go->SetActive(true);
    Frames(1);
    engine::GameObject* cam = Make("Late Camera");
    // The camera's roll of 10 differs from the label's 20, so the check on z can tell a kept roll
    // from a copied one.
    cam->transform()->SetEulerAngles({30, 45, 10});
    Frames(1);
    const engine::Vector3 e = go->transform()->eulerAngles();
    EXPECT_NEAR(e.y, 45.0f, 1e-3f) << "found once it exists";
    EXPECT_NEAR(e.z, 20.0f, 1e-3f) << "its own roll stays";
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f) << "no scaling unless asked";
    facer->isAutoScale = true;
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.0f) << "the curve's value";

    engine::GameObject* fixed = Make("Fixed", nullptr, false);
    fixed->AddComponent<engine::MeshRenderer>();
    // With fixedForward the label takes a set direction instead of the camera's rotation, and the
    // default direction is world up.
    fixed->AddComponent<UILookAtCamera>()->fixedForward = true;
    fixed->SetActive(true);
    Frames(1);
    const engine::Vector3 f = fixed->transform()->forward();
    EXPECT_NEAR(f.y, 1.0f, 1e-4f) << "up by default";
}

} // namespace
} // namespace vor::test
