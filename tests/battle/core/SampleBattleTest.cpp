// The sample offline battle of data/lua, headless from creation to destruction, twice.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/InstallBattle.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/Selection.h"
#include "battle/rules/DeviceData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/framework/Facade.h"
#include "messages/AllRecords.h"
#include "messages/lua/RecordTables.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/battle/core/RecordingAidManagers.h"
#include "tests/battle/core/SceneRootSupport.h"
#include <lua.hpp>

namespace vor::test {
namespace {

class SampleBattleTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        InstallBattle(); // the ship templates the load queue reads name the battle's components
        InstallRecordingAidManagers();
    }
    void TearDown() override {
        LuaFighterCreator::Instance().ClearBattlePlayer();
        if (!root.empty()) {
            engine::Application::SetPaths(engine::Application::DefaultPaths());
            std::filesystem::remove_all(root);
        }
        SceneRootTest::TearDown();
    }

    // A data root of this process's own, so that tests running side by side never share the
    // replay file; StartSample sets it again after the engine reset puts the paths back.
    const std::string& PrivateRoot(const std::string& name) {
        const char* tmp = std::getenv("TEST_TMPDIR");
        root = std::string(tmp ? tmp : ".") + "/" + name + "-" + std::to_string(getpid());
        return root;
    }
    std::string root;

    // A fresh engine; the battle described by the sample script (then by `script`, when given),
    // built and run with fixed frame steps until it plays.
    GameManager* StartSample(lua::State& lua, std::int64_t seed, const std::string& script = "") {
        engine::Engine::Reset();
        if (!root.empty()) {
            engine::Application::SetRoot(root);
        }
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        // The reset forgets the packaged root; without it the second run would find no ship templates.
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        if (!script.empty()) {
            EXPECT_TRUE(lua.DoString(script).ok);
        }
        LuaFighterCreator::Instance().BuildGameData();
        EXPECT_EQ(LuaFighterCreator::Instance().Data().battleState, BattleState::PVE);
        GameManager* gm = MakeBareRoot();
        FightTime::timeScale = 1.0f; // no connection in tests: the battle clock is started by hand
        StepUntil([&] { return gm->IsInState(GameState::Playing); }, 400);
        EXPECT_TRUE(gm->IsInState(GameState::Playing));
        return gm;
    }

    // Plays the battle to its end; the journal of what the battle told the scripts, the screen
    // and the battle mode.
    Journal Play(std::int64_t seed) {
        lua::State lua;
        GameManager* gm = StartSample(lua, seed);
        engine::Ref<GameManager> ref(gm);
        for (int i = 0; i < 30; ++i) {
            Step();
        }
        gm->EndGame(); // the player quits: the own ships jump out
        StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 400);
        engine::Object::Destroy(gm->gameObject());
        Step();
        EXPECT_FALSE(ref);
        engine::Resources::SetRoot("");
        return journal;
    }
};

TEST_F(SampleBattleTest, RunsFromCreationToDestructionAndRepeatsExactly) {
    ProcesserJournal processer(journal);
    Listen(FIGHT_MESSAGE::LOGIC_GAME_STATE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Aniamtion);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PLAYING);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);

    const Journal first = Play(4242);
    const Journal second = Play(4242);
    EXPECT_EQ(first, second);

    Journal states;
    for (const auto& line : first) {
        if (line.starts_with("Lua FightHandle.ChangeState")) {
            states.push_back(line.substr(std::string("Lua FightHandle.ChangeState").size()));
        }
    }
    EXPECT_EQ(states, (Journal{"(Animation)", "(Drama)", "(Prepare)", "(Playing)", "(Retreat)", "(Cancel)"}));
    const auto count = [&](std::string_view prefix) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    };
    EXPECT_EQ(count("Event Logic_2_Refresh_Prepare"), 4) << "a countdown from 5: four refreshes, then the start";
    EXPECT_EQ(count("Processer RequestEndBattle"), 1);
    EXPECT_EQ(first.back(), "Lua FightHandle.ResertARState()");
}

TEST_F(SampleBattleTest, TheSampleFleetAndWavesSpawnAndDestroyingThemAllSettlesTheObjective) {
    heldObjective.reset(); // the description's own objective
    const auto play = [this](std::int64_t seed) {
        InstallBattle();
        lua::State lua;
        GameManager* gm = StartSample(lua, seed);
        FightData& d = LuaFighterCreator::Instance().Data();
        EXPECT_EQ(d.total_OneSelfSpaceship_InWar, 3) << "the client's fleet";
        // The second wave comes 30 s in, its boss announced 3 s before its ships.
        StepUntil([&] { return d.total_RivalrySpaceship_InWar == 5; }, 800);
        EXPECT_EQ(d.total_RivalrySpaceship_InWar, 5) << "two waves of 2 and 3";
        EXPECT_EQ(d.waveBossId, 223);
        Journal record = Lines("Lua FightHandle.TriggerRefreshWave");
        for (const auto& e : gm->GetEnemyArmy()) {
            record.push_back(Text(e->transform()->position().x) + " " + Text(e->transform()->position().z));
            e->SetIsDead(true);
        }
        // The random stones: their object indices and where they fell.
        for (const auto& stone : gm->GetBattleManager<ObstacleManager>()->Skills()) {
            if (stone) {
                const engine::Vector3 at = stone->transform()->position();
                record.push_back("stone " + std::to_string(stone->Index()) + " " + Text(at.x) + " " + Text(at.z));
            }
        }
        StepUntil([&] { return !Lines("Lua FightHandle.TriggerMissionStop").empty(); }, 50);
        EXPECT_EQ(Lines("Lua FightHandle.TriggerMissionStop"),
                  (Journal{"Lua FightHandle.TriggerMissionStop(integer)"}));
        auto* missions = gm->gameObject()->GetComponent<FightMissionSystem>();
        EXPECT_TRUE(missions != nullptr && missions->IsSuccess() && !missions->IsFailure());
        engine::Object::Destroy(gm->gameObject());
        Step();
        engine::Resources::SetRoot("");
        return record;
    };
    const Journal first = play(4242);
    const auto stones = std::count_if(first.begin(), first.end(), [](const auto& l) { return l.starts_with("stone"); });
    EXPECT_GT(stones, 0) << "the sample drops stones within its first 33 s";
    EXPECT_EQ(first.size() - static_cast<std::size_t>(stones), 2u + 5u);
    EXPECT_EQ(first, play(4242)) << "the same spawns, places and waves";
}

// The sample played to its own end at the shell's frame step: every damage number, the lines
// the battle told the scripts, the script's result line and what each ship fired and kept.
struct Fought {
    Journal journal;
    std::string line;
    bool success = false;
    std::int32_t shots = 0;
};

class SampleFightTest : public SampleBattleTest {
protected:
    // When set, Fight stops the battle clock for `pauseFrames` engine frames after that many frames.
    int pauseAtFrame = -1;
    int pauseFrames = 0;

    // `script` runs after the description, with the scripts' own calls from the battle
    // forwarded to them when `scripted` is set; `prepare` gets the state before that.
    Fought Fight(std::int64_t seed, const std::string& variant, BattleState expected, const std::string& script = "",
                 bool scripted = false, const std::function<void(lua::State&)>& prepare = {}) {
        heldObjective.reset(); // the description's own objective decides
        engine::Engine::Reset();
        if (!root.empty()) {
            engine::Application::SetRoot(root);
        }
        GameProxy::Instance().UnBinding();
        journal.clear();
        realNow = 0.0;
        engine::Resources::SetRoot(VOR_SOURCE_DIR "/data");
        engine::Application::Paths paths;
        paths.streamingAssetsPath = VOR_SOURCE_DIR "/data"; // the ships' AI trees
        engine::Application::SetPaths(paths);
        lua::State lua;
        InstallBattleLua(lua);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBattle.lua").ok);
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(" + std::to_string(seed) + ", " + variant + ")").ok);
        if (prepare) {
            prepare(lua);
        }
        if (!script.empty()) {
            EXPECT_TRUE(lua.DoString(script).ok);
        }
        this->lua.forward = scripted ? &lua : nullptr;
        LuaFighterCreator::Instance().BuildGameData();
        EXPECT_EQ(LuaFighterCreator::Instance().Data().battleState, expected);
        GameManager* gm = MakeBareRoot();
        FightTime::timeScale = 1.0f;
        auto numbers = events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3>::From(
            this, [this](std::int32_t total, UIDamageType kind, std::int32_t, engine::Vector3 at) {
                journal.push_back("Damage " + Text(total) + " " + Text(kind) + " " + Text(at.x) + " " + Text(at.z));
            });
        GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::UI_GAME_DAMAGE, numbers);
        constexpr float kStep = 1.0f / 30.0f;
        // The objective decides first (its record is cleared once the battle is over), then
        // the battle winds down to its end.
        Fought out;
        const auto* missions = gm->gameObject()->GetComponent<FightMissionSystem>();
        const auto decided = [&] { return missions->IsSuccess() || missions->IsFailure(); };
        int frames = 0;
        StepUntil([&] { return decided() || frames++ == pauseAtFrame; }, 30 * 200, kStep);
        if (pauseAtFrame >= 0 && !decided()) {
            // The battle clock stopped while the engine's frames go on.
            FightTime::timeScale = 0.0f;
            for (int i = 0; i < pauseFrames; ++i) {
                Step(kStep);
            }
            FightTime::timeScale = 1.0f;
            StepUntil(decided, 30 * 200, kStep);
        }
        out.success = missions->IsSuccess() && !missions->IsFailure();
        StepUntil([&] { return !Lines("Lua FightHandle.ChangeState(Cancel)").empty(); }, 30 * 20, kStep);
        GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::UI_GAME_DAMAGE, numbers);
        const lua::Results line =
            lua.DoString("return SampleBattle.ResultLine(LuaFighterCreator.Instance().fightData)");
        EXPECT_TRUE(line.ok && !line.values.empty());
        out.line = line.ok && !line.values.empty() ? line.values[0].AsString() : std::string();
        for (const auto& ship : gm->GetAllArmy(true)) {
            if (const Core* c = ship.get()) {
                out.shots += c->Data()->attackCount;
                journal.push_back("Ship " + Text(c->Data()->index) + " hp " + Text(c->Data()->curHp()) + " shots " +
                                  Text(c->Data()->attackCount));
            }
        }
        out.journal = journal;
        engine::Object::Destroy(gm->gameObject());
        Step();
        this->lua.forward = nullptr;
        engine::Resources::SetRoot("");
        engine::Application::SetPaths(engine::Application::DefaultPaths());
        return out;
    }
};

// The guns find targets, fire, hit through the damage resolution and destroy ships until the
// objective decides; the same seeds and steps give the same fight.
TEST_F(SampleFightTest, PlaysToItsResultAndRepeatsExactly) {
    struct Case {
        const char* variant;
        BattleState state;
        const char* result;    // in the script's line
        const char* destroyed; // the side destroyed to the last ship
    };
    const Case cases[] = {
        {"nil", BattleState::PVE, "won", "enemy ships 5 in, 5 destroyed"},
        {"'outgunned'", BattleState::PVE, "lost", "client ships 3 in, 3 destroyed"},
        {"'training'", BattleState::TVE, "won", "enemy ships 5 in, 5 destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const Fought first = Fight(20261229, c.variant, c.state);
        EXPECT_NE(first.line.find(std::string(": ") + c.result + " in "), std::string::npos) << first.line;
        EXPECT_NE(first.line.find(c.destroyed), std::string::npos) << first.line;
        EXPECT_EQ(first.success, std::string_view(c.result) == "won") << first.line;
        EXPECT_GT(first.shots, 0);
        EXPECT_FALSE(Lines("Damage ").empty()) << "shots landed and were resolved";
        const Fought second = Fight(20261229, c.variant, c.state);
        EXPECT_EQ(first.line, second.line);
        EXPECT_EQ(first.journal, second.journal);
    }
}

// Paused time is not battle time: the same fight stopped at the same moment for any number of
// engine frames goes on to the same result and the same end.
// Disabled until the battle's other engine-time users stand still too: the every-Nth-frame
// throttles count engine frames, and delayed returns to the pools and routine waits count the
// engine's scaled time, so the fight still drifts after a pause.
TEST_F(SampleFightTest, DISABLED_APauseOfAnyLengthLeavesTheFightUnchanged) {
    pauseAtFrame = 30 * 20;
    std::optional<Fought> reference;
    for (const int frames : {0, 1, 300, 600}) {
        SCOPED_TRACE(frames);
        pauseFrames = frames;
        Fought f = Fight(20261229, "nil", BattleState::PVE);
        EXPECT_NE(f.line.find(": won in "), std::string::npos) << f.line;
        if (!reference) {
            reference = std::move(f);
            continue;
        }
        EXPECT_EQ(f.line, reference->line);
        EXPECT_EQ(f.success, reference->success);
        EXPECT_EQ(f.shots, reference->shots);
        EXPECT_EQ(f.journal, reference->journal);
    }
}

// What the carrier variant's drones and shield did, seen after every frame.
struct CarrierWatch {
    std::vector<int> drones; // instance ids of every drone seen
    int targeting = 0;       // drone-frames with a target
    int firedDrones = 0;     // drones whose guns used rounds
    int shieldFrames = 0;    // frames with the flagship's shield up
    std::vector<int> fired;
};

class CarrierWatcher final : public engine::MonoBehaviour {
public:
    CarrierWatch* watch = nullptr;

protected:
    void LateUpdate() override {
        for (UAVCore* d : engine::Object::FindObjectsOfType<UAVCore>()) {
            const int id = d->GetInstanceID();
            if (std::find(watch->drones.begin(), watch->drones.end(), id) == watch->drones.end()) {
                watch->drones.push_back(id);
            }
            watch->targeting += !d->IsDead() && d->Target() != nullptr ? 1 : 0;
            for (const auto& device : d->CommonDeviceCores()) {
                if (device != nullptr && device->currentUsageCounter() > 0 &&
                    std::find(watch->fired.begin(), watch->fired.end(), id) == watch->fired.end()) {
                    watch->fired.push_back(id);
                }
            }
        }
        for (Core* c : engine::Object::FindObjectsOfType<Core>()) {
            if (c->Data() != nullptr && c->Data()->templateId == 101 && c->Defense() != nullptr &&
                c->Defense()->State() == DefenseState::Using) {
                ++watch->shieldFrames;
            }
        }
        watch->firedDrones = static_cast<int>(watch->fired.size());
    }
};

// The carrier variant from data/: the flagship's drones come out of its bay on the shipped
// drone template, find targets with their radar and fire; its AI tree opens its shield; the
// fight still ends in the same way on every run.
TEST_F(SampleFightTest, TheCarrierLaunchesDronesThatScanAndFireAndOpensItsShield) {
    const auto run = [&](CarrierWatch& watch) {
        return Fight(20261229, "'carrier'", BattleState::PVE, "", false, [&](lua::State&) {
            auto* watcher = engine::GameObject::Create("watcher")->AddComponent<CarrierWatcher>();
            watcher->watch = &watch;
        });
    };
    CarrierWatch first;
    const Fought a = run(first);
    EXPECT_NE(a.line.find(": won in "), std::string::npos) << a.line;
    EXPECT_FALSE(first.drones.empty());
    EXPECT_GT(first.targeting, 0);
    EXPECT_GT(first.firedDrones, 0);
    EXPECT_GT(first.shieldFrames, 0);
    CarrierWatch second;
    const Fought b = run(second);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.journal, b.journal);
    EXPECT_EQ(first.drones.size(), second.drones.size());
    EXPECT_EQ(first.targeting, second.targeting);
    EXPECT_EQ(first.firedDrones, second.firedDrones);
    EXPECT_EQ(first.shieldFrames, second.shieldFrames);
}

// The sample recorded through its scripts: saved at its end, the same bytes on a second
// recording; played back from the file through the real dispatch, the replay dispatches the
// recorded (command, bytes) in order and the scripts print the same result line.
TEST_F(SampleFightTest, ARecordedSampleBattlePlaysBackToTheSameResult) {
    const std::string file = PrivateRoot("sample-record-replay") + "/FightReplay.data";
    // What the shell gives the scripts besides the battle: the record codec and the clock.
    const auto withPb = [](lua::State& state) {
        luaL_requiref(state.Raw(), "pb", &wire::lua::luaopen_pb, 1);
        lua_pop(state.Raw(), 1);
        ASSERT_TRUE(state.DoString("Time = { time = 0 }").ok);
    };
    const std::string started = "\nSampleBattle.playing = true\nSampleBattle.endedAt = nil";
    const auto record = [&] {
        const Fought fought = Fight(20261229, "nil", BattleState::PVE,
                                    "SampleBattle.DescribeRecorded(20261229)" + started, true, withPb);
        std::ifstream in(file, std::ios::binary);
        return std::pair{fought, std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}}};
    };
    const auto [recorded, bytes] = record();
    ASSERT_FALSE(bytes.empty()) << "the scripts saved the recording at the battle's end";
    EXPECT_EQ(record().second, bytes) << "the same battle records the same bytes";
    const std::optional<MBattleData> saved = Deserialize<MBattleData>(bytes);
    ASSERT_TRUE(saved.has_value());
    std::vector<std::pair<int, std::vector<std::uint8_t>>> sent;
    for (const MReplayFrame& f : saved->data.value().frames) {
        for (const MCommadData& c : f.cmdDatas) {
            sent.emplace_back(c.cmd, c.data.value());
        }
    }
    ASSERT_FALSE(sent.empty());

    // The file opened as the scripts open it: message 60029 reaches them with the frames.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> dispatched;
    std::function<void(LuaFramework::NetworkManager*, CNetRecvMsg&)> note =
        [&](LuaFramework::NetworkManager* m, CNetRecvMsg& msg) {
            const auto all = msg.msgData->stream().Content();
            dispatched.emplace_back(msg.msgID, std::vector<std::uint8_t>(all.begin(), all.end()));
            if (msg.msgID != 60029) { // the scripts' message: no handler of the battle takes it
                hook::Clear<&LuaFramework::NetworkManager::onClientMsgHandle>();
                m->onClientMsgHandle(msg);
                hook::Set<&LuaFramework::NetworkManager::onClientMsgHandle>(note);
            }
        };
    hook::Set<&LuaFramework::NetworkManager::onClientMsgHandle>(note);
    const auto network = [&] {
        auto* net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
        engine::Object::DontDestroyOnLoad(net->gameObject());
        Facade().AddManager("NetworkManager", net);
    };
    network();
    engine::Application::SetRoot(root); // where the recording went
    ASSERT_TRUE(LuaFighterCreator::Instance().OpenBattle());
    ASSERT_EQ(dispatched.size(), 1u);
    ASSERT_EQ(dispatched[0].first, 60029);
    const std::vector<std::uint8_t> body = dispatched[0].second;
    dispatched.clear();
    Facade::ClearManagers();

    const Fought replayed = Fight(20261229, "nil", BattleState::PVE, "SampleBattle.DescribeReplay(replayBody)" + started,
                                  true, [&](lua::State& state) {
                                      withPb(state);
                                      network();
                                      state.Set("replayBody", lua::Value::FromBytes(body));
                                  });
    hook::Clear<&LuaFramework::NetworkManager::onClientMsgHandle>();
    Facade::ClearManagers();
    EXPECT_EQ(replayed.line, recorded.line);
    EXPECT_TRUE(replayed.success);
    // The replay ends with the objective; the recording went on for the last hits.
    ASSERT_LE(dispatched.size(), sent.size());
    ASSERT_FALSE(dispatched.empty());
    EXPECT_TRUE(std::equal(dispatched.begin(), dispatched.end(), sent.begin())) << "in order, byte for byte";

}

// The sample battle with the shipped templates: the persistent battle root loads all of them
// while the battle loads, and the scripts write the replay file and play it back.
TEST_F(SampleBattleTest, LoadsTheShippedSceneObjectsAndWritesAndOpensItsReplay) {
    const std::string dir = PrivateRoot("sample-replay");
    log::Capture capture;
    lua::State lua;
    GameManager* gm = StartSample(lua, 7);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    EXPECT_EQ(FightRoot::Instance()->LoadRate(), 1.0f);
    EXPECT_FALSE(capture.Contains("TemplateFile")) << "every queued template parses";
    for (int t = 0; t < IAssistRendererManager::kAssisTypeCount; ++t) {
        EXPECT_NE(RecordedAssist().Assist(static_cast<IAssistRendererManager::AssisType>(t)), nullptr)
            << "no missing name: " << t;
    }

    ASSERT_EQ(LuaFighterCreator::ReplayFilePath().rfind(dir, 0), 0u) << "never beside the sources";
    ASSERT_TRUE(lua.DoString("SampleBattle.SaveReplay('\\8\\41\\16\\5')").ok);
    EXPECT_TRUE(std::filesystem::exists(LuaFighterCreator::ReplayFilePath()));
    std::vector<std::int32_t> dispatched;
    hook::Scoped<&LuaFramework::NetworkManager::onClientMsgHandle> dispatch(
        [&](LuaFramework::NetworkManager*, CNetRecvMsg& msg) {
            auto replay = msg.DeSerializeProtocol<S2CCreateReplayBattle>();
            dispatched.push_back(replay ? replay->battleId : -1);
            dispatched.push_back(msg.msgID);
        });
    auto* net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
    Facade().AddManager("NetworkManager", net);
    EXPECT_TRUE(lua.DoString("SampleBattle.OpenReplay()").ok);
    EXPECT_EQ(dispatched, (std::vector<std::int32_t>{41, 60029}));
    Facade::ClearManagers();
    LuaFighterCreator::Instance().ClearBattleBytes();
    engine::Resources::SetRoot("");
}

// The Lua host as the dispatch reaches it: each call with its arguments kept.
class CapturingLua final : public Network::ILuaCaller {
public:
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        calls.push_back({std::string(module) + "." + std::string(function), {args.begin(), args.end()}});
    }
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        CallMethod(module, function, args);
        return {};
    }
    std::vector<std::pair<std::string, std::vector<lua::Value>>> calls;
};

// The same touches on the same frames of the same battle: the same selection, paths, places
// and heights. Picking answers by script; everything else is the battle's own.
TEST_F(SampleBattleTest, ScriptedTouchesOnTheSampleFleetRepeatExactly) {
    using engine::Vector3;
    Core* picked = nullptr;
    hook::Scoped<&Selection::PickShip> pick([&](Vector3, float) { return picked; });
    hook::Scoped<&Selection::PickShipPriorityMe> pickMe([&](Vector3, float) { return picked; });
    hook::Scoped<&Selection::IsMouseInUI> ui([](Vector3) { return false; });
    hook::Scoped<static_cast<Vector3 (*)(Vector3, Vector3)>(&Selection::PickGameRangePoint)> ground(
        [](Vector3 p, Vector3) {
            return Vector3{p.x, 0, p.y};
        });
    engine::Screen::SetResolution(1000, 1000);
    FightRuntimes::PathMode = true; // each drag point stays on the path

    const auto play = [&](std::int64_t seed) {
        picked = nullptr;
        lua::State lua;
        GameManager* gm = StartSample(lua, seed);
        Step();

        // Each own ship in turn: a tap selects it, a drag over empty space draws its path; one
        // frame between touches, as a finger would give.
        const std::vector<Core*> fleet = [&] {
            std::vector<Core*> v;
            for (const auto& ref : gm->GetPlayerArmy()) {
                v.push_back(ref.get());
            }
            return v;
        }();
        for (std::size_t k = 0; k < fleet.size(); ++k) {
            const float lane = 300.0f + 80.0f * static_cast<float>(k);
            picked = fleet[k];
            input->OnClick.Invoke(Vector3{lane, 500, 0});
            Step();
            input->OnDragSpaceshipStart.Invoke(fleet[k], Vector3{lane, 500, 0});
            picked = nullptr;
            for (int i = 1; i <= 6; ++i) {
                input->OnDragSpaceship.Invoke(Vector3{lane + 15.0f * i, 500.0f - 20.0f * i, 0});
                Step();
            }
            input->OnDragSpaceshipEnd.Invoke(Vector3{lane + 90.0f, 380, 0});
            Step();
        }
        Journal state;
        const auto snapshot = [&](const std::string& when) {
            Core* selected = gm->GetCacheSelectionCore();
            state.push_back(when + " selected " + (selected != nullptr ? selected->name() : std::string("none")));
            for (Core* core : fleet) {
                std::string line = core->name() + " at";
                const Vector3 at = core->transform()->position();
                for (float v : {at.x, at.y, at.z}) {
                    line += " " + Text(v);
                }
                line += " path";
                for (const Vector3& p : core->Engine()->Path().Points()) {
                    line += " " + Text(p.x) + "/" + Text(p.z);
                }
                line += core->GetAttackTarget() != nullptr ? " aiming " + core->GetAttackTarget()->name() : "";
                state.push_back(line);
            }
        };
        snapshot("drawn");
        // A long press on a rival turns the fleet on it and drops the paths.
        if (!gm->GetEnemyArmy().empty()) {
            picked = gm->GetEnemyArmy().front().get();
            input->OnLongPressStart.Invoke(Vector3{500, 500, 0});
            picked = nullptr;
        }
        for (int i = 0; i < 40; ++i) {
            Step();
        }
        snapshot("pressed");
        engine::Object::Destroy(gm->gameObject());
        Step();
        engine::Resources::SetRoot("");
        return state;
    };
    const Journal first = play(4242);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.find('/') != std::string::npos; }),
              static_cast<std::ptrdiff_t>(first.size() / 2 - 1))
        << "every ship has its drawn path, and none after the press";
    EXPECT_EQ(first, play(4242));
}

// Record mode: the recorder hands its frames to the builder when the battle ends, the scripts
// save them with the battle message given before, and the file plays back as message 60029.
TEST_F(SampleBattleTest, ARecordedBattleIsSavedAtItsEndAndOpensAsAReplayForTheScripts) {
    const std::string dir = PrivateRoot("sample-record");
    lua::State lua;
    GameManager* gm = StartSample(lua, 7,
                                  "local c = LuaFighterCreator.Instance()\n"
                                  "c:SetReplayMode(1)\n"
                                  "c:CreateBattle('\\8\\41\\16\\5')\n"
                                  "assert(c.replayData == nil)");
    ASSERT_EQ(LuaFighterCreator::ReplayFilePath().rfind(dir, 0), 0u) << "never beside the sources";
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    for (int i = 0; i < 30; ++i) {
        Step();
    }
    gm->EndGame();
    StepUntil([&] { return !Lines("Lua FightHandle.ChangeState(Cancel)").empty(); }, 400);
    ASSERT_FALSE(Lines("Lua FightHandle.ChangeState(Cancel)").empty());
    engine::Object::Destroy(gm->gameObject());
    Step();

    const MReplayData* kept = LuaFighterCreator::Instance().replayData();
    ASSERT_NE(kept, nullptr) << "the recorder handed its frames over when the battle ended";
    ASSERT_FALSE(kept->frames.empty());
    const MReplayData recorded = *kept;
    ASSERT_TRUE(lua.DoString("local c = LuaFighterCreator.Instance()\nc:SaveBattle(c.replayData)").ok);

    std::ifstream in(LuaFighterCreator::ReplayFilePath(), std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const std::optional<MBattleData> saved = Deserialize<MBattleData>(file);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->battle.value(), (std::vector<std::uint8_t>{8, 41, 16, 5}));
    EXPECT_EQ(saved->data.value(), recorded);

    CapturingLua host;
    Network::NetworkHost::SetLuaCaller(&host);
    auto* net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
    Facade().AddManager("NetworkManager", net);
    EXPECT_TRUE(lua.DoString("SampleBattle.OpenReplay()").ok);
    Network::NetworkHost::SetLuaCaller(&this->lua);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].first, "Network.OnSocket");
    ASSERT_EQ(host.calls[0].second.size(), 2u);
    EXPECT_EQ(host.calls[0].second[0].AsInteger(), 60029);
    const lua::Bytes body = host.calls[0].second[1].AsBytes();
    const std::optional<S2CCreateReplayBattle> replay = Deserialize<S2CCreateReplayBattle>(body);
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->battleId, 41);
    EXPECT_EQ(Deserialize<MReplayData>(replay->replayData.value()), recorded) << "the frames travel unchanged";

    Facade::ClearManagers();
    LuaFighterCreator::Instance().ClearBattleBytes();
    engine::Resources::SetRoot("");
}

} // namespace
} // namespace vor::test
