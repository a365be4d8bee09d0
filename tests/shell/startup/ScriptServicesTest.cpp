// The shell's services as scripts reach them through the bindings: tweens, the byte holder with
// the file helpers, settings and maze files, the worker's reports on the main thread, ray
// casts, the Lua data file lists and the lifecycle's members.
#include "tests/shell/ShellFixture.h"

#include "core/files/ZipTool.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/physics/Physics.h"
#include "shell/host/HotFixManager.h"
#include "shell/host/LuaManager.h"
#include "shell/host/TweenManager.h"
#include "shell/host/WidgetLuaTools.h"
#include "shell/loading/LoadingController.h"
#include "shell/loading/LoadingPictureLibrary.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"
#include "shell/services/ThreadManager.h"
#include "shell/startup/LuaBindings.h"

#include <chrono>
#include <thread>

namespace vor::test {
namespace {

using namespace LuaFramework;

// Fixture with a running Lua host whose Main.lua holds only an empty Main, so what a test's chunks
// can reach comes from the bindings and from the test itself. SetUp and TearDown both reset
// WidgetLuaTools and the SettingManager instance, because that state is shared by the whole
// process and would otherwise pass from one test to the next.
class ScriptServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InstallLuaHost();
        WidgetLuaTools::Reset();
        Manager::SettingManager::ResetInstance();
        Write(Writable() / "lua" / "Main.lua", "function Main() end\n");
        engine::Object::DontDestroyOnLoad(engine::GameObject::Create("GameManager"));
        host = AppFacade::Instance().AddManager<LuaManager>("LuaScriptMgr");
        host->InitManager();
        host->InitStart();
        AppFacade::Instance().AddManager<TweenManager>("TweenManager");
    }
    void TearDown() override {
        // The flag is static and some tests raise it. Left set, it would break the check that the
        // Lua data files are not listed before the game runs.
        Util::isLuaInit = false;
        WidgetLuaTools::Reset();
        Manager::SettingManager::ResetInstance();
        ShellTest::TearDown();
    }
    lua::State& L() { return *host->lua(); }
    // Runs a chunk and hands back its first result. A failing chunk is recorded without ending the
    // test. Chunks that return nothing come through here too, and their callers ignore the value.
    lua::Value Run(std::string_view chunk) {
        const lua::Results r = L().DoString(chunk);
        EXPECT_TRUE(r.ok) << chunk;
        return r[0];
    }
    // Advances the engine in steps of 0.05 s. The slack of 1e-4 absorbs the rounding of the summed
    // floats, so 0.5 gives exactly 10 steps and never an eleventh.
    static void Frames(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            engine::Engine::Step(0.05f);
        }
    }

    LuaManager* host = nullptr;
};

TEST_F(ScriptServicesTest, TweensFromScriptsMoveAndCallBackOnce) {
    engine::GameObject* parent = engine::GameObject::Create("Fleet");
    // The parent stands off the origin so that a local move and a world move end in different
    // places.
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject::Create("Ship", parent->transform());
    Run(R"(
        done = 0
        local tweens = LuaFramework.LuaHelper.GetTweenManager()
        local ship = GameObject.Find('Fleet/Ship').transform
        tweens:LocalSize(ship, 2, 1, function() done = done + 1 end)
        tweens:DelayMoveTo(false, ship, Vector3.New(0, 5, 0), 0.5, 0.2, nil, false)
    )");
    // Half a second in, the one-second scaling is still under way, so its callback must not have
    // run.
    Frames(0.5f);
    EXPECT_EQ(L().Get("done").AsInteger(), 0);
    // At about 1.1 s both tweens are over: the scaling takes 1 s, and the move's two times add up
    // to 0.7 s.
    Frames(0.6f);
    engine::Transform* ship = engine::GameObject::Find("Fleet/Ship")->transform();
    EXPECT_FLOAT_EQ(ship->localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(ship->localPosition().y, 5.0f) << "a local move";
    // This is the check that tells the two kinds of move apart: a world move to (0, 5, 0) would
    // have put x at 0, while a local one keeps the parent's 10.
    EXPECT_FLOAT_EQ(ship->position().x, 10.0f);
    // One more second past the end. The callback counts its calls, so a repeated one would show
    // here as 2 or more.
    Frames(1.0f);
    EXPECT_EQ(L().Get("done").AsInteger(), 1);
}

TEST_F(ScriptServicesTest, ByteBuffersCarryFilesAndMazeData) {
    // The first row carries a zero byte through a file. Its expected string is built with an
    // explicit length of 3, since a plain literal would stop at the zero and compare as "a".
    // Results are compared as text, which is why the chunks pass nil and booleans through
    // tostring.
    const std::pair<const char*, std::string> cases[] = {
        {"local b = LuaFramework.ByteBuffer.New('a\\0b') WidgetLuaTools.SaveFile('saves/one.bin', b) "
         "return WidgetLuaTools.ReadFile('saves/one.bin'):ReadBytes()",
         std::string("a\0b", 3)},
        {"return tostring(WidgetLuaTools.ReadFile('saves/none.bin'))", "nil"},
        {"local b = LuaFramework.ByteBuffer.New() b:WriteBuffer('xyz') WidgetLuaTools.SaveFile('../out.bin', b) "
         "return tostring(WidgetLuaTools.ReadFile('../out.bin'))",
         "nil"},
        {"AppDataAccess.SaveMazeAreaData('maze', 'area7') local d, has = AppDataAccess.LoadMazeAreaData('area7') "
         "return d .. tostring(has)",
         "mazetrue"},
        {"local d, has = AppDataAccess.LoadMazeAreaData('area8') return #d .. tostring(has)", "0false"},
    };
    for (auto [chunk, expected] : cases) {
        const lua::Value v = Run(chunk);
        EXPECT_EQ(v.AsString(), expected) << chunk;
    }
    // The nil read above could also come from a refused read after a successful write, so the disk
    // itself is checked at the place the path would lead to.
    EXPECT_FALSE(std::filesystem::exists(Persistent().parent_path() / "out.bin")) << "confined to the folder";
}

TEST_F(ScriptServicesTest, SettingsFromScriptsWriteOnlyOnAChange) {
    auto& settings = Manager::SettingManager::Instance();
    // The counter is static, so the test compares against its value now instead of assuming zero.
    const int before = Manager::SettingManager::saveCount();
    Run("local s = Manager.SettingManager.Instance s.LineUp = s.LineUp");
    EXPECT_EQ(Manager::SettingManager::saveCount(), before) << "the same value writes nothing";
    // Counts as a change only because LineUp is false in a freshly reset instance. With a default
    // of true, the save expected below would not happen.
    Run("Manager.SettingManager.Instance.LineUp = true");
    EXPECT_TRUE(settings.LineUp());
    EXPECT_EQ(Manager::SettingManager::saveCount(), before + 1);
    EXPECT_EQ(Run("return Manager.SettingManager.Instance.SoundVolume").AsNumber(), settings.SoundVolume());
}

TEST_F(ScriptServicesTest, WorkerReportsReachScriptsOnTheMainThread) {
    engine::GameObject* go = engine::GameObject::Create("Workers");
    auto* manager = go->AddComponent<ThreadManager>();
    AppFacade::Instance();
    engine::Engine::Step(0.05f);
    manager->InitManager();
    L().Set("Workers", L().Wrap(manager));
    Run(R"(
        reports = {}
        local ev = ThreadEvent.New('UpdateExtract', { 'missing.zip', 'Unpacked' })
        Workers:AddEvent(ev, function(name, value) reports[#reports + 1] = name end)
    )");
    // Waits up to 200 times 5 ms, about a second, for the worker. The loop must not step the
    // engine, because a frame would deliver the report and empty the queue that is being watched.
    for (int i = 0; i < 200 && manager->PendingLuaReports() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(manager->PendingLuaReports(), 1u);
    EXPECT_EQ(Run("return #reports").AsInteger(), 0) << "nothing runs in Lua on the worker";
    // A single frame on the main thread is enough to run the Lua callback. The archive named in
    // the event does not exist, hence the failure report.
    engine::Engine::Step(0.05f);
    EXPECT_EQ(Run("return reports[1]").AsString(), "UnZipFail");
    manager->ClearManager();
}

TEST_F(ScriptServicesTest, RayCastsHandTheirHitsToScripts) {
    // The far box is made first, so the expected order of Box3 before Box8 shows hits sorted by
    // distance and not by creation.
    for (float z : {8.0f, 3.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Box" + std::to_string(static_cast<int>(z)));
        go->transform()->SetPosition({0.0f, 0.0f, z});
        go->AddComponent<engine::BoxCollider>();
    }
    Run(R"(
        seen = ''
        WidgetLuaTools.RaycastAll(0, 0, -10, 0, 0, 1, function(hits, n)
            seen = n .. ':' .. hits[1].transform.gameObject.name .. ',' .. hits[2].transform.gameObject.name
        end)
    )");
    EXPECT_EQ(L().Get("seen").AsString(), "2:Box3,Box8");
    // Moved 5 to the side, the ray misses both boxes. The result must still be a table, as taking
    // the length of nil is an error in Lua.
    EXPECT_EQ(Run("return #WidgetLuaTools.RaycastAllReturn(5, 0, -10, 0, 0, 1)").AsInteger(), 0);
    // The ray starts at z = -10 and meets the near face of the box centred on 3. With a half size
    // of 0.5 that is 2.5 + 10 = 12.5.
    EXPECT_NEAR(Run("return WidgetLuaTools.RaycastAllReturn(0, 0, -10, 0, 0, 1)[1].distance").AsNumber(), 12.5, 1e-4);
}

TEST_F(ScriptServicesTest, LuaDataFilesAreListedOnceTheGameRuns) {
    const std::filesystem::path data(Util::LuaDataPath());
    Write(data / "ShipData.lua", "");
    Write(data / "SkillData.lua", "");
    Write(data / "readme.txt", "");
    // The files already exist here, so the nil comes from the flag and not from an empty folder.
    EXPECT_TRUE(Run("return WidgetLuaTools.GetAllLuaDataFile()").IsNil()) << "before the Lua game";
    Util::isLuaInit = true;
    // The text file is left out and the extension dropped. The second list also turns the "Data"
    // ending into an underscore, so ShipData becomes Ship_.
    EXPECT_EQ(Run("return table.concat(WidgetLuaTools.GetAllLuaDataFile(), ',')").AsString(), "ShipData,SkillData");
    EXPECT_EQ(Run("return table.concat(WidgetLuaTools.GetAllLuaDataFileName(), ',')").AsString(), "Ship_,Skill_");
}

TEST_F(ScriptServicesTest, ScriptsReachHelpersSettingsAndLifecycle) {
    engine::GameObject::Create("Hangar")->AddComponent<ui::UILabel>();
    // Component names are matched by case: UILabel is found where uilabel gives nil. The
    // OnJsonCallFunc row returns what its callback stored, so it also requires the callback to run
    // before the call returns.
    const std::pair<const char*, const char*> cases[] = {
        {"return tostring(CameraType.CT_UI3DCamera)", "5"},
        {"return WidgetLuaTools.GetChildComponent(GameObject.Find('Hangar'), '', 'UILabel').gameObject.name", "Hangar"},
        {"return tostring(WidgetLuaTools.GetChildComponent(GameObject.Find('Hangar'), '', 'uilabel'))", "nil"},
        {"return tostring(LuaFramework.LuaHelper.IsExitInAreaList(3))", "false"},
        {"return tostring(LuaFramework.LuaHelper.GetPanelManager())", "nil"},
        {"return LuaFramework.LuaHelper.GetType('LuaFramework.LuaBehaviour')", "LuaFramework.LuaBehaviour"},
        {"local got LuaFramework.LuaHelper.OnJsonCallFunc('{}', function(d) got = d end) return got", "{}"},
        {"Manager.SceneManager.isAllowUpdate = true return tostring(Manager.SceneManager.isAllowUpdate)", "true"},
        {"return tostring(HotFixManager.Instance:OnGameToHotFix('Any', {1}))", "nil"},
        {"return Util.GetTavloTypeDesc(6)", "Second"},
        {"return tostring(Util.Plaform2TAVLOType(0))", "2"},
    };
    for (auto [chunk, expected] : cases) {
        EXPECT_EQ(Run(chunk).AsString(), expected) << chunk;
    }
    EXPECT_TRUE(Manager::SceneManager::isAllowUpdate);
    // The fixture does not reset this static member, so the test puts it back itself.
    Manager::SceneManager::isAllowUpdate = false;
}

TEST_F(ScriptServicesTest, ScriptsFillThePictureLibraryAndDriveTheLoadingScreen) {
    Manager::LoadingPictureLibrary::Instance().Clear();
    Util::isLuaInit = true; // the player level comes from the running game's scripts
    engine::GameObject* root = engine::GameObject::Create("ui1020p_Loading");
    auto* screen = root->AddComponent<LoadingController>();
    screen->tipValue = engine::GameObject::Create("Tip", root->transform())->AddComponent<ui::UILabel>();
    // Must be in place before the chunk runs, since the refused level range is reported during it.
    log::Capture errors;
    // Goes to DoString directly because Run would pass on only the first of the four results.
    const lua::Results r = L().DoString(R"(
        PlayerData = { GetPlayerLevel = function() return 10 end }
        local row = Manager.LoadingPictureData.New()
        row.groupId = 5
        row.weights = 1
        row.levelInterval = { 5, 20 }
        row.Content = "Tip_Five"
        row.TipPicture = "0"
        row.str_title1 = "-1"
        row.str_title2 = "-1"
        local library = Manager.LoadingPictureLibrary.Instance()
        local added = library:addLoadingPictureData(row)
        row.levelInterval = { 3 }
        library:SetBattleData(5, 0)
        local screen = LoadingController.Instance
        screen.tipValueAddition = "more"
        screen:MaskShow(true, false, true)
        screen.IsCompleteLoad = false
        return added, row:getContent(), row.levelInterval[1] .. "-" .. row.levelInterval[2], screen.Code
    )");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_EQ(r[1].AsString(), "Tip_Five");
    // The refused assignment leaves 5 to 20 in force. The player's level of 10 lies inside that
    // range.
    EXPECT_EQ(r[2].AsString(), "5-20") << "a range of one bound is refused";
    EXPECT_TRUE(errors.Contains("Manager.LoadingPictureData.levelInterval"));
    EXPECT_EQ(r[3].AsInteger(), root->GetInstanceID());
    EXPECT_EQ(screen->tipValue->text(), "Tip_Five\n\nmore") << "the script's row, drawn in its battle group";
    EXPECT_FALSE(screen->IsCompleteLoad());
    EXPECT_EQ(screen->playerLevel, 10);
    // A level below 1 from the scripts keeps the one known.
    ASSERT_TRUE(L().DoString("PlayerData.GetPlayerLevel = function() return 0 end").ok);
    // Showing the screen asks the scripts for the level again; the 0 they now answer must not
    // replace the 10.
    screen->MaskShow(true, false, true);
    EXPECT_EQ(screen->playerLevel, 10);
    // The library outlives the test, so its row is removed before another test can draw it.
    Manager::LoadingPictureLibrary::Instance().Clear();
}

TEST_F(ScriptServicesTest, ScriptsNameAndPlayTheInterfaceCues) {
    ResetResources();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    auto* sound = ui->AddComponent<SoundManager>();
    ui->AddComponent<UISoundManager>();
    engine::Resources::AddAsset("Sound/UI/Back", std::make_unique<engine::AudioClip>("Back", 1.0f));
    // The variable cues is deliberately global, as the later chunk runs separately and uses it
    // again.
    Run(R"(
        cues = UISoundManager.Instance
        cues.comeBackDubName = "Back"
        cues:SwitchDub(false)
        cues:PlayComeBackDub()
    )");
    // Called before both counts, so the zero here and the one below are read at the same stage of
    // loading.
    ResourcesManager::Instance().LoadedCB();
    EXPECT_EQ(sound->queuedCount(), 0u) << "voice-over off";
    EXPECT_EQ(Run("cues:SwitchDub(true) cues:PlayComeBackDub() return cues.comeBackDubName").AsString(), "Back");
    ResourcesManager::Instance().LoadedCB();
    // Exactly one: the cue asked for while voice-over was off was dropped, not held back until it
    // was switched on.
    EXPECT_EQ(sound->queuedCount(), 1u);
}

} // namespace
} // namespace vor::test
