// The sample battle of data/ with the real view under its scene root: injected touches turn,
// zoom and pan the rig through the battle's own wiring, and the end swing runs through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/InstallBattle.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/view/FightCameraController.h"
#include "battle/view/FightCameraFollow.h"
#include "battle/view/FightCameraViewer.h"
#include "battle/view/FightEventSystem.h"
#include "battle/view/InstallBattleView.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/lua/State.h"
#include "tests/battle/core/SceneRootSupport.h"
#include "tests/battle/view/ViewSceneSupport.h"

namespace vor::test {
namespace {

using engine::Touch;
using engine::TouchPhase;
using Logic::Fight::FightCameraController;
using Logic::Fight::FightCameraFollow;

Touch T(int fingerId, float x, float y, TouchPhase phase = TouchPhase::Moved) {
    Touch t;
    t.fingerId = fingerId;
    t.position = {x, y};
    t.phase = phase;
    return t;
}

class ViewBattleTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        // The battle's own fixture puts a recording swing under the name; the view's goes back.
        engine::ComponentRegistry::Register<FightCameraFollow>("FightCameraFollow");
    }
    void TearDown() override {
        engine::Input::Reset();
        LuaFighterCreator::Instance().ClearBattlePlayer();
        engine::Resources::SetRoot("");
        SceneRootTest::TearDown();
    }
    GameManager* StartSample(lua::State& lua) {
        engine::Engine::Reset();
        InstallBattle();
        InstallBattleView();
        GameProxy::Instance().UnBinding();
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        engine::Screen::SetResolution(1280, 720, true);
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(4242)").ok);
        LuaFighterCreator::Instance().BuildGameData();
        // The battle scene with the view's components, by their registered names.
        const ViewScene view = MakeViewScene();
        scene = view.scene;
        rig = view.rig;
        mainCamera = view.mainCamera;
        root = scene->AddComponent<GameManager>();
        FightTime::timeScale = 1.0f;
        StepUntil([&] { return root->IsInState(GameState::Playing); }, 400);
        EXPECT_TRUE(root->IsInState(GameState::Playing));
        return root;
    }
    void Touches(std::vector<Touch> touches) {
        engine::Input::SetTouches(std::move(touches));
        Step(0.05f);
    }

    FightCameraController* rig = nullptr;
};

TEST_F(ViewBattleTest, TouchesTurnZoomAndPanTheRigAndTheEndSwingRestoresFullSpeed) {
    lua::State lua;
    GameManager* gm = StartSample(lua);
    ASSERT_EQ(gm->GetCameraController(), rig) << "found through its seam";
    rig->useRotation = rig->useMove = rig->useZoom = true; // the shell's scene callback would

    // Two fingers: a quarter turn of finger A about B, then spreading them.
    const float yaw = rig->rotateAngle;
    Touches({T(0, 740, 360, TouchPhase::Began), T(1, 640, 360, TouchPhase::Began)});
    Touches({T(0, 740, 360, TouchPhase::Stationary), T(1, 640, 360, TouchPhase::Stationary)});
    Touches({T(0, 730, 400), T(1, 640, 360, TouchPhase::Stationary)});
    EXPECT_NE(rig->rotateAngle, yaw) << "turned";
    Touches({});
    Touches({T(0, 700, 360, TouchPhase::Began), T(1, 600, 360, TouchPhase::Began)});
    Touches({T(0, 700, 360, TouchPhase::Stationary), T(1, 600, 360, TouchPhase::Stationary)});
    const float zoom = rig->zoom;
    Touches({T(0, 772, 360), T(1, 600, 360, TouchPhase::Stationary)});
    // The rig lowered the screen (quality unset) to 960 x 540 before its first frame.
    EXPECT_EQ(engine::Screen::width(), 960);
    EXPECT_EQ(engine::Screen::height(), 540);
    EXPECT_NEAR(rig->zoom, zoom - 72.0f / 540.0f * 100.0f, 1e-3f) << "spread: zoomed in";
    Touches({});

    // A drag of the empty scene, in a corner far from the fleets.
    const engine::Vector2 focus = rig->focusPoint;
    Touches({T(0, 40, 680, TouchPhase::Began)});
    Touches({T(0, 40, 680, TouchPhase::Stationary)});
    Touches({T(0, 80, 680)});
    Touches({T(0, 116, 680)});
    EXPECT_NE(rig->focusPoint, focus) << "panned";
    Touches({T(0, 116, 680, TouchPhase::Ended)});
    Touches({});

    int done = 0;
    gm->ActiveEndCamera(true, 50.0f, {0.0f, 0.0f, 0.0f}, [&] { ++done; });
    auto* follow = mainCamera->GetComponent<FightCameraFollow>();
    ASSERT_NE(follow, nullptr) << "the battle added the view's swing by name";
    EXPECT_EQ(engine::Time::timeScale(), 0.7f);
    StepUntil([&] { return done > 0 && !follow->actioned; }, 400);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(follow->actioned);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::Object::Destroy(gm->gameObject());
    Step();
}

} // namespace
} // namespace vor::test
