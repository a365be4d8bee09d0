// The two-side processer: the start handshake with the robot delay, the sender rule and the
// interrupt matrix of the one-message requests, and the combat requests.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/DuelProcesser.h"
#include "battle/rules/GameMathf.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/system/DateTime.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// Drives the two-side processer as client 1 against a rival and judges requests by what they leave
// behind: messages captured in sends, records in the fight pack or the shot pool, entries in the
// skill and drone registries, and the return value. The tests share one battle description, data,
// which is filled in before Double() starts the mode, because the mode is built from it. Where a
// test needs several modes in a row, it unbinds the proxy before the next start. Captured messages
// pile up across calls, so tests clear them before counting.
class DoubleTest : public ModesTest {
protected:
    // The client id and master flag go into data before Start, as the builder reads the
    // description while it sets up the mode. The pointer returned is to the mode now running, so
    // it must not be used after UnBinding.
    DoubleProcesser* Double(BattleState state = BattleState::DUEL, bool master = false) {
        data.clientId = 1;
        data.isMaster = master;
        Start(state, true);
        return Mode<DoubleProcesser>();
    }
    // The rival's id 2 differs from the client id 1 that Double sets, so this player counts as the
    // other side. The robot flag is an integer, 1 or 0.
    static std::shared_ptr<Player> Rival(bool robot) {
        auto p = std::make_shared<Player>();
        p->uniqueId = 2;
        p->isRobot = robot ? 1 : 0;
        return p;
    }
    // Looks at all messages captured since the last clear, so start-message counts stay exact even
    // when pings or the loading report add messages of other codes in between.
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
    GameProxy::Instance().UnBinding();
    // The same data still says isMaster is true, so the false below shows that the constructor
    // does not read the flag. Code that makes a processer directly must set the master itself.
    DuelProcesser created(1000000, &data);
    EXPECT_FALSE(created.GetMaster()) << "no master until the builder says so";
}

TEST_F(DoubleTest, TheRobotStartIsHeldForTheDrawnDelayOfFrameTime) {
    // Ticks are 100 ns, so 10000 of them make a millisecond and this clock stands 4242 ms after
    // the Unix epoch. The start message is expected to carry just that 4242.
    engine::DateTime::SetSource([] { return engine::DateTime::UnixEpochTicks + 4242 * 10000LL; }, 0);
    engine::Random::SetSource([] { return 2u; }); // Range(1, 5) = 1 + 2 % 4 = 3
    struct Case {
        bool robot;
        std::int32_t countdown;
        bool held;
    };
    // Holding the start needs both a robot rival and a long enough countdown. With the 3 s delay,
    // a countdown of 10 holds it, while 4 lets it go at once although 4 is still more than 3. A
    // human rival is never waited for here, even at 10.
    for (const Case c : {Case{true, 10, true}, Case{true, 4, false}, Case{false, 10, false}}) {
        sends.sent.clear();
        data.rivalryDatas = {Rival(c.robot)};
        data.curPrepareTime = c.countdown;
        DoubleProcesser* p = Double();
        EXPECT_TRUE(p->RequestLoadingEnd());
        // The delay is drawn when loading ends in all three cases, even where the rival is no
        // robot or the countdown is too short for it to be used.
        EXPECT_FLOAT_EQ(p->RobotStartBattleTimer(), 3.0f);
        EXPECT_TRUE(p->RequestStartBattle());
        // The repeat also returns true, so the result does not tell whether a message went out. In
        // the held case it must not break the hold either, and in the others the count stays at 1.
        EXPECT_TRUE(p->RequestStartBattle()) << "a second start sends nothing";
        EXPECT_EQ(p->IsRobotStartBattle(), c.held) << c.countdown;
        ASSERT_EQ(Count(CmdCode::PVP_START_FIGHT), c.held ? 0u : 1u) << c.countdown;
        if (!c.held) {
            // A start sent at once carries the client's clock, unlike a held one, whose
            // ClientStartTime stays 0.
            EXPECT_EQ(sends.Last<C2SPvPStartFight>().ClientStartTime, 4242);
            GameProxy::Instance().UnBinding();
            continue;
        }
        // The held start is driven by RequestPing, which counts the delay down by the frame time.
        // Five frames of 0.5 s leave 0.5 s of the 3 s, so nothing may go out yet.
        for (int frame = 0; frame < 5; ++frame) { // 2.5 s
            engine::Engine::Step(0.5f);
            p->RequestPing();
        }
        EXPECT_EQ(Count(CmdCode::PVP_START_FIGHT), 0u) << "2.5 s of the 3 s";
        // This brings the total to 3.1 s, clearly past the delay. Landing on exactly 3 s would not
        // release the start, as the next test shows.
        engine::Engine::Step(0.6f);
        p->RequestPing();
        ASSERT_EQ(Count(CmdCode::PVP_START_FIGHT), 1u);
        EXPECT_EQ(sends.Last<C2SPvPStartFight>().ClientStartTime, 0) << "no member set";
        // The timer is parked at the largest float once the start has gone, so further pings
        // cannot run it down and send a second one.
        EXPECT_EQ(p->RobotStartBattleTimer(), std::numeric_limits<float>::max());
        EXPECT_FALSE(p->IsRobotStartBattle()) << "no longer held";
        p->RequestPing();
        EXPECT_EQ(Count(CmdCode::PVP_START_FIGHT), 1u) << "released once";
        EXPECT_EQ(sends.Codes().front(), 60606);
        GameProxy::Instance().UnBinding();
    }
    // Both sources are static and outlive the test, so they are put back. Otherwise later tests
    // would go on with the frozen clock and the fixed draw.
    engine::Random::SetSource(nullptr);
    engine::DateTime::SetSource(nullptr);
}

TEST_F(DoubleTest, TheHeldStartLeavesOnlyOnceItsDelayIsPastAndPingsAloneSendNothing) {
    engine::Random::SetSource([] { return 2u; }); // a delay of 3 s
    data.rivalryDatas = {Rival(true)};
    // The same steps run for a held start (10) and for one that leaves at once (4). Both must end
    // with one start message: the first gains it after the delay, the second must not gain another
    // from the pings.
    for (std::int32_t countdown : {10, 4}) {
        sends.sent.clear();
        data.curPrepareTime = countdown;
        DoubleProcesser* p = Double();
        p->SetInterrupt(true); // the start handshake still goes out
        p->RequestLoadingEnd();
        p->RequestStartBattle();
        // This is 0 for the countdown of 10 and 1 for 4, so the check after six frames can demand
        // no change in both cases.
        const std::size_t atStart = Count(CmdCode::PVP_START_FIGHT);
        // Six steps of 0.5 are exact in binary floating point, so the timer reaches exactly 0 and
        // not a value just beside it. That pins the comparison: the start leaves when the timer is
        // below 0, not when it equals 0.
        for (int frame = 0; frame < 6; ++frame) { // exactly 3 s
            engine::Engine::Step(0.5f);
            p->RequestPing();
        }
        EXPECT_EQ(Count(CmdCode::PVP_START_FIGHT), atStart) << "a delay run down to 0 is not yet past";
        // The seventh step takes the timer to -0.5, and the next ping releases the held start. For
        // the countdown of 4 there is nothing left to release.
        engine::Engine::Step(0.5f);
        p->RequestPing();
        EXPECT_EQ(Count(CmdCode::PVP_START_FIGHT), 1u) << "countdown " << countdown << ": one start in all";
        GameProxy::Instance().UnBinding();
    }
    engine::Random::SetSource(nullptr);
}

TEST_F(DoubleTest, TheInterruptMatrixOfTheOneMessageRequests) {
    DoubleProcesser* p = Double(BattleState::WTF); // the base's own exit
    Core* own = Ship(1, "Client", {4.0f, 0.0f, 5.0f}, {Device(DeviceType::Tactical, 77, 7)});
    Core* rival = Ship(2, "Enemy");
    // The talent request takes the talent's id and level from the ship's captain, so the captain
    // and talent must exist before the table's talent entry runs.
    own->Data()->captain = std::make_shared<CaptainData>();
    own->Data()->captain->talent = std::make_shared<TalentData>();
    // A plain pointer into the ship's own device list. It holds as long as the ship keeps that
    // device, which covers the repeated calls from the table.
    DeviceData* dc = own->Data()->devices().front().get();
    struct Case {
        const char* name;
        std::function<void()> request;
        int code;
        bool sendsInterrupted;
    };
    // The expected codes are written as numbers, so renumbering a CmdCode value breaks this test
    // even if its name stays. The lambdas capture by reference and run twice, once with the
    // interrupt off and once with it on, so they must not use up what they capture.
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
    // The uninterrupted pass comes first and shows that each request can send with this setup.
    // Silence in the second pass is then due to the interrupt and not to missing data.
    for (bool interrupted : {false, true}) {
        p->SetInterrupt(interrupted);
        for (const Case& c : cases) {
            sends.sent.clear();
            c.request();
            // A request counts as sent when it leaves exactly one message with the right code, so
            // where a send is expected, a second message or another code fails the case.
            const bool sent = sends.sent.size() == 1 && static_cast<int>(sends.sent[0].code) == c.code;
            // Worked through for two entries while interrupted: the drone gives false or false, so
            // silence is expected, and the emoji gives false or true, so it must still go out.
            // Without the interrupt, all entries must send.
            EXPECT_EQ(sent, !interrupted || c.sendsInterrupted) << c.name << " interrupted " << interrupted;
        }
    }
    p->SetInterrupt(true);
    // The shield request reports by its result whether it was sent, so a caller can tell a refusal
    // from a release. The skill and muzzle requests return true either way.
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
    // The rule the rows spell out: this client speaks for its own ship unless that ship is hosted,
    // even if this client is the master. It speaks for an enemy ship only when that ship is hosted
    // and this client is the master.
    const Case cases[] = {
        {"Client", false, false, true}, {"Client", true, false, false}, {"Client", true, true, false},
        {"Enemy", false, true, false},  {"Enemy", true, true, true},    {"Enemy", true, false, false},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        // The mode is built anew for each row, since the master flag comes from the description at
        // the start.
        DoubleProcesser* p = Double(BattleState::PVP, c.master);
        Core* ship = Ship(1, c.tag, {}, {Device(DeviceType::Tactical, 77, 7)}, {1});
        Core* target = Ship(2, "Enemy");
        ship->SetIsHosting(c.hosted);
        DeviceData* dc = ship->Data()->devices().front().get();
        sends.sent.clear(); // a built ship reports its first order
        EXPECT_TRUE(p->RequestReleaseSkill(ship, dc, target, {}, false, 0)) << "true whether sent or not";
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 1, dc, target));
        // Two requests were made, one skill and one shot, so the count is 2 when this client
        // speaks and 0 when it does not. The shot adds a message at once because pooling is not
        // switched on here.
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
    // The ship is given this client's player id, so it can serve below as a focus target that must
    // be refused.
    ally->Data()->playerId = 1; // own player's target
    DeviceData* dc = own->Data()->devices().front().get();

    // The target point has a height of 9, but the message is expected to hold y as 0: skill
    // targets travel as points on the battle plane.
    p->RequestReleaseSkill(own, dc, nullptr, {3.0f, 9.0f, 4.0f}, true, 6);
    const auto& skill = sends.Last<C2SPvPReleaseSkill>();
    // Skill messages name the ship by its battle index, 1, while the formation message below names
    // it by its ship id, 9001. The two must not be swapped.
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
    // Part types count only when there is one per target. With two targets, {4, 5} gives the
    // second target part 5, while {4} does not match the number of targets, so the second target
    // gets 0.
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
    // The target decides first: two of the listed ships could fire, yet the whole request is
    // dropped because the target belongs to this client's player.
    p->RequestCollectFire({own, other, rival}, ally);
    EXPECT_TRUE(sends.sent.empty()) << "never at this client's own player";
    other->SetIsDead(true);
    // Of the four entries, the dead ship, the enemy's ship and the null one are filtered out, and
    // ship 1 remains. A null in the list must therefore be tolerated.
    p->RequestCollectFire({own, other, rival, nullptr}, rival);
    ASSERT_EQ(sends.sent.size(), 1u);
    EXPECT_EQ(sends.Last<C2SCollectFire>().shipList, (std::vector<std::int32_t>{1})) << "live own ships only";
    EXPECT_EQ(sends.Last<C2SCollectFire>().targetIndex, 2);
}

TEST_F(DoubleTest, ShipRequestsLeaveOnlyFromTheClientSpeakingForTheShip) {
    // This client is not the master, so a hosted ship of its own is out of its hands and the
    // requests below must fall silent.
    DoubleProcesser* p = Double(BattleState::PVP, false);
    Core* own = Ship(1, "Client", {}, {Device(DeviceType::Tactical, 77, 7)});
    Core* rival = Ship(2, "Enemy");
    own->Data()->captain = std::make_shared<CaptainData>();
    own->Data()->captain->talent = std::make_shared<TalentData>();
    DeviceData* dc = own->Data()->devices().front().get();
    struct Case {
        const char* name;
        std::function<void()> request;
    };
    // These requests act for one ship and so follow the sender rule. Ready, cancel and emoji are
    // left out, as they are called without a ship.
    const Case cases[] = {
        {"drone", [&] { p->RequestReleaseDrone(own, 3); }},
        {"tactic", [&] { p->RequestReleaseSkill(own, dc, rival, {}, true, 2); }},
        {"shield", [&] { p->RequestReleaseShield(own); }},
        {"shield off", [&] { p->RequestCancelReleaseShield(own); }},
        {"talent", [&] { p->RequestTriggerTalent(1, 2, own, {rival}, {}); }},
        {"trait", [&] { p->RequestTriggerCharacter(5, 1, 2, own, "a", "b"); }},
        {"order", [&] { p->RequestSwitchOrder(own, 1000); }},
    };
    // Hosted on a client that is not the master: the master speaks for it, this client does not.
    for (bool hosted : {false, true}) {
        // The same ship is switched between the passes, so the hosting flag is looked up at each
        // request and not remembered from when the ship was built.
        own->SetIsHosting(hosted);
        for (const Case& c : cases) {
            sends.sent.clear();
            c.request();
            EXPECT_EQ(sends.sent.size(), hosted ? 0u : 1u) << c.name << " hosted " << hosted;
        }
    }
    EXPECT_FALSE(p->RequestReleaseShield(own)) << "false when not sent";
}

TEST_F(DoubleTest, TheOneMessageRequestsCarryTheirMembers) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client", {4.0f, 0.0f, 5.0f}, {Device(DeviceType::Tactical, 77, 7)});
    // Facing along x makes the expected direction (1, 0, 0). The direction's rotationX is the x
    // part of the forward vector, not an angle.
    own->transform()->SetForward({1.0f, 0.0f, 0.0f});
    DeviceData* dc = own->Data()->devices().front().get();

    p->RequestSyncFormation(own);
    EXPECT_NEAR(sends.Last<C2SPvPFormation>().direction->rotationX, 1.0f, 1e-6f) << "the ship's forward";
    p->RequestReleaseSkill(own, dc, nullptr, {}, false, 0);
    EXPECT_NEAR(sends.Last<C2SPvPReleaseSkill>().direction->rotationX, 1.0f, 1e-6f);
    // The validity flag travels as an integer, 0 here and 1 in the test before, where the point
    // was given as valid.
    EXPECT_EQ(sends.Last<C2SPvPReleaseSkill>().validePoint, 0);

    p->RequestReleaseDrone(own, 3);
    EXPECT_EQ(sends.Last<C2SReleaseDrone>().shipIndex, 1);
    EXPECT_EQ(sends.Last<C2SReleaseDrone>().droneIndex, 3);
    p->RequestReleaseShield(own);
    EXPECT_EQ(sends.Last<C2SSingleUseShield>().index, 1);
    p->RequestCancelReleaseShield(own);
    EXPECT_EQ(sends.Last<C2SSingleCancelShield>().index, 1);
    p->RequestReadyReleaseSkill(9001, 77);
    EXPECT_EQ(sends.Last<C2SPvPReadyReleaseSkill>().shipId, 9001);
    EXPECT_EQ(sends.Last<C2SPvPReadyReleaseSkill>().deviceId, 77);
    // Ready and cancel pass their ids through without a lookup: no ship with id 9002 and no device
    // 78 has been built at this point.
    p->RequestCancelReleaseSkill(9002, 78);
    EXPECT_EQ(sends.Last<C2SPvPCancelReleaseSkill>().shipId, 9002);
    EXPECT_EQ(sends.Last<C2SPvPCancelReleaseSkill>().deviceId, 78);
    p->RequestSwitchOrder(own, 2001);
    EXPECT_EQ(sends.Last<C2SSpaceshipOrder>().index, 1);
    EXPECT_EQ(sends.Last<C2SSpaceshipOrder>().orderId, 2001);
    p->RequestPlayEmoji(4);
    EXPECT_EQ(sends.Last<C2SPlayEmoji>().emojiId, 4);

    Core* rival = Ship(2, "Enemy");
    own->Data()->captain = std::make_shared<CaptainData>();
    own->Data()->captain->talent = std::make_shared<TalentData>();
    // Two parts for one target: the lists differ in length, so the part is dropped and sent as 0.
    // Taking the first part, 4, would be wrong.
    p->RequestTriggerTalent(8, 9, own, {rival}, {4, 5});
    ASSERT_EQ(sends.Last<C2STriggerTalent>().targets.size(), 1u);
    EXPECT_EQ(sends.Last<C2STriggerTalent>().targets[0].partType, 0) << "more parts than targets: none count";
    sends.sent.clear();
    p->RequestTriggerTalent(8, 9, own, {}, {});
    EXPECT_TRUE(sends.sent.empty()) << "no talent without targets";

    p->RequestTriggerCharacter(5, 6, 7, own, "a", "b");
    const C2SCharacterTrigger& trait = sends.Last<C2SCharacterTrigger>();
    EXPECT_EQ(trait.index, 1);
    EXPECT_EQ(trait.characterSkillId, 5);
    EXPECT_EQ(trait.triggerIndex, 6);
    EXPECT_EQ(trait.triggerType, 7);
    EXPECT_EQ(trait.actionParam.value(), "a");
    EXPECT_EQ(trait.actionParam2.value(), "b");
    sends.sent.clear();
    // The flag is set last because it silences the trait request from here on. The same call with
    // the same arguments was sent just above, so the silence comes from the flag alone.
    p->isEndBattle = true;
    p->RequestTriggerCharacter(5, 6, 7, own, "a", "b");
    EXPECT_TRUE(sends.sent.empty()) << "no trait once the battle has ended";
}

TEST_F(DoubleTest, ShotsArePooledOrSentOneByOneThroughClearedRecords) {
    // The pooling flag must be in data before Double() starts the mode. Pooled shots wait in the
    // pack and send nothing by themselves, while unpooled ones go out as one message per shot.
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
        // The drone aims at a skill object, so the target index must be the object's own 70 and
        // not the index of the ship that owns it.
        p->RequestUavMuzzleShoot(drone, nullptr, 2, dc, missile);
        if (pooled) {
            EXPECT_TRUE(sends.sent.empty());
            // Ship and drone shots share one pool, so the two requests give a size of 2.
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
        // Single shots are built in records that the processer keeps and reuses. If they were not
        // cleared after the first send, this message would also hold the ship's shot.
        const GAttacker& uav = sends.At<C2SAttack>(1).attackers.at(0);
        EXPECT_EQ(sends.At<C2SAttack>(1).attackers.size(), 1u) << "only this shot";
        EXPECT_EQ(uav.attackIndex, 40);
        // In shot messages a drone is unit type 3, while hits, buffs and created units use 2 for
        // it. The numbers depend on the kind of message.
        EXPECT_EQ(uav.unitType, 3);
        EXPECT_EQ(uav.targetIndex, 70) << "a skill object by its own index";
        // Both kept records must be empty again after a send, or the next shot would start with
        // members of the last one.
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
    // For a tactical device the draw follows from runtimeCount, so repeating the roll with the
    // same count must give the same answer.
    tactic->runtimeCount = 12345;
    // The largest float stands for no roll made, which keeps it apart from the two real results, 1
    // for a hit and 0 for a miss.
    EXPECT_EQ(p->RequesSkillBuff(own, tactic.get(), nullptr), std::numeric_limits<float>::max());
    EXPECT_TRUE(sends.sent.empty()) << "no target, nothing sent";
    EXPECT_EQ(p->RequesSkillBuff(rival, tactic.get(), own), std::numeric_limits<float>::max())
        << "not this client's unit";
    const float first = p->RequesSkillBuff(own, tactic.get(), rival);
    const float second = p->RequesSkillBuff(own, tactic.get(), rival);
    EXPECT_EQ(first, second) << "one runtimeCount, one draw";
    // The two refused calls above added nothing, so the two messages belong to the two real rolls.
    ASSERT_EQ(sends.sent.size(), 2u);
    const auto& msg = sends.Last<C2SSkillBuffTrigger>();
    EXPECT_EQ(msg.releaseShipIndex, 1);
    EXPECT_EQ(msg.targetShipIndex, 2);
    EXPECT_EQ(msg.deviceId, 88);
    EXPECT_EQ(msg.buffAction, 3);
    // randomRate carries the outcome scaled by a million, not the chance of 0.5: a hit is sent as
    // 1000000 and a miss as 0.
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
    // Playing time is in seconds and the batched records are stamped in milliseconds, hence the
    // 4000 expected at the end.
    data.playingTime = 4;
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    // The effect is made by the own ship and sits on the rival's. The message names the host, 2,
    // as its unit and the maker, 1, as the creator.
    std::unique_ptr<BaseEffect> effect = Effect(def, own, rival, 1);
    struct Case {
        BuffAction action;
        std::int32_t type;
    };
    // With no device template, an action of None is sent as 6, while Tactic keeps its own 3.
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
    // Here the maker is the rival, though the effect sits on this client's ship. Who reports a
    // buff depends on its maker and not on its host.
    std::unique_ptr<BaseEffect> theirs = Effect(def, rival, own, 2);
    sends.sent.clear();
    p->RequestAddEffect(theirs.get(), 1, BuffAction::Normal, 0);
    p->RequestRemoveEffect(theirs.get());
    EXPECT_TRUE(sends.sent.empty()) << "the other client reports its own buffs";

    AbstractSkill* zero = Skill(0, own, {1.0f, 0.0f, 2.0f});
    // The capture must be alive before the request, as it can see only what is logged during its
    // lifetime.
    log::Capture capture;
    p->RequestAddSkill(zero);
    EXPECT_TRUE(capture.Contains("DoubleProcesser.RequestAddSkill : Index(0) : "));
    EXPECT_TRUE(p->CurrentSkills()->empty()) << "index 0 is not registered";
    ASSERT_EQ(p->FightPack().createUnit.size(), 1u) << "but it is batched";
    EXPECT_EQ(p->FightPack().createUnit[0].units[0].type, 2);
    // A rival's skill object goes into the local registry, so this client can find it, but gets no
    // creation record here. Its count of 1 also confirms that the object of index 0 was left out.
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
    // The shell is fired by the drone, not by a ship. The hit must still name ship 1 as its
    // source, so the carrier is looked up through the drone.
    AbstractSkill* shell = Skill(90, ownDrone, {1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 3, shell, 12.5f));
    EXPECT_TRUE(p->RequestDamageUav(drone, shell));
    EXPECT_TRUE(p->RequestDamageDefender(rival, shell, {5.0f, 1.0f, 6.0f}));
    // This request returns false and adds no record, which is why three hits are expected below
    // after four calls.
    EXPECT_FALSE(p->RequestDamageSkill(shell, shell)) << "the façade resolves it";
    const auto& hits = p->FightPack().unitHit;
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].passiveUnit->partType, 3);
    EXPECT_EQ(hits[0].passiveUnit->unitType, 1);
    EXPECT_EQ(hits[0].distance, 12.5f);
    EXPECT_EQ(hits[0].srcIndex, 1) << "the drone's carrier";
    EXPECT_EQ(hits[1].passiveUnit->unitType, 2) << "a drone hit is 2 in this family";
    EXPECT_EQ(hits[1].activeUnit->unitType, 2);
    // A shield hit is recorded as a hit on the ship itself, with part type 5 marking the shield.
    EXPECT_EQ(hits[2].passiveUnit->partType, 5);
    EXPECT_TRUE(shell->IsSync);

    EXPECT_FALSE(p->RequestDamageDefender(nullptr, shell, {})) << "no ship";
    p->SetInterrupt(true);
    EXPECT_FALSE(p->RequestDamageDefender(rival, shell, {})) << "interrupted";
    // While interrupted, a ship hit still returns true but is not recorded, whereas a shield hit
    // returns false. The result of a damage request is therefore no proof of a report.
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 3, shell, 1.0f));
    EXPECT_EQ(p->FightPack().unitHit.size(), 3u);
}

// Every member the combat requests put on the wire, one request of each kind from the client that
// speaks for the unit, and the registries they keep.
TEST_F(DoubleTest, EveryMemberOfTheCombatReports) {
    DoubleProcesser* p = Double();
    data.playingTime = 3;
    Core* own = Ship(1, "Client", {4.0f, 0.0f, 5.0f});
    Core* rival = Ship(2, "Enemy", {-6.0f, 0.0f, 8.0f});
    UAVCore* ownDrone = Drone(40, own);
    UAVCore* rivalDrone = Drone(41, rival);
    // The drone gets a position unlike its ship's, so the hit location checked later can be told
    // apart from the carrier's.
    rivalDrone->transform()->SetPosition({2.0f, 0.0f, 3.0f});

    p->RequestAddSpaceship(own);
    ASSERT_EQ(p->FightPack().createUnit.size(), 1u);
    // A reference into the batch. Its checks come before the next creation is added, because
    // growing the list could move its elements.
    const C2SSingleCreateUnit& ship = p->FightPack().createUnit[0];
    EXPECT_EQ(ship.timestamp, 3000);
    EXPECT_EQ(ship.playerId, 1);
    ASSERT_EQ(ship.units.size(), 1u);
    EXPECT_EQ(ship.units[0].index, 1);
    EXPECT_EQ(ship.units[0].type, 1);
    EXPECT_EQ(ship.units[0].templateId, 101);
    EXPECT_EQ(ship.units[0].camp, 1);
    EXPECT_EQ(ship.units[0].playerId, 1);
    EXPECT_EQ(ship.units[0].creatorIndex, 0);
    EXPECT_EQ(ship.units[0].creatorUnitType, 1);
    EXPECT_EQ(ship.units[0].centerLocation->x, 4.0f);
    EXPECT_EQ(ship.units[0].centerLocation->z, 5.0f);

    // Skill objects: aimed at a unit, at a valid point, at neither.
    SkillData weapon;
    // The record's camp is 4 while the ship's is 1, so the checks show that a skill object takes
    // its camp from its weapon record and not from the ship that fired it.
    weapon.templateId = 501;
    weapon.uniqueId = 77;
    weapon.playerId = 1;
    weapon.playerCamp = 4;
    weapon.SetDeviceType(DeviceType::Tactical);
    struct Made {
        AbstractSkill* skill;
        std::int32_t creator, creatorType;
        float targetX, targetZ;
    };
    AbstractSkill* aimed = Skill(80, own);
    // This object has both a target and a valid point at (9, 9). The target wins, so the rival's
    // position (-6, 8) is expected.
    aimed->BindingTarget(rival);
    aimed->BindingTargetPoint({9.0f, 0.0f, 9.0f}, true);
    // Fired by the drone and without a target: the creator is then 40 with type 2, and the valid
    // point (3, 7) is used.
    AbstractSkill* pointed = Skill(81, ownDrone);
    pointed->BindingTargetPoint({3.0f, 0.0f, 7.0f}, true);
    AbstractSkill* loose = Skill(82, own);
    // The same point, but marked invalid, so it must not reach the wire: the target location stays
    // at (0, 0).
    loose->BindingTargetPoint({3.0f, 0.0f, 7.0f}, false);
    const Made made[] = {{aimed, 1, 1, -6.0f, 8.0f}, {pointed, 40, 2, 3.0f, 7.0f}, {loose, 1, 1, 0.0f, 0.0f}};
    for (const Made& m : made) {
        // Record, origin and player id are set before the request, because the creation message is
        // filled from the object at that moment.
        m.skill->SetData(&weapon);
        m.skill->OriginPoint = {1.0f, 0.0f, 2.0f};
        m.skill->SetPlayerID(1);
        p->RequestAddSkill(m.skill);
        const C2SSingleCreateUnit& msg = p->FightPack().createUnit.back();
        SCOPED_TRACE(m.skill->Index());
        EXPECT_EQ(msg.timestamp, 3000);
        EXPECT_EQ(msg.playerId, 1);
        const MCreateUnit& unit = msg.units.at(0);
        EXPECT_EQ(unit.index, m.skill->Index());
        EXPECT_EQ(unit.type, 2);
        EXPECT_EQ(unit.templateId, 501);
        EXPECT_EQ(unit.deviceId, 77);
        EXPECT_EQ(unit.playerId, 1);
        EXPECT_EQ(unit.camp, 4);
        EXPECT_EQ(unit.creatorIndex, m.creator);
        EXPECT_EQ(unit.creatorUnitType, m.creatorType);
        EXPECT_EQ(unit.centerLocation->x, 1.0f);
        EXPECT_EQ(unit.centerLocation->z, 2.0f);
        EXPECT_EQ(unit.targetLocation->x, m.targetX);
        EXPECT_EQ(unit.targetLocation->z, m.targetZ);
    }
    EXPECT_EQ(p->CurrentSkills()->size(), 3u);

    // Explosions, and the registries they leave.
    p->RequestRemoveSkill(aimed);
    const C2SSingleUnitExplode& gone = p->FightPack().unitExplode.back();
    EXPECT_EQ(gone.timestamp, 3000);
    EXPECT_EQ(gone.units.at(0).index, 80);
    EXPECT_EQ(gone.units.at(0).unitType, 2);
    EXPECT_FALSE(p->CurrentSkills()->contains(80));
    // RemoveSkill only drops the registry entry. The explosion count is still 1 further down,
    // which shows that it reports nothing, unlike RequestRemoveSkill.
    p->RemoveSkill(81);
    EXPECT_FALSE(p->CurrentSkills()->contains(81));
    AbstractSkill* theirs = Skill(83, rival);
    p->RequestAddSkill(theirs);
    p->RequestRemoveSkill(theirs);
    EXPECT_FALSE(p->CurrentSkills()->contains(83)) << "unregistered on every client";
    EXPECT_EQ(p->FightPack().unitExplode.size(), 1u) << "reported by its owner's client only";
    // Both drones are registered first, so their absence after the removals is the work of
    // RequestRemoveUav and not just an empty registry.
    p->RequestAddUav(ownDrone);
    p->RequestAddUav(rivalDrone);
    p->RequestRemoveUav(rivalDrone);
    EXPECT_FALSE(p->CurrentUavCores()->contains(41));
    EXPECT_EQ(p->FightPack().unitExplode.size(), 1u) << "another client's drone";
    p->RequestRemoveUav(ownDrone);
    EXPECT_FALSE(p->CurrentUavCores()->contains(40));
    ASSERT_EQ(p->FightPack().unitExplode.size(), 2u);
    EXPECT_EQ(p->FightPack().unitExplode[1].units.at(0).index, 40);
    EXPECT_EQ(p->FightPack().unitExplode[1].units.at(0).unitType, 2);
    EXPECT_EQ(p->FightPack().unitExplode[1].timestamp, 3000);

    // Hits: the shot's own members, each hit unit's, and the shield's point on its mesh.
    SkillData shellRecord;
    shellRecord.SetDeviceType(DeviceType::Tactical);
    AbstractSkill* shell = Skill(90, own, {1.0f, 0.0f, 1.5f});
    shell->SetData(&shellRecord);
    shell->IsPenetrateDamage = true;
    // The mesh lookup is replaced by a fixed point for the rest of the test. Since (7, 8, 9)
    // differs from the contact point (5, 1, 6) passed in, the check below shows which of them is
    // sent.
    hook::Scoped<&DefenseController::GetLocationPointWithDefense> onMesh{
        [](const DefenseController*, engine::Vector3) { return engine::Vector3{7.0f, 8.0f, 9.0f}; }};
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 3, shell, 12.5f));
    // Cleared between the hits so that the true value checked next can come only from the drone
    // hit.
    shell->IsSync = false;
    EXPECT_TRUE(p->RequestDamageUav(rivalDrone, shell));
    EXPECT_TRUE(shell->IsSync);
    EXPECT_TRUE(p->RequestDamageDefender(rival, shell, {5.0f, 1.0f, 6.0f}));
    const auto& hits = p->FightPack().unitHit;
    ASSERT_EQ(hits.size(), 3u);
    // The members that describe the shot are the same for all three kinds of hit. The differences
    // lie in the unit that was hit, the pierce flag, the distance and the shot's location.
    for (const C2SSingleHit& hit : hits) {
        EXPECT_EQ(hit.timestamp, 3000);
        EXPECT_EQ(hit.srcIndex, 1);
        EXPECT_EQ(hit.activeUnit->index, 90);
        EXPECT_EQ(hit.activeUnit->unitType, 2);
        EXPECT_EQ(hit.activeUnit->deviceType, 3);
    }
    EXPECT_EQ(hits[0].activeUnit->location->x, 1.0f);
    EXPECT_EQ(hits[0].activeUnit->location->z, 1.5f);
    EXPECT_EQ(hits[0].passiveUnit->index, 2);
    EXPECT_EQ(hits[0].passiveUnit->location->x, -6.0f);
    EXPECT_EQ(hits[0].passiveUnit->location->z, 8.0f);
    EXPECT_TRUE(hits[0].pierce);
    EXPECT_EQ(hits[1].passiveUnit->index, 41);
    EXPECT_EQ(hits[1].passiveUnit->partType, 0);
    EXPECT_EQ(hits[1].passiveUnit->location->z, 3.0f);
    EXPECT_FALSE(hits[1].pierce) << "a drone hit carries no pierce";
    EXPECT_EQ(hits[1].distance, 0.0f);
    // In a shield hit the shot's location is the point on the mesh, while in the ship hit above it
    // is the shell's own position (1, 1.5).
    EXPECT_EQ(hits[2].activeUnit->location->x, 7.0f);
    EXPECT_EQ(hits[2].activeUnit->location->y, 8.0f);
    EXPECT_EQ(hits[2].activeUnit->location->z, 9.0f);
    EXPECT_EQ(hits[2].passiveUnit->index, 2);
    EXPECT_EQ(hits[2].passiveUnit->unitType, 1);
    EXPECT_TRUE(hits[2].pierce);
    // The shot's owner decides who reports. These hits strike this client's own units, yet nothing
    // is recorded here, and the requests still return true.
    AbstractSkill* rivalShell = Skill(91, rival);
    rivalShell->SetData(&shellRecord);
    EXPECT_TRUE(p->RequestDamageSpaceship(own, 0, rivalShell, 1.0f));
    EXPECT_TRUE(p->RequestDamageUav(ownDrone, rivalShell));
    EXPECT_TRUE(p->RequestDamageDefender(own, rivalShell, {}));
    EXPECT_EQ(hits.size(), 3u) << "another client's shot is reported there";
    sends.sent.clear();
    // The device pointer is null in both shots, so the owner check has to end the request before
    // the device is needed.
    EXPECT_TRUE(p->RequestMuzzleShoot(rival, nullptr, 1, nullptr, own));
    p->RequestUavMuzzleShoot(rivalDrone, nullptr, 1, nullptr, own);
    EXPECT_TRUE(sends.sent.empty()) << "another client's ship and drone fire there";
}

TEST_F(DoubleTest, BuffMembersTheirKindAndTheBuffDamageReports) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    UAVCore* rivalDrone = Drone(41, rival);
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    def.deviceTemplateID = 55;
    // The last argument, 7, is the player id the message carries. It differs from both real
    // players, so it can only have come from the effect.
    std::unique_ptr<BaseEffect> onDrone = Effect(def, own, rivalDrone, 7);
    onDrone->actionIndex = 4;
    p->RequestAddEffect(onDrone.get(), 2, BuffAction::Normal, 9);
    const auto& made = sends.Last<C2SSingleCreateBuff>();
    EXPECT_EQ(made.buffId, 600);
    EXPECT_EQ(made.deviceId, 55);
    // The drone's own index is used, 41, and not that of its ship, 2. The unit type of 2 tells the
    // receiver which kind of unit it names.
    EXPECT_EQ(made.index, 41);
    EXPECT_EQ(made.unitType, 2) << "the host is a drone";
    EXPECT_EQ(made.creatorIndex, 1);
    EXPECT_EQ(made.playerId, 7);
    EXPECT_EQ(made.actionIndex, 4);
    EXPECT_EQ(made.type, 2);
    // The last argument of the request, 9, fills both talentId and stage in the message.
    EXPECT_EQ(made.talentId, 9);
    EXPECT_EQ(made.num, 2);
    EXPECT_EQ(made.stage, 9);
    p->RequestRemoveEffect(onDrone.get());
    const auto& ended = sends.Last<C2SSingleBuffEnd>();
    EXPECT_EQ(ended.buffId, 600);
    EXPECT_EQ(ended.index, 41);
    EXPECT_EQ(ended.unitType, 2);

    // The kind sent: the action, but a special attack for an effect without a device unless the
    // action is one of 1 to 5.
    struct Kind {
        std::int64_t device;
        BuffAction action;
        std::int32_t sent;
    };
    // Device 55 with None stays 0, since a device is present. Without one, Talent and Rage keep 1
    // and 5, the two ends of the kept range, and None falls outside it and becomes 6.
    for (const Kind k : {Kind{55, BuffAction::None, 0}, Kind{0, BuffAction::Talent, 1}, Kind{0, BuffAction::Rage, 5},
                         Kind{0, BuffAction::None, 6}}) {
        BufferData kind = def;
        kind.deviceTemplateID = k.device;
        std::unique_ptr<BaseEffect> effect = Effect(kind, own, rivalDrone);
        p->RequestAddEffect(effect.get(), 1, k.action, 0);
        EXPECT_EQ(sends.Last<C2SSingleCreateBuff>().type, k.sent) << k.device << " " << static_cast<int>(k.action);
    }

    // A host of index 0 is not reported, nor another client's buff.
    UAVCore* unnumbered = Drone(0, rival);
    std::unique_ptr<BaseEffect> onZero = Effect(def, own, unnumbered);
    std::unique_ptr<BaseEffect> fromRival = Effect(def, rival, own);
    sends.sent.clear();
    p->RequestAddEffect(onZero.get(), 1, BuffAction::Normal, 0);
    p->RequestRemoveEffect(onZero.get());
    p->RequestAddEffect(fromRival.get(), 1, BuffAction::Normal, 0);
    p->RequestRemoveEffect(fromRival.get());
    EXPECT_TRUE(sends.sent.empty());

    // Buff damage: on a ship with the releaser's index, on a skill object without it.
    std::unique_ptr<BaseEffect> onShip = Effect(def, own, rival);
    AbstractSkill* missile = Skill(70, rival);
    EXPECT_TRUE(p->RequestEffectDamageSpaceship(onShip.get(), rival));
    const auto& onHull = sends.Last<C2SSingleBuffDamage>();
    EXPECT_EQ(onHull.buffId, 600);
    EXPECT_EQ(onHull.index, 2);
    EXPECT_EQ(onHull.unitType, 1);
    EXPECT_EQ(onHull.srcIndex, 1);
    // The index is the missile's, 70, but the unit type still comes from the effect's host, a
    // ship, and the source index stays 0.
    EXPECT_TRUE(p->RequestEffectDamageSkill(onShip.get(), missile));
    const auto& onSkill = sends.Last<C2SSingleBuffDamage>();
    EXPECT_EQ(onSkill.index, 70);
    EXPECT_EQ(onSkill.unitType, 1) << "the effect's host kind";
    EXPECT_EQ(onSkill.srcIndex, 0);
    sends.sent.clear();
    EXPECT_TRUE(p->RequestEffectDamageSpaceship(fromRival.get(), own));
    EXPECT_TRUE(sends.sent.empty()) << "another client's buff";
}

TEST_F(DoubleTest, SkillBuffRollsNameDronesByTheirShips) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    UAVCore* ownDrone = Drone(40, own);
    UAVCore* rivalDrone = Drone(41, rival);
    SkillData weapon;
    weapon.uniqueId = 88;
    // A rate of 2 is above any draw between 0 and 1, so this roll hits without the draw having to
    // be fixed.
    weapon.bufferRate = 2.0f; // every draw hits
    GameMathf::Seed(11, 22, 33);
    EXPECT_EQ(p->RequesSkillBuff(ownDrone, &weapon, rivalDrone), 1.0f);
    // Seeding puts the index of the seeded stream at 0 and it is still 0 after the roll. Rolls for
    // ordinary weapons must not use up draws from that stream.
    EXPECT_EQ(GameMathf::GetSeedRandomIndex(), 0) << "the unseeded stream";
    const auto& msg = sends.Last<C2SSkillBuffTrigger>();
    // The two sides are named differently. A drone that releases is named by its own index alone,
    // with the ship at 0, while a drone that is the target is named together with its ship.
    EXPECT_EQ(msg.releaseShipIndex, 0);
    EXPECT_EQ(msg.releaseUavIndex, 40);
    EXPECT_EQ(msg.targetShipIndex, 2) << "a drone target with its ship";
    EXPECT_EQ(msg.targetUavIndex, 41);
    EXPECT_EQ(msg.deviceId, 88);
    // An ordinary weapon is reported as action 2 and a tactical device as 3, following the
    // record's device type.
    EXPECT_EQ(msg.buffAction, 2);
    EXPECT_EQ(msg.randomRate, 1000000);

    // A tactic's count of 0 draws 0: a rate of 0 is not reached.
    weapon.SetDeviceType(DeviceType::Tactical);
    weapon.runtimeCount = 0;
    weapon.bufferRate = 0.0f;
    // A draw of 0 against a rate of 0 must miss, so a hit needs a draw strictly below the rate.
    // The miss is still reported, with a randomRate of 0.
    EXPECT_EQ(p->RequesSkillBuff(own, &weapon, rival), 0.0f);
    EXPECT_EQ(sends.Last<C2SSkillBuffTrigger>().randomRate, 0);
    EXPECT_EQ(sends.Last<C2SSkillBuffTrigger>().buffAction, 3);
    EXPECT_EQ(sends.Last<C2SSkillBuffTrigger>().targetUavIndex, 0);
}

TEST_F(DoubleTest, ADebuffRollTakesTheFinalRateFromTheUnitsOwnValues) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    own->Data()->debuffEnhance = 0.2f;
    rival->Data()->debuffResist = 0.3f;
    std::vector<std::array<float, 3>> asked;
    // The replacement notes its arguments and answers with a rate of 1. Against the fixed draw of
    // 0 that is a hit, while the record's own rate of 0 would miss, so the result tells which rate
    // was used.
    hook::Scoped<&GameProxy::GetFinalBuffRate> finalRate{[&](GameProxy*, float enhance, float resist, float rate) {
        asked.push_back({enhance, resist, rate});
        return 1.0f;
    }};
    SkillData weapon;
    weapon.SetDeviceType(DeviceType::Tactical);
    weapon.runtimeCount = 0; // draws 0
    weapon.bufferRate = 0.0f;
    auto positive = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
    // State 1 marks an entry that is not a debuff and state 0 one that is. One entry with state 0
    // is enough to bring in the final rate, even beside the positive entry.
    positive->state = 1;
    weapon.AddBufferData(positive);
    EXPECT_EQ(p->RequesSkillBuff(own, &weapon, rival), 0.0f) << "no debuff entry: the record's rate";
    EXPECT_TRUE(asked.empty());
    auto negative = std::make_shared<BufferData>(BufferType::KineHurtRise_int);
    negative->state = 0;
    weapon.AddBufferData(negative);
    EXPECT_EQ(p->RequesSkillBuff(own, &weapon, rival), 1.0f);
    // The enhance value comes from the releasing ship and the resist value from the target. The
    // order matters, as all three are floats and a swap would compile. One entry also means one
    // call per roll.
    EXPECT_EQ(asked, (std::vector<std::array<float, 3>>{{0.2f, 0.3f, 0.0f}})) << "enhance, resist, the record's rate";
}

TEST_F(DoubleTest, InterruptedCombatRequestsKeepOnlyTheRegistries) {
    DoubleProcesser* p = Double();
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Enemy");
    UAVCore* ownDrone = Drone(40, own);
    // Drone 40 and skill 80 are registered before the interrupt is set, so the test can show what
    // an interrupted removal does to entries that already exist.
    p->RequestAddUav(ownDrone);
    AbstractSkill* kept = Skill(80, own);
    p->RequestAddSkill(kept);
    DeviceData* dc = nullptr;
    BufferData def(BufferType::KineHurtRise_int);
    std::unique_ptr<BaseEffect> effect = Effect(def, own, rival);
    AbstractSkill* shell = Skill(90, own);
    p->SetInterrupt(true);
    sends.sent.clear();
    // Skill 80 was batched before the interrupt, so the creation list is not empty and is compared
    // with this size instead of 0.
    const std::size_t created = p->FightPack().createUnit.size();

    p->RequestAddSpaceship(own);
    EXPECT_TRUE(p->RequestMuzzleShoot(own, nullptr, 1, dc, rival));
    p->RequestUavMuzzleShoot(ownDrone, nullptr, 1, dc, rival);
    p->RequestAddSkill(Skill(81, own));
    p->RequestRemoveSkill(kept);
    p->RequestAddEffect(effect.get(), 1, BuffAction::Normal, 0);
    p->RequestRemoveEffect(effect.get());
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 0, shell, 1.0f));
    EXPECT_TRUE(p->RequestDamageUav(ownDrone, shell));
    EXPECT_TRUE(p->RequestEffectDamageSpaceship(effect.get(), rival));
    // The drone is removed last because the shot and the hit above still use it.
    p->RequestRemoveUav(ownDrone);
    EXPECT_TRUE(sends.sent.empty());
    EXPECT_EQ(p->FightPack().createUnit.size(), created);
    EXPECT_TRUE(p->FightPack().unitExplode.empty());
    EXPECT_TRUE(p->FightPack().unitHit.empty());
    EXPECT_EQ(p->MuzzleShootPackSize(), 0u);
    // The two registries behave differently under an interrupt: skill objects are neither added
    // nor removed, while a drone's removal still takes effect. Skill 80 thus stays listed after
    // its removal was asked for.
    EXPECT_TRUE(p->CurrentSkills()->contains(80)) << "not unregistered while interrupted";
    EXPECT_FALSE(p->CurrentSkills()->contains(81)) << "nor registered";
    EXPECT_FALSE(p->CurrentUavCores()->contains(40)) << "the drone registry keeps up";
}

} // namespace
} // namespace vor::test
