// The mode classes at the end of a battle and their own additions: each settlement as it
// leaves the connection façade (command, the record decoded from its bytes with the tags it
// writes, the resend flag), the two-side start and reconnect, the replay uploads, the group
// fight's operate rules and quit notice, and the group mode's silence and position sync.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/modes/GVEProcesser.h"
#include "battle/modes/GVGProcesser.h"
#include "battle/modes/PVEProcesser.h"
#include "battle/modes/PVPProcesser.h"
#include "battle/modes/PVUProcesser.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/WaveData.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/core/ViewFakes.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// One message the modes handed to the connection façade, as the bytes it would carry.
struct Wire {
    int code = 0;
    // Starts as true, the opposite of what uploads and formation saves expect, so a flag left
    // unset would show in those checks.
    bool isReSend = true;
    std::string record;
    std::vector<std::uint8_t> body;
};

// The top-level tags of a body, in order (a list writes its tag once per entry).
std::vector<int> Tags(const std::vector<std::uint8_t>& body) {
    std::vector<int> tags;
    std::size_t i = 0;
    // Reads a base-128 number, low seven bits first, and moves i past it; the high bit says that
    // another byte follows. Bytes ac 02 give 44 plus 2 << 7, which is 300. Running out of bytes
    // ends the number early.
    const auto varint = [&] {
        std::uint64_t v = 0;
        for (int shift = 0; i < body.size(); shift += 7) {
            const std::uint8_t b = body[i++];
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        return v;
    };
    while (i < body.size()) {
        const std::uint64_t key = varint();
        // The key holds the tag above three bits of wire type: 0x12 is tag 2 with type 2, a
        // length-delimited field.
        tags.push_back(static_cast<int>(key >> 3));
        switch (key & 7) {
        case 0:
            varint();
            break;
        case 1:
            i += 8;
            break;
        case 2:
            // varint() itself moves i past the length bytes. The right side of += is evaluated
            // first since C++17, so the payload length is added to the moved index. Nested records
            // are skipped whole, which is why just top-level tags come out.
            i += varint();
            break;
        case 5:
            i += 4;
            break;
        // Without a known wire type the length of the field is unknown too, so the walk cannot go
        // on; the tags read so far are returned and the test is marked failed.
        default:
            ADD_FAILURE() << "wire type " << (key & 7);
            return tags;
        }
    }
    return tags;
}

// Catches the records the mode classes send at the façade's slots and encodes them.
class WireCapture {
public:
    WireCapture() {
        // Just the record types listed here are caught. A mode that sends a new type needs it
        // added, or its message will not show up in sent.
        Capture<C2SPveBattleSettlement, C2SPvdBattleSettlement, C2SChapterSettlement, C2STeamFightSettlement,
                C2SMineBattleSettlement, C2SThreatBossSettlement, C2STacticsSettlement, C2SPvPSettlement,
                C2SConflictSettlement, C2SUploadReport, C2SUploadConflictReport, C2SSaveLoc>();
    }
    // The hooks hold this object's address, so they must be gone before it is.
    ~WireCapture() {
        for (auto& clear : m_clear) {
            clear();
        }
    }
    // A copy would clear the same hooks a second time, while the installed lambdas would go on
    // filling the first object's list.
    WireCapture(const WireCapture&) = delete;
    WireCapture& operator=(const WireCapture&) = delete;

    std::vector<Wire> sent;

private:
    // Both folds run once per type in T: the first installs a hook that encodes the record on the
    // spot, the second stores how to remove it. None of these messages may ask the player to wait.
    template <class... T> void Capture() {
        (hook::Set<&Network::NetworkProxy::SendMessage<T>>(
             [this](Network::NetworkProxy*, CmdCode code, const T& record, bool isWaiting, bool isReSend) {
                 EXPECT_FALSE(isWaiting) << T::kRecordName;
                 Wire w{ToInt(code), isReSend, T::kRecordName, {}};
                 EXPECT_TRUE(Serialize(w.body, record)) << T::kRecordName;
                 sent.push_back(std::move(w));
             }),
         ...);
        (m_clear.push_back([] { hook::Clear<&Network::NetworkProxy::SendMessage<T>>(); }), ...);
    }
    // The destructor no longer knows the record types, so each entry is a plain callable with its
    // type already built in.
    std::vector<std::function<void()>> m_clear;
};

// One expected message: its command, resend flag, tags and the record its bytes decode to.
struct Want {
    int code;
    bool isReSend;
    std::vector<int> tags;
    // Hides the record type, so that one list can hold expectations for different records, as the
    // recorded group fight needs for its upload and settlement.
    std::function<void(const Wire&)> decodes;
};

// The expected record is copied into the closure and compared after decoding. A failed ASSERT
// leaves just the closure; the name is checked first, so bytes of one record are not decoded as
// another.
template <class T> Want Expect(int code, bool isReSend, std::vector<int> tags, T record) {
    return {code, isReSend, std::move(tags), [record](const Wire& w) {
                ASSERT_EQ(w.record, T::kRecordName);
                std::optional<T> back = Deserialize<T>(w.body);
                ASSERT_TRUE(back.has_value());
                EXPECT_TRUE(*back == record) << T::kRecordName;
            }};
}

// Order counts: message i is held against expectation i. The size is asserted first because both
// lists are indexed together, and a mismatch returns from this helper while the calling test goes
// on.
void ExpectWire(const std::vector<Wire>& sent, const std::vector<Want>& want, const std::string& label) {
    ASSERT_EQ(sent.size(), want.size()) << label;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(label + " #" + std::to_string(i));
        EXPECT_EQ(sent[i].code, want[i].code);
        EXPECT_EQ(sent[i].isReSend, want[i].isReSend);
        EXPECT_EQ(Tags(sent[i].body), want[i].tags);
        want[i].decodes(sent[i]);
    }
}

// Ship k of the fixture: every field a value of its own, so a swapped field shows.
std::shared_ptr<SpaceshipData> FixtureShip(std::int32_t k, std::int64_t uniqueId, std::int32_t templateId,
                                           std::int32_t affordDamage = 0) {
    auto s = std::make_shared<SpaceshipData>();
    s->uniqueId = uniqueId;
    s->templateId = templateId;
    // The last digit names the field and the digits before it the ship: ship 2 has bow 21, poop
    // 22, right wing 23, left wing 24 and energy 26.
    s->curBowLife = k * 10 + 1;
    s->curPoopLife = k * 10 + 2;
    s->curRightWingLife = k * 10 + 3;
    s->curLeftWingLife = k * 10 + 4;
    // Maximum before current value, and above it for the ships used here: ship 1 gets 1005 of 1900
    // hit points and 16 of 1000 energy.
    s->maxHp = k * 1000 + 900;
    s->SetCurHp(k * 1000 + 5);
    s->maxEnergy = 1000;
    s->SetCurEnergy(k * 10 + 6);
    s->totalDamage = k * 100 + 7;
    s->affordDamage = affordDamage;
    return s;
}

// The settlement entry expected for FixtureShip(k), written out with the same formulas, so the two
// must be changed together. Ship 3 gives core life 3005, energy 36, damage 307 and maximum 3900.
// Both ids are parameters because some modes report them differently from how the ship holds them.
MBattleDamage Damage(std::int32_t k, std::int64_t shipId, std::int32_t shipTypeId) {
    MBattleDamage d;
    d.shipId = shipId;
    d.bowLife = k * 10 + 1;
    d.poopLife = k * 10 + 2;
    d.rightWingLife = k * 10 + 3;
    d.leftWingLife = k * 10 + 4;
    d.coreLife = k * 1000 + 5;
    d.energy = k * 10 + 6;
    d.damage = k * 100 + 7;
    d.maxHp = k * 1000 + 900;
    d.shipTypeId = shipTypeId;
    return d;
}

// The comma fold appends from left to right, so the argument order is the order expected in the
// message.
template <class... D> wire::List<MBattleDamage> Damages(D... d) {
    wire::List<MBattleDamage> list;
    (list.push_back(d), ...);
    return list;
}

// Own: ship 1 (unique id 9001) and ship 2 (no unique id), a null player and a null ship
// skipped. Rival: ship 3. Waves: ship 4, a boss of template 500 (damage taken 111), and in
// the second wave a later boss (222). 180 s of play, 1 s left.
void Fixture(FightData& d) {
    auto own = std::make_shared<Player>();
    own->AddSpaceshipData(FixtureShip(1, 9001, 101));
    own->AddSpaceshipData(FixtureShip(2, 0, 102));
    // The null player comes first, so a mode that looked at the first entry alone would find no
    // ships.
    d.oneSelfDatas = {nullptr, own};
    auto rival = std::make_shared<Player>();
    rival->AddSpaceshipData(FixtureShip(3, 7003, 301));
    d.rivalryDatas = {rival};
    // Null entries sit between valid ones, here a ship inside the first wave and below a whole
    // wave between two others; a loop that stopped at the first null would miss ships 5 and 6.
    auto first = std::make_shared<WaveData>();
    first->AddSpaceship(FixtureShip(4, 8004, 401, 50));
    first->spDatas().push_back(nullptr);
    first->AddSpaceship(FixtureShip(5, 8005, 500, 111));
    auto second = std::make_shared<WaveData>();
    second->AddSpaceship(FixtureShip(6, 8006, 500, 222));
    d.pveDatas = {first, nullptr, second};
    d.fightBossId = 500;
    d.totalPlayingTime = 180;
    // Time left, so a mode that reports time played must say 180 - 1 = 179.
    d.curPlayingTime = 1;
    // Three destroyed against a total of 1 would look like a win to a mode comparing these two
    // fields; the PVP cases below expect none until five are destroyed.
    d.destroyed_RivalrySpaceship_InWar = 3;
    d.total_RivalrySpaceship_InWar = 1;
    // Two different damage totals, so it shows which one a mode reports: PVD sends 4321, PVT 1234.
    d.maxTotalDamage = 4321;
    d.maxClientTotalDamage = 1234;
}

// T has to be named at the call, since it cannot be deduced from a lambda. Fields that fill leaves
// alone keep the record's defaults.
template <class T> T Record(std::function<void(T&)> fill) {
    T r;
    fill(r);
    return r;
}

// GoogleTest builds a new fixture for each test, so the member wire has its hooks in place before
// SetUp runs and drops them after TearDown. TearDown also resets the assist renderer and the
// target frame rate, two static settings that individual tests here change.
class SettlementTest : public ModesTest {
protected:
    void TearDown() override {
        FightRoot::SetAssistRenderer(nullptr);
        engine::Application::SetTargetFrameRate(-1);
        ModesTest::TearDown();
    }
    WireCapture wire;
};

TEST_F(SettlementTest, EachModeSettlesOnceWithItsRecordCommandAndResendFlag) {
    const auto a = [](std::int64_t shipId = 9001) { return Damage(1, shipId, 101); };
    // Ship 2 has no unique id: most records carry 0 for it, while the PVB and PVU cases pass 102,
    // its template id, instead.
    const auto b = [](std::int64_t shipId = 0) { return Damage(2, shipId, 102); };
    const auto clock = [](std::int32_t left) { return [left](FightData& d) { d.curPlayingTime = left; }; };
    const auto none = [](FightData&) {};
    // fixture adjusts the shared data for one case, result and isNormalExit go to
    // RequestEndBattle, and ended is what isEndBattle must read afterwards.
    struct Case {
        std::string label;
        BattleState mode;
        std::function<void(FightData&)> fixture;
        bool result;
        bool isNormalExit;
        std::vector<Want> want;
        bool ended;
    };
    // A field at zero is not written, so the tag lists also tell which fields were left at their
    // default. In PVE, result and flag use tags 1 and 3, and both are missing when the player
    // leaves a lost battle.
    const std::vector<Case> cases = {
        {"PVE 1 s left",
         BattleState::PVE,
         none,
         true,
         true,
         {Expect(60101, true, {1, 2, 2, 3, 4, 5}, Record<C2SPveBattleSettlement>([&](auto& r) {
                     r.result = 1;
                     r.flag = 1;
                     r.enemyNum = 3;
                     r.time = 179;
                     r.damages = Damages(a(), b());
                 }))},
         true},
        {"PVE clock ran out",
         BattleState::PVE,
         clock(0),
         true,
         true,
         {Expect(60101, true, {1, 2, 2, 3, 4, 5}, Record<C2SPveBattleSettlement>([&](auto& r) {
                     // The same normal exit as before, but with nothing left on the clock: flag
                     // becomes 2 instead of 1, and the time is the full 180.
                     r.result = 1;
                     r.flag = 2;
                     r.enemyNum = 3;
                     r.time = 180;
                     r.damages = Damages(a(), b());
                 }))},
         true},
        {"PVE left by the player",
         BattleState::PVE,
         clock(0),
         false,
         false,
         {Expect(60101, true, {2, 2, 4, 5}, Record<C2SPveBattleSettlement>([&](auto& r) {
                     // The clock stands at 0 here as well, yet flag stays 0: a battle that did not
                     // end normally is not reported as out of time.
                     r.enemyNum = 3;
                     r.time = 180;
                     r.damages = Damages(a(), b());
                 }))},
         true},
        {"PVB template id without a unique id",
         BattleState::PVB,
         none,
         true,
         false,
         {Expect(320003, true, {1, 2, 2, 5}, Record<C2SChapterSettlement>([&](auto& r) {
                     r.result = 1;
                     r.time = 179;
                     r.damages = Damages(a(), b(102));
                 }))},
         true},
        {"PVU as PVB under its own command",
         BattleState::PVU,
         none,
         false,
         true,
         {Expect(160008, true, {2, 2, 3, 5}, Record<C2SChapterSettlement>([&](auto& r) {
                     // Result and exit are the reverse of the PVB case, so tag 1 disappears and
                     // tag 3 comes in with flag 1.
                     r.flag = 1;
                     r.time = 179;
                     r.damages = Damages(a(), b(102));
                 }))},
         true},
        {"PVD rivals without ship type",
         BattleState::PVD,
         none,
         true,
         true,
         {Expect(60201, true, {1, 2, 2, 3, 4, 5}, Record<C2SPvdBattleSettlement>([&](auto& r) {
                     r.result = 1;
                     r.time = 179;
                     r.maxDamage = 4321;
                     r.damages = Damages(a(), b());
                     // The rival was built with template 301, yet its type is expected as 0: this
                     // mode does not fill it in for the enemy side.
                     r.enemyDamages = Damages(Damage(3, 7003, 0));
                 }))},
         true},
        {"PVM rivals before waves",
         BattleState::PVM,
         none,
         true,
         true,
         {Expect(330004, true, {1, 2, 2, 3, 3, 3, 3, 5}, Record<C2SMineBattleSettlement>([&](auto& r) {
                     r.result = 1;
                     r.time = 179;
                     r.damages = Damages(a(), b());
                     // Rival 3 first, then ships 4, 5 and 6 in wave order. The null ship and the
                     // null wave add no entry, which leaves four times tag 3.
                     r.enemyDamages = Damages(Damage(3, 7003, 301), Damage(4, 8004, 401), Damage(5, 8005, 500),
                                              Damage(6, 8006, 500));
                 }))},
         true},
        {"PVT without result",
         BattleState::PVT,
         none,
         true,
         true,
         {Expect(300006, true, {1, 2}, Record<C2STacticsSettlement>([&](auto& r) {
                     // Won or lost is not reported: result is passed as true, but tags 1 and 2 are
                     // covered by damage and time.
                     r.damage = 1234;
                     r.time = 179;
                 }))},
         true},
        {"PTE own ships only",
         BattleState::PTE,
         none,
         true,
         true,
         {Expect(350007, true, {1, 2, 2, 4}, Record<C2STeamFightSettlement>([&](auto& r) {
                     r.result = 1;
                     r.time = 179;
                     r.damages = Damages(a(), b());
                 }))},
         true},
        {"ROUTE the later boss",
         BattleState::ROUTE,
         none,
         true,
         true,
         {Expect(410004, true, {1, 2, 2, 4, 5}, Record<C2SThreatBossSettlement>([&](auto& r) {
                     r.result = 1;
                     r.time = 179;
                     // Two ships match boss template 500, with 111 and 222 damage taken. The later
                     // one replaces the earlier; they are not added up to 333.
                     r.damage = 222;
                     r.damages = Damages(a(), b());
                 }))},
         true},
        {"ROUTE without a boss",
         BattleState::ROUTE,
         [](FightData& d) { d.fightBossId = 999; },
         true,
         true,
         {Expect(410004, true, {1, 2, 2, 4}, Record<C2SThreatBossSettlement>([&](auto& r) {
                     r.result = 1;
                     r.time = 179;
                     // No ship has template 999, so damage stays 0 and its tag 5 is not written.
                     r.damages = Damages(a(), b());
                 }))},
         true},
        // Five enemy entries (the rival, the wave ships and the null one), three destroyed.
        {"PVP clock ran out with a rival alive",
         BattleState::PVP,
         clock(0),
         true,
         true,
         {Expect(60604, true, {1, 3}, Record<C2SPvPSettlement>([](auto& r) {
                     // The caller passes a win, but three of five enemies destroyed with the clock
                     // at 0 makes it 2. This mode works out the result from the fight data.
                     r.result = 2;
                     r.time = 180;
                 }))},
         true},
        {"PVP rival alive with time left",
         BattleState::PVP,
         none,
         false,
         true,
         {Expect(60604, true, {3}, Record<C2SPvPSettlement>([](auto& r) { r.time = 179; }))},
         true},
        {"PVP every rival destroyed",
         BattleState::PVP,
         [](FightData& d) {
             // Five destroyed out of five entries is a win, even with the clock at 0 and an exit
             // that was not normal.
             d.curPlayingTime = 0;
             d.destroyed_RivalrySpaceship_InWar = 5;
         },
         true,
         false,
         {Expect(60604, true, {1, 3}, Record<C2SPvPSettlement>([](auto& r) {
                     r.result = 1;
                     r.time = 180;
                 }))},
         true},
        {"GVG recorded: upload, then the settlement",
         BattleState::GVG,
         [](FightData& d) { d.replayMode = ReplayMode::Record; },
         true,
         true,
         {Expect(220109, false, {1}, Record<C2SUploadConflictReport>([](auto& r) {
                     // Each emplace creates one level of the nested record: the report's data, the
                     // replay inside it and a single frame. Frame 7 is the one saved in the loop
                     // below.
                     r.data.emplace().data.emplace().frames.emplace_back().frameId = 7;
                 })),
          Expect(60598, true, {1, 3}, Record<C2SConflictSettlement>([](auto& r) {
                     r.result = 1;
                     r.time = 179;
                 }))},
         false},
        {"GVG not recorded",
         BattleState::GVG,
         none,
         false,
         true,
         {Expect(60598, true, {3}, Record<C2SConflictSettlement>([](auto& r) { r.time = 179; }))},
         false},
        {"PVG", BattleState::PVG, none, true, true, {}, true},
        {"PVR", BattleState::PVR, none, true, true, {}, true},
        {"GVE", BattleState::GVE, none, true, true, {}, false},
    };
    for (const Case& c : cases) {
        // Cleared at the start of each round, because the UploadReplayData at the end of the round
        // before may have sent a report of its own, as a bound PVU does.
        wire.sent.clear();
        data.Reset();
        Fixture(data);
        // The processer is built on the plain fixture; the case's own changes follow just before
        // the end is requested, so they must be read at that moment and not stored at the start.
        IProcesser* p = Start(c.mode, false);
        MReplayData replay;
        replay.frames.emplace_back().frameId = 7;
        // A record is kept in every case, so the cases other than the recorded GVG also show that
        // they do not upload it when the battle ends.
        LuaFighterCreator::Instance().SaveReplayData(&replay);
        c.fixture(data); // after the build: a record-mode build would wrap the processer
        p->RequestEndBattle(c.result, c.isNormalExit);
        ExpectWire(wire.sent, c.want, c.label);
        EXPECT_EQ(p->isEndBattle, c.ended) << c.label;
        LuaFighterCreator::Instance().UploadReplayData(); // forgets the record
        // Releases this round's processer, so that it does not go on listening while the next mode
        // is started.
        GameProxy::Instance().UnBinding();
    }
}

// Stands in for the assist renderer and answers with the army's size, enough to tell from the
// message that the right army was asked about. An empty army gives an empty string, the case in
// which PVP must not send.
class Formation : public IAssistRendererManager {
public:
    std::string SaveNetArmyPosition(const CoreList& army) override {
        return army.empty() ? std::string() : "ships:" + std::to_string(army.size());
    }
};

TEST_F(SettlementTest, PvpStartSavesANonEmptyFormationAndKeepsTheBaseAnswer) {
    Formation* formation = engine::GameObject::Create("assist")->AddComponent<Formation>();
    FightRoot::SetAssistRenderer(formation);
    IProcesser* p = Start(BattleState::PVP, true);
    // A plain two-side processer on the same data supplies the expected answer, so the test does
    // not fix what that answer is.
    DoubleProcesser base(0, &data);
    EXPECT_EQ(p->RequestStartBattle(), base.RequestStartBattle()) << "no army: nothing to save";
    EXPECT_TRUE(wire.sent.empty());

    Ship(1);
    Ship(2);
    EXPECT_EQ(p->RequestStartBattle(), base.RequestStartBattle());
    // Two own ships give "ships:2". Unlike a settlement, the save is sent without the resend flag.
    ExpectWire(wire.sent, {Expect(60632, false, {1, 2}, Record<C2SSaveLoc>([](auto& r) {
                                      r.loc = "ships:2";
                                      r.type = 4;
                                  }))},
               "formation");
}

TEST_F(SettlementTest, PvpAsksToReconnectAlsoAfterTheEnd) {
    data.battleState = BattleState::PVP;
    IProcesser* p = Start(BattleState::PVP, true);
    p->RequestReconnect();
    // Ending the battle must not block later reconnect requests: one is made before it and one
    // after, and both have to arrive.
    p->RequestEndBattle(true, true);
    p->RequestReconnect();
    std::vector<Sent> reconnects;
    // Starting and ending the battle may put other messages into the list, so the reconnects are
    // picked out by their command.
    for (const Sent& s : sends.sent) {
        if (s.code == CmdCode::SINGLE_RECONNECT) {
            reconnects.push_back(s);
        }
    }
    ASSERT_EQ(reconnects.size(), 2u);
    for (const Sent& s : reconnects) {
        // The reference form of any_cast throws when another type is stored, so a wrong record
        // fails the test as well.
        EXPECT_EQ(std::any_cast<const C2SReconnect&>(s.record).roomType, 4);
        EXPECT_FALSE(s.isReSend);
        EXPECT_FALSE(s.isWaiting);
    }
}

TEST_F(SettlementTest, PvuUploadsItsReplayOnlyWhileBound) {
    MReplayData replay;
    replay.frames.emplace_back().frameId = 3;
    // Each attempt saves first, because an upload uses up the kept record and a second one without
    // a save would raise nothing.
    const auto upload = [&] {
        LuaFighterCreator::Instance().SaveReplayData(&replay);
        LuaFighterCreator::Instance().UploadReplayData();
    };
    const std::vector<Want> one = {
        Expect(160011, false, {1}, Record<C2SUploadReport>([&](auto& r) { r.data.emplace().data = replay; }))};
    {
        // Constructing the processer is not enough; it starts to listen in OnStrat.
        PVUProcesser unbound(&data);
        upload();
        EXPECT_TRUE(wire.sent.empty()) << "before OnStrat";
    }
    Start(BattleState::PVU, false); // bound: OnStrat
    upload();
    ExpectWire(wire.sent, one, "bound");
    // No save comes before this call, so the count stays at the one message already sent.
    LuaFighterCreator::Instance().UploadReplayData();
    EXPECT_EQ(wire.sent.size(), 1u) << "the builder raises the event only while it keeps a record";
    GameProxy::Instance().UnBinding(); // OnDestory
    upload();
    EXPECT_EQ(wire.sent.size(), 1u) << "after OnDestory";
    {
        // The object is still alive when the upload comes, so silence here is due to OnDestory and
        // not to the destructor.
        PVUProcesser held(&data);
        held.OnStrat();
        held.OnDestory();
        upload();
        EXPECT_EQ(wire.sent.size(), 1u) << "OnDestory of a processer still held";
    }
    {
        // Here the destructor has to end the listening. Otherwise the upload below would reach an
        // object that no longer exists.
        PVUProcesser dropped(&data);
        dropped.OnStrat();
    } // dropped without OnDestory
    upload();
    EXPECT_EQ(wire.sent.size(), 1u);
}

TEST_F(SettlementTest, GroupFightAutomaticTypesHaveNoCountdownOrdersOrOperableShips) {
    struct Case {
        FightData::FightTypeEnum type;
        bool allowed;
    };
    const Case cases[] = {{FightData::FightTypeEnum::Auto, false},
                          {FightData::FightTypeEnum::NoOneToPlay, false},
                          {FightData::FightTypeEnum::ToPlayInPerson, true},
                          {FightData::FightTypeEnum::None, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each round starts from reset data, since the automatic types set both countdown fields
        // to 0 and the loop flips fightType at its end.
        data.Reset();
        data.fightType = c.type;
        data.totalPrepareTime = 20;
        data.curPrepareTime = 15;
        IProcesser* p = Start(BattleState::GVG, true);
        EXPECT_EQ(Mode<GVGProcesser>()->MaxSkillIndex(), 1000000);
        // With 15 of 20 s of preparation left, the automatic types bring both values to 0, while
        // the other two leave them as they were.
        EXPECT_EQ(data.totalPrepareTime, c.allowed ? 20 : 0);
        EXPECT_EQ(data.curPrepareTime, c.allowed ? 15 : 0);
        EXPECT_EQ(p->IsAllowOperateShip(), c.allowed);
        Core* ship = Ship(1);
        // Set to the opposite of what is expected, so the check passes only if adding the ship
        // writes the switch.
        ship->Switch()->opertateSwitch = !c.allowed;
        p->RequestAddSpaceship(ship);
        EXPECT_EQ(ship->Switch()->opertateSwitch, c.allowed);

        // Allowed, the order goes where the two-side base sends it; refused, nowhere.
        sends.sent.clear();
        // Built with the same skill index limit as the mode. The number of messages it sends for
        // this order is the measure for the allowed types, and its sends are cleared before the
        // mode's turn.
        DoubleProcesser base(1000000, &data);
        base.RequestSwitchOrder(ship, 1000);
        const std::size_t baseSends = sends.sent.size();
        sends.sent.clear();
        p->RequestSwitchOrder(ship, 1000);
        EXPECT_EQ(sends.sent.size(), c.allowed ? baseSends : 0u);

        // Changed on the running processer, so an answer stored at the start would now be the
        // wrong one.
        data.fightType = c.allowed ? FightData::FightTypeEnum::Auto : FightData::FightTypeEnum::ToPlayInPerson;
        EXPECT_EQ(p->IsAllowOperateShip(), !c.allowed) << "decided on every call";
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(SettlementTest, GroupFightQuitNoticeEndsTheOwnBattleOrMovesTheEnemyOut) {
    data.clientId = 77;
    IProcesser* p = Start(BattleState::GVG, true);
    Core* own = Ship(1);
    // The two enemies stand at different points in a fixed order, so the camera's end point tells
    // which ship it followed.
    Core* e1 = Ship(2, "Rivalry", {10.0f, 0.0f, 20.0f});
    Core* e2 = Ship(3, "Rivalry", {-40.0f, 0.0f, 60.0f});
    std::vector<std::pair<const Core*, ShipStatus>> changes;
    // The hook takes the place of the state change, so the ships stay as they are and the second
    // notice from player 5 finds the same two enemies again.
    hook::Scoped<&Core::ChangeState> status([&](Core* c, ShipStatus s) { changes.emplace_back(c, s); });
    int ends = 0;
    hook::Scoped<&GameProxy::OnReqeustEndGame> end([&](GameProxy*) { ++ends; });
    IFightCameraController* camera = engine::GameObject::Create("camera")->AddComponent<RecordingCameraController>();
    // Captured by reference: the camera lookup returns null until this is switched on further
    // down.
    bool withCamera = false;
    hook::Scoped<&GameProxy::LogicRequestCameraCtrl> cameraCtrl(
        [&](GameProxy*) { return withCamera ? camera : nullptr; });

    S2CNoticeQuitFight quit;
    // The same id as the client's: the notice is about this player, so the battle ends and no ship
    // is told to leave.
    quit.playerId = 77;
    p->CallbackForceExit(quit);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(changes.empty()) << "no ship moves";

    // Any id other than 77 counts as the other side. Its ships jump out in army order, and the end
    // count stays at 1.
    quit.playerId = 5;
    p->CallbackForceExit(quit); // no camera: the ships still jump out
    const std::vector<std::pair<const Core*, ShipStatus>> out = {{e1, ShipStatus::JumpOut}, {e2, ShipStatus::JumpOut}};
    EXPECT_EQ(changes, out);
    EXPECT_EQ(ends, 1);
    (void)own;

    changes.clear();
    withCamera = true;
    camera->focusPoint = {0.0f, 0.0f};
    p->CallbackForceExit(quit);
    EXPECT_EQ(changes, out);
    // After 0.15 s the focus must still be short of -40, so the camera glides there and does not
    // jump.
    engine::Engine::Step(0.15f);
    EXPECT_GT(camera->focusPoint.x, -40.0f) << "still on the way";
    // Another 0.5 s makes 0.65 s in all, by which time the move has to be finished.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_FLOAT_EQ(camera->focusPoint.x, -40.0f) << "the last enemy ship";
    // The focus point is flat: its second value takes the ship's third coordinate, 60, and not its
    // height of 0.
    EXPECT_FLOAT_EQ(camera->focusPoint.y, 60.0f);
}

TEST_F(SettlementTest, GroupFightQuitRequestGoesThroughTheBaseThenIsRecordedForPlayerZero) {
    IProcesser* p = Start(BattleState::GVG, true);
    std::vector<std::string> calls;
    // The recorder's method is replaced, so the list holds the id it was called with and no
    // recording takes place.
    hook::Scoped<&ReplayRecorder::OnRecordForceExit> recorded(
        [&](ReplayRecorder*, std::int64_t id) { calls.push_back("record " + std::to_string(id)); });
    DoubleProcesser base(1000000, &data);
    base.RequestForceExit();
    // Counted from a plain two-side processer and then cleared, so the mode's own sends can be
    // compared with it by number.
    const std::size_t baseSends = sends.sent.size();
    sends.sent.clear();
    p->RequestForceExit();
    EXPECT_EQ(sends.sent.size(), baseSends) << "what the two-side base sends";
    // Exactly one record, with id 0 whoever the local player is.
    EXPECT_EQ(calls, (std::vector<std::string>{"record 0"}));
}

TEST_F(SettlementTest, GroupModeSendsNothingAndWaitsForTheServer) {
    IProcesser* p = Start(BattleState::GVE, false); // networked whatever the description says
    EXPECT_TRUE(Mode<SingleProcesser>()->IsNetWork());
    Core* ship = Ship(1);
    // Whatever starting the mode and adding the ship may have sent is dropped, so the check covers
    // the requests below.
    sends.sent.clear();
    // These three answer true although no message goes out; a caller cannot tell from the answer
    // that nothing was sent.
    EXPECT_TRUE(p->RequestLoadingEnd());
    EXPECT_TRUE(p->RequestStartBattle());
    EXPECT_TRUE(p->RequestReleaseSkill(ship, nullptr, nullptr, {}, false, 0));
    p->RequestSyncFormation(ship);
    p->RequestReadyReleaseSkill(9001, 1);
    p->RequestCancelReleaseSkill(9001, 1);
    p->RequestSecondSyncState(3);
    p->RequestSyncPath(ship);
    p->RequestRelive();
    p->RequestEndBattle(true, true);
    // Half a second of frames, in case a request was merely put off instead of dropped.
    Frame(0.5f);
    EXPECT_TRUE(sends.sent.empty());
    EXPECT_TRUE(wire.sent.empty());
    // Asking for the end does not mark the battle as ended in this mode, in line with the GVE
    // entry of the settlement table.
    EXPECT_FALSE(p->isEndBattle);
}

TEST_F(SettlementTest, GroupModePositionSyncSetsTargetsAndPathsOfLiveShips) {
    IProcesser* p = Start(BattleState::GVE, true);
    // Ahead of the 1 s sent below, so the time offset comes out negative.
    data.playingCache = 7.0f;
    Core* a = Ship(1);
    Core* b = Ship(2);
    Core* dead = Ship(3);
    dead->SetIsDead(true);
    Core* onAxis = Ship(4);
    a->SetAiProtectTarget(b); // replaced by none: the protect ship is dead
    // A point from before the sync: it must survive, because the entry for this ship carries no
    // usable path.
    a->Engine()->Path().AddPoint({1.0f, 0.0f, 1.0f});
    const auto entry = [](std::int32_t ship, std::int32_t foe, std::int32_t protect,
                          std::optional<engine::Vector3> aiPath) {
        MShipLoc e;
        e.shipIndex = ship;
        e.aiFoeIndex = foe;
        e.aiProtectIndex = protect;
        e.meetType = 2;
        e.combatPreferences = 1;
        // Every entry has the same position, (10, 0, 20). emplace creates the optional location,
        // and mut() then reaches the one already there.
        e.loc.emplace().x = 10.0f;
        e.loc.mut().z = 20.0f;
        if (aiPath) {
            MLocation& l = e.aiPath.emplace();
            l.x = aiPath->x;
            l.y = aiPath->y;
            l.z = aiPath->z;
        }
        return e;
    };
    // Each entry covers one rule: a path that counts as none, a foe index that matches no ship, a
    // dead ship, an unknown ship, and a path point with just one coordinate at 0.
    const std::vector<MShipLoc> locs = {
        entry(1, 2, 3, engine::Vector3{0.0f, 5.0f, 0.0f}), // (0, y, 0): the path stays
        entry(2, 99, 1, engine::Vector3{30.0f, 0.0f, 40.0f}),
        entry(3, 1, 1, engine::Vector3{30.0f, 0.0f, 40.0f}), // dead: skipped
        entry(42, 1, 1, std::nullopt),                       // missing: skipped
        entry(4, 0, 0, engine::Vector3{0.0f, 0.0f, 7.0f}),   // x 0 alone is a point
    };
    // Collects the calls per sync controller in the order they come, since the order of path off,
    // state and path on is part of the check.
    std::map<const SyncController*, std::vector<std::string>> syncCalls;
    hook::Scoped<&SyncController::SetSyncPath> syncPath(
        [&](SyncController* s, bool on) { syncCalls[s].push_back(on ? "path on" : "path off"); });
    hook::Scoped<&SyncController::SetSyncState> syncState([&](SyncController* s, MeetType m, CombatPreferences c) {
        syncCalls[s].push_back("state " + std::to_string(static_cast<int>(m)) + " " +
                               std::to_string(static_cast<int>(c)));
    });
    // At 30 frames a second the offset is (1 - 7) * 0.5 / 30 = -0.1. A target of 0 is counted as
    // 60 and gives -0.05, which also avoids dividing by zero.
    for (int rate : {30, 0}) {
        // Leaves the calls of the second pass alone to be checked. The paths are not cleared
        // between passes, so they show that a sync replaces the points and does not add to them.
        syncCalls.clear();
        engine::Application::SetTargetFrameRate(rate);
        p->CallbackSyncUpdateLoc(1.0f, GameProxy::Instance().LogicRequestAllArmyInGame2(), locs);
        EXPECT_FLOAT_EQ(FightTime::offsetTime(), (1.0f - 7.0f) * 0.5f / (rate > 0 ? rate : 60)) << "negative kept";
    }
    EXPECT_EQ(a->GetAiFoeTarget(), b);
    EXPECT_EQ(a->GetProtectTarget(), nullptr);
    // The path is switched off first in each sync. Without a usable path point it stays off, and
    // the old point remains.
    EXPECT_EQ(syncCalls[a->Sync()], (std::vector<std::string>{"path off", "state 2 1"}));
    EXPECT_EQ(a->Engine()->Path().Points(), (std::vector<engine::Vector3>{{1.0f, 0.0f, 1.0f}}));

    // Index 99 belongs to no ship, so the foe becomes null instead of stopping the rest of the
    // entry.
    EXPECT_EQ(b->GetAiFoeTarget(), nullptr);
    EXPECT_EQ(b->GetProtectTarget(), a);
    EXPECT_EQ(syncCalls[b->Sync()], (std::vector<std::string>{"path off", "state 2 1", "path on"}));
    // Two points: the position the server gave for the ship, then its path target. Two passes with
    // the same entry still leave two.
    EXPECT_EQ(b->Engine()->Path().Points(), (std::vector<engine::Vector3>{{10.0f, 0.0f, 20.0f}, {30.0f, 0.0f, 40.0f}}));

    EXPECT_TRUE(syncCalls[dead->Sync()].empty()) << "dead: skipped";
    EXPECT_EQ(onAxis->Engine()->Path().Points(), (std::vector<engine::Vector3>{{10.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 7.0f}}));
    // Three ships were synced; the fourth key is the dead ship's, which the lookup two checks
    // above inserted with an empty list. The unknown ship 42 adds none.
    EXPECT_EQ(syncCalls.size(), 4u);

    log::Capture capture;
    // An infinite server time would give an infinite offset. The offset must read 0 instead, and
    // the log must name the method.
    p->CallbackSyncUpdateLoc(std::numeric_limits<float>::infinity(), {}, {});
    EXPECT_EQ(FightTime::offsetTime(), 0.0f);
    EXPECT_TRUE(capture.Contains("GVEProcesser.CallbackSyncUpdateLoc"));
}

} // namespace
} // namespace vor::test
