/*
 * Checks how a camera is found by its tag, how it maps between screen and world, and how layer
 * names turn into numbers and masks. Each test builds its own objects through CameraOn and fixes
 * the screen size first where pixels matter. The mapping tests go there and back, or compare the
 * camera with a CameraProjection made from it, so they need tolerances but no hand-computed
 * matrices.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CameraProjection.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LayerMask.h"

namespace vor::engine::test {
namespace {

using CameraTest = EngineTest;

Camera* CameraOn(std::string_view tag) {
    GameObject* go = GameObject::Create("camera");
    go->SetTag(tag);
    return go->AddComponent<Camera>();
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Each of these three cameras fails exactly one condition: the tag, the enabled flag, or the
    // active object. All of them stay in the world while the right one comes and goes.
    CameraOn("Untagged");
    Camera* disabled = CameraOn("MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = CameraOn("MainCamera");
    inactive->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = CameraOn("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    Object::DestroyImmediate(main->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenPointsAndRaysAgree) {
    Screen::SetResolution(800, 600);
    Camera* camera = CameraOn("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    // Pixel (400, 300) is the middle of 800 by 600, so the ray runs straight along z and starts on
    // the near plane, not at the camera.
    Ray centre = camera->ScreenPointToRay({400, 300, 0});
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.origin.z, -10.0f + camera->nearClipPlane, 1e-5f);
    Vector3 world = camera->ScreenToWorldPoint({600, 450, 10});
    Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 600.0f, 1e-2f);
    EXPECT_NEAR(back.y, 450.0f, 1e-2f);
    EXPECT_NEAR(back.z, 10.0f, 1e-4f);
    Ray corner = camera->ScreenPointToRay({800, 600, 0});
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
    // Orthographic rays are parallel, so the same corner pixel that leaned right and up in
    // perspective now looks straight ahead.
    camera->orthographic = true;
    EXPECT_NEAR(camera->ScreenPointToRay({800, 600, 0}).direction.z, 1.0f, 1e-5f);
}

TEST_F(CameraTest, LayerNamesResolveBothWays) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    LayerMask::SetLayerName(20, "camera-test");
    EXPECT_EQ(LayerMask::NameToLayer("camera-test"), 20);
    EXPECT_EQ(LayerMask::LayerToName(20), "camera-test");
    // Unknown names add no bit: 32 + 1048576 = 1048608.
    EXPECT_EQ(LayerMask::GetMask({"UI", "camera-test", "nothing"}), (1 << 5) | (1 << 20));
    LayerMask::SetLayerName(20, "");
    EXPECT_EQ(LayerMask::NameToLayer("camera-test"), -1);
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

} // namespace
} // namespace vor::engine::test

namespace vor::engine::test {
namespace {

// The frozen mapping gives the camera's own answers, perspective and orthographic, for a
// turned camera under a scaled parent.
TEST_F(CameraTest, AProjectionReadOnceMapsAsTheCameraDoes) {
    Screen::SetResolution(1280, 720);
    GameObject* rig = GameObject::Create("rig");
    rig->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    rig->transform()->SetPosition({5.0f, 3.0f, -20.0f});
    Camera* camera = CameraOn("MainCamera");
    camera->transform()->SetParent(rig->transform(), false);
    camera->transform()->SetLocalRotation(Quaternion::Euler(20.0f, -35.0f, 5.0f));
    const Vector3 world[] = {{0, 0, 0}, {40, -5, 60}, {-12, 8, 3}};
    const Vector3 screen[] = {{640, 360, 10}, {0, 720, 55}, {1000, 100, 2}};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        // Made inside the loop, after the mode is set, because it keeps what it read; one made
        // earlier would still answer in perspective.
        const CameraProjection p(*camera);
        for (const Vector3& w : world) {
            const Vector3 a = camera->WorldToScreenPoint(w), b = p.WorldToScreenPoint(w);
            EXPECT_NEAR(a.x, b.x, 1e-2f);
            EXPECT_NEAR(a.y, b.y, 1e-2f);
            EXPECT_NEAR(a.z, b.z, 1e-3f);
        }
        for (const Vector3& s : screen) {
            const Vector3 a = camera->ScreenToWorldPoint(s), b = p.ScreenToWorldPoint(s);
            EXPECT_NEAR((a - b).magnitude(), 0.0f, 1e-3f);
        }
    }
}

} // namespace
} // namespace vor::engine::test
