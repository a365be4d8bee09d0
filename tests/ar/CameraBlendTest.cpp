// The through-door blend: crossings of the door plane, the recorded mask and the composition.

#include <algorithm>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CommandBuffer.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/log/Log.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

// Walks a camera along z past a door plane at the origin and checks when the blend switches
// worlds, what it records for the mask and how it composes the picture. Tests call OnTriggerEnter
// and OnTriggerExit directly: entering notes which side of the plane the camera is on and starts
// the watch, leaving ends it. In between, MoveTo places the camera and steps, and a change of side
// raises WorldChangeEvent. The fixture gathers the raised values in changes, so its size counts
// the switches and its content gives their direction.
class CameraBlendTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        engine::Shader::Add("Hidden/ARCameraBlend"); // as the packaged game knows it
        door = engine::GameObject::Create("Door");
        plane = engine::GameObject::Create("xingmen_1", door->transform());
        planeCollider = plane->AddComponent<engine::BoxCollider>();
        planeCollider->isTrigger = true;
        auto* inside = engine::GameObject::Create("Inside", door->transform());
        // Layer 3 matches the mask 1 << 3 set below, while Frame on layer 5 does not. Both have
        // renderers under the door, so only the layer can keep Frame out of the recorded mask.
        inside->SetLayer(3);
        insideRenderer = inside->AddComponent<engine::MeshRenderer>();
        auto* other = engine::GameObject::Create("Frame", door->transform());
        other->SetLayer(5);
        other->AddComponent<engine::MeshRenderer>();

        arCamera = engine::GameObject::Create("ARCamera")->AddComponent<engine::Camera>();
        camObject = engine::GameObject::Create("DoorCamera");
        // The object stays inactive until the camera, layer mask, axis, door and plane are all
        // set, so the blend first becomes active with its complete setup.
        camObject->SetActive(false);
        camObject->AddComponent<engine::Camera>();
        blend = camObject->AddComponent<RVARCameraBlend>();
        blend->m_ARCamera = arCamera;
        blend->m_MaskLayer = 1 << 3;
        blend->m_NormalAxis = RVARCameraBlend::Axis::Z;
        blend->SetMask(door);
        blend->SetMaskPlane(plane);
        camObject->SetActive(true);
        RVARCameraBlend::WorldChangeEvent.Add(events::Delegate<bool>([this](const bool& v) { changes.push_back(v); }));
        Step();
    }
    // The step is part of the move: crossings are looked for as frames run, so a position set
    // without one would go unnoticed.
    void MoveTo(float z, float x = 0.0f) {
        camObject->transform()->SetPosition({x, 0, z});
        Step();
    }
    // Gives null for no buffer and also for two or more, so a rebuild that left the old buffer
    // attached would fail the callers' null checks.
    const engine::CommandBuffer* MaskBuffer() const {
        auto buffers =
            camObject->GetComponent<engine::Camera>()->GetCommandBuffers(engine::CameraEvent::BeforeForwardOpaque);
        return buffers.size() == 1 ? buffers[0] : nullptr;
    }

    engine::GameObject* door = nullptr;
    engine::GameObject* plane = nullptr;
    engine::BoxCollider* planeCollider = nullptr;
    engine::MeshRenderer* insideRenderer = nullptr;
    engine::Camera* arCamera = nullptr;
    engine::GameObject* camObject = nullptr;
    RVARCameraBlend* blend = nullptr;
    std::vector<bool> changes;
};

// Entering from behind must not itself count as a switch. Going from -0.5 to 0.5 is the first
// change of side, and it raises false because the blend starts out in the other state.
TEST_F(CameraBlendTest, EnteringFromTheBackThenCrossingSwitchesOnce) {
    MoveTo(-1.0f);
    blend->OnTriggerEnter(planeCollider);
    EXPECT_FALSE(blend->m_IsFrontFace);
    MoveTo(-0.5f);
    EXPECT_TRUE(changes.empty());
    MoveTo(0.5f);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(blend->ARBlend());
    MoveTo(0.8f);
    EXPECT_EQ(changes.size(), 1u) << "staying on the front switches nothing more";
}

// With an offset of 0.5 the test point is at camera z + 0.5: -0.25 gives 0.25 and -0.4 gives 0.1,
// both in front, while -0.75 gives -0.25, behind the plane. The one switch therefore comes at the
// last move, although the camera itself was behind the plane throughout.
TEST_F(CameraBlendTest, TheTestPointLiesTheOffsetAheadOfTheCamera) {
    blend->m_Offset = 0.5f;
    MoveTo(-0.25f); // the camera behind the plane, its test point in front
    blend->OnTriggerEnter(planeCollider);
    EXPECT_TRUE(blend->m_IsFrontFace);
    MoveTo(-0.4f);
    EXPECT_TRUE(changes.empty());
    MoveTo(-0.75f);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CameraBlendTest, EachFrameTheOwnCameraTakesTheARCamerasProjection) {
    // A translation is an unlikely projection for a camera to have by itself, so finding it on the
    // door camera shows that it was taken over.
    arCamera->projectionMatrix = engine::Matrix4x4::Translate({1, 2, 3});
    Step();
    EXPECT_EQ(camObject->GetComponent<engine::Camera>()->projectionMatrix, arCamera->projectionMatrix);
}

TEST_F(CameraBlendTest, BackAndForthSwitchesEachTimeButRestingOnThePlaneDoesNot) {
    MoveTo(1.0f);
    blend->OnTriggerEnter(planeCollider);
    EXPECT_TRUE(blend->m_IsFrontFace);
    // Starting at z = 1, each of these positions lies across the plane from the one before, giving
    // three switches with alternating values.
    for (float z : {-0.5f, 0.5f, -0.5f}) {
        MoveTo(z);
    }
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
    changes.clear();
    // The last crossing left the camera behind the plane. A distance of exactly zero must not
    // count as reaching the front, or the world would flip while the camera stands still.
    for (int i = 0; i < 4; ++i) {
        MoveTo(-blend->m_Offset); // the test point lies exactly on the plane
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(CameraBlendTest, LeavingSidewaysSwitchesNothing) {
    MoveTo(0.5f);
    blend->OnTriggerEnter(planeCollider);
    MoveTo(0.5f, 3.0f);
    blend->OnTriggerExit(planeCollider);
    EXPECT_EQ(blend->m_Flags & RVARCameraBlend::CHECK_MASK_STATE, 0);
    // This passes from z = 0.5 to -2, a change of side, but at x = 3 and after the exit has
    // cleared the check flag, so walking around the door is not taken for walking through it.
    MoveTo(-2.0f, 3.0f);
    EXPECT_TRUE(changes.empty());
    auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<engine::BoxCollider>();
    blend->OnTriggerEnter(stranger);
    EXPECT_EQ(blend->m_Flags, 0) << "only the door plane counts";
}

TEST_F(CameraBlendTest, TheMaskDrawsOnlyItsLayersAndClearsBySide) {
    const engine::CommandBuffer* mask = MaskBuffer();
    ASSERT_NE(mask, nullptr);
    // The three commands are, in order, setting the target, clearing it and drawing the one
    // renderer on the mask layer. A fourth would mean that Frame was drawn too.
    ASSERT_EQ(mask->commands.size(), 3u);
    EXPECT_EQ(mask->commands[0].target.get(), blend->m_MaskTexture.get());
    EXPECT_EQ(mask->commands[1].color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(mask->commands[2].renderer.get(), insideRenderer);
    EXPECT_EQ(blend->m_MaskMaterial->GetColor("_MaskColor"), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(blend->m_MaskTexture->format, engine::RenderTextureFormat::R8);
    EXPECT_EQ(blend->m_MaskTexture->depth, 0);
    EXPECT_EQ(arCamera->targetTexture.get(), blend->m_BackgroudTexture.get());
    EXPECT_EQ(blend->m_BackgroudTexture->format, engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(blend->m_BackgroudTexture->depth, 16);

    MoveTo(1.0f);
    blend->OnTriggerEnter(planeCollider);
    // Crossing swaps the two colours: before it the mask is cleared to 0 and the inside drawn as
    // 1, afterwards it is cleared to 1 and the inside drawn as 0.
    MoveTo(-1.0f);
    // The buffer must be fetched again, since the switch recorded a new one and the earlier
    // pointer belongs to the buffer it replaced.
    mask = MaskBuffer();
    ASSERT_NE(mask, nullptr) << "the old buffer is replaced, not added to";
    EXPECT_EQ(mask->commands[1].color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(blend->m_MaskMaterial->GetColor("_MaskColor"), (engine::Color{0, 0, 0, 0}));

    camObject->GetComponent<engine::Camera>()->Render();
    ASSERT_FALSE(engine::Graphics::blits().empty());
    const auto& blit = engine::Graphics::blits().back();
    EXPECT_EQ(blit.material.get(), blend->m_BlendMaterial.get());
    EXPECT_EQ(blend->m_BlendMaterial->GetTexture("_MaskTex"), blend->m_MaskTexture.get());
    EXPECT_EQ(blend->m_BlendMaterial->GetTexture("_BackgroudTex"), blend->m_BackgroudTexture.get());

    // Disabling has to undo all that enabling set up: the command buffer comes off the camera, the
    // AR camera loses its target texture, and the temporary textures go back, leaving none in use.
    blend->SetEnabled(false);
    EXPECT_EQ(MaskBuffer(), nullptr);
    EXPECT_EQ(arCamera->targetTexture.get(), nullptr);
    EXPECT_EQ(engine::RenderTexture::temporaryInUse(), 0);
}

// The door plane's normal is the axis the blend names: each case turns that axis onto the line the
// camera walks (z), so only the named axis sees the crossing.
TEST_F(CameraBlendTest, TheNamedAxisOfThePlaneIsItsNormal) {
    struct Case {
        RVARCameraBlend::Axis axis;
        void (*turn)(engine::Transform*);
    };
    const Case cases[] = {
        {RVARCameraBlend::Axis::X, [](engine::Transform* t) { t->SetRight({0, 0, 1}); }},
        {RVARCameraBlend::Axis::Y, [](engine::Transform* t) { t->SetUp({0, 0, 1}); }},
        {RVARCameraBlend::Axis::Z, [](engine::Transform* t) { t->SetForward({0, 0, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        c.turn(plane->transform());
        blend->m_NormalAxis = c.axis;
        // The world stays switched from one case to the next, so the raised value alternates
        // between cases. That is why only the number of changes is checked.
        changes.clear();
        MoveTo(1.0f);
        blend->OnTriggerEnter(planeCollider);
        EXPECT_TRUE(blend->m_IsFrontFace);
        MoveTo(-1.0f);
        EXPECT_EQ(changes.size(), 1u);
        // Ends the watch before the next case walks from -1 back to 1. Otherwise that return would
        // count as a second switch.
        blend->OnTriggerExit(planeCollider);
    }
}

TEST_F(CameraBlendTest, ASwitchLogsTheNewSideAndTheBlendUsesItsShader) {
    std::vector<std::string> lines;
    log::SetSink([&lines](log::Level, std::string_view line) { lines.emplace_back(line); });
    MoveTo(1.0f);
    blend->OnTriggerEnter(planeCollider);
    MoveTo(-1.0f);
    MoveTo(1.0f);
    // The sink holds a reference to the local lines, so it must be removed before that vector goes
    // out of scope.
    log::SetSink(nullptr);
    auto logged = [&lines](std::string_view text) {
        return std::any_of(lines.begin(), lines.end(),
                           [text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("当前场景=False"));
    EXPECT_TRUE(logged("当前场景=True"));
    EXPECT_EQ(blend->m_BlendMaterial->shader(), engine::Shader::Find("Hidden/ARCameraBlend"));
    // Find could give null for an unknown name, and two nulls would pass the comparison above.
    // This check rules that out.
    EXPECT_NE(blend->m_BlendMaterial->shader(), nullptr);
}

} // namespace
} // namespace vor::test
