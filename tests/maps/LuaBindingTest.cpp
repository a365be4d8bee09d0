// Scripts driving the map cameras, map objects and lines: the operations and tunables reach the
// components under their own names, overloads are told apart by their first argument, a Lua
// callback that errors leaves the camera going, and a bad argument is one "Class.Operation :
// reason" line with nothing moved.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "maps/CamearMove.h"
#include "maps/CameraController.h"
#include "maps/ExploreMapViewController.h"
#include "maps/GalaxyBigMapController.h"
#include "maps/GalaxyShipMove.h"
#include "maps/InstallMaps.h"
#include "maps/MapLines.h"
#include "maps/SpaceshipViewManager.h"
#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "platform/ui/ScreenLog.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Runs real Lua code against the bound map classes, then checks the C++ components, the log and
// the calls that go back to scripts. SetUp installs the maps, binds the few engine types their
// arguments need and applies the registered binders; a test then wraps its components as globals
// through Set and runs snippets with DoString. Calls from the engine to scripts go through a
// separate caller, which is a recorder in some tests and a bridge into the same Lua state in the
// sample module tests. Resource root, script caller and object wrapper are process-wide, so they
// are put back when a test ends.
class MapsLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        InstallMaps();
        engine::Screen::SetResolution(800, 600);
        // These engine types are bound by hand, from base to derived, so that scripts can build
        // vectors and pass objects and transforms to the map classes.
        lua.Bind<Vector3>("Vector3")
            .Static("New",
                    [](float x, float y, float z) {
                        return Vector3{x, y, z};
                    })
            .Field("x", &Vector3::x)
            .Field("y", &Vector3::y)
            .Field("z", &Vector3::z);
        lua.Bind<engine::Object>("Engine.Object").Property("name", &engine::Object::name);
        lua.Bind<GameObject>("GameObject").Base<engine::Object>().Property("transform", &GameObject::transform);
        lua.Bind<engine::Component>("Component")
            .Base<engine::Object>()
            .Property("gameObject", &engine::Component::gameObject);
        lua.Bind<engine::Transform>("Transform")
            .Base<engine::Component>()
            .Method("Find", [](const engine::Transform& t, std::string_view path) { return t.Find(path); });
        lua::ApplyClassBinders(lua); // InstallMaps added the maps'
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The root is static, so a test that points it at the data folder would otherwise pass it
        // on to the next one.
        engine::Resources::SetRoot("");
    }
    // Makes an existing object a global of the scripts. Lua gets a wrapper around the pointer, and
    // the object must still exist when a snippet uses it.
    template <class T> void Set(const char* name, T* object) { lua.Set(name, lua.Wrap(object)); }
    lua::State lua;
};

TEST_F(MapsLuaTest, ScriptsDriveTheGalaxyBigMapTemplate) {
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/Maps/GalaxyBigMap");
    // Stops here if the packaged layout is not found, as everything below dereferences it.
    ASSERT_NE(layout, nullptr);
    // Separate from the Lua state above: this one notes what the components call, while the state
    // runs the snippets that call them.
    RecordingLua calls;
    GameObject* map = engine::Object::Instantiate(*layout);
    GameObject* rigGo = map->transform()->Find("Rig")->gameObject();
    auto* rig = rigGo->GetComponent<CamearMove>();
    auto* controller = rigGo->GetComponent<GalaxyBigMapController>();
    engine::Transform* star = map->transform()->Find("Stars/Star_Sol");
    Set("c", controller);
    Set("rig", rig);
    Set("star", star);
    Set("starObject", star->gameObject());

    // The range is written as a Lua table and read back the same way further down, which covers
    // both directions of the conversion. The call before it starts the slide-in, and thirty frames
    // are enough to finish it.
    ASSERT_TRUE(lua.DoString("c:SetCameraBornPos(0, 0, 0) rig.zoomRange = {30, 90}"));
    Frames(30);
    // Lua tables count from 1, so zr[1] and zr[2] are the x and y of the range, while the returned
    // values are read from r[0] on in C++.
    const auto r = lua.DoString(R"(
        c:SetXVecPos(-30, 0, 0, 30, 0, 0)
        local zr = rig.zoomRange
        local x, y = c:GetWidgetPos(starObject)
        local px, py = c:GetWidgetPos(1, 0, 0)
        c:SetFocusPoint(star)
        return rig.isAnimationEnd, zr[1], zr[2], x ~= px or y ~= py, c:GetZoomP()
    )");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_EQ(r[1].AsNumber(), 30.0);
    EXPECT_EQ(r[2].AsNumber(), 90.0);
    EXPECT_TRUE(r[3].AsBool()) << "the object form and the number form are different calls";
    EXPECT_EQ(rig->zoomRange, (engine::Vector2{30, 90}));
    // The controller has no zoom share of its own here: the script gets the number its rig
    // computes.
    EXPECT_EQ(r[4].AsNumber(), static_cast<double>(rig->ZoomP()));
    // The exact list also shows that the later calls in the snippet started no second slide-in.
    EXPECT_EQ(calls.Without("LateUpdate"),
              (std::vector<std::string>{"GalaxyCtrl.CameraFocusAniBegin()", "GalaxyCtrl.CameraFocusAniEnd()"}));
    // The focus follows the star from the next frame.
    const Vector3 before = rig->focusPoint;
    // Moving the star after SetFocusPoint and seeing the focus change shows that the rig holds on
    // to the transform, not to the position it had at the call.
    star->SetPosition(star->position() + Vector3{50, 0, 0});
    Frames(3);
    EXPECT_NE(rig->focusPoint, before);
}

TEST_F(MapsLuaTest, AScriptCallbackThatFailsLeavesTheCameraGoing) {
    GameObject* go = GameObject::Create("MapCamera");
    go->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    go->AddComponent<engine::Camera>();
    auto* cc = go->AddComponent<CameraController>();
    Frames(1);
    // The snippet itself succeeds, since the callback runs only on arrival, during the frames
    // below. The move is cut to 0.1 s so that ten frames are enough, and the setting still holds
    // for the second move.
    ASSERT_TRUE(lua.DoString(R"(
        arrived = 0
        local cc = CameraController.Instance()
        cc.MaxMoveTime = 0.1
        cc:MoveTo(Vector3.New(100, 0, 50), function() error("boom") end)
    )"));
    {
        log::Capture capture;
        Frames(10);
        // The error is caught on its way out of the callback and logged with its Lua traceback, so
        // it does not break the frame.
        EXPECT_TRUE(capture.Contains("boom"));
        EXPECT_TRUE(capture.Contains("traceback"));
    }
    EXPECT_NEAR(cc->LookAt().x, 100.0f, 1e-3f);
    // A second move with a working callback shows that the failed one left no pending state
    // behind: the camera travels back and the new callback runs.
    ASSERT_TRUE(lua.DoString("CameraController.Instance():MoveTo(Vector3.New(0, 0, 0), function() arrived = 1 end)"));
    Frames(10);
    EXPECT_NEAR(cc->LookAt().x, 0.0f, 1e-3f);
    EXPECT_EQ(lua.Get("arrived").AsInteger(), 1);
}

TEST_F(MapsLuaTest, LineOverloadsFollowTheirFirstArgument) {
    auto* lines = GameObject::Create("Lines")->AddComponent<GalaxyLineRender>();
    // Each object needs its own line renderer, as DrawLine with an object draws into that object.
    auto route = [] {
        GameObject* obj = GameObject::Create("Route");
        obj->AddComponent<engine::LineRenderer>();
        return obj;
    };
    GameObject* straight = route();
    GameObject* multi = route();
    Set("lines", lines);
    Set("straight", straight);
    Set("multi", multi);
    // Covers the three forms: an object with two end points, an object that takes the points
    // gathered since Begin, and a number that picks a line type. The same method name serves all
    // of them, so the first argument decides.
    ASSERT_TRUE(lua.DoString(R"(
        lines.width = 0.5
        lines:DrawLine(straight, 0, 0, 0, 4, 0, 0)
        lines:Begin()
        lines:AddLinePos(1, 0, 0)
        lines:AddLinePos(2, 0, 0)
        lines:DrawLine(multi)
        lines:DrawLine(0, 0, 0, 0, 1, 1, 1)
    )"));
    const auto* s = straight->GetComponent<engine::LineRenderer>();
    const auto* m = multi->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(s->positionCount(), 2);
    EXPECT_FLOAT_EQ(s->startWidth, 0.5f);
    ASSERT_EQ(m->positionCount(), 2);
    // The points were added as 1 then 2, yet position 0 holds 2: the gathered line is written from
    // the last point to the first.
    EXPECT_EQ(m->GetPosition(0), (Vector3{2, 0, 0}));
    // The two drawn objects now lie under the line component, so the count of its children is the
    // count of lines.
    EXPECT_EQ(lines->transform()->childCount(), 2) << "type 0 has no template: no third line";
}

TEST_F(MapsLuaTest, BadArgumentsAreOneLineAndMoveNothing) {
    GameObject* go = GameObject::Create("MapCamera");
    go->AddComponent<engine::Camera>();
    auto* cc = go->AddComponent<CameraController>();
    GameObject* eo = GameObject::Create("Explore");
    eo->AddComponent<engine::Camera>();
    auto* explore = eo->AddComponent<ExploreMapViewController>();
    auto* ship = GameObject::Create("Fleet")->AddComponent<GalaxyShipMove>();
    auto* lines = GameObject::Create("Lines")->AddComponent<GalaxyLineRender>();
    auto* rig = GameObject::Create("Rig")->AddComponent<CamearMove>();
    // One frame lets the components start, so the values saved below are settled ones and not
    // changed later by the start itself.
    Frames(1);
    Set("cc", cc);
    Set("explore", explore);
    Set("ship", ship);
    Set("lines", lines);
    Set("rig", rig);
    // Saved before the refused calls, to be compared once they have all been made.
    const Vector3 look = cc->LookAt();
    const float zoomSpeed = explore->zoomSpeed;
    const engine::Vector2 zoomRange = rig->zoomRange;
    struct Case {
        const char* call;
        const char* line;
    };
    // With the colon form the object itself is argument 1, so the first value a script writes is
    // argument 2; property writes are counted the same way. 0/0 is no number and 1/0 is infinite.
    // 1e39 is finite in Lua but beyond the float range of about 3.4e38, so it is refused too, as
    // argument 6: object, vector, 1, 2, nil, 1e39. A value left out, as in AddLinePos(1, 2), reads
    // as nil.
    const Case cases[] = {
        {"cc:ForceTo(Vector3.New(0/0, 0, 0))", "CameraController.ForceTo : argument 2: not a finite vector"},
        {"cc:MoveTo({1, 2, 3})", "CameraController.MoveTo : argument 2: a Vector3 expected, got table"},
        {"cc:MoveTo(Vector3.New(1, 2, 3), 5)", "CameraController.MoveTo : argument 3: a function expected"},
        {"cc:IsPointInView(Vector3.New(0, 0, 0), -1, 2)",
         "CameraController.IsPointInView : argument 3: not an integer"},
        {"cc.MinPitch = 'low'", "CameraController.MinPitch : argument 2: a number expected, got string"},
        {"explore.zoomSpeed = 1/0", "ExploreMapViewController.zoomSpeed : argument 2: not a finite number"},
        {"explore:SetZoomRange({1})", "ExploreMapViewController.SetZoomRange : argument 2: component y: a number"},
        {"explore:BackMaskCamera('soon')", "ExploreMapViewController.BackMaskCamera : argument 2: a number expected"},
        {"explore:SetCamerMaxZoomMoreMinZoom(3, 1, 2)",
         "ExploreMapViewController.SetCamerMaxZoomMoreMinZoom : argument 2: a Transform or Vector3 expected"},
        {"explore:SetCamerMaxZoomMoreMinZoom(Vector3.New(0, 0, 0), 1, 2, nil, 1e39, 0)",
         "ExploreMapViewController.SetCamerMaxZoomMoreMinZoom : argument 6: not a finite number"},
        {"rig.zoomRange = {1, 'a'}", "CamearMove.zoomRange : argument 2: component y: a number expected"},
        {"rig:SetCameraBornPos(nil)", "CamearMove.SetCameraBornPos : argument 2: a Vector3 expected, got nil"},
        {"ship:AddPos(1, 2, 'x', 1)", "GalaxyShipMove.AddPos : argument 4: a number expected, got string"},
        {"lines:DrawLine('route')", "GalaxyLineRender.DrawLine : argument 2: a GameObject or line type expected"},
        {"lines:DrawLine(1.5, 0, 0, 0, 1, 1, 1)", "GalaxyLineRender.DrawLine : argument 2: not an integer"},
        {"lines:AddLinePos(1, 2)", "GalaxyLineRender.AddLinePos : argument 4: a number expected, got nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log::Capture capture;
        // The appended return runs only if the refused call lets the script continue, so the
        // answer proves that no Lua error was raised.
        const auto r = lua.DoString(std::string(c.call) + " return 'went on'");
        ASSERT_TRUE(r) << "a refused argument is no script error";
        EXPECT_EQ(r[0].AsString(), "went on");
        EXPECT_TRUE(capture.Contains(c.line));
        // One error for one bad argument: the same refusal must not be logged again further up.
        EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    }
    // A move that had been accepted by mistake would show only as frames pass, so some are run
    // before the comparison.
    Frames(5);
    EXPECT_EQ(cc->LookAt(), look);
    EXPECT_FALSE(cc->MoveAction().HasAction());
    EXPECT_EQ(explore->zoomSpeed, zoomSpeed);
    EXPECT_EQ(rig->zoomRange, zoomRange);
    EXPECT_TRUE(ship->posList.empty());
    EXPECT_TRUE(lines->linePosList.empty());
    EXPECT_EQ(lines->transform()->childCount(), 0);
}

// The sample "GalaxyCtrl" module of the boot's main page, over the map's own calls: the host
// calls into the script by name, the shell's loading and destroying helpers are stood in for.
class ScriptHost final : public Network::ILuaCaller {
public:
    // Registers itself for as long as it lives. The registry holds a plain pointer and this class
    // a reference to the state, so it must go before the state does.
    explicit ScriptHost(lua::State& lua) : m_lua(lua) { Network::NetworkHost::SetLuaCaller(this); }
    ~ScriptHost() override { Network::NetworkHost::SetLuaCaller(nullptr); }
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        // Nothing is handed back to the engine, whatever the script function returns.
        m_lua.TryCall(module, function, args);
    }

private:
    lua::State& m_lua;
};

// Empty types that only give Bind something to hang the static functions on; no object of them is
// ever made.
struct UtilFace {};
struct WidgetLuaToolsFace {};

TEST_F(MapsLuaTest, SampleModuleOpensTheBigMapOnceAndClosesIt) {
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    // Bound without members: scripts only carry a template from LoadPrefab to
    // InstantiateGameObject and never look inside.
    lua.Bind<engine::Template>("Template");
    int opened = 0;
    lua.Bind<UtilFace>("Util")
        .Static("LoadPrefab", [](std::string_view path) { return engine::Resources::LoadTemplate(path); })
        .Static("InstantiateGameObject", [&opened](const engine::Template* t) {
            // Counted before the null check, so a failed load would count as an opening as well.
            ++opened;
            return t != nullptr ? engine::Object::Instantiate(*t) : nullptr;
        });
    lua.Bind<WidgetLuaToolsFace>("WidgetLuaTools").Static("DestroyObject", [](GameObject* go) {
        engine::Object::Destroy(go);
    });
    std::vector<std::string> printed;
    // Takes the script's print lines into a list, so that the order of the show can be compared.
    lua.SetPrintSink([&printed](std::string_view line) { printed.emplace_back(line); });
    lua.AddSearchPath(VOR_SOURCE_DIR "/data/lua");
    ScriptHost host(lua);

    // The first call goes through the value that require returns and the second through the global
    // of the same name, which exists once the module has been loaded.
    ASSERT_TRUE(lua.DoString(R"(require("GalaxyCtrl").OpenBigMap() GalaxyCtrl.OpenBigMap())"));
    // Long enough for the whole show, as the last line printed is the one for closing.
    Frames(200);
    EXPECT_EQ(opened, 1) << "a second open while the map is up does nothing";
    // Must hold before the fourth line is read and erased by its index.
    ASSERT_EQ(printed.size(), 5u);
    // Where the star shows depends on the screen's shape: right of the centre, on its height.
    EXPECT_TRUE(printed[3].starts_with("GalaxyCtrl: Star_Sol shows at 0.5")) << printed[3];
    EXPECT_TRUE(printed[3].ends_with(", 0.50 of the view, zoom 0 %")) << printed[3];
    // The fourth line holds a number that varies with the screen, so it is tested by its ends and
    // taken out; the other four are compared word for word.
    printed.erase(printed.begin() + 3);
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "GalaxyCtrl: the galaxy big map opens on the origin",
                           "GalaxyCtrl.CameraFocusAniBegin: the camera slides in",
                           "GalaxyCtrl.CameraFocusAniEnd: the camera is in place",
                           "GalaxyCtrl: the galaxy big map closes",
                       }));
    EXPECT_EQ(GameObject::Find("GalaxyBigMap"), nullptr);
}

// The sample "HangarCtrl" module of the main page over the packaged hangar: the flagship comes
// from its pool, shows at the display values the module gives "define", goes back after the
// look, and the galaxy map opens once the hangar is gone.
TEST_F(MapsLuaTest, SampleModuleStagesTheFlagshipInTheHangarThenOpensTheGalaxyMap) {
    // Serves as the template path, the model path the manager reports and the key of the pool, so
    // all three must be the same text.
    constexpr const char* kFlagship = "Prefabs/Ships/Ship_101";
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    engine::TemplateNode model;
    model.name = "Ship_101";
    // Puts a bare node with no components under the flagship's path, so the load by that path gets
    // this model.
    engine::Resources::AddTemplate(kFlagship, engine::Template(model)); // the battle's kinds stay out
    lua.Bind<engine::Template>("Template");
    lua.Bind<UtilFace>("Util")
        .Static("LoadPrefab", [](std::string_view path) { return engine::Resources::LoadTemplate(path); })
        .Static("InstantiateGameObject",
                [](const engine::Template* t) { return t != nullptr ? engine::Object::Instantiate(*t) : nullptr; });
    lua.Bind<WidgetLuaToolsFace>("WidgetLuaTools").Static("DestroyObject", [](GameObject* go) {
        engine::Object::Destroy(go);
    });
    lua.Bind<ResourcesManager>("ResourcesManager")
        .Static("Instance", [] { return &ResourcesManager::Instance(); })
        .Method("LoadModelAsy",
                [](ResourcesManager& r, std::string_view path, lua::Function f) { r.LoadModelAsy(path, std::move(f)); })
        .Method("DestroyModel",
                [](ResourcesManager& r, std::string_view path, GameObject* go) { r.DestroyModel(path, go); });
    // Loaded objects arrive as the general engine type, so they are cast down for the script. The
    // lambda captures the fixture, so it must be taken out of the process-wide manager before the
    // fixture goes.
    ResourcesManager::SetLuaObjectWrapper([this](engine::Object* o) { return lua.Wrap(dynamic_cast<GameObject*>(o)); });
    // Timers as a frame list the test ticks.
    ASSERT_TRUE(lua.DoString(R"(
        local list, next = {}, 0
        local timers = {}
        function timers:Add(f) next = next + 1 list[next] = f return next end
        function timers:Delete(id) list[id] = nil end
        function timers.Tick() for id, f in pairs(list) do f() end end
        TimeManager = { Instance = function() return timers end }
    )"));
    std::vector<std::string> printed;
    lua.SetPrintSink([&printed](std::string_view line) { printed.emplace_back(line); });
    lua.AddSearchPath(VOR_SOURCE_DIR "/data/lua");
    Network::LuaStateCaller caller(lua);
    Network::NetworkHost::SetLuaCaller(&caller);
    ui::ScreenLog::Capture screen;
    // Nothing else in the test delivers finished loads or ticks the timers, so a frame does all
    // three, in this order: a model loaded by now reaches its callback before the script's timers
    // run.
    const auto frame = [this] {
        engine::Engine::Step(0.02f);
        ResourcesManager::Instance().LoadedCB();
        lua.DoString("TimeManager.Instance().Tick()");
    };

    // Both results come from one snippet with no frame in between, so the second entry is turned
    // away while the hangar is still being set up.
    const auto entered = lua.DoString(R"(return require("HangarCtrl").EnterHome(), HangarCtrl.EnterHome())");
    ASSERT_TRUE(entered);
    EXPECT_TRUE(entered[0].AsBool());
    EXPECT_FALSE(entered[1].AsBool()) << "a second entry while the hangar is up does nothing";
    // The model loads over some frames, so the test waits for the first line on the screen log,
    // but for no more than three frames.
    for (int i = 0; i < 3 && screen.Lines().empty(); ++i) {
        frame();
    }
    EXPECT_EQ(screen.Lines(),
              std::vector<std::string>{"SpaceshipViewManager: hangar Ship_101 class 0 scale 1 height -2"});
    auto* manager = SpaceshipViewManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetModelPath(), kFlagship);
    SpawnPool* pool = PoolManager::Instance()->FindPool(kFlagship, eResourceType::Global);
    ASSERT_NE(pool, nullptr);
    // One spawned object: the flagship on show is the pool's own and not a loose copy.
    EXPECT_EQ(pool->SpawnedCount(), 1);
    EXPECT_EQ(printed, std::vector<std::string>{"HangarCtrl.EnterHome: the hangar opens"});

    // Enough frames for the look to end, the model to be handed back and the galaxy map to open.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_EQ(pool->SpawnedCount(), 0);
    // The counts move from one in use to one at rest, so the model was kept for another use and
    // not destroyed.
    EXPECT_EQ(pool->DespawnedCount(), 1) << "the flagship is back in its pool";
    EXPECT_EQ(GameObject::Find("Hangar(Clone)"), nullptr);
    // At least three, not exactly: the galaxy map goes on printing as its own show runs.
    ASSERT_GE(printed.size(), 3u);
    EXPECT_EQ(printed[1], "HangarCtrl: the flagship is back in its pool, the hangar closes");
    EXPECT_EQ(printed[2], "GalaxyCtrl: the galaxy big map opens on the origin");
    // The caller is a local and the wrapper captures the fixture, so both are taken out before
    // they go. The pools are emptied as well, because their manager is shared by the tests that
    // follow.
    Network::NetworkHost::SetLuaCaller(nullptr);
    ResourcesManager::SetLuaObjectWrapper(nullptr);
    PoolManager::Instance()->ClearPool();
}

TEST_F(MapsLuaTest, ScriptsStageAModelInTheHangarAndBadArgumentsChangeNothing) {
    engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
    const engine::Template* layout = engine::Resources::LoadTemplate("Prefabs/Maps/Hangar");
    ASSERT_NE(layout, nullptr);
    RecordingLua calls; // "define" answers nothing: the hangar keeps its scale
    GameObject* showcase = engine::Object::Instantiate(*layout);
    GameObject* ship = GameObject::Create("ShipA0501p");
    Set("showcase", showcase);
    Set("ship", ship);
    // Comparing wrappers with == in Lua shows that separate lookups of one component give equal
    // values.
    const auto r = lua.DoString(R"(
        local m = SpaceshipViewManager.GetComponent(showcase)
        m:LoadSpaceship(ship, true, "")
        m:SetAutoRotateDelta(3)
        return m == SpaceshipViewManager.Instance(), m.isHome, m.homeSpaceshipView == HomeSpaceshipView.Instance(),
            m.isRotate, m:GetModelPath()
    )");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_TRUE(r[1].AsBool());
    EXPECT_TRUE(r[2].AsBool());
    EXPECT_TRUE(r[3].AsBool());
    EXPECT_EQ(r[4].AsString(), "") << "a model without a path has none";
    auto* manager = showcase->GetComponent<SpaceshipViewManager>();
    // A plain pointer kept for the checks below; the view remains the owner of the rotater.
    HomeSpaceshipRotate* rotater = manager->homeSpaceshipView->m_rotater.get();
    EXPECT_EQ(manager->homeSpaceshipView->target.get(), ship);
    EXPECT_FLOAT_EQ(rotater->autoRotateDelta, 3.0f);
    // Staging asks the script for its display data once. This single call is the mark against
    // which the refused calls are measured.
    EXPECT_EQ(calls.calls, std::vector<std::string>{"define.GetShipViewData(4.00)"});

    struct Case {
        const char* call;
        const char* line;
    };
    // Here only the class and operation that open the log line are tested, not the reason. In the
    // LoadSpaceship rows the first argument is good and a later one bad, so the whole call has to
    // be refused before the model is touched.
    const Case cases[] = {
        {"m:SetAutoRotateDelta('soon')", "SpaceshipViewManager.SetAutoRotateDelta : "},
        {"m:SetAutoRotateDelta(0/0)", "SpaceshipViewManager.SetAutoRotateDelta : "},
        {"m:LoadSpaceship(ship, 'yes', 'Ships/Other')", "SpaceshipViewManager.LoadSpaceship : "},
        {"m:LoadSpaceship(ship, false, {})", "SpaceshipViewManager.LoadSpaceship : "},
        {"m:AdapteScene({})", "SpaceshipViewManager.AdapteScene : "},
        {"m.isHome = 'no'", "SpaceshipViewManager.isHome : "},
        {"HomeSpaceshipView.Instance():AdapteScene('two')", "HomeSpaceshipView.AdapteScene : "},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        // Each call is a chunk of its own and a Lua local ends with its chunk, so m is fetched
        // again every time.
        EXPECT_TRUE(lua.DoString(std::string("local m = SpaceshipViewManager.Instance() ") + c.call)) << c.call;
        EXPECT_TRUE(capture.Contains(c.line)) << c.call;
        EXPECT_FLOAT_EQ(rotater->autoRotateDelta, 3.0f) << c.call;
        EXPECT_TRUE(manager->isHome) << c.call;
        EXPECT_EQ(manager->homeSpaceshipView->target.get(), ship) << c.call;
        EXPECT_EQ(calls.calls.size(), 1u) << c.call << ": nothing reached the staging";
    }
}

} // namespace
} // namespace vor::test
