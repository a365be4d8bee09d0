// The galaxy big map from its packaged template, driven by injected mouse input over 300
// frames: the focus slide, drags stopped at the markers, a wheel pinch and a click on a star
// system, all reaching the recorded "GalaxyCtrl" calls in order.

#include <gtest/gtest.h>

#include <filesystem>

#include "maps/CamearMove.h"
#include "maps/GalaxyBigMapController.h"
#include "maps/InstallMaps.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::Vector3;

TEST(GalaxyBigMapEndToEnd, TemplateSceneReachesGalaxyCtrlInOrder) {
    engine::Engine::Reset();
    InstallMaps();
    engine::Screen::SetResolution(800, 600);
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/Maps/GalaxyBigMap");
    ASSERT_NE(layout, nullptr);
    RecordingLua lua;
    engine::GameObject* map = engine::Object::Instantiate(*layout);
    engine::Transform* rigT = map->transform()->Find("Rig");
    ASSERT_NE(rigT, nullptr);
    auto* rig = rigT->gameObject()->GetComponent<CamearMove>();
    auto* controller = rigT->gameObject()->GetComponent<GalaxyBigMapController>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(controller, nullptr);
    auto* camera = rigT->gameObject()->GetComponent<engine::Camera>();
    int frame = 0;
    auto step = [&] {
        engine::Engine::Step(0.02f);
        ++frame;
    };

    // The map opens on the origin: the 16-step slide.
    controller->SetCameraBornPos(0.0f, 0.0f, 0.0f);
    while (frame < 30) {
        step();
    }
    EXPECT_TRUE(rig->isAnimationEnd);
    // Markers 30 units each way; a long drag to the left stops once the right marker is in.
    controller->SetXVecPos(-30, 0, 0, 30, 0, 0);
    controller->SetYVecPos(0, 0, 30, 0, 0, -30);
    engine::Input::SetMousePosition({600, 300, 0});
    engine::Input::SetMouseButton(0, true);
    step();
    float early = 0.0f;
    for (int i = 0; i < 120; ++i) {
        engine::Input::SetMousePosition({600.0f - 4.0f * static_cast<float>(i + 1), 300, 0});
        step();
        if (i == 20) {
            early = rig->focusPoint.x;
        }
    }
    const float stopped = rig->focusPoint.x;
    engine::Input::SetMouseButton(0, false);
    step();
    EXPECT_GT(early, 0.0f);             // the view followed the finger ...
    EXPECT_FALSE(rig->IsCanMoveLeft()); // ... until the right marker came in
    EXPECT_LT(camera->WorldToViewportPoint({30, 0, 0}).x, 0.6f);
    EXPECT_EQ(rig->focusPoint.x, stopped);
    // A wheel pinch brings the camera closer; the zoom springs back into its range.
    engine::Input::SetMouseScroll(0.02f);
    step();
    EXPECT_GT(rig->zoom, 0.0f);
    while (frame < 250) {
        step();
    }
    // A click on the star system.
    const Vector3 star = camera->WorldToScreenPoint(map->transform()->Find("Stars/Star_Sol")->position());
    engine::Input::SetMousePosition(star);
    engine::Input::SetMouseButton(0, true);
    step();
    engine::Input::SetMouseButton(0, false);
    step();
    while (frame < 300) {
        step();
    }
    EXPECT_EQ(lua.Count("GalaxyCtrl.LateUpdate()"), 300);
    EXPECT_EQ(lua.Without("LateUpdate"),
              (std::vector<std::string>{"GalaxyCtrl.CameraFocusAniBegin()", "GalaxyCtrl.CameraFocusAniEnd()",
                                        "GalaxyCtrl.OnMouseBegan()", "GalaxyCtrl.OnMouseBegan()",
                                        "GalaxyCtrl.OnClickGalaxy(Star_Sol)"}));
    engine::Engine::Reset();
    engine::Resources::SetRoot("");
}

} // namespace
} // namespace vor::test
