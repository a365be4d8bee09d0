// The one-side modes GVE (through its multi-player base), VVV, Military, MNV and PGB: what
// each sends, calls in Lua and refuses, settlements checked byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/modes/MNVProcesser.h"
#include "battle/modes/MilitaryProcesser.h"
#include "battle/modes/MultiProcesser.h"
#include "battle/modes/PGBProcesser.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/modes/VVVProcesser.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "net/NetworkHost.h"
#include "platform/lua/Value.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed serialization is reported without stopping the test, and whatever bytes were written
// still come back. Comparing these bytes checks every serialized field of a record at once.
template <class T> Bytes Encode(const T& record) {
    Bytes out;
    EXPECT_TRUE(Serialize(out, record));
    return out;
}

// The settlement and upload sends, as (command, isReSend, bytes).
struct Settled {
    int cmd;
    bool isReSend;
    Bytes bytes;
    bool operator==(const Settled&) const = default;
};

// Hooks four kinds of upload and settlement sends into settled and script calls into lua, so a
// test can compare what a mode did with an expected list.
class OneSideTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        LuaFighterCreator::Instance().UploadReplayData();
        Capture<C2SUploadCompetitionReport>();
        Capture<C2SCompetitionSettlement>();
        Capture<C2SManeuverSettlement>();
        Capture<C2SCorpsBossSettlement>();
    }
    void TearDown() override {
        // The capturing lambdas hold this, so the hooks have to go before the fixture does; a
        // later send would otherwise write into a destroyed vector.
        for (auto& c : m_clear) {
            c();
        }
        LuaFighterCreator::Instance().UploadReplayData();
        ReplayRecorder::Instance().Stop();
        ModesTest::TearDown();
    }
    template <class T> void Capture() {
        // Encodes during the call because the record is only a reference. All captures push into
        // the same vector, so settled keeps the order of sends across different record types.
        hook::Set<&Network::NetworkProxy::SendMessage<T>>(
            [this](Network::NetworkProxy*, CmdCode code, const T& record, bool, bool isReSend) {
                settled.push_back({static_cast<int>(code), isReSend, Encode(record)});
            });
        // Each T has its own SendMessage instantiation and so its own hook; the stored lambda
        // needs no captures because T already names which one to clear.
        m_clear.push_back([] { hook::Clear<&Network::NetworkProxy::SendMessage<T>>(); });
    }
    // Two own players' ships (one of them dead) with distinct values everywhere.
    void OwnShips() {
        for (int p = 0; p < 2; ++p) {
            auto player = std::make_shared<Player>();
            for (int s = 0; s < 2 - p; ++s) {
                auto ship = std::make_shared<SpaceshipData>();
                // Gives k = 1 and 2 for player 0's two ships and 11 for player 1's single ship.
                // Each field adds its own offset, so a value copied into the wrong field changes
                // the bytes. The ids, such as 5000000011, do not fit in 32 bits and would show a
                // truncation.
                const int k = 10 * p + s + 1;
                ship->uniqueId = 5000000000LL + k;
                ship->curBowLife = k + 1;
                ship->curPoopLife = k + 2;
                ship->curRightWingLife = k + 3;
                ship->curLeftWingLife = k + 4;
                ship->SetCurHp(p == 1 ? 0 : k + 5); // the second player's ship is dead
                ship->maxEnergy = 1000;
                ship->SetCurEnergy(k + 6);
                ship->totalDamage = k + 7;
                ship->maxHp = k + 8;
                ship->templateId = k + 9;
                player->AddSpaceshipData(ship);
            }
            data.oneSelfDatas.push_back(player);
        }
        // The settlements are expected to report 180 - 55 = 125 as their time.
        data.totalPlayingTime = 180;
        data.curPlayingTime = 55;
    }
    // Repeats the OwnShips values by hand instead of reading data, so a wrongly mapped field
    // cannot be wrong on both sides. The settlement records share these field names, which lets
    // one template fill them all.
    template <class T> static T Expected(bool won) {
        T msg;
        msg.result = won ? 1 : 0;
        msg.time = 125;
        // Player 0's ships come first, then player 1's, since the order of entries is part of the
        // bytes. The dead ship, 11, is still listed.
        for (int k : {1, 2, 11}) {
            MBattleDamage& d = msg.damages.emplace_back();
            d.shipId = 5000000000LL + k;
            d.bowLife = k + 1;
            d.poopLife = k + 2;
            d.rightWingLife = k + 3;
            d.leftWingLife = k + 4;
            d.coreLife = k == 11 ? 0 : k + 5;
            d.energy = k + 6;
            d.damage = k + 7;
            d.maxHp = k + 8;
            d.shipTypeId = k + 9;
        }
        return msg;
    }

    std::vector<Settled> settled;
    std::vector<std::string> lua;
    // Notes module and function joined by a dot and reports success; the arguments are not
    // checked. Declared after lua, so it is destroyed first and cannot write to a dead vector.
    hook::Scoped<&Network::NetworkHost::CallMethod> luaCalls{
        [this](std::string_view module, std::string_view function, std::initializer_list<lua::Value>) {
            lua.push_back(std::string(module) + "." + std::string(function));
            return true;
        }};

private:
    std::vector<std::function<void()>> m_clear;
};

TEST_F(OneSideTest, TheMultiPlayerModeIsNetworkedAndNotInterruptedWhateverItsDescription) {
    for (bool networked : {false, true}) {
        Start(BattleState::GVE, networked);
        auto* p = Mode<MultiProcesser>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsNetWork());
        EXPECT_FALSE(p->IsInterrupt());
        p->SetInterrupt(true);
        EXPECT_TRUE(p->IsInterrupt()) << "a later SetInterrupt still applies";
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(OneSideTest, VvvShipShotsFireLocallyWithTheirCooldownAndEnergy) {
    struct Case {
        const char* name;
        float isCoolTime;
        bool interrupted;
        float cd;
        float cd2;
    };
    // isCoolTime selects which muzzle timer takes the 2.5 cooldown: 1 sets CD, 0 sets CD2, and 3
    // sets neither. The second case also runs interrupted, which must not hold back the shot.
    const std::vector<Case> cases{
        {"isCoolTime 1: the main cycle", 1.0f, false, 2.5f, 0.0f},
        {"isCoolTime 0: the second cycle", 0.0f, true, 0.0f, 2.5f},
        {"any other value: none", 3.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(BattleState::VVV, true);
        auto* p = Mode<VVVProcesser>();
        ASSERT_NE(p, nullptr);
        p->SetInterrupt(c.interrupted);
        auto weapon = Device(DeviceType::Common, 71, 300);
        weapon->Skill()->isCoolTime = c.isCoolTime;
        weapon->Skill()->coolTime = 2.5f;
        // Two virtual muzzles with one shot each call for 2 * 1 = 2 skill indexes in the release.
        weapon->Skill()->virtualMuzzleNum = 2;
        weapon->Skill()->perShootNumber = 1;
        Core* ship = Ship(1, "Client", {}, {weapon}, {4});
        Core* target = Ship(2, "Enemy");
        int paid = 0;
        // The cast picks one CostEnergy overload. The comparison adds 1 only when the device
        // charged is this weapon, so paid also shows what was charged for.
        hook::Scoped<static_cast<void (Core::*)(const DeviceData*)>(&Core::CostEnergy)> cost(
            [&](Core*, const DeviceData* d) { paid += d == weapon.get(); });
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 4, weapon.get(), target));
        ASSERT_EQ(calls.Releases(ship).size(), 1u);
        EXPECT_EQ(calls.Releases(ship)[0].target, target);
        EXPECT_FLOAT_EQ(calls.Releases(ship)[0].scaleFactor, 1.0f);
        EXPECT_EQ(calls.Releases(ship)[0].skillIndexs.size(), 2u) << "fresh indexes for its two muzzles";
        Muzzle* muzzle = ship->Device()->GetWeaponMuzzle(4);
        EXPECT_FLOAT_EQ(muzzle->CD(), c.cd);
        EXPECT_FLOAT_EQ(muzzle->CD2(), c.cd2);
        EXPECT_EQ(paid, 1);
        // No muzzle of that index, no device: nothing fires, still true.
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 9, weapon.get(), target));
        EXPECT_TRUE(p->RequestMuzzleShoot(ship, nullptr, 4, nullptr, target));
        EXPECT_TRUE(p->RequestMuzzleShoot(nullptr, nullptr, 4, weapon.get(), target));
        EXPECT_EQ(calls.Releases(ship).size(), 1u);
        p->RequestUavMuzzleShoot(Drone(30, ship), nullptr, 0, weapon.get(), target);
        EXPECT_EQ(p->MuzzleShootPackSize(), 0u);
        // Empties the shared record so that the next pass counts only its own releases.
        calls.releases.clear();
        GameProxy::Instance().UnBinding();
    }
    EXPECT_TRUE(sends.sent.empty());
}

// The first pass ends abnormally and must call no script; the second must make exactly one call.
// In both, isEndBattle stays false and the reconnect request adds nothing.
TEST_F(OneSideTest, VvvEndsThroughTheScriptsOnlyAfterANormalExit) {
    for (bool normal : {false, true}) {
        lua.clear();
        Start(BattleState::VVV, true);
        auto* p = Mode<VVVProcesser>();
        p->RequestEndBattle(true, normal);
        p->RequestReconnect();
        EXPECT_FALSE(p->isEndBattle);
        EXPECT_EQ(lua, normal ? std::vector<std::string>{"FightHandle.SpecialBattleSettlement"}
                              : std::vector<std::string>{});
        GameProxy::Instance().UnBinding();
    }
    EXPECT_TRUE(sends.sent.empty());
    EXPECT_TRUE(settled.empty());
}

// The steps build on each other: the replay saved midway is still kept when the battle ends, and
// is uploaded again there.
TEST_F(OneSideTest, MilitaryHasNoPrepareRefusesOrdersAndUploadsBeforeItsSettlement) {
    data.totalPrepareTime = 20;
    data.curPrepareTime = 20;
    OwnShips();
    Start(BattleState::Military, false);
    auto* p = Mode<MilitaryProcesser>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(data.totalPrepareTime, 0);
    EXPECT_EQ(data.curPrepareTime, 0);
    EXPECT_FALSE(p->IsAllowOperateShip());
    Core* ship = Ship(1, "Client");
    p->RequestSwitchOrder(ship, 2000);
    EXPECT_FALSE(ship->AI()->SelfDiscipline()) << "orders are ignored";
    p->RequestAddSpaceship(ship);
    EXPECT_FALSE(ship->Switch()->opertateSwitch);

    // Each broadcast uploads the kept replay; without one, an empty battle record.
    const C2SUploadCompetitionReport empty = [] {
        C2SUploadCompetitionReport r;
        r.data.emplace();
        return r;
    }();
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    MReplayData replay;
    replay.frames.emplace_back().cmdDatas.emplace_back().cmd = 60004;
    LuaFighterCreator::Instance().SaveReplayData(&replay);
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    C2SUploadCompetitionReport full;
    full.data.emplace().data = replay;
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(settled[0], (Settled{420011, false, Encode(empty)}));
    EXPECT_EQ(settled[1], (Settled{420011, false, Encode(full)}));

    // A forced exit is only recorded, for player 0.
    ReplayRecorder::Instance().Record();
    // Recording has to be running by now, because the request is checked through the command it
    // leaves in the current frame.
    p->RequestForceExit();
    ASSERT_EQ(ReplayRecorder::Instance().CurrentFrame().cmdDatas.size(), 1u);
    const MCommadData& quit = ReplayRecorder::Instance().CurrentFrame().cmdDatas[0];
    EXPECT_EQ(quit.cmd, 60605);
    EXPECT_EQ(Deserialize<S2CNoticeQuitFight>(quit.data.value())->playerId, 0);
    int ended = 0;
    {
        hook::Scoped<&GameProxy::OnReqeustEndGame> end([&](GameProxy*) { ++ended; });
        p->CallbackForceExit(S2CNoticeQuitFight{});
    }
    EXPECT_EQ(ended, 1) << "the quit notice ends the game here";

    // Drops the two broadcast uploads, so indexes 0 and 1 below are what ending the battle sent.
    settled.clear();
    p->RequestEndBattle(true, true);
    EXPECT_TRUE(p->isEndBattle);
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(settled[0], (Settled{420011, false, Encode(full)}));
    // The upload goes first and the settlement second; only the settlement carries the resend
    // flag.
    EXPECT_EQ(settled[1], (Settled{420010, true, Encode(Expected<C2SCompetitionSettlement>(true))}));
    EXPECT_EQ(sends.Codes(), std::vector<int>{}) << "an offline Military battle sends nothing else";

    // Unbound, the broadcast reaches no listener.
    GameProxy::Instance().UnBinding();
    settled.clear();
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    EXPECT_TRUE(settled.empty());
}

TEST_F(OneSideTest, MilitaryAnnouncesItsShipsAndKeepsTheSharedFlush) {
    Start(BattleState::Military, true);
    auto* p = Mode<MilitaryProcesser>();
    ASSERT_NE(p, nullptr);
    Core* own = Ship(1, "Client");
    Core* rival = Ship(2, "Rivalry");
    p->RequestAddSpaceship(own);
    EXPECT_FALSE(own->Switch()->opertateSwitch);
    EXPECT_EQ(p->FightPack().createUnit.size(), 1u) << "announced as in every one-side mode";
    // Forgets what adding the ship may have sent, so only sends from here on are compared.
    sends.sent.clear();
    EXPECT_TRUE(p->RequestDamageSpaceship(rival, 0, Skill(100, own), 1.0f)); // a hit into the pack
    Frame(0.2f);
    EXPECT_EQ(sends.Codes(), (std::vector<int>{60030}));
}

TEST_F(OneSideTest, MilitaryStopsListeningWhenItsBattleEnds) {
    // Built directly rather than through Start, so the test decides when OnStrat and OnDestory
    // run. The object is still alive at the second broadcast, so the silence must come from
    // OnDestory and not from the destructor.
    MilitaryProcesser p(&data);
    p.OnStrat();
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    EXPECT_EQ(settled.size(), 1u);
    p.OnDestory();
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    EXPECT_EQ(settled.size(), 1u) << "no upload once the battle is over, while the mode still exists";
}

TEST_F(OneSideTest, MilitaryDroppedWithoutOnDestoryLeavesNoListener) {
    {
        // Leaving the block runs the destructor without OnDestory, so destruction alone has to
        // remove the listener; one left behind would be called on a dead object.
        MilitaryProcesser p(&data);
        p.OnStrat();
    }
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    EXPECT_TRUE(settled.empty());
}

TEST_F(OneSideTest, ManoeuvreAndCorpsBossSettleEveryOwnShipByteForByte) {
    OwnShips();
    struct Case {
        BattleState state;
        bool won;
        bool networked;
        Settled want;
    };
    // Each mode is run once won and once lost, once networked and once offline. Neither choice
    // changes the command or the resend flag; only the encoded result differs.
    const std::vector<Case> cases{
        {BattleState::MNV, true, false, {340003, true, Encode(Expected<C2SManeuverSettlement>(true))}},
        {BattleState::MNV, false, true, {340003, true, Encode(Expected<C2SManeuverSettlement>(false))}},
        {BattleState::PGB, true, true, {220067, true, Encode(Expected<C2SCorpsBossSettlement>(true))}},
        {BattleState::PGB, false, false, {220067, true, Encode(Expected<C2SCorpsBossSettlement>(false))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        settled.clear();
        IProcesser* p = Start(c.state, c.networked);
        // The second argument is false here, yet the settlement must still be sent, unlike the
        // script call in VVV.
        p->RequestEndBattle(c.won, false);
        EXPECT_TRUE(p->isEndBattle);
        // Comparing the whole vector also rules out a second send, such as a replay upload.
        EXPECT_EQ(settled, std::vector<Settled>{c.want});
        GameProxy::Instance().UnBinding();
    }
}

} // namespace
} // namespace vor::test
