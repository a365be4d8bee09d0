// The battle's managers: creation and order, the army managers' phase states and commands.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/ARKitManager.h"
#include "battle/core/EnemyManager.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/core/SpecialManager.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/CoreComparer.h"
#include "platform/log/Log.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Drives the player, enemy and neutral managers through the battle's phases and reads back what
// each phase did to their ships. SetUp builds a root and borrows the three managers from it; the
// ship helpers build a ship under a manager's transform and hand it over with OnSpawn. A phase
// call needs a state machine, which the managers get in their first frame, so nearly every case
// calls StartManagers before anything else. Phases are called on the managers themselves, and
// ships are then compared by their switches and status, often packed into one string by Flags.
class ArmyManagersTest : public SceneRootTest {
protected:
    // The root has to exist before its managers can be looked up. No frame is stepped here, so a
    // case can still see the managers without their state machines.
    void SetUp() override {
        SceneRootTest::SetUp();
        MakeRoot();
        player = root->GetBattleManager<PlayerManager>();
        enemy = root->GetBattleManager<EnemyManager>();
        neutral = root->GetBattleManager<NeutralManager>();
    }
    // The managers' first frame creates their state machines; the root's loading is left
    // alone by calling their phases directly.
    void StartManagers() { Step(); }

    // Parenting and OnSpawn are separate steps: the transform only places the ship, while OnSpawn
    // makes the manager count it. A ship whose data decides where it goes, such as a host, is
    // therefore built by hand, with its data set between the two steps.
    Core* PlayerShip(std::int32_t templateId = 1) {
        Core* core = MakeShip(templateId, player->CacheTransform());
        player->OnSpawn(core);
        return core;
    }
    Core* EnemyShip(std::int32_t templateId = 2) {
        Core* core = MakeShip(templateId, enemy->CacheTransform());
        enemy->OnSpawn(core);
        return core;
    }
    Core* NeutralShip(std::int32_t templateId = 3) {
        Core* core = MakeShip(templateId, neutral->CacheTransform());
        neutral->OnSpawn(core);
        return core;
    }
    // Packs a ship into one comparable string: the three command switches, the HUD, then the
    // number of each status it is in. A ship with all three switches off, its HUD on and in JumpIn
    // gives "held hud 1". "mixed" means that a phase set some of the three switches and not the
    // others.
    static std::string Flags(Core* core) {
        const SwitchController* sw = core->Switch();
        std::string s = sw->moveSwitch && sw->produceDeviceSwitch && sw->recoverSwitch      ? "compelled"
                        : !sw->moveSwitch && !sw->produceDeviceSwitch && !sw->recoverSwitch ? "held"
                                                                                            : "mixed";
        s += sw->hudSwitch ? " hud" : " -";
        // Goes through the statuses by number instead of reading one current value, so a ship that
        // answered to two statuses would show both and fail the comparison.
        for (int st = 0; st <= 7; ++st) {
            if (core->IsInState(static_cast<ShipStatus>(st))) {
                s += " " + std::to_string(st);
            }
        }
        return s;
    }

    PlayerManager* player = nullptr;
    EnemyManager* enemy = nullptr;
    NeutralManager* neutral = nullptr;
};

TEST_F(ArmyManagersTest, CreateNamesParentsAndTheTenManagerOrder) {
    std::vector<std::string> names;
    // Each manager sits on its own object directly under the root, with no offset, so positions
    // under a manager are the same as positions under the root.
    for (BattleManager* m : root->GetBattleManager()) {
        names.push_back(m->gameObject()->name());
        EXPECT_EQ(m->transform()->parent(), root->CacheTransform());
        EXPECT_EQ(m->transform()->localPosition(), engine::Vector3{});
        EXPECT_EQ(m->CacheTransform(), m->transform());
        EXPECT_EQ(m->GM(), root);
    }
    // The comparison is by position, so adding, removing or moving a manager in the root's list
    // means changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"ReplayManager", "SkillManager", "PlayerManager", "NeutralManager",
                                               "ObstacleManager", "EnemyManager", "PVPManager", "SpecialManager",
                                               "ARKitManager", "TalentEffectManager"}));
    EXPECT_EQ(GameProxy::Instance().GetBattleManager<EnemyManager>(), enemy);
}

TEST_F(ArmyManagersTest, PhaseOperationsEnterTheirStatesAndRetreatOnlyForThePlayer) {
    StartManagers();
    auto* obstacle = root->GetBattleManager<ObstacleManager>();
    auto* special = root->GetBattleManager<SpecialManager>();
    // After the first frame the state machine exists but holds no state. The player, neutral and
    // obstacle managers report ready only after Initialize, while the enemy and special managers
    // report it from the start.
    EXPECT_FALSE(player->IsInitialized());
    EXPECT_FALSE(neutral->IsInitialized());
    EXPECT_FALSE(obstacle->IsInitialized());
    EXPECT_TRUE(enemy->IsInitialized()) << "before its Initialize";
    EXPECT_TRUE(special->IsInitialized());
    EXPECT_EQ(player->GetStateMachine()->GetCurrentState(), nullptr);

    // Gives the state's name, or "none" when the machine is empty, so a mismatch prints as words
    // and an empty machine does not crash the case.
    const auto state = [](auto* m) {
        const auto* s = m->GetStateMachine()->GetCurrentState();
        return s != nullptr ? std::string(GameStateName(s->StateID())) : std::string("none");
    };
    struct Case {
        std::function<void(BattleManager&)> op;
        const char* player;
        const char* enemy;
        const char* neutral;
    };
    // The rows run in order on the same managers, so each one starts from the state the row before
    // left. In the retreat row the enemy and neutral managers stay in Playing, and the last row
    // then shows Cancel reached from Retreat as well as from Playing.
    const std::vector<Case> cases = {
        {[](BattleManager& m) { m.Initialize(); }, "Initialize", "Initialize", "Initialize"},
        {[](BattleManager& m) { m.Prepare(); }, "Prepare", "Prepare", "Prepare"},
        {[](BattleManager& m) { m.BeginBattle(); }, "Playing", "Playing", "Playing"},
        {[](BattleManager& m) { m.RetreatBattle(); }, "Retreat", "Playing", "Playing"},
        {[](BattleManager& m) { m.EndBattle(); }, "Cancel", "Cancel", "Cancel"},
    };
    for (const Case& c : cases) {
        c.op(*player);
        c.op(*enemy);
        c.op(*neutral);
        EXPECT_EQ(state(player), c.player);
        EXPECT_EQ(state(enemy), c.enemy);
        EXPECT_EQ(state(neutral), c.neutral);
    }
    obstacle->Initialize();
    EXPECT_TRUE(player->IsInitialized());
    EXPECT_TRUE(neutral->IsInitialized());
    EXPECT_TRUE(obstacle->IsInitialized());
}

TEST_F(ArmyManagersTest, CommandsOfEachPhase) {
    StartManagers();
    Core* own = PlayerShip();
    Core* ownJumping = PlayerShip();
    Core* foe = EnemyShip();
    Core* foeJumping = EnemyShip();
    Core* foeSpecial = EnemyShip();
    Core* ally = NeutralShip();
    Core* allyJumping = NeutralShip();
    // Set before Initialize, because that phase already treats a special enemy ship differently:
    // it is the one entry with its HUD on in the first list.
    foeSpecial->Switch()->specialSwitch = true;
    int shields = 0;
    // Stands in for the real shield release while the case runs and counts the calls, so the
    // totals below show how often a start of play asks for a shield.
    hook::Scoped<&GameManager::ReleaseShield> shield([&](GameManager*, Core*, bool sync) {
        EXPECT_FALSE(sync);
        ++shields;
    });
    // One ship of each side is put into a warp-in just before a phase, to show whether that phase
    // cuts the jump short or lets it run.
    const auto jump = [&] {
        for (Core* c : {ownJumping, foeJumping, allyJumping}) {
            c->ChangeState(ShipStatus::JumpIn);
        }
    };
    // The order here is the order of the expected lists below: two own ships, three enemy ships
    // with the special one last, then two neutral ones.
    const auto all = [&] {
        std::vector<std::string> out;
        for (Core* c : {own, ownJumping, foe, foeJumping, foeSpecial, ally, allyJumping}) {
            out.push_back(Flags(c));
        }
        return out;
    };
    using V = std::vector<std::string>;
    const auto each = [&](void (*op)(BattleManager&)) {
        op(*player);
        op(*enemy);
        op(*neutral);
    };

    each([](BattleManager& m) { m.Initialize(); });
    EXPECT_EQ(all(), (V{"held - 0", "held - 0", "held - 0", "held - 0", "held hud 0", "held - 0", "held - 0"}));

    jump();
    each([](BattleManager& m) { m.Prepare(); });
    EXPECT_EQ(all(), (V{"held hud 0", "held - 0", "held - 0", "held - 1", "held hud 0", "held - 0", "held - 1"}))
        << "the player's HUD shows in Prepare (a warp-in it cuts short puts back the HUD it hid); jumping enemy "
           "and neutral ships keep their status";

    // The enemy and neutral jumpers still get their switches and HUD turned on but stay in status
    // 1, while the player's jumper is taken out of its jump into status 4 like its neighbour.
    jump();
    each([](BattleManager& m) { m.BeginBattle(); });
    EXPECT_EQ(all(), (V{"compelled hud 4", "compelled - 4", "compelled hud 3", "compelled hud 1", "compelled hud 3",
                        "compelled hud 3", "compelled hud 1"}));
    EXPECT_EQ(shields, 2);
    for (Core* c : {own, foe, ally}) {
        EXPECT_TRUE(c->Character()->IsValide());
        EXPECT_TRUE(c->Talent()->IsValide());
    }

    // Moves the ship out of Custom first, so finding it there again can only come from the second
    // call. That call goes to the player alone and adds two releases, one for each own ship, which
    // takes the count from 2 to 4.
    own->ChangeState(ShipStatus::Idle);
    player->BeginBattle();
    EXPECT_TRUE(own->IsInState(ShipStatus::Custom)) << "a second BeginBattle enters Playing again";
    EXPECT_EQ(shields, 4);

    player->RetreatBattle();
    enemy->RetreatBattle();
    neutral->RetreatBattle();
    EXPECT_TRUE(own->IsInState(ShipStatus::RunAway));
    EXPECT_TRUE(foe->IsInState(ShipStatus::AI)) << "only the own ships retreat";
    EXPECT_TRUE(ally->IsInState(ShipStatus::AI));

    // The end of battle switches the three commands off but leaves the HUD on for the whole list,
    // special or not. The enemy and neutral jumpers again keep status 1.
    jump();
    each([](BattleManager& m) { m.EndBattle(); });
    EXPECT_EQ(all(),
              (V{"held hud 0", "held hud 0", "held hud 0", "held hud 1", "held hud 0", "held hud 0", "held hud 1"}));
}

TEST_F(ArmyManagersTest, TwoSideModesKeepADrawnPathWhileLevelsTakeOver) {
    // Both rounds share one manager. In the second it is already in Playing, so the round relies
    // on BeginBattle entering that state again, and only the ships made in that round are checked.
    for (const BattleState type : {BattleState::WOLF, BattleState::PVE}) {
        SCOPED_TRACE(static_cast<int>(type));
        battle.battleState = type;
        StartManagers();
        Core* withPath = PlayerShip();
        Core* without = PlayerShip();
        // One point is enough for the path to count as drawn. Both ships are then put in Lock, so
        // the path is the only difference between them when play starts.
        withPath->Engine()->Path().AddPoint({10, 0, 10});
        withPath->ChangeState(ShipStatus::Lock);
        without->ChangeState(ShipStatus::Lock);
        player->BeginBattle();
        // In WOLF the ship with a path stays in Lock and the one without goes to AI; in PVE the
        // path makes no difference and both end in Custom.
        if (type == BattleState::WOLF) {
            EXPECT_TRUE(withPath->IsInState(ShipStatus::Lock));
            EXPECT_TRUE(without->IsInState(ShipStatus::AI));
        } else {
            EXPECT_TRUE(withPath->IsInState(ShipStatus::Custom));
            EXPECT_TRUE(without->IsInState(ShipStatus::Custom));
        }
    }
}

TEST_F(ArmyManagersTest, EveryTwoSideAndMultiPlayerModeKeepsADrawnPathAtTheStartOfPlay) {
    // PTE is the counterexample: without it the table would also pass if a drawn path were kept in
    // whatever mode is set.
    const struct {
        BattleState type;
        bool kept;
    } cases[] = {{BattleState::PVP, true},  {BattleState::GVG, true},  {BattleState::WTF, true},
                 {BattleState::WOLF, true}, {BattleState::DUEL, true}, {BattleState::PTE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        battle.battleState = c.type;
        StartManagers();
        Core* withPath = PlayerShip();
        withPath->Engine()->Path().AddPoint({10, 0, 10});
        withPath->ChangeState(ShipStatus::Lock);
        player->BeginBattle();
        EXPECT_TRUE(withPath->IsInState(c.kept ? ShipStatus::Lock : ShipStatus::Custom));
    }
}

TEST_F(ArmyManagersTest, InitialiseSpawnsAndPlayKeepsSpawningEveryFrame) {
    StartManagers();
    std::vector<std::string> calls;
    // The four hooks replace the spawning calls with a note of their name, so no fleet is built
    // and the list shows which manager asked for what.
    hook::Scoped<&GameManager::RefreshPlayerFleet> fleet([&](GameManager*) { calls.push_back("fleet"); });
    hook::Scoped<&GameManager::RefreshPlayerSupportFleet> support([&](GameManager*) { calls.push_back("support"); });
    hook::Scoped<&GameManager::RefreshEnemyWaveFleet> waves([&](GameManager*) { calls.push_back("waves"); });
    hook::Scoped<&GameManager::RefreshNeutralWaveFleet> neutrals([&](GameManager*) { calls.push_back("neutrals"); });
    player->Initialize();
    enemy->Initialize();
    neutral->Initialize();
    EXPECT_EQ(calls, (std::vector<std::string>{"fleet", "waves", "neutrals"}));
    calls.clear();
    Step();
    EXPECT_TRUE(calls.empty()) << "nothing more while initialising";
    player->BeginBattle();
    enemy->BeginBattle();
    neutral->BeginBattle();
    // Cleared after BeginBattle, so calls made on entering Playing do not count and the list holds
    // one frame's work alone. In play the player manager asks for the support fleet, not the main
    // fleet it asked for in Initialize.
    calls.clear();
    Step();
    // The order in which the managers take their frame is not under test, so the names are sorted
    // before they are compared.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"neutrals", "support", "waves"}));
}

TEST_F(ArmyManagersTest, SpecialNeutralsKeepTheirHudAndJumpingOutKeepsItsStatus) {
    StartManagers();
    Core* special = NeutralShip();
    special->Switch()->specialSwitch = true;
    Core* plain = NeutralShip();
    Core* leaving = EnemyShip();
    Core* ownLeaving = PlayerShip();
    neutral->Initialize();
    EXPECT_TRUE(special->Switch()->hudSwitch);
    EXPECT_FALSE(plain->Switch()->hudSwitch);
    // Both ships leave in the same way, so the different results after Prepare come from the side
    // they belong to.
    leaving->ChangeState(ShipStatus::JumpOut);
    ownLeaving->ChangeState(ShipStatus::JumpOut);
    enemy->Prepare();
    player->Prepare();
    EXPECT_TRUE(leaving->IsInState(ShipStatus::JumpOut)) << "an enemy jumping out keeps its status";
    EXPECT_TRUE(ownLeaving->IsInState(ShipStatus::Idle)) << "the player's ships do not";
}

TEST_F(ArmyManagersTest, APrepareAfterPlayHoldsTheFleetsAgain) {
    StartManagers();
    Core* own = PlayerShip();
    Core* foe = EnemyShip();
    Core* ally = NeutralShip();
    // The element type is spelled out because the three pointers have different types, and a bare
    // braced list would not compile here. Both phases are called with no frame between, so the
    // hold has to take effect within the call.
    for (BattleManager* m : std::vector<BattleManager*>{player, enemy, neutral}) {
        m->BeginBattle();
        m->Prepare();
    }
    for (Core* c : {own, foe, ally}) {
        // Compares just the first four letters, which leaves the HUD out of the check; the full
        // string is printed on failure.
        EXPECT_EQ(Flags(c).substr(0, 4), "held") << Flags(c);
        EXPECT_TRUE(c->IsInState(ShipStatus::Idle)) << Flags(c);
    }
}

TEST_F(ArmyManagersTest, ThePlayersHudFollowsTheCommandEvenOnSpecialShipsAndTheHostStartsRecovering) {
    StartManagers();
    Core* special = PlayerShip();
    special->Switch()->specialSwitch = true;
    player->Initialize();
    EXPECT_FALSE(special->Switch()->hudSwitch) << "only enemy and neutral special ships keep their HUD";
    Core* host = MakeShip(9, enemy->CacheTransform());
    // The mark equals the ship's own template number and is set before OnSpawn, which is where the
    // manager tells a host from an ordinary ship.
    host->Data()->mark = "9";
    enemy->OnSpawn(host);
    EXPECT_FALSE(host->Switch()->produceDeviceSwitch) << "the host uses no device until it starts";
    // Switched off by hand, so that finding it on afterwards can only be the work of CmdBegin.
    host->Switch()->recoverSwitch = false;
    enemy->CmdBegin();
    EXPECT_TRUE(host->Switch()->recoverSwitch);
}

TEST_F(ArmyManagersTest, TheSpawnersSortPutsTheArmyInTheComparersOrder) {
    StartManagers();
    // Spawned in the reverse of the expected order: the army starts as index 2, 1, so leaving it
    // unsorted would fail the checks.
    Core* second = PlayerShip();
    second->Data()->index = 2;
    Core* first = PlayerShip();
    first->Data()->index = 1;
    player->Sort(CoreComparer::Default());
    ASSERT_EQ(player->GetArmy().size(), 2u);
    EXPECT_EQ(player->GetArmy()[0].get(), first);
    EXPECT_EQ(player->GetArmy()[1].get(), second);
}

TEST_F(ArmyManagersTest, DeadAndDestroyedShipsAreLeftOutAndSwept) {
    StartManagers();
    Core* live = PlayerShip();
    Core* dead = PlayerShip();
    Core* gone = PlayerShip();
    dead->SetIsDead(true);
    // The object is gone at once, so the pointer must not be used after this line; the ship is
    // followed only through the list sizes.
    engine::Object::DestroyImmediate(gone->gameObject());
    player->BeginBattle();
    EXPECT_TRUE(live->IsInState(ShipStatus::Custom));
    EXPECT_TRUE(dead->IsInState(ShipStatus::Idle));
    EXPECT_TRUE(dead->Switch()->hudSwitch && dead->Switch()->moveSwitch) << "untouched";
    EXPECT_FALSE(dead->Character()->IsValide());

    // Neither dying nor being destroyed takes a ship off the list by itself, so anything that
    // walks the army before the next CheckBattle has to skip such entries.
    EXPECT_EQ(root->GetAllArmy(false).size(), 3u);
    player->CheckBattle();
    EXPECT_EQ(player->GetArmy().size(), 1u) << "the dead ship moves to the dead list, the gone one is dropped";
    EXPECT_EQ(root->GetAllArmy(false).size(), 1u);
    ASSERT_EQ(root->GetAllDeathArmy().size(), 1u);
    EXPECT_EQ(root->GetAllDeathArmy().front().get(), dead);
}

TEST_F(ArmyManagersTest, PhaseCallsBeforeTheStateMachineExistLogAndDoNothing) {
    // StartManagers is left out on purpose, so the managers have had no frame and no state
    // machine. The capture has to be open before the calls whose messages it is to hold.
    log::Capture logs;
    player->Prepare();
    player->BeginBattle();
    EXPECT_TRUE(logs.Contains("PlayerManager.Prepare : m_stateMachine is null"));
    EXPECT_TRUE(logs.Contains("PlayerManager.BeginBattle : m_stateMachine is null"));
    enemy->Initialize();
    enemy->BeginBattle();
    neutral->Prepare();
    neutral->EndBattle();
    EXPECT_TRUE(logs.Contains("EnemyManager.BeginBattle : m_stateMachine is null"));
    EXPECT_TRUE(logs.Contains("NeutralManager.EndBattle : m_stateMachine is null"));
    // A phase call does not create the machine as a side effect; it is still null after the calls.
    EXPECT_EQ(player->GetStateMachine(), nullptr);
}

TEST_F(ArmyManagersTest, TheEnemyHostShipStartsFightingWithoutItsDisplay) {
    StartManagers();
    Core* host = MakeShip(9, enemy->CacheTransform());
    host->Data()->mark = "9"; // a custom ship: marked with its own template
    enemy->OnSpawn(host);
    EXPECT_TRUE(enemy->GetArmy().empty()) << "kept apart from the army";
    EXPECT_EQ(enemy->GetHost(), host);
    // Switched off so that "compelled" has to come from BeginBattle. The command therefore reaches
    // the host although it is not in the army list, and unlike an army ship it stays without a
    // HUD.
    host->Switch()->moveSwitch = false;
    enemy->BeginBattle();
    EXPECT_EQ(Flags(host), "compelled - 3");
}

} // namespace
} // namespace vor::test
