// The scene root's side counters and army lists, its routing and queries, the side managers'
// wave tests and spawn hooks, the falling stones and the pressure-touch manager.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/core/EnemyManager.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/FightSoundManager.h"
#include "battle/core/ForceTouch.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/core/Selection.h"
#include "battle/core/SpecialManager.h"
#include "battle/rules/Aux.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/ObstacleData.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/WaveData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/ships/SyncController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/ObstacleSkill.h"
#include "battle/units/skills/SkillFactory.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/input/Input.h"
#include "platform/log/Log.h"
#include "resources/pools/PoolManager.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Fixture shared by the tests here. SetUp leaves a built scene root with one frame run and the
// battle clock at normal speed; a test then fills `battle` and its ships by hand. Outgoing calls
// are caught by hook::Scoped objects, whose lambdas answer for the hooked function while they are
// in scope, so a test sees which call was made and chooses its result.
class FleetTest : public SceneRootTest {
protected:
    // The order matters: the root must exist before a frame can run, and the managers are looked
    // up through the root. A test that needs waves or stones adds them after this, so the first
    // frame runs without them.
    void SetUp() override {
        SceneRootTest::SetUp();
        MakeRoot();
        Step();                      // the managers' first frame
        FightTime::timeScale = 1.0f; // no connection in tests: the battle clock is started by hand
        // These are borrowed pointers: the managers belong to the root's battle, and the fixture
        // does not free them.
        player = root->GetBattleManager<PlayerManager>();
        enemy = root->GetBattleManager<EnemyManager>();
        neutral = root->GetBattleManager<NeutralManager>();
    }
    // A ship of the side (the record's tag is the object's), as a spawner builds it.
    Core* Tagged(const char* tag, std::int32_t templateId = 1, engine::Vector3 at = {}, float size = 20.0f) {
        // The ship is only built here, it joins no list and moves no counter. A test decides how
        // it enters: root->AddSpaceship takes it in directly, while OnSpawn of a side manager goes
        // through that side's spawn hook.
        auto* go = engine::GameObject::Create("ship");
        // The collider goes on before Build because the ship's radius follows from it: a size of
        // 200 gives a MaxRadius of 100 in the arrival test, so the default 20 makes a small ship.
        go->AddComponent<engine::BoxCollider>()->size = {size, 4, size};
        go->transform()->SetPosition(at);
        Core* core = go->AddComponent<Core>();
        auto record = std::make_shared<SpaceshipData>();
        record->templateId = templateId;
        record->objectTag = tag;
        // Full hit points of 100 let the ship start alive; tests that need a dead one call
        // SetIsDead themselves.
        record->maxHp = 100;
        record->SetCurHp(100);
        core->Build(root, record, "", battle.warRange);
        return core;
    }
    // Builds a wave description, not ships: each pair becomes one record with a template id and an
    // index, the two values by which the wave queries match records to ships. Names, models and
    // the release conditions keep their defaults, and Wave({}) gives a wave without records.
    std::shared_ptr<WaveData> Wave(std::vector<std::pair<std::int32_t, std::int32_t>> templatesAndIndexes) {
        auto wave = std::make_shared<WaveData>();
        for (auto [templateId, index] : templatesAndIndexes) {
            auto record = std::make_shared<SpaceshipData>();
            record->templateId = templateId;
            record->index = index;
            wave->AddSpaceship(record);
        }
        return wave;
    }
    // Valid while the root's battle objects live. The teardown test destroys the player and enemy
    // managers' objects itself and must not use the matching pointer afterwards.
    PlayerManager* player = nullptr;
    EnemyManager* enemy = nullptr;
    NeutralManager* neutral = nullptr;
};

// Runs one ship of each of the five tags through AddSpaceship and RemoveSpaceship, then a
// retreating client ship, then a ship lost after the mission completed. The parts share one root,
// so the later counter values include the ships of the earlier parts.
TEST_F(FleetTest, TakingInAndLosingShipsMovesTheSideCountersAndLists) {
    // One row per tag. The pointers to members name the counter pair the tag must move, so one
    // loop body checks all sides; enemyList tells which of the two live lists must hold the ship.
    struct Side {
        const char* tag;
        std::int32_t FightData::*total;
        std::int32_t FightData::*destroyed;
        bool enemyList;
    } sides[] = {
        {"Client", &FightData::total_OneSelfSpaceship_InWar, &FightData::destroyed_OneSelfSpaceship_InWar, false},
        {"Friend", &FightData::total_OneSelfSpaceship_InWar, &FightData::destroyed_OneSelfSpaceship_InWar, false},
        {"SelfNeutral", &FightData::total_SelfNeturalSpaceship_InWar, &FightData::destroyed_SelfNeturalSpaceship_InWar,
         false},
        {"Rivalry", &FightData::total_RivalrySpaceship_InWar, &FightData::destroyed_RivalrySpaceship_InWar, true},
        {"RivalryNeutral", &FightData::total_RivalryNeturalSpaceship_InWar,
         &FightData::destroyed_RivalryNeturalSpaceship_InWar, true},
    };
    Journal told;
    hook::Scoped<&GameProxy::NoticeAddSpaceship> added([&](GameProxy*, Core*) { told.push_back("added"); });
    hook::Scoped<&GameProxy::NoticeRemoveSpaceship> removed([&](GameProxy*, Core*) { told.push_back("removed"); });
    for (const Side& s : sides) {
        SCOPED_TRACE(s.tag);
        told.clear();
        // The total is compared with its value before the call because Client and Friend share one
        // counter: Client takes it from 0 to 1, Friend from 1 to 2.
        const std::int32_t before = battle.*s.total;
        Core* ship = Tagged(s.tag);
        root->AddSpaceship(ship);
        EXPECT_EQ(battle.*s.total, before + 1);
        // The own side's list is reached by asking for the opposition of a Rivalry object. That
        // object is built only for its tag and is not taken in, so it changes no list.
        const CoreList& side =
            s.enemyList ? root->GetEnemyArmy() : root->GetOppositionArmy(Tagged("Rivalry")->gameObject());
        EXPECT_EQ(side.back().get(), ship);
        root->RemoveSpaceship(ship);
        // Friend comes second on the counter it shares with Client, so it reads 2 after its loss;
        // each other tag reads 1.
        EXPECT_EQ(battle.*s.destroyed, 1 + (std::string(s.tag) == "Friend" ? 1 : 0));
        // A lost ship is appended to the list of the dead, so the most recent loss stands at its
        // back.
        EXPECT_EQ(root->GetAllDeathArmy().back().get(), ship);
        EXPECT_TRUE(std::none_of(side.begin(), side.end(), [ship](const auto& e) { return e.get() == ship; }))
            << "the lost ship leaves its side's list";
        EXPECT_EQ(told, (Journal{"added", "removed"}));
    }
    // The client counter is narrower than the shared own-side one: of the five ships only the one
    // tagged Client raised it.
    EXPECT_EQ(battle.total_ClientSpaceship_InWar, 1);
    EXPECT_TRUE(root->GetAllArmy(false).empty());

    // A retreating client ship raises both client counters; its place is the last destroyed.
    Core* retreating = Tagged("Client", 1, {40, 0, 30});
    // The flag is set before the ship is removed, since the removal decides whether the loss
    // counts as a retreat.
    retreating->Properties()->isRetreating = true;
    root->AddSpaceship(retreating);
    root->RemoveSpaceship(retreating);
    // Two by now: the Client ship of the loop and this one. A retreat therefore counts as
    // destroyed as well, while the retreat counter holds only this ship.
    EXPECT_EQ(battle.destroyed_ClientSpaceship_InWar, 2);
    EXPECT_EQ(battle.retreat_ClientSpaceship_Inwar, 1);
    EXPECT_EQ(root->GetLastDestorySpaceship(), (engine::Vector3{40, 0, 30}));
    EXPECT_EQ(root->GetLastDestorySpaceshipRadius(), retreating->MaxRadius());
    EXPECT_GT(root->GetLastDestorySpaceshipRadius(), 0.0f);
    EXPECT_TRUE(root->GetLastDestorySpaceshipRetreat());

    // Once the objective completed, the last destroyed ship is frozen.
    auto* missions = root->gameObject()->GetComponent<FightMissionSystem>();
    // Brings the mission system to completion by starting a mission and interrupting it with true.
    // Completion shows only after frames have run, hence the two steps and the assertion before
    // the rest is judged.
    missions->SetEnabled(true);
    MissionDef def;
    missions->InitMission(&def, root, nullptr);
    missions->StartMission();
    missions->InterruptMission(true);
    Step();
    Step();
    ASSERT_TRUE(missions->IsCompleted());
    // This ship is lost at (-5, 0, -5), but the recorded place must stay at the (40, 0, 30) of the
    // retreating ship.
    Core* late = Tagged("Rivalry", 1, {-5, 0, -5});
    root->AddSpaceship(late);
    root->RemoveSpaceship(late);
    EXPECT_EQ(root->GetLastDestorySpaceship(), (engine::Vector3{40, 0, 30}));
}

// Checks the limit from both sides: classes 0 and 6 are registered with the overlap correction, 7
// and 9 are not. The tags differ from row to row to show that the class decides and not the side.
TEST_F(FleetTest, ShipsUpToClassSixAreCorrectedForOverlapWhileTheyAreInTheBattle) {
    const OverlapCorrectionManager& overlap = FightRoot::OverlapCorrection();
    // Looks for the ship by address among the correction's entries, so it tells whether this very
    // ship is registered and not just one like it.
    const auto registered = [&](const Core* core) {
        return std::any_of(overlap.Entries().begin(), overlap.Entries().end(),
                           [core](const OverlapCorrectionManager::OverlapC& e) { return e.core.get() == core; });
    };
    const struct {
        const char* tag;
        std::int32_t shipClass;
        bool corrected;
    } cases[] = {{"Client", 0, true}, {"Rivalry", 6, true}, {"RivalryNeutral", 7, false}, {"SelfNeutral", 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Core* ship = Tagged(c.tag);
        // The class has to be set before AddSpaceship, because the registration is decided when
        // the ship is taken in; Tagged leaves the record's default.
        ship->Data()->subType = c.shipClass;
        root->AddSpaceship(ship);
        EXPECT_EQ(registered(ship), c.corrected);
        // The ship is removed within the row, so no entry is carried into the next one; for
        // classes 7 and 9 the removal must cope with a ship that was not registered.
        root->RemoveSpaceship(ship);
        EXPECT_FALSE(registered(ship)) << "a lost ship leaves the correction";
    }
}

// Each order called on the root must arrive at GameProxy as exactly one request with the right
// arguments. The hooks write a line per request, and comparing the whole journal catches a second
// or a wrong request as well as a lost one.
TEST_F(FleetTest, ShipOrdersAndTheSpeedButtonReachTheFacadesRequests) {
    Journal sent;
    Core* ship = Tagged("Client");
    Core* other = Tagged("Rivalry");
    SkillData skill;
    // Turns an address into a word for the journal by comparison alone. Anything unknown, null
    // included, reads "none", which is how the missing AI ship of ChangeAttackTarget shows up.
    const auto who = [&](const void* p) -> std::string {
        return p == ship ? "ship" : p == other ? "other" : p == &skill ? "skill" : "none";
    };
    hook::Scoped<&GameProxy::LogicRequestSwtichEngine> engineOrder(
        [&](GameProxy*, Core* c) { sent.push_back("engine " + who(c)); });
    hook::Scoped<&GameProxy::LogicRequestSwtichSelfDiscipline> disciplineOrder(
        [&](GameProxy*, Core* c) { sent.push_back("discipline " + who(c)); });
    hook::Scoped<&GameProxy::LogicRequestTriggerSkillBuff> buff(
        [&](GameProxy*, ShipCore* r, SkillData* s, ShipCore* t) {
            sent.push_back("buff " + who(r) + " " + who(s) + " " + who(t));
        });
    hook::Scoped<&GameProxy::LogicRequestCahangeBattleSpeed> speed(
        [&](GameProxy*, float v) { sent.push_back("speed " + Text(v)); });
    hook::Scoped<&GameProxy::LogicRequestChangeAttackTarget> target(
        [&](GameProxy*, Core* c, ShipCore* t, ShipCore* ai) {
            sent.push_back("target " + who(c) + " " + who(t) + " " + who(ai));
        });
    const struct {
        std::function<void()> call;
        const char* expected;
    } cases[] = {
        {[&] { root->SwtichEngine(ship); }, "engine ship"},
        {[&] { root->SwtichSelfDiscipline(other); }, "discipline other"},
        // The target comes first here, the releaser first at the façade.
        {[&] { root->TriggerSkillBuff(other, &skill, ship); }, "buff ship skill other"},
        {[&] { root->ChangeBattleSpeed(2.0f); }, "speed 2.000000"},
        {[&] { root->ChangeAttackTarget(ship, other, nullptr); }, "target ship other none"},
    };
    // Running the calls from a table keeps the expected line beside each call and lets it serve as
    // the trace label when a row fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        sent.clear();
        c.call();
        EXPECT_EQ(sent, Journal{c.expected});
    }
}

// Skill objects, drones, effects and devices are handed on, never used, by the routes: any
// distinct address stands for one.
template <class T> T* Stand(int& slot) {
    // The result may be compared and passed on, but not dereferenced: there is only an int behind
    // it.
    return reinterpret_cast<T*>(&slot);
}

// Covers the root's plain routes, one call and one journal line each. All hooks stay active
// through all rows, so a route that called a second notice would leave two lines and fail.
TEST_F(FleetTest, EveryRouteHandsItsArgumentsToItsFacadeNotice) {
    Journal sent;
    Core* ship = Tagged("Client");
    // Four separate ints, because each pointer made from them must have its own address; two
    // sharing a slot would both be reported under the name tested first.
    int a = 0, b = 0, c = 0, d = 0;
    AbstractSkill* skill = Stand<AbstractSkill>(a);
    UAVCore* drone = Stand<UAVCore>(b);
    BaseEffect* effect = Stand<BaseEffect>(c);
    DeviceData* device = Stand<DeviceData>(d);
    const auto who = [&](const void* p) -> std::string {
        return p == ship      ? "ship"
               : p == skill   ? "skill"
               : p == drone   ? "drone"
               : p == effect  ? "effect"
               : p == device  ? "device"
               : p == nullptr ? "none"
                              : "other";
    };
    hook::Scoped<&GameProxy::NoticeAddSkill> addSkill(
        [&](GameProxy*, AbstractSkill* s) { sent.push_back("add " + who(s)); });
    hook::Scoped<&GameProxy::NoticeRemoveSkill> removeSkill(
        [&](GameProxy*, AbstractSkill* s) { sent.push_back("remove " + who(s)); });
    hook::Scoped<&GameProxy::NoticeAddUav> addUav([&](GameProxy*, UAVCore* u) { sent.push_back("add " + who(u)); });
    hook::Scoped<&GameProxy::NoticeRemoveUav> removeUav(
        [&](GameProxy*, UAVCore* u) { sent.push_back("remove " + who(u)); });
    hook::Scoped<&GameProxy::NoticeAddEffect> addEffect(
        [&](GameProxy*, BaseEffect* e, std::int32_t n, BuffAction act, std::int32_t param) {
            sent.push_back("add " + who(e) + " " + Text(n) + " " + Text(act) + " " + Text(param));
        });
    hook::Scoped<&GameProxy::NoticeRemoveEffect> removeEffect(
        [&](GameProxy*, BaseEffect* e) { sent.push_back("remove " + who(e)); });
    hook::Scoped<&GameProxy::NoticeFireShield> shield(
        [&](GameProxy*, Core* s, bool force) { sent.push_back("shield " + who(s) + " " + Text(force)); });
    hook::Scoped<&GameProxy::NoticeCancelShield> cancel(
        [&](GameProxy*, Core* s) { sent.push_back("cancel " + who(s)); });
    hook::Scoped<&GameProxy::NoticeFireDrone> launch(
        [&](GameProxy*, Core* s, std::int32_t i) { sent.push_back("drone " + who(s) + " " + Text(i)); });
    // HintSkill takes the show flag, the ship and the device, while the notice has a sync flag in
    // front. The row calling it with false expects "true false": the route itself supplies sync as
    // true.
    hook::Scoped<&GameProxy::NoticeHintSkill> hint([&](GameProxy*, bool sync, bool show, Core* s, DeviceData* dv) {
        sent.push_back("hint " + Text(sync) + " " + Text(show) + " " + who(s) + " " + who(dv));
    });
    // The cast picks the overload taking a ship and a device, since the bare name of an overloaded
    // member cannot serve as a template argument.
    hook::Scoped<static_cast<void (GameProxy::*)(Core*, DeviceData*)>(&GameProxy::NoticeFireSkill)> fire(
        [&](GameProxy*, Core* s, DeviceData* dv) { sent.push_back("fire " + who(s) + " " + who(dv)); });
    hook::Scoped<&GameProxy::NoticeAiAction> ai(
        [&](GameProxy*, Core* s, std::int32_t id) { sent.push_back("ai " + who(s) + " " + Text(id)); });
    hook::Scoped<&GameProxy::NoticeTriggerCharacter> trait([&](GameProxy*, std::int32_t id, std::int32_t i,
                                                               std::int32_t t, Core* s, const std::string& p,
                                                               const std::string& p2) {
        sent.push_back("trait " + Text(id) + " " + Text(i) + " " + Text(t) + " " + who(s) + " " + p + " " + p2);
    });
    hook::Scoped<&GameProxy::NoticeMissionDes> mission(
        [&](GameProxy*, const std::string& text) { sent.push_back("mission " + text); });
    hook::Scoped<&GameProxy::NoticeUavMuzzleShoot> uavMuzzle(
        [&](GameProxy*, UAVCore* u, engine::Transform*, DeviceData* dv, BaseCore* t) {
            sent.push_back("uav muzzle " + who(u) + " " + who(dv) + " " + who(t));
        });
    // Returns false so that the row can check that MuzzleFire hands the notice's answer back to
    // its caller; the seed type below is checked in the same way.
    hook::Scoped<&GameProxy::NoticeMuzzleShoot> muzzle(
        [&](GameProxy*, Core* s, engine::Transform*, DeviceData* dv, BaseCore* t) {
            sent.push_back("muzzle " + who(s) + " " + who(dv) + " " + who(t));
            return false;
        });
    hook::Scoped<&GameProxy::LogicRequestRandomSeedType> seed([&](GameProxy*, std::int64_t id) {
        sent.push_back("seed " + Text(id));
        return SeedType::Rivalry;
    });
    hook::Scoped<&GameProxy::LogicRequestShipRetreat> retreat(
        [&](GameProxy*, Core* s) { sent.push_back("retreat " + who(s)); });
    hook::Scoped<&GameProxy::LogicRequestSwtichAIType> aiType(
        [&](GameProxy*, Core* s, AiType t) { sent.push_back("ai type " + who(s) + " " + Text(t)); });
    // This route ends at the sound manager and not at the façade. It passes the game object, so
    // the hook compares that with the ship's object before it writes "ship".
    hook::Scoped<&FightSoundManager::TryPlay> sound([&](FightSoundManager*, engine::GameObject* go) {
        sent.push_back("sound " + who(go == ship->gameObject() ? ship : nullptr));
    });
    // Enum values are written as numbers in the expected lines: BuffAction::Normal reads 2 and
    // AiType::Caution reads 1. Renumbering either enum changes these texts.
    const struct {
        std::function<void()> call;
        const char* expected;
    } cases[] = {
        {[&] { root->AddSkill(skill); }, "add skill"},
        {[&] { root->RemoveSkill(skill); }, "remove skill"},
        {[&] { root->AddUav(drone); }, "add drone"},
        {[&] { root->RemoveUav(drone); }, "remove drone"},
        {[&] { root->AddEffect(effect, 3, BuffAction::Normal, 4); }, "add effect 3 2 4"},
        {[&] { root->RemoveEffect(effect); }, "remove effect"},
        {[&] { root->ReleaseShield(ship, true); }, "shield ship true"},
        {[&] { root->CancelShield(ship); }, "cancel ship"},
        {[&] { root->ReleaseUav(ship, 3); }, "drone ship 3"},
        {[&] { root->HintSkill(false, ship, device); }, "hint true false ship device"},
        {[&] { root->ReleaseSkill(ship, device); }, "fire ship device"},
        {[&] { root->AsyncAi(ship, 9); }, "ai ship 9"},
        {[&] { root->TriggerCharacter(5, 6, 7, ship, "p", "q"); }, "trait 5 6 7 ship p q"},
        {[&] { root->RefreshMissionDes("hold"); }, "mission hold"},
        {[&] { root->UavMuzzleFire(drone, nullptr, device, ship); }, "uav muzzle drone device ship"},
        {[&] { EXPECT_FALSE(root->MuzzleFire(ship, nullptr, device, nullptr)); }, "muzzle ship device none"},
        {[&] { EXPECT_EQ(root->RandomSeedType(12), SeedType::Rivalry); }, "seed 12"},
        {[&] { root->TriggerRetreat(ship); }, "retreat ship"},
        {[&] { root->SwtichAIType(ship, AiType::Caution); }, "ai type ship 1"},
        {[&] { root->PlaySound(ship->gameObject()); }, "sound ship"},
    };
    for (const auto& route : cases) {
        SCOPED_TRACE(route.expected);
        sent.clear();
        route.call();
        EXPECT_EQ(sent, Journal{route.expected});
    }
}

// Separates two kinds of hits. Drone and skill hits go to the façade in both phases tried, and its
// answer comes back unchanged; defender hits are held back until the battle is being played.
TEST_F(FleetTest, DroneAndSkillHitsAreHandedOnInEveryPhaseWithTheirResult) {
    int a = 0, b = 0;
    UAVCore* drone = Stand<UAVCore>(a);
    AbstractSkill* skill = Stand<AbstractSkill>(b);
    // One variable feeds both the drone and the skill hook, so the inner loop can ask for true and
    // false in turn. A route that returned a constant would fail one of the two.
    bool answer = true;
    int defenders = 0;
    hook::Scoped<&GameProxy::NoticeDamageUav> uav([&](GameProxy*, UAVCore*, AbstractSkill*, float) { return answer; });
    hook::Scoped<&GameProxy::NoticeDamageSkill> other(
        [&](GameProxy*, AbstractSkill*, engine::Collider*, AbstractSkill*, float, engine::Vector3) { return answer; });
    hook::Scoped<&GameProxy::NoticeDamageDefender> defender(
        [&](GameProxy*, Core*, engine::Collider*, AbstractSkill*, float, engine::Vector3) {
            ++defenders;
            return true;
        });
    Core* target = Tagged("Rivalry");
    for (const LogicState state : {LogicState::Prepare, LogicState::Playing}) {
        SCOPED_TRACE(static_cast<int>(state));
        battle.logicState = state;
        for (const bool result : {true, false}) {
            answer = result;
            EXPECT_EQ(root->DamageUav(drone, skill, 1.0f), result);
            EXPECT_EQ(root->DamageSkill(skill, nullptr, skill, 1.0f, {}), result);
        }
    }
    // The defender hook would answer true, so the false seen here comes from the root itself, and
    // the count of 0 confirms that the hook was not reached.
    battle.logicState = LogicState::Prepare;
    EXPECT_FALSE(root->DamageDefender(target, nullptr, skill, 1.0f, {}));
    EXPECT_EQ(defenders, 0) << "defender hits wait for play, as hull hits do";
    // The retreat phase counts as play for defender hits: the call goes through and the hook's
    // true is returned.
    battle.logicState = LogicState::Retreat;
    EXPECT_TRUE(root->DamageDefender(target, nullptr, skill, 1.0f, {}));
    EXPECT_EQ(defenders, 1);
}

// With one client and one rival ship taken in, each asker's lists are known in full. The asker
// needs only a tag, because the side is read from the object and not from a ship.
TEST_F(FleetTest, TheSideQueriesHandOutTheLiveListsBySideOfTheAskingObject) {
    Core* own = Tagged("Client");
    Core* rival = Tagged("Rivalry");
    root->AddSpaceship(own);
    root->AddSpaceship(rival);
    // A null `unite` means the list must be empty. RivalryNeutral faces the own ships but has no
    // allies here, although a rival ship is present, and an Obstacle faces the rivals and has no
    // allies at all.
    struct Case {
        const char* tag;
        Core* opposition;
        Core* unite;
    } cases[] = {
        {"Client", rival, own},  {"Friend", rival, own},           {"SelfNeutral", rival, own},
        {"Rivalry", own, rival}, {"RivalryNeutral", own, nullptr}, {"Obstacle", rival, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto* go = engine::GameObject::Create("asker");
        go->SetTag(c.tag);
        const CoreList& opposition = root->GetOppositionArmy(go);
        const CoreList& unite = root->GetUniteArmy(go);
        ASSERT_EQ(opposition.size(), 1u);
        EXPECT_EQ(opposition.front().get(), c.opposition);
        EXPECT_EQ(unite.empty() ? nullptr : unite.front().get(), c.unite);
        // Compares addresses and not contents. Since the list handed out is the root's own, it
        // changes when ships are added or lost while a caller walks through it.
        EXPECT_EQ(&root->GetOppositionArmy(go), &opposition) << "the live list, not a copy";
    }
}

// Runs a hull hit through five battle phases. Only Playing and Retreat may let it through; in the
// others the root must answer false without telling the façade.
TEST_F(FleetTest, HitsCountOnlyWhilePlayingOrRetreating) {
    std::vector<std::string> sent;
    hook::Scoped<&GameProxy::NoticeDamageSpaceship> hull(
        [&](GameProxy*, Core*, engine::Collider*, AbstractSkill*, float, engine::Vector3) {
            sent.push_back("hull");
            return true;
        });
    Core* target = Tagged("Rivalry");
    const struct {
        LogicState state;
        bool taken;
    } cases[] = {{LogicState::Initialize, false},
                 {LogicState::Prepare, false},
                 {LogicState::Playing, true},
                 {LogicState::Retreat, true},
                 {LogicState::Finish, false}};
    for (const auto& c : cases) {
        sent.clear();
        battle.logicState = c.state;
        // The hook answers true whenever it is called, so a false can come only from the phase
        // test in front of it. The count on the next line shows that no notice went out either.
        EXPECT_EQ(root->DamageSpaceship(target, nullptr, nullptr, 1.0f, {}), c.taken);
        EXPECT_EQ(sent.size(), c.taken ? 1u : 0u);
    }
}

// Of the three combinations only a server trigger in a networked battle is held back, with false
// and no notice. A client trigger passes when networked, and a server trigger passes when the
// battle runs locally.
TEST_F(FleetTest, ServerTalentTriggersStayWithTheServerInNetworkedBattles) {
    int sent = 0;
    hook::Scoped<&GameProxy::NoticeTriggerTalent> talent([&](GameProxy*, std::int32_t, std::int32_t, Core*,
                                                             const std::vector<Core*>&,
                                                             const std::vector<std::int32_t>&) { ++sent; });
    const struct {
        bool networked, isServer, result;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        sent = 0;
        battle.isNetworking = c.networked;
        EXPECT_EQ(root->TriggerTalent(1, 2, nullptr, {}, {}, c.isServer), c.result);
        EXPECT_EQ(sent, c.result ? 1 : 0);
    }
}

// Goes from an empty battle to one with waves and ships and checks what each query answers on the
// way. The first assertions fix the values for no data at all: wave -1, nothing remaining, and
// both sides over because 0 of 0 ships are left.
TEST_F(FleetTest, WaveAndEndQueriesReadTheDescriptionAndTheArmies) {
    EXPECT_EQ(root->GetCurrentWave(), -1);
    EXPECT_EQ(root->GetWaveEnemyRemainCount(), 0);
    EXPECT_TRUE(root->IsPlayerOver()) << "no own ship ever: 0 of 0";
    EXPECT_TRUE(root->IsRivalryOver());
    // Wave 0 holds only records of template 2008614, wave 1 the templates 5 and 6. The neutral
    // wave repeats template 5 so that the enemy and neutral counts can be told apart.
    battle.pveDatas = {Wave({{2008614, 1}, {2008614, 2}}), Wave({{5, 3}, {6, 4}})};
    battle.selfNeturalDatas = {Wave({{5, 9}})};
    Core* live = Tagged("Rivalry", 5);
    // Index 3 ties this ship to the first record of wave 1, which is why that wave is not over
    // while the ship lives.
    live->Data()->index = 3;
    root->AddSpaceship(live);
    // This ship matches wave 0's first record by index and is alive, yet wave 0 is over: template
    // 2008614 is left out of the count.
    Core* uncounted = Tagged("Rivalry", 2008614);
    uncounted->Data()->index = 1;
    root->AddSpaceship(uncounted);
    EXPECT_TRUE(root->isWaveOver(0)) << "its ships never count";
    EXPECT_FALSE(root->isWaveOver(1));
    // Indices outside the list, -1 before it and 2 past its end, count as over and must not be
    // used to read the wave list.
    EXPECT_TRUE(root->isWaveOver(-1));
    EXPECT_TRUE(root->isWaveOver(2));
    EXPECT_EQ(root->GetEnvironmentEnemySpaceshipCount(5), 1);
    EXPECT_EQ(root->GetEnvironmentNeutralSpaceshipCount(5), 1);
    EXPECT_EQ(root->GetEnvironmentShipName(77), "<null>");
    EXPECT_FALSE(root->IsAllDead(5));
    // Losing the only ship of template 5 turns IsAllDead from false to true; ships of other
    // templates, such as the uncounted one, have no say in it.
    root->RemoveSpaceship(live);
    EXPECT_TRUE(root->IsAllDead(5));
    EXPECT_TRUE(root->IsDead(5));

    // With no time left the test answers true on each call but may log only once, so it is asked
    // twice and the matching lines are counted.
    battle.curPlayingTime = 0;
    log::Capture logs;
    EXPECT_TRUE(root->IsPlayingTimeOver());
    EXPECT_TRUE(root->IsPlayingTimeOver());
    const auto lines = logs.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.text.find("游戏时间是否结束 0") != std::string::npos; }),
              1)
        << "written once per battle";
}

// Template 5 occurs twice over the two enemy waves and once in the neutral wave, template 7 only
// in the neutral one. The counts must stay apart by side, while the name query looks through both
// sides.
TEST_F(FleetTest, TheDescriptionsCountsRunOverEveryWaveAndTheNameIsTheFirstRecordsEnemyWavesFirst) {
    battle.pveDatas = {Wave({{5, 1}}), Wave({{5, 2}, {6, 3}})};
    battle.selfNeturalDatas = {Wave({{5, 4}, {7, 5}})};
    // Three records of template 5 carry different names, E1, E2 and N5. Only a search that takes
    // the enemy waves first and stops at its first match returns E1.
    battle.pveDatas[0]->spDatas()[0]->name = "E1";
    battle.pveDatas[1]->spDatas()[0]->name = "E2";
    battle.selfNeturalDatas[0]->spDatas()[0]->name = "N5";
    battle.selfNeturalDatas[0]->spDatas()[1]->name = "N7";
    EXPECT_EQ(root->GetEnvironmentEnemySpaceshipCount(5), 2);
    EXPECT_EQ(root->GetEnvironmentEnemySpaceshipCount(7), 0);
    EXPECT_EQ(root->GetEnvironmentNeutralSpaceshipCount(5), 1);
    EXPECT_EQ(root->GetEnvironmentNeutralSpaceshipCount(7), 1);
    EXPECT_EQ(root->GetEnvironmentShipName(5), "E1");
    EXPECT_EQ(root->GetEnvironmentShipName(7), "N7");
}

// The rivals are over when the destroyed reach the larger of ships taken in and ships expected.
// With 2 taken in and 3 expected, 2 destroyed is not enough but 3 is; swapping the first two
// numbers changes nothing.
TEST_F(FleetTest, TheEndTestsCountTheLargerOfRivalsTakenInAndExpectedAndTheTimeLeft) {
    std::int32_t expected = 0;
    // The expected total is answered from a local variable, so the table can set it freely without
    // building waves that add up to it.
    hook::Scoped<&FightData::totalEnemy> enemies([&](FightData*) { return expected; });
    const struct {
        std::int32_t taken, expected, destroyed;
        bool over;
    } cases[] = {{2, 3, 2, false}, {2, 3, 3, true}, {3, 2, 2, false}, {3, 2, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " " << c.expected << " " << c.destroyed);
        battle.total_RivalrySpaceship_InWar = c.taken;
        expected = c.expected;
        battle.destroyed_RivalrySpaceship_InWar = c.destroyed;
        EXPECT_EQ(root->IsRivalryOver(), c.over);
    }
    // The own side is judged by its own pair of counters: 1 destroyed of 2 goes on, 2 of 2 is
    // over.
    battle.total_OneSelfSpaceship_InWar = 2;
    battle.destroyed_OneSelfSpaceship_InWar = 1;
    EXPECT_FALSE(root->IsPlayerOver());
    battle.destroyed_OneSelfSpaceship_InWar = 2;
    EXPECT_TRUE(root->IsPlayerOver());
    battle.totalPlayingTime = 120;
    battle.curPlayingTime = 1;
    EXPECT_EQ(root->GetGameTime(), 120) << "the whole time, not the time left";
    EXPECT_FALSE(root->IsPlayingTimeOver()) << "one second left is not over";
}

// Four ships face a wave of three records: indices 1 and 2 are counted, index 3 has the uncounted
// template, and index 9 is in no record. Remaining count and wave end must follow the first two
// alone.
TEST_F(FleetTest, AWaveMatchesLiveShipsByIndexAndItsRemainderCountsEveryCountedRecord) {
    battle.pveDatas = {Wave({{5, 1}, {5, 2}, {2008614, 3}})};
    {
        // Makes wave 0 the current one without spawning: the wave test always answers yes and the
        // spawn does nothing. The block ends both hooks, so the ships below are entirely the
        // test's own.
        hook::Scoped<&EnemyManager::UpdateWave> due([](EnemyManager*, const WaveData&) { return true; });
        hook::Scoped<&GameManager::RefreshEnemyWave> spawn([](GameManager*, const WaveData&) {});
        root->RefreshEnemyWaveFleet(); // wave 0 is now the current wave
    }
    ASSERT_EQ(root->GetCurrentWave(), 0);
    std::vector<Core*> ships;
    // The ships are kept in this order, so ships[0] and ships[1] are the two counted ones that are
    // removed below, while the other two stay alive to the end.
    for (const std::int32_t index : {1, 2, 3, 9}) {
        Core* ship = Tagged("Rivalry", index == 3 ? 2008614 : 5);
        ship->Data()->index = index;
        root->AddSpaceship(ship);
        ships.push_back(ship);
    }
    EXPECT_EQ(root->GetWaveEnemyRemainCount(), 2) << "the uncounted record and the stranger are left out";
    // The remainder goes from 2 to 1 to 0 as the counted ships are lost, and the wave is over only
    // at 0, with two enemy ships still alive.
    root->RemoveSpaceship(ships[0]);
    EXPECT_FALSE(root->isWaveOver(0)) << "one counted ship is left";
    EXPECT_EQ(root->GetWaveEnemyRemainCount(), 1);
    root->RemoveSpaceship(ships[1]);
    EXPECT_TRUE(root->isWaveOver(0)) << "only ships that match no counted record remain";
    EXPECT_EQ(root->GetWaveEnemyRemainCount(), 0);
}

// Tells the lists filled by the managers' OnSpawn apart from those the root fills in AddSpaceship.
// One ship, the drifter, uses only the second way in.
TEST_F(FleetTest, TheArmyListsAndTheDesignatedShipComeFromTheirOwnManagers) {
    Core* own = Tagged("Client");
    player->OnSpawn(own);
    // Template 42 is given to both a neutral and a rival on purpose, so that the search for a
    // designated ship has two candidates and its order shows.
    Core* keeper = Tagged("SelfNeutral", 42);
    neutral->OnSpawn(keeper);
    Core* raider = Tagged("Rivalry", 42);
    Core* scout = Tagged("Rivalry", 43);
    enemy->OnSpawn(raider);
    enemy->OnSpawn(scout);
    Core* drifter = Tagged("RivalryNeutral");
    root->AddSpaceship(drifter); // taken in, spawned by no operation
    auto* rivalAsker = engine::GameObject::Create("asker");
    rivalAsker->SetTag("Rivalry");
    auto* neutralAsker = engine::GameObject::Create("asker");
    neutralAsker->SetTag("RivalryNeutral");
    // The list is compared by address: for a Rivalry asker the narrower query must return the
    // player manager's own army. For a RivalryNeutral asker it returns the root's enemy list
    // instead.
    EXPECT_EQ(&root->GetOppositionArmyOnly(rivalAsker), &player->GetArmy());
    EXPECT_EQ(&root->GetOppositionArmyOnly(neutralAsker), &root->GetEnemyArmy());
    EXPECT_EQ(&root->GetNeutralArmy(rivalAsker), &neutral->GetSelfNeutralArmy());
    // The five are the own ship, the keeper, the raider, the scout and the drifter, so ships that
    // entered through a manager's OnSpawn are included.
    EXPECT_EQ(root->GetAllArmy(false).size(), 5u) << "every ship taken in";
    EXPECT_TRUE(root->GetAllArmy(true).empty()) << "none spawned by a spawn operation";
    EXPECT_EQ(root->FindDesignatedShip(42), keeper) << "the own neutrals first";
    EXPECT_EQ(root->FindDesignatedShip(43), scout);
    EXPECT_EQ(root->FindDesignatedShip(44), nullptr);
    EXPECT_FALSE(root->IsAllDead2(42));
    // IsAllDead2 answers yes for a template without any ship, while IsAllDead further down answers
    // no for one that never fought. The two are not interchangeable for an unknown template.
    EXPECT_TRUE(root->IsAllDead2(44));

    // Dead by template: one lost ship of a template is dead; all dead needs none alive.
    Core* lostRaider = Tagged("Rivalry", 42);
    root->AddSpaceship(lostRaider);
    root->AddSpaceship(raider);
    root->RemoveSpaceship(lostRaider);
    EXPECT_TRUE(root->IsDead(42));
    EXPECT_FALSE(root->IsAllDead(42)) << "another ship of the template lives";
    EXPECT_FALSE(root->IsDead(77)) << "a template that never fought is not dead";
    EXPECT_FALSE(root->IsAllDead(77)) << "nor all dead";
    EXPECT_FALSE(root->IsAllDead2(43)) << "the scout lives";
}

// The report depends on two things: the ship handed to CheckSpaceshipDead must be a client ship,
// and no client ship may still live. Each is broken in turn before the report is finally expected.
TEST_F(FleetTest, TheOwnFleetIsReportedDeadOnceItsLastClientShipDies) {
    int told = 0;
    hook::Scoped<&GameProxy::NoticeMineSpaceshipAllDead> allDead([&](GameProxy*) { ++told; });
    Core* first = Tagged("Client");
    Core* second = Tagged("Client");
    Core* helper = Tagged("Friend");
    for (Core* ship : {first, second, helper}) {
        player->OnSpawn(ship);
    }
    first->SetIsDead(true);
    root->CheckSpaceshipDead(first);
    EXPECT_EQ(told, 0) << "another client ship lives";
    second->SetIsDead(true);
    // Both client ships are dead at this point, so the own fleet is already lost; the call reports
    // nothing because the ship asked about is the friend's.
    root->CheckSpaceshipDead(helper);
    EXPECT_EQ(told, 0) << "only a client ship's death is checked";
    // The same state asked about with a client ship gives the single report, although the friend's
    // ship is alive.
    root->CheckSpaceshipDead(second);
    EXPECT_EQ(told, 1) << "the friend's ship does not keep the fleet alive";
}

// Arrival means being closer than the given radius plus 1.75 times the ship's own radius, with
// that radius limited to 60. The third argument asks the ship to jump out once it has arrived.
TEST_F(FleetTest, ArrivalCountsAtMostSixtyOfAShipsRadiusAndJumpsItOut) {
    Core* big = Tagged("SelfNeutral", 1, {0, 40, 0}, 200.0f);
    ASSERT_EQ(big->MaxRadius(), 100.0f);
    // 10 + 1.75 * 60 = 115. The ship's real radius of 100 would give 185, so a point at exactly
    // 115 is refused only if the limit holds and the comparison is strict.
    const float reach = 10.0f + 1.75f * 60.0f;
    EXPECT_FALSE(root->ArrivePoint(big, {reach, 0, 0}, true, 10)) << "the boundary is not close enough";
    EXPECT_FALSE(big->IsInState(ShipStatus::JumpOut));
    // The point lies 70 below the ship, which stands at height 40. Were height measured, 114.5 on
    // the plane would be too far; with false as the third argument the ship also stays where it
    // is.
    EXPECT_TRUE(root->ArrivePoint(big, {reach - 0.5f, -30, 0}, false, 10)) << "heights are ignored";
    EXPECT_FALSE(big->IsInState(ShipStatus::JumpOut));
    // The jump is tied to the object being active, while the answer is not: the call still returns
    // true. Activating the ship again and repeating the same call makes it jump.
    big->gameObject()->SetActive(false);
    EXPECT_TRUE(root->ArrivePoint(big, {reach - 0.5f, 0, 0}, true, 10));
    EXPECT_FALSE(big->IsInState(ShipStatus::JumpOut)) << "an inactive ship arrives without jumping";
    big->gameObject()->SetActive(true);
    EXPECT_TRUE(root->ArrivePoint(big, {reach - 0.5f, 0, 0}, true, 10));
    EXPECT_TRUE(big->IsInState(ShipStatus::JumpOut));
    // A null ship has not arrived; the call must return false without touching it.
    EXPECT_FALSE(root->ArrivePoint(nullptr, {}, true, 10));
}

// Showing a marker of a known name twice must find the same child of the root, switch it on and
// move it, not make a second one. Hiding switches it off and keeps it for the next use.
TEST_F(FleetTest, AMissionMarkerIsReusedByNameAndScaledFourTimesItsRadius) {
    std::vector<float> noticed;
    hook::Scoped<&GameProxy::NoticeMissionLocation> notice(
        [&](GameProxy*, engine::GameObject*, std::int32_t, float r) { noticed.push_back(r); });
    // Created under the root and switched off, so the search has to find inactive children as
    // well.
    auto* marker = engine::GameObject::Create("FM_Chase", root->CacheTransform());
    marker->SetActive(false);
    // A radius of 0 is replaced by 45: the notice carries 45 and the scale is 4 * 45 = 180 on each
    // axis.
    root->ShowMissionLocation({5, 0, 5}, "FM_Chase", 0, 0.0f);
    root->ShowMissionLocation({5, 0, 5}, "FM_Chase", 0, 0.0f);
    int markers = 0;
    for (int i = 0; i < root->CacheTransform()->childCount(); ++i) {
        markers += root->CacheTransform()->GetChild(i)->gameObject()->name() == "FM_Chase" ? 1 : 0;
    }
    EXPECT_EQ(markers, 1) << "one marker of that name";
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->position(), (engine::Vector3{5, 0, 5}));
    EXPECT_EQ(marker->transform()->localScale(), (engine::Vector3{180, 180, 180}));
    EXPECT_EQ(noticed, (std::vector<float>{45.0f, 45.0f}));
    root->HindeMissionLocation("FM_Chase");
    EXPECT_FALSE(marker->activeSelf());
    // With no marker of that name and no template to make one from, the call ends before the
    // notice, so the count stays at the 2 of the calls above.
    root->ShowMissionLocation({}, "FM_Convoy", 1, 10.0f); // no template in the neutral aids: nothing
    EXPECT_EQ(noticed.size(), 2u);
}

// Battle aids whose mission-location template is a plain object.
class MarkerAux final : public Aux {
public:
    // Returns the address of this object's own member, so the template can be used only as long as
    // the aids object exists.
    const engine::Template* MissionLocation() const override { return &marker; }
    engine::Template marker{engine::TemplateNode{.name = "TargetLocation"}};
};

// The other way to a marker: no child of that name exists, so one is made from the aids' template
// and then goes through the same naming, placing and scaling as a reused one.
TEST_F(FleetTest, ANewMarkerIsMadeFromTheTemplateNamedPlacedUnderTheRootAndTold) {
    MarkerAux aids;
    // The aids are set globally and point to a local object; the call with nullptr at the end
    // takes them away before that object goes.
    Aux::Set(&aids);
    std::vector<std::string> noticed;
    hook::Scoped<&GameProxy::NoticeMissionLocation> notice(
        [&](GameProxy*, engine::GameObject* go, std::int32_t cmp, float r) {
            noticed.push_back(go->name() + " " + Text(cmp) + " " + Text(r));
        });
    root->ShowMissionLocation({7, 0, 8}, "FM_Convoy", 1, 10.0f);
    engine::GameObject* made = nullptr;
    for (int i = 0; i < root->CacheTransform()->childCount(); ++i) {
        engine::GameObject* go = root->CacheTransform()->GetChild(i)->gameObject();
        // Keeps the last child with the name. The template is called TargetLocation, so finding
        // FM_Convoy shows that the copy was renamed.
        made = go->name() == "FM_Convoy" ? go : made;
    }
    ASSERT_NE(made, nullptr) << "named and hung under the scene root";
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->transform()->position(), (engine::Vector3{7, 0, 8}));
    // A given radius is used as it is: 4 * 10 = 40 for the scale, and the notice carries 10 and
    // not the 45 used for a radius of 0.
    EXPECT_EQ(made->transform()->localScale(), (engine::Vector3{40, 40, 40}));
    EXPECT_EQ(noticed, (std::vector<std::string>{"FM_Convoy 1 10.000000"}));
    Aux::Set(nullptr);
}

// Each row switches on one release condition and keeps the rest out of reach: a playingTime of 100
// s is far off, and -1 disables the two count conditions. The own ship is 100 and the designated
// neutral 50 away from the wave's place.
TEST_F(FleetTest, TheEnemyWaveTestReleasesByTimeCountsKillsAndPlaces) {
    Core* own = Tagged("Client", 1, {100, 0, 0});
    player->OnSpawn(own);
    Core* designated = Tagged("SelfNeutral", 42, {0, 0, 50});
    neutral->OnSpawn(designated);
    // In designatedShip 0 means no ship is looked for, -1 any ship of the player, and a positive
    // number a template. For a template the enemy test adds 5 to the radius: 45 + 5 = 50 does not
    // beat a distance of 50, while 45.5 + 5 does.
    struct Case {
        const char* name;
        float playingTime;
        std::int32_t overNumber, designatedShip;
        float radius;
        bool due;
    } cases[] = {
        {"the first wave is due at once", 100, 0, 0, 0, true},
        {"designated 0: only time and counts", 100, -1, 0, 1000, false},
        {"any player ship, no margin: at the boundary", 100, -1, -1, 100, false},
        {"any player ship inside", 100, -1, -1, 100.5f, true},
        {"the designated ship, +5: at the boundary", 100, -1, 42, 45, false},
        {"the designated ship inside", 100, -1, 42, 45.5f, true},
        {"a designated ship that does not exist", 100, -1, 43, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveData wave;
        wave.playingTime = c.playingTime;
        wave.overNumber = c.overNumber;
        wave.designatedShip = c.designatedShip;
        wave.designatedRadius = c.radius;
        // Without this the condition on the remaining enemies could release a wave and hide what
        // the row is meant to show.
        wave.waveLessCount = -1;
        EXPECT_EQ(enemy->UpdateWave(wave), c.due);
    }
    // A kill release leaves the timer running.
    root->AddSpaceship(Tagged("Rivalry", 9));
    root->RemoveSpaceship(root->GetEnemyArmy().back().get());
    WaveData kill;
    kill.playingTime = 100;
    kill.overNumber = -1;
    kill.killId = 9;
    kill.waveLessCount = -1;
    // The step gives the frame a length, so the next UpdateWave has time to add; that the timer is
    // larger afterwards shows it was neither restarted nor stopped.
    Step(0.5f);
    const float before = enemy->PveTimer();
    EXPECT_TRUE(enemy->UpdateWave(kill));
    EXPECT_GT(enemy->PveTimer(), before);

    // The neutral variant has no margin for its designated ship.
    WaveData n;
    n.playingTime = 100;
    n.overNumber = -1;
    n.designatedShip = 42;
    n.designatedRadius = 50;
    EXPECT_FALSE(neutral->UpdateWave(n));
    n.designatedRadius = 50.5f;
    EXPECT_TRUE(neutral->UpdateWave(n));
}

// Walks through the enemy and then the neutral wave test one condition at a time, each at its
// exact bound. The timers carry over from step to step, so the order of the calls is part of the
// test.
TEST_F(FleetTest, TheWaveTestsMeetTheirBoundsAndRestartTheTimerOnTimeCountAndPlace) {
    // The height of 7 matters for the place check: on the plane the ship is 50 away, in space
    // about 50.5, the root of 2500 + 49.
    Core* keeper = Tagged("SelfNeutral", 42, {0, 7, 50}); // flown above the plane
    neutral->OnSpawn(keeper);
    // A neutral of template 0 right at the wave's place. If 0 were taken as a designation this
    // ship would release the wave, so it proves the opposite.
    Core* zero = Tagged("SelfNeutral", 0, {0, 0, 0});
    neutral->OnSpawn(zero);
    // A wave that only time can release: both count conditions are off and no ship is designated.
    // The parts below switch on one further condition each.
    const auto quiet = [](float playingTime) {
        WaveData w;
        w.playingTime = playingTime;
        w.overNumber = -1;
        w.waveLessCount = -1;
        return w;
    };
    // Time: due once the timer reaches the wave's time, then counted again from 0.
    Step(0.5f);
    WaveData timed = quiet(0.5f);
    EXPECT_TRUE(enemy->UpdateWave(timed)) << "0.5 s reaches 0.5";
    EXPECT_EQ(enemy->PveTimer(), 0.0f);
    // Each call of UpdateWave adds the current frame's time, even the second one in the same
    // frame. After the restart the timer is therefore at 0.5 and short of 0.75.
    EXPECT_FALSE(enemy->UpdateWave(quiet(0.75f))) << "counted again from 0: 0.5 s of 0.75";
    // The timer counts battle time: at half speed one frame of 0.5 s counts 0.25.
    enemy->UpdateWave(quiet(100));
    const float before = enemy->PveTimer();
    FightTime::timeScale = 0.5f;
    Step(0.5f);
    enemy->UpdateWave(quiet(100));
    EXPECT_NEAR(enemy->PveTimer() - before, 0.25f, 1e-4);
    // The scale is a static value, so it has to be put back before the parts that follow count on
    // full speed again.
    FightTime::timeScale = 1.0f;
    // Counts: due when the live enemies are down to the wave's number, the number met.
    enemy->OnSpawn(Tagged("Rivalry", 3));
    WaveData counted = quiet(100);
    counted.overNumber = 1;
    EXPECT_TRUE(enemy->UpdateWave(counted));
    EXPECT_EQ(enemy->PveTimer(), 0.0f);
    counted.overNumber = -1;
    counted.waveLessCount = 0; // no current wave: nothing remains, 0 of 0
    EXPECT_TRUE(enemy->UpdateWave(counted));
    counted.waveLessCount = -1;
    // The ship is lost so that a kill condition for template 0 would be met if it were looked at.
    // A killId of 0 means there is no such condition, and the wave stays back.
    Core* lost = Tagged("Rivalry", 0);
    root->AddSpaceship(lost);
    root->RemoveSpaceship(lost);
    counted.killId = 0; // no kill template, though every ship of template 0 is dead
    EXPECT_FALSE(enemy->UpdateWave(counted));
    // Place: the designated ship is measured on the plane, its height dropped.
    WaveData placed = quiet(100);
    placed.designatedShip = 42;
    // 45.3 + 5 = 50.3 lies between the plane distance of 50 and the distance of about 50.5 in
    // space, so the result depends on nothing but whether the height is dropped.
    placed.designatedRadius = 45.3f;
    EXPECT_TRUE(enemy->UpdateWave(placed)) << "50 away on the plane is inside 45.3 + 5; with its height it is not";
    EXPECT_EQ(enemy->PveTimer(), 0.0f);
    // The ship is still listed and in the right place; only its dead flag changes, and it is
    // cleared again for the neutral part.
    keeper->SetIsDead(true);
    EXPECT_FALSE(enemy->UpdateWave(placed)) << "a dead designated ship releases nothing";
    keeper->SetIsDead(false);

    // The neutral test: the same time and count bounds, no designation below 1.
    Step(0.5f);
    WaveData n = quiet(0.5f);
    EXPECT_TRUE(neutral->UpdateWave(n));
    n.playingTime = 100;
    // Two live neutrals against 2: as with the enemies, reaching the number is enough.
    n.overNumber = 2; // the two neutrals
    EXPECT_TRUE(neutral->UpdateWave(n));
    n.overNumber = -1;
    n.designatedShip = 0; // template 0 stands on the place itself
    n.designatedRadius = 10;
    EXPECT_FALSE(neutral->UpdateWave(n)) << "no designated ship below 1";
    // Designation, radius and place would all release the wave now; the dead flag alone holds it
    // back, which the same call two lines later, with the ship alive again, confirms.
    n.designatedShip = 42;
    n.designatedRadius = 50.5f;
    keeper->SetIsDead(true);
    EXPECT_FALSE(neutral->UpdateWave(n)) << "a dead designated ship releases nothing";
    keeper->SetIsDead(false);
    Step(0.5f);
    EXPECT_TRUE(neutral->UpdateWave(n)) << "inside on the plane";
    Step(0.5f);
    // A radius of 0 rules out the place condition, leaving the time one. After the restart only
    // this frame's 0.5 s has counted, short of 0.6; without it the two steps alone would have made
    // 1.0.
    n.designatedRadius = 0.0f;
    n.playingTime = 0.6f;
    EXPECT_FALSE(neutral->UpdateWave(n)) << "the place release restarted the timer";
}

// The ship is 10 away with a radius of 50, well inside. Asking first with the ship dead and then
// alive shows that nothing but its death held the wave back.
TEST_F(FleetTest, ADeadPlayerShipInsideTheRadiusReleasesNoWave) {
    Core* own = Tagged("Client", 1, {10, 0, 0});
    player->OnSpawn(own);
    own->SetIsDead(true);
    WaveData wave;
    wave.playingTime = 100;
    wave.overNumber = -1;
    wave.waveLessCount = -1;
    wave.designatedShip = -1;
    wave.designatedRadius = 50;
    EXPECT_FALSE(enemy->UpdateWave(wave));
    own->SetIsDead(false);
    EXPECT_TRUE(enemy->UpdateWave(wave));
}

// The larger ship goes in first and the smaller second, because only this order would show a
// radius that is overwritten by the latest ship and not kept at the maximum.
TEST_F(FleetTest, TheSpawnHooksKeepTheLargestRadiusAndHandTheWolfAndDuelFlags) {
    Core* small = Tagged("Client", 1, {}, 20.0f);
    Core* big = Tagged("Client", 1, {}, 80.0f);
    player->OnSpawn(big);
    player->OnSpawn(small);
    EXPECT_EQ(player->MaxRadius(), big->MaxRadius()) << "never lowered";
    Core* foeSmall = Tagged("Rivalry", 1, {}, 20.0f);
    Core* foeBig = Tagged("Rivalry", 1, {}, 80.0f);
    enemy->OnSpawn(foeBig);
    enemy->OnSpawn(foeSmall);
    EXPECT_EQ(enemy->MaxRadius(), foeBig->MaxRadius());
    // Tagged sets no owner, so both ships count for player 0 and none for player 5.
    EXPECT_EQ(player->GetArmyCountByPlayerId(0), 2);
    EXPECT_EQ(player->GetArmyCountByPlayerId(5), 0);
}

// Follows two flags set when a ship spawns: hosting, taken from the owning player, and path
// syncing, which also depends on whether this client is the master. An empty `synced` list means
// SetSyncPath must not be called at all, which differs from a call with false.
TEST_F(FleetTest, WolfShipsSyncTheirPathsWhereTheOtherClientSimulatesThem) {
    std::vector<bool> synced;
    hook::Scoped<&SyncController::SetSyncPath> sync([&](SyncController*, bool on) { synced.push_back(on); });
    // Two owners, hosted 7 and plain 8. A ship finds its owner by uniqueId in oneSelfDatas, so
    // owner 9 in the table is found nowhere and neither flag is touched.
    auto hostedPlayer = std::make_shared<Player>();
    hostedPlayer->uniqueId = 7;
    hostedPlayer->SetIsHosting(true);
    auto plainPlayer = std::make_shared<Player>();
    plainPlayer->uniqueId = 8;
    battle.oneSelfDatas = {hostedPlayer, plainPlayer};
    // In WOLF the master simulates its own and the hosted ships and syncs only the partner's. On
    // the other client a hosted ship is synced even when it is its own, as is the partner's; its
    // plain own ship is not.
    const struct {
        const char* name;
        BattleState type;
        bool master;
        const char* tag;
        std::int64_t owner;
        std::vector<bool> synced;
        bool hosting;
    } cases[] = {
        {"master, own ship", BattleState::WOLF, true, "Client", 8, {false}, false},
        {"master, hosted ship", BattleState::WOLF, true, "Friend", 7, {false}, true},
        {"master, the partner's ship", BattleState::WOLF, true, "Friend", 8, {true}, false},
        {"other client, own ship", BattleState::WOLF, false, "Client", 8, {false}, false},
        {"other client, own hosted ship", BattleState::WOLF, false, "Client", 7, {true}, true},
        {"other client, the partner's ship", BattleState::WOLF, false, "Friend", 8, {true}, false},
        {"a duel takes the hosting flag only", BattleState::DUEL, true, "Friend", 7, {}, true},
        {"a ship of no listed player", BattleState::WOLF, true, "Friend", 9, {}, false},
        {"other modes set nothing", BattleState::PVE, true, "Friend", 7, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle.battleState = c.type;
        battle.isMaster = c.master;
        synced.clear();
        Core* ship = Tagged(c.tag);
        // The owner has to be in the record before OnSpawn, which looks the player up at that
        // moment.
        ship->Data()->playerId = c.owner;
        player->OnSpawn(ship);
        EXPECT_EQ(synced, c.synced);
        EXPECT_EQ(ship->IsHosting(), c.hosting);
    }
    // A WOLF enemy is hosted, its path synced on the client that is not the master.
    battle.battleState = BattleState::WOLF;
    // No player record is involved for enemies: the ship is hosted in both rounds, and only the
    // syncing follows the master flag, false on the master and true on the other client.
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master);
        battle.isMaster = master;
        synced.clear();
        Core* foe = Tagged("Rivalry");
        enemy->OnSpawn(foe);
        EXPECT_TRUE(foe->IsHosting());
        EXPECT_EQ(synced, std::vector<bool>{!master});
    }
}

// The frames add up to 0.5, then exactly 1.0, where nothing happens, then 1.25, where the tick
// comes. After that the count starts from 0 again and reaches 0.9 without a tick and 1.1 with one.
TEST_F(FleetTest, AnIntervalTalentTickWaitsForMoreThanASecondAndDropsTheExcess) {
    Core* ship = Tagged("Client");
    player->OnSpawn(ship);
    int offered = 0;
    // Counts the offers; returning true reports that the talent fired, which ends the tick at the
    // first ship.
    hook::Scoped<&TalentController::Single> single([&](TalentController*) {
        ++offered;
        return true;
    });
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(offered, 0) << "exactly one second is not more than one";
    Step(0.25f);
    EXPECT_EQ(offered, 1);
    // This step tells the two ways of restarting apart: had the extra 0.25 s been kept, the count
    // would be 1.15 and a second tick would come here.
    Step(0.9f);
    EXPECT_EQ(offered, 1) << "the excess was dropped: 0.9 s since the tick";
    Step(0.2f);
    EXPECT_EQ(offered, 2);
}

// Covers who counts as the player's fleet, how dead ships are handed to the root, and the special
// case of a custom enemy. IsAllDead looks at client ships only, so the living friend does not hold
// it at false.
TEST_F(FleetTest, TheSideManagersTakeShipsInAndSweepThemOnce) {
    Core* mine = Tagged("Client", 1);
    Core* friendShip = Tagged("Friend", 1);
    player->OnSpawn(mine);
    player->OnSpawn(friendShip);
    EXPECT_FALSE(player->IsAllDead());
    mine->SetIsDead(true);
    EXPECT_TRUE(player->IsAllDead()) << "other players' ships do not count";
    std::vector<Core*> removed;
    hook::Scoped<&GameManager::RemoveSpaceship> listen([&](GameManager*, Core* c) { removed.push_back(c); });
    // Called twice on purpose: the first sweep reports the dead ship, and the second must find it
    // gone from the live list.
    player->CheckBattle();
    player->CheckBattle();
    EXPECT_EQ(removed, (std::vector<Core*>{mine})) << "reported exactly once";

    // A custom enemy is the host: uncounted, unreported, no radius.
    Core* host = Tagged("Rivalry", 9, {}, 300.0f);
    // The mark has to be set before OnSpawn, where it makes the ship the host and not a member of
    // the army. As host it is kept apart, reached through GetHost, and its HUD is switched off.
    host->Data()->mark = "9";
    enemy->OnSpawn(host);
    EXPECT_EQ(enemy->ArmyCount(), 0);
    EXPECT_EQ(enemy->MaxRadius(), 0.0f);
    EXPECT_EQ(enemy->GetHost(), host);
    EXPECT_FALSE(host->Switch()->hudSwitch);
}

// A tick offers the ships in spawn order and stops at the first whose talent fires. If the first
// does not fire, the second is offered in the same tick, not one later.
TEST_F(FleetTest, OneIntervalTalentPerTickTheFirstThatFires) {
    Core* first = Tagged("Client");
    Core* second = Tagged("Client");
    player->OnSpawn(first);
    player->OnSpawn(second);
    std::vector<Core*> offered;
    bool firstFires = true;
    // The controller is traced back to its ship by comparing it with the first ship's talent; with
    // two ships that is enough.
    hook::Scoped<&TalentController::Single> single([&](TalentController* t) {
        Core* owner = t == first->Talent() ? first : second;
        offered.push_back(owner);
        return owner == first ? firstFires : true;
    });
    // Two steps of 0.6 s make 1.2, past the one-second limit, so each pair of steps contains
    // exactly one tick.
    Step(0.6f);
    Step(0.6f);
    EXPECT_EQ(offered, (std::vector<Core*>{first}));
    offered.clear();
    firstFires = false;
    // The first ship is offered again at the start of this tick: the pass begins from the front
    // each time and does not go on from where the last one stopped.
    Step(0.6f);
    Step(0.6f);
    EXPECT_EQ(offered, (std::vector<Core*>{first, second}));
}

// Tests the timing of stones and their use of the random stream. The number of draws matters
// because each draw shifts the results of all later ones, so a record that is not due must leave
// the stream alone.
TEST_F(FleetTest, StonesFallWhenDueAndDrawOnlyForRecordsThatPassTheTime) {
    auto record = std::make_shared<ObstacleData>();
    EXPECT_EQ(record->randomXZ, 200);
    EXPECT_EQ(record->randomAngleY, 30);
    record->SetPlayer(5, 10); // without a device: nothing
    record->interval = 4;
    // With a chance of 0 no draw can be below it, so no stone appears, but the due record still
    // makes its draw. That allows draws to be counted without creating any stones.
    record->probability = 0.0f;
    battle.obstacleDatas = {record};
    ObstacleManager* obstacles = root->GetBattleManager<ObstacleManager>();
    EXPECT_TRUE(obstacles->GetCacheSkillIndexs().empty());

    // Seeding restarts the stream from a known point; seeding again with the same number replays
    // the same values.
    GameMathf::Obstacle(12345);
    battle.playingTime = 0;
    root->CreatStone();
    EXPECT_EQ(record->playingTime, 4) << "due at 0, next at 4";
    // If CreatStone drew once, this is the second value of the stream. The lines below replay the
    // stream, drop one value and compare the next, so no draw or a second one would show.
    const float afterOne = GameMathf::NextObstacle();
    GameMathf::Obstacle(12345);
    GameMathf::NextObstacle();
    EXPECT_EQ(GameMathf::NextObstacle(), afterOne) << "the due record drew exactly one float";
    GameMathf::Obstacle(12345);
    root->CreatStone(); // not due again before second 4: no draw
    EXPECT_EQ(record->playingTime, 4);
    EXPECT_TRUE(obstacles->Skills().empty());

    // Networked with three records and no indices: 6 asked for on every 50th frame.
    battle.isNetworking = true;
    battle.obstacleDatas = {record, std::make_shared<ObstacleData>(), std::make_shared<ObstacleData>()};
    std::vector<std::int32_t> asked;
    std::vector<int> frames; // the frame of each ask
    int frame = 0;
    // The hook only notes the request and sends no indices back. The queue stays empty, so the
    // asking goes on.
    hook::Scoped<&GameProxy::NoticeObstaclesCreat> ask([&](GameProxy*, std::int32_t n) {
        asked.push_back(n);
        frames.push_back(frame);
    });
    // Ends after the third request. The limit of 400 frames leaves ample room for three requests
    // 50 frames apart and keeps a failure from looping for ever.
    for (frame = 0; frame < 400 && frames.size() < 3; ++frame) {
        Step(0.01f); // the obstacle manager's battle check asks every frame
    }
    EXPECT_EQ(asked, (std::vector<std::int32_t>{6, 6, 6}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 50);
    EXPECT_EQ(frames[2] - frames[1], 50);
}

// The release routine with every wave due: what it announces, when it spawns, and the wolf
// battle's skill reset.
class WaveReleaseTest : public FleetTest {
protected:
    // Two empty waves are enough for most tests here, since nothing is really spawned; tests with
    // other needs replace the list.
    void SetUp() override {
        FleetTest::SetUp();
        battle.pveDatas = {Wave({}), Wave({})};
    }
    // Starts the next wave's release; frames until it spawned, or -1 within `maxFrames`.
    int FramesUntilSpawn(int maxFrames, float dt = 0.25f) {
        const int before = spawned;
        root->RefreshEnemyWaveFleet();
        // The check comes before the step, so a spawn inside the release call itself gives 0. With
        // maxFrames 0 the helper therefore accepts only a spawn in the same call.
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (spawned > before) {
                return frame;
            }
            Step(dt);
        }
        return -1;
    }
    // Declared ahead of the hooks that write to it: members are built in order and destroyed in
    // reverse, so the counter and the notice list exist for as long as the hooks do.
    int spawned = 0;
    std::vector<bool> bossNotices;
    // As a member this hook is active from the fixture's construction on. Every enemy wave counts
    // as due, so the tests look only at what the release does after that decision.
    hook::Scoped<&EnemyManager::UpdateWave> m_due{[](EnemyManager*, const WaveData&) { return true; }};
    // Replaces the real spawn by a count, so a wave needs neither models nor pools to be released.
    hook::Scoped<&GameManager::RefreshEnemyWave> m_spawn{[this](GameManager*, const WaveData&) { ++spawned; }};
    hook::Scoped<&GameProxy::NoticBossCome> m_boss{[this](GameProxy*, bool on) { bossNotices.push_back(on); }};
};

// The first wave, without a boss, is released first as a contrast: no notice and no delay. For the
// second one the notice, the boss id and the index change must be there straight after the call,
// while the spawn is still to come.
TEST_F(WaveReleaseTest, ABossWaveIsAnnouncedAtOnceAndSpawnsThreeSecondsLater) {
    battle.pveDatas[1]->bossId = 57;
    EXPECT_EQ(FramesUntilSpawn(20), 0) << "a plain wave spawns in the same call";
    EXPECT_TRUE(bossNotices.empty());
    root->RefreshEnemyWaveFleet();
    EXPECT_EQ(bossNotices, (std::vector<bool>{true}));
    EXPECT_EQ(battle.waveBossId, 57);
    EXPECT_EQ(root->PveIndex(), 2) << "the index moves on with the notice";
    // 11 frames of 0.25 s make 2.75 s, still under the three seconds. The next two steps bring it
    // to 3.25 s, so the check does not depend on the frame in which exactly 3 s is reached.
    for (int frame = 0; frame < 11; ++frame) { // 2.75 s
        Step(0.25f);
    }
    EXPECT_EQ(spawned, 1);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(spawned, 2) << "spawned once 3 s have passed";
}

// The wave numbers told start at 0 and the total is the length of the wave list: three waves read
// 0/3, 1/3 and 2/3, the boss wave included.
TEST_F(WaveReleaseTest, TheScreenHearsTheNumberOfTheWaveReleasedOutOfAllWaves) {
    battle.pveDatas = {Wave({}), Wave({}), Wave({})};
    battle.pveDatas[1]->bossId = 57;
    std::vector<std::string> told;
    hook::Scoped<&GameProxy::NoticeUpdatePveWave> notice([&](GameProxy*, std::int32_t wave, std::int32_t count) {
        told.push_back(std::to_string(wave) + "/" + std::to_string(count));
    });
    FramesUntilSpawn(0);
    // Allows 20 frames, 5 s, enough for the boss delay to run out before the next wave is
    // released.
    FramesUntilSpawn(20); // the boss wave
    FramesUntilSpawn(0);
    EXPECT_EQ(told, (std::vector<std::string>{"0/3", "1/3", "2/3"}));
}

// Waves loaded one ahead: a wave whose own load run is still going waits for it; one loaded
// ahead of its turn, or a battle that loads everything at the start, does not wait.
TEST_F(WaveReleaseTest, APartiallyLoadedWaveWaitsForItsOwnLoadRun) {
    // A marker outside the range of relative wave numbers used in the table, translated to -1 when
    // the case is set up.
    constexpr std::int32_t kStart = -100; // the battle start's run (wave -1)
    const struct {
        bool partial;
        std::int32_t run; // the running load's wave, relative to the wave due
        bool waits;
    } cases[] = {
        {true, 0, true},      // this wave's own run
        {true, kStart, true}, // the start's run
        {true, 1, false},     // the next wave's run: this one is loaded
        {false, 0, false},    // everything was loaded at the start
    };
    battle.pveDatas = {Wave({}), Wave({}), Wave({}), Wave({})};
    // The start's own load run would otherwise set loadFinish in the middle of a case and release
    // a wave that is meant to wait.
    StepUntil([&] { return root->loadFinish; }, 40); // the battle start's own run ends first
    ASSERT_TRUE(root->loadFinish);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.partial) + " " + std::to_string(c.run));
        const int before = spawned;
        battle.isPartialLoadWave = c.partial;
        // Relative to the wave about to be released: PveIndex is read before the release moves it
        // on, and each case uses up one of the four waves.
        root->loadingWave = c.run == kStart ? -1 : root->PveIndex() + c.run;
        root->loadFinish = false;
        // A waiting case gives -1 after nine steps without a spawn; one that need not wait gives
        // 0, a spawn in the release call itself, although loadFinish is false.
        EXPECT_EQ(FramesUntilSpawn(8), c.waits ? -1 : 0);
        if (c.waits) {
            EXPECT_EQ(spawned, before);
            // Ends the wait and so lets the held release finish. This must happen within the case,
            // or its spawn would be counted in the next one.
            root->loadFinish = true;
            Step(0.25f);
            EXPECT_EQ(spawned, before + 1) << "spawned once the run finished";
        }
    }
}

// The reset needs three things together: a WOLF battle, a killId other than 0, and that template
// being all dead. The first row has them all, and each of the others lacks exactly one.
TEST_F(WaveReleaseTest, AWolfWaveWhoseKillTemplateIsAllDeadResetsTheSkills) {
    const struct {
        BattleState state;
        std::int32_t killId;
        bool allDead;
        int resets;
    } cases[] = {
        {BattleState::WOLF, 5, true, 1},
        {BattleState::WOLF, 5, false, 0},
        {BattleState::WOLF, 0, true, 0},
        {BattleState::PVE, 5, true, 0},
    };
    battle.pveDatas.clear();
    // One wave per row in the table's order, since each release takes the next wave and so meets
    // the killId of its own row.
    for (const auto& c : cases) {
        battle.pveDatas.push_back(Wave({}));
        battle.pveDatas.back()->killId = c.killId;
    }
    Listen(FIGHT_MESSAGE::RESET_ALL_SKILL);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " kill " << c.killId << " dead " << c.allDead);
        battle.battleState = c.state;
        journal.clear();
        int resets = 0;
        // Answers for any template, so no ships have to be built and lost; the row with killId 0
        // shows that this yes alone is not enough.
        hook::Scoped<&GameManager::IsAllDead> dead([&](const GameManager*, std::int32_t) { return c.allDead; });
        hook::Scoped<&PlayerManager::ResetSkill> reset([&](PlayerManager*) { ++resets; });
        EXPECT_EQ(FramesUntilSpawn(0), 0);
        EXPECT_EQ(resets, c.resets);
        // The event is sent as often as the skills are reset, once or not at all, so listeners
        // hear of each reset.
        EXPECT_EQ(Lines("Event RESET_ALL_SKILL").size(), static_cast<std::size_t>(c.resets));
    }
}

// Models of a partly loaded battle: one record per model, nothing else to load.
std::shared_ptr<WaveData> ModelWave(std::initializer_list<const char*> models) {
    auto wave = std::make_shared<WaveData>();
    for (const char* model : models) {
        auto record = std::make_shared<SpaceshipData>();
        // The model name is what the load and drop lists are built from, so records with the same
        // model in two waves share one path.
        record->model = model;
        wave->AddSpaceship(record);
    }
    return wave;
}

// Uses the game's own path function, so the expected entries have the form of the lists they are
// compared with.
std::string ShipPath(const char* model) {
    return FightResourceFactory::GetResourcePath(model, FightResourceType::Ship);
}

// When wave 1 is released in a partly loaded battle, the paths of wave 0 are dropped unless wave 1
// or the battle-wide list still needs them, and wave 2 is loaded ahead. From A, B and E only A may
// go: B is in wave 1 and E is in preLoadList.
TEST_F(WaveReleaseTest, APartlyLoadedReleaseDropsOnlyThePreviousWavesPathsThatNothingElseKeeps) {
    // Wave 0 holds A, B and E; the wave released here holds B and C; the one after it D. E was
    // loaded for the whole battle, and a stale A is left over in the pool list.
    battle.pveDatas = {ModelWave({"A", "B", "E"}), ModelWave({"B", "C"}), ModelWave({"D"})};
    // Released before partial loading is switched on, so this call only moves the index and makes
    // wave 0 the previous one.
    ASSERT_EQ(FramesUntilSpawn(0), 0) << "wave 0 as a battle loaded at the start";
    battle.isPartialLoadWave = true;
    // Marks the earlier load run as done, so the release does not wait and can be expected in the
    // same call.
    root->loadFinish = true;
    root->preLoadList = {ShipPath("E")};
    // A is put here although it is about to be dropped, to show that the list is rebuilt:
    // afterwards it holds B and C of the released wave and D of the next, without A or E.
    root->poolList = {ShipPath("A")};
    std::vector<std::string> dropped, queued;
    hook::Scoped<&PoolManager::CheckDestorySoon> drop(
        [&](PoolManager*, std::string_view path, eResourceType) { dropped.emplace_back(path); });
    // Notes what is requested for loading and starts no load. Only D is expected, as B and C
    // belong to the wave being released.
    hook::Scoped<&GameManager::onCheckSpaceshipResources> queue(
        [&](GameManager*, SpaceshipData* record) { queued.push_back(record->model); });
    ASSERT_EQ(FramesUntilSpawn(0), 0);
    EXPECT_EQ(dropped, (std::vector<std::string>{ShipPath("A")}));
    EXPECT_EQ(queued, (std::vector<std::string>{"D"})) << "the next wave is loaded ahead";
    EXPECT_EQ(root->poolList, (std::set<std::string>{ShipPath("B"), ShipPath("C"), ShipPath("D")}));
    EXPECT_EQ(root->loadingWave, 2) << "the load run is the next wave's";
}

// Records every call into Lua with its arguments as numbers.
class NumberLua final : public Network::ILuaCaller {
public:
    // Each argument is read as an integer, so this recorder suits only calls that pass numbers,
    // such as the battle id and running number checked below.
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        std::string line = std::string(module) + "." + std::string(function);
        for (const lua::Value& v : args) {
            line += " " + std::to_string(v.AsInteger());
        }
        calls.push_back(line);
    }
    Journal calls;
};

// Enemy and neutral waves share one running number. The first round gives 0 to the enemy wave and
// 1 to the neutral one, the second 2 and 3; in a guide battle each also triggers a second call
// with the same number.
TEST_F(FleetTest, EveryReleasedWaveIsCountedToTheScriptsEnemyAndNeutralAlike) {
    hook::Scoped<&EnemyManager::UpdateWave> enemyDue{[](EnemyManager*, const WaveData&) { return true; }};
    hook::Scoped<&NeutralManager::UpdateWave> neutralDue{[](NeutralManager*, const WaveData&) { return true; }};
    NumberLua scripts;
    Network::NetworkHost::SetLuaCaller(&scripts);
    battle.battleID = 77;
    battle.pveDatas = {Wave({}), Wave({})};
    battle.selfNeturalDatas = {Wave({})};
    for (const bool guide : {false, true}) {
        SCOPED_TRACE(guide);
        battle.isGuide = guide;
        scripts.calls.clear();
        root->RefreshEnemyWaveFleet();
        root->RefreshNeutralWaveFleet();
        const std::string first = guide ? "2" : "0"; // the running number goes on over the battle
        const std::string second = guide ? "3" : "1";
        Journal want = {"FightHandle.TriggerRefreshWave 77 " + first};
        if (guide) {
            want.push_back("FightHandle.TriggerGuide 77 " + first);
        }
        want.push_back("FightHandle.TriggerRefreshWave 77 " + second);
        if (guide) {
            want.push_back("FightHandle.TriggerGuide 77 " + second);
        }
        EXPECT_EQ(scripts.calls, want);
        // Each round uses up one wave per side, so one more is added for the next. The running
        // number depends on the releases and not on the length of these lists.
        battle.pveDatas.push_back(Wave({}));
        battle.selfNeturalDatas.push_back(Wave({}));
    }
    // Puts the fixture's own Lua caller back, because `scripts` is local and the host would be
    // left with a pointer to it.
    Network::NetworkHost::SetLuaCaller(&lua);
}

// Released for real (no spawn stand-in): every wave the routine releases plays the arrival
// voice, and each record whose ship is not pooled is reported, however often its model misses.
TEST_F(FleetTest, EveryReleasedWavePlaysTheArrivalVoiceAndReportsEachPoolMiss) {
    hook::Scoped<&EnemyManager::UpdateWave> due{[](EnemyManager*, const WaveData&) { return true; }};
    int voices = 0;
    BattleHost::Instance().PlayFightEnemyInjoinDub = [&] { ++voices; };
    // Makes a wave whose ships share one model that no pool holds, so each record is one miss.
    auto unpooled = [this](int ships) {
        auto wave = Wave({});
        for (int i = 0; i < ships; ++i) {
            auto record = std::make_shared<SpaceshipData>();
            record->model = "NoSuchHull";
            record->objectTag = "Enemy";
            wave->AddSpaceship(record);
        }
        return wave;
    };
    // Two misses, one and none make the 3 expected below. The empty last wave must still play the
    // voice, which shows that the voice belongs to the wave and not to its ships.
    battle.pveDatas = {unpooled(2), unpooled(1), Wave({})};
    log::Capture capture;
    for (int wave = 0; wave < 3; ++wave) {
        root->RefreshEnemyWaveFleet();
        Step(0.25f);
    }
    EXPECT_EQ(root->PveIndex(), 3);
    EXPECT_EQ(voices, 3) << "the first wave too: the index moved on before the voice";
    std::size_t misses = 0;
    for (const std::string& line : capture.Errors()) {
        // Counts only the lines naming this model, so other errors logged meanwhile do not disturb
        // the number.
        misses += line.find("池子里没有该飞船:NoSuchHull,") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(misses, 3u) << "one line per missing ship, not per model";
}

// Server drops take their indices from a queue in the order of the records. The queue must stay in
// step with the stones that really fall, so a record that is not due has to leave its front entry
// alone.
TEST_F(FleetTest, ServerStonesTakeTheQueuedIndicesInRecordOrderOnlyWhenDue) {
    // Makes a record with its own skill and device that falls due at the given second; the chance
    // of 1 keeps the draw from deciding the outcome.
    auto stoneRecord = [](std::int32_t playingTime) {
        auto skill = std::make_shared<SkillData>();
        skill->SetType(SkillType::Meteorite);
        auto record = std::make_shared<ObstacleData>();
        record->SetDevice(std::make_shared<DeviceData>(skill));
        record->playingTime = playingTime;
        record->interval = 10;
        record->probability = 1.0f;
        return record;
    };
    SkillFactory::Reset(); // no skill objects pooled by earlier battles
    // The middle record is not due yet: it neither draws nor takes an index.
    battle.obstacleDatas = {stoneRecord(0), stoneRecord(30), stoneRecord(0)};
    // At second 5 the two records set to 0 are due and the one set to 30 is not. So 7 goes to the
    // first stone, 8 to the third record's, and 9 stays in the queue.
    battle.playingTime = 5;
    ObstacleManager* obstacles = root->GetBattleManager<ObstacleManager>();
    root->SetCacheStoneIndex(SkillIndexQueue{7, 8, 9});
    root->CreatStoneByServer();
    std::vector<std::int32_t> indices;
    for (const auto& stone : obstacles->Skills()) {
        indices.push_back(stone->Index());
    }
    EXPECT_EQ(indices, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(obstacles->GetCacheSkillIndexs(), (SkillIndexQueue{9}));
    // An empty queue stops the drops: the due record waits for the server's next indices.
    battle.playingTime = 10;
    obstacles->GetCacheSkillIndexs().clear();
    root->CreatStoneByServer();
    EXPECT_EQ(obstacles->Skills().size(), 2u);
    EXPECT_EQ(battle.obstacleDatas[0]->playingTime, 10) << "not advanced without an index";
}

// The first part fixes the chance comparison, the second the networked path, in which the index
// comes from the server's queue and not from the façade.
TEST_F(FleetTest, AStoneFallsOnlyOnADrawStrictlyBelowItsChanceAndNetworkedOnlyWithAServerIndex) {
    auto skill = std::make_shared<SkillData>();
    skill->SetType(SkillType::Meteorite);
    auto record = std::make_shared<ObstacleData>();
    record->SetDevice(std::make_shared<DeviceData>(skill));
    record->interval = 1;
    battle.obstacleDatas = {record};
    SkillFactory::Reset();
    ObstacleManager* obstacles = root->GetBattleManager<ObstacleManager>();
    GameMathf::Obstacle(777);
    // Peeks at the value the stone will draw. Using it as the chance makes draw and chance exactly
    // equal, which a freely chosen number would hardly do.
    const float draw = GameMathf::NextObstacle();
    const struct {
        const char* name;
        float probability;
        bool falls;
    } cases[] = {{"a draw equal to the chance", draw, false}, {"a draw below it", draw + 0.001f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = obstacles->Skills().size();
        record->probability = c.probability;
        // Makes the record due again now, since a drop moves its time on by the interval; without
        // this the second row would have no draw at all.
        record->playingTime = battle.playingTime;
        // Rewinds the stream so that each row gets the very value read above.
        GameMathf::Obstacle(777);
        root->CreatStone();
        EXPECT_EQ(obstacles->Skills().size(), before + (c.falls ? 1u : 0u));
    }
    // Networked, the battle check drops with the queued server index and asks for none.
    battle.isNetworking = true;
    record->probability = 1.0f;
    record->playingTime = battle.playingTime;
    int asked = 0;
    hook::Scoped<&GameProxy::NoticeObstaclesCreat> ask([&](GameProxy*, std::int32_t) { ++asked; });
    // One queued index is enough for one stone: it becomes the stone's index, and because the
    // queue was not empty no request goes to the server.
    root->SetCacheStoneIndex(SkillIndexQueue{41});
    const std::size_t before = obstacles->Skills().size();
    root->RefreshObstacles();
    ASSERT_EQ(obstacles->Skills().size(), before + 1);
    EXPECT_EQ(obstacles->Skills().back()->Index(), 41);
    EXPECT_EQ(asked, 0);
}

// The offsets are not just range-checked but predicted: the test makes the same draws from the
// same seed beforehand and expects exactly the position and turn they give.
TEST_F(FleetTest, ARandomStoneIsOffsetOnXThenZAndTurnedByItsOwnRanges) {
    auto skill = std::make_shared<SkillData>();
    skill->SetType(SkillType::Meteorite);
    auto record = std::make_shared<ObstacleData>();
    record->SetDevice(std::make_shared<DeviceData>(skill));
    record->probability = 1.0f;
    record->isRandom = true;
    record->position = {100, 5, -50};
    record->rotation = {0, 40, 0};
    record->randomXZ = 200;
    record->randomAngleY = 30;
    battle.obstacleDatas = {record};
    SkillFactory::Reset();
    // The draws of the stream, in the order the stone takes them: chance, x, z, then the turn.
    GameMathf::Obstacle(4242);
    // Throws away the first value, the one the stone uses for its chance; without it the following
    // draws would be off by one.
    GameMathf::NextObstacle();
    const auto dx = static_cast<float>(GameMathf::NextObstacle(-200, 200));
    const auto dz = static_cast<float>(GameMathf::NextObstacle(-200, 200));
    const auto dy = static_cast<float>(GameMathf::NextObstacle(-30, 30));
    // With equal offsets a swap of x and z would go unnoticed, and with a turn of 0 a missing turn
    // would. These assertions make sure the chosen seed can show both.
    ASSERT_NE(dx, dz) << "a seed whose x and z offsets differ";
    ASSERT_NE(dy, 0.0f) << "and whose turn is not zero";
    GameMathf::Obstacle(4242);
    root->CreatStone();
    ObstacleManager* obstacles = root->GetBattleManager<ObstacleManager>();
    ASSERT_EQ(obstacles->Skills().size(), 1u);
    const engine::Transform* stone = obstacles->Skills()[0]->transform();
    // Height stays at the record's 5; only x and z are moved, each by its own draw of up to 200
    // either way.
    EXPECT_EQ(stone->position(), (engine::Vector3{100 + dx, 5, -50 + dz}));
    // The turn is added to the record's 40 degrees around y. Rotations are compared by the angle
    // between them, as their components need not match exactly.
    EXPECT_LT(engine::Quaternion::Angle(stone->rotation(), engine::Quaternion::Euler(0, 40 + dy, 0)), 0.01f);
}

// A record that is not random puts its stone exactly at the given place. Besides that the test
// checks what a stone gets on creation: name, tag, owner and index, and one notice to the façade.
TEST_F(FleetTest, AFixedStoneStandsAtItsRecordNamedByItsDeviceAndOwnedByTheObstacleManager) {
    auto skill = std::make_shared<SkillData>();
    skill->SetType(SkillType::Meteorite);
    auto device = std::make_shared<DeviceData>(skill);
    device->name = "Boulder";
    auto record = std::make_shared<ObstacleData>();
    record->SetDevice(device);
    record->probability = 1.0f;
    record->position = {30, 0, 60};
    battle.obstacleDatas = {record};
    SkillFactory::Reset();
    int told = 0;
    hook::Scoped<&GameProxy::NoticeUpdateObstacles> notice([&](GameProxy*) { ++told; });
    // Fixes the running index at 900, so the stone's index can be traced to this call.
    hook::Scoped<&GameProxy::IncreaseIndex> index([](GameProxy*) { return 900; });
    GameMathf::Obstacle(99);
    root->CreatStone();
    EXPECT_EQ(told, 1);
    // Should be the second value of the stream, as compared below. Position and turn draws for a
    // fixed stone would have moved it three further.
    const float next = GameMathf::NextObstacle();
    GameMathf::Obstacle(99);
    GameMathf::NextObstacle();
    EXPECT_EQ(next, GameMathf::NextObstacle()) << "a fixed stone draws its chance and nothing more";
    ObstacleManager* obstacles = root->GetBattleManager<ObstacleManager>();
    ASSERT_EQ(obstacles->Skills().size(), 1u);
    AbstractSkill* stone = obstacles->Skills()[0].get();
    EXPECT_EQ(stone->transform()->position(), (engine::Vector3{30, 0, 60}));
    EXPECT_EQ(stone->gameObject()->name(), "Boulder");
    EXPECT_EQ(stone->gameObject()->tag(), "Obstacle");
    EXPECT_EQ(stone->Owner(), obstacles->gameObject());
    EXPECT_EQ(stone->Index(), 900) << "the facade's running index";
}

// The neutral manager's answer is the only thing that changes between the two calls, so the notice
// depends on it alone, and a refused wave stays available for the second call.
TEST_F(FleetTest, ANeutralWaveComesOnlyWhenTheNeutralManagerFindsItDue) {
    bool due = false;
    hook::Scoped<&NeutralManager::UpdateWave> test([&](NeutralManager*, const WaveData&) { return due; });
    int told = 0;
    hook::Scoped<&GameProxy::NoticeUpdateNeutralWave> notice([&](GameProxy*) { ++told; });
    battle.selfNeturalDatas = {Wave({})};
    root->RefreshNeutralWaveFleet();
    EXPECT_EQ(told, 0);
    due = true;
    root->RefreshNeutralWaveFleet();
    EXPECT_EQ(told, 1);
}

// Works with a hand-set clock, `realNow`. IsTouching holds for a short time after a hard press and
// then ends by itself; a press that is not hard does not start it.
TEST_F(FleetTest, PressureTouchStaysInertAndItsCallbackKeepsTheContract) {
    SpecialManager* special = root->GetBattleManager<SpecialManager>();
    special->SetConverge(1);
    EXPECT_EQ(special->Converge(), ConvergeMode::LongTouch);
    realNow = 0.2;
    EXPECT_FALSE(special->IsTouching()) << "0.15 s after start-up";
    // A force equal to forceFactor is not enough; the press must be above it.
    special->touchEventCallback(0.5f, 0.5f, SpecialManager::forceFactor);
    EXPECT_FALSE(special->IsTouching()) << "0.65 is not hard";
    special->touchEventCallback(0.5f, 0.5f, 0.9f);
    EXPECT_TRUE(special->IsTouching()) << "a hard press, even on nothing, renews the timer";
    realNow = 0.4;
    EXPECT_FALSE(special->IsTouching());
}

// Follows a hard press from the pick to the orders and through the cooling afterwards. Picking,
// vibration and order cancelling are hooked, so the test chooses the ship under the finger and
// counts the effects.
TEST_F(FleetTest, AHardPressOnAnEnemyTurnsTheLiveFleetOnItAndCoolsUntilTheFingerChanges) {
    SpecialManager* special = root->GetBattleManager<SpecialManager>();
    Core* own = Tagged("Client");
    Core* dead = Tagged("Client");
    player->OnSpawn(own);
    player->OnSpawn(dead);
    dead->SetIsDead(true);
    Core* foe = Tagged("Rivalry");
    Core* mate = Tagged("Friend");
    // The hook below returns whatever this points to, so the test changes the target by assigning
    // here and needs no screen positions.
    Core* under = foe;
    std::vector<float> radii;
    hook::Scoped<&Selection::PickShip> pick([&](engine::Vector3, float r) {
        radii.push_back(r);
        return under;
    });
    int pulses = 0, cancels = 0;
    hook::Scoped<&ForceTouch::Shake> shake([&] { ++pulses; });
    hook::Scoped<&Core::CancelMoveTarget> cancel([&](Core*) { ++cancels; });
    // The touches of the frame, then the pressure event inside it.
    const auto touch = [&](engine::TouchPhase phase, int fingers, float force) {
        std::vector<engine::Touch> touches(static_cast<std::size_t>(fingers));
        for (auto& t : touches) {
            t.phase = phase;
        }
        engine::Input::SetTouches(touches);
        Step(0.01f);
        special->touchEventCallback(0.5f, 0.5f, force);
    };
    // The friendly ship comes first, while nothing is cooling yet. The press does pick a ship,
    // which gives the first of the two radii checked below, but starts no converge and therefore
    // no cooling.
    under = mate;
    touch(engine::TouchPhase::Moved, 1, 0.9f);
    EXPECT_EQ(pulses, 0) << "a friendly ship is no converge";
    EXPECT_TRUE(special->IsTouching()) << "but the hard press holds taps off";
    realNow += 0.2;
    EXPECT_FALSE(special->IsTouching()) << "for less than 0.2 s";
    under = foe;
    touch(engine::TouchPhase::Moved, 1, 0.9f);
    EXPECT_EQ(radii, (std::vector<float>{35, 35}));
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(cancels, 1) << "the live own ship only";
    EXPECT_EQ(own->GetAttackTarget(), foe);
    EXPECT_NE(dead->GetAttackTarget(), foe);
    // A whole second is far longer than the hold of a plain hard press, so the true below can come
    // only from the cooling.
    realNow += 1.0;
    EXPECT_TRUE(special->IsTouching()) << "cooling after a converge";
    touch(engine::TouchPhase::Moved, 1, 0.9f);
    EXPECT_EQ(radii.size(), 2u) << "while cooling a hard press picks nothing";
    EXPECT_EQ(pulses, 1);
    // The three events that end the cooling: a finger going down, a finger lifting, and another
    // number of fingers while they merely move.
    const struct {
        engine::TouchPhase phase;
        int fingers;
    } changes[] = {{engine::TouchPhase::Began, 1}, {engine::TouchPhase::Ended, 1}, {engine::TouchPhase::Moved, 2}};
    for (const auto& c : changes) {
        SCOPED_TRACE(static_cast<int>(c.phase) * 10 + c.fingers);
        realNow += 1.0;
        touch(engine::TouchPhase::Moved, 1, 0.65f); // not hard: the cooling stays
        EXPECT_TRUE(special->IsTouching());
        touch(c.phase, c.fingers, 0.1f); // the finger changed: the cooling ends
        // Lets the short hold of the last press run out too, so that only a leftover cooling could
        // still make IsTouching true.
        realNow += 1.0;
        EXPECT_FALSE(special->IsTouching());
        // The converge here starts the cooling again, which the next round needs as its starting
        // point.
        touch(engine::TouchPhase::Moved, 1, 0.9f); // cool again on a converge
        ASSERT_TRUE(special->IsTouching());
    }
    // The touches are kept in the engine's static input state, so they are cleared and not left to
    // a later test.
    engine::Input::SetTouches({});
}

// Initialize must not arm the pressure touch by itself, yet EndBattle releases it once all the
// same, without checking that it was armed.
TEST_F(FleetTest, ThePressureTouchStaysUnarmedByDefaultAndIsReleasedAtTheEnd) {
    SpecialManager* special = root->GetBattleManager<SpecialManager>();
    int inits = 0, releases = 0;
    hook::Scoped<&ForceTouch::Init> init([&] { ++inits; });
    hook::Scoped<&ForceTouch::Release> release([&] { ++releases; });
    special->Initialize();
    EXPECT_EQ(inits, 0);
    special->EndBattle();
    EXPECT_EQ(releases, 1);
}

// Covers the life of the obstacle manager: CheckBattle is idle until Initialize, which asks for
// obstacles itself at once; EndBattle ends the stones in the order they were added.
TEST_F(FleetTest, TheObstacleManagerAsksOnceInitialisedEndsItsStonesAndKeepsTheServersQueue) {
    ObstacleManager* obstacles = root->GetBattleManager<ObstacleManager>();
    auto record = std::make_shared<ObstacleData>();
    auto skill = std::make_shared<SkillData>();
    record->SetDevice(std::make_shared<DeviceData>(skill));
    // The first value becomes the player id and the second the camp, both written to the device's
    // skill. Without a device, as in the falling-stone test, the same call does nothing.
    record->SetPlayer(12, 10);
    EXPECT_EQ(skill->playerCamp, 10);
    EXPECT_EQ(skill->playerId, 12);
    int asked = 0;
    hook::Scoped<&GameManager::RefreshObstacles> refresh([&](GameManager*) { ++asked; });
    obstacles->CheckBattle();
    EXPECT_EQ(asked, 0) << "not before it is initialised";
    obstacles->Initialize();
    EXPECT_TRUE(obstacles->IsInitialized());
    EXPECT_EQ(asked, 1) << "at once";
    obstacles->CheckBattle();
    EXPECT_EQ(asked, 2);
    std::vector<AbstractSkill*> ended;
    // Records the stones in the order they are ended and skips their real destruction.
    hook::Scoped<&AbstractSkill::DestroyTrigger> end([&](AbstractSkill* s) { ended.push_back(s); });
    auto* first = engine::GameObject::Create("stone")->AddComponent<ObstacleSkill>();
    auto* second = engine::GameObject::Create("stone")->AddComponent<ObstacleSkill>();
    obstacles->OnSpawn(first);
    obstacles->OnSpawn(second);
    EXPECT_EQ(obstacles->Skills().size(), 2u);
    obstacles->EndBattle();
    EXPECT_EQ(ended, (std::vector<AbstractSkill*>{first, second}));
    obstacles->SetCacheSkillIndexs(SkillIndexQueue{1, 2});
    obstacles->SetCacheSkillIndexs(SkillIndexQueue{3});
    EXPECT_EQ(obstacles->GetCacheSkillIndexs(), (SkillIndexQueue{3})) << "replaced, not added to";
}

// Two refresh buffs are looked up by fixed ids, those found are applied to each living own ship,
// and then its energy is filled up.
TEST_F(FleetTest, ResetSkillAppliesTheRefreshBuffsThatExistThenFillsTheEnergy) {
    Core* ship = Tagged("Client");
    Core* dead = Tagged("Client");
    player->OnSpawn(ship);
    player->OnSpawn(dead);
    dead->SetIsDead(true);
    std::vector<std::int32_t> asked;
    // Only the second id finds a buff. The null for the first must be left out of the list handed
    // on, so a list of size 1 is expected and not one with an empty entry.
    hook::Scoped<&LuaFighterCreator::GetBuffData> buffs([&](LuaFighterCreator*, std::int32_t id) {
        asked.push_back(id);
        return id == 2040010 ? std::make_shared<BufferData>(1) : nullptr;
    });
    std::vector<std::string> applied;
    hook::Scoped<&ShipCore::ApplyBuffer> apply([&](ShipCore* self, ShipCore* releaser,
                                                   const std::vector<std::shared_ptr<BufferData>>& list, float rate,
                                                   float random, BuffAction action) {
        applied.push_back(std::to_string(list.size()) + (self == releaser ? " self " : " other ") + Text(rate) + " " +
                          Text(random) + " " + Text(action));
    });
    // Starts from empty, and ApplyBuffer is hooked and changes nothing, so the 80 at the end is
    // set by ResetSkill itself.
    ship->Data()->SetCurEnergy(0);
    ship->Data()->maxEnergy = 80;
    player->ResetSkill();
    EXPECT_EQ(asked, (std::vector<std::int32_t>{2040001, 2040010}));
    // Read as: one buff, released by the ship on itself, rate 1, random 0, and action 2, the
    // number of BuffAction::Normal. A single line means that one ship was served.
    EXPECT_EQ(applied, (std::vector<std::string>{"1 self 1.000000 0.000000 2"})) << "the dead ship is left out";
    EXPECT_EQ(ship->Data()->curEnergy(), 80);
}

// Destroying a side manager must hand back each ship it still holds, whether alive or dead. The
// models serve as names, so the list of unloads shows which ships came and in what order.
TEST_F(FleetTest, TeardownHandsEveryExistingShipBackLiveListFirst) {
    Core* live = Tagged("Client");
    Core* dead = Tagged("Client");
    live->Data()->model = "live";
    dead->Data()->model = "dead";
    player->OnSpawn(live);
    player->OnSpawn(dead);
    dead->SetIsDead(true);
    // The sweep moves the dead ship out of the live list, so the teardown has two lists to go
    // through, live first.
    player->CheckBattle();
    std::vector<std::string> unloaded;
    hook::Scoped<&FightResourceFactory::UnLoadResource> unload(
        [&](std::string_view name, engine::GameObject*, FightResourceType, eResourceType, float, bool isDespawn) {
            unloaded.emplace_back(name);
            EXPECT_FALSE(isDespawn) << name << ": destroyed, not kept in the pool for reuse";
        });
    // Destroys at once and not at the end of the frame, so the unloads can be checked on the next
    // line. `player` must not be used after this.
    engine::Object::DestroyImmediate(player->gameObject());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"live", "dead"}));

    // The enemy manager hands back its army, then its host ship.
    Core* raider = Tagged("Rivalry");
    raider->Data()->model = "raider";
    enemy->OnSpawn(raider);
    Core* host = Tagged("Rivalry", 9);
    host->Data()->model = "host";
    host->Data()->mark = "9"; // a custom ship
    enemy->OnSpawn(host);
    // Drops the player's entries, so the order checked below is that of the enemy manager alone:
    // the army first and the host, which is not part of it, last.
    unloaded.clear();
    engine::Object::DestroyImmediate(enemy->gameObject());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"raider", "host"}));
}

} // namespace
} // namespace vor::test
