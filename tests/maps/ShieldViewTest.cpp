// The shield core: module taps and the turn to the module's angle, drags, the inactive shield,
// the rotation switch and the grey mode.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/util/HelpTools.h"
#include "maps/ShieldView.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

// Sixty frames a second, so the 0.2 s turn checked below is 12 steps of this length.
constexpr float kDt = 1.0f / 60.0f;

// Builds one shield with its core, its three coloured parts and a camera looking at the origin.
// Modules are created at the origin, so a tap in the middle of the 1000 by 500 screen meets them.
// RecordingLua collects what the view reports to the scripts, and most tests compare that list
// with the state left in the view.
class ShieldViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1000, 500);
        // Objects reach the scripts as their plain names, which lets a recorded call read as
        // ShieldCtrl.ClickModule(Module_3).
        ResourcesManager::SetLuaObjectWrapper([](engine::Object* o) { return lua::Value(std::string(o->name())); });
        engine::GameObject* go = engine::GameObject::Create("Shield");
        // The object stays inactive until parts, target and camera are linked, so that the view is
        // first enabled on a complete scene.
        go->SetActive(false);
        view = go->AddComponent<ShieldView>();
        // Nothing here assigns Box001, Hedra004 or Ring01 on the view, yet the colour test expects
        // them filled, so these names and this nesting have to stay as they are.
        engine::GameObject* brain = Path(go, {"ModuleObject", "TransObject", "Brain0001f_SiFiBrain_A"});
        for (const char* name : {"Box001", "Hedra004", "Ring01"}) {
            engine::GameObject::Create(name, brain->transform())
                ->AddComponent<engine::MeshRenderer>()
                ->SetSharedMaterial(&shared);
        }
        core = engine::GameObject::Create("Core", go->transform())->transform();
        view->target = core;
        engine::GameObject* cam = engine::GameObject::Create("ShieldCamera");
        // Ten units in front of the origin on the z axis, which puts a module of radius 1 on the
        // ray through the screen's centre.
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        view->myCamera = cam->AddComponent<engine::Camera>();
        // Has to stay the last step: switching the object on earlier would enable the view without
        // its target and camera.
        go->SetActive(true);
    }
    void TearDown() override {
        // The wrapper is static and would outlive this fixture, so it is taken out before the next
        // test runs.
        ResourcesManager::SetLuaObjectWrapper(nullptr);
        engine::Input::Reset();
        engine::Engine::Reset();
    }
    // Creates the objects, it does not look them up: each name becomes a child of the one before.
    // The deepest object is returned, or the starting one when the list is empty.
    static engine::GameObject* Path(engine::GameObject* from, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            from = engine::GameObject::Create(n, from->transform());
        }
        return from;
    }
    // A module under the screen's centre.
    static void Module(const std::string& name, const std::string& tag = "UIModule") {
        // No parent is given, so the module stays at the origin while the core turns. Two modules
        // alive at once would both lie under the tap, which is why tests destroy the old one
        // before making the next.
        engine::GameObject* m = engine::GameObject::Create(name);
        m->SetTag(tag);
        m->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    }
    // Press and release happen at one point in two separate frames, so the view sees no movement
    // between them. The release frame has already run when this returns, and the recorded calls
    // can be checked at once.
    static void Tap() {
        engine::Input::SetMousePosition({500.0f, 250.0f, 0.0f});
        engine::Input::SetMouseButton(0, true);
        engine::Engine::Step(kDt);
        engine::Input::SetMouseButton(0, false);
        engine::Engine::Step(kDt);
    }
    // World yaw as the engine gives it, from 0 to 360: a core turned to -120 reads 240. Tests that
    // compare signs fold it back first.
    float Yaw() const { return core->eulerAngles().y; }

    RecordingLua lua;
    // One material for all three parts, so the colour test can tell a part's own instance from the
    // shared one. As a member it also lives past the engine reset in TearDown.
    engine::Material shared;
    ShieldView* view = nullptr;
    engine::Transform* core = nullptr;
};

// The scripts hear of every tagged module whatever its name, but the goal only changes when the
// name is one prefix, one underscore and a number from 1 to 10.
TEST_F(ShieldViewTest, ModuleNamesAndTheTurnTheyAskFor) {
    struct Case {
        const char* name;
        bool turns;
        float goal;
    };
    // Module_3 shows that the goal is taken even when no turn starts: 12 is stored while
    // isRotating stays false. The other rows fail on the underscore count, on text or nothing
    // after it, or on 0 and 11 just outside the range, and leave the goal at 0.
    const Case cases[] = {
        {"Module_3", false, 12.0f}, // under 60 degrees: no turn
        {"Module", false, 0.0f},    {"A_B_3", false, 0.0f},     {"Module_x", false, 0.0f},
        {"Module_0", false, 0.0f},  {"Module_11", false, 0.0f}, {"Module_", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the goal of the row before; otherwise the 12 of Module_3 could still stand when
        // Module is checked for 0.
        view->ResetData();
        lua.calls.clear();
        Module(c.name);
        Tap();
        EXPECT_EQ(lua.calls, std::vector<std::string>{"ShieldCtrl.ClickModule(" + std::string(c.name) + ")"});
        EXPECT_EQ(view->isRotating, c.turns);
        EXPECT_EQ(view->mDragValue, c.goal);
        EXPECT_FALSE(view->isTouchDown);
        EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
        engine::Object::DestroyImmediate(engine::GameObject::Find(c.name));
    }
    // The number 5 is valid, so only the tag can be the reason that no call is made.
    Module("Module_5", "Untagged");
    lua.calls.clear();
    Tap();
    EXPECT_TRUE(lua.calls.empty()) << "an untagged object is no module";
}

// From yaw 0 the goal of -120 is twice the 60 degrees needed to start a turn.
TEST_F(ShieldViewTest, ModuleFourTurnsToItsAngleInAboutTheSmoothingTime) {
    Module("Part_4");
    Tap();
    EXPECT_TRUE(view->isRotating);
    EXPECT_EQ(view->mDragValue, -120.0f);
    int frames = 0;
    // The cap lets a turn that never ends fail the checks below and not hang the run.
    while (view->isRotating && frames < 100) {
        engine::Engine::Step(kDt);
        ++frames;
    }
    // The tolerance of 2.5 frames accepts a turn of 10 to 14 frames around the expected 12.
    EXPECT_NEAR(frames * kDt, 0.2f, 2.5f * kDt);
    EXPECT_NEAR(core->eulerAngles().y, 240.0f, 1e-3f) << "exactly on -120";
}

TEST_F(ShieldViewTest, EachModuleTurnsTheCoreToItsOwnAngle) {
    // Each tap starts from a yaw 90 degrees off the module's angle, so every module turns.
    const float angles[] = {-90.0f, 90.0f, 12.0f, -120.0f, 145.0f, 80.0f, -10.0f, -75.0f, -132.0f, -175.0f};
    for (int n = 1; n <= 10; ++n) {
        const float angle = angles[n - 1];
        SCOPED_TRACE(n);
        const std::string name = "Module_" + std::to_string(n);
        Module(name);
        view->ResetData();
        // The offset keeps the distance at 90 for each module; module 10, for instance, starts at
        // -175 + 90 = -85. From yaw 0, modules 3 and 7 at 12 and -10 would not turn at all.
        core->SetEulerAngles({0.0f, angle + 90.0f, 0.0f});
        Tap();
        EXPECT_TRUE(view->isRotating);
        EXPECT_EQ(view->mDragValue, angle);
        for (int frames = 0; view->isRotating && frames < 100; ++frames) {
            engine::Engine::Step(kDt);
        }
        // Brings both notations together: for -120 the yaw reads 240, and 240 + 120 + 360 = 720
        // leaves a remainder of 0.
        EXPECT_NEAR(std::fmod(Yaw() - angle + 360.0f, 360.0f), 0.0f, 1e-3f);
        engine::Object::DestroyImmediate(engine::GameObject::Find(name));
    }
}

TEST_F(ShieldViewTest, AModuleSixtyFiveDegreesAwayTurnsTheCore) {
    Module("Module_2"); // 90
    // 90 - 25 = 65, just past the 60 degree limit from the turning side.
    core->SetEulerAngles({0.0f, 25.0f, 0.0f});
    Tap();
    EXPECT_TRUE(view->isRotating);
    EXPECT_EQ(view->mDragValue, 90.0f);
}

TEST_F(ShieldViewTest, ANearModuleTappedWhileTheCoreSettlesIsWhereItEnds) {
    Module("Part_4");
    Tap();
    const auto signedYaw = [this] { return Yaw() > 180.0f ? Yaw() - 360.0f : Yaw(); };
    // Runs the first turn until the core has passed -80. From there -132 is at most 52 degrees
    // away, too near to start a turn from rest, so only the turn already running can carry the
    // core to the new angle.
    for (int frames = 0; signedYaw() > -80.0f && frames < 100; ++frames) {
        engine::Engine::Step(kDt);
    }
    ASSERT_TRUE(view->isRotating) << "still settling towards -120";
    engine::Object::DestroyImmediate(engine::GameObject::Find("Part_4"));
    Module("Part_9"); // -132: within 60 degrees of where the core is
    Tap();
    EXPECT_EQ(view->mDragValue, -132.0f);
    for (int frames = 0; view->isRotating && frames < 100; ++frames) {
        engine::Engine::Step(kDt);
    }
    EXPECT_FALSE(view->isRotating);
    EXPECT_NEAR(signedYaw(), -132.0f, 1e-3f) << "the core does not stop between the two angles";
}

// Each frame moves 100 of 1000 pixels, a tenth of the width, and lowers the goal by a third. The
// first moving frame only takes the drag over, and the step from it to the second is not compared.
TEST_F(ShieldViewTest, DragTurnsTheGoalByTheScreenFraction) {
    engine::Input::SetMousePosition({500.0f, 250.0f, 0.0f});
    engine::Input::SetMouseButton(0, true);
    engine::Engine::Step(kDt);
    float x = 500.0f;
    std::vector<float> goals;
    for (int i = 0; i < 4; ++i) {
        x += 100.0f;
        engine::Input::SetMousePosition({x, 250.0f, 0.0f});
        engine::Engine::Step(kDt);
        goals.push_back(view->mDragValue);
    }
    EXPECT_EQ(goals[0], 0.0f) << "the drag is taken over at the core's yaw";
    EXPECT_NEAR(goals[2] - goals[1], -1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(goals[3] - goals[2], -1.0f / 3.0f, 1e-4f);
    EXPECT_LT(Yaw() > 180.0f ? Yaw() - 360.0f : Yaw(), 0.0f);
    lua.calls.clear();
    engine::Input::SetMouseButton(0, false);
    engine::Engine::Step(kDt);
    EXPECT_TRUE(lua.calls.empty()) << "a drag is no tap";
}

TEST_F(ShieldViewTest, ADragStartsFromTheCoresYawAndAMoveOfAFewPixelsIsNoTap) {
    EXPECT_EQ(ShieldView::Instance(), view);
    Module("Part_4");
    // A yaw other than 0 makes the takeover visible: the goal must read 30, not a left-over 0. The
    // module under the pointer would be reported if the small move still counted as a tap.
    core->SetEulerAngles({0.0f, 30.0f, 0.0f});
    // Pressed, then 5 pixels: a drag, taken over at the core's yaw with nothing added yet.
    engine::Input::SetMousePosition({500.0f, 250.0f, 0.0f});
    engine::Input::SetMouseButton(0, true);
    engine::Engine::Step(kDt);
    engine::Input::SetMousePosition({505.0f, 250.0f, 0.0f});
    engine::Engine::Step(kDt);
    EXPECT_NEAR(view->mDragValue, 30.0f, 1e-4f);
    engine::Input::SetMouseButton(0, false);
    engine::Engine::Step(kDt);
    EXPECT_TRUE(lua.calls.empty()) << "no tap";

    // A press over the interface is no press.
    {
        // The replacement for IsOverUI holds only inside this block; its destructor puts the real
        // function back.
        hook::Scoped<&Common::HelpTools::IsOverUI> overUI([] { return true; });
        Tap();
    }
    EXPECT_TRUE(lua.calls.empty());

    // Switched off and on, the view starts over.
    view->mDragValue = 5.0f;
    // Goal and flag are set by hand so that the reset on enabling has something to clear.
    view->isRotating = true;
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    EXPECT_EQ(view->mDragValue, 0.0f);
    EXPECT_FALSE(view->isRotating);
}

// The last 100 pixels arrive in the same frame as the release. Carried into the next drag they
// would shift its goal by about a third, far more than the tolerance of 1e-4.
TEST_F(ShieldViewTest, AMoveOnReleaseIsNotCarriedIntoTheNextDrag) {
    engine::Input::SetMousePosition({500.0f, 250.0f, 0.0f});
    engine::Input::SetMouseButton(0, true);
    engine::Engine::Step(kDt);
    engine::Input::SetMousePosition({600.0f, 250.0f, 0.0f});
    engine::Engine::Step(kDt);
    engine::Input::SetMousePosition({700.0f, 250.0f, 0.0f});
    engine::Engine::Step(kDt);
    engine::Input::SetMousePosition({800.0f, 250.0f, 0.0f});
    engine::Input::SetMouseButton(0, false); // released while moving
    engine::Engine::Step(kDt);
    // Half a second, longer than the 0.2 s smoothing, so the yaw read next belongs to a core at
    // rest.
    Frames(30, kDt);
    const float yaw = view->target->eulerAngles().y;
    engine::Input::SetMouseButton(0, true);
    engine::Engine::Step(kDt);
    engine::Input::SetMousePosition({810.0f, 250.0f, 0.0f});
    engine::Engine::Step(kDt); // the new drag is taken over at the core's yaw, nothing added
    EXPECT_NEAR(view->mDragValue, yaw, 1e-4f);
    engine::Input::SetMouseButton(0, false);
    engine::Engine::Step(kDt);
}

// Part_4 would normally be named in the call and start a turn. With the shield inactive each tap
// gives exactly one call without a module, so press and release are not both reported.
TEST_F(ShieldViewTest, InactiveShieldOnlyReportsThePress) {
    view->isShieldActived = false;
    Module("Part_4");
    Tap();
    Tap();
    EXPECT_EQ(lua.calls,
              (std::vector<std::string>{"ShieldCtrl.ClickInactiveSheld()", "ShieldCtrl.ClickInactiveSheld()"}));
    EXPECT_FALSE(view->isRotating);
}

TEST_F(ShieldViewTest, SwitchingRotationOffStopsATurnWhereItIs) {
    Module("Part_4");
    Tap();
    engine::Engine::Step(kDt);
    view->canRotate = false;
    // Read in the middle of the turn and compared exactly afterwards: over 30 frames not even the
    // rest of the easing may move the core.
    const float at = Yaw();
    Frames(30, kDt);
    EXPECT_EQ(Yaw(), at);
    Tap();
    EXPECT_EQ(Yaw(), at) << "and input is ignored";
}

TEST_F(ShieldViewTest, GreyAndNormalColours) {
    view->UpdateModeColor(true);
    for (auto* part : {view->Box001.get(), view->Hedra004.get(), view->Ring01.get()}) {
        ASSERT_NE(part, nullptr);
        const engine::Color c = part->material()->GetColor("_Color");
        EXPECT_FLOAT_EQ(c.r, 64.0f / 255.0f);
        EXPECT_FLOAT_EQ(c.g, 64.0f / 255.0f);
        EXPECT_FLOAT_EQ(c.b, 64.0f / 255.0f);
    }
    // Back from grey, Box001 has its own green of 149 while the other two share 160, so a mix-up
    // between the parts shows.
    view->UpdateModeColor(false);
    EXPECT_FLOAT_EQ(view->Box001->material()->GetColor("_Color").g, 149.0f / 255.0f);
    EXPECT_FLOAT_EQ(view->Hedra004->material()->GetColor("_Color").g, 160.0f / 255.0f);
    EXPECT_FLOAT_EQ(view->Ring01->material()->GetColor("_Color").b, 1.0f);
    EXPECT_FLOAT_EQ(view->Ring01->material()->GetColor("_Color").g, 160.0f / 255.0f);
    EXPECT_EQ(view->Ring01->material()->GetColor("_Color").r, 0.0f);
    EXPECT_NE(view->Box001->material(), &shared) << "each part's own material instance";
    // The shared material still reads 0, so neither mode wrote through to it.
    EXPECT_EQ(shared.GetColor("_Color").g, 0.0f);
}

} // namespace
} // namespace vor::test
