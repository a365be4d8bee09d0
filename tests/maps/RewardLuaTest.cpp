// Scripts driving the reward show over the packaged reward scene, the interface's 3D model
// stage and the shield module view: every operation reaches its component under its own name,
// the shield's reports arrive in the script module it names, and a bad argument is one
// "Class.Operation : reason" line with nothing moved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/rules/BattleHost.h"
#include "battle/rules/LayerManager.h"
#include "maps/InstallMaps.h"
#include "maps/ShieldView.h"
#include "maps/SpaceshipRewardView.h"
#include "maps/UI3DModelRotation.h"
#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/UIEventListener.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a fresh engine world, two cameras and a Lua state for each test, then drives C++
// components from Lua chunks and checks both sides. A test hands an object to Lua with Set, runs a
// chunk with Run, and reads globals back with Number or lua.Get, while the same component is
// examined through its C++ pointer. Work that belongs to a frame shows up after Frames or
// Engine::Step, so several checks run without a frame to prove that an effect is immediate. Hooks
// placed on shared hosts lead back into the fixture, so TearDown removes them while the Lua state
// still exists.
class RewardLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Has to run before ApplyClassBinders below, which can bind the maps' classes once they
        // have been added.
        InstallMaps();
        // With this size the point (500, 250), where the shield test taps, is the exact centre of
        // the screen.
        engine::Screen::SetResolution(1000, 500);
        mainCamera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        stageCamera = GameObject::Create("UI3DCamera")->AddComponent<engine::Camera>();
        // Camera types other than these two get null. The lambda captures the fixture, so it must
        // not outlive the test; TearDown resets the host.
        BattleHost::Instance().GetCamera = [this](CameraType t) {
            return t == CameraType::CT_MainCamera ? mainCamera
                                                  : (t == CameraType::CT_UI3DCamera ? stageCamera : nullptr);
        };
        // The engine types are bound by hand with just what the scripts here use, base classes
        // ahead of the classes that name them as Base.
        lua.Bind<Vector3>("Vector3")
            .Static("New",
                    [](float x, float y, float z) {
                        return Vector3{x, y, z};
                    })
            .Field("y", &Vector3::y);
        lua.Bind<engine::Object>("Engine.Object").Property("name", &engine::Object::name);
        // The base lets a script read the name of a GameObject, as ShieldRoom.ClickModule does
        // with m.name.
        lua.Bind<GameObject>("GameObject").Base<engine::Object>().Property("transform", &GameObject::transform);
        lua.Bind<engine::Component>("Component")
            .Base<engine::Object>()
            .Property("gameObject", &engine::Component::gameObject);
        lua.Bind<engine::Transform>("Transform").Base<engine::Component>();
        lua::ApplyClassBinders(lua); // InstallMaps added the maps'
        engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    }
    void TearDown() override {
        // The caller and the wrapper belong to static hosts but work on this fixture's Lua state.
        // Members are destroyed after TearDown, so clearing them here leaves no hook to a dead
        // state.
        Network::NetworkHost::SetLuaCaller(nullptr);
        ResourcesManager::SetLuaObjectWrapper(nullptr);
        engine::Input::Reset();
        BattleHost::Reset();
        engine::Engine::Reset();
        engine::Resources::SetRoot("");
    }
    template <class T> void Set(const char* name, T* object) { lua.Set(name, lua.Wrap(object)); }
    // A chunk that fails is reported with its text and the test goes on. Calls with bad arguments
    // pass through here too: they are expected to log a line and let the chunk continue, so r.ok
    // stays true for them.
    lua::Results Run(const std::string& chunk) {
        lua::Results r = lua.DoString(chunk);
        EXPECT_TRUE(r.ok) << chunk;
        return r;
    }
    double Number(const char* name) { return lua.Get(name).AsNumber(); }

    lua::State lua;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* stageCamera = nullptr;
};

// The packaged reward scene, played from a script: the class picks the camera-path set the
// main camera flies, the script hears the path starts and the platform effect's end, a drag
// on the scene's touch area spins the ship, and the sky box angle is the script's to read and
// set.
TEST_F(RewardLuaTest, ScriptsPlayTheRewardShowOfThePackagedScene) {
    // Must exist before the template loads, or an unresolved link logged during loading or
    // instantiation would go unseen.
    log::Capture errors;
    const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/Maps/SpaceshipReward");
    ASSERT_NE(layout, nullptr);
    GameObject* scene = engine::Object::Instantiate(*layout);
    EXPECT_TRUE(errors.Errors().empty()) << "every link of the template names its object";
    auto* view = scene->GetComponent<SpaceshipRewardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->tr.get(), nullptr) << "the holder's turn, found when the scene woke";
    EXPECT_FALSE(view->tr->enabled()) << "it waits for the last camera path";
    // Enabling the view sets this on the camera that SetUp's GetCamera hands out.
    EXPECT_EQ(mainCamera->fieldOfView, 35.0f);

    // The name decides the path set: its first two digits, 04, less one give set 03. ShipD0601p
    // further down gives 05 in the same way.
    GameObject* ship = GameObject::Create("ShipA0401p");
    Set("scene", scene);
    Set("ship", ship);
    // Both counters start at zero because Number reads them even when no callback has run.
    // LoadSpaceship starts the first path within the call, so starts is already 1 when the chunk
    // returns.
    Run(R"(
        starts, ends = 0, 0
        view = SpaceshipRewardView.GetComponent(scene)
        same = view == SpaceshipRewardView.Instance()
        view:LoadSpaceship(ship, "", function() starts = starts + 1 end, function() ends = ends + 1 end)
        path = view:GetModelPath()
    )");
    EXPECT_TRUE(lua.Get("same").AsBool());
    EXPECT_EQ(lua.Get("path").AsString(), "") << "a model without a path has none";
    EXPECT_EQ(view->target.get(), ship);
    EXPECT_EQ(ship->transform()->parent(), view->modelTrans.get());
    engine::CameraPathAnimator* set = view->cpAnimator03.get();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(view->curCpAnimator.get(), set) << "class 04: the third set";
    EXPECT_EQ(set->gameObject()->name(), "Path03");
    EXPECT_TRUE(set->isPlaying());
    EXPECT_EQ(set->animationObject.get(), mainCamera->transform());
    EXPECT_EQ(Number("starts"), 1.0);

    // The chain's last path starts: the script hears it, and the holder's turn plays.
    engine::CameraPathAnimator* last =
        set->animationPath->nextPath->gameObject()->GetComponent<engine::CameraPathAnimator>();
    // The next path and its animator sit on the same object. The test stops here if there is none,
    // since the pointer is used at once.
    ASSERT_NE(last, nullptr);
    // Played directly, so the test need not run frames until the first path has flown to its end.
    last->Play();
    EXPECT_EQ(Number("starts"), 2.0);
    EXPECT_TRUE(view->tr->enabled());

    // The platform effect reaching 85 % ends the wait once.
    engine::AnimatorStateInfo state;
    state.normalizedTime = 0.85f;
    view->bottomAnimator->SetCurrentState(0, state, {});
    // Three frames rather than one, so that a wait which kept firing would raise the count above
    // 1.
    Frames(3);
    EXPECT_EQ(Number("ends"), 1.0);

    // A drag on the touch area turns the holder at once; pressed, the inertia stops.
    GameObject* area = scene->transform()->Find("TouchArea")->gameObject();
    // The holder's turn has been running for three frames by now, so the drag is measured from the
    // current yaw and not from zero.
    const float before = view->modelTrans->localEulerAngles().y;
    ui::UIEventListener::Press(area, true);
    ui::UIEventListener::Drag(area, {10.0f, 0.0f});
    // A drag of 10 turns the holder by -0.6 times that, -6 degrees. DeltaAngle keeps the result
    // right if the yaw crosses zero.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, view->modelTrans->localEulerAngles().y), -6.0f, 1e-3f);
    Run("view:SpaceShipIsPress(false) view:DragSpaceShip({-5, 0})");
    EXPECT_FALSE(view->isPressSpaceShip);
    // The speed is the drag's x with its sign turned, so -5 gives 5. No frame has run since, so it
    // has not decayed yet.
    EXPECT_EQ(view->speed, 5.0f);

    // The sky box angle: read, set and wrapped past 360 by the frame.
    Run("view.rot = 359.99");
    // The sky turns one degree a second, and this single frame adds more than the 0.01 degree
    // missing to 360.
    Frames(1);
    Run("rot = view.rot");
    EXPECT_GT(Number("rot"), 0.0);
    EXPECT_LT(Number("rot"), 1.0) << "wrapped";

    // The calls share one chunk with no frame between them, so the checks see what the whole
    // sequence leaves: SetCameraPath makes set 05 current, and OnLastFinish deactivates its object
    // without clearing curCpAnimator.
    Run(R"(
        view:SetCameraPath("ShipD0601p")
        view:SetCameraCullingMask(-1)
        view:DisableEffects()
        view:OnCameraCallBack()
        view:OnLastFinish()
    )");
    EXPECT_EQ(view->curCpAnimator.get(), view->cpAnimator05.get()) << "class 06: the fifth set";
    EXPECT_EQ(mainCamera->cullingMask, LayerManager::uavLayerMask());
    EXPECT_FALSE(view->cpAnimator05->gameObject()->activeSelf()) << "the last finish puts the set away";

    // The expected line is a prefix ending in the colon, so the wording of the reason can change
    // without breaking the test.
    struct Case {
        const char* call;
        const char* line;
    };
    // Wrong types, plus one value of the right type that cannot be used: 0/0 is NaN in Lua, so
    // {0/0, 0} is a table of two numbers and still has to be refused.
    const Case cases[] = {
        {"view:DragSpaceShip('left')", "SpaceshipRewardView.DragSpaceShip : "},
        {"view:DragSpaceShip({0/0, 0})", "SpaceshipRewardView.DragSpaceShip : "},
        {"view:SetCameraPath({})", "SpaceshipRewardView.SetCameraPath : "},
        {"view:LoadSpaceship(ship, 3, 'soon')", "SpaceshipRewardView.LoadSpaceship : "},
        {"view.rot = 'dawn'", "SpaceshipRewardView.rot : "},
    };
    // Taken once before the loop. No frame runs inside it, so exact equality holds for every case
    // unless a refused call changed something.
    const float rot = view->rot;
    const float speed = view->speed;
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        log::Capture capture;
        Run(c.call);
        EXPECT_TRUE(capture.Contains(c.line)) << c.call;
        EXPECT_EQ(view->speed, speed) << c.call;
        EXPECT_EQ(view->rot, rot) << c.call;
        // This matters most for LoadSpaceship, which must check its arguments before it lets go of
        // the ship on show.
        EXPECT_EQ(view->target.get(), ship) << c.call << ": the show goes on";
        EXPECT_EQ(view->curCpAnimator.get(), view->cpAnimator05.get()) << c.call;
    }

    Run("view:ClearGameObject() path = view:GetModelPath()");
    EXPECT_FALSE(view->target);
    EXPECT_EQ(lua.Get("path").AsString(), "");
}

// The interface's 3D stage from a script: a model staged by name, the switch and the target
// the script reads and sets, the drag operations, and the release of a model without a path.
TEST_F(RewardLuaTest, ScriptsStageAModelOnTheInterfaceStage) {
    GameObject* stageGo = GameObject::Create("Stage");
    auto* stage = stageGo->AddComponent<UI3DModelRotation>();
    GameObject* model = GameObject::Create("ShipD0601p_UI");
    // Starts inactive, so the activeSelf check below proves that LoadTarget switched it on.
    model->SetActive(false);
    Set("stageGo", stageGo);
    Set("model", model);
    Run(R"(
        stage = UI3DModelRotation.GetComponent(stageGo)
        stage:LoadTarget(model, "")
        staged = stage.target == model.transform
        stage:SetRelativeTransform(Vector3.New(1, 2, 3))
    )");
    EXPECT_TRUE(lua.Get("staged").AsBool());
    EXPECT_TRUE(model->activeSelf());
    // The expected position is y 2956 and z 3140. Had the move by (1, 2, 3) been added, they would
    // be 2958 and 3143.
    EXPECT_EQ(model->transform()->position().y, 3000.0f - 44.0f)
        << "placed by its name; the relative move does nothing";
    EXPECT_EQ(model->transform()->position().z, 3000.0f + 140.0f);

    const auto yaw = [&] { return model->transform()->eulerAngles().y; };
    Run("stage.canRotate = false stage:OnDragStart()");
    EXPECT_TRUE(stage->isDragging);
    float held = yaw();
    Run("stage:OnDrag({-30, 0})");
    // Several frames pass, so a turn that was merely delayed would show as well as an immediate
    // one.
    Frames(3);
    EXPECT_EQ(yaw(), held) << "rotation switched off by the script";
    Run("stage.canRotate = true stage:OnDrag({-30, 0})");
    // No frame has run since OnDrag, so the turn is made within the call.
    EXPECT_GT(engine::Mathf::DeltaAngle(held, yaw()), 0.0f) << "a drag to the left turns it the other way";
    Run("stage:OnDragEnd()");
    EXPECT_FALSE(stage->isDragging);
    // ResetData has to end a drag that is still in progress, without OnDragEnd.
    Run("stage:OnDragStart() stage:ResetData()");
    EXPECT_FALSE(stage->isDragging);

    log::Capture capture;
    held = yaw();
    // The refused OnDrag stands between valid calls, which shows that the rest of the chunk still
    // runs, down to the last assignment.
    Run("stage:OnDragStart() stage:OnDrag('far') stage:OnDragEnd() stage.canRotate = 2");
    EXPECT_TRUE(capture.Contains("UI3DModelRotation.OnDrag : "));
    EXPECT_TRUE(capture.Contains("UI3DModelRotation.canRotate : "));
    EXPECT_EQ(yaw(), held);
    // The switch was already true, so a 2 taken as true would look the same here; the logged line
    // above is what proves the refusal.
    EXPECT_TRUE(stage->canRotate);

    // A Ref turns null when its object is destroyed, which a raw pointer cannot show, so it is
    // made before DestroyTarget.
    engine::Ref<GameObject> released(model);
    Run("stage:DestroyTarget() gone = stage.target == nil");
    // Gives the destruction a frame to complete before the Ref is tested.
    Frames(1);
    EXPECT_TRUE(lua.Get("gone").AsBool());
    EXPECT_FALSE(released) << "a model without a path is destroyed, not pooled";

    GameObject* other = GameObject::Create("Other");
    Set("other", other);
    Run("stage.target = other.transform");
    EXPECT_EQ(stage->target.get(), other->transform());
}

// The shield module view with a script module of its own: the script names the module that
// hears the taps, a tapped module arrives there as its object, an inactive shield reports each
// press, and the grey mode and the reset come from the script.
TEST_F(RewardLuaTest, TheShieldViewReportsToTheScriptModuleItNames) {
    // Carries reports from C++ to a Lua module found by name. It uses the fixture's state, where
    // the chunk below defines ShieldRoom.
    Network::LuaStateCaller caller(lua);
    Network::NetworkHost::SetLuaCaller(&caller);
    // The cast lets Lua see the object under its GameObject binding; an object of another kind
    // reaches Wrap as a null pointer.
    ResourcesManager::SetLuaObjectWrapper([this](engine::Object* o) { return lua.Wrap(dynamic_cast<GameObject*>(o)); });
    GameObject* go = GameObject::Create("Shield");
    // Kept inactive until its parts, target and camera are in place, so the view does not wake on
    // a half-built shield.
    go->SetActive(false);
    auto* view = go->AddComponent<ShieldView>();
    GameObject* brain = go;
    // Each object becomes the parent of the next, so brain ends as the deepest one and takes the
    // three coloured parts below.
    for (const char* n : {"ModuleObject", "TransObject", "Brain0001f_SiFiBrain_A"}) {
        brain = GameObject::Create(n, brain->transform());
    }
    engine::Material shared;
    for (const char* name : {"Box001", "Hedra004", "Ring01"}) {
        GameObject::Create(name, brain->transform())->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&shared);
    }
    view->target = GameObject::Create("Core", go->transform())->transform();
    GameObject* cam = GameObject::Create("ShieldCamera");
    // Ten units back on z and unrotated, the camera looks at the origin, so a ray through the
    // screen centre meets the module's sphere of radius 1.
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    view->myCamera = cam->AddComponent<engine::Camera>();
    go->SetActive(true);
    GameObject* module = GameObject::Create("Module_4");
    module->SetTag("UIModule");
    module->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    // One step with the button down and one with it up. Without the second, the next tap would be
    // a button still held and not a new press.
    const auto tap = [] {
        engine::Input::SetMousePosition({500.0f, 250.0f, 0.0f});
        engine::Input::SetMouseButton(0, true);
        engine::Engine::Step(1.0f / 60.0f);
        engine::Input::SetMouseButton(0, false);
        engine::Engine::Step(1.0f / 60.0f);
    };

    // The module's functions are defined before the view is given its name, and their names must
    // match those the view calls, ClickInactiveSheld included.
    Run(R"(
        heard = {}
        ShieldRoom = {}
        function ShieldRoom.ClickModule(m) heard[#heard + 1] = "module " .. m.name end
        function ShieldRoom.ClickInactiveSheld() heard[#heard + 1] = "inactive" end
        shield = ShieldView.Instance()
        before = shield.shieldControlScriptName
        shield.shieldControlScriptName = "ShieldRoom"
    )");
    EXPECT_EQ(lua.Get("before").AsString(), "ShieldCtrl");
    tap();
    EXPECT_FLOAT_EQ(view->mDragValue, -120.0f) << "module 4 asks for its angle";
    EXPECT_TRUE(view->isRotating);
    // Clears the turn that the tap asked for, then makes the shield inactive, so the next two taps
    // take the other report.
    Run("shield:ResetData() shield.isShieldActived = false");
    EXPECT_FALSE(view->isRotating);
    EXPECT_EQ(view->mDragValue, 0.0f);
    tap();
    tap();
    Run("shield.isShieldActived = true shield.canRotate = false");
    tap();
    Run("n, first, second, third = #heard, heard[1], heard[2], heard[3]");
    // One module report and two inactive ones make 3; the fourth tap, on an active shield with
    // canRotate false, adds nothing.
    EXPECT_EQ(Number("n"), 3.0) << "nothing heard with rotation switched off";
    EXPECT_EQ(lua.Get("first").AsString(), "module Module_4");
    EXPECT_EQ(lua.Get("second").AsString(), "inactive");
    EXPECT_EQ(lua.Get("third").AsString(), "inactive");

    Run("shield:UpdateModeColor(true) canRotate = shield.canRotate");
    // Changing the colour mode leaves the script's rotation switch as it was.
    EXPECT_FALSE(lua.Get("canRotate").AsBool());
    // Looks the renderer up on each call and reads its own material, so it gives the colour of one
    // part after the latest change.
    const auto color = [&](const char* part) {
        return brain->transform()->Find(part)->gameObject()->GetComponent<engine::MeshRenderer>()->material()->GetColor(
            "_Color");
    };
    EXPECT_EQ(color("Box001"), (engine::Color{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f}));
    Run("shield:UpdateModeColor(false)");
    EXPECT_EQ(color("Box001"), (engine::Color{0.0f, 149.0f / 255.0f, 1.0f, 1.0f}));

    log::Capture capture;
    Run("shield:UpdateModeColor('grey') shield.shieldControlScriptName = {}");
    EXPECT_TRUE(capture.Contains("ShieldView.UpdateModeColor : "));
    EXPECT_TRUE(capture.Contains("ShieldView.shieldControlScriptName : "));
    EXPECT_EQ(view->shieldControlScriptName, "ShieldRoom");
    // Still the blue of normal mode: a string in place of the boolean is refused and not taken as
    // true, which would have made it grey.
    EXPECT_EQ(color("Box001"), (engine::Color{0.0f, 149.0f / 255.0f, 1.0f, 1.0f}));
}

} // namespace
} // namespace vor::test
