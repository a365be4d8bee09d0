/*
 * Checks how the main camera is chosen, how points map between screen and world, and how layer
 * names turn into numbers and masks. Tests start from a reset engine through the shared fixture,
 * and CameraOn supplies cameras whose tag decides whether Camera::main may pick them.
 */
#include "EngineTestSupport.h"

#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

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
    // Each of these three fails one condition: the tag, the enabled flag, or the object being
    // active.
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
    // On an 800 by 600 screen (400, 300) is the middle, so the ray runs straight along z. It
    // starts on the near plane, not at the camera's own -10.
    Ray centre = camera->ScreenPointToRay({400, 300, 0});
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.origin.z, -10.0f + camera->nearClipPlane, 1e-5f);
    // The third number is the depth in front of the camera, so the trip to world and back has to
    // return it along with the pixels.
    Vector3 world = camera->ScreenToWorldPoint({600, 450, 10});
    Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 600.0f, 1e-2f);
    EXPECT_NEAR(back.y, 450.0f, 1e-2f);
    EXPECT_NEAR(back.z, 10.0f, 1e-4f);
    Ray corner = camera->ScreenPointToRay({800, 600, 0});
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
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
    // The unknown name adds no bit: the mask is 32 + 1048576 = 1048608, untouched by the -1 of its
    // lookup.
    EXPECT_EQ(LayerMask::GetMask({"UI", "camera-test", "nothing"}), (1 << 5) | (1 << 20));
    LayerMask::SetLayerName(20, "");
    EXPECT_EQ(LayerMask::NameToLayer("camera-test"), -1);
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

} // namespace
} // namespace vor::engine::test
