// The two-side processer: the start handshake with the robot delay, the sender rule and the
// interrupt matrix of the one-message requests, and the combat requests.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "battle/modes/DoubleProcesser.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/system/DateTime.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

class DoubleTest : public ModesTest {
protected:
    DoubleProcesser* Double(BattleState state = BattleState::DUEL, bool master = false) {
        data.clientId = 1;
        data.isMaster = master;
        Start(state, true);
        return Mode<DoubleProcesser>();
    }
    static std::shared_ptr<Player> Rival(bool robot) {
        auto p = std::make_shared<Player>();
        p->uniqueId = 2;
        p->isRobot = robot ? 1 : 0;
        return p;
    }
    std::size_t Count(CmdCode code) const {
        return static_cast<std::size_t>(std::count_if(sends.sent.begin(), sends.sent.end(),
                                                      [code](const Sent& s) { return s.code == code; }));
    }
};

TEST_F(DoubleTest, CreationMakesTheRegistriesAndStartsAsNotTheMaster) {
    DoubleProcesser* p = Double(BattleState::DUEL, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isDoubleProcesser());
    EXPECT_EQ(p->MaxSkillIndex(), 1000000);
    EXPECT_FLOAT_EQ(p->SyncTimer(), 0.8f);
    EXPECT_TRUE(p->CurrentSkills().has_value());
    EXPECT_TRUE(p->CurrentUavCores().has_value());
    EXPECT_TRUE(p->GetMaster()) << "the builder sets the master from the description after creation";
}

TEST_F(DoubleTest, TheRobotStartIsHeldForTheDrawnDelayOfFrameTime) {
    engine::DateTime::SetSource([] { return engine::DateTime::UnixEpochTicks + 4242 * 10000LL; }, 0);
    engine::Random::SetSource([] { return 2u; }); // Range(1, 5) = 1 + 2 % 4 = 3
    struct Case {
        bool robot;
        std::int32_t countdown;
        bool held;
    };
    for (const Case c : {Case{true, 10, true}, Case{true, 4, false}, Case{false, 10, false}}) {
        sends.sent.clear();
        data.rivalryDatas = {Rival(c.robot)};
        data.curPrepareTime = c.countdown;
        DoubleProcesser* p = Double();
        EXPECT_TRUE(p->RequestLoadingEnd());
        EXPECT_FLOAT_EQ(p->RobotStartBattleTimer(), 3.0f);
        EXPECT_TRUE(p->RequestStartBattle());
        EXPECT_TRUE(p->RequestStartBattle()) << "a second start sends nothing";
        EXPECT_EQ(p->IsRobotStartBattle(), c.held) << c.countdown;
        ASSERT_EQ(Count(CmdCode::PVP_START_FIGHT), c.held ? 0u : 1u) << c.countdown;
        if (!c.held) {
            EXPECT_EQ(sends.Last<C2SPvPStartFight>().ClientStartTime, 4242);
            GameProxy::Instance().UnBinding();
            continue;
        }
        for (int frame = 0; frame < 5; ++frame) { // 2.5 s
            engine::Engine::Step(0.5f);
            p->RequestPing();
        }
        EXPECT_EQ(Count(CmdCode::PVP_START_FIGHT), 0u) << "2.5 s of the 3 s";
        engine::Engine::Step(0.6f);
        p->RequestPing();
        ASSERT_EQ(Count(CmdCode::PVP_START_FIGHT), 1u);
        EXPECT_EQ(sends.Last<C2SPvPStartFight>().ClientStartTime, 0) << "no member set";
        EXPECT_EQ(p->RobotStartBattleTimer(), std::numeric_limits<float>::max());
        p->RequestPing();
        EXPECT_EQ(Count(CmdCode::PVP_START_FIGHT), 1u) << "released once";
        EXPECT_EQ(sends.Codes().front(), 60606);
        GameProxy::Instance().UnBinding();
    }
    engine::Random::SetSource(nullptr);
    engine::DateTime::SetSource(nullptr);
}

TEST_F(DoubleTest, TheInterruptMatrixOfTheOneMessageRequests) {
    DoubleProcesser* p = Double(BattleState::WTF); // the base's own exit
    Core* own = Ship(1, "Client", {4.0f, 0.0f, 5.0f}, {Device(DeviceType::Tactical, 77, 7)});
    Core* rival = Ship(2, "Enemy");
    own->Data()->captain = std::make_shared<CaptainData>();
    own->Data()->captain->talent = std::make_shared<TalentData>();
    DeviceData* dc = own->Data()->devices().front().get();
    struct Case {
        const char* name;
        std::function<void()> request;
        int code;
        bool sendsInterrupted;
    };
    const Case cases[] = {
        {"force exit", [&] { p->RequestForceExit(); }, 60601, true},
        {"formation", [&] { p->RequestSyncFormation(own); }, 60610, true},
        {"drone", [&] { p->RequestReleaseDrone(own, 3); }, 60018, false},
        {"tactic", [&] { p->RequestReleaseSkill(own, dc, rival, {}, true, 2); }, 60614, true},
        {"ready", [&] { p->RequestReadyReleaseSkill(9001, 77); }, 60616, true},
        {"cancel", [&] { p->RequestCancelReleaseSkill(9001, 77); }, 60618, true},
        {"shield", [&] { p->RequestReleaseShield(own); }, 60010, false},
        {"shield off", [&] { p->RequestCancelReleaseShield(own); }, 60011, false},
        {"talent", [&] { p->RequestTriggerTalent(1, 2, own, {rival}, {}); }, 60024, true},
        {"trait", [&] { p->RequestTriggerCharacter(5, 1, 2, own, "a", "b"); }, 60019, true},
        {"order", [&] { p->RequestSwitchOrder(own, 1000); }, 60013, false},
        {"emoji", [&] { p->RequestPlayEmoji(4); }, 60012, true},
        {"focus", [&] { p->RequestCollectFire({own}, rival); }, 60031, true},
    };
    for (bool interrupted : {false, true}) {
        p->SetInterrupt(interrupted);
        for (const Case& c : cases) {
            sends.sent.clear();
            c.request();
            const bool sent = sends.sent.size() == 1 && static_cast<int>(sends.sent[0].code) == c.code;
            EXPECT_EQ(sent, !interrupted || c.sendsInterrupted) << c.name << " interrupted " << interrupted;
        }
    }
    p->SetInterrupt(true);
    EXPECT_FALSE(p->RequestReleaseShield(own)) << "interrupted: refused";
    p->SetInterrupt(false);
    EXPECT_TRUE(p->RequestReleaseShield(own));
}

TEST_F(DoubleTest, TheSenderRuleDecidesWhoReports) {
    struct Case {
        const char* tag;
        bool hosted;
        bool master;
        bool speaks;
    };
    const Case cases[] = {
        {"Client", false, false, true}, {"Client", true, false, false}, {"Client", true, true, false},
        {"Enemy", false, true, false},  {"Enemy", true, true, true},    {"Enemy", true, false, false},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        DoubleProcesser* p = Double(BattleState::PVP, c.master);
        Core* ship = Ship(1, c.tag, {}, {Device(DeviceType::Tactical, 77, 7)}, {1});
        Core* target = Ship(2, "Enemy");
        ship->SetIsHosting(c.hosted);
        DeviceData* dc = ship->Data()->devices().front().get();
        sends.sent.clear(); // a built ship reports its first order
        EXPECT_TRUE(p->RequestReleaseSkill(ship, dc, target, {}, false, 0)) << "true whether sent or not";
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 1, dc, target));
        EXPECT_EQ(sends.sent.size(), c.speaks ? 2u : 0u) << c.tag << c.hosted << c.master;
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DoubleTest, RequestMembersAsSent) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client", {4.0f, 0.0f, 5.0f}, {Device(DeviceType::Tactical, 77, 7)});
    Core* other = Ship(3, "Client");
    Core* rival = Ship(2, "Enemy", {-6.0f, 0.0f, 8.0f});
    Core* ally = Ship(4, "Client");
    ally->Data()->playerId = 1; // own player's target
    DeviceData* dc = own->Data()->devices().front().get();

    p->RequestReleaseSkill(own, dc, nullptr, {3.0f, 9.0f, 4.0f}, true, 6);
    const auto& skill = sends.Last<C2SPvPReleaseSkill>();
    EXPECT_EQ(skill.index, 1);
    EXPECT_EQ(skill.deviceId, 77);
    EXPECT_EQ(skill.deviceTemplateId, 7);
    EXPECT_EQ(skill.targetIndex, 0) << "no target";
    EXPECT_EQ(skill.validePoint, 1);
    EXPECT_EQ(skill.releasePart, 6);
    EXPECT_EQ(skill.targetLocation->x, 3.0f);
    EXPECT_EQ(skill.targetLocation->y, 0.0f);
    EXPECT_EQ(skill.targetLocation->z, 4.0f);

    p->RequestSyncFormation(own);
    EXPECT_EQ(sends.Last<C2SPvPFormation>().shipId, 9001);
    EXPECT_EQ(sends.Last<C2SPvPFormation>().loc->z, 5.0f);

    own->Data()->captain = std::make_shared<CaptainData>();
    own->Data()->captain->talent = std::make_shared<TalentData>();
    own->Data()->captain->talent->talentId = 31;
    own->Data()->captain->talent->level = 2;
    for (const std::vector<std::int32_t>& parts : {std::vector<std::int32_t>{4, 5}, std::vector<std::int32_t>{4}}) {
        p->RequestTriggerTalent(8, 9, own, {rival, other}, parts);
        const auto& talent = sends.Last<C2STriggerTalent>();
        EXPECT_EQ(talent.talentId, 31);
        EXPECT_EQ(talent.talentLevel, 2);
        ASSERT_EQ(talent.targets.size(), 2u);
        EXPECT_EQ(talent.targets[0].tarIndex, 2);
        EXPECT_EQ(talent.targets[1].partType, parts.size() == 2 ? 5 : 0) << "one part per target, else 0";
    }

    sends.sent.clear();
    p->RequestCollectFire({own, other, rival}, ally);
    EXPECT_TRUE(sends.sent.empty()) << "never at this client's own player";
    other->SetIsDead(true);
    p->RequestCollectFire({own, other, rival, nullptr}, rival);
    ASSERT_EQ(sends.sent.size(), 1u);
    EXPECT_EQ(sends.Last<C2SCollectFire>().shipList, (std::vector<std::int32_t>{1})) << "live own ships only";
    EXPECT_EQ(sends.Last<C2SCollectFire>().targetIndex, 2);
}

TEST_F(DoubleTest, ShotsArePooledOrSentOneByOneThroughClearedRecords) {
    for (bool pooled : {true, false}) {
        sends.sent.clear();
        data.isOptimizeMuzzleShootPack = pooled;
        DoubleProcesser* p = Double();
        Core* own = Ship(1, "Client", {}, {Device(DeviceType::Common, 55)}, {1});
        Core* rival = Ship(2, "Enemy");
        UAVCore* drone = Drone(40, own);
        AbstractSkill* missile = Skill(70, rival);
        DeviceData* dc = own->Data()->devices().front().get();
        p->RequestMuzzleShoot(own, nullptr, 3, dc, rival);
        p->RequestUavMuzzleShoot(drone, nullptr, 2, dc, missile);
        if (pooled) {
            EXPECT_TRUE(sends.sent.empty());
            EXPECT_EQ(p->MuzzleShootPackSize(), 2u);
            GameProxy::Instance().UnBinding();
            continue;
        }
        ASSERT_EQ(sends.sent.size(), 2u);
        const GAttacker& ship = sends.At<C2SAttack>(0).attackers.at(0);
        EXPECT_EQ(sends.At<C2SAttack>(0).attackers.size(), 1u);
        EXPECT_EQ(ship.attackIndex, 1);
        EXPECT_EQ(ship.unitType, 1);
        EXPECT_EQ(ship.deviceUid, 55);
        EXPECT_EQ(ship.muzzleId, 3);
        EXPECT_EQ(ship.targetIndex, 2);
        const GAttacker& uav = sends.At<C2SAttack>(1).attackers.at(0);
        EXPECT_EQ(sends.At<C2SAttack>(1).attackers.size(), 1u) << "only this shot";
        EXPECT_EQ(uav.attackIndex, 40);
        EXPECT_EQ(uav.unitType, 3);
        EXPECT_EQ(uav.targetIndex, 70) << "a skill object by its own index";
        EXPECT_TRUE(p->AttackCache().attackers.empty());
        EXPECT_EQ(p->AtkCache().attackIndex, 0);
        EXPECT_EQ(p->AtkCache().targetIndex, 0);
        EXPECT_EQ(p->AtkCache().deviceUid, 0);
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DoubleTest, SkillBuffRollsSendAnIntegerRateAndAgreeForOneCount) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    auto tactic = std::make_shared<SkillData>();
    tactic->SetDeviceType(DeviceType::Tactical);
    tactic->uniqueId = 88;
    tactic->bufferRate = 0.5f;
    tactic->runtimeCount = 12345;
    EXPECT_EQ(p->RequesSkillBuff(own, tactic.get(), nullptr), std::numeric_limits<float>::max());
    EXPECT_TRUE(sends.sent.empty()) << "no target, nothing sent";
    EXPECT_EQ(p->RequesSkillBuff(rival, tactic.get(), own), std::numeric_limits<float>::max())
        << "not this client's unit";
    const float first = p->RequesSkillBuff(own, tactic.get(), rival);
    const float second = p->RequesSkillBuff(own, tactic.get(), rival);
    EXPECT_EQ(first, second) << "one runtimeCount, one draw";
    ASSERT_EQ(sends.sent.size(), 2u);
    const auto& msg = sends.Last<C2SSkillBuffTrigger>();
    EXPECT_EQ(msg.releaseShipIndex, 1);
    EXPECT_EQ(msg.targetShipIndex, 2);
    EXPECT_EQ(msg.deviceId, 88);
    EXPECT_EQ(msg.buffAction, 3);
    EXPECT_EQ(msg.randomRate, first == 1.0f ? 1000000 : 0);
    tactic->runtimeCount = 0; // the generator's quirk: LCG(0) draws 0, so any rate above 0 hits
    EXPECT_EQ(p->RequesSkillBuff(own, tactic.get(), rival), 1.0f);
    EXPECT_EQ(sends.Last<C2SSkillBuffTrigger>().randomRate, 1000000);
    p->SetInterrupt(true);
    sends.sent.clear();
    p->RequesSkillBuff(own, tactic.get(), rival);
    EXPECT_EQ(sends.sent.size(), 1u) << "the roll still reports while interrupted";
}

TEST_F(DoubleTest, BuffTypesUnitsAndTheSkillObjectIndexRule) {
    DoubleProcesser* p = Double();
    data.playingTime = 4;
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    std::unique_ptr<BaseEffect> effect = Effect(def, own, rival, 1);
    struct Case {
        BuffAction action;
        std::int32_t type;
    };
    for (const Case c : {Case{BuffAction::None, 6}, Case{BuffAction::Tactic, 3}}) {
        p->RequestAddEffect(effect.get(), 2, c.action, 9);
        const auto& msg = sends.Last<C2SSingleCreateBuff>();
        EXPECT_EQ(msg.type, c.type) << "device id 0";
        EXPECT_EQ(msg.buffId, 600);
        EXPECT_EQ(msg.index, 2);
        EXPECT_EQ(msg.unitType, 1);
        EXPECT_EQ(msg.creatorIndex, 1);
        EXPECT_EQ(msg.num, 2);
        EXPECT_EQ(msg.stage, 9);
    }
    std::unique_ptr<BaseEffect> theirs = Effect(def, rival, own, 2);
    sends.sent.clear();
    p->RequestAddEffect(theirs.get(), 1, BuffAction::Normal, 0);
    p->RequestRemoveEffect(theirs.get());
    EXPECT_TRUE(sends.sent.empty()) << "the other client reports its own buffs";

    AbstractSkill* zero = Skill(0, own, {1.0f, 0.0f, 2.0f});
    log::Capture capture;
    p->RequestAddSkill(zero);
    EXPECT_TRUE(capture.Contains("DoubleProcesser.RequestAddSkill : Index(0) : "));
    EXPECT_TRUE(p->CurrentSkills()->empty()) << "index 0 is not registered";
    ASSERT_EQ(p->FightPack().createUnit.size(), 1u) << "but it is batched";
    EXPECT_EQ(p->FightPack().createUnit[0].units[0].type, 2);
    AbstractSkill* theirSkill = Skill(71, rival);
    p->RequestAddSkill(theirSkill);
    EXPECT_EQ(p->CurrentSkills()->size(), 1u) << "registered on every client";
    EXPECT_EQ(p->FightPack().createUnit.size(), 1u) << "announced only by its owner's client";

    p->RequestAddSpaceship(rival);
    ASSERT_EQ(p->FightPack().createUnit.size(), 2u) << "another player's ship is batched here too";
    EXPECT_EQ(p->FightPack().createUnit[1].units[0].index, 2);
    EXPECT_EQ(p->FightPack().createUnit[1].playerId, 2);
    EXPECT_EQ(p->FightPack().createUnit[1].timestamp, 4000);
}

TEST_F(DoubleTest, HitsOnShipsDronesAndShields) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy", {5.0f, 0.0f, 6.0f});
    UAVCore* drone = Drone(41, rival);
    UAVCore* ownDrone = Drone(40, own);
    AbstractSkill* shell = Skill(90, ownDrone, {1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 3, shell, 12.5f));
    EXPECT_TRUE(p->RequestDamageUav(drone, shell));
    EXPECT_TRUE(p->RequestDamageDefender(rival, shell, {5.0f, 1.0f, 6.0f}));
    EXPECT_FALSE(p->RequestDamageSkill(shell, shell)) << "the façade resolves it";
    const auto& hits = p->FightPack().unitHit;
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].passiveUnit->partType, 3);
    EXPECT_EQ(hits[0].passiveUnit->unitType, 1);
    EXPECT_EQ(hits[0].distance, 12.5f);
    EXPECT_EQ(hits[0].srcIndex, 1) << "the drone's carrier";
    EXPECT_EQ(hits[1].passiveUnit->unitType, 2) << "a drone hit is 2 in this family";
    EXPECT_EQ(hits[1].activeUnit->unitType, 2);
    EXPECT_EQ(hits[2].passiveUnit->partType, 5);
    EXPECT_TRUE(shell->IsSync);

    EXPECT_FALSE(p->RequestDamageDefender(nullptr, shell, {})) << "no ship";
    p->SetInterrupt(true);
    EXPECT_FALSE(p->RequestDamageDefender(rival, shell, {})) << "interrupted";
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 3, shell, 1.0f));
    EXPECT_EQ(p->FightPack().unitHit.size(), 3u);
}

} // namespace
} // namespace vor::test
