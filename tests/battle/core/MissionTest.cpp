// Battle objectives: the description's entries, the builder, the driver's ticks, the sequence
// and the eight kinds, against a scripted battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/FightMission.h"
#include "battle/core/FightMissionKinds.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IDynamicManager.h"
#include "battle/rules/MissionDef.h"
#include "battle/units/ships/Core.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// The battle as the objectives read it, set by hand; the markers and texts are journaled.
class ScriptedBattle final : public IDynamicManager {
public:
    // Any other template counts as zero ships, which is how a test gets a target that no wave
    // holds.
    std::int32_t GetEnvironmentEnemySpaceshipCount(std::int32_t id) const override {
        return id == enemyId ? enemies : 0;
    }
    std::string GetEnvironmentShipName(std::int32_t id) const override {
        return id == enemyId || id == neutralId ? "Hawk" : "<null>";
    }
    // The question is journaled before it is decided, so the journal shows each ship asked, near
    // or far. Arrival uses a fixed reach of just under 10 and ignores radius; the radius a mission
    // passes is checked through the journal text.
    bool ArrivePoint(Core* core, engine::Vector3 location, bool jump, std::int32_t radius) override {
        journal.push_back("Arrive " + Text(jump) + " " + Text(radius));
        return core != nullptr && engine::Vector3::Distance(core->transform()->position(), location) < 10.0f;
    }
    std::int32_t GetEnvironmentNeutralSpaceshipCount(std::int32_t id) const override {
        return id == neutralId ? neutrals : 0;
    }
    // The constant that fills {0} in the "hold 300 s" text.
    std::int32_t GetGameTime() const override { return 300; }
    bool IsPlayingTimeOver() const override { return timeOver; }
    bool IsPlayerOver() const override { return playerOver; }
    bool IsRivalryOver() const override { return rivalsOver; }
    // Each wave counts as over except liveWave. With liveWave at -1, wave 0 and all later ones are
    // over.
    bool isWaveOver(std::int32_t wave) const override { return wave != liveWave; }
    std::int32_t GetCurrentWave() const override { return currentWave; }
    bool GetLastDestorySpaceshipRetreat() const override { return lastRetreat; }
    // A fixed place where no test puts a ship, so an end point of {7, 0, 7} shows that a mission
    // asked for the last loss and did not use a ship of its own.
    engine::Vector3 GetLastDestorySpaceship() const override { return {7, 0, 7}; }
    float GetLastDestorySpaceshipRadius() const override { return 11.0f; }
    // Ignores the ship, so the last loss stays at the fixed place and radius above.
    void SetLastDestroySpaceship(Core*) override {}
    // The location is left out of the journal; tests see the marker's name, its cmp value and its
    // radius.
    void ShowMissionLocation(engine::Vector3, const std::string& name, std::int32_t cmp, float radius) override {
        journal.push_back("Show " + name + " " + Text(cmp) + " " + Text(radius));
    }
    void HindeMissionLocation(const std::string& name) override { journal.push_back("Hide " + name); }
    void RefreshMissionDes(const std::string& content) override { journal.push_back("Des " + content); }
    const CoreList& GetAllArmy(bool) const override { return none; }
    const CoreList& GetEnemyArmy() const override { return none; }
    const CoreList& GetPlayerArmy() const override { return none; }
    const CoreList& GetOppositionArmy(const engine::GameObject*) const override { return none; }
    const CoreList& GetUniteArmy(const engine::GameObject*) const override { return none; }
    const CoreList& GetNeutralArmy(const engine::GameObject*) const override { return none; }

    // Templates 7 and 8 are the ones the battle knows by default, both with a count of zero until
    // a test raises it.
    std::int32_t enemyId = 7, enemies = 0, neutralId = 8, neutrals = 0;
    bool timeOver = false, playerOver = false, rivalsOver = false, lastRetreat = false;
    std::int32_t currentWave = -1, liveWave = -1;
    Journal journal;
    CoreList none;
};

// A child whose progress and outcome the test sets.
class Step final : public FightMission {
public:
    // The base gets kind 9, the number that stop handlers hear when one of these children ends.
    explicit Step(Journal& j, std::string name) : FightMission(9), m_journal(j), m_name(std::move(name)) {}
    float Progress() const override { return progress; }
    void Start() override { m_journal.push_back("Start " + m_name); }
    void Render() override { m_journal.push_back("Render " + m_name); }
    void UnRender() override { m_journal.push_back("UnRender " + m_name); }
    // Answers true whatever the outcome, so a caller's choice of child shows in the point alone.
    bool EndPoint(engine::Vector3& point, float& radius) const override {
        point = end;
        radius = 1.0f;
        return true;
    }
    engine::Vector3 end;
    std::string ToString() const override { return m_name; }
    float progress = 0.0f;

private:
    // A reference: the journal has to outlive the child, so tests declare it before the container
    // of children.
    Journal& m_journal;
    std::string m_name;
};

// GoogleTest builds a fresh fixture for each test, so the battle's flags and journal start at
// their defaults every time.
class MissionTest : public BattleTest {
protected:
    // Builds a ship that differs only in what missions look at: the tag for its side, the template
    // number, the position, and a box that influences MaxRadius.
    Core* Ship(const char* tag, std::int32_t templateId, engine::Vector3 at = {}, engine::Vector3 box = {10, 4, 20}) {
        auto* go = engine::GameObject::Create("ship");
        go->SetTag(tag);
        // The box has its size before Build runs further down. Tests that compare radii pass a
        // wider one.
        go->AddComponent<engine::BoxCollider>()->size = box;
        go->transform()->SetPosition(at);
        Core* core = go->AddComponent<Core>();
        auto record = std::make_shared<SpaceshipData>();
        record->templateId = templateId;
        // The tag goes into the record as well as onto the object, so the two agree on the ship's
        // side.
        record->objectTag = tag;
        record->maxHp = 100;
        record->SetCurHp(100);
        core->Build(nullptr, record, "", {1000, 0, 1000});
        return core;
    }
    template <class M> M& Init(std::unique_ptr<M>& m) {
        m->Initialize(&battle);
        return *m;
    }
    ScriptedBattle battle;
};

// Each row gives one parameter, the id, radius and points expected after it, and whether an error
// line is due.
TEST_F(MissionTest, SetParamReadsNumbersAndLocationsAndKeepsOldValuesOnBadInput) {
    struct Case {
        const char* name;
        const char* value;
        std::int32_t id, radius;
        std::vector<engine::Vector3> points;
        bool error;
    } cases[] = {
        {"Id", "12", 12, 0, {}, false},
        {"Id", "x12", 3, 0, {}, true},
        {"Id", "", 3, 0, {}, false},
        {"Radius", "40", 3, 40, {}, false},
        {"Bogus", "5", 3, 0, {}, false},
        {"Location", "10,5,20;7;30,0,40", 3, 0, {{10, 0, 20}, {30, 0, 40}}, true},
        {"Location", "1,0;2,0,3", 3, 0, {{2, 0, 3}}, true},
        {"Location", "1,0,2;nan,0,1;4,0,4", 3, 0, {{1, 0, 2}}, true},
        {"Location", "inf,0,1", 3, 0, {}, true},
    };
    for (const Case& c : cases) {
        MissionDef::Mission m;
        // Starting from 3 tells a kept value from a written one: "12" gives 12, while "x12" and
        // the empty text leave 3.
        m.id = 3;
        // Made anew for each row, so that an error from an earlier row is not counted for this
        // one.
        log::Capture logs;
        m.SetParam(c.name, c.value);
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        EXPECT_EQ(m.id, c.id);
        EXPECT_EQ(m.radius, c.radius);
        // An unset location compares as an empty list. "10,5,20;7;30,0,40" gives {10,0,20} and
        // {30,0,40}: the height becomes 0 and the short entry is skipped. A nan entry instead ends
        // the reading, so the valid "4,0,4" after it is not taken.
        EXPECT_EQ(m.location.value_or(std::vector<engine::Vector3>{}), c.points);
        // Compared in both directions: an empty value and an unknown name must stay silent.
        EXPECT_EQ(logs.Contains("SetParam : "), c.error);
    }
}

// Entries are addressed by the index given to AddMission, and setting a parameter on an unknown
// index must not create one.
TEST_F(MissionTest, TheDescriptionAddsByIndexAndNamesTheFirstPositiveBoss) {
    MissionDef def;
    EXPECT_EQ(def.GetBossId(), 0);
    def.SetMission(0, "ShipId", "5"); // never added: nothing
    EXPECT_EQ(def.MissCount(), 0);
    for (std::int32_t i : {4, 2, 9}) {
        def.AddMission(i);
    }
    // Adding index 2 a second time leaves three entries, as the count below shows.
    def.AddMission(2);
    def.SetMission(4, "ShipId", "0");
    def.SetMission(2, "ShipId", "0");
    def.SetMission(9, "ShipId", "57");
    def.SetMission(4, "Description", "Mission_Key");
    EXPECT_EQ(def.GetMission(4)->description, "Mission_Key") << "kept as given";
    EXPECT_EQ(def.MissCount(), 3);
    // Entries 4 and 2 hold ship 0, which is no boss, so the search goes on to entry 9 and its 57.
    EXPECT_EQ(def.GetBossId(), 57);
    // With the single positive ShipId removed, the boss falls back to 0.
    def.RemoveMission(9);
    EXPECT_EQ(def.GetBossId(), 0);
}

// Covers no description at all, kinds that are skipped or replaced, the last escape, and a gap in
// the indices.
TEST_F(MissionTest, ConvertBuildsOneMissionPerEntryInIndexOrder) {
    auto plain = FightMissionGen::Convert(nullptr);
    ASSERT_NE(dynamic_cast<FM_DestroyAllEnemies*>(plain.get()), nullptr) << "not wrapped in a sequence";
    EXPECT_EQ(plain->MissionId(), 1);
    // With no table loaded, the text serves as its own translation.
    EXPECT_EQ(plain->Describe(), "消灭所有敌人");

    MissionDef def;
    for (std::int32_t i = 0; i < 4; ++i) {
        def.AddMission(i);
    }
    // The kinds are 3, 9, 0 and 7. Kind 9 is dropped and kind 0 becomes 1, so the sequence holds
    // kinds 3, 1 and 7.
    def.SetMission(0, "Id", "3");
    def.SetMission(1, "Id", "9");
    def.SetMission(2, "Id", "0");
    def.SetMission(3, "Id", "7");
    def.SetMission(3, "Location", "0,0,0");
    auto built = FightMissionGen::Convert(&def);
    auto* seq = dynamic_cast<FM_Sequence*>(built.get());
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->Count(), 3) << "kind 9 is skipped";
    EXPECT_NE(dynamic_cast<FM_DestroyTheEnemy*>(seq->Missions()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FM_DestroyAllEnemies*>(seq->Missions()[1].get()), nullptr);
    EXPECT_EQ(seq->Missions()[1]->MissionId(), 1);
    // Convert writes the replacement back into the description it was given, not just into the
    // mission it builds.
    EXPECT_EQ(def.GetMission(2)->id, 1) << "kind 0 reads back as 1";

    // Only the last entry's escape jumps out.
    MissionDef two;
    two.AddMission(0);
    two.AddMission(1);
    for (std::int32_t i : {0, 1}) {
        two.SetMission(i, "Id", "7");
        two.SetMission(i, "Location", "0,0,0");
    }
    auto escapes = FightMissionGen::Convert(&two);
    auto& children = dynamic_cast<FM_Sequence&>(*escapes).Missions();
    Core* client = Ship("Client", 1);
    // The children are driven by hand, because a sequence would run the second only after the
    // first had ended.
    for (const auto& child : children) {
        child->Initialize(&battle);
        child->Check(client);
        FightTime::SetOffsetTime(0.0f);
        // 0.3 s is past the quarter second an escape waits between looks at its points.
        engine::Engine::Step(0.3f);
        child->Update();
    }
    // Both markers end in _0 because the number counts the points within one escape, not the
    // missions. The flag after Arrive is the jump: false for the first entry, true for the last.
    EXPECT_EQ(battle.journal, (Journal{"Arrive false 0", "Hide FM_Escape_0", "Arrive true 0", "Hide FM_Escape_0"}));

    MissionDef gap;
    gap.AddMission(0);
    // Two entries at 0 and 5: index 1 is looked for and logged, and entry 5 is not built. Indices
    // have to run from 0 without gaps.
    gap.AddMission(5);
    // Has to exist before Convert runs, since it is Convert that logs the missing entry.
    log::Capture logs;
    EXPECT_EQ(dynamic_cast<FM_Sequence&>(*FightMissionGen::Convert(&gap)).Count(), 1);
    EXPECT_TRUE(logs.Contains("FightMissionGen.Convert : no mission entry 1"));
}

// One entry of each kind: the mission built, its kind number, its localized text, and what it
// takes of the entry (target template, first location, every location, radius).
TEST_F(MissionTest, EachKindIsBuiltFromItsEntry) {
    ui::Localization::AddTable("mt", {{"消灭所有敌人", "Destroy all"}, {"Key", "Text {0}"}});
    ui::Localization::LoadDictionary("mt");
    EXPECT_EQ(FightMissionGen::Convert(nullptr)->Describe(), "Destroy all");
    // Two different templates: 57 is an enemy for kinds 3 and 6, 58 a neutral for kinds 4 and 5. A
    // kind that looked on the wrong side would find zero ships.
    battle.enemyId = 57;
    battle.enemies = 1;
    battle.neutralId = 58;
    battle.neutrals = 1;
    using Is = bool (*)(const FightMission*);
    // The lambdas capture nothing, so they convert to the plain function pointer in the row.
    const struct {
        std::int32_t kind;
        std::int32_t shipId;
        Is is;
    } rows[] = {
        {1, 0, [](const FightMission* m) { return dynamic_cast<const FM_DestroyAllEnemies*>(m) != nullptr; }},
        {2, 0, [](const FightMission* m) { return dynamic_cast<const FM_ResistAttack*>(m) != nullptr; }},
        {3, 57, [](const FightMission* m) { return dynamic_cast<const FM_DestroyTheEnemy*>(m) != nullptr; }},
        {4, 58, [](const FightMission* m) { return dynamic_cast<const FM_RescueShip*>(m) != nullptr; }},
        {5, 58, [](const FightMission* m) { return dynamic_cast<const FM_Convoy*>(m) != nullptr; }},
        {6, 57, [](const FightMission* m) { return dynamic_cast<const FM_Chase*>(m) != nullptr; }},
        {7, 0, [](const FightMission* m) { return dynamic_cast<const FM_Escape*>(m) != nullptr; }},
        {8, 0, [](const FightMission* m) { return dynamic_cast<const FM_WaveEnemiesDead*>(m) != nullptr; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        MissionDef def;
        def.AddMission(0);
        def.SetMission(0, "Id", std::to_string(row.kind));
        // Kinds that have no target ship carry 0, which also switches off the name check below.
        def.SetMission(0, "ShipId", std::to_string(row.shipId));
        def.SetMission(0, "Location", "10,0,20;30,0,40");
        def.SetMission(0, "Radius", "25");
        def.SetMission(0, "Description", "Key");
        auto built = FightMissionGen::Convert(&def);
        auto& seq = dynamic_cast<FM_Sequence&>(*built);
        // A description with even one entry is wrapped in a sequence, unlike the null description.
        ASSERT_EQ(seq.Count(), 1);
        // The sequence inside built owns the mission; the pointer is good for this round of the
        // loop.
        FightMission* m = seq.Missions()[0].get();
        EXPECT_TRUE(row.is(m));
        EXPECT_EQ(m->MissionId(), row.kind);
        // Describe returns the translated text with its placeholder still in it; ToString fills
        // the {0}.
        EXPECT_EQ(m->Describe(), "Text {0}");
        m->Initialize(&battle);
        if (row.shipId != 0) {
            EXPECT_EQ(m->ToString(), "Text Hawk") << "the target's name";
        }
        if (auto* convoy = dynamic_cast<FM_Convoy*>(m)) {
            // The entry lists two locations. A convoy and a chase take the first, while an escape
            // takes both.
            EXPECT_EQ(convoy->Location(), (engine::Vector3{10, 0, 20}));
            convoy->Check(Ship("SelfNeutral", 58));
            battle.journal.clear();
            convoy->Update();
            // The entry's radius of 25 arrives unchanged in the question put to the battle.
            EXPECT_EQ(battle.journal.front(), "Arrive true 25");
        }
        if (auto* chase = dynamic_cast<FM_Chase*>(m)) {
            EXPECT_EQ(chase->Location(), (engine::Vector3{10, 0, 20}));
        }
        if (auto* escape = dynamic_cast<FM_Escape*>(m)) {
            EXPECT_EQ(escape->EscapePoints().size(), 2u);
        }
    }
    // Drops the table again, since the next test uses the same key and expects the raw text "Key".
    ui::Localization::Reset();
}

// The driver's own switches: a reset forgets the mission, a restart runs it again, the
// interrupt decides the outcome, spawned ships reach the mission, and a switched-off driver
// does not tick.
TEST_F(MissionTest, TheDriverResetsRestartsAndPassesShipsOn) {
    // As a component of a live object, the driver is ticked by Engine::Step; the tests do not call
    // its update themselves.
    auto* system = engine::GameObject::Create("root")->AddComponent<FightMissionSystem>();
    int done = 0;
    MissionDef def;
    def.AddMission(0);
    def.SetMission(0, "Id", "5");
    def.SetMission(0, "ShipId", "8");
    def.SetMission(0, "Description", "Key");
    // One neutral is expected, so the single ship offered below completes the convoy's search.
    battle.neutrals = 1;
    system->InitMission(&def, &battle, [&done] { ++done; });
    EXPECT_EQ(system->GetMissionDescribe(), "Key");
    Core* convoy = Ship("SelfNeutral", 8);
    // Offered before the start, so the marker shown by StartMission already has this ship's
    // radius.
    system->CheckMissionCore(convoy);
    // The one-entry description still gives a sequence, with the convoy as child 0. A wrong type
    // would throw here.
    auto& chain = dynamic_cast<FM_Sequence&>(*system->Mission());
    EXPECT_TRUE(static_cast<FM_Convoy&>(*chain.Missions()[0]).SearchFinished()) << "the ship reached the mission";
    system->StartMission();
    EXPECT_EQ(battle.journal, (Journal{"Show FM_Convoy 1 " + Text(convoy->MaxRadius())})) << "shown at the start";

    system->Switch(false);
    engine::Engine::Step(0.1f);
    // Sent while the driver is off: it is remembered, and takes effect once ticks come through
    // again.
    system->InterruptMission(true);
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(system->IsCompleted()) << "switched off: not even started";
    system->Switch(true);
    // The first tick after switching on starts the mission and the second ends it.
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(system->IsCompleted());
    EXPECT_TRUE(system->IsSuccess());
    EXPECT_FALSE(system->IsFailure());
    EXPECT_EQ(done, 1);

    system->StartMission(); // runs again: starts, then ends once more
    EXPECT_FALSE(system->IsCompleted());
    // No new interrupt is sent, yet two ticks end the run again and done goes from 1 to 2:
    // StartMission clears the completed state but not the outcome decided earlier.
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(done, 2);

    system->ResetMission();
    // After a reset the accessors must cope with having no mission: null, not running, and an
    // empty text.
    EXPECT_EQ(system->Mission(), nullptr);
    EXPECT_FALSE(system->IsRun());
    EXPECT_EQ(system->GetMissionDescribe(), "");
}

// Follows the driver tick by tick: start, suspension, end, and idling afterwards.
TEST_F(MissionTest, TheDriverStartsOnTheFirstTickAndEndsOnTheTickAfterTheOutcome) {
    Journal lua;
    JournalLua caller(lua);
    // The caller is a local object set in a global place, so it has to be unset before the test
    // returns.
    Network::NetworkHost::SetLuaCaller(&caller);
    auto* go = engine::GameObject::Create("root");
    auto* system = go->AddComponent<FightMissionSystem>();
    int done = 0;
    MissionDef empty;
    system->InitMission(&empty, &battle, [&done] { ++done; });
    system->InterruptMission(false); // before the start: takes effect on the second tick
    system->StartMission();
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(system->IsCompleted()) << "the first tick only starts it";
    system->SuspendMission(true);
    engine::Engine::Step(0.1f);
    EXPECT_FALSE(system->IsCompleted()) << "suspended: no tick at all";
    // The suspended Step did not count, so the next one is the second tick, where the early
    // interrupt takes effect.
    system->SuspendMission(false);
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(system->IsCompleted());
    EXPECT_TRUE(system->IsFailure());
    EXPECT_FALSE(system->IsSuccess()) << "an interrupt as lost sets no success";
    EXPECT_EQ(done, 1);
    // The end is told to the scripts exactly once, with one integer argument.
    EXPECT_EQ(lua, (Journal{"Lua FightHandle.TriggerMissionStop(integer)"}));
    engine::Engine::Step(0.1f);
    EXPECT_EQ(done, 1) << "ended: the tick stays idle";

    // An empty sequence completes with neither flag: a loss.
    MissionDef none;
    none.AddMission(0);
    // Kind 9 is skipped, which leaves a sequence without children. A description with no entries
    // is different: it gets the default mission.
    none.SetMission(0, "Id", "9");
    // The finished mission is dropped before the same driver takes another description.
    system->ResetMission();
    system->InitMission(&none, &battle, [&done] { ++done; });
    system->StartMission();
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(system->IsSuccess() || system->IsFailure());
    Network::NetworkHost::SetLuaCaller(nullptr);
}

// The kind numbers the scripts are told as each mission finishes.
class StopsToScripts final : public Network::ILuaCaller {
public:
    // The name and the argument count are tested before args[0] is read, so other script calls
    // pass by unrecorded.
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        if (module == "FightHandle" && function == "TriggerMissionStop" && args.size() == 1) {
            kinds.push_back(args[0].AsInteger());
        }
    }
    std::vector<std::int64_t> kinds;
};

TEST_F(MissionTest, TheScriptsAreToldTheKindOfEachFinishedMission) {
    StopsToScripts scripts;
    Network::NetworkHost::SetLuaCaller(&scripts);
    auto* system = engine::GameObject::Create("root")->AddComponent<FightMissionSystem>();
    // One driver serves all the runs, so each run first empties the recorded kinds and resets the
    // mission.
    const auto run = [&](MissionDef& def, bool interrupt) {
        scripts.kinds.clear();
        system->ResetMission();
        system->InitMission(&def, &battle, nullptr);
        system->StartMission();
        // Spends the tick that merely starts the mission, so an interrupt below reaches a child
        // that is already running.
        engine::Engine::Step(0.1f);
        if (interrupt) {
            system->InterruptMission(true);
        }
        // The bound of six ticks turns a mission that does not end into a failed check instead of
        // a hang.
        for (int i = 0; i < 6 && !system->IsCompleted(); ++i) {
            engine::Engine::Step(0.1f);
        }
        EXPECT_TRUE(system->IsCompleted());
        return scripts.kinds;
    };
    battle.timeOver = true; // kind 2 holds out, kind 8 and the default one fail
    MissionDef empty;
    // The description without entries runs the default mission, which reports kind 1.
    EXPECT_EQ(run(empty, false), (std::vector<std::int64_t>{1}));
    MissionDef two;
    for (std::int32_t i : {0, 1}) {
        two.AddMission(i);
    }
    two.SetMission(0, "Id", "2");
    two.SetMission(1, "Id", "8");
    EXPECT_EQ(run(two, false), (std::vector<std::int64_t>{2, 8})) << "each child as it finishes";
    // The first child's success and the second's failure both stay set on the whole, so a caller
    // has to test for failure as well as success.
    EXPECT_TRUE(system->IsSuccess() && system->IsFailure()) << "the last child failed: a loss";
    // With time no longer up, neither child can end by itself, and the interrupt alone finishes
    // the run.
    battle.timeOver = false;
    EXPECT_EQ(run(two, true), (std::vector<std::int64_t>{})) << "interrupted: nothing for the running child";
    Network::NetworkHost::SetLuaCaller(nullptr);
}

// Children run one after another; the journal shows how they are handed over and that a failure
// stops the chain.
TEST_F(MissionTest, ASequenceCountsSharesAndStopsAfterAFailedChild) {
    Journal j;
    std::vector<std::unique_ptr<FightMission>> children;
    Step* steps[3];
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_unique<Step>(j, "s" + std::to_string(i));
        // Ownership moves to the sequence below; the plain pointers stay usable for as long as seq
        // lives.
        steps[i] = s.get();
        children.push_back(std::move(s));
    }
    FM_Sequence seq(std::move(children));
    std::vector<std::int32_t> stopped;
    seq.AddStoped([&stopped](std::int32_t kind) { stopped.push_back(kind); });
    seq.Initialize(&battle);
    seq.Render();
    seq.Start();
    // The outcome is set from outside; the following Update notices it, stops s0 and starts s1.
    steps[0]->SetIsSuccess(true);
    seq.Update();
    EXPECT_EQ(seq.ToString(), "s1") << "the running child's text";
    steps[1]->progress = 0.5f;
    seq.Update();
    // The finished child gives a whole third and the running one half of its third, so the
    // progress is 0.5.
    EXPECT_FLOAT_EQ(seq.Progress(), 1.0f / 3.0f + 0.5f / 3.0f);
    // Two updates refresh the description once: the text is sent when the child changes, not on
    // every update.
    EXPECT_EQ(battle.journal, (Journal{"Des s1"}));
    steps[1]->SetIsFailure(true);
    seq.Update();
    EXPECT_TRUE(seq.IsFailure());
    EXPECT_TRUE(seq.IsCompleted());
    // The first child is rendered before it starts because the test calls Render first; the next
    // one is started and then rendered. There is no line for s2.
    EXPECT_EQ(j, (Journal{"Render s0", "Start s0", "UnRender s0", "Start s1", "Render s1", "UnRender s1"}))
        << "the child after a failure waits";
    // Both ended children report their kind 9, the failed one as well as the successful one.
    EXPECT_EQ(stopped, (std::vector<std::int32_t>{9, 9}));
    EXPECT_EQ(seq.SuccessCount() + seq.FailureCount(), 2);

    // Two children that both succeed: the counters tell successes, failures and ends apart, and
    // every handler of a child's stop hears it.
    Journal quiet;
    std::vector<std::unique_ptr<FightMission>> pair;
    pair.push_back(std::make_unique<Step>(quiet, "a"));
    pair.push_back(std::make_unique<Step>(quiet, "b"));
    // Read from the vector before it is moved into the sequence.
    auto* first = static_cast<Step*>(pair[0].get());
    auto* second = static_cast<Step*>(pair[1].get());
    first->end = {1, 0, 1};
    second->end = {2, 0, 2};
    FM_Sequence both(std::move(pair));
    int heard = 0;
    both.AddStoped([&heard](std::int32_t) { ++heard; });
    both.AddStoped([&heard](std::int32_t) { ++heard; });
    both.Initialize(&battle);
    both.Start();
    first->SetIsSuccess(true);
    both.Update();
    second->SetIsSuccess(true);
    both.Update();
    EXPECT_EQ(both.SuccessCount(), 2);
    EXPECT_EQ(both.FailureCount(), 0);
    EXPECT_EQ(both.CompletedCount(), 2);
    // Two handlers each hear two children end, which makes 4 calls.
    EXPECT_EQ(heard, 4);
    EXPECT_FLOAT_EQ(both.Progress(), 1.0f) << "one share per finished child";
    engine::Vector3 point;
    float radius = 0.0f;
    ASSERT_TRUE(both.EndPoint(point, radius));
    EXPECT_EQ(point, (engine::Vector3{2, 0, 2})) << "the last child's end point";

    // Stopping completes a sequence at full progress; one with no child left is complete.
    FM_Sequence halted(std::vector<std::unique_ptr<FightMission>>{});
    halted.Stop();
    EXPECT_TRUE(halted.IsCompleted());
    EXPECT_FLOAT_EQ(halted.Progress(), 1.0f);
    FM_Sequence empty(std::vector<std::unique_ptr<FightMission>>{});
    // An update that finds no child left completes the sequence.
    empty.Update();
    EXPECT_TRUE(empty.IsCompleted());
}

// Children of a parallel set all run at once, so a spawned ship and a change in the battle can
// reach any of them.
TEST_F(MissionTest, ASideBySideSetGivesItsChildrenTheBattleAndTheSpawnedShips) {
    std::vector<std::unique_ptr<FightMission>> children;
    children.push_back(std::make_unique<FM_DestroyAllEnemies>(1));
    children.push_back(std::make_unique<FM_Escape>(7, false, std::vector<engine::Vector3>{{0, 0, 0}}, 5));
    // Taken before the vector is moved; the set owns the escape from then on.
    auto* escape = static_cast<FM_Escape*>(children.back().get());
    FM_Parallel set(std::move(children));
    set.Initialize(&battle);
    // Far from the escape's point at the origin, so that child cannot finish during the test.
    Core* ship = Ship("Client", 1, {500, 0, 500});
    set.Check(ship);
    // The escape knows the ship's radius only if the set passed Check on to its second child.
    EXPECT_EQ(escape->EscapeRadius(), ship->MaxRadius());
    set.Start();
    battle.rivalsOver = true;
    set.Update();
    // A second update after the first child's success must not count that child again.
    set.Update();
    EXPECT_EQ(set.SuccessCount(), 1) << "the first child read the battle";
    EXPECT_FALSE(set.IsCompleted()) << "the escape still runs";

    // A finished child is stopped and told on; the progress is the highest child's.
    Journal j;
    std::vector<std::unique_ptr<FightMission>> steps;
    steps.push_back(std::make_unique<Step>(j, "p0"));
    steps.push_back(std::make_unique<Step>(j, "p1"));
    steps.push_back(std::make_unique<Step>(j, "p2"));
    auto* p0 = static_cast<Step*>(steps[0].get());
    auto* p1 = static_cast<Step*>(steps[1].get());
    auto* p2 = static_cast<Step*>(steps[2].get());
    FM_Parallel side(std::move(steps));
    std::vector<std::int32_t> stops;
    side.AddStoped([&stops](std::int32_t kind) { stops.push_back(kind); });
    side.Initialize(&battle);
    side.Start();
    // All three start together, where a sequence would start the first alone.
    EXPECT_EQ(j, (Journal{"Start p0", "Start p1", "Start p2"}));
    p0->progress = 0.6f;
    p1->progress = 0.2f;
    side.Update();
    // The highest of 0.6, 0.2 and 0, neither a sum nor an average.
    EXPECT_FLOAT_EQ(side.Progress(), 0.6f);
    p2->SetIsSuccess(true);
    side.Update();
    // The last child ends on its own while the other two run on, and its stop is heard once.
    EXPECT_EQ(stops, (std::vector<std::int32_t>{9}));

    // A sequence offers a spawned ship to every child, running or not.
    std::vector<std::unique_ptr<FightMission>> chain;
    chain.push_back(std::make_unique<FM_DestroyAllEnemies>(1));
    chain.push_back(std::make_unique<FM_Escape>(7, false, std::vector<engine::Vector3>{{0, 0, 0}}, 5));
    auto* later = static_cast<FM_Escape*>(chain.back().get());
    FM_Sequence seq(std::move(chain));
    seq.Initialize(&battle);
    // The sequence has not been started, yet its second child must get the ship, because ships may
    // spawn before their mission's turn comes.
    seq.Check(ship);
    EXPECT_EQ(later->EscapeRadius(), ship->MaxRadius());
}

// Each row sets the three battle tests and gives the outcome after one update, along with whether
// there is an end camera.
TEST_F(MissionTest, TheKindsWithoutTargetsDecideFromTheBattleTests) {
    struct Case {
        std::int32_t kind;
        bool playerOver, rivalsOver, timeOver;
        bool success, failure, endAnimation;
    } cases[] = {
        {1, true, true, true, false, true, true},    {1, false, true, true, true, false, true},
        {1, false, false, true, false, true, false}, {1, false, false, false, false, false, false},
        {2, true, false, false, false, true, true},  {2, false, true, false, true, false, true},
        {2, false, false, true, true, false, false}, {8, true, false, false, false, true, false},
        {8, false, false, true, false, true, false},
    };
    // The rows also fix the order of the tests. For kind 1 a lost player beats lost rivals, and
    // lost rivals beat the time. Time running out is a loss for kinds 1 and 8 but a success for
    // kind 2, and gives no end camera.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + Text(c.playerOver) + Text(c.rivalsOver) + Text(c.timeOver));
        battle.playerOver = c.playerOver;
        battle.rivalsOver = c.rivalsOver;
        battle.timeOver = c.timeOver;
        std::unique_ptr<FightMission> m;
        if (c.kind == 1) {
            m = std::make_unique<FM_DestroyAllEnemies>(1);
        } else if (c.kind == 2) {
            m = std::make_unique<FM_ResistAttack>(2);
        } else {
            m = std::make_unique<FM_WaveEnemiesDead>(8);
        }
        m->Initialize(&battle);
        m->Update();
        EXPECT_EQ(m->IsSuccess(), c.success);
        EXPECT_EQ(m->IsFailure(), c.failure);
        // Progress jumps to 1 on either outcome and is 0 while undecided; these kinds have no
        // steps in between.
        EXPECT_EQ(m->Progress(), c.success || c.failure ? 1.0f : 0.0f);
        engine::Vector3 p;
        float r = 0;
        EXPECT_EQ(m->EndPoint(p, r), c.endAnimation);
    }
    // The cases share the fixture's battle with the checks below, so the flags are cleared first.
    battle.playerOver = battle.rivalsOver = battle.timeOver = false;
    FM_ResistAttack resist(2);
    resist.SetDescribe("hold {0} s");
    resist.Initialize(&battle);
    // Kind 2 fills {0} with the game time of 300.
    EXPECT_EQ(resist.ToString(), "hold 300 s");

    // Kind 8 keeps the first wave it saw.
    FM_WaveEnemiesDead waves(8);
    waves.Initialize(&battle);
    // The scripted battle would call wave -1 over, since it differs from the live wave 5. Staying
    // undecided shows that the mission does not ask before it has seen a wave.
    battle.currentWave = -1;
    battle.liveWave = 5;
    waves.Update();
    EXPECT_FALSE(waves.IsSuccess()) << "no wave seen yet: none is over";
    battle.currentWave = battle.liveWave = 2;
    waves.Update();
    EXPECT_FALSE(waves.IsSuccess()) << "wave 2 still fights";
    // Both numbers move to 3. A mission that followed the current wave would ask about wave 3,
    // which still fights; the one that kept wave 2 succeeds.
    battle.currentWave = 3;
    battle.liveWave = 3;
    waves.Update();
    EXPECT_TRUE(waves.IsSuccess()) << "wave 2 is over, wave 3 is not looked at";
    FM_WaveEnemiesDead first(8);
    first.Initialize(&battle);
    // Zero has to count as a seen wave. The live wave of -1 makes wave 0 over at once.
    battle.currentWave = 0;
    battle.liveWave = -1;
    first.Update();
    EXPECT_TRUE(first.IsSuccess()) << "wave 0 is a wave";

    // A loss whose last destroyed ship was retreating flies no end camera.
    battle.playerOver = true;
    battle.lastRetreat = true;
    FM_DestroyAllEnemies all(1);
    FM_ResistAttack hold(2);
    // Base pointers to two local missions, so that both kinds go through the same checks.
    for (FightMission* m : std::initializer_list<FightMission*>{&all, &hold}) {
        m->Initialize(&battle);
        m->Update();
        engine::Vector3 p;
        float r = 0;
        EXPECT_TRUE(m->IsFailure());
        EXPECT_FALSE(m->EndPoint(p, r)) << m->MissionId();
    }
}

// Success needs as many listed ships as the battle counts for the template, and all of them down.
TEST_F(MissionTest, DestroyTheEnemyWaitsForEveryCountedShipAndFollowsTheLastListed) {
    battle.enemies = 2;
    FM_DestroyTheEnemy m(3, 7);
    m.SetDescribe("destroy {0}");
    m.Initialize(&battle);
    EXPECT_EQ(m.ToString(), "destroy Hawk");
    Core* a = Ship("Rivalry", 7, {1, 0, 1});
    Core* b = Ship("Rivalry", 7, {5, 0, 5});
    // Same template but other sides. If either were listed, the count of two would be reached with
    // the wrong ships.
    m.Check(Ship("Client", 7));
    m.Check(Ship("SelfNeutral", 7));
    m.Check(a);
    m.Update();
    EXPECT_TRUE(a->Switch()->specialSwitch) << "a target is marked once listed";
    // One listed ship is dead, but two are counted, so the mission cannot be won before the second
    // appears.
    a->SetIsDead(true);
    m.Update();
    EXPECT_FALSE(m.IsSuccess()) << "one of two counted: the search goes on";
    m.Check(b);
    m.Update();
    EXPECT_FALSE(m.IsSuccess());
    b->SetIsDead(true);
    m.Update();
    ASSERT_TRUE(m.IsSuccess());
    engine::Vector3 p;
    float r = 0;
    ASSERT_TRUE(m.EndPoint(p, r));
    EXPECT_EQ(p, (engine::Vector3{5, 0, 5})) << "the last listed ship still exists";
    EXPECT_EQ(r, b->MaxRadius());

    // The last listed ship gone: the end camera goes to the last destroyed ship.
    FM_DestroyTheEnemy gone(3, 7);
    gone.Initialize(&battle);
    Core* c = Ship("Rivalry", 7, {1, 0, 1});
    Core* d = Ship("Rivalry", 7, {5, 0, 5});
    gone.Check(c);
    gone.Check(d);
    c->SetIsDead(true);
    // Removes the object at once, so d must not be used after this line. The mission counts a
    // vanished target as down, just like a dead one.
    engine::Object::DestroyImmediate(d->gameObject());
    gone.Update();
    ASSERT_TRUE(gone.IsSuccess());
    ASSERT_TRUE(gone.EndPoint(p, r));
    EXPECT_EQ(p, (engine::Vector3{7, 0, 7}));

    // More ships of the template than counted: the search never ends.
    battle.enemies = 1;
    FM_DestroyTheEnemy extra(3, 7);
    extra.Initialize(&battle);
    Core* e1 = Ship("Rivalry", 7);
    Core* e2 = Ship("Rivalry", 7);
    extra.Check(e1);
    extra.Check(e2);
    e1->SetIsDead(true);
    e2->SetIsDead(true);
    // Two ships are listed against one counted. The numbers do not match, so two dead targets
    // still give no success.
    extra.Update();
    EXPECT_FALSE(extra.IsSuccess());

    // The own fleet lost while the target lives: the end camera goes to the last loss.
    FM_DestroyTheEnemy lost(3, 7);
    lost.Initialize(&battle);
    // A living target away from the last loss, so the end point below shows which of the two was
    // used.
    lost.Check(Ship("Rivalry", 7, {3, 0, 3}));
    lost.Update();
    EXPECT_FALSE(lost.EndPoint(p, r)) << "undecided: no end camera";
    battle.playerOver = true;
    lost.Update();
    ASSERT_TRUE(lost.IsFailure());
    ASSERT_TRUE(lost.EndPoint(p, r));
    EXPECT_EQ(p, (engine::Vector3{7, 0, 7}));
    battle.playerOver = false;
    battle.enemies = 2;

    // A template no wave holds succeeds at once, with an error line.
    log::Capture logs;
    FM_DestroyTheEnemy missing(3, 99);
    missing.Initialize(&battle);
    EXPECT_TRUE(logs.Contains("FM_DestroyTheEnemy.Initialize : no wave holds template 99"));
    // A ship of template 7 means nothing to a mission for 99: none are counted and none are
    // listed, so nothing is left to destroy.
    missing.Check(a);
    missing.Update();
    EXPECT_TRUE(missing.IsSuccess());
}

// One short run for each of the three kinds that follow target ships, each with an outcome of its
// own on death or arrival.
TEST_F(MissionTest, RescueConvoyAndChaseEndOnTheirTargets) {
    // A rescue target that dies fails, whatever the fleet.
    FM_RescueShip rescue(4, 8);
    rescue.Initialize(&battle);
    Core* hostage = Ship("SelfNeutral", 8);
    // Has the template looked for but carries the client's tag, so its death below must not
    // matter.
    Core* own = Ship("Client", 8);
    rescue.Check(hostage);
    rescue.Check(own);
    own->SetIsDead(true);
    rescue.Update();
    EXPECT_FALSE(rescue.IsCompleted()) << "only own-side neutrals are rescued";
    hostage->SetIsDead(true);
    rescue.Update();
    EXPECT_TRUE(rescue.IsFailure());

    // Convoy: all ships within reach succeed at the location with radius 30.
    battle.neutrals = 2;
    FM_Convoy convoy(5, 8, {0, 0, 0}, 15);
    convoy.Initialize(&battle);
    Core* c1 = Ship("SelfNeutral", 8, {1, 0, 0});
    // 50 away, outside the scripted reach of 10, while the first ship at distance 1 is already
    // there.
    Core* c2 = Ship("SelfNeutral", 8, {50, 0, 0});
    convoy.Check(c1);
    convoy.Check(c2);
    EXPECT_TRUE(convoy.SearchFinished());
    convoy.Update();
    EXPECT_FALSE(convoy.IsCompleted());
    c2->transform()->SetPosition({2, 0, 0});
    convoy.Update();
    ASSERT_TRUE(convoy.IsSuccess());
    engine::Vector3 p;
    float r = 0;
    ASSERT_TRUE(convoy.EndPoint(p, r));
    EXPECT_EQ(p, (engine::Vector3{0, 0, 0}));
    // The end camera's radius after an arrival is 30, not the mission's own 15.
    EXPECT_EQ(r, 30.0f);
    battle.journal.clear();
    convoy.Render();
    convoy.UnRender();
    // The marker's cmp is 1 for a convoy and 0 for a chase; its radius comes from the ship listed
    // last.
    EXPECT_EQ(battle.journal, (Journal{"Show FM_Convoy 1 " + Text(c2->MaxRadius()), "Hide FM_Convoy"}));

    // A convoy ship destroyed as an object fails the convoy.
    FM_Convoy lost(5, 8, {0, 0, 0}, 15);
    lost.Initialize(&battle);
    Core* gone = Ship("SelfNeutral", 8, {90, 0, 0});
    lost.Check(gone);
    // One of two ships is listed, so the search is still open; a lost ship fails the convoy even
    // then.
    engine::Object::DestroyImmediate(gone->gameObject());
    lost.Update();
    EXPECT_TRUE(lost.IsFailure());

    // Chase: one enemy reaching the place fails it.
    battle.enemies = 1;
    FM_Chase chase(6, 7, {0, 0, 0}, 15);
    chase.Initialize(&battle);
    Core* runner = Ship("Rivalry", 7, {40, 0, 0});
    chase.Check(runner);
    chase.Update();
    EXPECT_FALSE(chase.IsCompleted());
    // Moves the runner from 40 to 1, within reach. The same arrival that wins a convoy loses a
    // chase.
    runner->transform()->SetPosition({1, 0, 0});
    chase.Update();
    ASSERT_TRUE(chase.IsFailure());
    ASSERT_TRUE(chase.EndPoint(p, r));
    EXPECT_EQ(r, 30.0f);
    battle.journal.clear();
    chase.Render();
    chase.UnRender();
    EXPECT_EQ(battle.journal, (Journal{"Show FM_Chase 0 " + Text(runner->MaxRadius()), "Hide FM_Chase"}));
}

// A rescue marks its targets; a dead one fails with the end camera at the last loss, a gone one
// does not fail.
TEST_F(MissionTest, ARescueFailsOnADeadTargetOnly) {
    FM_RescueShip rescue(4, 8);
    rescue.Initialize(&battle);
    Core* hostage = Ship("SelfNeutral", 8);
    Core* other = Ship("SelfNeutral", 8);
    rescue.Check(hostage);
    rescue.Check(other);
    // Destroyed without having been marked dead, so the update meets a target that no longer
    // exists.
    engine::Object::DestroyImmediate(other->gameObject());
    rescue.Update();
    EXPECT_TRUE(hostage->Switch()->specialSwitch);
    EXPECT_FALSE(rescue.IsFailure()) << "a target gone as an object is no failure";
    hostage->SetIsDead(true);
    rescue.Update();
    ASSERT_TRUE(rescue.IsFailure());
    engine::Vector3 p;
    float r = 0;
    ASSERT_TRUE(rescue.EndPoint(p, r));
    // The end camera goes to the last loss and not to the hostage itself.
    EXPECT_EQ(p, (engine::Vector3{7, 0, 7}));
}

// The convoy: who is listed, what each update does to the listed ships, and where the end camera
// goes when one of them is lost.
TEST_F(MissionTest, AConvoyLeadsItsShipsAndFailsOnTheFirstLoss) {
    battle.neutrals = 2;
    const engine::Vector3 place{5, 0, 5};
    FM_Convoy convoy(5, 8, place, 15);
    convoy.Initialize(&battle);
    Core* big = Ship("SelfNeutral", 8, place, {40, 4, 40}); // already there
    Core* small = Ship("SelfNeutral", 8, {300, 0, 0});
    // The radius checks below tell the two ships apart only if their radii differ.
    ASSERT_NE(big->MaxRadius(), small->MaxRadius());
    // The client's ship shares template 8. Were it listed, the search would already be finished at
    // two after the next Check.
    convoy.Check(Ship("Client", 8));
    convoy.Check(big);
    EXPECT_EQ(convoy.ConvoyRadius(), big->MaxRadius()) << "a picked ship sets the marker's radius";
    EXPECT_FALSE(convoy.SearchFinished());
    convoy.Update();
    EXPECT_FALSE(convoy.IsCompleted()) << "one of two: no success yet, though it is there";
    EXPECT_TRUE(big->Switch()->specialSwitch);
    // The order to move is given even while the search is still open.
    EXPECT_EQ(big->GetMoveTarget(), place) << "sent to the location";
    convoy.Check(small);
    ASSERT_TRUE(convoy.SearchFinished());
    // The ship picked last sets the radius, although the earlier one is larger.
    EXPECT_EQ(convoy.ConvoyRadius(), small->MaxRadius());

    battle.journal.clear();
    convoy.Update();
    // Both questions are asked as jumps with the convoy's radius of 15.
    EXPECT_EQ(battle.journal, (Journal{"Arrive true 15", "Arrive true 15"})) << "every ship is asked";
    EXPECT_EQ(convoy.ConvoyRadius(), small->MaxRadius());
    big->transform()->SetPosition({300, 0, 0}); // the first listed away, the second there
    small->transform()->SetPosition(place);
    battle.journal.clear();
    convoy.Update();
    // One ship that is not there does not cut the round short. Stopping early would leave later
    // ships unasked, and in the real battle the question also carries the jump.
    EXPECT_EQ(battle.journal, (Journal{"Arrive true 15", "Arrive true 15"})) << "asked after one that is not there";
    EXPECT_FALSE(convoy.IsCompleted());
    big->transform()->SetPosition(place);
    // Swaps the places so that the ship about to die, listed last, is away from the goal and its
    // position is recognizable in the end point.
    small->transform()->SetPosition({300, 0, 0});

    small->SetIsDead(true);
    convoy.Update();
    ASSERT_TRUE(convoy.IsFailure()) << "a dead convoy ship fails";
    // The radius follows living ships only, so with the small one dead it returns to the big
    // one's.
    EXPECT_EQ(convoy.ConvoyRadius(), big->MaxRadius()) << "the last living ship's radius";
    engine::Vector3 p;
    float r = 0;
    ASSERT_TRUE(convoy.EndPoint(p, r));
    // A dead ship's object still exists, so its position can be used; compare the vanished ship
    // further down.
    EXPECT_EQ(p, (engine::Vector3{300, 0, 0})) << "at the last listed ship";
    EXPECT_EQ(r, small->MaxRadius());

    // More ships than counted: the search never ends.
    battle.neutrals = 1;
    FM_Convoy crowded(5, 8, place, 15);
    crowded.Initialize(&battle);
    crowded.Check(Ship("SelfNeutral", 8));
    crowded.Check(Ship("SelfNeutral", 8));
    // Two listed against one counted: the search needs the exact number.
    EXPECT_FALSE(crowded.SearchFinished());

    // A ship gone as an object: the end camera at the last loss.
    FM_Convoy lost(5, 8, place, 15);
    lost.Initialize(&battle);
    Core* gone = Ship("SelfNeutral", 8, {90, 0, 0});
    lost.Check(gone);
    engine::Object::DestroyImmediate(gone->gameObject());
    lost.Update();
    ASSERT_TRUE(lost.IsFailure());
    ASSERT_TRUE(lost.EndPoint(p, r));
    EXPECT_EQ(p, (engine::Vector3{7, 0, 7}));
    // Both values come from the battle, 11 being the radius it gives for the last destroyed ship.
    EXPECT_EQ(r, 11.0f);
}

// The chase: who is chased, what each update does to the chased ships, and how it ends.
TEST_F(MissionTest, AChaseFailsOnAnyArrivalAndSucceedsOnceEveryShipIsDown) {
    battle.enemies = 2;
    const engine::Vector3 place{5, 0, 5};
    FM_Chase chase(6, 7, place, 15);
    chase.Initialize(&battle);
    Core* big = Ship("Rivalry", 7, {200, 0, 0}, {40, 4, 40});
    Core* small = Ship("Rivalry", 7, {300, 0, 0});
    ASSERT_NE(big->MaxRadius(), small->MaxRadius());
    // A neutral with the chased template; only rivals may be listed.
    chase.Check(Ship("SelfNeutral", 7));
    chase.Check(big);
    EXPECT_EQ(chase.ChaseRadius(), big->MaxRadius());
    EXPECT_FALSE(chase.SearchFinished());
    big->SetIsDead(true);
    battle.journal.clear();
    chase.Update();
    // All listed ships are dead, but one of two is listed. Success has to wait for the second.
    EXPECT_FALSE(chase.IsCompleted()) << "the search goes on";
    EXPECT_TRUE(battle.journal.empty()) << "a dead ship is not asked";
    // Revived so that both ships are alive and asked in the update below.
    big->SetIsDead(false);
    chase.Check(small);
    ASSERT_TRUE(chase.SearchFinished());
    EXPECT_EQ(chase.ChaseRadius(), small->MaxRadius());
    chase.Update();
    EXPECT_TRUE(small->Switch()->specialSwitch);
    EXPECT_EQ(small->GetMoveTarget(), place);
    // Both living ships are asked in one update, as jumps with the chase's radius of 15.
    EXPECT_EQ(battle.journal, (Journal{"Arrive true 15", "Arrive true 15"}));
    EXPECT_FALSE(chase.IsCompleted());

    // The big one arrives while the small one does not: any arrival fails.
    big->transform()->SetPosition({1, 0, 0});
    // Killed so that the other ship is the last one alive. It stands about 6.4 from the place,
    // inside the reach of 10.
    small->SetIsDead(true);
    chase.Update();
    EXPECT_EQ(chase.ChaseRadius(), big->MaxRadius()) << "the last living ship's radius";
    ASSERT_TRUE(chase.IsFailure());
    engine::Vector3 p;
    float r = 0;
    ASSERT_TRUE(chase.EndPoint(p, r));
    // After an arrival the camera looks at the place itself, not at the ship standing near it.
    EXPECT_EQ(p, place);
    EXPECT_EQ(r, 30.0f);

    // Every chased ship dead or gone: success, the end camera at the last listed one.
    FM_Chase down(6, 7, place, 15);
    down.Initialize(&battle);
    Core* first = Ship("Rivalry", 7, {200, 0, 0});
    Core* last = Ship("Rivalry", 7, {300, 0, 0});
    down.Check(first);
    down.Check(last);
    first->SetIsDead(true);
    down.Update();
    EXPECT_FALSE(down.IsSuccess()) << "one still flies";
    last->SetIsDead(true);
    down.Update();
    ASSERT_TRUE(down.IsSuccess());
    ASSERT_TRUE(down.EndPoint(p, r));
    // The last listed ship is dead but its object remains, so its position and radius are used.
    EXPECT_EQ(p, (engine::Vector3{300, 0, 0}));
    EXPECT_EQ(r, last->MaxRadius());

    FM_Chase gone(6, 7, place, 15);
    gone.Initialize(&battle);
    Core* g1 = Ship("Rivalry", 7, {200, 0, 0});
    Core* g2 = Ship("Rivalry", 7, {300, 0, 0});
    gone.Check(g1);
    gone.Check(g2);
    g1->SetIsDead(true);
    // A dead ship and a vanished one together count as all down; only the end point tells the two
    // cases apart.
    engine::Object::DestroyImmediate(g2->gameObject());
    gone.Update();
    ASSERT_TRUE(gone.IsSuccess());
    ASSERT_TRUE(gone.EndPoint(p, r));
    EXPECT_EQ(p, (engine::Vector3{7, 0, 7})) << "the last listed ship is gone: the last loss";

    battle.enemies = 1;
    FM_Chase crowded(6, 7, place, 15);
    crowded.Initialize(&battle);
    crowded.Check(Ship("Rivalry", 7));
    crowded.Check(Ship("Rivalry", 7));
    EXPECT_FALSE(crowded.SearchFinished());
}

// With its targets still out of reach, each kind ends on the battle's own tests; the end camera
// flies to the last destroyed ship unless that ship was retreating (the escape flies there anyway),
// and not at all when time runs out.
TEST_F(MissionTest, TheTargetKindsEndOnTheBattleTestsWithTheEndCameraAtTheLastLoss) {
    // Each value names one state of the battle, translated into the four flags at the top of the
    // loop.
    enum Battle { PlayerLost, PlayerLostRetreating, TimeUp, RivalsGone };
    struct Case {
        std::int32_t kind;
        Battle battle;
        bool success, failure, endCamera;
    } cases[] = {
        {3, PlayerLost, false, true, true}, {3, PlayerLostRetreating, false, true, false},
        {3, TimeUp, false, true, false},    {3, RivalsGone, false, false, false},
        {4, PlayerLost, false, true, true}, {4, PlayerLostRetreating, false, true, false},
        {4, TimeUp, false, true, false},    {4, RivalsGone, true, false, true},
        {5, PlayerLost, false, true, true}, {5, PlayerLostRetreating, false, true, false},
        {5, TimeUp, false, true, false},    {5, RivalsGone, false, false, false},
        {6, PlayerLost, false, true, true}, {6, PlayerLostRetreating, false, true, false},
        {6, TimeUp, false, true, false},    {6, RivalsGone, false, false, false},
        {7, PlayerLost, false, true, true}, {7, PlayerLostRetreating, false, true, true},
        {7, TimeUp, false, true, false},    {7, RivalsGone, false, false, false},
    };
    battle.enemies = battle.neutrals = 2; // one of two spawned: the search goes on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.battle));
        // All four flags are written for each case, so nothing carries over from the one before.
        battle.playerOver = c.battle == PlayerLost || c.battle == PlayerLostRetreating;
        battle.lastRetreat = c.battle == PlayerLostRetreating;
        battle.timeOver = c.battle == TimeUp;
        battle.rivalsOver = c.battle == RivalsGone;
        std::unique_ptr<FightMission> m;
        const engine::Vector3 far{500, 0, 500};
        switch (c.kind) {
        case 3:
            m = std::make_unique<FM_DestroyTheEnemy>(3, 7);
            break;
        case 4:
            m = std::make_unique<FM_RescueShip>(4, 8);
            break;
        case 5:
            m = std::make_unique<FM_Convoy>(5, 8, engine::Vector3{}, 15);
            break;
        case 6:
            m = std::make_unique<FM_Chase>(6, 7, engine::Vector3{}, 15);
            break;
        // The remaining kind is 7, the escape, with a single point at the origin.
        default:
            m = std::make_unique<FM_Escape>(7, false, std::vector<engine::Vector3>{{0, 0, 0}}, 5);
        }
        m->Initialize(&battle);
        // Every mission is offered the same three ships, and each lists only those that fit its
        // side and template.
        m->Check(Ship("Rivalry", 7, far));
        m->Check(Ship("SelfNeutral", 8, far));
        m->Check(Ship("Client", 1, far));
        // Lets the escape look at its point once; the other kinds do not need the time.
        engine::Engine::Step(0.3f);
        m->Update();
        EXPECT_EQ(m->IsSuccess(), c.success);
        EXPECT_EQ(m->IsFailure(), c.failure);
        engine::Vector3 p{-1, -1, -1};
        float r = -1;
        // The sole success in the table is a rescue with the rivals gone. Time running out fails
        // all five kinds without an end camera.
        ASSERT_EQ(m->EndPoint(p, r), c.endCamera);
        if (c.endCamera) {
            EXPECT_EQ(p, (engine::Vector3{7, 0, 7}));
            EXPECT_EQ(r, 11.0f);
        }
    }
}

// Who escapes (the client's ships, the marker as wide as the widest), when the points are looked
// at (strictly after 0.25 s, the interval restarting from zero), and that a point reached by one
// ship asks no other.
TEST_F(MissionTest, EscapeListsTheClientsShipsAndLooksEveryQuarterSecond) {
    FM_Escape escape(7, false, {{0, 0, 0}}, 5);
    escape.Initialize(&battle);
    Core* big = Ship("Client", 1, {300, 0, 0}, {40, 4, 40});
    Core* small = Ship("Client", 1, {300, 0, 0});
    // Stands on the point with the widest box. If it were listed, the radius would be its own and
    // the point would be reached at once.
    Core* friendly = Ship("Friend", 1, {0, 0, 0}, {80, 4, 80});
    escape.Check(big);
    escape.Check(small);
    escape.Check(friendly);
    EXPECT_EQ(escape.EscapeRadius(), big->MaxRadius());
    // Time passes before the update, so the update sees the new frame. Steps of 0.125 are exact in
    // binary, which makes two of them exactly 0.25.
    const auto tick = [&](float dt) {
        engine::Engine::Step(dt);
        escape.Update();
    };
    tick(0.125f);
    tick(0.125f);
    EXPECT_TRUE(battle.journal.empty()) << "0.25 s is not past the interval";
    tick(0.125f);
    // The third tick brings 0.375 s, past the interval; both client ships are asked, and neither
    // is there.
    EXPECT_EQ(battle.journal, (Journal{"Arrive false 5", "Arrive false 5"})) << "the friend is not asked";
    battle.journal.clear();
    tick(0.125f);
    tick(0.125f);
    // Had the surplus 0.125 s been kept, these two ticks would come to 0.375 s and the ships would
    // have been asked again.
    EXPECT_TRUE(battle.journal.empty()) << "the interval starts again from zero";

    big->transform()->SetPosition({0, 0, 0});
    small->transform()->SetPosition({0, 0, 0});
    tick(0.125f);
    // Both ships stand on the point, but the first answer settles it: the marker is hidden and the
    // second ship is not asked.
    EXPECT_EQ(battle.journal, (Journal{"Arrive false 5", "Hide FM_Escape_0"})) << "one arrival is enough";

    // Once every point is reached the loss tests wait, and success comes when the 2.5 s of delay
    // are down to zero.
    battle.playerOver = true;
    int updates = 1; // the one that found the point already counted its frame
    while (!escape.IsCompleted() && updates < 40) {
        tick(0.125f);
        ++updates;
    }
    EXPECT_TRUE(escape.IsSuccess());
    EXPECT_FALSE(escape.IsFailure());
    // 2.5 s in steps of 0.125 s is 20 updates, counting the one that found the point.
    EXPECT_EQ(updates, 20);
    battle.playerOver = false;

    FM_Escape nowhere(7, false, {}, 5);
    nowhere.Initialize(&battle);
    nowhere.Check(big);
    // 40 steps make 5 s, twice the delay, so an escape that wrongly took an empty list as reached
    // would have succeeded.
    for (int i = 0; i < 40; ++i) {
        engine::Engine::Step(0.125f);
        nowhere.Update();
    }
    EXPECT_FALSE(nowhere.IsSuccess()) << "no point to reach: never done";
}

TEST_F(MissionTest, EscapeSucceedsTwoAndAHalfSecondsAfterTheLastPointIsFound) {
    FM_Escape escape(7, false, {{0, 0, 0}, {100, 0, 0}}, 5);
    escape.Initialize(&battle);
    Core* ship = Ship("Client", 1, {0, 0, 0});
    escape.Check(ship);
    // Rendered after Check so that the radius is known. Each point gets its own numbered marker.
    escape.Render();
    EXPECT_EQ(battle.journal, (Journal{"Show FM_Escape_0 1 " + Text(ship->MaxRadius()),
                                       "Show FM_Escape_1 1 " + Text(ship->MaxRadius())}));
    battle.journal.clear();
    const auto tick = [&](float dt) {
        engine::Engine::Step(dt);
        escape.Update();
    };
    tick(0.2f);
    EXPECT_TRUE(battle.journal.empty()) << "not examined before 0.25 s";
    tick(0.1f);
    // One look goes through both points: the first is reached and hidden, the second is asked and
    // stays open.
    EXPECT_EQ(battle.journal, (Journal{"Arrive false 5", "Hide FM_Escape_0", "Arrive false 5"}));
    ship->transform()->SetPosition({100, 0, 0});
    // Three ticks of 0.1 s pass the interval once more, and the ship now stands on the second
    // point.
    for (int i = 0; i < 3; ++i) {
        tick(0.1f);
    }
    // The second point was found at the examination 0.3 s later; 2.5 s of battle time after it:
    float waited = 0.0f;
    while (!escape.IsSuccess() && waited < 5.0f) {
        tick(0.1f);
        waited += 0.1f;
    }
    // The update that found the point has already used up 0.1 s of the delay, so about 2.4 s
    // remain. The tolerance allows one tick either way, since 0.1 is not exact in binary.
    EXPECT_NEAR(waited, 2.5f - 0.1f, 0.11f);
    EXPECT_TRUE(escape.IsSuccess());
}

} // namespace
} // namespace vor::test
