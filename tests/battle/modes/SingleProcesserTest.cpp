// The single-side processer, networked and offline side by side: flow, created and destroyed
// units, the state sync, reconnection, combat requests with their local answers, and damage.

#include <gtest/gtest.h>

#include <limits>

#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/ships/FightRoot.h"
#include "platform/engine/system/DateTime.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// Fixture for the PVE mode. Tests that run networked and offline side by side start a mode per
// pass and call GameProxy's UnBinding at the end of the pass, also before an early continue, so
// that the next start finds nothing bound. The recorded sends, the battle data and the recorded
// calls outlive a pass, so a test clears or resets what it compares.
class SingleTest : public ModesTest {
protected:
    // Starts a PVE battle and returns its processer; the flag is the one thing that differs
    // between the two kinds of battle. Tests fetch a new pointer after UnBinding instead of
    // keeping the earlier one.
    SingleProcesser* Single(bool networked) {
        Start(BattleState::PVE, networked);
        return Mode<SingleProcesser>();
    }
    // The number of skill indexes an offline shot carries follows from these values: muzzles times
    // shots, doubled when haloRange is set. Weapon(77, 2, 3) gives 6, and with a halo of 5 it
    // gives 12. The third argument of Device, 300, is the template id.
    static std::shared_ptr<DeviceData> Weapon(std::int64_t uid, std::int32_t muzzles, std::int32_t shots,
                                              std::int32_t halo = 0) {
        auto d = Device(DeviceType::Common, uid, 300);
        d->Skill()->virtualMuzzleNum = muzzles;
        d->Skill()->perShootNumber = shots;
        d->Skill()->haloRange = halo;
        d->Skill()->isCoolTime = 1.0f;
        return d;
    }
};

TEST_F(SingleTest, LoadingStartEndAndReconnectSideBySide) {
    // A tick is 100 ns, so 10000 ticks make one millisecond. The source gives 1234567 ms after the
    // Unix epoch plus 9999 ticks, just short of the next millisecond; the expected 1234567
    // therefore shows that the rest is cut off and not rounded up.
    engine::DateTime::SetSource([] { return engine::DateTime::UnixEpochTicks + 1234567 * 10000LL + 9999; }, 0);
    for (bool networked : {true, false}) {
        sends.sent.clear();
        SingleProcesser* p = Single(networked);
        EXPECT_EQ(p->IsNetWork(), networked);
        // Both requests return false in both kinds of battle, even where a message goes out, so
        // the result doesn't tell whether anything was sent.
        EXPECT_FALSE(p->RequestLoadingEnd());
        EXPECT_FALSE(p->RequestStartBattle());
        data.battleState = BattleState::PVE;
        log::Capture capture;
        p->RequestReconnect();
        EXPECT_TRUE(capture.Contains("SingleProcesser.RequestReconnect"));
        p->RequestEndBattle(true, true);
        EXPECT_TRUE(p->isEndBattle);
        p->RequestReconnect(); // nothing after the end
        // Offline drops just the loading message, 60000; the start of the battle (60001) and the
        // reconnection (60020) are still sent. Ending the battle adds no code, and neither does
        // the second reconnection request. The missing first entry is why the start message sits
        // at position 1 networked and 0 offline.
        const std::vector<int> expected =
            networked ? std::vector<int>{60000, 60001, 60020} : std::vector<int>{60001, 60020};
        EXPECT_EQ(sends.Codes(), expected) << networked;
        EXPECT_EQ(sends.At<C2SSingleStartBattle>(networked ? 1 : 0).ClientStartTime, 1234567) << "UTC milliseconds";
        EXPECT_EQ(sends.Last<C2SReconnect>().roomType, static_cast<std::int32_t>(BattleState::PVE));
        GameProxy::Instance().UnBinding();
    }
    // The time source is static and would outlive this test, so the fixed clock is taken out again
    // here.
    engine::DateTime::SetSource(nullptr);
}

// Announcements are read from the fighting pack before any frame runs. The pack keeps the order of
// the requests: the ship first, then one entry per skill whose owner isn't dead, so entry i + 1
// belongs to case i.
TEST_F(SingleTest, CreatedShipsAndSkillsAreAnnouncedNetworkedOnly) {
    for (bool networked : {true, false}) {
        SingleProcesser* p = Single(networked);
        data.playingTime = 7;
        // The height of 5 is there on purpose: the announced centre must come out with y 0 while x
        // and z stay as they are.
        Core* ship = Ship(3, "Client", {10.0f, 5.0f, 20.0f});
        Core* deadOwner = Ship(4, "Client");
        // A dead owner holds back the announcement alone. Its skill is still listed, which is why
        // four skills are listed while the pack holds one ship and three skills.
        deadOwner->SetIsDead(true);
        UAVCore* drone = Drone(40, ship);
        auto weapon = std::make_shared<SkillData>();
        weapon->templateId = 61;
        weapon->uniqueId = 62;
        weapon->playerId = 1;
        weapon->playerCamp = 1;
        engine::GameObject* targetGo = engine::GameObject::Create("target");
        targetGo->transform()->SetPosition({-3.0f, 0.0f, -4.0f});
        AbstractSkill* targetUnit = targetGo->AddComponent<AbstractSkill>();
        struct Case {
            ShipCore* owner;
            engine::GameObject* targetGo;
            bool valide;
            // The code the announcement gives for the owner: 1 for a ship, 2 for a drone, 0
            // without an owner. Without an owner the creator index is 0 too.
            std::int32_t creatorUnitType;
            float targetX;
        };
        // The first case has both a target object at x -3 and a valid point at x 8, so the
        // expected -3 shows which one comes first. The last case has the same point but marks it
        // invalid, and the target location stays at 0.
        const Case cases[] = {
            {ship, targetGo, true, 1, -3.0f}, // the target object wins over the point
            {drone, nullptr, true, 2, 8.0f},  // else the valid point
            {nullptr, nullptr, false, 0, 0.0f},
        };
        p->RequestAddSpaceship(ship);
        std::int32_t index = 100;
        for (const Case& c : cases) {
            AbstractSkill* skill = Skill(index++, c.owner, {1.0f, 0.0f, 2.0f});
            skill->SetData(weapon.get());
            skill->SetPlayerID(1);
            skill->BindingTarget(c.targetGo != nullptr ? targetUnit : nullptr);
            skill->TargetPoint = {8.0f, 0.0f, 9.0f};
            skill->ValideTargetPoint = c.valide;
            skill->OriginPoint = {1.0f, 0.0f, 2.0f};
            p->RequestAddSkill(skill);
        }
        AbstractSkill* firedByDead = Skill(200, deadOwner);
        p->RequestAddSkill(firedByDead);
        EXPECT_EQ(p->CurrentSkills()->size(), 4u) << "registered in both ways, also the dead owner's";
        const auto& units = p->FightPack().createUnit;
        if (!networked) {
            EXPECT_TRUE(units.empty());
            // The continue below skips the unbinding at the end of the loop body, so the offline
            // pass has to do it here.
            GameProxy::Instance().UnBinding();
            continue;
        }
        ASSERT_EQ(units.size(), 4u) << "the dead owner's skill is not announced";
        const MCreateUnit& shipUnit = units[0].units[0];
        // Times go out in milliseconds: a playingTime of 7 seconds becomes 7000.
        EXPECT_EQ(units[0].timestamp, 7000);
        EXPECT_EQ(units[0].playerId, 1);
        EXPECT_EQ(shipUnit.index, 3);
        EXPECT_EQ(shipUnit.type, 1);
        EXPECT_EQ(shipUnit.templateId, 103);
        EXPECT_EQ(shipUnit.camp, 1);
        EXPECT_EQ(shipUnit.creatorIndex, 0);
        EXPECT_EQ(shipUnit.creatorUnitType, 1);
        EXPECT_EQ(shipUnit.centerLocation->x, 10.0f);
        EXPECT_EQ(shipUnit.centerLocation->y, 0.0f);
        EXPECT_EQ(shipUnit.centerLocation->z, 20.0f);
        for (std::size_t i = 0; i < 3; ++i) {
            const MCreateUnit& u = units[i + 1].units[0];
            EXPECT_EQ(u.type, 2);
            EXPECT_EQ(u.templateId, 61);
            EXPECT_EQ(u.deviceId, 62);
            EXPECT_EQ(u.creatorUnitType, cases[i].creatorUnitType) << i;
            EXPECT_EQ(u.creatorIndex, cases[i].owner != nullptr ? cases[i].owner->Index() : 0) << i;
            EXPECT_EQ(u.targetLocation->x, cases[i].targetX) << i;
            EXPECT_EQ(u.centerLocation->z, 2.0f);
        }
        GameProxy::Instance().UnBinding();
    }
}

// Ended skills give their list entries to later ones: the list still keeps the first object
// of an index, under the new index.
TEST_F(SingleTest, TheSkillListKeepsTheFirstObjectOfAnIndexAcrossReusedEntries) {
    SingleProcesser* p = Single(false);
    // Gives null for an index that isn't listed, so that a missing entry and a wrong object can
    // both be checked with one comparison.
    auto listed = [p](std::int32_t index) -> AbstractSkill* {
        auto it = p->CurrentSkills()->find(index);
        return it != p->CurrentSkills()->end() ? it->second.get() : nullptr;
    };
    AbstractSkill* first = Skill(5, nullptr);
    AbstractSkill* second = Skill(5, nullptr);
    AbstractSkill* third = Skill(6, nullptr);
    AbstractSkill* fourth = Skill(6, nullptr);
    p->RequestAddSkill(first);
    p->RequestRemoveSkill(first);
    p->RequestAddSkill(second);
    // Index 5 is held by the second object at this point, so adding the first one again changes
    // nothing, although it was the earlier holder of that index.
    p->RequestAddSkill(first);
    EXPECT_EQ(listed(5), second) << "listed again from a reused entry";
    p->RequestRemoveSkill(second);
    p->RequestAddSkill(third);
    p->RequestAddSkill(fourth);
    // The add that was turned away isn't remembered either: once the second object leaves, index 5
    // is empty and doesn't fall back to the first.
    EXPECT_EQ(listed(5), nullptr);
    EXPECT_EQ(listed(6), third) << "a second object of the index is not kept";
    EXPECT_EQ(p->CurrentSkills()->size(), 1u);
}

TEST_F(SingleTest, SkillsAreListedInEveryWayButReportedOnlyNetworkedAndUninterrupted) {
    struct Case {
        bool networked, interrupted, reported;
    };
    // The list of running skills must follow the battle in every case, while creation, closing hit
    // and explosion are reported together or not at all. An interruption thus has the same effect
    // on the reports as being offline, but doesn't touch the list.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SingleProcesser* p = Single(c.networked);
        p->SetInterrupt(c.interrupted);
        AbstractSkill* skill = Skill(9, nullptr);
        // Needed for the closing hit: an unverified skill explodes without one, and the count of
        // hits would then be 0 in the reported case as well.
        skill->Verify = true;
        p->RequestAddSkill(skill);
        EXPECT_EQ(p->CurrentSkills()->size(), 1u);
        EXPECT_EQ(p->FightPack().createUnit.size(), c.reported ? 1u : 0u) << c.networked << c.interrupted;
        p->RequestRemoveSkill(skill);
        EXPECT_TRUE(p->CurrentSkills()->empty());
        EXPECT_EQ(p->FightPack().unitHit.size(), c.reported ? 1u : 0u) << c.networked << c.interrupted;
        EXPECT_EQ(p->FightPack().unitExplode.size(), c.reported ? 1u : 0u) << c.networked << c.interrupted;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, DestroyedSkillsCloseWithASelfHitWhenVerifiedAndUnsynced) {
    struct Case {
        bool verify, synced;
        std::size_t hits;
    };
    // A closing hit needs a skill that is verified and hasn't been reported yet. It names the
    // skill as both the active and the passive unit, with unit type 2 for each.
    const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        SingleProcesser* p = Single(true);
        data.playingTime = 3;
        AbstractSkill* skill = Skill(9, nullptr, {4.0f, 0.0f, 6.0f});
        skill->Verify = c.verify;
        skill->IsSync = c.synced;
        p->RequestAddSkill(skill);
        p->RequestRemoveSkill(skill);
        // The first removal marks the skill as synced, so the second adds no further hit.
        // Explosions have no such mark, and two removals leave two of them in the pack.
        p->RequestRemoveSkill(skill); // twice: one explosion per call
        ASSERT_EQ(p->FightPack().unitHit.size(), c.hits);
        if (c.hits == 1) {
            const C2SSingleHit& hit = p->FightPack().unitHit[0];
            EXPECT_EQ(hit.activeUnit->index, 9);
            EXPECT_EQ(hit.passiveUnit->index, 9);
            EXPECT_EQ(hit.activeUnit->unitType, 2);
            EXPECT_EQ(hit.passiveUnit->unitType, 2);
            EXPECT_EQ(hit.passiveUnit->partType, 0);
            EXPECT_EQ(hit.activeUnit->location->x, 4.0f);
            EXPECT_EQ(hit.timestamp, 3000);
            EXPECT_TRUE(skill->IsSync);
        }
        ASSERT_EQ(p->FightPack().unitExplode.size(), 2u);
        EXPECT_EQ(p->FightPack().unitExplode[0].units[0].unitType, 2);
        EXPECT_TRUE(p->CurrentSkills()->empty());
        // The pack is sent when a frame runs, not when a removal is requested, so the pack's own
        // contents are checked before this and the sent message after it.
        Frame(0.2f);
        ASSERT_FALSE(sends.sent.empty());
        // The closing hit travels in the same pack as the explosions, before them in the pack.
        EXPECT_EQ(sends.Last<C2SFightingPack>().unitHit.size(), c.hits);
        sends.sent.clear();
        GameProxy::Instance().UnBinding();
    }
}

// Both drones leave the registry, but they leave at different times: the first before the
// interruption, the second after it. One explosion is therefore expected networked, for index 40,
// and none offline.
TEST_F(SingleTest, DronesRegisterBothWaysAndExplodeNetworkedUnlessInterrupted) {
    for (bool networked : {true, false}) {
        SingleProcesser* p = Single(networked);
        UAVCore* a = Drone(40, nullptr);
        UAVCore* b = Drone(41, nullptr);
        p->RequestAddUav(a);
        p->RequestAddUav(b);
        p->RequestRemoveUav(a);
        p->SetInterrupt(true);
        p->RequestRemoveUav(b);
        EXPECT_TRUE(p->CurrentUavCores()->empty());
        ASSERT_EQ(p->FightPack().unitExplode.size(), networked ? 1u : 0u);
        if (networked) {
            EXPECT_EQ(p->FightPack().unitExplode[0].units[0].index, 40);
            // An explosion gives a drone unit type 2, the same as a skill object. Hit and attack
            // reports use 3 for a drone, so the codes can't be carried over from one kind of
            // message to the other.
            EXPECT_EQ(p->FightPack().unitExplode[0].units[0].unitType, 2);
        }
        p->RequestAddSpaceship(Ship(1)); // interrupted: not announced
        EXPECT_TRUE(p->FightPack().createUnit.empty());
        GameProxy::Instance().UnBinding();
    }
}

// Six objects are set up and three states are expected: ships 1 and 2, then skill 10. The skill
// with camp 10, the disabled skill and the beam are left out of the sync, although all four skills
// were added to the list.
TEST_F(SingleTest, StateSyncListsShipsThenLiveSkillsAndResetsItsRecords) {
    SingleProcesser* p = Single(true);
    Core* a = Ship(1, "Client", {1.0f, 0.0f, 2.0f});
    a->Engine()->SetCurrSpeed(3.5f);
    Ship(2, "Rivalry", {5.0f, 0.0f, 6.0f}, {}, {}, false); // every ship of the battle, also off the field
    AbstractSkill* live = Skill(10, nullptr, {7.0f, 0.0f, 8.0f});
    live->Speed = 12.0f;
    AbstractSkill* neutral = Skill(11);
    SkillData neutralRecord;
    neutralRecord.playerCamp = 10;
    neutral->SetData(&neutralRecord);
    AbstractSkill* idle = Skill(12);
    idle->SetEnabled(false);
    // The beam is built by hand because it needs the BeamSkill component, and so its index must be
    // set by hand as well.
    engine::GameObject* beamGo = engine::GameObject::Create("beam");
    BeamSkill* beam = beamGo->AddComponent<BeamSkill>();
    beam->SetIndex(13);
    // The cast gives the braced list one element type. With a BeamSkill pointer beside
    // AbstractSkill pointers the compiler couldn't deduce the list's type.
    for (AbstractSkill* s : {live, neutral, idle, static_cast<AbstractSkill*>(beam)}) {
        p->RequestAddSkill(s);
    }
    p->RequestSecondSyncState(4);
    ASSERT_EQ(sends.Codes(), (std::vector<int>{60002}));
    const auto& sync = sends.At<C2SSingleSyncState>(0);
    EXPECT_EQ(sync.timestamp, 4000);
    ASSERT_EQ(sync.states.size(), 3u);
    EXPECT_EQ(sync.states[0].index, 1);
    EXPECT_EQ(sync.states[0].unitType, 1);
    EXPECT_EQ(sync.states[0].speed, 3.5f);
    EXPECT_EQ(sync.states[0].nowLocation->z, 2.0f);
    EXPECT_EQ(sync.states[1].index, 2);
    EXPECT_EQ(sync.states[2].index, 10);
    EXPECT_EQ(sync.states[2].unitType, 2);
    EXPECT_EQ(sync.states[2].speed, 12.0f);
    EXPECT_EQ(sync.states[2].nowLocation->x, 7.0f);
    // State records are borrowed from a pool for the message. Available equal to Length means that
    // none stayed out, so a sync per second doesn't use the pool up.
    EXPECT_EQ(p->UnitStatePool().Available(), p->UnitStatePool().Length()) << "every record back in the pool";
    p->RequestSecondSyncState(5);
    ASSERT_EQ(sends.sent.size(), 2u);
    // Three states again, not six: the records of second 4 must be gone from the list before
    // second 5 is gathered.
    EXPECT_EQ(sends.At<C2SSingleSyncState>(1).states.size(), 3u) << "each sync lists only its own second";

    // Interrupted: no sync, but the AI action still goes.
    sends.sent.clear();
    p->SetInterrupt(true);
    p->RequestSecondSyncState(5);
    p->RequestAiAction(a, 3);
    // A null ship is accepted and sends nothing, so just one 60023 is expected from the two
    // requests.
    p->RequestAiAction(nullptr, 3);
    ASSERT_EQ(sends.Codes(), (std::vector<int>{60023}));
    EXPECT_EQ(sends.At<C2SAIAction>(0).shipIndex, 1);
    EXPECT_EQ(sends.At<C2SAIAction>(0).camp, 1);
    GameProxy::Instance().UnBinding();

    // Offline: neither.
    sends.sent.clear();
    p = Single(false);
    Core* own = Ship(1, "Client");
    p->RequestSecondSyncState(6);
    p->RequestAiAction(own, 3);
    EXPECT_TRUE(sends.sent.empty());
}

// Seven ships cover the outcomes of a reconnection. Ships 1 to 5 have an entry from the server and
// differ in life, status or rank; ships 6 and 7 have none and must die. Two unlisted ships are
// used so that handling one of them can't be enough.
TEST_F(SingleTest, ReconnectAppliesTheServersShipStates) {
    SingleProcesser* p = Single(true);
    Core* alive = Ship(1, "Client");
    Core* boss = Ship(2, "Rivalry");
    calls.bosses.insert(boss);
    Core* hidden = Ship(3, "Client");
    Core* wrecked = Ship(4, "Rivalry");
    Core* dead = Ship(5, "Rivalry");
    Core* unlisted = Ship(6, "Rivalry");
    Core* unlistedToo = Ship(7, "Rivalry");
    for (Core* c : {alive, boss, hidden, wrecked, dead}) {
        c->Data()->maxEnergy = 500;
    }
    std::vector<MReconnectShip> ships;
    // Calling mut on the ship field is what gives the entry its ship record; an entry added
    // without it counts as having none. The reference s is valid just until the vector grows
    // again, so it is used within this call and not kept.
    auto entry = [&](std::int32_t index, std::int32_t life, EnumUnitStatus status) {
        MBattleShip& s = ships.emplace_back().ship.mut();
        s.unit.mut().index = index;
        s.coreLife = life;
        s.energy = 50;
        s.status = status;
    };
    entry(1, 700, EnumUnitStatus::LIFE);
    entry(2, 5, EnumUnitStatus::LIFE);
    entry(3, 600, EnumUnitStatus::HIDE);
    entry(4, 0, EnumUnitStatus::LIFE);
    entry(5, 300, EnumUnitStatus::DEATH);
    ships.emplace_back(); // an entry without a ship record is skipped
    // Ship 1 takes over hull 700 and energy 50. Ship 2 is a boss and keeps its hull of 1000 in
    // spite of the 5 in its entry. Ship 3 is hidden and gets announced again. Ship 4 has life 0
    // and receives maximal damage, and ship 5 dies because its status says so.
    p->CallbackReconnect(0, ships, {}, {});
    EXPECT_EQ(alive->Data()->curHp(), 700);
    EXPECT_EQ(alive->Data()->curEnergy(), 50);
    EXPECT_FALSE(alive->IsDead());
    EXPECT_EQ(boss->Data()->curHp(), 1000) << "the boss hull is kept";
    // The Ship helper announces nothing by itself, so the pack was empty before the reconnection
    // and the single entry must come from the hidden ship.
    EXPECT_EQ(p->FightPack().createUnit.size(), 1u) << "a hidden ship is announced again";
    EXPECT_EQ(p->FightPack().createUnit[0].units[0].index, 3);
    EXPECT_EQ(wrecked->Data()->hurtMax, std::numeric_limits<std::int32_t>::max())
        << "coreLife 0: the maximal core damage is applied";
    EXPECT_FALSE(wrecked->IsDead()) << "networked: the server, not the hull, decides the death";
    EXPECT_TRUE(calls.DeadForNet(dead));
    EXPECT_TRUE(unlisted->IsDead());
    EXPECT_TRUE(unlistedToo->IsDead());
    // The two ways to die stay apart: status DEATH goes through the network death call, while a
    // ship missing from the list is dead without it.
    EXPECT_FALSE(calls.DeadForNet(unlisted));

    GameProxy::Instance().UnBinding();
    SingleProcesser* offline = Single(false);
    Core* ship = Ship(1);
    std::vector<MReconnectShip> one(1);
    one[0].ship.mut().unit.mut().index = 1;
    one[0].ship.mut().coreLife = 3;
    offline->CallbackReconnect(0, one, {}, {});
    EXPECT_EQ(ship->Data()->curHp(), 1000) << "offline: nothing";
}

TEST_F(SingleTest, MuzzleShotsPooledSingleOrAnsweredLocally) {
    struct Case {
        bool networked, pack;
        std::int32_t muzzles, shots, halo;
        // Both lists are running totals, since the sends aren't cleared between the shot and the
        // frame. Equal lists mean that the frame added nothing.
        std::vector<int> codesAfterShot, codesAfterFlush;
        std::size_t skillIndexes; // offline: fresh indexes the release carries
    };
    // With packing on, a networked shot waits for the frame; with packing off, it leaves at once.
    // Offline nothing is sent and the shot is released here, with 2 × 3 = 6 indexes, or 12 when
    // the halo of 5 doubles them.
    const Case cases[] = {
        {true, true, 2, 3, 0, {}, {60625}, 0},
        {true, false, 2, 3, 0, {60625}, {60625}, 0},
        {false, false, 2, 3, 0, {}, {}, 6},
        {false, true, 2, 3, 5, {}, {}, 12},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        data.isOptimizeMuzzleShootPack = c.pack;
        SingleProcesser* p = Single(c.networked);
        Core* ship = Ship(1, "Client", {}, {Weapon(77, c.muzzles, c.shots, c.halo)}, {4});
        Ship(2, "Rivalry");
        AbstractSkill* skillTarget = Skill(90);
        p->RequestAddSkill(skillTarget);
        Frame(0.2f); // its announcement leaves first
        // The frame before this sends the announcement of the target when networked. Without
        // clearing it, its code would stand in front of the shot's in both comparisons.
        sends.sent.clear();
        DeviceData* dc = ship->Device()->GetCommonDeviceCore(77);
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 4, dc, skillTarget));
        EXPECT_EQ(sends.Codes(), c.codesAfterShot);
        Frame(0.2f);
        EXPECT_EQ(sends.Codes(), c.codesAfterFlush);
        if (c.networked) {
            const GAttacker& shot = sends.Last<C2SAttack>().attackers[0];
            EXPECT_EQ(shot.attackIndex, 1);
            EXPECT_EQ(shot.unitType, 1);
            EXPECT_EQ(shot.deviceUid, 77);
            EXPECT_EQ(shot.muzzleId, 4);
            EXPECT_EQ(shot.targetIndex, 90) << "the skill object's own index";
            // Networked, the client sends no skill indexes with its shot; fresh ones are drawn
            // just for the offline release.
            EXPECT_TRUE(shot.skillIndexs.empty());
        } else {
            ASSERT_EQ(calls.Releases(ship).size(), 1u);
            EXPECT_EQ(calls.Releases(ship)[0].skillIndexs.size(), c.skillIndexes);
            EXPECT_EQ(calls.Releases(ship)[0].target, skillTarget);
        }
        p->SetInterrupt(true);
        // An interrupted muzzle request still returns true, even for a null ship, so the result
        // doesn't mean that a shot was fired. The offline count stays at the one release from
        // before the interruption.
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 4, dc, skillTarget));
        EXPECT_TRUE(p->RequestMuzzleShoot(nullptr, nullptr, 4, dc, skillTarget));
        Frame(0.2f);
        EXPECT_EQ(sends.Codes(), c.codesAfterFlush) << "nothing while interrupted";
        EXPECT_EQ(calls.Releases(ship).size(), c.networked ? 0u : 1u);
        GameProxy::Instance().UnBinding();
    }
}

// Unlike a ship's shot, a drone's shot is still answered offline while the battle is interrupted.
// Of the three requests, the one without a target fires nothing, so offline two shots remain: one
// from during the interruption and one from after it. Networked, the interrupted ones are dropped
// and one message goes out.
TEST_F(SingleTest, DroneShotsAnswerOfflineEvenWhenInterrupted) {
    for (bool networked : {true, false}) {
        sends.sent.clear();
        SingleProcesser* p = Single(networked);
        Core* owner = Ship(1, "Client");
        Core* target = Ship(2, "Rivalry");
        UAVCore* drone = Drone(40, owner);
        p->RequestAddUav(drone);
        auto dc = Weapon(55, 1, 2);
        std::vector<std::pair<ShipCore*, std::size_t>> shots;
        hook::Scoped<&UAVCore::MuzzleFire> fired([&](UAVCore*, std::int32_t, std::int64_t, ShipCore* t,
                                                     SkillIndexQueue indexs) { shots.emplace_back(t, indexs.size()); });
        p->SetInterrupt(true);
        p->RequestUavMuzzleShoot(drone, nullptr, 3, dc.get(), target);
        p->RequestUavMuzzleShoot(drone, nullptr, 3, dc.get(), nullptr);
        p->SetInterrupt(false);
        p->RequestUavMuzzleShoot(drone, nullptr, 3, dc.get(), target);
        if (networked) {
            // No frame has run in this test, so the drone's attack has left directly and didn't
            // wait for a later flush.
            ASSERT_EQ(sends.Codes(), (std::vector<int>{60625}));
            EXPECT_EQ(sends.Last<C2SAttack>().attackers[0].unitType, 3);
            EXPECT_EQ(sends.Last<C2SAttack>().attackers[0].attackIndex, 40);
            EXPECT_TRUE(shots.empty());
            // At a skill object a drone names the unit's own index, not the skill object's.
            AbstractSkill* skillTarget = Skill(90);
            p->RequestUavMuzzleShoot(drone, nullptr, 3, dc.get(), skillTarget);
            // BaseCore and AbstractSkill give different answers to Index for the same object, and
            // the static type decides which one is called. The cast picks the unit's own value. A
            // ship's shot names the skill's index instead, which is 90 in the test above; the
            // check below makes sure the two values really differ here.
            EXPECT_EQ(sends.Last<C2SAttack>().attackers[0].targetIndex,
                      static_cast<BaseCore*>(skillTarget)->Index());
            EXPECT_NE(sends.Last<C2SAttack>().attackers[0].targetIndex, 90);
        } else {
            EXPECT_TRUE(sends.sent.empty());
            ASSERT_EQ(shots.size(), 2u);
            EXPECT_EQ(shots[0].first, target);
            // One muzzle with two shots each gives two indexes per release.
            EXPECT_EQ(shots[0].second, 2u);
        }
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, TacticReleaseSendsOrAnswersAndIsRefusedWhileInterrupted) {
    for (bool networked : {true, false}) {
        sends.sent.clear();
        SingleProcesser* p = Single(networked);
        auto tactic = Device(DeviceType::Tactical, 88, 501);
        tactic->Skill()->virtualMuzzleNum = 1;
        tactic->Skill()->perShootNumber = 1;
        Core* ship = Ship(1, "Client", {}, {tactic});
        Core* target = Ship(2, "Rivalry");
        // The direction in the message is the ship's forward vector, not the way to the point.
        // From the origin, the normalised way to (30, 0, 40) would have a z of 0.8, so the
        // expected 1.0 tells the two apart.
        ship->transform()->SetForward({0.0f, 0.0f, 1.0f});
        EXPECT_TRUE(p->RequestReleaseSkill(ship, tactic.get(), target, {30.0f, 0.0f, 40.0f}, true, 2));
        if (networked) {
            ASSERT_EQ(sends.Codes(), (std::vector<int>{60006}));
            const auto& msg = sends.At<C2SSingleUseSkill>(0);
            EXPECT_EQ(msg.index, 1);
            EXPECT_EQ(msg.deviceId, 88);
            EXPECT_EQ(msg.deviceTemplateId, 501);
            EXPECT_EQ(msg.targetIndex, 2);
            EXPECT_EQ(msg.validePoint, 1);
            EXPECT_EQ(msg.releasePart, 2);
            EXPECT_EQ(msg.targetLocation->x, 30.0f);
            EXPECT_NEAR(msg.direction->rotationZ, 1.0f, 1e-5f);
            EXPECT_TRUE(calls.Releases(ship).empty());
        } else {
            EXPECT_TRUE(sends.sent.empty());
            ASSERT_EQ(calls.Releases(ship).size(), 1u) << "released through the façade's notice handler";
            EXPECT_EQ(calls.Releases(ship)[0].device, tactic.get());
            EXPECT_EQ(calls.Releases(ship)[0].target, target);
            EXPECT_EQ(calls.Releases(ship)[0].skillIndexs.size(), 1u);
        }
        p->SetInterrupt(true);
        // An interrupted tactic returns false, whereas an interrupted muzzle shot returns true.
        // The caller can thus see that the tactic wasn't released.
        EXPECT_FALSE(p->RequestReleaseSkill(ship, tactic.get(), nullptr, {}, false, 0));
        EXPECT_EQ(sends.sent.size(), networked ? 1u : 0u);
        GameProxy::Instance().UnBinding();
    }
}

// Networked, a request just sends a message and the ship changes when the server's answer arrives.
// Offline the request is granted on the spot. The checks right after the requests therefore expect
// opposite states in the two passes.
TEST_F(SingleTest, DronesShieldsAndOrdersAreGrantedOfflineAndSentNetworked) {
    for (bool networked : {true, false}) {
        sends.sent.clear();
        SingleProcesser* p = Single(networked);
        Core* ship = Ship(1);
        Core* twin = Ship(1, "Client"); // every ship of that index launches
        Core* other = Ship(2, "Client"); // and no other
        p->RequestReleaseDrone(ship, 5);
        p->RequestReleaseDrone(nullptr, 5);
        EXPECT_EQ(p->RequestReleaseShield(ship), true);
        // Checked before the cancel request below, which lowers the shield again offline;
        // networked it hasn't been raised at all yet.
        EXPECT_EQ(ShieldUp(ship), !networked) << "offline the shield is up at once";
        EXPECT_FALSE(p->RequestReleaseShield(nullptr));
        p->RequestCancelReleaseShield(ship);
        EXPECT_FALSE(ShieldUp(ship));
        p->RequestSwitchOrder(ship, 1001);
        EXPECT_EQ(ship->Engine()->Switch(), !networked);
        if (networked) {
            EXPECT_EQ(sends.Codes(), (std::vector<int>{60018, 60010, 60011, 60013}));
            EXPECT_EQ(sends.At<C2SReleaseDrone>(0).shipIndex, 1);
            EXPECT_EQ(sends.At<C2SReleaseDrone>(0).droneIndex, 5);
            EXPECT_EQ(sends.At<C2SSingleUseShield>(1).index, 1);
            EXPECT_EQ(sends.At<C2SSingleCancelShield>(2).index, 1);
            EXPECT_EQ(sends.At<C2SSpaceshipOrder>(3).index, 1);
            EXPECT_EQ(sends.At<C2SSpaceshipOrder>(3).orderId, 1001);
            EXPECT_TRUE(calls.Drones(ship).empty());
            // The server's answers.
            S2CSingleUseShield up;
            up.index = 1;
            up.result = 1;
            GameProxy::Instance().onUseShieldCallback(up);
            EXPECT_TRUE(ShieldUp(ship));
            EXPECT_TRUE(ship->Properties()->isShieldProtecting);
            S2CReleaseDrone launched;
            launched.shipIndex = 1;
            // The answer names drone 6 while the request named 5, so the launch recorded below
            // must come from the answer.
            launched.droneIndex = 6;
            GameProxy::Instance().onReleaseDroneCallback(launched);
            EXPECT_EQ(calls.Drones(ship), (std::vector<std::int32_t>{6}));
            p->SetInterrupt(true);
            EXPECT_FALSE(p->RequestReleaseShield(ship));
            p->RequestReleaseDrone(ship, 5);
            p->RequestCancelReleaseShield(ship);
            p->RequestSwitchOrder(ship, 0);
            EXPECT_EQ(sends.sent.size(), 4u) << "nothing while interrupted";
        } else {
            EXPECT_TRUE(sends.sent.empty());
            EXPECT_EQ(calls.Drones(ship), (std::vector<std::int32_t>{5}));
            EXPECT_EQ(calls.Drones(twin), (std::vector<std::int32_t>{5}));
        }
        EXPECT_TRUE(calls.Drones(other).empty());
        // Both callbacks take the server's verdict. A refused raising returns false, a granted one
        // returns true and raises the shield, and a refused lowering leaves it up. By the last
        // check the shield is up in both passes, though offline it was down before these calls.
        EXPECT_FALSE(p->CallbackReleaseShield(ship, false));
        EXPECT_TRUE(p->CallbackReleaseShield(ship, true));
        p->CallbackCancelReleaseShield(ship, false);
        EXPECT_TRUE(ShieldUp(ship)) << "a refused lowering keeps the shield";
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, OrdersFollowTheirTable) {
    struct Case {
        std::int32_t order;
        AiType ai;
        bool self, engine;
    };
    // Each ship starts with Caution, no self-discipline and a running engine, so a row with
    // exactly these values shows an order that changes nothing from there. Orders 0 to 3 choose
    // the AI type, 1000 stops the engine, 2000 turns self-discipline on, and the unlisted orders 4
    // and 1002 leave the ship as it was.
    const Case cases[] = {
        {0, AiType::Moving, false, true},      {1, AiType::Caution, false, true},
        {2, AiType::OffLine, false, true},     {3, static_cast<AiType>(3), false, true},
        {1000, AiType::Caution, false, false}, {1001, AiType::Caution, false, true},
        {2000, AiType::Caution, true, true},   {2001, AiType::Caution, false, true},
        {4, AiType::Caution, false, true},     {1002, AiType::Caution, false, true},
    };
    for (const Case& c : cases) {
        SingleProcesser* p = Single(false);
        Core* ship = Ship(1);
        ship->AI()->ChangeAI(AiType::Caution);
        // A new ship's engine is off, as the order test above relies on. It must run here, or
        // order 1000 would have nothing to stop and the other rows couldn't expect it on.
        ship->Engine()->Launch();
        p->CalllbackSwitchOrder(ship, c.order);
        EXPECT_EQ(ship->AI()->Type(), c.ai) << c.order;
        EXPECT_EQ(ship->AI()->SelfDiscipline(), c.self) << c.order;
        EXPECT_EQ(ship->Engine()->Switch(), c.engine) << c.order;
        GameProxy::Instance().UnBinding();
    }
}

// An effect is reported when its host has an index above 0: a missing host counts as -1, and a
// host with index 0 is left out too. The host also decides the unit type, 1 for a ship and 2 for a
// drone.
TEST_F(SingleTest, EffectsAreSentOnlyWithAHost) {
    SingleProcesser* p = Single(true);
    Core* releaser = Ship(6, "Rivalry");
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    def.deviceTemplateID = 61;
    const auto on = [&](BaseCore* host) {
        auto effect = Effect(def, releaser, host, 2);
        effect->actionIndex = 3;
        return effect;
    };
    auto unhosted = on(nullptr);
    auto hostZero = on(Ship(0, "Client"));
    p->RequestAddEffect(unhosted.get(), 2, BuffAction::Tactic, 9); // no host (-1)
    p->RequestAddEffect(hostZero.get(), 2, BuffAction::Tactic, 9);
    p->RequestRemoveEffect(hostZero.get());
    EXPECT_TRUE(sends.sent.empty());
    auto onShip = on(Ship(4, "Client"));
    // The drone has the same index as the ship above, 4, so the two reports can be told apart by
    // their unit type alone.
    auto onDrone = on(Drone(4, releaser));
    p->RequestAddEffect(onShip.get(), 2, BuffAction::Tactic, 9);
    p->RequestRemoveEffect(onDrone.get());
    ASSERT_EQ(sends.Codes(), (std::vector<int>{60007, 60009}));
    const auto& created = sends.At<C2SSingleCreateBuff>(0);
    EXPECT_EQ(created.buffId, 600);
    EXPECT_EQ(created.index, 4);
    EXPECT_EQ(created.deviceId, 61);
    EXPECT_EQ(created.unitType, 1);
    EXPECT_EQ(created.playerId, 2);
    EXPECT_EQ(created.actionIndex, 3);
    EXPECT_EQ(created.creatorIndex, 6);
    EXPECT_EQ(created.type, 3);
    EXPECT_EQ(created.num, 2);
    // The last argument of the request, 9, comes back in two fields, as the talent id and as the
    // stage.
    EXPECT_EQ(created.talentId, 9);
    EXPECT_EQ(created.stage, 9);
    EXPECT_EQ(sends.At<C2SSingleBuffEnd>(1).unitType, 2);
    EXPECT_EQ(sends.At<C2SSingleBuffEnd>(1).index, 4);
    EXPECT_EQ(sends.At<C2SSingleBuffEnd>(1).buffId, 600);
    p->RequestAddEffect(onDrone.get(), 1, BuffAction::Normal, 0);
    ASSERT_EQ(sends.sent.size(), 3u);
    EXPECT_EQ(sends.At<C2SSingleCreateBuff>(2).unitType, 2) << "a drone host";
    p->SetInterrupt(true);
    p->RequestAddEffect(onShip.get(), 2, BuffAction::Tactic, 9);
    p->RequestRemoveEffect(onDrone.get());
    EXPECT_EQ(sends.sent.size(), 3u) << "nothing while interrupted";
    GameProxy::Instance().UnBinding();

    // Offline: neither is sent.
    sends.sent.clear();
    p = Single(false);
    auto offline = Effect(def, Ship(6, "Rivalry"), Ship(4, "Client"), 2);
    p->RequestAddEffect(offline.get(), 2, BuffAction::Tactic, 9);
    p->RequestRemoveEffect(offline.get());
    EXPECT_TRUE(sends.sent.empty());
}

TEST_F(SingleTest, TacticSkillBuffDrawsAreBitExact) {
    struct Case {
        std::int32_t runtimeCount;
        float draw;
    };
    // For a tactical weapon the draw follows from runtimeCount, so the outcome is the same in each
    // run. Against a rate of 0.30, counts 0, 3, 5 and 10 trigger the buff (0.00, 0.22, 0.03 and
    // 0.06), while 1 and 2 don't (0.41 and 0.82). The message carries the outcome as 1000000 or 0,
    // not the draw itself.
    const Case cases[] = {{0, 0.00f}, {1, 0.41f}, {2, 0.82f}, {3, 0.22f}, {5, 0.03f}, {10, 0.06f}};
    SingleProcesser* p = Single(true);
    Core* releaser = Ship(1, "Client");
    Core* target = Ship(2, "Rivalry");
    for (const Case& c : cases) {
        sends.sent.clear();
        SkillData weapon;
        weapon.SetDeviceType(DeviceType::Tactical);
        weapon.runtimeCount = c.runtimeCount;
        weapon.bufferRate = 0.30f;
        weapon.uniqueId = 88;
        const float flag = p->RequesSkillBuff(releaser, &weapon, target);
        EXPECT_EQ(flag, c.draw < 0.30f ? 1.0f : 0.0f) << c.runtimeCount;
        ASSERT_EQ(sends.Codes(), (std::vector<int>{60032}));
        const auto& msg = sends.At<C2SSkillBuffTrigger>(0);
        EXPECT_EQ(msg.randomRate, c.draw < 0.30f ? 1000000 : 0) << c.runtimeCount;
        EXPECT_EQ(msg.buffAction, 3);
        EXPECT_EQ(msg.deviceId, 88);
        EXPECT_EQ(msg.releaseShipIndex, 1);
        EXPECT_EQ(msg.targetShipIndex, 2);
    }
    // Without a releaser and a weapon there is no outcome to draw, and the result is the largest
    // float. A caller can't treat the return value as just 0 or 1.
    EXPECT_EQ(p->RequesSkillBuff(nullptr, nullptr, target), std::numeric_limits<float>::max());
}

TEST_F(SingleTest, SkillBuffRateUnitsAndTheOfflineNotice) {
    // These limits are wide enough to leave the example below alone: 0.6 - 0.2 = 0.4 lies between
    // -1 and 1, and the final 0.56 is under 0.9.
    data.debuffRangeMin = -1.0f;
    data.debuffRangeMax = 1.0f;
    data.debuffProbabilityMax = 0.9f;
    // Common weapons take their draw from this generator. Fixed at 0.5, it misses a rate of 0.4
    // and hits one of 0.56, so the flag shows which of the two rates was used.
    hook::Scoped<&GameMathf::Next> draw([](SeedType) { return 0.5f; });
    struct Applied {
        ShipCore* target;
        ShipCore* releaser;
        float rate;
        BuffAction action;
    };
    std::vector<Applied> applied;
    hook::Scoped<&ShipCore::ApplyBufferForSkill> apply(
        [&](ShipCore* self, ShipCore* releaser, SkillData*, float rate, BuffAction action) {
            applied.push_back({self, releaser, rate, action});
        });
    struct Case {
        const char* name;
        bool networked;
        bool state0;
        bool droneReleaser;
        bool droneTarget;
        float flag;
        // The ids expected in the networked message. A drone that is hit is named along with its
        // owner, while a drone that releases is sent with ship 0. The offline row sends no
        // message, so its ids aren't compared.
        std::int32_t releaseShip, releaseUav, targetShip, targetUav;
    };
    // Common weapon, draw 0.5, bufferRate 0.4; with a state-0 buff: (0.6 - 0.2 + 1) × 0.4 = 0.56.
    const Case cases[] = {
        {"rate unchanged", true, false, false, false, 0.0f, 1, 0, 2, 0},
        {"state 0 goes through the final rate", true, true, false, false, 1.0f, 1, 0, 2, 0},
        {"drone target names its owner", true, true, false, true, 1.0f, 1, 0, 2, 41},
        // A drone adds its owner's enhance to its own 0: the same 0.56 as its owner.
        {"networked drone releaser: ship 0", true, true, true, false, 1.0f, 0, 40, 2, 0},
        {"offline drone releaser: with its owner", false, true, true, false, 1.0f, 1, 40, 2, 0},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        applied.clear();
        SingleProcesser* p = Single(c.networked);
        auto weapon = Device(DeviceType::Common, 77);
        weapon->Skill()->bufferRate = 0.4f;
        auto buff = std::make_shared<BufferData>();
        buff->state = c.state0 ? 0 : 1;
        weapon->Skill()->bufferDatas().push_back(buff);
        Core* releaser = Ship(1, "Client", {}, {weapon});
        releaser->Data()->debuffEnhance = 0.6f;
        Core* target = Ship(2, "Rivalry");
        target->Data()->debuffResist = 0.2f;
        // The drone carries the same weapon object as its owner. In the offline case the device is
        // looked up through the owner, which must therefore have it as well.
        UAVCore* releaseDrone = Drone(40, releaser, {weapon});
        UAVCore* targetDrone = Drone(41, target);
        p->RequestAddUav(releaseDrone);
        p->RequestAddUav(targetDrone);
        // Both branches need a common pointer type; casting the drone to ShipCore lets the Core
        // pointer convert to it.
        ShipCore* from = c.droneReleaser ? static_cast<ShipCore*>(releaseDrone) : releaser;
        ShipCore* to = c.droneTarget ? static_cast<ShipCore*>(targetDrone) : target;
        EXPECT_EQ(p->RequesSkillBuff(from, weapon->Skill(), to), c.flag) << c.name;
        if (c.networked) {
            ASSERT_EQ(sends.Codes(), (std::vector<int>{60032})) << c.name;
            const auto& msg = sends.At<C2SSkillBuffTrigger>(0);
            EXPECT_EQ(msg.releaseShipIndex, c.releaseShip) << c.name;
            EXPECT_EQ(msg.releaseUavIndex, c.releaseUav) << c.name;
            EXPECT_EQ(msg.targetShipIndex, c.targetShip) << c.name;
            EXPECT_EQ(msg.targetUavIndex, c.targetUav) << c.name;
            EXPECT_EQ(msg.buffAction, 2);
            EXPECT_TRUE(applied.empty());
        } else {
            EXPECT_TRUE(sends.sent.empty());
            ASSERT_EQ(applied.size(), 1u) << "the drone's own device found through its owner";
            EXPECT_EQ(applied[0].target, target);
            EXPECT_EQ(applied[0].releaser, releaseDrone);
            // What reaches the target is the flag, 1.0, and not the 0.56 it was drawn against.
            EXPECT_EQ(applied[0].rate, c.flag);
            EXPECT_EQ(applied[0].action, BuffAction::Normal);
        }
        GameProxy::Instance().UnBinding();
    }

    // The offline notice carries the flag as 0 or 1000000; networked and interrupted, nothing goes.
    std::vector<float> heard;
    hook::Scoped<&GameProxy::onSkillBuffTriggetCallback> notice(
        [&](GameProxy*, const S2CNoticeSkillBuffTrigger& m) { heard.push_back(m.randomRate); });
    for (bool networked : {false, true}) {
        sends.sent.clear();
        SingleProcesser* p = Single(networked);
        // The interruption applies to the networked pass alone. The flag is still worked out there
        // and returned as 1.0, since 0.5 is under 0.9, but no message goes out. The list of
        // notices isn't cleared between the passes, so its single entry must come from the offline
        // one.
        p->SetInterrupt(networked);
        auto weapon = Device(DeviceType::Common, 77);
        weapon->Skill()->bufferRate = 0.9f;
        Core* releaser = Ship(1, "Client", {}, {weapon});
        Core* target = Ship(2, "Rivalry");
        EXPECT_EQ(p->RequesSkillBuff(releaser, weapon->Skill(), target), 1.0f);
        EXPECT_TRUE(sends.sent.empty());
        GameProxy::Instance().UnBinding();
    }
    EXPECT_EQ(heard, (std::vector<float>{1000000.0f}));
}

// Networked, a talent request is sent when it has targets. Offline the action runs for each
// request, also for the one without targets, so three runs are expected where two messages were
// sent.
TEST_F(SingleTest, TalentsAndCharacterTraits) {
    auto talent = std::make_shared<TalentData>();
    talent->talentId = 311;
    talent->level = 4;
    std::vector<std::int32_t> effects;
    hook::Scoped<&GameProxy::TriggerTalentEffect> effect(
        [&](GameProxy*, std::int32_t id, Core*, const std::vector<Core*>&) { effects.push_back(id); });
    for (bool networked : {true, false}) {
        sends.sent.clear();
        effects.clear();
        SingleProcesser* p = Single(networked);
        Core* ship = Ship(1);
        ship->Data()->captain = std::make_shared<CaptainData>();
        // The talent's id and level in the message come from the ship's captain; the request
        // itself doesn't carry them.
        ship->Data()->captain->talent = talent;
        Core* a = Ship(2, "Rivalry");
        Core* b = Ship(3, "Rivalry");
        p->RequestTriggerTalent(1, 2, ship, {}, {});               // empty targets: not sent
        p->RequestTriggerTalent(1, 2, ship, {a, nullptr, b}, {5}); // short parts give 0
        p->RequestTriggerTalent(1, 2, ship, {a, b}, {5, 6});
        p->RequestTriggerCharacter(30, 2, 4, ship, "0.5", "12");
        if (networked) {
            ASSERT_EQ(sends.Codes(), (std::vector<int>{60024, 60024, 60019}));
            const auto& t = sends.At<C2STriggerTalent>(0);
            EXPECT_EQ(t.index, 1);
            EXPECT_EQ(t.talentId, 311);
            EXPECT_EQ(t.talentLevel, 4);
            EXPECT_EQ(t.triggerIndex, 1);
            EXPECT_EQ(t.actionIndex, 2);
            ASSERT_EQ(t.targets.size(), 2u);
            // The null target is dropped, which moves ship 3 up to the second place. With one part
            // for three targets, the given 5 isn't used for the first target either: a list of
            // parts that is too short counts as none.
            EXPECT_EQ(t.targets[1].tarIndex, 3);
            EXPECT_EQ(t.targets[0].partType, 0);
            EXPECT_EQ(t.targets[1].partType, 0);
            EXPECT_EQ(sends.At<C2STriggerTalent>(1).targets[1].partType, 6);
            const auto& ch = sends.At<C2SCharacterTrigger>(2);
            EXPECT_EQ(ch.characterSkillId, 30);
            EXPECT_EQ(ch.triggerIndex, 2);
            EXPECT_EQ(ch.triggerType, 4);
            EXPECT_EQ(*ch.actionParam, "0.5");
            EXPECT_EQ(*ch.actionParam2, "12");
            EXPECT_EQ(ch.index, 1);
            EXPECT_TRUE(calls.Talents(ship).empty());
            p->SetInterrupt(true);
            p->RequestTriggerTalent(1, 2, ship, {a, b}, {5, 6});
            p->RequestTriggerCharacter(30, 2, 4, ship, "0.5", "12");
            EXPECT_EQ(sends.sent.size(), 3u) << "nothing while interrupted";
        } else {
            EXPECT_TRUE(sends.sent.empty());
            EXPECT_EQ(calls.Talents(ship).size(), 3u) << "every request runs its action offline";
            EXPECT_EQ(effects, (std::vector<std::int32_t>{311, 311, 311}));
            ASSERT_EQ(calls.Traits(ship).size(), 1u) << "through the façade's notice handler";
            EXPECT_EQ(calls.Traits(ship)[0].seed, 0);
            EXPECT_EQ(calls.Traits(ship)[0].param2, "12");
        }
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, CollectiveFireAndPathSync) {
    SingleProcesser* p = Single(true);
    Core* a = Ship(1);
    Core* b = Ship(2);
    b->SetIsDead(true);
    Core* target = Ship(9, "Rivalry");
    ShownPaths paths;
    ActiveTargets assist;
    // The renderers are kept as static pointers to objects on this test's stack. They must be set
    // back to null before the test ends, or later code would use them after they are gone.
    FightRoot::SetPathRenderer(&paths);
    FightRoot::SetAssistRenderer(&assist);
    S2CNoticeCollectFire notice;
    // Ship 1 is alive, ship 2 is dead and ship 5 doesn't exist. Just ship 1 takes the target and
    // has its path shown, but the target is marked three times, so marking doesn't depend on the
    // ship found.
    notice.shipList = {1, 2, 5};
    notice.targetIndex = 9;
    GameProxy::Instance().onCollectFireCallback(notice);
    EXPECT_EQ(a->Target(), target);
    EXPECT_EQ(calls.MoveTargetCancels(a), 1);
    EXPECT_EQ(b->Target(), nullptr) << "dead ships are skipped";
    EXPECT_EQ(paths.shown, (std::vector<Core*>{a})) << "the live ship's path is highlighted";
    EXPECT_EQ(assist.active, (std::vector<Core*>{target, target, target})) << "the target, once per entry";
    notice.targetIndex = 8;
    notice.shipList = {1};
    GameProxy::Instance().onCollectFireCallback(notice);
    FightRoot::SetPathRenderer(nullptr);
    FightRoot::SetAssistRenderer(nullptr);
    EXPECT_EQ(calls.MoveTargetCancels(a), 1) << "an unknown target changes nothing";
    EXPECT_EQ(paths.shown.size(), 1u);

    p->CallbackSyncPath(a, nullptr, {{1, 0, 1}});
    EXPECT_EQ(a->Target(), nullptr) << "the path clears the targets";
    EXPECT_TRUE(a->IsInState(ShipStatus::Custom));
    p->CallbackSyncPath(a, target, {{2, 0, 2}});
    EXPECT_EQ(a->Target(), target);
    // One point after two synced paths: the second path takes the place of the first and isn't
    // added to it.
    EXPECT_EQ(a->Engine()->Path().Points().size(), 1u);
    // A null ship must be accepted without a crash; there is nothing else to check.
    p->CallbackSyncPath(nullptr, target, {});
}

// The result tells the caller who deals with the damage: true means the request has been taken
// over, false that it is declined. Offline everything is declined, and two of the requests are
// declined networked as well. Taken over doesn't mean reported, as the dead shooter and the
// interruption show at the end.
TEST_F(SingleTest, DamageRequestsReportNetworkedAndDeclineOffline) {
    for (bool networked : {true, false}) {
        sends.sent.clear();
        SingleProcesser* p = Single(networked);
        data.playingTime = 3;
        Core* shooter = Ship(1, "Client");
        Core* target = Ship(2, "Rivalry", {20.0f, 0.0f, 30.0f});
        UAVCore* drone = Drone(40, target);
        UAVCore* ownDrone = Drone(41, shooter);
        auto weapon = Device(DeviceType::Common, 77);
        // The shot belongs to drone 41, but its reports give source index 1, the ship carrying
        // that drone.
        AbstractSkill* shot = Skill(100, ownDrone, {1.0f, 0.0f, 2.0f}); // fired by a drone of ship 1
        shot->SetData(weapon->Skill());
        shot->IsPenetrateDamage = true;
        BufferData def(BufferType::KineHurtRise_int);
        def.id = 600;
        auto held = Effect(def, shooter, target);
        BaseEffect& effect = *held;
        EXPECT_EQ(p->RequestDamageSpaceship(target, 3, shot, 12.5f), networked);
        EXPECT_EQ(p->RequestDamageUav(drone, shot), networked);
        EXPECT_EQ(p->RequestDamageDefender(target, shot, {5.0f, 6.0f, 7.0f}), networked);
        EXPECT_EQ(p->RequestEffectDamageSpaceship(&effect, target), networked);
        EXPECT_EQ(p->RequestEffectDamageSkill(&effect, shot), networked);
        EXPECT_FALSE(p->RequestDamageSkill(shot, shot));
        EXPECT_FALSE(p->RequestEffectDamageUav(&effect, drone));
        if (!networked) {
            EXPECT_TRUE(sends.sent.empty());
            EXPECT_TRUE(p->FightPack().unitHit.empty());
            GameProxy::Instance().UnBinding();
            continue;
        }
        EXPECT_TRUE(shot->IsSync);
        const auto& hits = p->FightPack().unitHit;
        ASSERT_EQ(hits.size(), 3u);
        const C2SSingleHit& hull = hits[0];
        EXPECT_EQ(hull.activeUnit->index, 100);
        EXPECT_EQ(hull.activeUnit->unitType, 2);
        EXPECT_EQ(hull.activeUnit->deviceType, 1);
        EXPECT_EQ(hull.passiveUnit->index, 2);
        EXPECT_EQ(hull.passiveUnit->partType, 3);
        EXPECT_EQ(hull.passiveUnit->unitType, 1);
        EXPECT_EQ(hull.passiveUnit->location->x, 20.0f);
        EXPECT_EQ(hull.distance, 12.5f);
        EXPECT_EQ(hull.srcIndex, 1) << "the drone's carrier";
        EXPECT_EQ(hull.timestamp, 3000);
        EXPECT_TRUE(hull.pierce);
        const C2SSingleHit& droneHit = hits[1];
        // The same shot appears as unit type 2 in the hull report and as 3 in the drone report, so
        // the active unit's type depends on the kind of hit. Piercing is likewise reported for the
        // hull and not for the drone.
        EXPECT_EQ(droneHit.activeUnit->unitType, 3);
        EXPECT_EQ(droneHit.passiveUnit->unitType, 3);
        EXPECT_EQ(droneHit.passiveUnit->index, 40);
        EXPECT_EQ(droneHit.distance, 0.0f);
        EXPECT_FALSE(droneHit.pierce);
        const C2SSingleHit& shield = hits[2];
        EXPECT_EQ(shield.passiveUnit->partType, 5);
        EXPECT_EQ(shield.activeUnit->location->y, 6.0f) << "the point on the shield, with its height";
        // Damage from effects is sent at once as a message of its own, while the hits of shots
        // gather in the fighting pack.
        ASSERT_EQ(sends.Codes(), (std::vector<int>{60008, 60008}));
        EXPECT_EQ(sends.At<C2SSingleBuffDamage>(0).srcIndex, 1);
        EXPECT_EQ(sends.At<C2SSingleBuffDamage>(0).unitType, 1);
        EXPECT_EQ(sends.At<C2SSingleBuffDamage>(1).index, 100);
        // The report on a skill object carries no source, unlike the one on a ship, which names
        // the releasing ship 1.
        EXPECT_EQ(sends.At<C2SSingleBuffDamage>(1).srcIndex, 0);

        // A dead shooter: hull and drone hits are taken over silently, the shield hit still goes.
        ownDrone->SetIsDead(true);
        EXPECT_TRUE(p->RequestDamageSpaceship(target, 0, shot, 1.0f));
        EXPECT_TRUE(p->RequestDamageUav(drone, shot));
        EXPECT_TRUE(p->RequestDamageDefender(target, shot, {}));
        // Three hits from before plus the shield hit. The hull and drone requests of the dead
        // shooter returned true without adding one.
        EXPECT_EQ(p->FightPack().unitHit.size(), 4u);
        // A missing target is taken over too, but adds no hit: the count is still 4 when it is
        // checked after the interruption.
        EXPECT_TRUE(p->RequestDamageDefender(nullptr, shot, {}));
        // Interrupted: every damage request is taken over and nothing is reported.
        p->SetInterrupt(true);
        EXPECT_TRUE(p->RequestDamageSpaceship(target, 0, shot, 1.0f));
        EXPECT_TRUE(p->RequestDamageDefender(target, shot, {}));
        EXPECT_TRUE(p->RequestEffectDamageSpaceship(&effect, target));
        EXPECT_EQ(p->FightPack().unitHit.size(), 4u);
        EXPECT_EQ(sends.sent.size(), 2u);
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, ShieldHitAndBuffDamageReportsNameTheirUnits) {
    SingleProcesser* p = Single(true);
    Core* shooter = Ship(1, "Client");
    Core* target = Ship(2, "Rivalry", {20.0f, 0.0f, 30.0f});
    UAVCore* drone = Drone(40, target);
    AbstractSkill* shot = Skill(100, shooter);
    EXPECT_TRUE(p->RequestDamageDefender(target, shot, {}));
    ASSERT_EQ(p->FightPack().unitHit.size(), 1u);
    const C2SSingleHit& shield = p->FightPack().unitHit[0];
    EXPECT_EQ(shield.passiveUnit->index, 2);
    EXPECT_EQ(shield.passiveUnit->unitType, 1) << "the ship carrying the shield";
    // The shield point passed in was the origin, so z 30 shows that the passive unit's location is
    // the ship's position and not that point.
    EXPECT_EQ(shield.passiveUnit->location->z, 30.0f);

    // The buff's id on both reports; the kind of unit is that of the buff's host.
    struct Case {
        const char* name;
        BaseCore* host;
        bool onSkill;
        std::int32_t index, unitType;
    };
    // Index and unit type come from different units: the index from the one that is hit, the type
    // from the one that holds the buff. A skill object hit by a drone's buff is thus sent as index
    // 100 with type 2.
    const Case cases[] = {
        {"ship host, ship hit", target, false, 2, 1},
        {"drone host, ship hit", drone, false, 2, 2},
        {"ship host, skill object hit", target, true, 100, 1},
        {"drone host, skill object hit", drone, true, 100, 2},
    };
    for (const Case& c : cases) {
        BufferData def(BufferType::KineHurtRise_int);
        def.id = 600;
        auto effect = Effect(def, shooter, c.host);
        sends.sent.clear();
        EXPECT_TRUE(c.onSkill ? p->RequestEffectDamageSkill(effect.get(), shot)
                              : p->RequestEffectDamageSpaceship(effect.get(), target));
        ASSERT_EQ(sends.Codes(), std::vector<int>{60008}) << c.name;
        const C2SSingleBuffDamage& sent = sends.Last<C2SSingleBuffDamage>();
        EXPECT_EQ(sent.buffId, 600) << c.name;
        EXPECT_EQ(sent.index, c.index) << c.name;
        EXPECT_EQ(sent.unitType, c.unitType) << c.name;
    }
}

TEST_F(SingleTest, EachHitReportMarksItsShotWithTimeSourceAndPierce) {
    SingleProcesser* p = Single(true);
    data.playingTime = 4;
    Core* shooter = Ship(1, "Client");
    Core* target = Ship(2, "Rivalry");
    UAVCore* drone = Drone(40, target);
    struct Case {
        const char* name;
        std::function<bool(AbstractSkill*)> report;
        bool pierce;
    };
    // Piercing is set on all three shots, so the false expected for the drone comes from the kind
    // of report and not from the shot.
    const Case cases[] = {
        {"hull", [&](AbstractSkill* s) { return p->RequestDamageSpaceship(target, 1, s, 2.0f); }, true},
        {"drone", [&](AbstractSkill* s) { return p->RequestDamageUav(drone, s); }, false},
        {"shield", [&](AbstractSkill* s) { return p->RequestDamageDefender(target, s, {}); }, true},
    };
    std::int32_t index = 100;
    for (const Case& c : cases) {
        // A fresh shot per report, since a reported shot stays marked as synced and would pass the
        // check for the next case without being marked again.
        AbstractSkill* shot = Skill(index++, shooter);
        shot->IsPenetrateDamage = true;
        EXPECT_TRUE(c.report(shot)) << c.name;
        EXPECT_TRUE(shot->IsSync) << c.name;
        const C2SSingleHit& hit = p->FightPack().unitHit.back();
        EXPECT_EQ(hit.timestamp, 4000) << c.name;
        EXPECT_EQ(hit.srcIndex, 1) << c.name;
        EXPECT_EQ(hit.pierce, c.pierce) << c.name;
    }

    // Interrupted, hits of a live shooter and a buff's damage on a skill object are taken over unreported.
    const std::size_t reported = p->FightPack().unitHit.size();
    sends.sent.clear();
    p->SetInterrupt(true);
    AbstractSkill* late = Skill(110, shooter);
    BufferData def(BufferType::KineHurtRise_int);
    auto effect = Effect(def, shooter, target);
    // The return value is true as before, so the caller leaves the damage alone. The shot stays
    // unmarked, because nothing was reported for it.
    EXPECT_TRUE(p->RequestDamageSpaceship(target, 0, late, 1.0f));
    EXPECT_TRUE(p->RequestDamageUav(drone, late));
    EXPECT_TRUE(p->RequestEffectDamageSkill(effect.get(), late));
    EXPECT_EQ(p->FightPack().unitHit.size(), reported);
    EXPECT_FALSE(late->IsSync);
    EXPECT_TRUE(sends.sent.empty());
}

TEST_F(SingleTest, HullHitNoticesHitTheNamedPartAndCreditOnlyClientShooters) {
    struct Case {
        const char* name;
        std::int32_t srcIndex, partType, credited;
    };
    // The damage reaches the named part whoever fired. The 100 points count towards the total when
    // the source is a ship on the client's side; an enemy ship and an index that no ship has both
    // leave it at 0.
    const Case cases[] = {
        {"client shooter, bow", 1, 1, 100},
        {"enemy shooter, left wing", 3, 3, 0},
        {"unknown shooter, right wing", 9, 4, 0},
    };
    for (const Case& c : cases) {
        Single(false);
        Ship(1, "Client");
        Ship(2, "Rivalry");
        Ship(3, "Rivalry");
        std::vector<SpaceshipPart> parts;
        hook::Scoped<&Core::ApplyDamage> applied(
            [&](Core*, std::int32_t, SpaceshipPart part) { parts.push_back(part); });
        S2CSingleHitHp hit;
        hit.unitType = 1;
        hit.index = 2;
        hit.srcIndex = c.srcIndex;
        hit.partType = c.partType;
        // A shield value of -1 means that the notice says nothing about the shield, which then
        // stays as it is.
        hit.shieldHp = -1;
        hit.shipHp = 800;
        hit.damage = 100;
        GameProxy::Instance().onDamageCallback(hit);
        EXPECT_EQ(parts, std::vector<SpaceshipPart>{static_cast<SpaceshipPart>(c.partType)}) << c.name;
        EXPECT_EQ(data.maxServerTotalDamage, c.credited) << c.name;
        // The total lives in the battle data and would carry over into the next case.
        data.maxServerTotalDamage = 0;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, ShieldHitNoticesApplyHereWhenTheClientRendersAndCreditClientShooters) {
    struct Case {
        const char* name;
        bool networked, renderingByClient;
        std::int32_t srcIndex;
        std::int32_t shieldAfter;
        int presented;
        std::int32_t credited;
    };
    // The shield starts at 50 and the notice says 60 with 25 damage. Applied here, it is first set
    // to 60 and then damaged to 35. When the server renders, the façade's handler is called
    // instead and the shield stays at 50, since the hook takes that handler's place. The shooter
    // is credited in both ways.
    const Case cases[] = {
        {"offline: refreshed, then damaged here", false, false, 1, 35, 0, 25},
        {"the server renders: presented", true, false, 1, 50, 1, 25},
        {"the description says the client renders", true, true, 1, 35, 0, 25},
        {"enemy shooter: not credited", false, false, 3, 35, 0, 0},
    };
    for (const Case& c : cases) {
        data.isRenderingDamage = c.renderingByClient;
        Single(c.networked);
        Ship(1, "Client");
        Core* target = Ship(2, "Rivalry");
        Ship(3, "Rivalry");
        target->Defense()->Refresh(50);
        int presented = 0;
        hook::Scoped<&GameProxy::OnDamageDefend> present(
            [&](GameProxy*, Core*, Core*, const S2CSingleHitHp&) { ++presented; });
        S2CSingleHitHp hit;
        hit.unitType = 1;
        hit.index = 2;
        hit.srcIndex = c.srcIndex;
        hit.shieldHp = 60;
        hit.damage = 25;
        GameProxy::Instance().onDamageShieldCallback(hit);
        EXPECT_EQ(target->Defense()->GetCurHp(), c.shieldAfter) << c.name;
        EXPECT_EQ(presented, c.presented) << c.name;
        EXPECT_EQ(data.maxServerTotalDamage, c.credited) << c.name;
        data.maxServerTotalDamage = 0;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, BuffDamageNotices) {
    struct Case {
        const char* name;
        std::int32_t srcIndex;
        bool boss, dead;
        std::int32_t hpAfter;
        int presented;
        std::int32_t credited;
    };
    // The hull is set to the 500 of the notice, except for a boss, which keeps 1000. A dead ship
    // still gets the new hull value, but its damage is neither presented nor credited.
    const Case cases[] = {
        {"client source", 1, false, false, 500, 1, 5},
        {"enemy source: not credited", 3, false, false, 500, 1, 0},
        {"boss: hull kept", 1, true, false, 1000, 1, 5},
        {"dead: hull set, nothing applied", 1, false, true, 500, 0, 0},
    };
    for (const Case& c : cases) {
        Single(false);
        Ship(1, "Client");
        Core* target = Ship(2, "Rivalry");
        Ship(3, "Rivalry");
        if (c.boss) {
            calls.bosses.insert(target);
        }
        target->SetIsDead(c.dead);
        int presented = 0;
        // The hook takes the place of the real handler, so the 5 points of damage aren't taken off
        // and the hull stays at 500. Without the hook the same kind of notice ends at 495, as a
        // later test shows.
        hook::Scoped<&GameProxy::OnBuffDamage> present([&](GameProxy*, Core*, std::int32_t) { ++presented; });
        S2CSingleBuffDamage buff;
        buff.unitType = 1;
        buff.index = 2;
        buff.srcIndex = c.srcIndex;
        buff.shipHp = 500;
        buff.damage = 5;
        GameProxy::Instance().onBuffDamageCallback(buff);
        EXPECT_EQ(target->Data()->curHp(), c.hpAfter) << c.name;
        EXPECT_EQ(presented, c.presented) << c.name;
        EXPECT_EQ(data.maxServerTotalDamage, c.credited) << c.name;
        data.maxServerTotalDamage = 0;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, NoticesForOtherUnitsSkipDeadDronesAndInactiveSkillObjects) {
    SingleProcesser* p = Single(false);
    Core* rival = Ship(2, "Rivalry");
    UAVCore* live = Drone(40, rival);
    UAVCore* dead = Drone(41, rival);
    p->RequestAddUav(live);
    p->RequestAddUav(dead);
    // Killed after it was added, so the drone is still registered and the notice does find it. The
    // skill object below is switched off after its registration for the same reason.
    dead->SetIsDead(true);
    SkillData record;
    record.life = 100;
    AbstractSkill* stone = Skill(42);
    stone->SetData(&record);
    stone->Release();
    p->RequestAddSkill(stone);
    stone->gameObject()->SetActive(false);

    S2CSingleHitHp hit;
    hit.unitType = 2;
    hit.shipHp = 90;
    hit.damage = 15;
    for (std::int32_t index : {41, 42}) {
        hit.index = index;
        GameProxy::Instance().onDamageCallback(hit);
    }
    EXPECT_EQ(dead->Data()->curHp, 100) << "a dead drone keeps its values";
    EXPECT_EQ(stone->Life(), 100) << "an inactive skill object takes no damage";

    // Buff damage reaches a live drone under any code but 1.
    S2CSingleBuffDamage buff;
    buff.unitType = 3;
    buff.shipHp = 50;
    buff.damage = 5;
    for (std::int32_t index : {40, 41}) {
        buff.index = index;
        GameProxy::Instance().onBuffDamageCallback(buff);
    }
    // The notice first sets the hull to 50, then the 5 points are taken off. The dead drone keeps
    // 100, so it skips both steps.
    EXPECT_EQ(live->Data()->curHp, 45);
    EXPECT_EQ(dead->Data()->curHp, 100);
}

TEST_F(SingleTest, WithoutASceneRootADroneHitIsAppliedHere) {
    data.battleState = BattleState::PVE;
    data.isNetworking = true;
    // Built directly and not through the fixture, whose start this test avoids. The battle is
    // networked, and yet the drone's hit is worked out here, 90 - 15 = 75, instead of being handed
    // to the façade's handler.
    GameProxy::Instance().BuildGameData(&data); // no scene root is built
    IProcesser* p = GameProxy::Instance().Processer();
    ASSERT_NE(p, nullptr);
    UAVCore* drone = Drone(40, nullptr);
    p->RequestAddUav(drone);
    int presented = 0;
    hook::Scoped<&GameProxy::OnDamageUAV> present(
        [&](GameProxy*, Core*, UAVCore*, const S2CSingleHitHp&) { ++presented; });
    S2CSingleHitHp hit;
    hit.unitType = 3;
    hit.index = 40;
    hit.shipHp = 90;
    hit.damage = 15;
    p->CallbackDamage(hit);
    EXPECT_EQ(drone->Data()->curHp, 75);
    EXPECT_EQ(presented, 0);
}

TEST_F(SingleTest, HullHitNotices) {
    struct Case {
        const char* name;
        bool networked, renderingByClient;
        std::int32_t unitType, index, shieldHp, shipHp, damage;
        bool boss, deadTarget;
        std::int32_t hpAfter, shieldAfter;
        int presented;
        const char* error;
    };
    // A ship starts with hull 1000 and shield 50. When the client renders, the hull is set to 800
    // and the 100 points come off, which leaves 700. When the server renders, it stays at 800 and
    // the hit is presented. A dead ship takes over the values without the damage, and an unknown
    // index changes nothing and logs an error.
    const Case cases[] = {
        {"shield -1 unchanged; client renders offline", false, false, 1, 2, -1, 800, 100, false, false, 700, 50, 0,
         nullptr},
        {"shield 0 empties", false, false, 1, 2, 0, 800, 100, false, false, 700, 0, 0, nullptr},
        {"boss hull kept", false, false, 1, 2, 10, 800, 100, true, false, 1000, 10, 0, nullptr}, // the hit too
        {"dead target refreshed only", false, false, 1, 2, 10, 800, 100, false, true, 800, 10, 0, nullptr},
        {"server renders: presented", true, false, 1, 2, -1, 800, 100, false, false, 800, 50, 1, nullptr},
        {"description says the client renders", true, true, 1, 2, -1, 800, 100, false, false, 700, 50, 0, nullptr},
        {"unknown target", false, false, 1, 7, -1, 800, 100, false, false, 1000, 50, 0, "找不到被攻击者 7"},
    };
    for (const Case& c : cases) {
        data.isRenderingDamage = c.renderingByClient;
        Single(c.networked);
        Ship(1, "Client");
        Core* target = Ship(2, "Rivalry");
        target->Defense()->Refresh(50);
        if (c.boss) {
            calls.bosses.insert(target);
        }
        target->SetIsDead(c.deadTarget);
        int presented = 0;
        hook::Scoped<&GameProxy::OnDamageSpaceship> present(
            [&](GameProxy*, Core*, Core*, const S2CSingleHitHp&) { ++presented; });
        S2CSingleHitHp hit;
        hit.unitType = c.unitType;
        hit.index = c.index;
        hit.srcIndex = 1;
        hit.shieldHp = c.shieldHp;
        hit.shipHp = c.shipHp;
        hit.damage = c.damage;
        // Must exist before the notice is handled, as it is what the error is looked up in
        // afterwards.
        log::Capture capture;
        GameProxy::Instance().onDamageCallback(hit);
        EXPECT_EQ(target->Data()->curHp(), c.hpAfter) << c.name;
        EXPECT_EQ(target->Defense()->GetCurHp(), c.shieldAfter) << c.name;
        EXPECT_EQ(presented, c.presented) << c.name;
        if (c.error != nullptr) {
            EXPECT_TRUE(capture.Contains(c.error)) << c.name;
        }
        // A boss is credited too: its hull is kept, but the 100 points still count for the
        // shooter.
        const bool credited = c.error == nullptr && !c.deadTarget;
        EXPECT_EQ(data.maxServerTotalDamage, credited ? 100 : 0) << c.name;
        data.maxServerTotalDamage = 0;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SingleTest, HitNoticesOnDronesSkillsShieldsAndBuffs) {
    SingleProcesser* p = Single(false);
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Rivalry");
    UAVCore* drone = Drone(40, rival);
    p->RequestAddUav(drone);
    AbstractSkill* stone = Skill(40); // the index names both a drone and a skill object
    SkillData stoneRecord;
    stoneRecord.life = 100;
    stone->SetData(&stoneRecord);
    stone->Release();
    p->RequestAddSkill(stone);
    S2CSingleHitHp hit;
    hit.unitType = 3;
    hit.index = 40;
    hit.srcIndex = 2; // an enemy shooter: not credited
    hit.shipHp = 90;
    hit.damage = 15;
    GameProxy::Instance().onDamageCallback(hit);
    EXPECT_EQ(drone->Data()->curHp, 75);
    // The same notice reaches both objects of index 40, and they treat it differently. The drone
    // is set to 90 and drops to 75; the skill object ignores the 90 and loses 15 from its own life
    // of 100.
    EXPECT_EQ(stone->Life(), 85);
    EXPECT_EQ(data.maxServerTotalDamage, 0);

    // Shield hits: ships only; a negative shield value stops; client shooters credited.
    S2CSingleHitHp shield;
    shield.unitType = 1;
    shield.index = 2;
    shield.srcIndex = 1;
    shield.shieldHp = 60;
    shield.damage = 25;
    GameProxy::Instance().onDamageShieldCallback(shield);
    EXPECT_EQ(rival->Defense()->GetCurHp(), 35);
    EXPECT_EQ(data.maxServerTotalDamage, 25);
    // Neither this notice nor the one for unit type 2 may change the shield or the credited total.
    // The total of 30 expected further down would be higher if one of them had counted.
    shield.shieldHp = -1;
    GameProxy::Instance().onDamageShieldCallback(shield);
    shield.shieldHp = 60;
    shield.unitType = 2;
    GameProxy::Instance().onDamageShieldCallback(shield);
    EXPECT_EQ(rival->Defense()->GetCurHp(), 35);
    {
        shield.unitType = 1;
        shield.index = 9;
        log::Capture unknown;
        GameProxy::Instance().onDamageShieldCallback(shield);
        EXPECT_TRUE(unknown.Contains("找不到被攻击者 9"));
        // Restores the known ship and the unit type from before this block. The saturation check
        // at the end reuses the notice and needs its index to be that of the ship again.
        shield.index = 2;
        shield.unitType = 2;
    }

    // Buff damage: drones by registry, ships through the façade's presentation.
    S2CSingleBuffDamage buff;
    buff.unitType = 2;
    buff.index = 40;
    buff.shipHp = 50;
    buff.damage = 5;
    GameProxy::Instance().onBuffDamageCallback(buff);
    EXPECT_EQ(drone->Data()->curHp, 45);
    buff.unitType = 1;
    buff.index = 2;
    buff.srcIndex = 1;
    buff.shipHp = 500;
    GameProxy::Instance().onBuffDamageCallback(buff);
    EXPECT_EQ(rival->Data()->curHp(), 495);
    // The shield's 25 plus 5 from the buff on the ship. The drone's buff damage isn't in it, as
    // that notice named no source ship.
    EXPECT_EQ(data.maxServerTotalDamage, 30);
    buff.index = 9;
    log::Capture capture;
    GameProxy::Instance().onBuffDamageCallback(buff);
    EXPECT_TRUE(capture.Contains("找不到被攻击者:9"));

    // The credited total saturates.
    data.maxServerTotalDamage = std::numeric_limits<std::int32_t>::max() - 10;
    shield.unitType = 1;
    GameProxy::Instance().onDamageShieldCallback(shield);
    EXPECT_EQ(data.maxServerTotalDamage, std::numeric_limits<std::int32_t>::max());
    (void)own;
}

} // namespace
} // namespace vor::test
