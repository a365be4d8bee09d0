// The notices the base processer applies itself, one table of edge cases per notice, reached
// through the façade's handlers as the server's notices are.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

using NoticesTest = ModesTest;

// The three fields form a direction vector, not angles: the formation test sends (0, 0, -1) and
// finds the ship's forward at z -1.
MDirection Dir(float x, float y, float z) {
    MDirection d;
    d.rotationX = x;
    d.rotationY = y;
    d.rotationZ = z;
    return d;
}

// unitType picks the kind of attacker: 1 is a ship, 3 a drone, and the shot with 2 is ignored. The
// two skill indexes are fixed so that a release can be checked for handing them on unchanged and
// in order.
GAttacker Shot(std::int32_t attacker, std::int32_t target, std::int64_t deviceUid, std::int32_t muzzle,
               std::int32_t unitType = 1) {
    GAttacker a;
    a.attackIndex = attacker;
    a.targetIndex = target;
    a.deviceUid = deviceUid;
    a.muzzleId = muzzle;
    a.unitType = unitType;
    a.skillIndexs = {70, 71};
    return a;
}

TEST_F(NoticesTest, HitPackForwardsHitsThenAppliesExplosions) {
    Start(BattleState::PVE, true);
    auto* p = Mode<SingleProcesser>();
    Core* own = Ship(1, "Client");
    Core* escaping = Ship(2, "Rivalry");
    Core* killed = Ship(3, "Rivalry");
    UAVCore* liveDrone = Drone(40, escaping);
    UAVCore* deadDrone = Drone(41, escaping);
    deadDrone->SetIsDead(true);
    p->RequestAddUav(liveDrone);
    p->RequestAddUav(deadDrone);
    std::vector<std::pair<Core*, Core*>> kills;
    // The hook records each logged kill as a pair of ship and attacker. That proves the escaping
    // ship was not logged, and that the attacker of ship 3 was found from enemyIndex 1.
    hook::Scoped<&GameProxy::onShipDeathBattleLog> log(
        [&](GameProxy*, Core* ship, ShipCore* attacker) { kills.emplace_back(ship, dynamic_cast<Core*>(attacker)); });

    S2CUnitHitPack pack;
    S2CSingleHitHp& hull = pack.singleHitHp.emplace_back();
    hull.index = 2;
    hull.unitType = 1;
    hull.partType = 1;
    hull.hit = true; // a missed hit applies nothing
    // The server's hull value is written first and the damage taken off after it: 900 - 100 = 800.
    // The other order would end at 900 and lose the hit.
    hull.damage = 100;
    hull.shipHp = 900;
    hull.shieldHp = -1;
    S2CSingleHitHp& shield = pack.singleHitHp.emplace_back();
    shield.index = 3;
    shield.unitType = 1;
    // Part type 5 goes to the shield by the same steps: 40 is written, 10 is taken off, 30 is
    // left.
    shield.partType = 5;
    shield.shieldHp = 40;
    shield.damage = 10;
    // Explosions are applied by unit type: 1 looks up a ship, 2 a drone in the registry. The calls
    // below cover an escape, a kill, a live drone, a dead drone and an index that names no unit,
    // which is passed over.
    auto explode = [&](std::int32_t index, std::int32_t unitType, bool escape, std::int32_t enemy) {
        MExplodeUnit& u = pack.unitExplode.emplace_back();
        u.index = index;
        u.unitType = unitType;
        u.isEscape = escape;
        u.enemyIndex = enemy;
    };
    explode(2, 1, true, 1);   // the escaping ship stays alive, no kill logged
    explode(3, 1, false, 1);  // killed by ship 1
    explode(40, 2, false, 0); // a live drone leaves the registry
    explode(41, 2, false, 0); // a dead one stays
    explode(99, 2, false, 0);
    GameProxy::Instance().OnHitPackCallback(pack);

    EXPECT_EQ(escaping->Data()->curHp(), 800) << "server hp, then the hull hit";
    EXPECT_EQ(killed->Defense()->GetCurHp(), 30) << "shield refreshed, then the shield hit";
    EXPECT_FALSE(escaping->IsDead());
    EXPECT_TRUE(calls.DeadForNet(killed));
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], std::make_pair(killed, own));
    EXPECT_TRUE(liveDrone->IsDeadForNet());
    EXPECT_EQ(p->CurrentUavCores()->count(40), 0u);
    // A live drone is marked dead for the network and erased. One that is already dead is skipped
    // before either step, so it keeps its entry and IsDeadForNet() stays false.
    EXPECT_EQ(p->CurrentUavCores()->count(41), 1u);
    EXPECT_FALSE(deadDrone->IsDeadForNet());

    ProcesserLimits::Instance().maxHitPackEntries = 2;
    log::Capture capture;
    S2CUnitHitPack big = pack;
    big.unitExplode.clear();
    // explode() appends to pack and not to big, so big copies the list again afterwards. It then
    // holds six explosions against a bound of 2, and the last of them would kill ship 1 if the
    // pack were applied.
    explode(1, 1, false, 0);
    big.unitExplode = pack.unitExplode;
    GameProxy::Instance().OnHitPackCallback(big);
    // The limits are one shared object; assigning a default one restores the bounds for whatever
    // runs next.
    ProcesserLimits::Instance() = ProcesserLimits{};
    EXPECT_TRUE(capture.Contains("IProcesser.CallbackHitPack : too many entries"));
    EXPECT_FALSE(own->IsDead()) << "dropped whole";
}

TEST_F(NoticesTest, ShipShotsFindDeviceMuzzleAndTargetInOrder) {
    // A shot passes through a chain of lookups: attacker, device by unique id, muzzle, then
    // target. A failed device or muzzle lookup logs a line and ends the shot. An unknown attacker
    // or another unit type ends it silently. An unknown target does not end it: the release goes
    // out with a null target.
    struct Case {
        const char* name;
        GAttacker shot;
        bool released;
        int target; // 0 none, 2 the ship, 40 the drone, 50 the skill object
        float cd, cd2;
        const char* line = nullptr; // the error line of an unknown device or muzzle
    };
    const Case cases[] = {
        {"target ship before drone and skill", Shot(1, 2, 77, 3), true, 2, 1.5f, 0.0f},
        {"drone when no ship", Shot(1, 40, 77, 3), true, 40, 1.5f, 0.0f},
        {"skill object last", Shot(1, 50, 77, 3), true, 50, 1.5f, 0.0f},
        {"no such target: released without one", Shot(1, 66, 77, 3), true, 0, 1.5f, 0.0f},
        {"deviceUid 0 finds no device", Shot(1, 2, 0, 3), false, 0, 0.0f, 0.0f,
         "IProcesser.ApplyShipShot : no device 0"},
        {"unknown muzzle", Shot(1, 2, 77, 9), false, 0, 0.0f, 0.0f, "IProcesser.ApplyShipShot : no muzzle 9"},
        {"unknown attacker", Shot(8, 2, 77, 3), false, 0, 0.0f, 0.0f},
        {"other unit type ignored", Shot(1, 2, 77, 3, 2), false, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Start(BattleState::PVE, false);
        auto* p = Mode<SingleProcesser>();
        auto device = Device(DeviceType::Common, 77);
        // isCoolTime chooses the timer that takes coolTime: 1 starts CD(), 0 starts CD2() and 0.5
        // starts neither, as the table of the next test shows. Here it is 1, so a released shot
        // leaves CD() at 1.5.
        device->Skill()->isCoolTime = 1.0f;
        device->Skill()->coolTime = 1.5f;
        device->Skill()->SetEnergyCost(30);
        // A device of unique id 0 as well: id 0 names no device, even this one.
        Core* shooter = Ship(1, "Client", {}, {device, Device(DeviceType::Common, 0)}, {3});
        shooter->Data()->maxEnergy = 500;
        // Offline the shot itself takes the cost of 30, leaving 70. The networked shots of the
        // next test start from the same 100 and must leave it untouched.
        shooter->Data()->SetCurEnergy(100);
        Core* ship = Ship(2, "Rivalry", {}, {}, {}, false); // not yet on the field: still a target
        UAVCore* drone = Drone(40, ship);
        p->RequestAddUav(drone);
        AbstractSkill* skill = Skill(50);
        p->RequestAddSkill(skill);
        S2CNoticeAttack notice;
        notice.attackers.push_back(c.shot);
        {
            log::Capture capture;
            GameProxy::Instance().onPvpAttackCallback(notice);
            if (c.line != nullptr) {
                EXPECT_TRUE(capture.Contains(c.line)) << c.name;
            } else {
                EXPECT_FALSE(capture.Contains("IProcesser.ApplyShipShot")) << c.name;
            }
        }

        const auto& releases = calls.Releases(shooter);
        ASSERT_EQ(releases.size(), c.released ? 1u : 0u) << c.name;
        Muzzle* muzzle = shooter->Device()->GetWeaponMuzzle(3);
        // Rows without a release expect 0 here: a shot that fails its lookups must not put the
        // muzzle on cool-down.
        EXPECT_EQ(muzzle->CD(), c.cd) << c.name;
        if (c.released) {
            BaseCore* expected = c.target == 2    ? static_cast<BaseCore*>(ship)
                                 : c.target == 40 ? static_cast<BaseCore*>(drone)
                                 : c.target == 50 ? static_cast<BaseCore*>(skill)
                                                  : nullptr;
            EXPECT_EQ(releases[0].target, expected) << c.name;
            EXPECT_EQ(releases[0].skillIndexs, (SkillIndexQueue{70, 71})) << c.name;
            EXPECT_EQ(releases[0].scaleFactor, 1.0f);
            EXPECT_EQ(shooter->Data()->curEnergy(), 70) << "offline pays the energy";
        }
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(NoticesTest, ShotCooldownTitanScaleAndDroneShots) {
    // Titan scaling needs both GVG and useAmmo. The first row has ammunition but is PVE, the third
    // is GVG without ammunition, and both stay at 1. The second takes the hooked factor of
    // template 7, which is 2.5.
    struct Case {
        BattleState state;
        bool useAmmo;
        float isCoolTime;
        float expectedScale;
        float cd, cd2;
    };
    const Case cases[] = {
        {BattleState::PVE, true, 0.0f, 1.0f, 0.0f, 2.0f},
        {BattleState::GVG, true, 0.5f, 2.5f, 0.0f, 0.0f},
        {BattleState::GVG, false, 1.0f, 1.0f, 2.0f, 0.0f},
    };
    hook::Scoped<&GameProxy::GetTitanAmmunitionScaleFactor> titan(
        [](GameProxy*, std::int32_t id) { return id == 7 ? 2.5f : 1.0f; });
    for (const Case& c : cases) {
        IProcesser* p = Start(c.state, true);
        auto device = Device(DeviceType::Common, 77);
        device->Skill()->isCoolTime = c.isCoolTime;
        device->Skill()->coolTime = 2.0f;
        device->Skill()->SetEnergyCost(30);
        Core* shooter = Ship(1, "Client", {}, {device}, {3});
        shooter->Data()->maxEnergy = 500;
        shooter->Data()->SetCurEnergy(100);
        Core* target = Ship(2, "Rivalry");
        GAttacker shot = Shot(1, 2, 77, 3);
        shot.useAmmo = c.useAmmo;
        shot.ammo.mut().templateId = 7;
        S2CNoticeAttack notice;
        notice.attackers.push_back(shot);
        p->CallbackMuzzleShoot(notice);
        ASSERT_EQ(calls.Releases(shooter).size(), 1u);
        EXPECT_EQ(calls.Releases(shooter)[0].scaleFactor, c.expectedScale);
        EXPECT_EQ(shooter->Device()->GetWeaponMuzzle(3)->CD(), c.cd);
        EXPECT_EQ(shooter->Device()->GetWeaponMuzzle(3)->CD2(), c.cd2);
        EXPECT_EQ(shooter->Data()->curEnergy(), 100) << "the server charges a networked shot";
        (void)target;
        GameProxy::Instance().UnBinding();
    }

    // Drone shots: the drone from the registry, the target a ship else a registered drone.
    IProcesser* p = Start(BattleState::PVE, false);
    Core* owner = Ship(1, "Client");
    Core* ship = Ship(2, "Rivalry");
    UAVCore* drone = Drone(40, owner);
    UAVCore* other = Drone(41, ship);
    p->RequestAddUav(drone);
    p->RequestAddUav(other);
    S2CNoticeAttack notice;
    // Shot by shot: 40 fires at ship 2; 40 fires at 41, which is no ship but a registered drone;
    // 99 is neither, and a drone then does not fire, where a ship would release without a target;
    // 49 is not a registered drone, so nothing fires. Muzzles 1 and 2 remain.
    notice.attackers = {Shot(40, 2, 5, 1, 3), Shot(40, 41, 5, 2, 3), Shot(40, 99, 5, 3, 3), Shot(49, 2, 5, 4, 3)};
    std::vector<std::pair<ShipCore*, std::int64_t>> shots;
    std::vector<std::int32_t> muzzles;
    hook::Scoped<&UAVCore::MuzzleFire> fired(
        [&](UAVCore* d, std::int32_t muzzle, std::int64_t deviceId, ShipCore* target, SkillIndexQueue) {
            if (d == drone) {
                shots.emplace_back(target, deviceId);
                muzzles.push_back(muzzle);
            }
        });
    p->CallbackMuzzleShoot(notice);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].first, ship);
    EXPECT_EQ(shots[1].first, other);
    EXPECT_EQ(shots[1].second, 5);
    EXPECT_EQ(muzzles, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(NoticesTest, TacticReleaseNoticesCheckTheirInput) {
    struct Fired {
        Core* core;
        DeviceData* device;
        ShipCore* target;
        engine::Vector3 point;
        std::size_t indexes;
        float scale;
        std::int32_t part;
        bool validePoint;
    };
    std::vector<Fired> fired;
    using GrantedRelease =
        void (GameProxy::*)(Core*, DeviceData*, ShipCore*, std::int32_t, bool, engine::Vector3, SkillIndexQueue, float);
    // The cast selects the form of NoticeFireSkill with this parameter list. Hooked there, the
    // release is caught at the end of the notice's path, once device, target and point have been
    // worked out.
    hook::Scoped<static_cast<GrantedRelease>(&GameProxy::NoticeFireSkill)> fire(
        [&](GameProxy*, Core* core, DeviceData* device, ShipCore* target, std::int32_t part, bool valid,
            engine::Vector3 point, SkillIndexQueue indexes, float scale) {
            fired.push_back({core, device, target, point, indexes.size(), scale, part, valid});
        });
    struct Case {
        const char* name;
        // Each row starts from the same valid message and edits at most one field, so a different
        // outcome comes from that field.
        std::function<void(S2CSingleUseSkill&)> edit;
        bool fires;
        bool byTemplate;
        // Kept apart from fires because the turn comes before the device lookup: with an unknown
        // device nothing fires, yet the ship has already turned. A result other than 1, non-finite
        // numbers and too many skill indexes are refused earlier, before the ship moves.
        bool turned;
        const char* error;
        // The flag does not decide whether the skill fires. With 2 in the message the release
        // still goes out and still carries the clamped target point, with false beside it.
        bool validePoint = true;
    };
    const Case cases[] = {
        {"by unique id", [](S2CSingleUseSkill&) {}, true, false, true, nullptr},
        {"deviceId 0: by template", [](S2CSingleUseSkill& m) { m.deviceId = 0; }, true, true, true, nullptr},
        {"direction with a zero is ignored", [](S2CSingleUseSkill& m) { m.direction = Dir(1, 0, 1); }, true, false,
         false, nullptr},
        {"result other than 1", [](S2CSingleUseSkill& m) { m.result = 2; }, false, false, false, nullptr},
        {"a point flag other than 1 is no point", [](S2CSingleUseSkill& m) { m.validePoint = 2; }, true, false, true,
         nullptr, false},
        {"unknown device", [](S2CSingleUseSkill& m) { m.deviceId = 12345; }, false, false, true, nullptr},
        {"non-finite target point",
         [](S2CSingleUseSkill& m) { m.targetLocation.mut().x = std::numeric_limits<float>::quiet_NaN(); }, false, false,
         false, "IProcesser.CallbackReleaseSkill : non-finite position"},
        {"non-finite direction",
         [](S2CSingleUseSkill& m) { m.direction.mut().rotationY = std::numeric_limits<float>::infinity(); }, false,
         false, false, "IProcesser.CallbackReleaseSkill : non-finite direction"},
        {"too many skill indexes", [](S2CSingleUseSkill& m) { m.skillIndexs.assign(2000, 1); }, false, false, false,
         "too many skill indexes"},
    };
    for (const Case& c : cases) {
        fired.clear();
        Start(BattleState::PVE, false);
        Core* ship = Ship(1, "Client", {}, {Device(DeviceType::Tactical, 88, 501)});
        Core* target = Ship(2, "Rivalry");
        S2CSingleUseSkill msg;
        msg.result = 1;
        msg.index = 1;
        msg.deviceId = 88;
        msg.deviceTemplateId = 501;
        msg.targetIndex = 2;
        msg.targetLocation.mut().x = 5000.0f; // beyond the field: clamped
        msg.targetLocation.mut().z = -20.0f;
        // All three parts are nonzero because this notice ignores a direction with a zero in it,
        // as the (1, 0, 1) row shows. The formation notice differs: it does turn a ship to (0, 0,
        // -1).
        msg.direction = Dir(0.5f, 0.5f, 0.5f);
        msg.skillIndexs = {1, 2, 3};
        msg.releasePart = 3;
        msg.validePoint = 1;
        c.edit(msg);
        // Copied before the notice is handled, because the turn happens inside the callback.
        const engine::Vector3 before = ship->transform()->forward();
        log::Capture capture;
        GameProxy::Instance().onReleaseSkillCallback(msg);
        ASSERT_EQ(fired.size(), c.fires ? 1u : 0u) << c.name;
        if (c.error != nullptr) {
            EXPECT_TRUE(capture.Contains(c.error)) << c.name;
        }
        // The length of the difference is compared with a small margin, so float rounding in the
        // transform does not count as a turn.
        const bool turned = (ship->transform()->forward() - before).magnitude() > 1e-4f;
        EXPECT_EQ(turned, c.turned) << c.name;
        if (c.fires) {
            // Device 88 is expected in the template row as well: id 0 falls back to template 501,
            // which this device carries.
            EXPECT_EQ(fired[0].device, ship->Device()->GetTacticDeviceCore(88)) << c.name;
            EXPECT_EQ(fired[0].target, target);
            EXPECT_EQ(fired[0].point.x, 500.0f) << "clamped to the field";
            EXPECT_EQ(fired[0].point.z, -20.0f);
            EXPECT_EQ(fired[0].indexes, 3u);
            EXPECT_EQ(fired[0].part, 3);
            EXPECT_EQ(fired[0].validePoint, c.validePoint) << c.name;
        }
        GameProxy::Instance().UnBinding();
    }

    // The two-side form finds the device only by unique id and scales titan ammunition.
    hook::Scoped<&GameProxy::GetTitanAmmunitionScaleFactor> titan([](GameProxy*, std::int32_t) { return 3.0f; });
    fired.clear();
    IProcesser* p = Start(BattleState::GVG, true);
    Ship(1, "Client", {}, {Device(DeviceType::Tactical, 88, 501)});
    S2CPvPNoticeReleaseSkill pvp;
    pvp.result = 1;
    pvp.index = 1;
    pvp.deviceId = 0;
    pvp.deviceTemplateId = 501;
    p->CallbackPvpReleaseSkill(pvp);
    EXPECT_TRUE(fired.empty()) << "no template fallback";
    pvp.deviceId = 88;
    pvp.useAmmo = true;
    pvp.result = 2;
    p->CallbackPvpReleaseSkill(pvp);
    EXPECT_TRUE(fired.empty()) << "a result other than 1";
    pvp.result = 1;
    pvp.releasePart = 4;
    // x and z are negative so that a turn shows in the sign of both parts of forward. The checks
    // below ask for less than -0.1 and not for exact values, which leaves room for normalising.
    pvp.direction = Dir(-0.5f, 0.5f, -0.5f);
    p->CallbackPvpReleaseSkill(pvp);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].scale, 3.0f);
    EXPECT_EQ(fired[0].part, 4);
    EXPECT_LT(fired[0].core->transform()->forward().x, -0.1f) << "turned";
    EXPECT_LT(fired[0].core->transform()->forward().z, -0.1f);
    GameProxy::Instance().UnBinding();

    fired.clear();
    p = Start(BattleState::PVP, true);
    Ship(1, "Client", {}, {Device(DeviceType::Tactical, 88, 501)});
    // The message is sent again with its ammunition flag still set, so the battle state is the
    // difference that counts and the hooked factor of 3 must not be used.
    p->CallbackPvpReleaseSkill(pvp);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].scale, 1.0f) << "ammunition scales only in GVG";
}

TEST_F(NoticesTest, DeviceFlushResetsCountersAndWholeSecondCooldowns) {
    // cdTime is in thousandths of a second and is cut down to whole seconds: 2500 gives 2 and 999
    // gives 0. With -1 the running timer keeps its 9, while the uses left are still updated in
    // that row.
    struct Case {
        std::int32_t cdTime;
        float tacticCd, commonCd;
    };
    const Case cases[] = {{2500, 2.0f, 2.0f}, {-1, 9.0f, 9.0f}, {999, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        IProcesser* p = Start(BattleState::PVE, false);
        auto tactic = Device(DeviceType::Tactical, 88);
        // Both devices carry id 88 on purpose. One entry of the flush must refresh the cool-down
        // of each, but write the use count for the tactical one only and raise the effect event
        // once.
        auto common = Device(DeviceType::Common, 88);
        tactic->SetCurrentCoolDownTimer(9.0f);
        common->SetCurrentCoolDownTimer(9.0f);
        Core* ship = Ship(1, "Client", {}, {tactic, common});
        Core* dead = Ship(2, "Client", {}, {Device(DeviceType::Tactical, 89)});
        dead->SetIsDead(true);
        std::vector<std::int64_t> effects;
        GameProxy::Instance().RegisterListener(
            IProcesser::SKILL_SPECAIL_EFFECT,
            events::Delegate<std::int64_t, Core*>::From(this, [&](std::int64_t uid, Core* core) {
                EXPECT_EQ(core, ship);
                effects.push_back(uid);
            }));
        S2CDeviceInfoFlush flush;
        // Unit 1 is alive, unit 2 is dead and unit 3 does not exist. The entries of the last two
        // are passed over without ending the loop, so the event list holds the single id 88.
        for (std::int32_t unit : {1, 2, 3}) {
            DeviceInfo& info = flush.info.emplace_back();
            info.unitIndex = unit;
            info.uuid = unit == 2 ? 89 : 88;
            info.cdTime = c.cdTime;
            info.useTime = 4;
        }
        GameProxy::Instance().onDeviceFlushCallback(flush);
        EXPECT_EQ(tactic->surplus(), 4) << "the server's uses left";
        EXPECT_EQ(tactic->currentCoolDownTimer(), c.tacticCd);
        EXPECT_EQ(common->currentCoolDownTimer(), c.commonCd);
        EXPECT_EQ(common->currentUsageCounter(), 0) << "no counter for a common device";
        EXPECT_EQ(dead->Device()->GetTacticDeviceCore(89)->currentUsageCounter(), 0) << "dead ships are skipped";
        EXPECT_EQ(effects, (std::vector<std::int64_t>{88}));
        (void)p;
        // Clearing the bus drops the listener, which captures locals of this round. The façade's
        // own subscriptions are then made again, since the next round sends its notice through
        // them.
        events::EventBus::Instance().Clear();
        GameProxy::Instance().SubscribeNotices();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(NoticesTest, BuffChangeCreatesANewBuffOrClearsTheDifference) {
    auto buff = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
    buff->maxNum = 10;
    buff->id = 600;
    // The notice carries a total and not an increment. changes lists the signed steps that lead
    // from have to that total: 3 layers and num 1 give -2, 3 and num 5 give +2, and equal counts
    // give no step.
    struct Case {
        const char* name;
        std::int32_t have; // layers before, 0 for no effect
        std::int32_t num;
        // Names who applied the buff: -1 is nobody, 7 a ship, 40 a registered drone, whose owner
        // is then recorded as the releaser. 55 matches neither a ship nor a drone, so the entry is
        // skipped.
        std::int32_t index;
        std::int32_t expected; // layers after, 0 for no effect
        std::vector<std::int32_t> changes;
    };
    const Case cases[] = {
        {"num 0 clears every layer", 3, 0, -1, 0, {-3}},
        {"below the count clears the difference", 3, 1, -1, 1, {-2}},
        {"above the count clears -2, which adds them at once", 3, 5, -1, 5, {2}},
        {"a new buff applied by nobody", 0, 2, -1, 2, {2}},
        {"a new buff applied by a ship", 0, 2, 7, 2, {2}},
        {"a new buff applied by a drone's owner", 0, 2, 40, 2, {2}},
        {"no effect and num 0 changes nothing", 0, 0, -1, 0, {}},
        {"matching counts change nothing", 3, 3, -1, 3, {}},
        {"unknown applier: skipped", 0, 2, 55, 0, {}},
    };
    for (const Case& c : cases) {
        IProcesser* p = Start(BattleState::PVE, false);
        auto tacticWithBuff = Device(DeviceType::Tactical, 70);
        tacticWithBuff->Skill()->bufferDatas().push_back(buff);
        Core* target = Ship(1, "Client");
        Core* applier = Ship(7, "Rivalry", {}, {tacticWithBuff});
        p->RequestAddUav(Drone(40, applier));
        BufferTrigger* holder = BufferTrigger::Get(target->gameObject());
        if (c.have > 0) {
            // The starting layers go on before AddEffect is hooked, so changes records the steps
            // of the notice and not this setup.
            holder->ApplyBufferByServer(target, target, buff.get(), c.have, -1, BuffAction::Normal, -1);
        }
        hook::Scoped<&LuaFighterCreator::GetBuffData> lua(
            [&](LuaFighterCreator*, std::int32_t id) { return id == 600 ? buff : nullptr; });
        std::vector<std::int32_t> changes;
        // Every change registers the effect with the layers it added, negative for a removal.
        hook::Scoped<&EffectFactory::AddEffect> registered(
            [&](BaseEffect* e, std::int32_t n, BuffAction, std::int32_t) {
                changes.push_back(n);
                // The hook takes the place of AddEffect, so it must enter the effect in the caches
                // itself.
                EffectFactory::effectCaches().Add(e);
            });
        S2CBuffChange change;
        BuffChange& entry = change.changes.emplace_back();
        entry.unitIndex = 1;
        MReconnectBuff& b = entry.buffs.emplace_back();
        b.buffId = 600;
        b.num = c.num;
        b.index = c.index;
        b.type = 3;
        GameProxy::Instance().OnBuffChangeCallback(change);
        BaseEffect* effect = holder->GetEffect(600);
        // An absent effect reads as 0 layers, which lets the cleared and the skipped rows share
        // one comparison with the others.
        EXPECT_EQ(effect != nullptr ? effect->AddtionCount() : 0, c.expected) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
        if (c.index == 7 || c.index == 40) {
            EXPECT_EQ(effect->releaseCore(), applier) << c.name;
        }
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(NoticesTest, BuffChangeRefusesBadCountsAndNeedsTheDroneRegistry) {
    Start(BattleState::PVP, true); // the two-side family makes its drone map at creation
    Ship(1, "Client");
    S2CBuffChange change;
    BuffChange& entry = change.changes.emplace_back();
    entry.unitIndex = 1;
    MReconnectBuff& b = entry.buffs.emplace_back();
    b.buffId = 600;
    b.num = 2;
    // Index 40 matches neither a ship nor a registered drone. Where a drone map exists, the failed
    // lookup is quiet; where none was ever made, as in BareProcesser below, it is reported as an
    // error.
    b.index = 40;
    log::Capture capture;
    GameProxy::Instance().OnBuffChangeCallback(change);
    EXPECT_FALSE(capture.Contains("无人机列表为空？")) << "an unknown applier is skipped quietly";

    // A mode that never made its drone map says so when a buff names a drone.
    struct BareProcesser final : IProcesser {
        using IProcesser::IProcesser;
    } bare(&data);
    // Called on the object itself, since the façade would hand the notice to the mode bound by
    // Start.
    bare.CallbackBuffChange(change);
    EXPECT_TRUE(capture.Contains("无人机列表为空？", log::Level::Error));

    capture.Clear();
    // These are the nearest values outside the range on either side. 0 is a legal count, which
    // clears the buff, so -1 is the first one refused below; above, it is one more than
    // maxBuffNum.
    for (std::int32_t num : {-1, ProcesserLimits::Instance().maxBuffNum + 1}) {
        entry.buffs[0].num = num;
        GameProxy::Instance().OnBuffChangeCallback(change);
        EXPECT_TRUE(capture.Contains("IProcesser.CallbackBuffChange : buff layer count out of bounds")) << num;
        capture.Clear();
    }
}

TEST_F(NoticesTest, BattleShipRestoresValuesButNotABossHull) {
    IProcesser* p = Start(BattleState::PVE, false);
    Core* ship = Ship(1, "Client");
    Core* boss = Ship(2, "Rivalry");
    // The exception for a boss covers coreLife alone: its hull stays at 1000, while energy 45 and
    // shield 12 are restored as on the other ship.
    calls.bosses.insert(boss);
    ship->Data()->maxEnergy = 500;
    boss->Data()->maxEnergy = 500;
    S2CNoticeBattleShip notice;
    // Index 3 names no ship, so its entry must be passed over.
    for (std::int32_t index : {1, 2, 3}) {
        MSimpleBattleShip& s = notice.ships.emplace_back();
        s.index = index;
        s.coreLife = 321;
        s.energy = 45;
        s.shieldHp = 12;
    }
    p->CallbackBattleShip(notice);
    EXPECT_EQ(ship->Data()->curHp(), 321);
    // The full hull is 1000, so 321 reads as 0.321. Checking curHp alone would not show that the
    // percentage followed.
    EXPECT_FLOAT_EQ(ship->HpPercent(), 0.321f) << "the zero-damage refresh takes the new hull";
    EXPECT_EQ(boss->Data()->curHp(), 1000);
    for (Core* c : {ship, boss}) {
        EXPECT_EQ(c->Data()->curEnergy(), 45);
        EXPECT_EQ(c->Defense()->GetCurHp(), 12);
    }
}

TEST_F(NoticesTest, BubblingShowsResistImmuneOrMiss) {
    // Resist and immune end as a prompt text on the ship; evade ends as a miss event with value 0
    // at the ship's position. The two cast numbers, 0 and 4, must show neither.
    struct Case {
        BubblingEnum bubbling;
        std::string prompt;
        int misses;
    };
    const Case cases[] = {
        {BubblingEnum::Resist_DeBuff, FightRuntimes::Text().ResistBuff, 0},
        {BubblingEnum::Immune_Damage, FightRuntimes::Text().ImmunityDamage, 0},
        {BubblingEnum::Evade, "", 1},
        {static_cast<BubblingEnum>(0), "", 0},
        {static_cast<BubblingEnum>(4), "", 0},
    };
    for (const Case& c : cases) {
        Start(BattleState::PVE, false);
        Core* ship = Ship(1, "Client", {3.0f, 0.0f, 4.0f});
        int misses = 0;
        // The miss travels over the event bus, so it is counted by a listener here, while prompts
        // are read from the recorded calls of the ship.
        GameProxy::Instance().RegisterListener(
            FIGHT_MESSAGE::UI_GAME_DAMAGE,
            events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3>::From(
                this, [&](std::int32_t value, UIDamageType type, std::int32_t key, engine::Vector3 at) {
                    EXPECT_EQ(value, 0);
                    EXPECT_EQ(type, UIDamageType::Miss);
                    EXPECT_EQ(key, ship->ShipKey());
                    EXPECT_EQ(at.x, 3.0f);
                    ++misses;
                }));
        S2CUnitBubbling notice;
        notice.index = 1;
        notice.bubbling = c.bubbling;
        GameProxy::Instance().OnUnitBubbling(notice);
        EXPECT_EQ(misses, c.misses);
        if (c.prompt.empty()) {
            EXPECT_TRUE(calls.Prompts(ship).empty());
        } else {
            EXPECT_EQ(calls.Prompts(ship), (std::vector<std::string>{c.prompt}));
        }
        events::EventBus::Instance().Clear();
        GameProxy::Instance().SubscribeNotices();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(NoticesTest, CharacterTriggerBothForms) {
    IProcesser* p = Start(BattleState::PVE, true);
    Core* ship = Ship(1, "Client");
    S2CNoticeCharacterTrigger notice;
    notice.index = 1;
    notice.characterSkillId = 30;
    notice.triggerIndex = 2;
    notice.triggerType = 4;
    notice.randomSeed = 99;
    notice.actionParam = "a";
    notice.actionParam2 = "b";
    GameProxy::Instance().onCharacterTriggerCallback(notice);
    // Index 8 names no ship, and the last direct call below passes a null one. Both are dropped,
    // so four calls leave two records.
    notice.index = 8;
    GameProxy::Instance().onCharacterTriggerCallback(notice);
    // The ship form hands param2 first and "0" second; param is not passed on.
    p->CallbackTriggerCharacter(ship, 30, 2, 4, 7, "p", "p2");
    p->CallbackTriggerCharacter(nullptr, 30, 2, 4, 7, "p", "p2");
    const auto& syncs = calls.Traits(ship);
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_EQ(syncs[0].index, 2);
    EXPECT_EQ(syncs[0].trigger, 4);
    EXPECT_EQ(syncs[0].characterId, 30);
    EXPECT_EQ(syncs[0].seed, 99);
    EXPECT_EQ(syncs[0].param, "a");
    EXPECT_EQ(syncs[0].param2, "b");
    EXPECT_EQ(syncs[1].seed, 7);
    EXPECT_EQ(syncs[1].param, "p2");
    EXPECT_EQ(syncs[1].param2, "0");
}

TEST_F(NoticesTest, FormationAndPathAreCheckedBeforeTheyMoveAnything) {
    IProcesser* p = Start(BattleState::PVE, true);
    Core* ship = Ship(1, "Client", {1.0f, 0.0f, 1.0f});
    Core* target = Ship(2, "Rivalry");
    S2CPvPNoticeFormation formation;
    // The formation notice finds its ship by uniqueId, whereas the path notice further down uses
    // the ship's index.
    formation.shipId = ship->Data()->uniqueId;
    formation.loc.mut().x = 40.0f;
    // 9000 lies beyond the edge of the field, so z becomes 500, while x, inside the field, stays
    // 40.
    formation.loc.mut().z = 9000.0f;
    formation.direction = Dir(0.0f, 0.0f, 0.0f);
    // A zero vector gives no direction to face, so the forward set here must survive the first
    // notice even though the position changes with it.
    ship->transform()->SetForward({1.0f, 0.0f, 0.0f});
    const engine::Vector3 facing = ship->transform()->forward();
    GameProxy::Instance().onPvpFormationCallback(formation);
    EXPECT_EQ(ship->transform()->position(), (engine::Vector3{40.0f, 0.0f, 500.0f})) << "clamped";
    EXPECT_EQ(ship->transform()->forward(), facing) << "no direction: the facing stays";
    formation.direction = Dir(0.0f, 0.0f, -1.0f);
    GameProxy::Instance().onPvpFormationCallback(formation);
    EXPECT_NEAR(ship->transform()->forward().z, -1.0f, 1e-5f) << "turned to the notice's direction";
    // Non-finite numbers are refused before the move, so the ship stays at x 40 from the earlier
    // notice. Clamping is no substitute for the check: comparisons with NaN are false, so a clamp
    // built on them would let it through.
    formation.loc.mut().x = std::numeric_limits<float>::quiet_NaN();
    log::Capture capture;
    GameProxy::Instance().onPvpFormationCallback(formation);
    EXPECT_TRUE(capture.Contains("IProcesser.CallbackPvpFormation : non-finite position"));
    EXPECT_EQ(ship->transform()->position().x, 40.0f);

    S2CPvPNoticePath path;
    MShipPath& route = path.path.mut();
    route.shipIndex = 1;
    route.tarShipIndex = 2;
    for (float x : {10.0f, 20.0f, 2000.0f}) {
        MLocation& loc = route.paths.emplace_back();
        loc.x = x;
        // Heights are not taken over: y is 7 in each point and comes out as 0. Of the x values,
        // 2000 is clamped to 500 and the other two pass as they are.
        loc.y = 7.0f;
        loc.z = 1.0f;
    }
    GameProxy::Instance().onPvpPathCallback(path);
    EXPECT_EQ(ship->Engine()->Path().Points(), (std::vector<engine::Vector3>{{10, 0, 1}, {20, 0, 1}, {500, 0, 1}}));
    EXPECT_EQ(ship->Target(), target);

    ProcesserLimits::Instance().maxPathPoints = 2;
    route.paths.resize(3);
    // Three points exceed the bound of 2. The first one is changed to 33 so that a replaced or
    // shortened route would show; reading 10 afterwards proves that the earlier path is still in
    // place.
    route.paths[0].x = 33.0f;
    GameProxy::Instance().onPvpPathCallback(path);
    ProcesserLimits::Instance() = ProcesserLimits{};
    EXPECT_TRUE(capture.Contains("too many path points"));
    EXPECT_EQ(ship->Engine()->Path().Points()[0].x, 10.0f);
    (void)p;
}

TEST_F(NoticesTest, ObstaclesAndRetreatNotices) {
    IProcesser* p = Start(BattleState::PVE, true);
    Core* ship = Ship(1, "Rivalry");
    S2CFallingStoneDown stones;
    GameProxy::Instance().OnFallingStoneCallback(stones); // an empty list is not handed on
    EXPECT_TRUE(Stones().empty());
    stones.index = {5, 6};
    GameProxy::Instance().OnFallingStoneCallback(stones);
    EXPECT_EQ(Stones(), (SkillIndexQueue{5, 6}));
    ProcesserLimits::Instance().maxStoneIndexes = 1;
    log::Capture capture;
    // Two indexes stand against a bound of 1. The list is refused, not trimmed to 7, and the
    // stones set before remain with 5 in front.
    p->CallbackObstaclesCreat({7, 8});
    ProcesserLimits::Instance() = ProcesserLimits{};
    EXPECT_TRUE(capture.Contains("too many stone indexes"));
    EXPECT_EQ(Stones().front(), 5);

    S2CNoticeNpcShipRetreat retreat;
    retreat.shipIndex = 1;
    GameProxy::Instance().onNpcShipRetreatCallback(retreat);
    EXPECT_TRUE(ship->IsInState(ShipStatus::JumpOut));
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

TEST_F(NoticesTest, SkillBuffNoticeResolvesUnitsDeviceAndRate) {
    struct Applied {
        ShipCore* target;
        ShipCore* releaser;
        SkillData* skill;
        float rate;
    };
    std::vector<Applied> applied;
    // The hook sits on the base that ships and drones share, so it sees both; self is the unit
    // that takes the buff.
    hook::Scoped<&ShipCore::ApplyBufferForSkill> apply(
        [&](ShipCore* self, ShipCore* releaser, SkillData* skill, float rate, BuffAction) {
            applied.push_back({self, releaser, skill, rate});
        });
    struct Case {
        const char* name;
        // A drone index of 0 means that the ship itself releases or takes the buff; a nonzero one
        // moves that end to the drone. For the releaser the device lookup moves as well: 55 is
        // fitted to drone 40 and not to its owner.
        std::int32_t releaseUav, targetUav, buffAction;
        std::int64_t deviceId;
        // A rate of 1000000 and a rate of 1 both reach the skill as 1, so the large value is
        // scaled back and the small one left alone. NaN becomes 0, and the buff is still applied
        // with it.
        float randomRate;
        bool applies;
        float rate;
        bool droneReleaser, droneTarget, tactic;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"common device, wire scale back to 1", 0, 0, 2, 77, 1000000.0f, true, 1.0f, false, false, false},
        {"tactic device by action 3", 0, 0, 3, 88, 0.0f, true, 0.0f, false, false, true},
        {"action 2 does not find a tactic", 0, 0, 2, 88, 1.0f, false, 0.0f, false, false, false},
        {"the drone's own device", 40, 0, 2, 55, 1.0f, true, 1.0f, true, false, false},
        {"a drone target takes it", 0, 41, 2, 77, 1.0f, true, 1.0f, false, true, false},
        {"a non-finite rate counts as 0", 0, 0, 2, 77, nan, true, 0.0f, false, false, false},
        {"no device: nothing", 0, 0, 2, 99, 1.0f, false, 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        applied.clear();
        IProcesser* p = Start(BattleState::PVE, false);
        Core* releaser = Ship(1, "Client", {}, {Device(DeviceType::Common, 77), Device(DeviceType::Tactical, 88)});
        Core* target = Ship(2, "Rivalry");
        UAVCore* releaseDrone = Drone(40, releaser, {Device(DeviceType::Common, 55)});
        UAVCore* targetDrone = Drone(41, target);
        p->RequestAddUav(releaseDrone);
        p->RequestAddUav(targetDrone);
        S2CNoticeSkillBuffTrigger notice;
        notice.releaseShipIndex = 1;
        notice.releaseUavIndex = c.releaseUav;
        notice.targetShipIndex = 2;
        notice.targetUavIndex = c.targetUav;
        notice.deviceId = c.deviceId;
        // The action chooses where the device is looked up. 3 finds the tactical device 88; 2 with
        // the same id finds none, because it looks for a common device, and without a device
        // nothing is applied.
        notice.buffAction = c.buffAction;
        notice.randomRate = c.randomRate;
        GameProxy::Instance().onSkillBuffTriggetCallback(notice);
        ASSERT_EQ(applied.size(), c.applies ? 1u : 0u) << c.name;
        if (c.applies) {
            EXPECT_EQ(applied[0].target, c.droneTarget ? static_cast<ShipCore*>(targetDrone) : target) << c.name;
            EXPECT_EQ(applied[0].releaser, c.droneReleaser ? static_cast<ShipCore*>(releaseDrone) : releaser) << c.name;
            EXPECT_EQ(applied[0].rate, c.rate) << c.name;
            // Target and releaser alone would not tell which device was picked, so the skill's id
            // and device type are checked too.
            EXPECT_EQ(applied[0].skill->uniqueId, c.deviceId) << c.name;
            EXPECT_EQ(applied[0].skill->deviceType() == DeviceType::Tactical, c.tactic) << c.name;
        }
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(NoticesTest, ReconnectListsOverTheirBoundAreDropped) {
    IProcesser* p = Start(BattleState::PVE, true);
    Core* ship = Ship(1);
    ProcesserLimits::Instance().maxReconnectShips = 1;
    std::vector<MReconnectShip> ships(2);
    ships[0].ship.mut().unit.mut().index = 1;
    // The first ship alone would fit the bound of 1 and would set the hull to 5. Reading 1000 at
    // the end shows that an oversized list is dropped whole and not cut to the permitted length.
    ships[0].ship.mut().coreLife = 5;
    log::Capture capture;
    p->CallbackReconnect(0, ships, {}, {});
    ProcesserLimits::Instance() = ProcesserLimits{};
    EXPECT_TRUE(capture.Contains("SingleProcesser.CallbackReconnect : too many ships"));
    EXPECT_EQ(ship->Data()->curHp(), 1000);
}

} // namespace
} // namespace vor::test
