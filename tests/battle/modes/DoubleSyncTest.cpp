// The two-side state sync, the position reports and their cadence, the applied position
// notices with the catch-up offset, and the hosting roles of the master notice.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModeRecords.h"
#include "battle/rules/FightNotices.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

class DoubleSyncTest : public ModesTest {
protected:
    // The master flag is written before the start, so the mode begins with the role under test.
    DoubleProcesser* Double(BattleState state, bool master) {
        data.clientId = 1;
        data.isMaster = master;
        Start(state, true);
        return Mode<DoubleProcesser>();
    }
    // Indexes keep the order of the report, so comparisons with this list check the order as well
    // as the selection.
    std::vector<std::int32_t> Reported() const {
        std::vector<std::int32_t> out;
        for (const MShipLoc& loc : sends.Last<C2SPvPUpdateLoc>().shipLocList) {
            out.push_back(loc.shipIndex);
        }
        return out;
    }
    // The master notice as the server sends it, through the façade's handler: this client
    // is player 1, the rival player 2.
    static void NoticeMaster(std::int32_t own, std::int32_t other, bool rivalFirst) {
        S2CNoticeMaster notice;
        const auto add = [&notice](std::int64_t player, std::int32_t master) {
            MRoomMaster& entry = notice.roomMaster.emplace_back();
            entry.playerId = player;
            entry.master = master;
            entry.randomSeed = 7 + player;
        };
        if (rivalFirst) {
            add(2, other);
        }
        add(1, own);
        if (!rivalFirst) {
            add(2, other);
        }
        GameProxy::Instance().Broadcast(FightNotices::NOTICE_MASTER, notice);
    }
    static bool Follows(const Core* c) { return c->Properties()->syncPath; }
    static const CoreList& GetAll() { return GameProxy::Instance().LogicRequestAllArmyInGame(); }
};

// The timer starts at 0.8 and loses one interval per report instead of going back to zero. Two
// frames of 0.125 give 1.05 and leave 0.05; eight more reach 1.05 again.
TEST_F(DoubleSyncTest, PositionReportsLeaveOncePerSecondOfBattleTime) {
    DoubleProcesser* p = Double(BattleState::PVP, false);
    Ship(1, "Client");
    float dt = 0.125f;
    // The clock reads `dt` by reference, so later assignments change the length of the following
    // frames.
    hook::Scoped<&FightTime::deltaTime> clock([&] { return dt; });
    int frames = 0;
    while (sends.sent.empty()) {
        p->RequestFrameSyncState(0);
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "0.8 + 0.25 is the first sum above 1.0: past 0.2 s of battle time";
    // Seven frames bring 0.05 to 0.925, still below the interval; the eighth passes it.
    for (int i = 0; i < 7; ++i) {
        p->RequestFrameSyncState(0);
    }
    EXPECT_EQ(sends.sent.size(), 1u);
    p->RequestFrameSyncState(0);
    EXPECT_EQ(sends.sent.size(), 2u) << "one second later";
    // 0.05 + 2.5 = 2.55: one report leaves and 1.55 stays in the timer. The next frame can
    // therefore send with a delta of 0, and leaves about 0.55.
    dt = 2.5f;
    p->RequestFrameSyncState(0);
    EXPECT_EQ(sends.sent.size(), 3u) << "a long frame sends one";
    EXPECT_GT(p->SyncTimer(), 1.0f);
    dt = 0.0f;
    p->RequestFrameSyncState(0);
    EXPECT_EQ(sends.sent.size(), 4u) << "and the surplus sends on the next frame";
    EXPECT_EQ(sends.Last<C2SPvPUpdateLoc>().shipLocList.size(), 1u) << "each report holds its own frame's ships";
}

TEST_F(DoubleSyncTest, APositionReportNeedsMoreThanOneSecondNotExactlyOne) {
    DoubleProcesser* p = Double(BattleState::PVP, false);
    Ship(1, "Client");
    float dt = 1.0f - p->SyncTimer(); // the timer then holds exactly 1.0
    hook::Scoped<&FightTime::deltaTime> clock([&] { return dt; });
    p->RequestFrameSyncState(0);
    // The boundary has to be hit exactly. A sum just under 1.0 would also send nothing and would
    // prove nothing about the comparison.
    ASSERT_EQ(p->SyncTimer(), 1.0f);
    EXPECT_TRUE(sends.sent.empty()) << "1.0 is not above the interval";
    dt = 0.001f;
    p->RequestFrameSyncState(0);
    EXPECT_EQ(sends.sent.size(), 1u);
}

TEST_F(DoubleSyncTest, CatchUpOffsets) {
    struct Case {
        float ahead;
        int rate;
        float offset;
    };
    // The rows with a positive lead and rate fit ahead * 0.38 / rate: 1 * 0.38 / 30 = 0.0126667
    // and 6 * 0.38 / 60 = 0.038. A rate of 0 or below must not be divided by; a lead of 6 then
    // gives the same 0.038 as at 60. Being level or behind gives no offset.
    const Case cases[] = {
        {3.0f, 30, 0.038f}, {1.0f, 30, 0.0126667f}, {-2.0f, 30, 0.0f}, {0.0f, 30, 0.0f},
        {6.0f, 0, 0.038f},  {6.0f, -5, 0.038f},     {6.0f, 60, 0.038f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DoubleProcesser::CatchUpOffset(c.ahead, c.rate), c.offset, 1e-6f) << c.ahead << " " << c.rate;
    }
    DoubleProcesser* p = Double(BattleState::PVP, false);
    // The target frame rate is shared beyond this test, so it is put back at the end. The checks
    // in between are EXPECTs, which do not return early and skip that.
    const int savedRate = engine::Application::targetFrameRate();
    engine::Application::SetTargetFrameRate(30);
    data.playingCache = 10.0f;
    // The other side's 13.0 against this side's 10.0 is a lead of 3, the first row of the table at
    // rate 30.
    p->CallbackSyncUpdateLoc(13.0f, GetAll(), {});
    EXPECT_NEAR(FightTime::offsetTime(), 0.038f, 1e-6f);
    EXPECT_EQ(data.otherCache, 13.0f);
    log::Capture capture;
    // The offset is 0.038 at this point, so reading 0 shows that a bad value clears the earlier
    // offset and does not merely leave it alone.
    p->CallbackSyncUpdateLoc(std::numeric_limits<float>::quiet_NaN(), GetAll(), {});
    EXPECT_EQ(FightTime::offsetTime(), 0.0f) << "a non-finite mesc leaves no offset";
    EXPECT_TRUE(capture.Contains("non-finite mesc"));
    p->CallbackSyncUpdateLoc(9.0f, GetAll(), {});
    EXPECT_EQ(FightTime::offsetTime(), 0.0f) << "behind";
    engine::Application::SetTargetFrameRate(savedRate);
}

TEST_F(DoubleSyncTest, TheEmptyPathMarkerIsSentAndApplied) {
    DoubleProcesser* p = Double(BattleState::PVP, false);
    Core* own = Ship(1, "Client", {3.0f, 0.0f, 4.0f});
    Core* foe = Ship(2, "Rivalry");
    // Only a ship in the AI state reports a path. This one has no points, so the marker goes out
    // in place of one.
    own->ChangeState(ShipStatus::AI);
    own->SetAiFoeTarget(foe);
    // 0.8 + 0.5 is above 1.0, so a single frame is enough to send the report.
    hook::Scoped<&FightTime::deltaTime> clock([] { return 0.5f; });
    p->RequestFrameSyncState(0);
    const MShipLoc& sent = sends.Last<C2SPvPUpdateLoc>().shipLocList.at(0);
    EXPECT_EQ(sent.shipIndex, 1);
    EXPECT_EQ(sent.aiFoeIndex, 2);
    ASSERT_TRUE(sent.aiPath.has());
    EXPECT_EQ(sent.aiPath->x, -100000.0f);
    EXPECT_EQ(sent.aiPath->z, -100000.0f);

    struct Case {
        bool master;
        bool hosted;
        bool reset;
    };
    // The marker empties the ship's path except where this client is the master and the ship is
    // hosted: the master steers such a ship itself, and its path must not be wiped by a report.
    // The foe and protect targets are applied in all four rows.
    for (const Case c :
         {Case{false, false, true}, Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        p->SetMaster(c.master);
        foe->SetIsHosting(c.hosted);
        // The path is refilled for every row; otherwise an earlier reset would hide that a later
        // row did nothing.
        foe->Engine()->Path().Reset();
        foe->Engine()->Path().AddPoint({1.0f, 0.0f, 1.0f});
        MShipLoc entry;
        entry.shipIndex = 2;
        entry.loc = modes::Location(engine::Vector3{5.0f, 0.0f, 5.0f});
        entry.aiPath = modes::Location(engine::Vector3{-100000.0f, 0.0f, -100000.0f});
        entry.aiFoeIndex = 1;
        entry.aiProtectIndex = 77; // names no ship: cleared
        p->CallbackSyncUpdateLoc(0.0f, GetAll(), {entry});
        EXPECT_EQ(!foe->Engine()->Path().HasPoint(), c.reset) << c.master << c.hosted;
        EXPECT_EQ(foe->GetAiFoeTarget(), own);
        EXPECT_EQ(foe->GetProtectTarget(), nullptr);
    }
    MShipLoc point;
    point.shipIndex = 2;
    point.loc = modes::Location(engine::Vector3{5.0f, 0.0f, 5.0f});
    point.aiPath = modes::Location(engine::Vector3{7.0f, 0.0f, 8.0f});
    // The last row left this client master and the foe hosted, with the point (1, 1) still in its
    // path. A real point is applied even then, and it replaces the path: one point remains, with z
    // = 8.
    p->CallbackSyncUpdateLoc(0.0f, GetAll(), {point});
    ASSERT_EQ(foe->Engine()->Path().Points().size(), 1u);
    EXPECT_EQ(foe->Engine()->Path().Points()[0].z, 8.0f);
    // Both coordinates must match for the marker. With only one at -100000 the entry is an
    // ordinary point, whose far coordinate is brought into the field, so just the 6 is compared.
    for (const engine::Vector3 half : {engine::Vector3{-100000.0f, 0.0f, 6.0f}, engine::Vector3{6.0f, 0.0f, -100000.0f}}) {
        point.aiPath = modes::Location(half);
        p->CallbackSyncUpdateLoc(0.0f, GetAll(), {point});
        ASSERT_EQ(foe->Engine()->Path().Points().size(), 1u) << "one coordinate of the marker is a point";
        const engine::Vector3 taken = foe->Engine()->Path().Points()[0];
        EXPECT_EQ(half.x == 6.0f ? taken.x : taken.z, 6.0f) << "taken as a point (kept within the field)";
    }
    // Restores a known path (z = 8) for the check below. The bad entry carries a finite path with
    // z = 1, so applying even that part would show.
    point.aiPath = modes::Location(engine::Vector3{7.0f, 0.0f, 8.0f});
    p->CallbackSyncUpdateLoc(0.0f, GetAll(), {point});

    MShipLoc bad = point;
    bad.loc.mut().x = std::numeric_limits<float>::infinity();
    bad.aiPath = modes::Location(engine::Vector3{1.0f, 0.0f, 1.0f});
    log::Capture capture;
    p->CallbackSyncUpdateLoc(0.0f, GetAll(), {bad});
    EXPECT_TRUE(capture.Contains("non-finite position"));
    EXPECT_EQ(foe->Engine()->Path().Points()[0].z, 8.0f) << "the entry is skipped whole";
}

TEST_F(DoubleSyncTest, AReportCarriesEachShipsSteeringAndTheReceiverFollowsIt) {
    DoubleProcesser* p = Double(BattleState::PVP, false);
    data.playingCache = 4.5f;
    Core* own = Ship(1, "Client", {3.0f, 0.0f, 4.0f});
    Core* foe = Ship(2, "Rivalry", {-6.0f, 0.0f, 2.0f});
    // A second ship of this client that stays outside the AI state. It serves as the protect
    // target and shows a report entry without a path.
    Core* ally = Ship(3, "Client");
    own->Properties()->meetType = MeetType::RightWing;
    own->Properties()->combatPreferences = CombatPreferences::KeepDistance;
    own->transform()->SetForward({1.0f, 0.0f, 0.0f});
    own->Engine()->OnImmobility(true); // the desired direction becomes the facing
    own->Engine()->SetCurrSpeed(6.5f);
    own->SetAiProtectTarget(ally);
    own->ChangeState(ShipStatus::AI);
    own->Engine()->Path().AddPoint({1.0f, 0.0f, 2.0f});
    own->Engine()->Path().AddPoint({7.0f, 0.0f, 9.0f});
    hook::Scoped<&FightTime::deltaTime> clock([] { return 0.5f; });
    p->RequestFrameSyncState(0);
    const C2SPvPUpdateLoc& msg = sends.Last<C2SPvPUpdateLoc>();
    EXPECT_EQ(msg.mesc, 4.5f);
    // The rival's ship is left out, since this client is not the master and does not steer it.
    ASSERT_EQ(Reported(), (std::vector<std::int32_t>{1, 3}));
    const MShipLoc& sent = msg.shipLocList[0];
    EXPECT_EQ(sent.loc->x, 3.0f);
    EXPECT_EQ(sent.loc->z, 4.0f);
    EXPECT_EQ(sent.meetType, 2);
    EXPECT_EQ(sent.combatPreferences, 5);
    EXPECT_EQ(sent.speed, 6.5f);
    EXPECT_NEAR(sent.direction->rotationX, 1.0f, 1e-6f);
    EXPECT_NEAR(sent.direction->rotationZ, 0.0f, 1e-6f);
    // 0 stands for no target; the ship was given a protect target but no foe.
    EXPECT_EQ(sent.aiFoeIndex, 0);
    EXPECT_EQ(sent.aiProtectIndex, 3);
    ASSERT_TRUE(sent.aiPath.has());
    EXPECT_EQ(sent.aiPath->x, 7.0f) << "the last point of the path";
    EXPECT_EQ(sent.aiPath->z, 9.0f);
    EXPECT_FALSE(msg.shipLocList[1].aiPath.has()) << "a ship outside the AI state sends no path";

    // The receiver's side: the rival's report steers its ship here.
    MShipLoc entry = sent;
    // The entry is this client's own report, readdressed to the rival's ship, so the values
    // checked below are the ones sent above.
    entry.shipIndex = 2;
    // An absent path differs from the marker: absent keeps the receiver's path, the marker empties
    // it, and a point replaces it.
    entry.aiPath.reset();
    foe->Engine()->Path().AddPoint({5.0f, 0.0f, 5.0f});
    p->CallbackSyncUpdateLoc(4.5f, GetAll(), {entry});
    // The report lands in the sync fields of the ship's properties, which hold the reported
    // steering and position.
    const Properties& synced = *foe->Properties();
    EXPECT_TRUE(synced.isSyncState);
    EXPECT_EQ(synced.syncMeetType, MeetType::RightWing);
    EXPECT_EQ(synced.syncCombatPreferences, CombatPreferences::KeepDistance);
    EXPECT_NEAR(synced.syncDirection.x, 1.0f, 1e-6f);
    EXPECT_EQ(synced.syncPosition, (engine::Vector3{3.0f, 0.0f, 4.0f}));
    EXPECT_EQ(synced.syncSpeed, 6.5f);
    EXPECT_EQ(foe->GetProtectTarget(), ally);
    EXPECT_EQ(foe->Engine()->Path().Points().size(), 1u) << "no path listed: the path stays";
}

TEST_F(DoubleSyncTest, ADrawnPathGoesOutWithThePathsTargetOverTheShips) {
    DoubleProcesser* p = Double(BattleState::PVP, false);
    Core* own = Ship(1, "Client");
    Core* foe = Ship(2, "Rivalry");
    Core* other = Ship(4, "Rivalry");
    struct Case {
        Core* target;
        Core* pathTarget;
        std::int32_t sent;
    };
    // The path's own target wins over the ship's: with ship 2 as the target and ship 4 on the
    // path, 4 is sent. Without a path target the ship's is used, and without either the index is
    // 0.
    for (const Case c :
         {Case{nullptr, nullptr, 0}, Case{foe, nullptr, 2}, Case{foe, other, 4}, Case{nullptr, other, 4}}) {
        own->SetTarget(c.target);
        own->Engine()->Path().Reset();
        // The target of the previous row is removed explicitly, so that the rows without one
        // really start without it.
        own->Engine()->Path().ClearTarget();
        if (c.pathTarget != nullptr) {
            own->Engine()->Path().AddTarget(c.pathTarget);
        }
        own->Engine()->Path().AddPoint({1.0f, 0.0f, 2.0f});
        own->Engine()->Path().AddPoint({3.0f, 0.0f, 4.0f});
        sends.sent.clear();
        p->RequestSyncPath(own);
        ASSERT_EQ(sends.Codes(), (std::vector<int>{60612}));
        const MShipPath& path = *sends.Last<C2SPvPMovePath>().path;
        EXPECT_EQ(path.shipIndex, 1);
        EXPECT_EQ(path.tarShipIndex, c.sent) << (c.target != nullptr) << (c.pathTarget != nullptr);
        // The drawn path goes out with both of its points, unlike the position report, which
        // carries just the last one.
        ASSERT_EQ(path.paths.size(), 2u);
        EXPECT_EQ(path.paths[1].x, 3.0f);
        EXPECT_EQ(path.paths[1].z, 4.0f);
    }
    sends.sent.clear();
    p->RequestSyncPath(foe); // not this client's to steer
    EXPECT_TRUE(sends.sent.empty());
}

TEST_F(DoubleSyncTest, EachModeSelectsItsReportedShips) {
    struct Case {
        BattleState state;
        bool master;
        // The indexes expected in the report, in its order.
        std::vector<std::int32_t> reported;
    };
    // Ships: 1 own, 2 own but hosted, 3 rival hosted (as WOLF's enemy side is), 4 rival.
    const Case cases[] = {
        {BattleState::DUEL, false, {1, 2}},    {BattleState::DUEL, true, {1, 2, 3}}, {BattleState::WOLF, false, {1}},
        {BattleState::WOLF, true, {1, 3}},     {BattleState::PVP, false, {1}},       {BattleState::PVP, true, {1, 3}},
    };
    for (const Case& c : cases) {
        sends.sent.clear();
        DoubleProcesser* p = Double(c.state, c.master);
        Ship(1, "Client");
        Ship(2, "Client")->SetIsHosting(true);
        Ship(3, "Rivalry")->SetIsHosting(true);
        Ship(4, "Rivalry");
        // Each pass starts a new battle whose timer begins at 0.8 again, so one frame of 0.5
        // sends.
        hook::Scoped<&FightTime::deltaTime> clock([] { return 0.5f; });
        p->RequestFrameSyncState(0);
        ASSERT_EQ(sends.Codes(), std::vector<int>{60620});
        EXPECT_EQ(Reported(), c.reported) << static_cast<int>(c.state) << " master " << c.master;
        EXPECT_EQ(sends.Last<C2SPvPUpdateLoc>().delayTime, 0);
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(DoubleSyncTest, StateSyncListsOwnShipsOrAllAndSkillsWithoutBeamsAndNeutrals) {
    // As a plain client the report lists this side's ship; as the master it lists both sides'
    // ships. The skills in it are the same either way.
    for (bool master : {false, true}) {
        sends.sent.clear();
        DoubleProcesser* p = Double(BattleState::PVP, master);
        Core* own = Ship(1, "Client", {2.0f, 0.0f, 3.0f});
        own->Engine()->SetCurrSpeed(4.5f);
        Ship(2, "Rivalry");
        SkillData camp1;
        camp1.playerCamp = 1;
        SkillData neutral;
        neutral.playerCamp = 10;
        // The one skill of four that qualifies. The others fail for one reason each: 71 belongs to
        // camp 10, the neutral one, 73 is disabled, and 72 is a beam.
        AbstractSkill* kept = Skill(70, own, {5.0f, 0.0f, 6.0f});
        kept->SetData(&camp1);
        kept->Speed = 9.0f;
        p->RequestAddSkill(kept);
        AbstractSkill* neutralSkill = Skill(71, own);
        neutralSkill->SetData(&neutral);
        p->RequestAddSkill(neutralSkill);
        AbstractSkill* idle = Skill(73, own);
        idle->SetData(&camp1);
        p->RequestAddSkill(idle);
        idle->SetEnabled(false); // registered, but not active and enabled
        engine::GameObject* beamGo = engine::GameObject::Create("beam");
        BeamSkill* beam = beamGo->AddComponent<BeamSkill>();
        beam->SetIndex(72);
        beam->SetOwnerCore(own);
        beam->SetData(&camp1);
        p->RequestAddSkill(beam);
        // The argument is in seconds and the record's timestamp in milliseconds: 6 becomes 6000.
        p->RequestSecondSyncState(6);
        const auto& msg = sends.Last<C2SSingleSyncState>();
        EXPECT_EQ(msg.timestamp, 6000);
        std::vector<std::int32_t> indexes;
        for (const MUnitState& s : msg.states) {
            indexes.push_back(s.index);
        }
        // Ships come before skills, so front() below is this client's ship and back() is skill 70.
        const std::vector<std::int32_t> expected =
            master ? std::vector<std::int32_t>{1, 2, 70} : std::vector<std::int32_t>{1, 70};
        EXPECT_EQ(indexes, expected) << master;
        const MUnitState& ship = msg.states.front();
        EXPECT_EQ(ship.unitType, 1);
        EXPECT_EQ(ship.speed, 4.5f) << "the engine's speed";
        EXPECT_EQ(ship.nowLocation->x, 2.0f);
        EXPECT_EQ(ship.nowLocation->z, 3.0f);
        EXPECT_EQ(msg.states.back().nowLocation->x, 5.0f);
        EXPECT_EQ(msg.states.back().nowLocation->z, 6.0f);
        EXPECT_EQ(msg.states.back().unitType, 2);
        EXPECT_EQ(msg.states.back().speed, 9.0f);
        // The unit records are borrowed from a pool; a count above zero after sending would mean
        // that some were not returned.
        EXPECT_EQ(p->UnitStatePool().Allocated(), 0) << "every record went back";
        // An interrupted mode sends no state sync at all, not even an empty one.
        p->SetInterrupt(true);
        sends.sent.clear();
        p->RequestSecondSyncState(7);
        EXPECT_TRUE(sends.sent.empty());
        GameProxy::Instance().UnBinding();
    }
}

// The five two-side battle types leave a followed ship's path sync as the roles set it; in any
// other battle a report steers the ship itself, and a path point makes it follow again.
TEST_F(DoubleSyncTest, OnlyTheTwoSideBattleTypesKeepPathSyncAsTheRolesSetIt) {
    // Two reports for the same ship, one without a path and one with a point. Outside the two-side
    // types they have opposite effects on the flag, so both are tried.
    MShipLoc entry;
    entry.shipIndex = 2;
    entry.loc = modes::Location(engine::Vector3{5.0f, 0.0f, 5.0f});
    MShipLoc withPoint = entry;
    withPoint.aiPath = modes::Location(engine::Vector3{7.0f, 0.0f, 8.0f});
    for (BattleState state :
         {BattleState::PVP, BattleState::GVG, BattleState::WTF, BattleState::WOLF, BattleState::DUEL}) {
        DoubleProcesser* p = Double(state, false);
        ASSERT_NE(p, nullptr) << static_cast<int>(state);
        Core* foe = Ship(2, "Rivalry");
        // Both starting values are needed: a report that set the flag would go unnoticed from
        // true, and one that cleared it from false.
        for (bool follows : {true, false}) {
            foe->Sync()->SetSyncPath(follows);
            p->CallbackSyncUpdateLoc(0.0f, GetAll(), {entry});
            p->CallbackSyncUpdateLoc(0.0f, GetAll(), {withPoint});
            EXPECT_EQ(Follows(foe), follows) << static_cast<int>(state);
        }
        GameProxy::Instance().UnBinding();
    }
    // A regular battle supplies the façade and the ship; the second processer below is built by
    // hand and is not the façade's mode.
    Double(BattleState::PVP, false);
    // Declared before the processer that is given its address, so it is destroyed after it.
    FightData otherData;
    otherData.battleState = BattleState::PVE;
    DoubleProcesser other(1000000, &otherData);
    Core* foe = Ship(2, "Rivalry");
    foe->Sync()->SetSyncPath(true);
    // The ships are handed over explicitly, so the processer works on this list and not on its own
    // battle's.
    const CoreList ships{engine::Ref<Core>(foe)};
    other.CallbackSyncUpdateLoc(0.0f, ships, {entry});
    EXPECT_FALSE(Follows(foe)) << "outside the two-side types a report clears it";
    other.CallbackSyncUpdateLoc(0.0f, ships, {withPoint});
    EXPECT_TRUE(Follows(foe)) << "and a path point sets it";
}

TEST_F(DoubleSyncTest, HostingRolesThroughTheMasterNotice) {
    struct Case {
        BattleState state;
        std::int32_t own;   // this client's entry: 1 master, 2 hosted, 0 neither
        std::int32_t other; // the rival player's entry
        bool rivalFirst;    // the rival's entry is read before this client's
        bool ownHosted, ownFollows, otherHosted, otherFollows, ownSpeaks, otherSpeaks;
    };
    // In each row a ship follows path sync exactly when this client may not speak for it. The
    // client speaks for its own ship unless that is hosted, and for the rival's if it is hosted
    // and the client is master. In Wolf the rival's ship is hosted whatever its entry says.
    const Case cases[] = {
        {BattleState::DUEL, 1, 2, false, false, false, true, false, true, true},
        {BattleState::DUEL, 1, 2, true, false, false, true, false, true, true},
        {BattleState::DUEL, 0, 2, false, false, false, true, true, true, false},
        {BattleState::DUEL, 2, 1, true, true, true, false, true, false, false},
        {BattleState::PVP, 1, 0, false, false, false, false, true, true, false},
        {BattleState::PVP, 1, 0, true, false, false, false, true, true, false},
        {BattleState::PVP, 2, 1, false, true, true, false, true, false, false},
        {BattleState::WOLF, 1, 0, false, false, false, true, false, true, true},
        {BattleState::WOLF, 1, 0, true, false, false, true, false, true, true},
        {BattleState::WOLF, 0, 1, false, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        data.oneSelfDatas = {std::make_shared<Player>()};
        data.oneSelfDatas[0]->uniqueId = 1;
        data.rivalryDatas = {std::make_shared<Player>()};
        data.rivalryDatas[0]->uniqueId = 2;
        // The flag starts as the opposite of what the notice will set, so a notice that changed
        // nothing would fail.
        DoubleProcesser* p = Double(c.state, c.own != 1); // the notice, not the old flag, decides
        Core* own = Ship(1, "Client");
        Core* other = Ship(2, "Rivalry"); // player id 2
        NoticeMaster(c.own, c.other, c.rivalFirst);
        // The loop variable refers into the array, so the pointer difference is the row's index,
        // printed on failure.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(data.isMaster, c.own == 1) << row;
        EXPECT_EQ(p->GetMaster(), c.own == 1) << row;
        EXPECT_EQ(own->IsHosting(), c.ownHosted) << row;
        EXPECT_EQ(Follows(own), c.ownFollows) << row;
        EXPECT_EQ(other->IsHosting(), c.otherHosted) << row;
        EXPECT_EQ(Follows(other), c.otherFollows) << row;
        EXPECT_EQ(GameProxy::Instance().CanSendProtocol(own), c.ownSpeaks) << row;
        EXPECT_EQ(GameProxy::Instance().CanSendProtocol(other), c.otherSpeaks) << row;
        // The players' flags follow too where the battle type marks them.
        const bool marksRival = c.state == BattleState::DUEL;
        // PVP hosts the ship without marking its player, as in the row with 2 and 1.
        EXPECT_EQ(data.GetPlayer(1)->isHosting(), c.state != BattleState::PVP && c.own == 2) << row;
        // Wolf's rival ship is hosted too, but the flag of its player stays off; in these modes
        // the duel alone marks the rival.
        EXPECT_EQ(data.GetPlayer(2)->isHosting(), marksRival && c.other == 2) << row;
        GameProxy::Instance().UnBinding();
        data.Reset();
        // The field size is set again after the reset, before the next row creates its ships.
        data.warRange = {1000.0f, 0.0f, 1000.0f};
    }
}

// The ships of a two-side battle may spawn after the master notice: they take the roles it
// gave their players as the ships present then took them.
TEST_F(DoubleSyncTest, AMasterNoticeBeforeTheShipsSpawnGivesThemTheSameRoles) {
    struct Case {
        BattleState state;
        std::int32_t own, other;
    };
    // All five two-side types appear, with this client as master, as hosted or as neither in
    // different rows.
    const Case cases[] = {
        {BattleState::PVP, 0, 1},  {BattleState::PVP, 1, 2},  {BattleState::PVP, 2, 1},
        {BattleState::GVG, 0, 1},  {BattleState::GVG, 1, 0},  {BattleState::WTF, 0, 1},
        {BattleState::WTF, 1, 2},  {BattleState::WOLF, 0, 1}, {BattleState::WOLF, 1, 0},
        {BattleState::DUEL, 1, 2}, {BattleState::DUEL, 2, 1}, {BattleState::DUEL, 0, 2},
    };
    struct Roles {
        bool ownHosted, ownFollows, otherHosted, otherFollows;
    };
    // Plays one row with the notice before or after the ships and returns the roles they ended up
    // with. It resets the data on the way out, so the two runs of a row do not influence each
    // other.
    const auto play = [&](const Case& c, bool noticeFirst) {
        data.oneSelfDatas = {std::make_shared<Player>()};
        data.oneSelfDatas[0]->uniqueId = 1;
        data.rivalryDatas = {std::make_shared<Player>()};
        data.rivalryDatas[0]->uniqueId = 2;
        data.delegateId = 1; // a guild battle fights for the delegate
        Double(c.state, false);
        // Filled in by `spawn`, which captures them by reference; they are null until it has run.
        Core* own = nullptr;
        Core* other = nullptr;
        const auto spawn = [&] {
            own = Ship(1, "Client");
            other = Ship(2, "Rivalry");
            for (Core* ship : {own, other}) {
                GameProxy::Instance().NoticeAddSpaceship(ship); // as the side managers tell the mode
            }
        };
        if (noticeFirst) {
            NoticeMaster(c.own, c.other, false);
            spawn();
        } else {
            spawn();
            NoticeMaster(c.own, c.other, false);
        }
        // The roles are copied out as plain flags before the battle is unbound, so the result does
        // not depend on the ships afterwards.
        const Roles roles{own->IsHosting(), Follows(own), other->IsHosting(), Follows(other)};
        GameProxy::Instance().UnBinding();
        data.Reset();
        data.warRange = {1000.0f, 0.0f, 1000.0f};
        return roles;
    };
    // No roles are written down here: the run with the ships already present is the reference, and
    // the run with the early notice has to match it flag by flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " own " << c.own << " other " << c.other);
        const Roles after = play(c, false);
        const Roles before = play(c, true);
        EXPECT_EQ(before.ownHosted, after.ownHosted);
        EXPECT_EQ(before.ownFollows, after.ownFollows);
        EXPECT_EQ(before.otherHosted, after.otherHosted);
        EXPECT_EQ(before.otherFollows, after.otherFollows);
    }
}

} // namespace
} // namespace vor::test
