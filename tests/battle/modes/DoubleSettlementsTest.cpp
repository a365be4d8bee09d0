// The Duel, Wolf and WTF modes: their settlements, the Lua retreat and wave panels whose
// choices arrive once, the reconnect room types and which notices still act afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/modes/DuelProcesser.h"
#include "battle/modes/WTFProcesser.h"
#include "battle/modes/WolfProcesser.h"
#include "net/NetworkHost.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// The Lua game as the panels see it: the calls it received and the callbacks it was handed.
class FakeLua final : public Network::ILuaCaller {
public:
    // The arguments are copied out of the span, which is only a view, so a test can read them
    // after the call has returned.
    struct Call {
        std::string module, function;
        std::vector<lua::Value> args;
    };
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        calls.push_back({std::string(module), std::string(function), {args.begin(), args.end()}});
    }
    // A callback reaches Lua as its index in `callbacks`. Entries are not removed, so an index
    // stays valid for the whole test, even after `calls` is cleared.
    lua::Value MakeCallback(std::function<void()> callback) override {
        callbacks.push_back(std::move(callback));
        return lua::Value(static_cast<std::int64_t>(callbacks.size() - 1));
    }
    // The player picks the n-th of the last opening's `choices` callbacks (its last arguments).
    void Choose(std::size_t n) {
        const std::vector<lua::Value>& args = calls.back().args;
        callbacks.at(static_cast<std::size_t>(args.at(args.size() - choices + n).AsInteger()))();
    }
    std::vector<Call> calls;
    std::vector<std::function<void()>> callbacks;
    std::size_t choices = 0;
};

class SettlementsTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        Network::NetworkHost::SetLuaCaller(&lua);
    }
    void TearDown() override {
        // The caller is a raw pointer to a member of this fixture, so it is taken back before the
        // fixture is destroyed.
        Network::NetworkHost::SetLuaCaller(nullptr);
        ModesTest::TearDown();
    }
    // Builds client 1's player with two ships of damage 120 and 30, then starts the mode. The
    // player list is assigned, not appended to, so a loop can call this again and still settle one
    // member. The result is null if the mode is not a DoubleProcesser.
    DoubleProcesser* Mode(BattleState state) {
        data.clientId = 1;
        auto self = std::make_shared<Player>();
        self->uniqueId = 1;
        auto ship = std::make_shared<SpaceshipData>();
        ship->totalDamage = 120;
        self->AddSpaceshipData(ship);
        auto ship2 = std::make_shared<SpaceshipData>();
        ship2->totalDamage = 30;
        self->AddSpaceshipData(ship2);
        data.oneSelfDatas = {self};
        Start(state, true);
        return dynamic_cast<DoubleProcesser*>(GameProxy::Instance().Processer());
    }
    // Finds the first settlement of the three modes: 440023 for the duel, 430011 for Wolf, 60804
    // for WTF. Null means none was sent, which the Wolf test uses to see that the panel is
    // awaited. The pointer goes stale when `sends.sent` changes.
    const Sent* Settlement() const {
        for (const Sent& s : sends.sent) {
            const int code = static_cast<int>(s.code);
            if (code == 440023 || code == 430011 || code == 60804) {
                return &s;
            }
        }
        return nullptr;
    }

    FakeLua lua;
    // Declared before the hook that counts into it, so it is initialised earlier and destroyed
    // later. The same holds for `wave` and its hook.
    int endGames = 0;
    hook::Scoped<&GameProxy::OnReqeustEndGame> m_end{[this](GameProxy*) { ++endGames; }};
    std::int32_t wave = 0;
    hook::Scoped<&GameProxy::LogicRequestCurrentWave> m_wave{[this](GameProxy*) { return wave; }};
};

TEST_F(SettlementsTest, DuelReportsADrawWhileBothSidesHaveShips) {
    struct Case {
        std::int32_t rivalsDestroyed, ownDestroyed;
        bool result, normal;
        std::int32_t sent, runAway;
    };
    // With two ships a side, losing one of its own leaves 2 against 1, so a reported win still
    // goes out as 2, the draw. Losing both sends 0, and destroying both rivals sends 1. The middle
    // row ends abnormally, which sets runAway.
    for (const Case c : {Case{0, 1, true, true, 2, 0}, Case{0, 2, false, false, 0, 1}, Case{2, 0, true, true, 1, 0}}) {
        sends.sent.clear();
        data.total_RivalrySpaceship_InWar = 2;
        data.total_OneSelfSpaceship_InWar = 2;
        data.destroyed_RivalrySpaceship_InWar = c.rivalsDestroyed;
        data.destroyed_OneSelfSpaceship_InWar = c.ownDestroyed;
        data.realPlayingTime = 95;
        DoubleProcesser* p = Mode(BattleState::DUEL);
        p->RequestEndBattle(c.result, c.normal);
        EXPECT_TRUE(p->isEndBattle);
        const Sent* s = Settlement();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(static_cast<int>(s->code), 440023);
        EXPECT_TRUE(s->isReSend);
        EXPECT_FALSE(s->isWaiting);
        const auto& msg = std::any_cast<const C2S2V2Settlement&>(s->record);
        EXPECT_EQ(msg.result, c.sent) << c.rivalsDestroyed << c.ownDestroyed;
        EXPECT_EQ(msg.time, 95);
        EXPECT_EQ(msg.runAway, c.runAway);
        ASSERT_EQ(msg.member.size(), 1u);
        EXPECT_EQ(msg.member[0].playerId, 1);
        EXPECT_EQ(msg.member[0].damage, 150) << "the player's ships summed";
        // Each pass starts a battle of its own, so this one is unbound first.
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SettlementsTest, WolfSettlesByRetreatOrTimeoutThroughTheWavePanel) {
    struct Case {
        const char* name;
        std::int32_t wave;
        bool retreat;         // the player retreats first, choosing force (0) or settle (1)
        std::size_t retreatChoice;
        bool timeout;
        std::size_t panelChoice; // the timeout panel's choice when it opens
        bool result, normal;
        std::int32_t sentResult, mark, runAway, type;
        bool timeoutPanel;
    };
    // From wave 1 on the result sent is 1 even for a loss; in wave 0 it follows the battle's
    // result. The mark is the wave, plus one for a win settled without the timeout panel (wave 2
    // gives 3). runAway is set when the end is not normal. The type is 2 for a forced retreat, 1
    // for a settled one, 4 for giving up on timeout, 5 for settling then, and 0 without a choice.
    const Case cases[] = {
        {"retreat in wave 3 with force", 3, true, 0, false, 0, false, false, 1, 3, 1, 2, false},
        {"timeout in wave 0, give up", 0, false, 0, true, 0, true, true, 1, 0, 0, 4, true},
        {"timeout in wave 0 lost, give up", 0, false, 0, true, 0, false, true, 0, 0, 0, 4, true},
        {"timeout in wave 2, settle", 2, false, 0, true, 1, false, true, 1, 2, 0, 5, true},
        {"timeout in wave 2, the third choice settles too", 2, false, 0, true, 2, false, true, 1, 2, 0, 5, true},
        {"in time, no retreat: settles at once", 2, false, 0, false, 0, true, true, 1, 3, 0, 0, false},
        {"lost in wave 1 after a retreat: result 1 from wave 1", 1, true, 1, false, 0, false, true, 1, 1, 0, 1, false},
        {"timeout after a retreat choice settles at once", 1, true, 1, true, 0, true, false, 1, 2, 1, 1, false},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        lua.calls.clear();
        wave = c.wave;
        data.totalPlayingTime = 300;
        // curPlayingTime is the time left: 0 is the timeout and reports 300 seconds, while 120
        // left reports 300 - 120 = 180.
        data.curPlayingTime = c.timeout ? 0 : 120;
        DoubleProcesser* p = Mode(BattleState::WOLF);
        // The retreat choice asks for the end of the game, which the hook counts, and the test
        // then ends the battle itself. The mode has to remember the choice until then, because it
        // decides the settlement's type.
        if (c.retreat) {
            p->RequestForceExit();
            ASSERT_EQ(lua.calls.size(), 1u) << c.name;
            EXPECT_EQ(lua.calls[0].module, "PVECtrl");
            EXPECT_EQ(lua.calls[0].function, "OpenWaveRewardPanelWhenFight");
            EXPECT_EQ(lua.calls[0].args.at(0).AsInteger(), c.wave);
            lua.choices = 2;
            lua.Choose(c.retreatChoice);
            EXPECT_EQ(endGames, 1) << c.name;
            endGames = 0;
        }
        p->RequestEndBattle(c.result, c.normal);
        EXPECT_TRUE(p->isEndBattle) << c.name;
        if (c.timeoutPanel) {
            // The battle already counts as ended here, although its settlement is held back until
            // a choice arrives.
            EXPECT_EQ(Settlement(), nullptr) << c.name << ": waits for the panel";
            ASSERT_EQ(lua.calls.size(), 1u);
            EXPECT_EQ(lua.calls.back().module, "PVECtrl");
            EXPECT_EQ(lua.calls.back().function, "OpenWaveRewardPanelWhenFight");
            EXPECT_EQ(lua.calls.back().args.size(), 4u) << "the wave and three callbacks";
            EXPECT_EQ(lua.calls.back().args.at(0).AsInteger(), c.wave) << c.name;
            lua.choices = 3;
            lua.Choose(c.panelChoice);
        } else {
            // After a retreat the one recorded call is the retreat panel; a second would mean that
            // the timeout had opened another.
            EXPECT_EQ(lua.calls.size(), c.retreat ? 1u : 0u) << c.name << ": no timeout panel";
        }
        const Sent* s = Settlement();
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(static_cast<int>(s->code), 430011);
        EXPECT_TRUE(s->isReSend);
        const auto& msg = std::any_cast<const C2SWolfSettlement&>(s->record);
        EXPECT_EQ(msg.result, c.sentResult) << c.name;
        EXPECT_EQ(msg.mark, c.mark) << c.name;
        EXPECT_EQ(msg.runAway, c.runAway) << c.name;
        EXPECT_EQ(msg.type, c.type) << c.name;
        EXPECT_EQ(msg.time, c.timeout ? 300 : 180) << c.name;
        EXPECT_EQ(msg.member.size(), 1u);
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SettlementsTest, APanelAnswersOnceAndNothingWithoutLua) {
    wave = 2;
    data.totalPlayingTime = 300;
    data.curPlayingTime = 0;
    DoubleProcesser* p = Mode(BattleState::WOLF);
    p->RequestEndBattle(true, true);
    lua.choices = 3;
    lua.Choose(1);
    // Capturing starts after the first answer, so the message can come only from the two late
    // ones.
    log::Capture capture;
    // The panel's opening is still the last recorded call, so these reach the other callbacks of
    // the same opening.
    lua.Choose(0);
    lua.Choose(2);
    EXPECT_EQ(std::count_if(sends.sent.begin(), sends.sent.end(),
                            [](const Sent& s) { return static_cast<int>(s.code) == 430011; }),
              1)
        << "settled once";
    EXPECT_TRUE(capture.Contains("the panel has already been answered"));
    GameProxy::Instance().UnBinding();

    Network::NetworkHost::SetLuaCaller(nullptr); // before the Lua game starts
    DoubleProcesser* duel = Mode(BattleState::DUEL);
    duel->RequestForceExit();
    // The count also covers the Wolf part above: answering the timeout panel settles without
    // asking for the end of the game.
    EXPECT_EQ(endGames, 0) << "no panel, no end";
    Network::NetworkHost::SetLuaCaller(&lua);
    lua.calls.clear();
    duel->RequestForceExit();
    ASSERT_EQ(lua.calls.size(), 1u);
    EXPECT_EQ(lua.calls[0].module, "PVPCtrl");
    EXPECT_EQ(lua.calls[0].function, "OpenRetreatPanel");
    // The duel's panel offers a single choice, passed as its last argument.
    lua.choices = 1;
    lua.Choose(0);
    EXPECT_EQ(endGames, 1);
}

TEST_F(SettlementsTest, WTFReportsADrawOnTimeoutWithRivalsLeftAndKeepsActing) {
    struct Case {
        std::int32_t curPlayingTime;
        std::int32_t destroyed;
        bool result;
        std::int32_t sent;
        std::int32_t totalEnemy = 0; // the larger of it and the rival total counts
    };
    // At the timeout 3 - 1 = 2 rivals are left, so a win is sent as 2. With 40 seconds left a loss
    // stays 0. With all three destroyed the win is 1, but a totalEnemy of 5 leaves 5 - 3 = 2 and
    // makes it a draw again.
    for (const Case c : {Case{0, 1, true, 2}, Case{40, 1, false, 0}, Case{0, 3, true, 1}, Case{0, 3, true, 2, 5}}) {
        // The hook reads the current row by reference and is released at the end of the pass,
        // before the row is.
        hook::Scoped<&FightData::totalEnemy> enemies([&c](FightData*) { return c.totalEnemy; });
        sends.sent.clear();
        data.totalPlayingTime = 200;
        data.curPlayingTime = c.curPlayingTime;
        data.total_RivalrySpaceship_InWar = 3;
        data.destroyed_RivalrySpaceship_InWar = c.destroyed;
        DoubleProcesser* p = Mode(BattleState::WTF);
        Core* ship = Ship(1, "Client");
        p->RequestEndBattle(c.result, true);
        const Sent* s = Settlement();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(static_cast<int>(s->code), 60804);
        EXPECT_TRUE(s->isReSend);
        const auto& msg = std::any_cast<const C2SAgainstSettlement&>(s->record);
        EXPECT_EQ(msg.result, c.sent) << c.curPlayingTime << " " << c.destroyed;
        EXPECT_EQ(msg.time, 200 - c.curPlayingTime);
        // WTF leaves the end flag unset after settling, so the talent notice below still has an
        // effect.
        EXPECT_FALSE(p->isEndBattle);
        p->CallbackTriggerTalent(1, 1, ship, {}, {});
        EXPECT_EQ(calls.Talents(ship).size(), 1u) << "a talent notice still applies after WTF";
        // The recorder is emptied because the next pass expects exactly one talent again.
        calls.talents.clear();
        GameProxy::Instance().UnBinding();
    }
    // The counterpart: these two modes set the end flag, and the same notice is dropped.
    for (BattleState state : {BattleState::DUEL, BattleState::WOLF}) {
        // With time left Wolf settles at once instead of opening its timeout panel.
        data.curPlayingTime = 50;
        DoubleProcesser* p = Mode(state);
        Core* ship = Ship(1, "Client");
        p->RequestEndBattle(true, true);
        p->CallbackTriggerTalent(1, 1, ship, {}, {});
        EXPECT_TRUE(calls.Talents(ship).empty()) << static_cast<int>(state);
        GameProxy::Instance().UnBinding();
    }
}

} // namespace
} // namespace vor::test
