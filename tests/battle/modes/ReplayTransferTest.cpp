// The replay decorator over a probe mode: for every one of the 97 operations, in Record and
// Replay, over an offline level mode, the same online and a two-side mode, whether it reaches
// the wrapped mode, which notices it records and what Replay answers. Then its own rules:
// prepare times, the snapshot timer, the end of a replay, the two-side flag, and the replay
// manager's start before the opening.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/modes/ReplayManager.h"
#include "battle/modes/ReplayPlayer.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/modes/ReplayTransfer.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/NetworkHost.h"
#include "platform/lua/Value.h"
#include "tests/battle/modes/ModesTestSupport.h"
#include "tests/battle/modes/ProbeProcesser.h"

namespace vor::test {
namespace {

// It has to differ from the real answers in the table, which are 0, 1, 7.5 and the largest float,
// because the check on answers is skipped when an operation returns it.
constexpr double kVoid = -1.0; // the answer of an operation that returns nothing

// One battle setup to wrap. Wrap reads the state and the two flags after it; the name is for
// failure traces, and the confirmed flag picks which of an operation's two lists is expected.
struct Variant {
    const char* name;
    BattleState state;
    bool networked;
    bool twoSide;
    bool confirmed; // paired events are recorded on the callback side
};

// Other tests take entries 0 and 2 by position, so a new variant belongs at the end. The last
// entry has its network flag off and still expects callback-side recording, which shows that the
// flag does not decide this for a two-side mode.
const std::vector<Variant> kVariants{
    {"offline PVE", BattleState::PVE, false, false, false},
    {"online PVE", BattleState::PVE, true, false, true},
    {"two-side PVP", BattleState::PVP, true, true, true},
    {"offline PVB", BattleState::PVB, false, false, false},
    {"offline PVU", BattleState::PVU, false, false, false},
    {"two-side PVP without the network flag", BattleState::PVP, false, true, true}, // only level modes read it
};

// Builds decorators over a probe that notes the calls reaching it. The recorder is a singleton, so
// it is stopped on both sides of a test to keep one test's recording out of the next.
class TransferTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        ReplayRecorder::Instance().Stop();
    }
    void TearDown() override {
        ReplayRecorder::Instance().Stop();
        ModesTest::TearDown();
    }
    // A decorator over a fresh probe for the variant and mode.
    std::unique_ptr<ReplayTransfer> Wrap(const Variant& v, ReplayMode mode) {
        // The battle data is filled in before the decorator is built, because its constructor
        // already acts on the mode: in Replay it sets the prepare times to zero.
        data.battleState = v.state;
        data.isNetworking = v.networked;
        data.replayMode = mode;
        auto inner = std::make_unique<ProbeProcesser>(&data, v.twoSide);
        // The decorator takes ownership of the probe and this plain pointer only looks at it. It
        // is valid while the returned decorator lives, and the next Wrap points it at a new probe.
        probe = inner.get();
        probe->SetPlayerArmyGetter([this]() -> const CoreList& { return own; });
        probe->SetAllArmyGetter([this]() -> const CoreList& { return own; });
        return std::make_unique<ReplayTransfer>(std::move(inner), &data);
    }
    // The commands in the recorder's open frame, in the order they were recorded. Frames already
    // closed are not included, so a test reads this before anything moves the recorder on.
    std::vector<int> Recorded() const {
        std::vector<int> out;
        for (const MCommadData& c : ReplayRecorder::Instance().CurrentFrame().cmdDatas) {
            out.push_back(c.cmd);
        }
        return out;
    }

    ProbeProcesser* probe = nullptr;
    CoreList own;
    // Seconds per frame as the decorator sees them. The hook below reads this on every call, so a
    // test can change the step halfway through. The default of 0.25 also matters to the big table:
    // it takes a new decorator's snapshot timer from 0.8 to 1.05, past the 1 s interval, so a
    // single RequestFrameSyncState records its 60621.
    float step = 0.25f;
    hook::Scoped<&FightTime::deltaTime> clock{[this] { return step; }};
    std::vector<std::string> lua;
    // Catches calls into the scripts and turns each into one line of text, the module and function
    // followed by the arguments as integers, for example "FightHandle.ReplayEndBattle 1". It
    // answers true without running a script.
    hook::Scoped<&Network::NetworkHost::CallMethod> luaCalls{
        [this](std::string_view module, std::string_view function, std::initializer_list<lua::Value> args) {
            std::string line = std::string(module) + "." + std::string(function);
            for (const lua::Value& v : args) {
                line += " " + std::to_string(v.AsInteger());
            }
            lua.push_back(line);
            return true;
        }};
};

// How an operation goes through the decorator.
enum class Route {
    Both,       // forwarded in Record and Replay
    RecordOnly, // Replay does nothing (or answers itself)
    Neither,    // recorded, never forwarded
    ForReplay,  // Replay hands it to the mode's replay form
};

// One row of the table: how to call an operation and what must come of it. The two command lists
// apply to Record; in Replay the expected list is empty whatever the row says.
struct Op {
    // Also the name the probe is expected to note, so it has to match the probe's spelling
    // exactly. Overloads are told apart by a suffix such as "#1".
    const char* tag;
    std::function<double(IProcesser&)> call;
    Route route;
    std::vector<int> offline; // recorded in Record when paired events are decided locally
    std::vector<int> online;  // recorded in Record when the server confirms them
    // Left empty when Replay has no answer of its own; the wrapped mode's answer is then expected
    // in both modes.
    std::optional<double> replayAnswer = std::nullopt;
};

// Runs the whole table against each variant in both modes: 97 operations, 6 variants and 2 modes
// make 1164 calls, each on a new decorator. The expected result is worked out from the row's route
// and lists, so a new operation needs a row and not a new test.
TEST_F(TransferTest, EveryOperationForwardsRecordsAndAnswersByMode) {
    Start(BattleState::PVE, false);
    Core* a = Ship(3, "Client", {1.0f, 0.0f, 2.0f});
    Core* b = Ship(4, "Enemy");
    // The army getters set in Wrap return this list, so it is filled before the first decorator is
    // used.
    own = {engine::Ref<Core>(a)};
    S2CNoticeQuitFight quit;
    S2CPvPNoticeFormation formation;
    S2CUnitHitPack pack;
    S2CNoticeAttack attack;
    S2CSingleUseSkill useSkill;
    S2CPvPNoticeReleaseSkill pvpSkill;
    S2CDeviceInfoFlush flush;
    S2CNoticeBuffCreate buffCreate;
    S2CNoticeSkillBuffTrigger skillBuff;
    S2CBuffChange buffChange;
    S2CSingleHitHp hit;
    S2CSingleBuffDamage buffDamage;
    S2CPvPNoticePath path;
    S2CNoticeBattleShip battleShip;
    S2CNoticeCharacterTrigger trait;
    S2CUnitBubbling bubbling;
    const std::vector<Core*> ships{a};
    const std::vector<Core*> none;
    const std::vector<std::int32_t> noParts;
    const std::vector<std::int32_t> indexes{3};
    const std::vector<MShipLoc> locs;
    const std::vector<MReconnectShip> reconnect;
    const std::vector<engine::Vector3> points;
    const std::string text;
    const CoreList empty;
    // What RequesSkillBuff answers in Replay. A double holds every float value exactly, so the
    // exact comparison further down is sound after the conversion.
    const double fmax = std::numeric_limits<float>::max();
    // Adapts an operation without a result to the table's common signature by returning kVoid
    // after the call. The callable is captured by value, because the returned lambda outlives this
    // call.
    auto v = [](auto f) {
        return [f](IProcesser& p) {
            f(p);
            return kVoid;
        };
    };
    // The counterpart for operations with a result. A bool becomes 0 or 1 and a float widens, so
    // one numeric comparison serves both kinds.
    auto r = [](auto f) { return [f](IProcesser& p) { return static_cast<double>(f(p)); }; };
    using R = Route;
    // The opening is the same in both lists: it is recorded on the request whether or not a server
    // confirms paired events.
    const std::vector<int> opening{60611, 60013, 60013, 60609};
    // Paired events have their command in opposite lists. RequestReleaseDrone lists 60018 offline
    // and nothing online, while CallbackReleaseDrone lists nothing offline and 60018 online. A
    // change that recorded on both sides would put the same event into a replay twice, and one of
    // the two rows would then fail.
    const std::vector<Op> ops{
        {"OnStrat", v([](IProcesser& p) { p.OnStrat(); }), R::Both, {}, {}},
        {"OnDestory", v([](IProcesser& p) { p.OnDestory(); }), R::Both, {}, {}},
        {"RequestLoadingEnd", r([](IProcesser& p) { return p.RequestLoadingEnd(); }), R::RecordOnly, {}, {}, 0.0},
        {"RequestBeginFight", v([](IProcesser& p) { p.RequestBeginFight(); }), R::RecordOnly, opening, opening},
        {"RequestStartBattle", r([](IProcesser& p) { return p.RequestStartBattle(); }), R::RecordOnly, {}, {}, 0.0},
        {"RequestEndBattle", v([](IProcesser& p) { p.RequestEndBattle(true, true); }), R::RecordOnly, {}, {}},
        {"RequestPing", v([](IProcesser& p) { p.RequestPing(); }), R::RecordOnly, {}, {}},
        {"CallbackPing", v([](IProcesser& p) { p.CallbackPing(5); }), R::Both, {}, {}},
        {"RequestForceExit", v([](IProcesser& p) { p.RequestForceExit(); }), R::RecordOnly, {}, {}},
        {"CallbackForceExit", v([&](IProcesser& p) { p.CallbackForceExit(quit); }), R::Both, {}, {}},
        {"RequestSyncFormation", v([a](IProcesser& p) { p.RequestSyncFormation(a); }), R::RecordOnly, {}, {}},
        {"CallbackPvpFormation", v([&](IProcesser& p) { p.CallbackPvpFormation(formation); }), R::Both, {}, {}},
        {"SetMaster", v([](IProcesser& p) { p.SetMaster(true); }), R::Both, {}, {}},
        {"SetHosting", v([](IProcesser& p) { p.SetHosting(1, true); }), R::Both, {}, {}},
        {"SetSelfHostingDuel", v([](IProcesser& p) { p.SetSelfHostingDuel(1, true, true); }), R::Both, {}, {}},
        {"SetOtherHostingDuel", v([](IProcesser& p) { p.SetOtherHostingDuel(1, 1, true); }), R::Both, {}, {}},
        {"SetEnemyHostingWolf", v([](IProcesser& p) { p.SetEnemyHostingWolf(true); }), R::Both, {}, {}},
        {"SetMasterSyncPath", v([](IProcesser& p) { p.SetMasterSyncPath(); }), R::Both, {}, {}},
        {"SetSelfSyncPath", v([](IProcesser& p) { p.SetSelfSyncPath(); }), R::Both, {}, {}},
        {"CallbackHitPack", v([&](IProcesser& p) { p.CallbackHitPack(pack); }), R::Both, {60030}, {60030}},
        {"RequestAddSpaceship", v([a](IProcesser& p) { p.RequestAddSpaceship(a); }), R::RecordOnly, {}, {}},
        {"RequestRemoveSpaceship", v([a](IProcesser& p) { p.RequestRemoveSpaceship(a); }), R::RecordOnly, {}, {}},
        {"RequesShipRetreat", v([a](IProcesser& p) { p.RequesShipRetreat(a); }), R::RecordOnly, {60033}, {60033}},
        {"CallbackShipRetreat", v([a](IProcesser& p) { p.CallbackShipRetreat(a); }), R::Both, {}, {}},
        {"RequestReleaseDrone", v([a](IProcesser& p) { p.RequestReleaseDrone(a, 5); }), R::RecordOnly, {60018}, {}},
        {"CallbackReleaseDrone", v([](IProcesser& p) { p.CallbackReleaseDrone(3, 5); }), R::Both, {}, {60018}},
        {"RequestAddUav", v([](IProcesser& p) { p.RequestAddUav(nullptr); }), R::Both, {}, {}},
        {"RequestRemoveUav", v([](IProcesser& p) { p.RequestRemoveUav(nullptr); }), R::RecordOnly, {}, {}},
        {"RequestObstaclesCreat", v([](IProcesser& p) { p.RequestObstaclesCreat(2); }), R::RecordOnly, {}, {}},
        {"CallbackObstaclesCreat", v([](IProcesser& p) { p.CallbackObstaclesCreat({1}); }), R::Both, {}, {}},
        {"RequestMuzzleShoot",
         r([a, b](IProcesser& p) { return p.RequestMuzzleShoot(a, nullptr, 0, nullptr, b); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"RequestUavMuzzleShoot",
         v([b](IProcesser& p) { p.RequestUavMuzzleShoot(nullptr, nullptr, 0, nullptr, b); }),
         R::RecordOnly,
         {},
         {}},
        {"CallbackMuzzleShoot", v([&](IProcesser& p) { p.CallbackMuzzleShoot(attack); }), R::Both, {60626}, {60626}},
        {"RequestReleaseSkill",
         r([a, b](IProcesser& p) { return p.RequestReleaseSkill(a, nullptr, b, {}, false, 0); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"CallbackReleaseSkill#1",
         r([a, b](IProcesser& p) { return p.CallbackReleaseSkill(a, nullptr, b, {}, false, 0); }),
         R::Both,
         {},
         {}},
        {"CallbackReleaseSkill#2",
         v([&](IProcesser& p) { p.CallbackReleaseSkill(useSkill); }),
         R::Both,
         {60006},
         {60006}},
        {"CallbackPvpReleaseSkill",
         v([&](IProcesser& p) { p.CallbackPvpReleaseSkill(pvpSkill); }),
         R::Both,
         {60615},
         {60615}},
        {"RequestReadyReleaseSkill",
         v([](IProcesser& p) { p.RequestReadyReleaseSkill(9003, 7); }),
         R::RecordOnly,
         {60617},
         {60617}},
        {"CallbackReadyReleaseSkill",
         v([a](IProcesser& p) { p.CallbackReadyReleaseSkill(a, nullptr); }),
         R::Both,
         {},
         {}},
        {"RequestCancelReleaseSkill",
         v([](IProcesser& p) { p.RequestCancelReleaseSkill(9003, 7); }),
         R::RecordOnly,
         {60619},
         {60619}},
        {"CallbackCancelReleaseSkill",
         v([a](IProcesser& p) { p.CallbackCancelReleaseSkill(a, nullptr); }),
         R::Both,
         {},
         {}},
        {"RequestAddSkill", v([](IProcesser& p) { p.RequestAddSkill(nullptr); }), R::ForReplay, {}, {}},
        {"RequestAddSkillForReplay", v([](IProcesser& p) { p.RequestAddSkillForReplay(nullptr); }), R::Both, {}, {}},
        {"RequestRemoveSkill", v([](IProcesser& p) { p.RequestRemoveSkill(nullptr); }), R::RecordOnly, {}, {}},
        {"RemoveSkill", v([](IProcesser& p) { p.RemoveSkill(12); }), R::Both, {}, {}},
        {"CallbackDeviceFlush", v([&](IProcesser& p) { p.CallbackDeviceFlush(flush); }), R::Both, {60641}, {60641}},
        {"RequestReleaseShield",
         r([a](IProcesser& p) { return p.RequestReleaseShield(a); }),
         R::RecordOnly,
         {60010},
         {},
         0.0},
        {"CallbackReleaseShield",
         r([a](IProcesser& p) { return p.CallbackReleaseShield(a, true); }),
         R::Both,
         {},
         {60010}},
        {"RequestCancelReleaseShield",
         v([a](IProcesser& p) { p.RequestCancelReleaseShield(a); }),
         R::RecordOnly,
         {60011},
         {}},
        {"CallbackCancelReleaseShield",
         v([a](IProcesser& p) { p.CallbackCancelReleaseShield(a, true); }),
         R::Both,
         {},
         {60011}},
        {"RequestAddEffect",
         v([](IProcesser& p) { p.RequestAddEffect(nullptr, 1, BuffAction{}, 0); }),
         R::RecordOnly,
         {},
         {}},
        {"RequestRemoveEffect", v([](IProcesser& p) { p.RequestRemoveEffect(nullptr); }), R::RecordOnly, {}, {}},
        {"NoticeBuffCreateCallback",
         v([&](IProcesser& p) { p.NoticeBuffCreateCallback(buffCreate); }),
         R::Both,
         {},
         {}},
        {"RequesSkillBuff",
         r([](IProcesser& p) { return p.RequesSkillBuff(nullptr, nullptr, nullptr); }),
         R::RecordOnly,
         {},
         {},
         fmax},
        {"CallbackSkillBuff",
         v([&](IProcesser& p) {
             p.CallbackSkillBuff(&skillBuff, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0f, BuffAction{});
         }),
         R::Both,
         {60032},
         {60032}},
        {"CallbackBuffChange", v([&](IProcesser& p) { p.CallbackBuffChange(buffChange); }), R::Both, {60638}, {60638}},
        {"RequestDamageSpaceship",
         r([a](IProcesser& p) { return p.RequestDamageSpaceship(a, 0, nullptr, 1.0f); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"RequestEffectDamageSpaceship",
         r([a](IProcesser& p) { return p.RequestEffectDamageSpaceship(nullptr, a); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"RequestDamageUav",
         r([](IProcesser& p) { return p.RequestDamageUav(nullptr, nullptr); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"RequestEffectDamageUav",
         r([](IProcesser& p) { return p.RequestEffectDamageUav(nullptr, nullptr); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"RequestDamageSkill",
         r([](IProcesser& p) { return p.RequestDamageSkill(nullptr, nullptr); }),
         R::Both,
         {},
         {}},
        {"RequestEffectDamageSkill",
         r([](IProcesser& p) { return p.RequestEffectDamageSkill(nullptr, nullptr); }),
         R::Both,
         {},
         {}},
        {"RequestDamageDefender#1",
         r([a](IProcesser& p) { return p.RequestDamageDefender(a, nullptr); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"RequestDamageDefender#2",
         r([a](IProcesser& p) { return p.RequestDamageDefender(a, nullptr, {}); }),
         R::RecordOnly,
         {},
         {},
         1.0},
        {"CallbackDamage", v([&](IProcesser& p) { p.CallbackDamage(hit); }), R::Both, {}, {}},
        {"CallbackShieldDamage", v([&](IProcesser& p) { p.CallbackShieldDamage(hit); }), R::Both, {}, {}},
        {"CallbackBuffDamage", v([&](IProcesser& p) { p.CallbackBuffDamage(buffDamage); }), R::Both, {60008}, {60008}},
        {"RequestLocalDamage",
         v([a, b](IProcesser& p) { p.RequestLocalDamage(3, a, 1, 10, 0, b, 0, 90); }),
         R::Neither,
         {60004},
         {60004}},
        {"RequestLocalShieldDamage",
         v([a](IProcesser& p) { p.RequestLocalShieldDamage(3, a, 1, 10, 0, 5); }),
         R::Neither,
         {60028},
         {60028}},
        {"RequestSecondSyncState", v([](IProcesser& p) { p.RequestSecondSyncState(3); }), R::Both, {}, {}},
        {"RequestFrameSyncState",
         v([](IProcesser& p) { p.RequestFrameSyncState(3); }),
         R::RecordOnly,
         {60621},
         {60621}},
        {"CallbackSyncUpdateLoc",
         v([&](IProcesser& p) { p.CallbackSyncUpdateLoc(0.0f, empty, locs); }),
         R::RecordOnly,
         {},
         {}},
        {"RequestSyncPath", v([a](IProcesser& p) { p.RequestSyncPath(a); }), R::RecordOnly, {60613}, {60613}},
        {"CallbackPvpPath", v([&](IProcesser& p) { p.CallbackPvpPath(path); }), R::Both, {}, {}},
        {"CallbackSyncPath", v([&](IProcesser& p) { p.CallbackSyncPath(a, b, points); }), R::Both, {}, {}},
        {"CallbackBattleShip", v([&](IProcesser& p) { p.CallbackBattleShip(battleShip); }), R::Both, {60025}, {60025}},
        {"RequestTriggerTalent",
         v([&](IProcesser& p) { p.RequestTriggerTalent(1, 2, a, none, noParts); }),
         R::RecordOnly,
         {60024},
         {}},
        {"CallbackTriggerTalent",
         v([&](IProcesser& p) { p.CallbackTriggerTalent(1, 2, a, none, noParts); }),
         R::Both,
         {},
         {60024}},
        {"RequestTriggerCharacter",
         v([&](IProcesser& p) { p.RequestTriggerCharacter(1, 2, 3, a, text, text); }),
         R::RecordOnly,
         {},
         {}},
        {"CallbackTriggerCharacter#1",
         v([&](IProcesser& p) { p.CallbackTriggerCharacter(a, 1, 2, 3, 4, text, text); }),
         R::Both,
         {},
         {}},
        {"CallbackTriggerCharacter#2",
         v([&](IProcesser& p) { p.CallbackTriggerCharacter(trait); }),
         R::Both,
         {60019},
         {60019}},
        {"RequestSwitchOrder",
         v([a](IProcesser& p) { p.RequestSwitchOrder(a, 1); }),
         R::RecordOnly,
         {60013, 60034},
         {}},
        {"CalllbackSwitchOrder", v([a](IProcesser& p) { p.CalllbackSwitchOrder(a, 1); }), R::Both, {}, {60013, 60034}},
        {"RequestPlayEmoji", v([](IProcesser& p) { p.RequestPlayEmoji(2); }), R::Both, {}, {}},
        {"CallbackPlayEmoji", v([](IProcesser& p) { p.CallbackPlayEmoji(2); }), R::Both, {}, {}},
        {"RequestCollectFire",
         v([&](IProcesser& p) { p.RequestCollectFire(ships, b); }),
         R::RecordOnly,
         {60031},
         {60031}},
        {"CallbackCollectFire", v([&](IProcesser& p) { p.CallbackCollectFire(indexes, 4); }), R::Both, {}, {}},
        {"RequestChangeAttackTarget",
         v([a](IProcesser& p) { p.RequestChangeAttackTarget(a, nullptr, nullptr); }),
         R::RecordOnly,
         {},
         {}},
        {"CallbackPlayerOffline", v([](IProcesser& p) { p.CallbackPlayerOffline(); }), R::Both, {}, {}},
        {"RequestReconnect", v([](IProcesser& p) { p.RequestReconnect(); }), R::RecordOnly, {}, {}},
        {"CallbackReconnect", v([&](IProcesser& p) { p.CallbackReconnect(1, reconnect, locs, {}); }), R::Both, {}, {}},
        {"RequestRelive", v([](IProcesser& p) { p.RequestRelive(); }), R::Both, {}, {}},
        {"RequestAiAction", v([a](IProcesser& p) { p.RequestAiAction(a, 1); }), R::Both, {}, {}},
        {"RequestCahangeBattleSpeed",
         v([](IProcesser& p) { p.RequestCahangeBattleSpeed(2.0f); }),
         R::RecordOnly,
         {},
         {}},
        {"CallbackUnitBobbling", v([&](IProcesser& p) { p.CallbackUnitBobbling(bubbling); }), R::Both, {}, {}},
        {"SetInterrupt", v([](IProcesser& p) { p.SetInterrupt(true); }), R::Both, {}, {}},
        {"IsAllowOperateShip", r([](IProcesser& p) { return p.IsAllowOperateShip(); }), R::RecordOnly, {}, {}, 0.0},
    };
    // Guards the table itself: a row lost in an edit fails here instead of quietly reducing what
    // is covered.
    ASSERT_EQ(ops.size(), 97u);

    for (const Variant& variant : kVariants) {
        for (ReplayMode mode : {ReplayMode::Record, ReplayMode::Replay}) {
            for (const Op& op : ops) {
                // Names the variant, mode and operation in a failure, which would otherwise point
                // at the same few lines for all 1164 calls.
                SCOPED_TRACE(std::string(variant.name) + (mode == ReplayMode::Record ? " Record " : " Replay ") +
                             op.tag);
                // A new decorator for each row, so the probe's call list starts empty and the
                // snapshot timer starts at 0.8. With a shared one, earlier rows would leak into
                // the expectations.
                std::unique_ptr<ReplayTransfer> wrapper = Wrap(variant, mode);
                // The ship is shared by all rows, and a replayed RequestAddSpaceship sets this
                // limit on it. Clearing it first means the check below sees the effect of this
                // call and not one left from an earlier variant.
                a->SetLimitAction(false);
                // Opens an empty recording, in Replay too. An empty list there then shows that the
                // decorator recorded nothing, not merely that the recorder was off.
                ReplayRecorder::Instance().Record();
                const double answer = op.call(*wrapper);

                std::vector<std::string> forwarded;
                const bool record = mode == ReplayMode::Record;
                // In Record everything but the Neither route goes through under its own name,
                // including a ForReplay operation. In Replay the Both route goes through
                // unchanged, ForReplay goes through under the other name, and the remaining two
                // leave the list empty.
                if (op.route == Route::Both || (record && op.route != Route::Neither)) {
                    forwarded.push_back(op.tag);
                } else if (op.route == Route::ForReplay) {
                    forwarded.push_back("RequestAddSkillForReplay");
                }
                EXPECT_EQ(probe->calls, forwarded);
                // The confirmed flag chooses the list, not the network flag. RequestReleaseShield,
                // for example, must record 60010 in offline PVE and nothing in online PVE, where
                // CallbackReleaseShield records it.
                EXPECT_EQ(Recorded(), record ? (variant.confirmed ? op.online : op.offline) : std::vector<int>{});
                if (answer != kVoid) {
                    // The probe answers 7.5 here and 0 elsewhere, so a forwarded answer can be
                    // told from the largest float that Replay gives. The tag is compared as a
                    // string because comparing two character pointers would not compare the text.
                    const double wrapped = op.tag == std::string("RequesSkillBuff") ? 7.5 : 0.0;
                    // The wrapped answer is expected in Record, or when the row gives no Replay
                    // answer. RequestMuzzleShoot must therefore answer 0 in Record and 1 in
                    // Replay, while RequestDamageSkill, which has no Replay answer, must answer 0
                    // in both.
                    const double want = record || !op.replayAnswer ? wrapped : *op.replayAnswer;
                    EXPECT_EQ(answer, want);
                }
                if (!record && op.tag == std::string("RequestAddSpaceship")) {
                    EXPECT_TRUE(a->LimitAction()) << "a replayed ship takes no actions of its own";
                }
                // The decorator must report the wrapped mode's own two-side flag, whichever mode
                // it is in.
                EXPECT_EQ(wrapper->isDoubleProcesser(), variant.twoSide);
            }
        }
    }
    EXPECT_TRUE(sends.sent.empty()) << "the probe sends nothing and neither does the decorator";
}

// Checks what the constructor does to the prepare times, then follows the snapshot timer step by
// step. The timer starts at 0.8, grows by the frame step, and records when it goes past 1 s,
// keeping the remainder.
TEST_F(TransferTest, ReplayHasNoPrepareTimeAndTheSnapshotTimerCarries) {
    for (ReplayMode mode : {ReplayMode::Record, ReplayMode::Replay}) {
        // Set again on each pass, because wrapping in Replay writes zeros into the battle data
        // that both passes share.
        data.totalPrepareTime = 30;
        data.curPrepareTime = 30;
        auto wrapper = Wrap(kVariants[0], mode);
        EXPECT_EQ(data.totalPrepareTime, mode == ReplayMode::Replay ? 0 : 30);
        EXPECT_EQ(data.curPrepareTime, mode == ReplayMode::Replay ? 0 : 30);
        EXPECT_FLOAT_EQ(wrapper->Timer(), 0.8f);
    }
    auto wrapper = Wrap(kVariants[0], ReplayMode::Record);
    ReplayRecorder::Instance().Record();
    step = 0.25f;
    wrapper->RequestFrameSyncState(1);
    // 0.8 + 0.25 = 1.05 is past the interval, so a snapshot is recorded and 1 is taken off,
    // leaving 0.05. The tolerance allows for float rounding in that sum.
    EXPECT_NEAR(wrapper->Timer(), 0.05f, 1e-6f);
    EXPECT_EQ(Recorded().size(), 1u);
    // The remainder carries on through 0.30, 0.55 and 0.80, none of them past 1 s, so the count
    // stays at one.
    for (int i = 0; i < 3; ++i) {
        wrapper->RequestFrameSyncState(1); // 0.8 s
    }
    EXPECT_EQ(Recorded().size(), 1u);
    // The fourth step shows that the remainder is kept. Had the timer gone back to zero after the
    // first snapshot, four steps of 0.25 would reach just 1.0, which is not past the interval, and
    // there would be no second one.
    wrapper->RequestFrameSyncState(1); // 1.05 s
    EXPECT_EQ(Recorded().size(), 2u);

    auto exact = Wrap(kVariants[0], ReplayMode::Record);
    // Starts an empty frame again; the current one still holds the two snapshots from above.
    ReplayRecorder::Instance().Record();
    step = 0.2f;
    exact->RequestFrameSyncState(1);
    // An assertion rather than an expectation: the check that follows says something about the
    // boundary only if the float sum of 0.8 and 0.2 lands on exactly 1.
    ASSERT_EQ(exact->Timer(), 1.0f);
    EXPECT_TRUE(Recorded().empty()) << "a timer of exactly 1 s is not past the interval";
}

TEST_F(TransferTest, TheManagerStopsThePlayerWhenAReplayEnds) {
    data.replayMode = ReplayMode::Replay;
    Start(BattleState::PVE, false);
    ReplayManager* manager = root->GetBattleManager<ReplayManager>();
    ASSERT_NE(manager, nullptr);
    // The mode is in the battle data before this call, and the manager must report that same mode
    // afterwards.
    manager->Initialize();
    EXPECT_EQ(manager->Mode(), ReplayMode::Replay);
    int stopped = 0;
    // Takes the place of the player's Stop, so the calls are counted and the real one does not
    // run.
    hook::Scoped<&ReplayPlayer::Stop> stop{[&](ReplayPlayer*) { ++stopped; }};
    manager->EndBattle();
    EXPECT_EQ(stopped, 1);
    data.replayMode = ReplayMode::None;
}

// In Replay the end of a battle goes to the scripts as one call and does not reach the wrapped
// mode. The four cases show that both conditions are needed to hold the call back: PVE with the
// reconnect flag still calls, and so does GVG without it.
TEST_F(TransferTest, AReplayEndsThroughTheScriptsUnlessAGvgBattleWasReconnectedOut) {
    struct Case {
        BattleState state;
        bool reconnectedOut;
        // The script calls expected, as the fixture's hook writes them. The number at the end
        // differs by state: 1 for PVE and 6 for GVG.
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {BattleState::PVE, false, {"FightHandle.ReplayEndBattle 1"}},
        {BattleState::PVE, true, {"FightHandle.ReplayEndBattle 1"}},
        {BattleState::GVG, false, {"FightHandle.ReplayEndBattle 6"}},
        {BattleState::GVG, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Start(c.state, true);
        root->SetIsApplicationReconnectOut(c.reconnectedOut);
        // Drops the lines of the previous case and whatever starting the battle may have added, so
        // the comparison covers the end request alone.
        lua.clear();
        // The name stays empty because Wrap does not read it, and neither does it read the last
        // flag. The temporary is used only during the call.
        auto wrapper = Wrap({"", c.state, true, false, true}, ReplayMode::Replay);
        wrapper->RequestEndBattle(true, true);
        EXPECT_EQ(lua, c.calls);
        // The end request stops at the decorator in Replay, even in the case where the scripts are
        // not told.
        EXPECT_TRUE(probe->calls.empty());
        GameProxy::Instance().UnBinding();
    }
}

// Sends both hit notices over the event bus into a real battle, to cover the path from the event
// name to the mode's callback, which the probe table skips by calling the decorator directly.
TEST_F(TransferTest, HitNoticesReachTheModeInBothModes) {
    for (ReplayMode mode : {ReplayMode::Record, ReplayMode::Replay}) {
        data.replayMode = mode;
        Start(BattleState::PVE, false);
        // Makes sure the decorator is really in the path. Without it the notices could reach the
        // mode directly, and the test would pass while proving nothing about the decorator.
        ASSERT_NE(dynamic_cast<ReplayTransfer*>(GameProxy::Instance().Processer()), nullptr);
        std::vector<std::int32_t> hull;
        std::vector<std::int32_t> shield;
        // The callbacks are replaced on the wrapped mode's class, so an index arrives here only
        // after passing through the decorator. The originals do not run, and no ship with that
        // index is needed.
        hook::Scoped<&SingleProcesser::CallbackDamage> h(
            [&](SingleProcesser*, const S2CSingleHitHp& d) { hull.push_back(d.index); });
        hook::Scoped<&SingleProcesser::CallbackShieldDamage> s(
            [&](SingleProcesser*, const S2CSingleHitHp& d) { shield.push_back(d.index); });
        S2CSingleHitHp hit;
        hit.index = 8;
        events::EventBus::Instance().Broadcast<S2CSingleHitHp>("SINGLE_HIT", hit);
        // One message type serves both events and the event name alone tells hull from shield.
        // Different indexes, 8 and 9, would reveal a notice that went to the wrong callback or to
        // both.
        hit.index = 9;
        events::EventBus::Instance().Broadcast<S2CSingleHitHp>("SINGLE_NOTICE_SHIELD_HIT", hit);
        EXPECT_EQ(hull, (std::vector<std::int32_t>{8}));
        EXPECT_EQ(shield, (std::vector<std::int32_t>{9}));
        // Each pass starts its own battle, so this one is unbound before the next Start.
        GameProxy::Instance().UnBinding();
    }
    data.replayMode = ReplayMode::None;
}

// The opening is recorded only if the recorder is already running when the fight begins. The test
// follows that order, managers first and then the opening, and afterwards checks what the manager
// hands over at the end.
TEST_F(TransferTest, TheManagerStartsTheRecorderBeforeTheOpening) {
    data.replayMode = ReplayMode::Record;
    Start(BattleState::PVE, false);
    ReplayManager* manager = root->GetBattleManager<ReplayManager>();
    ASSERT_NE(manager, nullptr);
    manager->Initialize();
    EXPECT_EQ(manager->Mode(), ReplayMode::Record);
    Core* a = Ship(1, "Client");
    (void)a;
    // The root's Playing entry: every manager's BeginBattle, then the opening.
    manager->BeginBattle();
    // Goes through the bound processer, which in Record is the decorator, so the opening is
    // recorded on the way to the mode.
    GameProxy::Instance().Processer()->RequestBeginFight();
    const auto& frame = ReplayRecorder::Instance().CurrentFrame();
    ASSERT_FALSE(frame.cmdDatas.empty());
    // No update has run, so the opening must still be in the first frame, numbered 0.
    EXPECT_EQ(frame.frameId, 0);
    // 60609 closes the opening, so finding it last shows that the whole opening was recorded and
    // nothing followed it.
    EXPECT_EQ(frame.cmdDatas.back().cmd, 60609);
    int handed = 0;
    // Takes the place of the hand-over, so the recording is examined here and is not passed on.
    // The count makes sure that this body, with its expectation, ran exactly once.
    hook::Scoped<&LuaFighterCreator::SaveReplayData> save([&](LuaFighterCreator*, const MReplayData* d) {
        ++handed;
        // The only frame was still open when the battle ended. It is handed over all the same
        // because it holds messages.
        EXPECT_EQ(d->frames.size(), 1u);
    });
    manager->EndBattle();
    EXPECT_EQ(handed, 1);
    EXPECT_FALSE(ReplayRecorder::Instance().IsRecording());
    data.replayMode = ReplayMode::None;
}

TEST_F(TransferTest, TheOpeningIsRecordedBeforeTheModeStartsAndAShieldAnswerKeepsItsResult) {
    Start(BattleState::PVP, true);
    Core* ship = Ship(1, "Client");
    // A two-side variant, where paired events are recorded on the callback. With an offline one
    // the shield callback below would record nothing.
    std::unique_ptr<ReplayTransfer> wrapper = Wrap(kVariants[2], ReplayMode::Record);
    // Optional, so that a hook that did not run can be told from one that ran while the probe's
    // list was empty; only the second is a pass.
    std::optional<std::vector<std::string>> callsWhenRecorded;
    {
        // Stands in for the recorder's method and copies the probe's calls at that moment, which
        // fixes the order: an empty copy means the mode had not been started yet. The block ends
        // the hook before the second half, which needs the recorder itself.
        hook::Scoped<&ReplayRecorder::OnRecordBeginFight> opening{
            [&](ReplayRecorder*, IProcesser*) { callsWhenRecorded = probe->calls; }};
        wrapper->RequestBeginFight();
    }
    ASSERT_TRUE(callsWhenRecorded.has_value());
    EXPECT_TRUE(callsWhenRecorded->empty()) << "recorded before the mode's own start";
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"RequestBeginFight"}));

    // Opens an empty frame, so the shield answer must be the one command in it.
    ReplayRecorder::Instance().Record();
    wrapper->CallbackReleaseShield(ship, false);
    const auto& recorded = ReplayRecorder::Instance().CurrentFrame().cmdDatas;
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].cmd, 60010);
    // Decoding the stored bytes checks what a replay would read back, not just that a command with
    // the right number was recorded.
    const std::optional<S2CSingleUseShield> refused = Deserialize<S2CSingleUseShield>(recorded[0].data.value());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->index, 1);
    // The callback was given false, and that must be stored as 0. If a refusal were recorded as
    // granted, the replay would raise a shield that the battle did not have.
    EXPECT_EQ(refused->result, 0) << "the server's refusal as it came";
}

} // namespace
} // namespace vor::test
