// The notices the two-side family applies and reconnection: hits, drones, orders, the other
// side leaving, the reconnect request per mode and the reconciliation of the server's answer.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/DuelProcesser.h"
#include "battle/modes/ModeRecords.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/NetworkDefine.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"
#include "tests/battle/core/ViewFakes.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// Feeds server notices straight into the processer's callbacks and reads the effect on ships,
// drones and the battle data. Hooks stand in for the calls whose effect would blur a check, mostly
// recording their arguments. Tests that loop over cases start a battle with Double() and end it
// with UnBinding, so units do not carry over.
class DoubleNoticesTest : public ModesTest {
protected:
    DoubleProcesser* Double(BattleState state = BattleState::PVP) {
        data.clientId = 1;
        data.isRenderingDamage = true; // applied here, not through the façade
        Start(state, true);
        return Mode<DoubleProcesser>();
    }
    // Appends one ship to a reconnect list and returns it for further filling. Fill an entry
    // before adding the next one: another call may grow the vector and move its elements.
    static MBattleShip& Entry(std::vector<MReconnectShip>& ships, std::int32_t index, std::int32_t life,
                              EnumUnitStatus status = EnumUnitStatus::LIFE) {
        MBattleShip& s = ships.emplace_back().ship.mut();
        s.unit.mut().index = index;
        s.coreLife = life;
        s.status = status;
        return s;
    }
};

TEST_F(DoubleNoticesTest, HullAndShieldHits) {
    struct Case {
        const char* name;
        bool boss, dead;
        std::int32_t shieldHp;
        std::int32_t hpAfter, shieldAfter, damageCalls;
    };
    const Case cases[] = {
        {"a hit sets the hull then damages", false, false, 20, 800, 20, 1},
        {"a boss keeps its hull and still takes the damage", true, false, 20, 1000, 20, 1},
        {"shieldHp -1 leaves the shield", false, false, -1, 800, 50, 1},
        {"a dead ship only gets its hull value", false, true, 20, 800, 20, 0},
    };
    // The hull is taken from the message, not worked out: a ship at 1000 hit for 30 ends at the
    // listed 800, not at 970. The shield starts at 50, so 20 shows the message's value and 50
    // shows that -1 left it alone.
    for (const Case& c : cases) {
        DoubleProcesser* p = Double();
        Core* target = Ship(2, "Rivalry");
        target->Defense()->Refresh(50);
        if (c.boss) {
            calls.bosses.insert(target);
        }
        target->SetIsDead(c.dead);
        int damageCalls = 0;
        // Counts the call without running it, so the hull read below is only what the callback
        // itself set.
        hook::Scoped<&Core::ApplyDamage> damage([&](Core*, std::int32_t, SpaceshipPart) { ++damageCalls; });
        S2CSingleHitHp hit;
        hit.unitType = 1;
        hit.index = 2;
        hit.shieldHp = c.shieldHp;
        hit.shipHp = 800;
        hit.damage = 30;
        p->CallbackDamage(hit);
        EXPECT_EQ(target->Data()->curHp(), c.hpAfter) << c.name;
        EXPECT_EQ(target->Defense()->GetCurHp(), c.shieldAfter) << c.name;
        EXPECT_EQ(damageCalls, c.damageCalls) << c.name;
        GameProxy::Instance().UnBinding();
    }
    DoubleProcesser* p = Double();
    Core* rival = Ship(2, "Rivalry");
    UAVCore* stray = nullptr;
    {
        // A built drone announces itself to the battle; this one is kept out of the processer's map.
        hook::Scoped<&GameManager::AddUav> unannounced([](GameManager*, UAVCore*) {});
        stray = Drone(41, rival);
    }
    S2CSingleHitHp droneHit;
    droneHit.unitType = 2;
    droneHit.index = 41;
    droneHit.shipHp = 5;
    droneHit.damage = 50;
    p->CallbackDamage(droneHit);
    EXPECT_EQ(stray->Data()->curHp, 100) << "an unregistered drone is ignored";
    // The same message is sent before and after registration, so being in the processer's map is
    // the only difference between ignored and hit.
    p->RequestAddUav(stray);
    p->CallbackDamage(droneHit);
    EXPECT_LT(stray->Data()->curHp, 100);
    // With the flag off the processer looks up the drone and the shooter and hands both to
    // OnDamageUAV. The hook there only records, so the drone's hull stays as it was until the buff
    // damage below.
    data.isRenderingDamage = false; // now the façade applies it
    Core* shooter = Ship(1, "Client");
    UAVCore* fresh = Drone(43, rival);
    p->RequestAddUav(fresh);
    std::vector<std::pair<Core*, UAVCore*>> handed;
    hook::Scoped<&GameProxy::OnDamageUAV> onDrone(
        [&](GameProxy*, Core* src, UAVCore* drone, const S2CSingleHitHp&) { handed.emplace_back(src, drone); });
    droneHit.index = 43;
    droneHit.srcIndex = 1;
    p->CallbackDamage(droneHit);
    EXPECT_EQ(handed, (std::vector<std::pair<Core*, UAVCore*>>{{shooter, fresh}})) << "with the ship of srcIndex";
    S2CSingleBuffDamage buffOnDrone;
    buffOnDrone.unitType = 2;
    buffOnDrone.index = 43;
    // Buff damage sets the drone's hull to this value directly, even with isRenderingDamage off.
    buffOnDrone.shipHp = 60;
    p->CallbackBuffDamage(buffOnDrone);
    EXPECT_EQ(fresh->Data()->curHp, 60) << "buff damage of unit type 2 is a drone's";
    rival->Defense()->Refresh(50);
    S2CSingleHitHp shieldOfDrone;
    shieldOfDrone.unitType = 2; // only a ship's shield takes a shield hit
    // Index 2 is also the rival ship's index, so only the unit type tells the two apart.
    shieldOfDrone.index = 2;
    shieldOfDrone.shieldHp = 10;
    shieldOfDrone.damage = 5;
    // Back on, so that the processer applies hits itself. The unchanged 50 then comes from the
    // unit type and not from leaving the hit to the façade.
    data.isRenderingDamage = true;
    p->CallbackShieldDamage(shieldOfDrone);
    EXPECT_EQ(rival->Defense()->GetCurHp(), 50) << "a shield hit naming a drone leaves the ship of that index";
    log::Capture capture;
    droneHit.unitType = 1;
    // No ship has this index. The shield callback then logs that the attacked unit cannot be
    // found, with the index, and goes no further.
    droneHit.index = 99;
    p->CallbackShieldDamage(droneHit);
    EXPECT_TRUE(capture.Contains("找不到被攻击者 99"));
}

TEST_F(DoubleNoticesTest, OrdersAndTalentsAfterTheEnd) {
    struct Case {
        std::int32_t order;
        AiType ai;
        bool engineOn;
        bool selfDiscipline;
    };
    DoubleProcesser* p = Double();
    Core* ship = Ship(1, "Client");
    // Starts moving with the engine running, so that order 1 has a different AI to switch to and
    // order 1000 has an engine to stop.
    ship->AI()->ChangeAI(AiType::Moving);
    ship->Engine()->Launch();
    // The rows run in order on one ship and build on each other: 0 brings the AI back to Moving
    // after 1 and 2, 1001 restarts the engine that 1000 stopped, and 2001 clears what 2000 set.
    // The unknown 1500 comes last and must find that state unchanged.
    const Case cases[] = {
        {1, AiType::Caution, true, false}, {2, AiType::OffLine, true, false}, {0, AiType::Moving, true, false},
        {1000, AiType::Moving, false, false}, {1001, AiType::Moving, true, false},
        {2000, AiType::Moving, true, true}, {2001, AiType::Moving, true, false},
        {1500, AiType::Moving, true, false}, // changes nothing
    };
    for (const Case& c : cases) {
        p->CalllbackSwitchOrder(ship, c.order);
        EXPECT_EQ(ship->AI()->Type(), c.ai) << c.order;
        EXPECT_EQ(ship->Engine()->Switch(), c.engineOn) << c.order;
        EXPECT_EQ(ship->AI()->SelfDiscipline(), c.selfDiscipline) << c.order;
    }
    p->CallbackTriggerTalent(1, 2, ship, {}, {});
    ASSERT_EQ(calls.Talents(ship).size(), 1u);
    EXPECT_EQ(calls.Talents(ship)[0].triggerIndex, 1);
    EXPECT_EQ(calls.Talents(ship)[0].actionIndex, 2);
    EXPECT_TRUE(calls.Talents(ship)[0].valide) << "the server's trigger is valid";
    // Set directly on the processer. The second trigger is otherwise identical, so the count
    // staying at 1 is due to this flag alone.
    p->isEndBattle = true;
    p->CallbackTriggerTalent(1, 2, ship, {}, {});
    EXPECT_EQ(calls.Talents(ship).size(), 1u) << "ignored after the end";
}

TEST_F(DoubleNoticesTest, AnotherClientsDronesShieldsAndFocusFire) {
    DoubleProcesser* p = Double();
    Core* a = Ship(1, "Client");
    Core* twin = Ship(1, "Client"); // a second ship of the index launches too
    Core* wreck = Ship(2, "Client");
    wreck->SetIsDead(true);
    Core* target = Ship(9, "Rivalry");
    std::vector<std::pair<DroneController*, std::int32_t>> launches;
    // Records the bay and the drone index instead of launching, which lets the check name both
    // ships that share index 1.
    hook::Scoped<&DroneController::Release> release(
        [&](DroneController* bay, std::int32_t drone) { launches.emplace_back(bay, drone); });
    p->CallbackReleaseDrone(1, 6);
    EXPECT_EQ(launches, (std::vector<std::pair<DroneController*, std::int32_t>>{{a->Drone(), 6}, {twin->Drone(), 6}}));

    std::vector<std::string> shield;
    hook::Scoped<&DefenseController::LaunchImmediately> up([&](DefenseController*) { shield.push_back("up"); });
    hook::Scoped<&DefenseController::ShutDown> down([&](DefenseController*) { shield.push_back("down"); });
    // The flag is the server's answer. With false, neither the launch nor the cancel reaches the
    // defence, and the launch callback passes the refusal on as its return value.
    EXPECT_FALSE(p->CallbackReleaseShield(a, false));
    p->CallbackCancelReleaseShield(a, false);
    EXPECT_TRUE(shield.empty()) << "a refused shield changes nothing";
    EXPECT_TRUE(p->CallbackReleaseShield(a, true));
    p->CallbackCancelReleaseShield(a, true);
    EXPECT_EQ(shield, (std::vector<std::string>{"up", "down"}));

    ShownPaths paths;
    ActiveTargets assist;
    // The renderers are held statically by FightRoot but live on this test's stack, so both are
    // set back to null before the test ends.
    FightRoot::SetPathRenderer(&paths);
    FightRoot::SetAssistRenderer(&assist);
    // The list names a live ship, a dead one and an index without a ship. The target is marked for
    // each of the three entries, yet only the live ship gets the target and a path. Its twin of
    // the same index shows no path, whereas the drone launch above went to both.
    p->CallbackCollectFire({1, 2, 5}, 9);
    p->CallbackCollectFire({1}, 8); // no such target: nothing
    FightRoot::SetPathRenderer(nullptr);
    FightRoot::SetAssistRenderer(nullptr);
    EXPECT_EQ(a->Target(), target);
    EXPECT_EQ(wreck->Target(), nullptr);
    EXPECT_EQ(paths.shown, (std::vector<Core*>{a})) << "the live ship's path in the special style";
    EXPECT_EQ(assist.active, (std::vector<Core*>{target, target, target})) << "the target, once per entry";
}

TEST_F(DoubleNoticesTest, TheOtherSideLeavingJumpsItOutAndTweensTheFocus) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* a = Ship(2, "Rivalry", {10.0f, 0.0f, 20.0f});
    Core* b = Ship(3, "Rivalry", {-30.0f, 0.0f, 40.0f});
    IFightCameraController* camera =
        engine::GameObject::Create("camera")->AddComponent<RecordingCameraController>();
    // Hands the recording camera to whoever asks the proxy for one, so the tween's focus point can
    // be read back.
    hook::Scoped<&GameProxy::LogicRequestCameraCtrl> cam([&](GameProxy*) { return camera; });
    p->CallbackForceExit(S2CNoticeQuitFight{});
    EXPECT_TRUE(a->IsInState(ShipStatus::JumpOut));
    EXPECT_TRUE(b->IsInState(ShipStatus::JumpOut));
    EXPECT_FALSE(own->IsInState(ShipStatus::JumpOut));
    // The focus tween lasts 0.3 s. Five frames make 0.25 s, just short of it; two more make 0.35
    // s, one frame beyond the end so that rounding in the steps cannot leave it unfinished.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.05f);
    }
    EXPECT_GT(std::abs(camera->focusPoint.x + 30.0f), 1e-3f) << "0.25 s: still on its way";
    for (int i = 0; i < 2; ++i) {
        engine::Engine::Step(0.05f);
    }
    // The focus point is flat: its x is the ship's x and its y is the ship's z. The values are
    // those of the ship at (-30, 0, 40), not of the one at (10, 0, 20).
    EXPECT_NEAR(camera->focusPoint.x, -30.0f, 1e-3f) << "there after 0.3 s: the last ship's x and z";
    EXPECT_NEAR(camera->focusPoint.y, 40.0f, 1e-3f);
}

TEST_F(DoubleNoticesTest, ReconnectRequestsPerMode) {
    struct Case {
        BattleState state;
        bool base; // the two-side base's own request, which every registered mode replaces
        bool prepare, ended;
        std::vector<int> codes;
        std::int32_t roomType;
    };
    // 60606 is the loading report and 60020 the reconnect request. The duel behaves as the base
    // does in both of its rows; the other modes ask even after the end and leave out the loading
    // report in Prepare.
    const Case cases[] = {
        // The base asks with the current battle type, after the loading report in Prepare, never after the end.
        {BattleState::PVP, true, true, false, {60606, 60020}, 4},
        {BattleState::PVP, true, false, true, {}, 0},
        // PVP always asks, without the base's checks.
        {BattleState::PVP, false, true, false, {60020}, 4},
        {BattleState::PVP, false, false, true, {60020}, 4},
        {BattleState::DUEL, false, true, false, {60606, 60020}, 22},
        {BattleState::DUEL, false, false, true, {}, 0},
        {BattleState::WOLF, false, true, true, {60020}, 21},
        {BattleState::WTF, false, true, true, {60020}, 9},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        DoubleProcesser* p = Double(c.state);
        root->ChangeState(c.prepare ? GameState::Prepare : GameState::Playing);
        p->isEndBattle = c.ended;
        if (c.base) {
            // The qualified name bypasses virtual dispatch, which is the only way to reach the
            // base's version here, since the running mode replaces it.
            p->DoubleProcesser::RequestReconnect();
        } else {
            p->RequestReconnect();
        }
        EXPECT_EQ(sends.Codes(), c.codes) << static_cast<int>(c.state) << (c.base ? " base" : "");
        // Without a command there is no reconnect message whose room type could be read.
        if (!c.codes.empty()) {
            EXPECT_EQ(sends.Last<C2SReconnect>().roomType, c.roomType);
        }
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DoubleNoticesTest, ReconnectRestoresShipsDronesAndTheListedShipsOnly) {
    DoubleProcesser* p = Double();
    data.totalPlayingTime = 300;
    Core* alive = Ship(1, "Client");
    Core* wrecked = Ship(2, "Rivalry");
    Core* omitted = Ship(3, "Rivalry");
    Core* hidden = Ship(4, "Client");
    Core* omittedToo = Ship(5, "Rivalry");
    // Leaves room for the 40 energy that the list gives this ship.
    alive->Data()->maxEnergy = 500;
    UAVCore* registered = Drone(40, alive);
    p->RequestAddUav(registered);
    int destroyed = 0;
    // Only counts, so a drone told to destroy itself stays in place for the remaining checks.
    hook::Scoped<&UAVCore::SelfDestruction> selfDestruct([&](UAVCore*) { ++destroyed; });
    struct Relaunch {
        std::int32_t source, index;
        float life;
    };
    std::vector<Relaunch> relaunched;
    hook::Scoped<&DroneController::ReleaseForReconnect> relaunch(
        [&](DroneController*, std::int32_t source, std::int32_t index, float life) {
            relaunched.push_back({source, index, life});
        });
    UAVCore* flying = Drone(42, alive);
    p->RequestAddUav(flying);
    std::vector<std::size_t> corrected;
    using Correct = void (DroneController::*)(const std::vector<MDrone>&);
    // The cast picks the overload that takes the server's drone list; the plain member name would
    // be ambiguous.
    hook::Scoped<static_cast<Correct>(&DroneController::CorrectUavNumberByNet)> correct(
        [&](DroneController*, const std::vector<MDrone>& list) { corrected.push_back(list.size()); });
    std::vector<std::array<std::int32_t, 3>> resets;
    hook::Scoped<&DroneController::Reset> reset(
        [&](DroneController*, std::int32_t index, std::int32_t next, std::int32_t used) {
            resets.push_back({index, next, used});
        });
    std::vector<MReconnectShip> ships;
    MBattleShip& first = Entry(ships, 1, 700);
    first.energy = 40;
    // The four drones cover the pairs of registered or not and alive or dead. 40 is registered and
    // dead, 41 unregistered and alive, 42 registered and alive, 44 unregistered and dead. Only 40
    // is destroyed and only 41 relaunched, but the bay resets all four.
    MDrone& dead = first.droneList.emplace_back();
    dead.unit.mut().index = 40;
    dead.status = EnumUnitStatus::DEATH;
    MDrone& back = first.droneList.emplace_back();
    back.unit.mut().index = 41;
    back.status = EnumUnitStatus::LIFE;
    back.nextTime = 30;
    back.uavCooldown = 12;
    back.sourceDroneIndex = 4;
    back.useNum = 2;
    MDrone& flies = first.droneList.emplace_back();
    flies.unit.mut().index = 42;
    flies.status = EnumUnitStatus::LIFE;
    flies.nextTime = 9;
    flies.useNum = 1;
    MDrone& lost = first.droneList.emplace_back(); // neither registered nor alive
    lost.unit.mut().index = 44;
    lost.status = EnumUnitStatus::DEATH;
    Entry(ships, 2, 0, EnumUnitStatus::DEATH);
    Entry(ships, 4, 500, EnumUnitStatus::HIDE);
    Entry(ships, 1, 700).energy = 40; // a repeated index counts once
    std::vector<MShipLoc> locs(1);
    // Ship 1 gets ship 2 as its foe and ship 4 to protect. The location is far from where the ship
    // stands, so applying it would show in the position check below.
    locs[0].shipIndex = 1;
    locs[0].aiFoeIndex = 2;
    locs[0].aiProtectIndex = 4;
    locs[0].loc = modes::Location(engine::Vector3{400.0f, 0.0f, 400.0f});
    std::vector<std::uint8_t> heard;
    // Kept in a variable because the same delegate has to be passed to RemoveListener. It writes
    // to a local vector, so it must be off the bus before the test returns.
    events::Delegate<std::vector<std::uint8_t>> listener([&](const std::vector<std::uint8_t>& b) { heard = b; });
    events::EventBus::Instance().AddListener<std::vector<std::uint8_t>>(
        Network::NetworkDefine::BATTLE_ARPVP_RECONNECT, listener);
    const std::uint8_t ar[] = {9, 8, 7};
    p->CallbackReconnect(120, ships, locs, ar);
    events::EventBus::Instance().RemoveListener<std::vector<std::uint8_t>>(
        Network::NetworkDefine::BATTLE_ARPVP_RECONNECT, listener);

    EXPECT_EQ(data.curPlayingTime, 120);
    EXPECT_EQ(alive->Data()->curHp(), 700);
    EXPECT_EQ(alive->Data()->curEnergy(), 40);
    // Only the first correction is checked: the repeated entry for ship 1 carries no drones and
    // may ask for another correction with an empty list.
    ASSERT_FALSE(corrected.empty());
    EXPECT_EQ(corrected.front(), 4u) << "the bay corrected to the listed drones";
    EXPECT_EQ(resets, (std::vector<std::array<std::int32_t, 3>>{{40, 0, 0}, {41, 30, 2}, {42, 9, 1}, {44, 0, 0}}))
        << "each listed drone reset to its next time and use count";
    EXPECT_EQ(destroyed, 1) << "a registered drone listed dead destroys itself, a live one stays";
    ASSERT_EQ(relaunched.size(), 1u) << "an unregistered live drone is relaunched";
    EXPECT_EQ(relaunched[0].source, 4);
    EXPECT_EQ(relaunched[0].index, 41);
    EXPECT_EQ(relaunched[0].life, 18.0f) << "nextTime - uavCooldown";
    // A ship listed with no core life is destroyed by a hit of the largest integer, which is what
    // hurtMax records here.
    EXPECT_EQ(wrecked->Data()->hurtMax, std::numeric_limits<std::int32_t>::max()) << "coreLife 0 destroys";
    EXPECT_TRUE(calls.DeadForNet(omitted)) << "four entries, five ships";
    EXPECT_TRUE(calls.DeadForNet(omittedToo));
    EXPECT_TRUE(calls.DeadForNet(wrecked)) << "listed, but not alive";
    EXPECT_FALSE(calls.DeadForNet(alive));
    EXPECT_FALSE(calls.DeadForNet(hidden));
    // The hidden ship still counts as alive: it is not marked dead above, and it is the one unit
    // put in the creation pack.
    ASSERT_EQ(p->FightPack().createUnit.size(), 1u) << "a hidden ship is announced again";
    EXPECT_EQ(p->FightPack().createUnit[0].units[0].index, 4);
    EXPECT_EQ(alive->GetAiFoeTarget(), wrecked);
    EXPECT_EQ(alive->GetProtectTarget(), hidden);
    EXPECT_EQ(alive->transform()->position().x, 0.0f) << "positions of the list are not applied";
    EXPECT_EQ(heard, (std::vector<std::uint8_t>{9, 8, 7})) << "the AR bytes pass untouched";
}

TEST_F(DoubleNoticesTest, ADuelReconnectMatchesTheElapsedRealPlayTime) {
    DoubleProcesser* p = Double(BattleState::DUEL);
    ASSERT_NE(dynamic_cast<DuelProcesser*>(p), nullptr);
    data.totalPlayingTime = 300;
    // The real clock keeps running during the callback, so the start time is held between two
    // readings. With 120 s left of 300, 180 s have been played and the start lies 180 s before
    // now.
    const float before = engine::Time::realtimeSinceStartup();
    p->CallbackReconnect(120, {}, {}, {});
    const float after = engine::Time::realtimeSinceStartup();
    EXPECT_EQ(data.curPlayingTime, 120);
    EXPECT_GE(data.beginPlayingTime, before - 180.0f) << "180 s of the 300 played";
    EXPECT_LE(data.beginPlayingTime, after - 180.0f);
}

TEST_F(DoubleNoticesTest, ReconnectResetsTacticDevicesOnlyInPlayAndLeavesABossHull) {
    for (const GameState state : {GameState::Playing, GameState::Prepare}) {
        DoubleProcesser* p = Double();
        root->ChangeState(state);
        Core* ship = Ship(1, "Client", {}, {Device(DeviceType::Tactical, 77)});
        Core* boss = Ship(2, "Rivalry");
        calls.bosses.insert(boss);
        DeviceData* tactic = ship->Device()->GetTacticDeviceCore(77);
        ASSERT_NE(tactic, nullptr);
        // A value unlike both 0 and the listed 15, so it shows whether the list was applied: 15
        // and one use while playing, 2 and no use in Prepare.
        tactic->SetCurrentCoolDownTimer(2.0f);
        std::vector<MReconnectShip> ships;
        MBattleDevice& device = Entry(ships, 1, 900).devices.emplace_back();
        device.uuid = 77;
        device.coolDown = 15;
        device.useNum = 1;
        // A second entry for ship 1, which therefore gets two refreshing hits. Its device matches
        // nothing on the ship and must be passed over.
        Entry(ships, 1, 900).devices.emplace_back().uuid = 78; // a device the ship lacks
        Entry(ships, 2, 300);
        std::vector<std::pair<std::int32_t, SpaceshipPart>> hurt;
        // Keeps only the hits on the ship under test. Since the real damage does not run, the hull
        // of 900 checked below comes from the list alone.
        hook::Scoped<&Core::ApplyDamage> damage([&](Core* c, std::int32_t amount, SpaceshipPart part) {
            if (c == ship) {
                hurt.emplace_back(amount, part);
            }
        });
        p->CallbackReconnect(100, ships, {}, {});
        EXPECT_EQ(hurt, (std::vector<std::pair<std::int32_t, SpaceshipPart>>{{0, SpaceshipPart::Core},
                                                                              {0, SpaceshipPart::Core}}))
            << "each listed entry refreshes the ship with a hit of 0";
        const bool playing = state == GameState::Playing;
        EXPECT_EQ(tactic->currentCoolDownTimer(), playing ? 15.0f : 2.0f) << playing;
        EXPECT_EQ(tactic->currentUsageCounter(), playing ? 1 : 0) << playing;
        EXPECT_EQ(ship->Data()->curHp(), 900);
        EXPECT_EQ(boss->Data()->curHp(), 1000) << "a boss keeps its hull";
        EXPECT_FALSE(boss->IsDead());
        // The set holds a pointer to a ship of the battle that ends on the next line, so it is
        // emptied first.
        calls.bosses.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DoubleNoticesTest, ReconnectReconcilesBuffsWithoutClearingZeroOrFewer) {
    // A limit of 10 layers keeps the counts used here, at most 5, from being capped.
    auto makeBuff = [](std::int32_t id) {
        auto b = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
        b->maxNum = 10;
        b->id = id;
        return b;
    };
    const auto b600 = makeBuff(600), b601 = makeBuff(601), b602 = makeBuff(602), b603 = makeBuff(603),
               b604 = makeBuff(604), b605 = makeBuff(605);
    // Knows 600, 601, 602 and 605 but not 603 or 604. Those two can only come from the creating
    // ship, which the GetBuffData hook below supplies.
    hook::Scoped<&LuaFighterCreator::GetBuffData> lua([&](LuaFighterCreator*, std::int32_t id) {
        return id == 600 ? b600 : id == 601 ? b601 : id == 602 ? b602 : id == 605 ? b605 : nullptr;
    });
    // An emptied effect ends once a frame has passed its duration.
    hook::Scoped<&FightTime::deltaTime> frame([] { return 0.02f; });
    std::vector<std::int32_t> clears;
    // A clear arrives as a negative layer count, so clearing 3 is kept as 3, and a clear of zero
    // is kept as 0 and fails the last check. The hook replaces the real registration, so it has to
    // add the effect to the cache itself.
    hook::Scoped<&EffectFactory::AddEffect> registered([&](BaseEffect* e, std::int32_t n, BuffAction, std::int32_t) {
        if (n <= 0) {
            clears.push_back(-n);
        }
        EffectFactory::effectCaches().Add(e);
    });
    struct Case {
        std::int32_t num600;
        std::int32_t after600;
    };
    // The ship carries 3 layers of 600 and the server lists fewer, more and the same number. In
    // the last case the difference is 0, which must not turn into a clear.
    for (const Case c : {Case{2, 2}, Case{5, 5}, Case{3, 3}}) {
        clears.clear();
        DoubleProcesser* p = Double();
        Core* ship = Ship(1, "Client");
        Core* creator = Ship(2, "Rivalry");
        // Gives index 40 an owner: a buff listed as created by drone 40 takes its definition from
        // this ship.
        p->RequestAddUav(Drone(40, creator));
        hook::Scoped<&Core::GetBuffData> defs([&](const Core* c, std::int32_t id, BuffAction) {
            return c != creator ? nullptr : id == 603 ? b603 : id == 604 ? b604 : nullptr;
        });
        BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
        holder->ApplyBufferByServer(ship, ship, b600.get(), 3, -1, BuffAction::Normal, -1);
        holder->ApplyBufferByServer(ship, ship, b601.get(), 1, -1, BuffAction::Normal, -1);
        std::vector<MReconnectShip> ships;
        Entry(ships, 1, 900);
        MReconnectBuff& keep = ships[0].buff.emplace_back();
        keep.buffId = 600;
        keep.num = c.num600;
        keep.index = -1;
        MReconnectBuff& add = ships[0].buff.emplace_back();
        add.buffId = 602;
        add.num = 2;
        add.index = -1; // created by no unit: applied from the scripts' definition
        struct Listed {
            std::int32_t id, by, num;
        };
        // By a ship, by its drone, and one of no layers that the ship does not carry.
        for (const Listed& l : {Listed{603, 2, 1}, Listed{604, 40, 1}, Listed{605, -1, 0}}) {
            MReconnectBuff& more = ships[0].buff.emplace_back();
            more.buffId = l.id;
            more.num = l.num;
            more.index = l.by;
        }
        p->CallbackReconnect(100, ships, {}, {});
        // Asserted first, because the next line reads through the pointer.
        ASSERT_NE(holder->GetEffect(600), nullptr);
        EXPECT_EQ(holder->GetEffect(600)->AddtionCount(), c.after600) << c.num600;
        EXPECT_EQ(holder->GetEffect(601), nullptr) << "an unlisted effect is cleared whole";
        ASSERT_NE(holder->GetEffect(602), nullptr) << "an absent buff is applied";
        EXPECT_EQ(holder->GetEffect(602)->AddtionCount(), 2);
        EXPECT_NE(holder->GetEffect(603), nullptr) << "from the creating ship's definition";
        EXPECT_NE(holder->GetEffect(604), nullptr) << "from the drone owner's definition";
        EXPECT_EQ(holder->GetEffect(605), nullptr) << "no layers: not created";
        for (std::int32_t n : clears) {
            EXPECT_GT(n, 0) << "never a clear of zero or fewer stacks";
        }
        GameProxy::Instance().UnBinding();
    }
}

} // namespace
} // namespace vor::test
