// The replay recorder: its frame clock, what Stop keeps and hands over, and every recording
// operation's notice decoded member by member.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/CNetRecvMsg.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// Reads a recorded command's bytes back into its typed notice. A body that does not parse fails
// the test here with its command number, and the caller gets a default T, so its later member
// checks run on defaults instead of on an empty optional. EXPECT is used because gtest's ASSERT
// macros need a function that returns void.
template <class T> T Decode(const MCommadData& cmd) {
    std::optional<T> record = Deserialize<T>(cmd.data.value());
    EXPECT_TRUE(record.has_value()) << cmd.cmd;
    return record.value_or(T{});
}

// The recorder and LuaFighterCreator are singletons, so whatever one test records would reach the
// next. SetUp and TearDown both stop the recorder and drop the kept record, and each test body
// starts with a recording already running.
class RecorderTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        LuaFighterCreator::Instance().UploadReplayData(); // forgets a kept record
        rec().Stop();
        rec().Record();
    }
    void TearDown() override {
        // Stop comes first because it can hand a record to LuaFighterCreator. The upload after it
        // then drops that record too.
        rec().Stop();
        LuaFighterCreator::Instance().UploadReplayData();
        ModesTest::TearDown();
    }
    static ReplayRecorder& rec() { return ReplayRecorder::Instance(); }
    // Advances the recorder by exactly one Update that sees dt as the frame's delta time. The
    // value must be stored before the call, because the clock hook reads step when it is asked.
    void Tick(float dt) {
        step = dt;
        rec().Update();
    }
    // Keeps the recorded order, so comparing the result with a list checks the number, the kind
    // and the sequence of commands at once.
    static std::vector<int> Cmds(const MReplayFrame& frame) {
        std::vector<int> out;
        for (const MCommadData& c : frame.cmdDatas) {
            out.push_back(c.cmd);
        }
        return out;
    }
    // Sends one small message through the dispatch path. The number ends up in shipIndex, so a
    // test can tell which message landed in which place.
    static void Note(std::int32_t n = 1) {
        S2CNoticeNpcShipRetreat msg;
        msg.shipIndex = n;
        rec().OnDispatchMessage(CmdCode::SINGLE_NPC_SHIP_RETREAT, msg);
    }

    // Declared before the hook that reads it, so it is initialised first and destroyed last. It
    // stays 0 until the first Tick, so time stands still for the recorder by default.
    float step = 0.0f;
    hook::Scoped<&FightTime::deltaTime> clock{[this] { return step; }};
};

// A frame closes only when the gathered time is strictly above 0.05 s. One Update closes at most
// one frame and takes 0.05 off, so a long tick leaves more than a full frame behind: 0.12 leaves
// 0.07, and a further 0.001 makes 0.071, which closes the second frame and leaves 0.021.
TEST_F(RecorderTest, FramesCloseOnePerUpdateWithTheRemainderCarried) {
    struct Case {
        const char* name;
        std::vector<float> ticks;
        // Frames expected in Data() after all ticks; the open frame is not counted.
        std::size_t closed;
        float carried;
    };
    const std::vector<Case> cases{
        {"a 0.12 s tick closes one and carries 0.07", {0.12f}, 1, 0.07f},
        {"the next positive tick closes another", {0.12f, 0.001f}, 2, 0.021f},
        {"exactly 0.05 closes nothing", {0.05f}, 0, 0.05f},
        {"a pause closes nothing", {0.0f, 0.0f}, 0, 0.0f},
        {"three small ticks", {0.02f, 0.02f, 0.02f}, 1, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting clears the frames, the id and the carried time of the previous case, so each
        // row counts from zero.
        rec().Record();
        for (float t : c.ticks) {
            Tick(t);
        }
        EXPECT_EQ(rec().Data().frames.size(), c.closed);
        // The carried time comes from float additions and subtractions, hence a tolerance instead
        // of equality.
        EXPECT_NEAR(rec().CurrentFrameTime(), c.carried, 1e-5f);
        // Ids start at 0, so the open frame's id equals the number of frames already closed.
        EXPECT_EQ(rec().CurrentFrameId(), static_cast<std::int32_t>(c.closed));
    }
}

// Closing depends on time alone, not on messages: a zero tick leaves the frame open however much
// it holds, and an elapsed frame is stored even when it is empty. Dropping empty frames would
// break the rule that a frame's id is its position in the list.
TEST_F(RecorderTest, PausedMessagesStayInTheOpenFrameAndIdsStayConsecutive) {
    Note(1);
    Tick(0.0f);
    Note(2);
    EXPECT_TRUE(rec().Data().frames.empty());
    EXPECT_EQ(rec().CurrentFrame().cmdDatas.size(), 2u);
    Tick(0.06f); // frame 0 with both
    Tick(0.06f); // frame 1 empty, kept
    Note(3);
    Tick(0.06f); // frame 2 with one
    // Held in a local, so the frames reference below stays valid for the rest of the test.
    const MReplayData closed = rec().Data();
    const auto& frames = closed.frames;
    ASSERT_EQ(frames.size(), 3u);
    // Messages per closed frame: two from around the pause, none, then the single late one.
    const std::vector<std::size_t> sizes{2, 0, 1};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].frameId, static_cast<std::int32_t>(i));
        EXPECT_EQ(frames[i].cmdDatas.size(), sizes[i]);
    }
    // The second entry carries 2, so messages within a frame keep their arrival order across the
    // pause.
    EXPECT_EQ(Decode<S2CNoticeNpcShipRetreat>(frames[0].cmdDatas[1]).shipIndex, 2);
}

// Stop adds the open frame to the closed ones only if it holds a message. After one 0.06 tick the
// new open frame is empty and 1 frame is kept; with a Note after that tick, 2 are kept. A
// recording without any frame leaves no record at all.
TEST_F(RecorderTest, StopHandsOverTheFramesAndKeepsAnOpenFrameWithMessages) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::size_t kept; // 0: nothing handed over is kept
    };
    const std::vector<Case> cases{
        {"nothing recorded", [] {}, 0},
        {"only an empty open frame after one closed", [this] { Tick(0.06f); }, 1},
        {"the open frame holds a message",
         [this] {
             Tick(0.06f);
             Note();
         },
         2},
        {"only the open frame", [] { Note(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's record; otherwise a case that keeps nothing could still find
        // an old one.
        LuaFighterCreator::Instance().UploadReplayData();
        rec().Record();
        c.run();
        // Opened only now, so the captured log covers Stop and not the start of the recording.
        log::Capture capture;
        rec().Stop();
        EXPECT_TRUE(capture.Contains("停止录制", log::Level::Warning));
        // Whatever was recorded, Stop leaves the recorder idle with its id and carried time back
        // at zero.
        EXPECT_FALSE(rec().IsRecording());
        EXPECT_EQ(rec().CurrentFrameId(), 0);
        EXPECT_EQ(rec().CurrentFrameTime(), 0.0f);
        const MReplayData* kept = LuaFighterCreator::Instance().replayData();
        // ASSERT, because the frame checks below make sense only when the presence of a record is
        // as expected.
        ASSERT_EQ(kept != nullptr, c.kept > 0);
        if (kept != nullptr) {
            ASSERT_EQ(kept->frames.size(), c.kept);
            for (std::size_t i = 0; i < c.kept; ++i) {
                // The appended open frame must continue the numbering of the closed ones without a
                // gap.
                EXPECT_EQ(kept->frames[i].frameId, static_cast<std::int32_t>(i));
            }
        }
    }
    // The last case ended in Stop, so from here on the recorder is idle.
    Note(); // idle: dropped
    EXPECT_TRUE(rec().CurrentFrame().cmdDatas.empty());
    Tick(0.06f); // idle: the clock stands
    EXPECT_EQ(rec().CurrentFrameId(), 0);
    EXPECT_EQ(rec().CurrentFrameTime(), 0.0f);
}

// A second Record discards the closed frame and the open one instead of saving them. Only Stop
// passes a recording on.
TEST_F(RecorderTest, RecordWhileRecordingStartsOverWithoutHandingOver) {
    int handed = 0;
    // Stands in for the real save and only counts calls, so a handover shows even if the record
    // would not be kept.
    hook::Scoped<&LuaFighterCreator::SaveReplayData> save([&](LuaFighterCreator*, const MReplayData*) { ++handed; });
    Note();
    Tick(0.06f);
    log::Capture capture;
    rec().Record();
    EXPECT_TRUE(capture.Contains("开始录制", log::Level::Info));
    EXPECT_EQ(handed, 0);
    EXPECT_TRUE(rec().Data().frames.empty());
    EXPECT_TRUE(rec().CurrentFrame().cmdDatas.empty());
    EXPECT_EQ(rec().CurrentFrameId(), 0);
    rec().Stop();
    // Nothing was recorded since the restart, yet Stop still calls SaveReplayData once. An empty
    // recording is therefore handed over, and leaving it unkept is up to the receiving side.
    EXPECT_EQ(handed, 1);
}

// Base for the table tests, where each row runs one operation and looks only at the commands that
// operation produced.
class RecorderRowsTest : public RecorderTest {
protected:
    // Runs one operation on a fresh recording; its open frame.
    const MReplayFrame& Run(const std::function<void()>& op) {
        // Starting over empties the open frame. The operation is not followed by an Update, so its
        // commands are still there when the frame is returned. Read the result before the next
        // Run, which starts over again.
        rec().Record();
        op();
        return rec().CurrentFrame();
    }
};

// Each row names the exact commands an operation must add, in order, and decodes their members.
// The rows share one battle: ships created, targets set and path entries added inside a row remain
// for the rows after it, so their order matters and new ships take unused indexes.
TEST_F(RecorderRowsTest, BuiltNoticesCarryExactlyTheirMembers) {
    Start(BattleState::PVE, false);
    Core* a = Ship(3, "Client", {10.0f, 5.0f, 20.0f});
    Core* b = Ship(4, "Enemy", {-3.0f, 0.0f, 7.0f});
    Core* dead = Ship(5, "Enemy");
    // Stays in the battle under index 5, so that the focus fire row can pass a dead ship next to a
    // live one.
    dead->SetIsDead(true);
    a->Data()->captain = std::make_shared<CaptainData>();
    // The talent notice takes its id and level from the ship's captain, not from the call, so the
    // rows look for 77 and 4.
    a->Data()->captain->talent->talentId = 77;
    a->Data()->captain->talent->level = 4;

    struct Row {
        const char* name;
        std::function<void()> op;
        // An empty list means the operation must record nothing.
        std::vector<int> cmds;
        // May be null where the command list alone settles the row.
        std::function<void(const MReplayFrame&)> check;
    };
    const std::vector<Row> rows{
        {"force exit",
         [] { rec().OnRecordForceExit(42); },
         {60605},
         [](const MReplayFrame& f) { EXPECT_EQ(Decode<S2CNoticeQuitFight>(f.cmdDatas[0]).playerId, 42); }},
        {"retreat of an existing ship",
         [a] { rec().OnRecordShipRetreat(a); },
         {60033},
         [](const MReplayFrame& f) { EXPECT_EQ(Decode<S2CNoticeNpcShipRetreat>(f.cmdDatas[0]).shipIndex, 3); }},
        {"retreat without a ship", [] { rec().OnRecordShipRetreat(nullptr); }, {}, nullptr},
        {"drone release",
         [] { rec().OnRecordReleaseDrone(3, 8); },
         {60018},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CReleaseDrone>(f.cmdDatas[0]);
             EXPECT_EQ(m.shipIndex, 3);
             EXPECT_EQ(m.droneIndex, 8);
         }},
        {"ready and cancel of a tactic",
         [] {
             // Different device numbers for the two calls show that each notice carries its own
             // call's device.
             rec().OnRecordReadyReleaseSkill(9003, 61);
             rec().OnRecordCancelReleaseSkill(9003, 62);
         },
         {60617, 60619},
         [](const MReplayFrame& f) {
             EXPECT_EQ(Decode<S2CPvPNoticeReadyReleaseSkill>(f.cmdDatas[0]).shipId, 9003);
             EXPECT_EQ(Decode<S2CPvPNoticeReadyReleaseSkill>(f.cmdDatas[0]).deviceId, 61);
             EXPECT_EQ(Decode<S2CPvPNoticeCancelReleaseSkill>(f.cmdDatas[1]).shipId, 9003);
             EXPECT_EQ(Decode<S2CPvPNoticeCancelReleaseSkill>(f.cmdDatas[1]).deviceId, 62);
         }},
        {"shield results 1 and 0",
         [a] {
             rec().OnRecordReleaseShield(a, true);
             rec().OnRecordCancelReleaseShield(a, false);
         },
         {60010, 60011},
         [](const MReplayFrame& f) {
             const auto up = Decode<S2CSingleUseShield>(f.cmdDatas[0]);
             EXPECT_EQ(up.index, 3);
             EXPECT_EQ(up.result, 1);
             const auto down = Decode<S2CSingleCancelShield>(f.cmdDatas[1]);
             EXPECT_EQ(down.index, 3);
             EXPECT_EQ(down.result, 0);
         }},
        {"local hull hit, no source: srcIndex 0",
         [a] { rec().OnRecordHitDamage(3, a, 1, 250, 2, nullptr, 40, 750); },
         {60004},
         [](const MReplayFrame& f) {
             // Comparing whole structs also covers the members left unset: srcIndex, critical and
             // the rest must still hold their defaults.
             S2CSingleHitHp want;
             want.index = 3;
             want.unitType = 1;
             want.damage = 250;
             want.partType = 2;
             want.shieldHp = 40;
             want.shipHp = 750;
             EXPECT_EQ(Decode<S2CSingleHitHp>(f.cmdDatas[0]), want);
         }},
        {"local hull hit with a source",
         [a, b] { rec().OnRecordHitDamage(3, a, 1, 1, 0, b, 0, 9); },
         {60004},
         [](const MReplayFrame& f) { EXPECT_EQ(Decode<S2CSingleHitHp>(f.cmdDatas[0]).srcIndex, 4); }},
        {"local shield hit",
         [a] { rec().OnRecordHitShieldDamage(3, a, 1, 30, 1, 70); },
         {60028},
         [](const MReplayFrame& f) {
             // shipHp is left at its default, since a shield hit reports only the remaining
             // shield, here 70.
             S2CSingleHitHp want;
             want.index = 3;
             want.unitType = 1;
             want.damage = 30;
             want.partType = 1;
             want.shieldHp = 70;
             EXPECT_EQ(Decode<S2CSingleHitHp>(f.cmdDatas[0]), want);
         }},
        {"talent with matching parts",
         [a, b] {
             // Parts pair with targets by position: b (index 4) gets 7 and a gets 8.
             rec().OnRecordTriggerTalent(2, 5, a, {b, a}, {7, 8});
         },
         {60024},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CTriggerTalent>(f.cmdDatas[0]);
             EXPECT_EQ(m.index, 3);
             EXPECT_EQ(m.talentId, 77);
             EXPECT_EQ(m.talentLevel, 4);
             EXPECT_EQ(m.triggerIndex, 2);
             EXPECT_EQ(m.actionIndex, 5);
             EXPECT_EQ(m.result, 1);
             ASSERT_EQ(m.targets.size(), 2u);
             EXPECT_EQ(m.targets[0].tarIndex, 4);
             EXPECT_EQ(m.targets[0].partType, 7);
             EXPECT_EQ(m.targets[1].partType, 8);
         }},
        {"talent with fewer parts than targets: partType 0",
         [a, b] {
             // When the two lists differ in length no pairing is attempted: even b, which has a
             // part at its own position, gets 0.
             rec().OnRecordTriggerTalent(0, 0, a, {b, a}, {7});
         },
         {60024},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CTriggerTalent>(f.cmdDatas[0]);
             ASSERT_EQ(m.targets.size(), 2u);
             EXPECT_EQ(m.targets[0].partType, 0);
             EXPECT_EQ(m.targets[1].partType, 0);
         }},
        {"talent with more parts than targets: partType 0",
         [a, b] {
             rec().OnRecordTriggerTalent(0, 0, a, {b}, {7, 8});
         },
         {60024},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CTriggerTalent>(f.cmdDatas[0]);
             ASSERT_EQ(m.targets.size(), 1u);
             EXPECT_EQ(m.targets[0].partType, 0);
         }},
        {"talent: a target gone from the scene is left out, the others keep their parts",
         [this, a, b] {
             // The lengths are compared, and parts paired, by the lists as passed. With {gone, b}
             // and {7, 8}, dropping the first target leaves b with 8; pairing after the drop would
             // give it 7 or 0.
             Core* gone = Ship(8, "Enemy");
             gone->gameObject()->SetActive(false);
             rec().OnRecordTriggerTalent(0, 0, a, {gone, b}, {7, 8});
         },
         {60024},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CTriggerTalent>(f.cmdDatas[0]);
             ASSERT_EQ(m.targets.size(), 1u);
             EXPECT_EQ(m.targets[0].tarIndex, 4);
             EXPECT_EQ(m.targets[0].partType, 8);
         }},
        {"order 2000: no location",
         [a] { rec().OnRecordSwitchOrder(a, 2000); },
         {60013},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CSpaceshipOrder>(f.cmdDatas[0]);
             EXPECT_EQ(m.index, 3);
             EXPECT_EQ(m.orderId, 2000);
         }},
        {"AI order 3: the facing without loc",
         [a] { rec().OnRecordSwitchOrder(a, 3); },
         {60013, 60034},
         [a](const MReplayFrame& f) {
             // The order comes first and the location second. Only the AI orders 0 and 3 bring a
             // location here; 1000 and 2000 do not.
             const auto m = Decode<S2CNoticeShipLocation>(f.cmdDatas[1]);
             EXPECT_EQ(m.shipIndex, 3);
             EXPECT_FALSE(m.loc.has());
             ASSERT_TRUE(m.direction.has());
             EXPECT_FLOAT_EQ(m.direction->rotationZ, a->transform()->forward().z);
         }},
        {"AI order 0 also", [a] { rec().OnRecordSwitchOrder(a, 0); }, {60013, 60034}, nullptr},
        {"order 1000", [a] { rec().OnRecordSwitchOrder(a, 1000); }, {60013}, nullptr},
        {"order without a ship", [] { rec().OnRecordSwitchOrder(nullptr, 1); }, {}, nullptr},
        {"focus fire drops dead ships",
         [a, b, dead] {
             // Dead and null entries are both skipped, so of three entries only index 3 remains.
             rec().OnRecordCollectFire({a, dead, nullptr}, b);
         },
         {60031},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CNoticeCollectFire>(f.cmdDatas[0]);
             EXPECT_EQ(m.shipList, (std::vector<std::int32_t>{3}));
             EXPECT_EQ(m.targetIndex, 4);
         }},
        {"focus fire without a target",
         [a] { rec().OnRecordCollectFire({a}, nullptr); },
         {60031},
         [](const MReplayFrame& f) { EXPECT_EQ(Decode<S2CNoticeCollectFire>(f.cmdDatas[0]).targetIndex, 0); }},
        {"a path of points and a target",
         [this, a, b] {
             // With no target in the path itself, the ship's attack target b fills tarShipIndex.
             a->SetTarget(b);
             a->Engine()->Path().AddPoints({{1.0f, 2.0f, 3.0f}, {4.0f, 0.0f, -5.0f}});
             rec().OnRecordSyncPath(GameProxy::Instance().Processer(), &data, a);
         },
         {60613},
         [](const MReplayFrame& f) {
             const auto m = Decode<S2CPvPNoticePath>(f.cmdDatas[0]);
             EXPECT_EQ(m.path->shipIndex, 3);
             EXPECT_EQ(m.path->tarShipIndex, 4);
             ASSERT_EQ(m.path->paths.size(), 2u);
             EXPECT_FLOAT_EQ(m.path->paths[0].x, 1.0f);
             // The first point went in with y = 2, so 0 shows that the height was dropped and not
             // merely zero from the start.
             EXPECT_FLOAT_EQ(m.path->paths[0].y, 0.0f) << "y is not recorded";
             EXPECT_FLOAT_EQ(m.path->paths[1].z, -5.0f);
         }},
        {"the path's target replaces the attack target",
         [this, a, b] {
             Core* c = Ship(6, "Enemy");
             // Both targets are set, so the expected 6 can only come from the path and not from
             // the attack target 4.
             a->SetTarget(b);
             a->Engine()->Path().AddTarget(c);
             rec().OnRecordSyncPath(GameProxy::Instance().Processer(), &data, a);
         },
         {60613},
         [](const MReplayFrame& f) { EXPECT_EQ(Decode<S2CPvPNoticePath>(f.cmdDatas[0]).path->tarShipIndex, 6); }},
        {"a path's target gone from the scene does not",
         [this, a, b] {
             Core* c = Ship(7, "Enemy");
             // An inactive object counts as gone, so the notice falls back to the attack target
             // and reports 4 instead of 7.
             c->gameObject()->SetActive(false);
             a->SetTarget(b);
             a->Engine()->Path().AddTarget(c);
             rec().OnRecordSyncPath(GameProxy::Instance().Processer(), &data, a);
         },
         {60613},
         [](const MReplayFrame& f) { EXPECT_EQ(Decode<S2CPvPNoticePath>(f.cmdDatas[0]).path->tarShipIndex, 4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MReplayFrame& frame = Run(row.op);
        EXPECT_EQ(Cmds(frame), row.cmds);
        // The checks index into cmdDatas, so they run only when the count is right. A wrong list
        // has already failed above, and the remaining rows still run.
        if (row.check && frame.cmdDatas.size() == row.cmds.size()) {
            row.check(frame);
        }
    }
}

// One notice kind that is recorded as it came, with its command.
struct AsReceived {
    const char* name;
    int cmd;
    // Both functions hold their own copy of the notice, so an entry does not depend on the locals
    // it was built from.
    std::function<void()> record;
    std::function<void(const MCommadData&)> same;
};

// T is deduced from the operation and from the notice, so pairing an operation with the wrong
// notice type does not compile.
template <class T> AsReceived Received(const char* name, int cmd, void (ReplayRecorder::*op)(const T&), T notice) {
    return {name, cmd, [op, notice] { (ReplayRecorder::Instance().*op)(notice); },
            [notice](const MCommadData& c) { EXPECT_EQ(Decode<T>(c), notice); }};
}

// Each notice has at least one member away from its default. A body recorded empty, or one that
// fails to decode into a default T, therefore cannot compare equal.
TEST_F(RecorderRowsTest, ReceivedNoticesAreRecordedAsTheyCame) {
    S2CUnitHitPack pack;
    pack.singleHitHp.emplace_back().index = 12;
    // Used for both the hull and the shield row: the type is the same, so the command number must
    // come from the operation called.
    S2CSingleHitHp hit;
    hit.index = 5;
    hit.critical = true;
    S2CBuffChange change;
    change.changes.emplace_back().unitIndex = 3;
    S2CNoticeAttack attack;
    attack.attackers.emplace_back().attackIndex = 4;
    S2CSingleUseSkill skill;
    skill.index = 6;
    S2CPvPNoticeReleaseSkill tactic;
    tactic.index = 7;
    S2CDeviceInfoFlush flush;
    flush.info.emplace_back().unitIndex = 8;
    S2CNoticeSkillBuffTrigger skillBuff;
    skillBuff.releaseShipIndex = 9;
    S2CSingleBuffDamage buffDamage;
    buffDamage.damage = 10;
    S2CNoticeBattleShip ships;
    ships.ships.emplace_back().index = 11;
    S2CNoticeCharacterTrigger character;
    character.characterSkillId = 13;
    const std::vector<AsReceived> kinds{
        Received("hit pack", 60030, &ReplayRecorder::OnRecordCallbackHitPack, pack),
        Received("hull hit", 60004, &ReplayRecorder::OnRecordCallbackDamage, hit),
        Received("shield hit", 60028, &ReplayRecorder::OnRecordCallbackShieldDamage, hit),
        Received("buff change", 60638, &ReplayRecorder::OnRecordBuffChangeCallback, change),
        Received("muzzle shots", 60626, &ReplayRecorder::OnRecordCallbackMuzzleShoot, attack),
        Received("skill release", 60006, &ReplayRecorder::OnRecordCallbackReleaseSkill, skill),
        Received("tactic release", 60615, &ReplayRecorder::OnRecordCallbackPvpReleaseSkill, tactic),
        Received("device flush", 60641, &ReplayRecorder::OnRecordDeviceFlush, flush),
        Received("skill buff", 60032, &ReplayRecorder::OnRecordSkillBuffCallback, skillBuff),
        Received("buff damage", 60008, &ReplayRecorder::OnRecordCallbackBuffDamage, buffDamage),
        Received("battle ships", 60025, &ReplayRecorder::OnRecordBattleShipCallback, ships),
        Received("character trigger", 60019, &ReplayRecorder::OnRecordTriggerCharacter, character),
    };
    for (const AsReceived& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const MReplayFrame& frame = Run(kind.record);
        // ASSERT guards the access to cmdDatas[0] below.
        ASSERT_EQ(Cmds(frame), std::vector<int>{kind.cmd});
        kind.same(frame.cmdDatas[0]);
    }
}

// A message that is still raw bytes is stored without being rebuilt: the recorded data must equal
// the serialized body byte for byte, under the id the message came with.
TEST_F(RecorderRowsTest, AMessageFromTheConnectionKeepsItsIdAndWholeBody) {
    S2CSingleHitHp hit;
    hit.index = 5;
    hit.damage = 300;
    std::vector<std::uint8_t> body;
    ASSERT_TRUE(Serialize(body, hit));
    auto reader = std::make_unique<BufferReader>(60004);
    reader->Load(std::span<const std::uint8_t>(body));
    // The message takes ownership of the reader, which must be loaded before it is moved in.
    const CNetRecvMsg msg(60004, std::move(reader));
    const MReplayFrame& frame = Run([&] { rec().OnDispatchMessage(msg); });
    ASSERT_EQ(Cmds(frame), (std::vector<int>{60004}));
    EXPECT_EQ(frame.cmdDatas[0].data.value(), body);
}

// Each live own ship adds four commands: formation, AI type order, self-discipline order and path.
// Two ships make 8, and the start command makes 9. The dead own ship 6 and the enemy 9 add none.
TEST_F(RecorderRowsTest, TheOpeningListsEveryLiveOwnShipThenTheStart) {
    IProcesser* p = Start(BattleState::PVE, false);
    Core* a = Ship(1, "Client", {2.0f, 0.0f, 3.0f});
    Core* b = Ship(2, "Client", {-4.0f, 0.0f, 1.0f});
    Core* gone = Ship(6, "Client");
    gone->SetIsDead(true);
    Core* foe = Ship(9, "Enemy");
    // Only b has self-discipline switched on, so the second orders differ: 2001 for a and 2000 for
    // b.
    b->AI()->ChangeSelfDiscipline(true);
    a->AI()->ChangeAI(AiType::OffLine);
    a->Engine()->Path().AddPoint({5.0f, 0.0f, 5.0f});
    a->transform()->SetForward({1.0f, 0.0f, 0.0f});
    b->SetTarget(foe); // a target and no path points: its path goes too
    const MReplayFrame& frame = Run([p] { rec().OnRecordBeginFight(p); });
    EXPECT_EQ(Cmds(frame), (std::vector<int>{60611, 60013, 60013, 60613, 60611, 60013, 60013, 60613, 60609}));
    // EXPECT does not stop the test, so this return keeps the fixed indexes below within the list.
    if (frame.cmdDatas.size() != 9) {
        return;
    }
    EXPECT_FLOAT_EQ(Decode<S2CPvPNoticeFormation>(frame.cmdDatas[0]).direction->rotationX, 1.0f) << "its forward";
    EXPECT_EQ(Decode<S2CSpaceshipOrder>(frame.cmdDatas[1]).index, 1);
    EXPECT_EQ(Decode<S2CSpaceshipOrder>(frame.cmdDatas[5]).index, 2);
    const auto formation = Decode<S2CPvPNoticeFormation>(frame.cmdDatas[0]);
    // The formation names the ship by its id, 9001, while the orders name the same ship by its
    // index, 1.
    EXPECT_EQ(formation.shipId, 9001);
    EXPECT_FLOAT_EQ(formation.loc->x, 2.0f);
    EXPECT_FLOAT_EQ(formation.loc->z, 3.0f);
    EXPECT_TRUE(formation.direction.has());
    EXPECT_EQ(Decode<S2CSpaceshipOrder>(frame.cmdDatas[1]).orderId, 2) << "its AI type, OffLine";
    EXPECT_EQ(Decode<S2CSpaceshipOrder>(frame.cmdDatas[5]).orderId, static_cast<int>(b->AI()->Type()));
    EXPECT_EQ(Decode<S2CSpaceshipOrder>(frame.cmdDatas[2]).orderId, 2001);
    EXPECT_EQ(Decode<S2CPvPNoticePath>(frame.cmdDatas[3]).path->paths.size(), 1u);
    EXPECT_EQ(Decode<S2CPvPNoticeFormation>(frame.cmdDatas[4]).shipId, 9002);
    EXPECT_EQ(Decode<S2CSpaceshipOrder>(frame.cmdDatas[6]).orderId, 2000);
}

// Unlike the opening, the snapshot covers both sides, so the enemies 2 and 3 are listed beside the
// own ship 1. Everything goes into a single command.
TEST_F(RecorderRowsTest, APositionSnapshotListsEveryLiveShipWithTheAiPathMarker) {
    IProcesser* p = Start(BattleState::PVE, false);
    Core* ai = Ship(1, "Client", {2.0f, 0.0f, 3.0f});
    Core* other = Ship(2, "Enemy", {8.0f, 0.0f, 9.0f});
    Core* walking = Ship(3, "Enemy");
    ai->ChangeState(ShipStatus::AI);
    walking->ChangeState(ShipStatus::AI);
    // Two different points, to show which one the snapshot reports: the last, (6, -2), not the
    // next one at (1, 1).
    walking->Engine()->Path().AddPoints({{1.0f, 0.0f, 1.0f}, {6.0f, 0.0f, -2.0f}});
    ai->SetAiFoeTarget(other);
    ai->SetAiProtectTarget(walking);
    ai->Engine()->SetCurrSpeed(7.0f);
    // The vector has length 3 but the expected rotationZ is -1, so the recorded direction is
    // normalised and does not depend on how long the input was.
    ai->Engine()->CalcVelocity({0.0f, 0.0f, -3.0f}, 7.0f); // heading away from its forward
    ai->Properties()->meetType = MeetType::RightWing;
    ai->Properties()->combatPreferences = CombatPreferences::Mobility;
    Ship(4, "Enemy")->SetIsDead(true); // a dead ship is not listed
    // The snapshot's time comes from here: mesc must be 12.5, not the 12 passed as the last
    // argument.
    data.playingCache = 12.5f;
    const MReplayFrame& frame = Run([&] { rec().OnRecordFrameSyncState(p, &data, 12); });
    ASSERT_EQ(Cmds(frame), (std::vector<int>{60621}));
    const auto m = Decode<S2CPvPNoticeUpdateLoc>(frame.cmdDatas[0]);
    EXPECT_FLOAT_EQ(m.mesc, 12.5f);
    ASSERT_EQ(m.shipLocList.size(), 3u);
    const MShipLoc& first = m.shipLocList[0];
    EXPECT_EQ(first.shipIndex, 1);
    EXPECT_FLOAT_EQ(first.loc->x, 2.0f);
    EXPECT_EQ(first.aiFoeIndex, 2);
    EXPECT_EQ(first.aiProtectIndex, 3);
    EXPECT_FLOAT_EQ(first.speed, 7.0f);
    EXPECT_EQ(first.meetType, static_cast<int>(MeetType::RightWing));
    EXPECT_EQ(first.combatPreferences, static_cast<int>(CombatPreferences::Mobility));
    ASSERT_TRUE(first.direction.has());
    EXPECT_FLOAT_EQ(first.direction->rotationZ, -1.0f) << "the engine's desired direction";
    // For a ship in the AI state the path member is present even without points, and the mark
    // stands in for the missing point.
    ASSERT_TRUE(first.aiPath.has());
    EXPECT_FLOAT_EQ(first.aiPath->x, -100000.0f) << "no point: the no-path mark";
    EXPECT_FLOAT_EQ(first.aiPath->z, -100000.0f);
    // This ship was not put into the AI state by the test, so the expectation follows its actual
    // state: the member is present exactly when the ship is in AI.
    EXPECT_EQ(m.shipLocList[1].aiPath.has(), other->IsInState(ShipStatus::AI));
    ASSERT_TRUE(m.shipLocList[2].aiPath.has());
    EXPECT_FLOAT_EQ(m.shipLocList[2].aiPath->x, 6.0f);
    EXPECT_FLOAT_EQ(m.shipLocList[2].aiPath->z, -2.0f);
}

} // namespace
} // namespace vor::test
