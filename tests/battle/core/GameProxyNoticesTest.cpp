// The façade's server-notice handlers, reached through the bus as the router publishes them,
// with a processer that writes every call it gets into a journal: the running and found
// checks, the hosting rules, seeds and clocks, talent answers, reinforcements, bosses,
// players and the connection's break.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightNotices.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/effects/Talent.h"
#include "battle/units/effects/TalentEffectManager.h"
#include "net/BufferReader.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

using Journal = std::vector<std::string>;

// A null ship is written as "null", so a handler that passes on a failed lookup leaves a readable
// line instead of crashing: the row "ship order of no ship" expects "CalllbackSwitchOrder null 2".
std::string Of(const Core* c) {
    return c != nullptr ? std::to_string(c->Index()) : std::string("null");
}
std::string Of(bool b) {
    return b ? "true" : "false";
}
std::string Of(std::int32_t v) {
    return std::to_string(v);
}
std::string Of(std::int64_t v) {
    return std::to_string(v);
}
// std::to_string writes six decimals; the trailing zeros go, and one comes back when nothing
// follows the point. 0.25 turns from "0.250000" into "0.25", and 1 turns from "1.000000" over "1."
// into "1.0". Parts smaller than a millionth are lost, so expected values should not need them.
std::string Of(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s.back() == '.' ? s + "0" : s;
}

// Writes the elements in list order, so {1, 2} gives "[1,2]" and an empty list gives "[]". The
// overloads for built-in types have to be declared above this template: argument-dependent lookup
// finds nothing for an int or a float, so a later overload would not be seen.
template <class T> std::string Of(const std::vector<T>& list) {
    std::string s = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        s += (i > 0 ? "," : "") + Of(list[i]);
    }
    return s + "]";
}
// Writes each operation the façade asks of the battle mode.
class RecordingProcesser final : public IProcesser {
public:
    // Only a reference to the journal is kept, so the fixture's vector has to outlive the
    // processer, while the processer itself is handed over to the proxy in a unique_ptr.
    RecordingProcesser(FightData* data, Journal& journal) : IProcesser(data), m_j(journal) {}

    void SetMaster(bool isMaster) override { Add("SetMaster " + Of(isMaster)); }
    void SetSelfHostingDuel(std::int64_t player, bool needHosting, bool isSelfMaster) override {
        Add("SetSelfHostingDuel " + Of(player) + " " + Of(needHosting) + " " + Of(isSelfMaster));
    }
    void SetOtherHostingDuel(std::int64_t player, std::int32_t state, bool isSelfMaster) override {
        Add("SetOtherHostingDuel " + Of(player) + " " + Of(state) + " " + Of(isSelfMaster));
    }
    void SetEnemyHostingWolf(bool isSelfMaster) override { Add("SetEnemyHostingWolf " + Of(isSelfMaster)); }
    void SetMasterSyncPath() override { Add("SetMasterSyncPath"); }
    void SetSelfSyncPath() override { Add("SetSelfSyncPath"); }
    // Of the whole hit record only the ship index is written. That is enough to show that the
    // notice came through and which one it was.
    void CallbackDamage(const S2CSingleHitHp& d) override { Add("CallbackDamage " + Of(d.index)); }
    void CallbackShieldDamage(const S2CSingleHitHp& d) override { Add("CallbackShieldDamage " + Of(d.index)); }
    void CallbackReleaseSkill(const S2CSingleUseSkill&) override { Add("CallbackReleaseSkill"); }
    void CallbackBuffDamage(const S2CSingleBuffDamage&) override { Add("CallbackBuffDamage"); }
    // The answer is true whatever the notice said. The proxy stores this answer in the ship's
    // isShieldProtecting, which TheShieldAnswerBecomesTheShipsProtectingFlag relies on.
    bool CallbackReleaseShield(Core* core, bool result) override {
        Add("CallbackReleaseShield " + Of(core) + " " + Of(result));
        return true;
    }
    void CallbackCancelReleaseShield(Core* core, bool result) override {
        Add("CallbackCancelReleaseShield " + Of(core) + " " + Of(result));
    }
    void CallbackPing(std::int32_t time) override { Add("CallbackPing " + Of(time)); }
    void CalllbackSwitchOrder(Core* core, std::int32_t orderId) override {
        Add("CalllbackSwitchOrder " + Of(core) + " " + Of(orderId));
    }
    void CallbackPlayEmoji(std::int32_t id) override { Add("CallbackPlayEmoji " + Of(id)); }
    void CallbackReleaseDrone(std::int32_t index, std::int32_t drone) override {
        Add("CallbackReleaseDrone " + Of(index) + " " + Of(drone));
    }
    void CallbackTriggerCharacter(const S2CNoticeCharacterTrigger&) override { Add("CallbackTriggerCharacter"); }
    void CallbackBattleShip(const S2CNoticeBattleShip&) override { Add("CallbackBattleShip"); }
    void NoticeBuffCreateCallback(const S2CNoticeBuffCreate&) override { Add("NoticeBuffCreateCallback"); }
    void CallbackCollectFire(const std::vector<std::int32_t>& ships, std::int32_t target) override {
        Add("CallbackCollectFire " + Of(ships) + " " + Of(target));
    }
    // The fields follow in a fixed order: releaser, its drone, skill id, target, its drone, rate,
    // action. A missing drone is written as "-" and a missing skill as -1, so "CallbackSkillBuff 1
    // - 77 2 - 0.0005 2" is ship 1 without a drone using skill 77 on ship 2, at rate 0.0005 with
    // action 2.
    void CallbackSkillBuff(const S2CNoticeSkillBuffTrigger*, Core* releaser, UAVCore* releaseUav, SkillData* skill,
                           Core* target, UAVCore* targetUav, float rate, BuffAction action) override {
        Add("CallbackSkillBuff " + Of(releaser) + " " + (releaseUav != nullptr ? Of(releaseUav->Index()) : "-") + " " +
            Of(skill != nullptr ? skill->uniqueId : -1) + " " + Of(target) + " " +
            (targetUav != nullptr ? Of(targetUav->Index()) : "-") + " " + Of(rate) + " " +
            Of(static_cast<std::int32_t>(action)));
    }
    void CallbackShipRetreat(Core* core) override { Add("CallbackShipRetreat " + Of(core)); }
    void CallbackPvpFormation(const S2CPvPNoticeFormation&) override { Add("CallbackPvpFormation"); }
    void CallbackPvpPath(const S2CPvPNoticePath&) override { Add("CallbackPvpPath"); }
    void CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill&) override { Add("CallbackPvpReleaseSkill"); }
    // The device is named by the uniqueId of its skill, which is the number the tests give when
    // they build it: Device(DeviceType::Tactical, 88) shows up as 88.
    void CallbackReadyReleaseSkill(Core* core, DeviceData* dc) override {
        Add("CallbackReadyReleaseSkill " + Of(core) + " " + Of(dc->Skill()->uniqueId));
    }
    void CallbackCancelReleaseSkill(Core* core, DeviceData* dc) override {
        Add("CallbackCancelReleaseSkill " + Of(core) + " " + Of(dc->Skill()->uniqueId));
    }
    // Both lists are reduced to their sizes. "CallbackSyncUpdateLoc 0.25 2 1" therefore means a
    // step of 0.25, two ships in the battle and one location in the notice.
    void CallbackSyncUpdateLoc(float dt, const CoreList& list, const std::vector<MShipLoc>& loc) override {
        Add("CallbackSyncUpdateLoc " + Of(dt) + " " + Of(static_cast<std::int32_t>(list.size())) + " " +
            Of(static_cast<std::int32_t>(loc.size())));
    }
    void CallbackMuzzleShoot(const S2CNoticeAttack&) override { Add("CallbackMuzzleShoot"); }
    void CallbackPlayerOffline() override { Add("CallbackPlayerOffline"); }
    void CallbackForceExit(const S2CNoticeQuitFight&) override { Add("CallbackForceExit"); }
    void RequestReconnect() override { Add("RequestReconnect"); }
    void CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>&, const std::vector<MShipLoc>&,
                           std::span<const std::uint8_t>) override {
        Add("CallbackReconnect " + Of(time));
    }
    void CallbackHitPack(const S2CUnitHitPack&) override { Add("CallbackHitPack"); }
    void CallbackBuffChange(const S2CBuffChange&) override { Add("CallbackBuffChange"); }
    void CallbackUnitBobbling(const S2CUnitBubbling&) override { Add("CallbackUnitBobbling"); }
    // The queue is copied front to back into a vector, so the journal also checks that the stones
    // keep the order of the notice.
    void CallbackObstaclesCreat(SkillIndexQueue stones) override {
        Add("CallbackObstaclesCreat " + Of(std::vector<std::int32_t>(stones.begin(), stones.end())));
    }
    void CallbackDeviceFlush(const S2CDeviceInfoFlush&) override { Add("CallbackDeviceFlush"); }
    // targets and parts are parallel lists: the part at a position belongs to the ship at the same
    // position. Both are written in full, so a mix-up of the pairs would change the line.
    void CallbackTriggerTalent(std::int32_t trigger, std::int32_t action, Core* core, const std::vector<Core*>& targets,
                               const std::vector<std::int32_t>& parts) override {
        Add("CallbackTriggerTalent " + Of(trigger) + " " + Of(action) + " " + Of(core) + " " + Of(targets) + " " +
            Of(parts));
    }

private:
    void Add(std::string line) { m_j.push_back(std::move(line)); }
    Journal& m_j;
};

// A seed of 0 counts as none when the proxy picks the rivals' seed. With player 2 at 0 and player
// 3 at 33 the tests expect 33; once player 2 has 22, they expect 22.
std::shared_ptr<Player> NewPlayer(std::int64_t id, std::int64_t seed = 0) {
    auto p = std::make_shared<Player>();
    p->uniqueId = id;
    p->randomSeed = seed;
    return p;
}

// T is deduced from the key and from the record, so sending a record under a key of another type
// does not compile. The call goes through the proxy's own Broadcast, the way a routed notice
// arrives.
template <class T> void Send(const FightEventKey<T>& key, const T& record) {
    GameProxy::Instance().Broadcast(key, record);
}

class GameProxyNoticesTest : public ModesTest {
protected:
    // The listeners capture this fixture, so they are taken off before the base class tears the
    // battle down. This also covers a test that left early through an ASSERT and never reached its
    // own Unlisten().
    void TearDown() override {
        Unlisten();
        ModesTest::TearDown();
    }

    // A running battle of that type whose processer records.
    void Run(BattleState state, bool networked = true) {
        // The recorder is set after the start, so it is the processer in place when the notice
        // under test arrives.
        Start(state, networked);
        GameProxy::Instance().SetProcesser(std::make_unique<RecordingProcesser>(&data, journal));
    }
    // No battle, but a recording processer set.
    void Idle() {
        // Unbinding ends the battle, and setting the recorder afterwards leaves a working
        // processer behind. An empty journal then proves that the handler checked for a battle,
        // not merely that there was nobody to call.
        GameProxy::Instance().UnBinding();
        GameProxy::Instance().SetProcesser(std::make_unique<RecordingProcesser>(&data, journal));
    }
    // No battle, but the scene root of the last one bound again with its ships, and a recording processer.
    void IdleWithScene() {
        // Binding the root again makes the ships findable, so a handler that relied on its ship
        // lookup alone would still act here. The journal is cleared last, so that lines written
        // during the change of setting do not count.
        GameProxy::Instance().UnBinding();
        GameProxy::Instance().Binding(root);
        GameProxy::Instance().SetProcesser(std::make_unique<RecordingProcesser>(&data, journal));
        journal.clear();
    }
    // The journal is cleared after unbinding, not before, so anything the end of the battle writes
    // is dropped as well and the next case starts empty.
    void Reset() {
        GameProxy::Instance().UnBinding();
        journal.clear();
    }

    // Every broadcast of the key, one journal line each.
    template <class... T> void Listen(const FightEventKey<T...>& key) {
        // The key's name is copied into the delegate, so the delegate does not depend on the key
        // staying alive.
        const std::string name(key.name);
        events::Delegate<T...> d([this, name](const T&... args) {
            std::string line = name;
            ((line += " " + Text(args)), ...);
            journal.push_back(line);
        });
        GameProxy::Instance().RegisterListener(key, d);
        // Key and delegate are both kept by value, because taking the listener off later needs the
        // same pair that put it on.
        m_unlisten.push_back([key, d] { GameProxy::Instance().UnRegisterListener(key, d); });
    }

    // Tests that call Listen() inside a loop have to call this at the end of each round. Otherwise
    // the listeners of earlier rounds would stay on and one broadcast would write several lines.
    void Unlisten() {
        for (auto& unlisten : m_unlisten) {
            unlisten();
        }
        m_unlisten.clear();
    }

    Journal journal;

private:
    // The quotes keep an empty text visible: the emoji with id 0 is expected as ''.
    static std::string Text(const std::string& s) { return "'" + s + "'"; }
    static std::string Text(std::int32_t v) { return std::to_string(v); }
    // The battle type is written as its enum value, so the boss damage lines begin with "state
    // 13", "state 18" or "state 11".
    static std::string Text(BattleState s) { return "state " + std::to_string(static_cast<std::int32_t>(s)); }
    // The entries are quoted one by one and put in braces. An empty list gives "{}", which still
    // differs from no broadcast at all, and the boss damage test needs that difference.
    static std::string Text(const std::vector<std::string>& lines) {
        std::string s = "{";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            s += (i > 0 ? " " : "") + Text(lines[i]);
        }
        return s + "}";
    }
    // A record is reduced to the player's name as it was sent. In the duel cases this shows that
    // the screen gets the raw "[b]x", while the battle log gets an escaped form.
    static std::string Text(const S2CNoticeOfflinePvP& r) { return "record " + Text(r.playerName.value()); }
    static std::string Text(const S2CNoticeReconnectPvP& r) { return "record " + Text(r.playerName.value()); }

    std::vector<std::function<void()>> m_unlisten;
};

// Each row is sent three times: into a running battle with ships 1 and 2, with no battle, and with
// no battle but the ships findable again. Both settings without a battle share the idle
// expectation. Only the two hit notices are expected to get through there; the other rows expect
// silence.
TEST_F(GameProxyNoticesTest, EachNoticeReachesTheProcesserOnlyWhileABattleRunsAndItsUnitIsFound) {
    struct Row {
        const char* name;
        std::function<void()> send;
        Journal running;
        Journal idle; // a processer set, no battle
    };
    // The index is the one field the recorder writes for a hit, so the rest of the record keeps
    // its defaults.
    const auto hit = [](std::int32_t index) {
        S2CSingleHitHp h;
        h.index = index;
        return h;
    };
    const Row rows[] = {
        {"hull hit", [&] { Send(FightNotices::SINGLE_HIT, hit(2)); }, {"CallbackDamage 2"}, {"CallbackDamage 2"}},
        {"shield hit",
         [&] { Send(FightNotices::SINGLE_NOTICE_SHIELD_HIT, hit(1)); },
         {"CallbackShieldDamage 1"},
         {"CallbackShieldDamage 1"}},
        {"use skill", [] { Send(FightNotices::SINGLE_USE_SKILL, S2CSingleUseSkill{}); }, {"CallbackReleaseSkill"}, {}},
        {"buff damage",
         [] { Send(FightNotices::SINGLE_BUFF_DAMAGE, S2CSingleBuffDamage{}); },
         {"CallbackBuffDamage"},
         {}},
        {"use shield",
         [] {
             S2CSingleUseShield m;
             // Ship 1 exists, so the call goes out, and result 1 reaches the processer as true.
             // The next row sends 2 and expects false.
             m.index = 1;
             m.result = 1;
             Send(FightNotices::SINGLE_USE_SHIELD, m);
         },
         {"CallbackReleaseShield 1 true"},
         {}},
        {"use shield refused",
         [] {
             S2CSingleUseShield m;
             m.index = 1;
             m.result = 2;
             Send(FightNotices::SINGLE_USE_SHIELD, m);
         },
         {"CallbackReleaseShield 1 false"},
         {}},
        {"use shield of no ship",
         [] {
             S2CSingleUseShield m;
             // For an unknown ship this handler makes no call at all. The ship order and the npc
             // retreat differ: they still call the processer and pass null.
             m.index = 9;
             Send(FightNotices::SINGLE_USE_SHIELD, m);
         },
         {},
         {}},
        {"cancel shield",
         [] {
             S2CSingleCancelShield m;
             m.index = 2;
             // Three rows try the results 0, 1 and 2, and only 1 arrives as true. A plain test for
             // non-zero would let 2 through as true and fail the third row.
             m.result = 0;
             Send(FightNotices::SINGLE_CANCEL_SHIELD, m);
         },
         {"CallbackCancelReleaseShield 2 false"},
         {}},
        {"cancel shield, result 1",
         [] {
             S2CSingleCancelShield m;
             m.index = 2;
             m.result = 1;
             Send(FightNotices::SINGLE_CANCEL_SHIELD, m);
         },
         {"CallbackCancelReleaseShield 2 true"},
         {}},
        {"cancel shield, result 2",
         [] {
             S2CSingleCancelShield m;
             m.index = 2;
             m.result = 2;
             Send(FightNotices::SINGLE_CANCEL_SHIELD, m);
         },
         {"CallbackCancelReleaseShield 2 false"},
         {}},
        {"ping",
         [] {
             S2CPing m;
             m.time = 42;
             Send(FightNotices::SINGLE_PING, m);
         },
         {"CallbackPing 42"},
         {}},
        {"ship order",
         [] {
             S2CSpaceshipOrder m;
             m.index = 1;
             m.orderId = 1000;
             Send(FightNotices::SINGLE_SPACESHIP_ORDER, m);
         },
         {"CalllbackSwitchOrder 1 1000"},
         {}},
        {"ship order of no ship",
         [] {
             S2CSpaceshipOrder m;
             // Index 9 belongs to no ship, yet the call is expected with a null ship and the order
             // id. The processer, not the proxy, has to deal with the missing ship for this
             // notice.
             m.index = 9;
             m.orderId = 2;
             Send(FightNotices::SINGLE_SPACESHIP_ORDER, m);
         },
         {"CalllbackSwitchOrder null 2"},
         {}},
        {"emoji",
         [] {
             S2CPlayEmoji m;
             m.emojiId = 8001;
             Send(FightNotices::SINGLE_PLAY_EMOJI, m);
         },
         {"CallbackPlayEmoji 8001"},
         {}},
        {"release drone",
         [] {
             S2CReleaseDrone m;
             m.shipIndex = 1;
             m.droneIndex = 3;
             Send(FightNotices::SINGLE_RELEASE_DRONE, m);
         },
         {"CallbackReleaseDrone 1 3"},
         {}},
        {"trait",
         [] { Send(FightNotices::SINGLE_TRIGGER_CHARACTER, S2CNoticeCharacterTrigger{}); },
         {"CallbackTriggerCharacter"},
         {}},
        {"battle ship",
         [] { Send(FightNotices::SINGLE_NOTICE_BATTLESHIP, S2CNoticeBattleShip{}); },
         {"CallbackBattleShip"},
         {}},
        {"buff create",
         [] { Send(FightNotices::SINGLE_NOTICE_CREATEBUFF, S2CNoticeBuffCreate{}); },
         {"NoticeBuffCreateCallback"},
         {}},
        {"collect fire",
         [] {
             S2CNoticeCollectFire m;
             // The ship indices are handed on as plain numbers in the order sent, and the target
             // is not looked up as a ship either.
             m.shipList = {1, 2};
             m.targetIndex = 2;
             Send(FightNotices::SINGLE_COLLECT_FIRE, m);
         },
         {"CallbackCollectFire [1,2] 2"},
         {}},
        {"npc retreat",
         [] {
             S2CNoticeNpcShipRetreat m;
             m.shipIndex = 2;
             Send(FightNotices::SINGLE_NPC_SHIP_RETREAT, m);
         },
         {"CallbackShipRetreat 2"},
         {}},
        {"npc retreat of no ship",
         [] {
             S2CNoticeNpcShipRetreat m;
             m.shipIndex = 9;
             Send(FightNotices::SINGLE_NPC_SHIP_RETREAT, m);
         },
         {"CallbackShipRetreat null"},
         {}},
        {"formation",
         [] { Send(FightNotices::PVP_NOTICE_FORMATION, S2CPvPNoticeFormation{}); },
         {"CallbackPvpFormation"},
         {}},
        {"path", [] { Send(FightNotices::PVP_NOTICE_PATH, S2CPvPNoticePath{}); }, {"CallbackPvpPath"}, {}},
        {"pvp release skill",
         [] { Send(FightNotices::PVP_NOTICE_RELEASESKILL, S2CPvPNoticeReleaseSkill{}); },
         {"CallbackPvpReleaseSkill"},
         {}},
        {"update loc",
         [] {
             S2CPvPNoticeUpdateLoc m;
             // 0.25 has an exact binary form, so it prints without rounding. The one location
             // added below accounts for the final 1 of the expected line, and the two ships of the
             // battle for the 2.
             m.mesc = 0.25f;
             m.shipLocList.emplace_back();
             Send(FightNotices::PVP_NOTICE_UPDATELOC, m);
         },
         {"CallbackSyncUpdateLoc 0.25 2 1"},
         {}},
        {"update loc, non-finite mesc taken as 0",
         [] {
             S2CPvPNoticeUpdateLoc m;
             // An infinite time step becomes 0, but the notice is not dropped: the processer is
             // still called with the two ships and an empty location list.
             m.mesc = std::numeric_limits<float>::infinity();
             Send(FightNotices::PVP_NOTICE_UPDATELOC, m);
         },
         {"CallbackSyncUpdateLoc 0.0 2 0"},
         {}},
        {"attack",
         [] {
             S2CNoticeAttack m;
             // One empty attacker is enough to let the notice through. The next row sends a record
             // with no attackers and expects no call.
             m.attackers.emplace_back();
             Send(FightNotices::PVP_NOTICE_ATTACK, m);
         },
         {"CallbackMuzzleShoot"},
         {}},
        {"attack without attackers", [] { Send(FightNotices::PVP_NOTICE_ATTACK, S2CNoticeAttack{}); }, {}, {}},
        {"force quit",
         [] { Send(FightNotices::PVP_NOTICE_FORCE_QUIT, S2CNoticeQuitFight{}); },
         {"CallbackForceExit"},
         {}},
        {"hit pack", [] { Send(FightNotices::SINGLE_UNIT_HIT_PACK, S2CUnitHitPack{}); }, {"CallbackHitPack"}, {}},
        {"buff change", [] { Send(FightNotices::PVP_BUFF_CHANGE, S2CBuffChange{}); }, {"CallbackBuffChange"}, {}},
        {"bubbling", [] { Send(FightNotices::PVP_UNIT_BUBBLING, S2CUnitBubbling{}); }, {"CallbackUnitBobbling"}, {}},
        {"falling stone",
         [] {
             S2CFallingStoneDown m;
             // The indices are deliberately not sorted, so the expected "[5,4]" shows that the
             // order is kept. An empty list, as in the next row, causes no call.
             m.index = {5, 4};
             Send(FightNotices::FALLING_STONE, m);
         },
         {"CallbackObstaclesCreat [5,4]"},
         {}},
        {"falling stone without stones", [] { Send(FightNotices::FALLING_STONE, S2CFallingStoneDown{}); }, {}, {}},
        {"device flush",
         [] { Send(FightNotices::PVP_DEVICE_FLUSH, S2CDeviceInfoFlush{}); },
         {"CallbackDeviceFlush"},
         {}},
    };
    // Each setting starts from a fresh battle with new ships and ends with Reset(), so no row
    // depends on the rows before it. Ships 1 and 2 are the only ones, which makes index 9 a lookup
    // that fails.
    for (const Row& row : rows) {
        Run(BattleState::PVE);
        Ship(1, "Client");
        Ship(2, "Rivalry");
        row.send();
        EXPECT_EQ(journal, row.running) << row.name;
        Reset();
        Idle();
        row.send();
        EXPECT_EQ(journal, row.idle) << row.name << " (no battle)";
        Reset();
        // The battle is over but its scene still holds the ships: the running check alone drops it.
        Run(BattleState::PVE);
        Ship(1, "Client");
        Ship(2, "Rivalry");
        IdleWithScene();
        row.send();
        EXPECT_EQ(journal, row.idle) << row.name << " (no battle, the scene bound)";
        Reset();
    }
}

TEST_F(GameProxyNoticesTest, TheShieldAnswerBecomesTheShipsProtectingFlag) {
    Run(BattleState::PVE);
    Core* ship = Ship(1, "Client");
    S2CSingleUseShield m;
    m.index = 1;
    // The notice carries 0 and the flag is still expected to be true. The flag has to come from
    // what the processer returns, not from the result in the message.
    m.result = 0;
    Send(FightNotices::SINGLE_USE_SHIELD, m);
    EXPECT_TRUE(ship->Properties()->isShieldProtecting) << "the recorder answers true";
}

// For its own entry the proxy sets the master, picks the sync path, reports the hosting and
// reseeds, in that order. Entries of other players only lead to SetOtherHostingDuel. The battle
// type decides which entries count as own: in PVP the delegate 5 is just another player, in GVG
// both the client and the delegate are own.
TEST_F(GameProxyNoticesTest, MasterNoticesFollowTheRuleOfTheBattleType) {
    struct Entry {
        std::int64_t player, seed;
        // In an own entry, 1 makes this client the master and 2 has its ships hosted; 0 does
        // neither. So {1, 77, 2} gives "SetMaster false" and "SetSelfHostingDuel 1 true false",
        // while {1, 77, 1} gives "SetMaster true" and "SetSelfHostingDuel 1 false true". For
        // another player the number is passed on as it is.
        std::int32_t master;
    };
    struct Case {
        const char* name;
        BattleState state;
        // The starting value is often the opposite of the expected one, so that a change can be
        // seen. It also shows in the calls about others: they carry the current flag, which is why
        // an entry after the own one sees the new value.
        bool isMasterBefore;
        std::vector<Entry> entries;
        Journal journal;
        bool isMasterAfter;
        // Checks isHosting() on the player data, apart from the calls. In WOLF the rival 2 is
        // reported with state 2 but its flag stays false, while own-side player 4 gets true. In
        // DUEL the flags of both sides follow the notice.
        std::vector<std::pair<std::int64_t, bool>> hosting; // player id, hosted afterwards
    };
    // Own player 1, delegate 5, own-side player 4, rivals 2 and 3 (3 has the rival seed 33).
    const Case cases[] = {
        {"PVE: ignored", BattleState::PVE, true, {{1, 77, 2}}, {}, true, {}},
        {"PVP, own entry hosted",
         BattleState::PVP,
         true,
         {{1, 77, 2}, {2, 88, 1}},
         {"SetMaster false", "SetSelfSyncPath", "SetSelfHostingDuel 1 true false", "Seed 77 11 33",
          "SetOtherHostingDuel 2 1 false"},
         false,
         {}},
        {"WTF, own entry master",
         BattleState::WTF,
         false,
         {{2, 88, 0}, {1, 77, 1}},
         {"SetMaster true", "SetMasterSyncPath", "SetSelfHostingDuel 1 false true", "Seed 77 11 33",
          "SetOtherHostingDuel 2 0 true"},
         true,
         {}},
        {"PVP, the last own entry decides",
         BattleState::PVP,
         false,
         {{1, 70, 1}, {1, 71, 0}},
         {"SetMaster true", "SetMasterSyncPath", "SetSelfHostingDuel 1 false true", "Seed 70 11 33", "SetMaster false",
          "SetSelfSyncPath", "SetSelfHostingDuel 1 false false", "Seed 71 11 33"},
         false,
         {}},
        {"PVP, the delegate is another player",
         BattleState::PVP,
         false,
         {{5, 55, 1}},
         {"SetOtherHostingDuel 5 1 false"},
         false,
         {}},
        {"GVG, only the delegate's entry",
         BattleState::GVG,
         true,
         {{5, 55, 2}, {2, 88, 1}},
         {"SetMaster false", "SetSelfSyncPath", "SetSelfHostingDuel 5 true false", "Seed 55 11 33",
          "SetOtherHostingDuel 2 1 false"},
         false,
         {}},
        {"GVG, client and delegate both own",
         BattleState::GVG,
         false,
         {{1, 50, 1}, {5, 55, 0}, {2, 88, 2}},
         {"SetMaster true", "SetMasterSyncPath", "SetSelfHostingDuel 5 false true", "Seed 50 11 33", "SetMaster false",
          "SetSelfSyncPath", "SetSelfHostingDuel 5 false false", "Seed 55 11 33", "SetOtherHostingDuel 2 2 false"},
         false,
         {}},
        {"WOLF, empty list", BattleState::WOLF, true, {}, {"SetEnemyHostingWolf true"}, true, {}},
        {"WOLF, own side hosted, rivals untouched",
         BattleState::WOLF,
         false,
         {{1, 77, 1}, {4, 0, 2}, {2, 0, 2}},
         {"SetMaster true", "SetMasterSyncPath", "SetSelfHostingDuel 1 false true", "Seed 77 11 33",
          "SetOtherHostingDuel 4 2 true", "SetOtherHostingDuel 2 2 true", "SetEnemyHostingWolf true"},
         true,
         {{1, false}, {4, true}, {2, false}}},
        {"DUEL, both sides hosted",
         BattleState::DUEL,
         true,
         {{1, 77, 2}, {2, 0, 2}, {3, 0, 1}},
         {"SetMaster false", "SetSelfSyncPath", "SetSelfHostingDuel 1 true false", "Seed 77 11 33",
          "SetOtherHostingDuel 2 2 false", "SetOtherHostingDuel 3 1 false"},
         false,
         {{1, true}, {2, true}, {3, false}}},
    };
    for (const Case& c : cases) {
        // The players and seeds are set before Run(), so the battle starts with them. Player 2
        // comes first among the rivals but has no seed, so the third number given to Seed is 33,
        // from player 3.
        data.clientId = 1;
        data.delegateId = 5;
        data.clientSeed = 11;
        data.masterSeed = 9;
        data.oneSelfDatas = {NewPlayer(1), NewPlayer(4)};
        data.rivalryDatas = {NewPlayer(2), NewPlayer(3, 33)};
        data.isMaster = c.isMasterBefore;
        Run(c.state);
        // The real seeding is replaced by a journal line. "Seed 77 11 33" reads as the seed of the
        // own entry, the client seed from the battle data and the rivals' seed.
        hook::Scoped<&GameMathf::Seed> seed([this](std::int64_t m, std::int64_t cl, std::int64_t r) {
            journal.push_back("Seed " + Of(m) + " " + Of(cl) + " " + Of(r));
        });
        S2CNoticeMaster notice;
        for (const Entry& e : c.entries) {
            MRoomMaster& m = notice.roomMaster.emplace_back();
            m.playerId = e.player;
            m.randomSeed = e.seed;
            m.master = e.master;
        }
        // The entries are handled in list order. With {1, 70, 1} followed by {1, 71, 0} the whole
        // sequence runs twice, first with seed 70 as master and then with seed 71 as not master,
        // and the last one stands.
        Send(FightNotices::NOTICE_MASTER, notice);
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_EQ(data.isMaster, c.isMasterAfter) << c.name;
        // The seed of the own entry goes to the random streams only. The masterSeed stored in the
        // battle data keeps its 9, even where Seed was called with 77.
        EXPECT_EQ(data.masterSeed, 9) << c.name;
        for (const auto& [id, hosted] : c.hosting) {
            EXPECT_EQ(data.GetPlayer(id)->isHosting(), hosted) << c.name << " player " << id;
        }
        Reset();
        data.Reset();
        // data.Reset() comes after the battle has ended and clears what this case set; the battle
        // range is then given again so that the next battle starts with the same one.
        data.warRange = {1000.0f, 0.0f, 1000.0f};
    }
    Idle();
    // The list is not empty, so the silence comes from the missing battle and not from a lack of
    // entries.
    S2CNoticeMaster notice;
    notice.roomMaster.emplace_back().playerId = 0;
    Send(FightNotices::NOTICE_MASTER, notice);
    EXPECT_TRUE(journal.empty()) << "no battle";
}

// In the PVP, GVG and WOLF cases that are let through, the fight clock takes fightTime, the
// prepare clock takes the waiting time, and the streams are reseeded once with all new seeds in
// place. Retreat, Cancel and PVE leave both clocks and the seeds alone.
TEST_F(GameProxyNoticesTest, SeedNoticesMoveTheClocksAndReseedTheStreams) {
    struct Seed {
        std::int64_t player, seed;
    };
    struct Case {
        const char* name;
        BattleState state;
        // This is the state that the hooked IsInState reports, so a case can claim Retreat or
        // Cancel without bringing the battle there.
        GameState gameState;
        bool autoFight;
        // The fight starts at once only when this is 0 during Prepare: 0 gives "ChangeState
        // Playing" ahead of the Seed line, while 1 just sets the prepare clock to 1. With auto
        // fight a 0 neither changes the state nor touches the prepare clock, which stays at 30.
        std::int32_t waitingTime;
        // A seed goes to the player it names. In the GVG case the client's 12 is followed by the
        // delegate's 15, so clientSeed ends as 15; rival 2 gets 22, and player 7, who is not in
        // the battle, is passed over. The result is "Seed 9 15 22".
        std::vector<Seed> seeds;
        Journal journal;
        std::int32_t prepare, playing; // the clocks afterwards
        std::int64_t clientSeed, rival2Seed;
    };
    // Clocks 30 and 300 before; own 1, delegate 5, rivals 2 (seed 0) and 3 (seed 33); fightTime 100.
    const Case cases[] = {
        {"PVP during Retreat", BattleState::PVP, GameState::Retreat, false, 0, {{1, 12}}, {}, 30, 300, 11, 0},
        {"DUEL during Cancel", BattleState::DUEL, GameState::Cancel, false, 0, {{1, 12}}, {}, 30, 300, 11, 0},
        {"PVE", BattleState::PVE, GameState::Prepare, false, 0, {{1, 12}}, {}, 30, 300, 11, 0},
        {"PVP prepare, no wait: Playing",
         BattleState::PVP,
         GameState::Prepare,
         false,
         0,
         {{1, 12}, {2, 22}},
         {"ChangeState Playing", "Seed 9 12 22"},
         0,
         100,
         12,
         22},
        {"PVP prepare, 5 s to wait",
         BattleState::PVP,
         GameState::Prepare,
         false,
         5,
         {{1, 12}},
         {"Seed 9 12 33"},
         5,
         100,
         12,
         0},
        {"PVP prepare, 1 s to wait: not yet",
         BattleState::PVP,
         GameState::Prepare,
         false,
         1,
         {{1, 12}},
         {"Seed 9 12 33"},
         1,
         100,
         12,
         0},
        {"WOLF playing already", BattleState::WOLF, GameState::Playing, false, 0, {}, {"Seed 9 11 33"}, 0, 100, 11, 0},
        {"PVP: the delegate is nobody's",
         BattleState::PVP,
         GameState::Prepare,
         false,
         5,
         {{5, 15}},
         {"Seed 9 11 33"},
         5,
         100,
         11,
         0},
        {"GVG auto fight keeps the prepare time; client, delegate and rival seeds",
         BattleState::GVG,
         GameState::Prepare,
         true,
         0,
         {{1, 12}, {5, 15}, {2, 22}, {7, 70}},
         {"Seed 9 15 22"},
         30,
         100,
         15,
         22},
    };
    for (const Case& c : cases) {
        data.clientId = 1;
        data.delegateId = 5;
        data.clientSeed = 11;
        data.masterSeed = 9;
        data.rivalryDatas = {NewPlayer(2), NewPlayer(3, 33)};
        data.fightType = c.autoFight ? FightData::FightTypeEnum::Auto : FightData::FightTypeEnum::ToPlayInPerson;
        Run(c.state);
        // The clocks are set after Run(), so starting the battle cannot overwrite them. Their
        // values differ from every waiting time and fight time in the cases, which makes an
        // untouched clock easy to tell.
        data.curPrepareTime = 30;
        data.curPlayingTime = 300;
        hook::Scoped<&GameMathf::Seed> seed([this](std::int64_t m, std::int64_t cl, std::int64_t r) {
            journal.push_back("Seed " + Of(m) + " " + Of(cl) + " " + Of(r));
        });
        hook::Scoped<&GameManager::IsInState> in([&c](const GameManager*, GameState s) { return s == c.gameState; });
        // The change is only written down, not carried out. Its line has to come before the Seed
        // line, because the journals are compared in order.
        hook::Scoped<&GameManager::ChangeState> change(
            [this](GameManager*, GameState s) { journal.push_back("ChangeState " + std::string(GameStateName(s))); });
        S2CNoticeRandomSeed notice;
        notice.waitingTime = c.waitingTime;
        notice.fightTime = 100;
        for (const Seed& s : c.seeds) {
            MRandomSeed& e = notice.seeds.emplace_back();
            e.playerId = s.player;
            e.randomSeed = s.seed;
        }
        Send(FightNotices::SINGLE_NOTICE_RANDOMSEED, notice);
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_EQ(data.curPrepareTime, c.prepare) << c.name;
        EXPECT_EQ(data.curPlayingTime, c.playing) << c.name;
        EXPECT_EQ(data.clientSeed, c.clientSeed) << c.name;
        // Rival 2 starts with seed 0, so anything else here was written by the notice. This stored
        // seed is also what moves the third Seed number from 33 to 22.
        EXPECT_EQ(data.GetRivalryPlayer(2)->randomSeed, c.rival2Seed) << c.name;
        Reset();
        data.Reset();
        data.warRange = {1000.0f, 0.0f, 1000.0f};
    }
}

// Builds one talent row with two actions, so that the tests can tell the confirmation of a single
// named action from that of the whole row.
std::shared_ptr<TalentData> TwoActionTalent(bool isServer) {
    auto talent = std::make_shared<TalentData>();
    talent->talentId = 9;
    talent->isServer = isServer;
    auto row = std::make_shared<TAData>();
    row->occasion = 4;
    // The bar separates the values of the two actions. Each of the four strings has two parts, and
    // the lone bar for the parameters stands for two empty ones. Adding an action means adding a
    // part to all of them.
    row->action = "0|0";
    row->actionParam = "|";
    row->targetType = "0|0";
    row->targetNum = "0|0";
    talent->AddTAD(row);
    return talent;
}

// An accepted answer becomes one call with the source and the found targets, followed by a link
// per target for talents 215, 311 and 314. Without a source or without a single found target
// nothing happens, and a refused answer resets the talent.
TEST_F(GameProxyNoticesTest, TalentAnswersConfirmTheirTargetsAndShowTheirLinks) {
    struct Target {
        std::int32_t index, part;
    };
    struct Case {
        const char* name;
        std::int32_t result, source, talentId;
        // The targets come out in ship order, not in the order sent, and their parts move along.
        // {2, 20}, {1, 10}, {2, 21} becomes ships [1,2,2] with parts [10,20,21]: ship 2 is named
        // twice, so it is listed twice and linked twice.
        std::vector<Target> targets;
        // The notice names action 1 only. With a server talent both actions of the row are still
        // expected, 0 and then 1, each with the same targets.
        bool serverTalent;
        Journal journal;
        bool twin = false; // a second live ship 1 after the others: the source
    };
    // Live ships 1 (the talent's), 2 and 3; ship 4 lies among the dead.
    const Case cases[] = {
        {"refused: the talent resets", 0, 1, 215, {{2, 0}}, false, {"Reset 1"}},
        {"215 links every target, the source too; a ship named twice counts twice",
         1,
         1,
         215,
         {{2, 20}, {1, 10}, {2, 21}},
         false,
         {"CallbackTriggerTalent 0 1 1 [1,2,2] [10,20,21]", "Link Hit00523_t 1 1", "Link Hit00523_t 1 2",
          "Link Hit00523_t 1 2"}},
        {"311 leaves the source out",
         1,
         1,
         311,
         {{1, 0}, {3, 0}},
         false,
         {"CallbackTriggerTalent 0 1 1 [1,3] [0,0]", "Link Line123 1 3"}},
        {"314 leaves the source out",
         1,
         1,
         314,
         {{3, 0}, {1, 0}},
         false,
         {"CallbackTriggerTalent 0 1 1 [1,3] [0,0]", "Link Line123_blue 1 3"}},
        {"another talent links nothing", 1, 1, 216, {{2, 0}}, false, {"CallbackTriggerTalent 0 1 1 [2] [0]"}},
        {"a server talent confirms every action once",
         1,
         1,
         216,
         {{2, 0}},
         true,
         {"CallbackTriggerTalent 0 0 1 [2] [0]", "CallbackTriggerTalent 0 1 1 [2] [0]"}},
        {"the source among the dead", 1, 4, 216, {{2, 0}}, false, {"CallbackTriggerTalent 0 1 4 [2] [0]"}},
        {"the last live ship of the index is the source",
         1,
         1,
         216,
         {{2, 0}},
         false,
         {"CallbackTriggerTalent 0 1 1 [2] [0]"},
         true},
        {"no source", 1, 9, 215, {{2, 0}}, false, {}},
        {"no target in the battle", 1, 1, 215, {{8, 0}}, false, {}},
    };
    for (const Case& c : cases) {
        Run(BattleState::PVE, true);
        Core* source = Ship(1, "Client");
        Ship(2, "Client");
        Ship(3, "Rivalry");
        // The last argument makes this a ship that is not alive. The ASSERT below makes sure it is
        // really absent from the live army; otherwise the case with source 4 would pass without
        // the list of the dead ever being searched.
        Core* dead = Ship(4, "Client", {}, {}, {}, false);
        // Added after the others, so it stands behind the first ship 1 in the live army. A search
        // that stopped at the first match would take the wrong one.
        Core* twin = c.twin ? Ship(1, "Client") : nullptr;
        ASSERT_EQ(Core::GetCoreFromIndex(GameProxy::Instance().LogicRequestAllArmyInGame(), 4), nullptr);
        Core* confirmed = nullptr;
        hook::Scoped<&GameProxy::TriggerTalentEffect> effect(
            [&confirmed](GameProxy* proxy, std::int32_t id, Core* s, const std::vector<Core*>& targets) {
                confirmed = s;
                // The hook takes itself off before it calls the real method. Otherwise that call
                // would land in the hook again and never end. This way the source is noted and the
                // links are still made by the real code.
                hook::Clear<&GameProxy::TriggerTalentEffect>();
                proxy->TriggerTalentEffect(id, s, targets);
            });
        source->Data()->captain = std::make_shared<CaptainData>();
        // The talent has to be in the captain's data before Initialize() runs on the next line,
        // since the controller is set up from the ship.
        source->Data()->captain->talent = TwoActionTalent(c.serverTalent);
        source->Talent()->Initialize(source, true);
        // The hook below returns a reference to this list, so the list is declared first and lives
        // longer than the hook.
        const CoreList deadList{engine::Ref<Core>(dead)};
        hook::Scoped<&GameProxy::LogicRequestAllDeathArmyInGame> deadArmy(
            [&deadList](GameProxy*) -> const CoreList& { return deadList; });
        // Only the effect name and the two ships are written, one line per link. The talent
        // decides the name and whether the source may be linked to itself: 215 includes "1 1",
        // while 311 and 314 leave it out.
        hook::Scoped<&GameManager::AddTalentEffect> link(
            [this](GameManager*, TalentEffectType, const std::string& effect, Core* s, Core* t) {
                journal.push_back("Link " + effect + " " + Of(s) + " " + Of(t));
            });
        // Writes 1 only when the controller that was reset belongs to the source, so "Reset 1"
        // proves both that a reset happened and that it hit the right ship.
        hook::Scoped<&TalentController::Reset> reset(
            [this, source](TalentController* t) { journal.push_back("Reset " + Of(t == source->Talent() ? 1 : 0)); });
        S2CTriggerTalent notice;
        notice.result = c.result;
        notice.index = c.source;
        notice.talentId = c.talentId;
        notice.triggerIndex = 0;
        notice.actionIndex = 1;
        for (const Target& t : c.targets) {
            MTalentTarget& target = notice.targets.emplace_back();
            target.tarIndex = t.index;
            target.partType = t.part;
        }
        Send(FightNotices::SINGLE_TRIGGER_TALENT, notice);
        EXPECT_EQ(journal, c.journal) << c.name;
        if (c.twin) {
            // Both ships have index 1 and look the same in the journal, so only comparing the
            // pointers shows which one was taken as the source.
            EXPECT_EQ(confirmed, twin) << c.name;
        }
        Reset();
    }
}

// The lookup starts at the drone if one is named, otherwise at the ship, and the action picks the
// kind of device: 2 a common one, 3 a tactic. If the drone or the device is not found, the
// processer is not called.
TEST_F(GameProxyNoticesTest, SkillBuffTriggersFindTheDeviceByDroneAndActionAndScaleTheRate) {
    struct Case {
        const char* name;
        // A drone index of 0 means that no drone takes part, and it reaches the processer as null,
        // written "-". An unknown drone such as 45 is different: the notice is dropped and the
        // ship's own devices are not tried instead.
        std::int32_t releaseUav, targetUav, action;
        std::int64_t deviceId;
        // Rates above 1 are taken as millionths, so 500 becomes 500 / 1000000 = 0.0005. Rates up
        // to 1 pass unchanged, as 0.8 and the limit 1.0 show. A rate that is not a number becomes
        // 0 with an error line, and the call still goes out.
        float rate;
        Journal journal;
        bool errorLine;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ship 1 carries common device 77, tactic 88 and drone 40 with common device 55 and tactic 66;
    // ship 2 drone 41.
    const Case cases[] = {
        {"millionths", 0, 0, 2, 77, 500.0f, {"CallbackSkillBuff 1 - 77 2 - 0.0005 2"}, false},
        {"a rate up to 1 as it is", 0, 0, 2, 77, 0.8f, {"CallbackSkillBuff 1 - 77 2 - 0.8 2"}, false},
        {"tactic by action 3", 0, 41, 3, 88, 1.0f, {"CallbackSkillBuff 1 - 88 2 41 1.0 3"}, false},
        {"the drone's device", 40, 0, 2, 55, 1.0f, {"CallbackSkillBuff 1 40 55 2 - 1.0 2"}, false},
        {"action None finds no device", 0, 0, 1, 77, 1.0f, {}, false},
        {"action 2 finds no tactic", 0, 0, 2, 88, 1.0f, {}, false},
        {"a drone that does not exist", 45, 0, 2, 55, 1.0f, {}, false},
        {"a drone's device that is not common", 40, 0, 2, 66, 1.0f, {}, false},
        {"a non-finite rate is refused as 0", 0, 0, 2, 77, nan, {"CallbackSkillBuff 1 - 77 2 - 0.0 2"}, true},
    };
    for (const Case& c : cases) {
        Run(BattleState::PVE, false);
        // The device ids differ between the ship and its drone, so a lookup in the wrong place
        // finds nothing. Device 55 is found only through drone 40, and 77 only through the ship.
        Core* releaser = Ship(1, "Client", {}, {Device(DeviceType::Common, 77), Device(DeviceType::Tactical, 88)});
        Core* target = Ship(2, "Rivalry");
        Drone(40, releaser, {Device(DeviceType::Common, 55), Device(DeviceType::Tactical, 66)});
        Drone(41, target);
        S2CNoticeSkillBuffTrigger notice;
        notice.releaseShipIndex = 1;
        notice.releaseUavIndex = c.releaseUav;
        notice.targetShipIndex = 2;
        notice.targetUavIndex = c.targetUav;
        notice.deviceId = c.deviceId;
        notice.buffAction = c.action;
        notice.randomRate = c.rate;
        // The capture is open before the notice is sent. The cases that expect no error line
        // matter as much: an ordinary rate, or a device that is not found, must not be logged as a
        // non-finite rate.
        log::Capture capture;
        Send(FightNotices::SINGLE_SKILLBUFF_TRIGGER, notice);
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_EQ(capture.Contains("GameProxy.onSkillBuffTriggetCallback : non-finite rate"), c.errorLine) << c.name;
        Reset();
    }
    Run(BattleState::PVE, false);
    Ship(1, "Client", {}, {Device(DeviceType::Common, 77)});
    Ship(2, "Rivalry");
    // With a battle running, these ships and this device would match. The ships can still be found
    // here, so only the check for a running battle explains the empty journal.
    IdleWithScene();
    S2CNoticeSkillBuffTrigger notice;
    notice.releaseShipIndex = 1;
    notice.targetShipIndex = 2;
    notice.deviceId = 77;
    notice.buffAction = 2;
    Send(FightNotices::SINGLE_SKILLBUFF_TRIGGER, notice);
    EXPECT_TRUE(journal.empty()) << "no battle, the scene bound";
}

// Stands in for the Lua game: answers CallObjectMethod with what the test scripts.
class LuaDouble final : public Network::ILuaCaller {
public:
    void CallMethod(std::string_view, std::string_view, std::span<const lua::Value>) override {}
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        calls.push_back(std::string(module) + "." + std::string(function));
        // The arguments arrive as a span, which is only a view of the caller's memory, so they are
        // copied for the checks made after the call.
        this->args.assign(args.begin(), args.end());
        return answer;
    }
    std::vector<lua::Value> answer;
    std::vector<lua::Value> args;
    Journal calls;
};

// The raw notice goes to Lua, which has to answer with exactly two values, a player and a whole
// number. A good answer adds a support entry, turns the ships over to the rival side and starts
// their preload. Other answers change nothing, and each of them except an empty one is logged.
TEST_F(GameProxyNoticesTest, AGuildReinforcementTakesExactlyAPlayerAndAnIntegerFromLua) {
    lua::State lua;
    InstallBattleLua(lua);
    auto player = std::make_shared<Player>();
    player->uniqueId = 42;
    player->camp = 3;
    auto ship = std::make_shared<SpaceshipData>();
    ship->objectTag = "Client";
    player->AddSpaceshipData(ship);
    const lua::Value held = lua.Wrap(player);
    // Each case except the empty answer uses this value as the player, so its type is settled
    // before any of them runs.
    ASSERT_EQ(held.GetType(), lua::Type::Userdata);

    struct Case {
        const char* name;
        std::vector<lua::Value> answer;
        bool added;
        // An empty answer is not an error: nothing is added and nothing is logged. The remaining
        // bad answers each need the error line. 45.0 passes because it is a whole number, 4.5 does
        // not, and 1e12 is beyond the range of a 32-bit integer.
        bool errorLine;
    };
    const Case cases[] = {
        {"a player and an integer", {held, 45}, true, false},
        {"a player and an integral number", {held, 45.0}, true, false},
        {"a fraction", {held, 4.5}, false, true},
        {"the player alone", {held}, false, true},
        {"swapped", {45, held}, false, true},
        {"three values", {held, 45, 1}, false, true},
        {"a number out of range", {held, 1e12}, false, true},
        {"no Lua game yet", {}, false, false},
    };
    LuaDouble luaDouble;
    // The host keeps a pointer to this local object, so it is set back to null at the end of the
    // test, before the object goes out of scope.
    Network::NetworkHost::SetLuaCaller(&luaDouble);
    // The content does not matter to the test; what counts is that Lua receives exactly these
    // bytes.
    const std::vector<std::uint8_t> body{8, 1, 16, 2};
    for (const Case& c : cases) {
        Run(BattleState::GVG);
        luaDouble.answer = c.answer;
        const std::vector<std::shared_ptr<SpaceshipData>>* preloaded = nullptr;
        // Keeps the address of the list instead of its content. The later comparison with
        // &player->Spaceships() therefore shows that the player's own list is preloaded, and a
        // null shows that no preload was started.
        hook::Scoped<&GameManager::PreloadSpaceships> preload(
            [&](GameManager*, const std::vector<std::shared_ptr<SpaceshipData>>* s) { preloaded = s; });
        auto reader = std::make_unique<BufferReader>(60599);
        reader->Load(body);
        CNetRecvMsg msg(60599, std::move(reader));
        log::Capture capture;
        GameProxy::Instance().Broadcast(FightNotices::GVG_NOTICE_NEW_SUPPORT, &msg);
        EXPECT_EQ(luaDouble.calls, (Journal{"FightHandle.ConvertGvgPlayer"})) << c.name;
        ASSERT_EQ(luaDouble.args.size(), 1u) << c.name;
        const lua::Bytes sent = luaDouble.args[0].AsBytes();
        EXPECT_EQ(std::vector<std::uint8_t>(sent.begin(), sent.end()), body) << c.name;
        EXPECT_EQ(capture.Contains("GameProxy.onGvgNewSupportCallback : expected a Player and an integer"), c.errorLine)
            << c.name;
        if (c.added) {
            ASSERT_EQ(data.rivalrySupportDatas.size(), 1u) << c.name;
            // The number from Lua becomes the playing time. The ship began as "Client" without an
            // owner set by the test, and now has to carry "Rivalry", the player id 42 and the camp
            // 3.
            const SupportData& support = *data.rivalrySupportDatas[0];
            EXPECT_EQ(support.player, player) << c.name;
            EXPECT_EQ(support.playingTime, 45) << c.name;
            EXPECT_EQ(support.overNumber, 0) << c.name;
            EXPECT_EQ(ship->objectTag, "Rivalry") << c.name;
            EXPECT_EQ(ship->playerId, 42) << c.name;
            EXPECT_EQ(ship->playerCamp, 3) << c.name;
            EXPECT_EQ(preloaded, &player->Spaceships()) << c.name;
        } else {
            EXPECT_TRUE(data.rivalrySupportDatas.empty()) << c.name;
            EXPECT_EQ(preloaded, nullptr) << c.name;
        }
        // The player and the ship are shared by all cases, so the tag is put back. Otherwise a
        // later case would start with a ship already turned to the rival side.
        ship->objectTag = "Client";
        luaDouble.calls.clear();
        luaDouble.args.clear();
        data.rivalrySupportDatas.clear();
        Reset();
    }
    Idle();
    auto reader = std::make_unique<BufferReader>(60599);
    CNetRecvMsg msg(60599, std::move(reader));
    GameProxy::Instance().Broadcast(FightNotices::GVG_NOTICE_NEW_SUPPORT, &msg);
    EXPECT_TRUE(luaDouble.calls.empty()) << "no battle: Lua is not asked";
    Network::NetworkHost::SetLuaCaller(nullptr);
}

// Both boss notices have to behave alike: the hit points are set to the value sent, then the
// damage state is refreshed for that ship alone.
TEST_F(GameProxyNoticesTest, BossInfoSetsHitPointsAndRefreshesTheDamageState) {
    using Apply = std::function<void(const std::vector<MBossInfo>&)>;
    const std::pair<const char*, Apply> handlers[] = {
        {"corps boss",
         [this](const std::vector<MBossInfo>& infos) {
             S2CNoticeCorpstBossInfo m;
             m.infos.assign(infos.begin(), infos.end());
             Send(FightNotices::PGB_NOTICE_CORPSBOSSINFO, m);
         }},
        {"route boss",
         [this](const std::vector<MBossInfo>& infos) {
             S2CNoticeThreatBossInfo m;
             m.infos.assign(infos.begin(), infos.end());
             Send(FightNotices::ROUTE_NOTICE_BOSSINFO, m);
         }},
    };
    for (const auto& [name, apply] : handlers) {
        Run(BattleState::PGB);
        Core* boss = Ship(2, "Rivalry");
        Core* other = Ship(3, "Rivalry");
        // A damage of 0 takes nothing off and only brings the damage state up to date with the new
        // hit points. The expected line "ApplyDamage 2 0 0" is ship 2, damage 0, part 0.
        hook::Scoped<&Core::ApplyDamage> damage([this](Core* c, std::int32_t d, SpaceshipPart part) {
            journal.push_back("ApplyDamage " + Of(c) + " " + Of(d) + " " + Of(static_cast<std::int32_t>(part)));
        });
        MBossInfo hit;
        // Bosses are named by unique id, not by index: 9002 is ship 2 of this battle. The id 12345
        // belongs to no ship, so that entry is skipped while the one before it still counts.
        hit.shipId = 9002;
        hit.hp = 400;
        MBossInfo missing;
        missing.shipId = 12345;
        missing.hp = 1;
        apply({hit, missing});
        EXPECT_EQ(boss->Data()->curHp(), 400) << name;
        // Ship 3 is not in the notice and keeps its full 1000, so the hit points were not handed
        // to every rival ship.
        EXPECT_EQ(other->Data()->curHp(), 1000) << name;
        EXPECT_EQ(journal, (Journal{"ApplyDamage 2 0 0"})) << name;
        Reset();
        Idle();
        apply({hit});
        EXPECT_TRUE(journal.empty()) << name << " (no battle)";
        Reset();
    }
}

// A name is first cut to the allowed length and then escaped. "[b]Bob" is cut to the five
// characters "[b]Bo", and its opening bracket becomes "[[]", which gives "-300([[]b]Bo)". Escaping
// first would use up the length on the added characters.
TEST_F(GameProxyNoticesTest, BossDamageListsOtherPlayersWithTheirNamesMadeSafe) {
    // This setting belongs to the host singleton, so BattleHost::Reset() at the end takes it back
    // for the tests that follow.
    BattleHost::Instance().killLineNameLength = 5;
    struct Case {
        const char* name;
        std::function<void(const std::vector<MPlayerToBossDamage>&)> send;
        // With only the own player in the list, the corps and route notices still send an empty
        // list to the screen. The boss player notice sends nothing at all.
        bool withOthers;
        Journal journal;
    };
    // The three notices are separate record types with the same damage list. Wrapping each in a
    // function with one signature lets a single loop feed them the same players.
    const auto corps = [](const std::vector<MPlayerToBossDamage>& list) {
        S2CNoticeCorpsBossDamage m;
        m.damageList.assign(list.begin(), list.end());
        Send(FightNotices::PGB_NOTICE_CORPSBOSSDAMAGE, m);
    };
    const auto route = [](const std::vector<MPlayerToBossDamage>& list) {
        S2CNoticeThreatBossDamage m;
        m.damageList.assign(list.begin(), list.end());
        Send(FightNotices::ROUTE_NOTICE_BOSSDAMAGE, m);
    };
    const auto player = [](const std::vector<MPlayerToBossDamage>& list) {
        S2CNoticeBossPlayerDamage m;
        m.damageList.assign(list.begin(), list.end());
        Send(FightNotices::NOTICE_BOSS_PLAYER_DAMAGE, m);
    };
    const std::string lines = "{'-300([[]b]Bo)' '-20({1})' '-7(Ünïcö)'}";
    const Case cases[] = {
        {"corps", corps, true, {"Logic_2_UI_Refresh_BossDamage state 13 " + lines}},
        {"corps, only the own player", corps, false, {"Logic_2_UI_Refresh_BossDamage state 13 {}"}},
        {"route", route, true, {"Logic_2_UI_Refresh_BossDamage state 18 " + lines}},
        {"route, only the own player", route, false, {"Logic_2_UI_Refresh_BossDamage state 18 {}"}},
        {"boss player, in the battle's type", player, true, {"Logic_2_UI_Refresh_BossDamage state 11 " + lines}},
        {"boss player, only the own player", player, false, {}},
    };
    for (const Case& c : cases) {
        data.clientId = 1;
        // The battle is PVM in all the cases. States 13 and 18 in the expected lines therefore
        // come from the corps and route handlers themselves, and only the boss player notice
        // passes on the type of the running battle, 11.
        Run(BattleState::PVM);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BOSSDAMAGE);
        std::vector<MPlayerToBossDamage> list;
        const auto add = [&list](std::int64_t id, const char* name, std::int32_t damage) {
            MPlayerToBossDamage& d = list.emplace_back();
            d.playerId = id;
            d.playerName = std::string(name);
            d.damage = damage;
        };
        // This is the client's own id, so the entry must not appear in any expected line.
        add(1, "me", 5);
        if (c.withOthers) {
            add(7, "[b]Bob", 300);
            add(8, "{1}", 20);         // a pattern in a name stays text
            add(9, "Ünïcödé name", 7); // cut by characters, not bytes
        }
        c.send(list);
        EXPECT_EQ(journal, c.journal) << c.name;
        Unlisten();
        Reset();
    }
    BattleHost::Reset();
}

// In a duel, news about a player of the own side goes to the duel screen as a record; in the other
// cases it becomes a battle log line. Going offline is then passed to the processer. Coming back
// in PVP or GVG makes a master give up the ships through SetMaster(false).
TEST_F(GameProxyNoticesTest, PlayersGoingOffAndOnLineReachTheLogOrTheDuelScreen) {
    struct Case {
        const char* name;
        BattleState state;
        bool online;
        std::int32_t camp;
        Journal journal;
    };
    // The expected text is built from the same text table the game uses, so a change of wording
    // does not break the test. The name goes in already escaped, which is the form the log line
    // has to contain.
    const std::string off =
        Network::FormatPositional(FightRuntimes::Text().PlayerOffLine, std::array<std::string, 1>{"[[]b]x"});
    const std::string on =
        Network::FormatPositional(FightRuntimes::Text().PlayerOnline, std::array<std::string, 1>{"[[]b]x"});
    // The own camp is 1.
    const Case cases[] = {
        {"DUEL, own side off",
         BattleState::DUEL,
         false,
         1,
         {"PVP_NOTICE_PLAYER_OFF_LINE record '[b]x'", "CallbackPlayerOffline"}},
        {"DUEL, other side off",
         BattleState::DUEL,
         false,
         2,
         {"Logic_2_UI_Refresh_BattleLog '" + off + "' 0", "CallbackPlayerOffline"}},
        {"PVP, own side off",
         BattleState::PVP,
         false,
         1,
         {"Logic_2_UI_Refresh_BattleLog '" + off + "' 0", "CallbackPlayerOffline"}},
        {"DUEL, own side on", BattleState::DUEL, true, 1, {"PVP_NOTICE_PLAYER_ON_LINE record '[b]x'"}},
        {"PVP, on: the master gives the ships back",
         BattleState::PVP,
         true,
         2,
         {"Logic_2_UI_Refresh_BattleLog '" + on + "' 0", "SetMaster false"}},
        {"GVG, on", BattleState::GVG, true, 1, {"Logic_2_UI_Refresh_BattleLog '" + on + "' 0", "SetMaster false"}},
        {"WOLF, on: not a two-side battle",
         BattleState::WOLF,
         true,
         2,
         {"Logic_2_UI_Refresh_BattleLog '" + on + "' 0"}},
    };
    for (const Case& c : cases) {
        data.clientCamp = 1;
        // Being the master is what makes the return of a player matter here: the "SetMaster false"
        // lines can only be seen when there is something to give back.
        data.isMaster = true;
        Run(c.state);
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG);
        Listen(FIGHT_MESSAGE::PVP_NOTICE_PLAYER_OFF_LINE);
        Listen(FIGHT_MESSAGE::PVP_NOTICE_PLAYER_ON_LINE);
        if (c.online) {
            S2CNoticeReconnectPvP m;
            m.playerName = std::string("[b]x");
            m.camp = c.camp;
            Send(FightNotices::PVP_NOTICE_PLAYERONLINE, m);
        } else {
            S2CNoticeOfflinePvP m;
            m.playerName = std::string("[b]x");
            m.camp = c.camp;
            Send(FightNotices::PVP_NOTICE_PLAYEROFFLINE, m);
        }
        EXPECT_EQ(journal, c.journal) << c.name;
        // The proxy tells the processer to change the role and leaves the flag in the battle data
        // alone. The recorder only writes the call down, so the flag has to be still true.
        EXPECT_TRUE(data.isMaster) << c.name << ": the flag itself stays";
        Unlisten();
        Reset();
    }
}

// The break suspends time. The returning connection then sends the reconnect request, and in PVP
// and PVE it restores time just before that. DUEL and WOLF restore it only after the server's
// answer has been passed to the processer.
TEST_F(GameProxyNoticesTest, ABreakStopsBattleTimeUntilTheModeMayResume) {
    struct Case {
        const char* name;
        BattleState state;
        bool guide;
        // Only a guided battle that stood at 0 gets 0 back. A battle that is not guided goes back
        // to 1.0 even from 0, and a guided one that ran at 2.0 also goes back to 1.0, not to its
        // old speed.
        float scaleAtBreak; // what suspending answers, and the clock's scale after it
        Journal journal;
    };
    const Case cases[] = {
        {"PVP resumes on the connection",
         BattleState::PVP,
         false,
         1.0f,
         {"Suspend", "Restore 1.0", "RequestReconnect", "CallbackReconnect 7"}},
        {"DUEL waits for the server's answer",
         BattleState::DUEL,
         false,
         1.0f,
         {"Suspend", "RequestReconnect", "CallbackReconnect 7", "Restore 1.0"}},
        {"WOLF waits for the server's answer",
         BattleState::WOLF,
         false,
         1.0f,
         {"Suspend", "RequestReconnect", "CallbackReconnect 7", "Restore 1.0"}},
        {"a paused guided battle stays paused",
         BattleState::PVE,
         true,
         0.0f,
         {"Suspend", "Restore 0.0", "RequestReconnect", "CallbackReconnect 7"}},
        {"a paused battle that is not guided resumes",
         BattleState::PVE,
         false,
         0.0f,
         {"Suspend", "Restore 1.0", "RequestReconnect", "CallbackReconnect 7"}},
        {"a running guided battle resumes",
         BattleState::PVE,
         true,
         2.0f,
         {"Suspend", "Restore 1.0", "RequestReconnect", "CallbackReconnect 7"}},
    };
    for (const Case& c : cases) {
        data.isGuide = c.guide;
        Run(c.state);
        // Stops the clock as a suspend would and answers with the scale of the case, so each case
        // can choose the earlier speed without driving the real clock there.
        hook::Scoped<&GameProxy::LogicRequestSuspendTime> suspend([this, &c](GameProxy*) {
            journal.push_back("Suspend");
            FightTime::timeScale = 0.0f;
            return c.scaleAtBreak;
        });
        // The restore is only written down, so the clock stays at 0 for the rest of the round.
        // That is why the time scale is set back to 1 by hand after the check.
        hook::Scoped<&GameProxy::LogicRequestRestoreTime> restore(
            [this](GameProxy*, float scale) { journal.push_back("Restore " + Of(scale)); });
        // The connection events go out on the global bus and carry no record. The server's answer
        // below is an ordinary notice and goes through the proxy.
        auto& bus = events::EventBus::Instance();
        bus.Broadcast(Network::NetworkDefine::BATTLE_BROKENCONNECT);
        bus.Broadcast(Network::NetworkDefine::BATTLE_RECONNECT);
        S2CReconnect answer;
        answer.time = 7;
        Send(FightNotices::SINGLE_RECONNECT, answer);
        EXPECT_EQ(journal, c.journal) << c.name;
        FightTime::timeScale = 1.0f;
        Reset();
        data.isGuide = false;
    }
    // Without a battle none of the three steps may reach the processer, not even the request to
    // reconnect.
    Idle();
    events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_BROKENCONNECT);
    events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_RECONNECT);
    Send(FightNotices::SINGLE_RECONNECT, S2CReconnect{});
    EXPECT_TRUE(journal.empty()) << "no battle";
}

TEST_F(GameProxyNoticesTest, EmojisGoToTheScreenByName) {
    struct Case {
        std::int32_t id;
        const char* text;
    };
    // Id 0 gives an empty text, and an id without a name, such as 9000, falls back to its number
    // as text. The screen gets its broadcast in both cases.
    const Case cases[] = {{0, ""}, {8001, "Sad"}, {8002, "Angry"}, {8003, "Praise"}, {8004, "Happy"}, {9000, "9000"}};
    // One battle and one listener serve all ids, so the journal is cleared after each of them. The
    // broadcast to the screen has to come before the processer's call.
    Run(BattleState::PVP);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_PLAY_EMOJI);
    for (const Case& c : cases) {
        S2CPlayEmoji m;
        m.emojiId = c.id;
        m.playerId = 77;
        Send(FightNotices::SINGLE_PLAY_EMOJI, m);
        EXPECT_EQ(journal,
                  (Journal{"Logic_2_UI_Play_Emoji '" + std::string(c.text) + "'", "CallbackPlayEmoji " + Of(c.id)}))
            << c.id;
        journal.clear();
    }
}

// Only a finite direction other than zero turns the ship, and its length does not matter: {0, 0,
// -3} ends as {0, 0, -1}. A zero or missing direction is ignored silently, and a non-finite one is
// ignored with an error line.
TEST_F(GameProxyNoticesTest, AShipLocationTurnsTheShipToAFiniteDirection) {
    struct Case {
        const char* name;
        bool withDirection;
        engine::Vector3 direction;
        engine::Vector3 forward; // afterwards; the ship starts facing -X, away from the world's forward
        bool errorLine;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"turned", true, {1, 0, 0}, {1, 0, 0}, false},         {"not unit length", true, {0, 0, -3}, {0, 0, -1}, false},
        {"no direction", false, {1, 0, 0}, {-1, 0, 0}, false}, {"zero", true, {0, 0, 0}, {-1, 0, 0}, false},
        {"non-finite", true, {inf, 0, 0}, {-1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        Run(BattleState::PVP);
        Core* ship = Ship(1, "Client");
        // The start differs from the directions sent and from the world's forward, so both a wrong
        // turn and a reset to the default would show up as a change.
        ship->transform()->SetForward({-1, 0, 0});
        S2CNoticeShipLocation m;
        m.shipIndex = 1;
        if (c.withDirection) {
            // mut() gives write access to the direction and makes it part of the record. Without
            // this call the notice has no direction, which is the "no direction" case.
            MDirection& d = m.direction.mut();
            d.rotationX = c.direction.x;
            d.rotationY = c.direction.y;
            d.rotationZ = c.direction.z;
        }
        log::Capture capture;
        Send(FightNotices::SINGLE_SHIP_LOCATION, m);
        EXPECT_TRUE(ship->transform()->forward() == c.forward) << c.name;
        EXPECT_EQ(capture.Contains("GameProxy.onShipLocationCallback : non-finite direction"), c.errorLine) << c.name;
        Reset();
    }
    Run(BattleState::PVP);
    Core* ship = Ship(1, "Client");
    ship->transform()->SetForward({-1, 0, 0});
    // The ship is still in the scene and can be found by its index. The direction sent is a good
    // one, so only the missing battle keeps the ship from turning.
    IdleWithScene();
    S2CNoticeShipLocation m;
    m.shipIndex = 1;
    m.direction.mut().rotationX = 1;
    Send(FightNotices::SINGLE_SHIP_LOCATION, m);
    EXPECT_TRUE(ship->transform()->forward() == engine::Vector3(-1, 0, 0)) << "no battle, the scene bound";
}

// The hint is shown or hidden first, then the processer is told. The device has to be a tactic one
// on the ship named; a common device or an unknown ship ends the handling without a hint and
// without a call.
TEST_F(GameProxyNoticesTest, AimingNoticesShowTheHintOfAFoundTacticDevice) {
    struct Case {
        const char* name;
        bool ready;
        // Both are unique ids, whereas the journal writes the ship's index: the notice says 9001
        // and the lines say 1.
        std::int64_t shipId, deviceId;
        Journal journal;
        bool running = true; // else the battle is over, its scene still bound
    };
    // Ship 1 (unique id 9001) carries tactic 88 and common 77.
    const Case cases[] = {
        {"ready", true, 9001, 88, {"Hint true 1 88", "CallbackReadyReleaseSkill 1 88"}},
        {"cancel", false, 9001, 88, {"Hint false 1 88", "CallbackCancelReleaseSkill 1 88"}},
        {"not a tactic", true, 9001, 77, {}},
        {"no such ship", false, 9005, 88, {}},
        {"ready, no battle", true, 9001, 88, {}, false},
        {"cancel, no battle", false, 9001, 88, {}, false},
    };
    for (const Case& c : cases) {
        Run(BattleState::PVP);
        Ship(1, "Client", {}, {Device(DeviceType::Common, 77), Device(DeviceType::Tactical, 88)});
        if (!c.running) {
            IdleWithScene();
        }
        hook::Scoped<&GameProxy::NoticeHintSkill> hint(
            [this](GameProxy*, bool sync, bool show, Core* core, DeviceData* d) {
                // The hint comes from a notice of the server, so it has to be raised with sync off
                // for showing as well as for hiding.
                EXPECT_FALSE(sync);
                journal.push_back("Hint " + Of(show) + " " + Of(core) + " " + Of(d->Skill()->uniqueId));
            });
        if (c.ready) {
            S2CPvPNoticeReadyReleaseSkill m;
            m.shipId = c.shipId;
            m.deviceId = c.deviceId;
            Send(FightNotices::PVP_NOTICE_READY_RELEASESKILL, m);
        } else {
            S2CPvPNoticeCancelReleaseSkill m;
            m.shipId = c.shipId;
            m.deviceId = c.deviceId;
            Send(FightNotices::PVP_NOTICE_CANCEL_RELEASESKILL, m);
        }
        EXPECT_EQ(journal, c.journal) << c.name;
        Reset();
    }
}

// The prepare notice begins the game and the start notice starts the fight, each with one request.
// Without a battle neither request is made, but the device flush still writes its log line.
TEST_F(GameProxyNoticesTest, PhaseNoticesBeginAndStartTheBattleAndTheFlushLineAlwaysGoesOut) {
    Run(BattleState::PVP);
    // Both hooks stay in place to the end of the test, so the empty journals further down also
    // show that no phase request was made in those settings.
    hook::Scoped<&GameProxy::LogicRequestBeginGame> begin([this](GameProxy*) { journal.push_back("Begin"); });
    hook::Scoped<&GameProxy::LogicRequestStartGame> start([this](GameProxy*) { journal.push_back("Start"); });
    Send(FightNotices::PVP_NOTICE_PREPARE, S2CPvPNoticePrepare{});
    Send(FightNotices::PVP_NOTICE_STARTFIGHT, S2CPvPNoticeStartFight{});
    EXPECT_EQ(journal, (Journal{"Begin", "Start"}));
    // The automatic guild battle keeps its own formation.
    journal.clear();
    Reset();
    // The fight type is set before the battle starts. Together with GVG it makes the formation
    // notice stop at the proxy, although the same empty notice is passed on in a PVE battle.
    data.fightType = FightData::FightTypeEnum::Auto;
    Run(BattleState::GVG);
    Send(FightNotices::PVP_NOTICE_FORMATION, S2CPvPNoticeFormation{});
    EXPECT_TRUE(journal.empty());
    Reset();
    Idle();
    // Opened before the notices, because the flush line is looked for in the log while the journal
    // has to stay empty.
    log::Capture capture;
    Send(FightNotices::PVP_NOTICE_PREPARE, S2CPvPNoticePrepare{});
    Send(FightNotices::PVP_NOTICE_STARTFIGHT, S2CPvPNoticeStartFight{});
    Send(FightNotices::PVP_DEVICE_FLUSH, S2CDeviceInfoFlush{});
    EXPECT_TRUE(journal.empty()) << "no battle";
    EXPECT_TRUE(capture.Contains("onDeviceFlushCallback"));
    Run(BattleState::PVP);
    IdleWithScene();
    Send(FightNotices::PVP_NOTICE_PREPARE, S2CPvPNoticePrepare{});
    Send(FightNotices::PVP_NOTICE_STARTFIGHT, S2CPvPNoticeStartFight{});
    EXPECT_TRUE(journal.empty()) << "no battle, the scene bound";
}

} // namespace
} // namespace vor::test
