// The shared AR stage of a battle between two players against the scripted session: the host's
// scan and confirm, the map notice on both sides, the reconnect map, the checks on what arrives
// from the server, the quit warning, the close, and the phone without AR.

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "net/FightDAL.h"
#include "net/NetworkDefine.h"
#include "platform/hook/Hook.h"
#include "tests/ar/ARPVPTestSupport.h"

namespace vor::test {
namespace {

using Status = ar::WorldMappingStatus;
using Bytes = std::vector<std::uint8_t>;

// Plays one side of the battle at a time and catches what the stage would send: the arguments of
// C2SArInfo are kept in sent, and each LogicRequestLoadingGame adds one to loadings. Nothing flows
// back by itself, so a test that needs the server's answer must broadcast it with Notice or
// Reconnect. A test body usually starts the stage for a side, brings it to some point with Mapping
// or HostConfirms, feeds in a map, and then reads the stage, the session's runs and the journal.
class PVPStage : public PVPStageTest {
protected:
    struct Sent {
        Bytes data;
        engine::Vector3 origin;
    };
    // What the host sends, and each report of the end of loading.
    hook::Scoped<&FightDAL::C2SArInfo> sendHook{[this](FightDAL*, const Bytes& data, float x, float y, float z) {
        sent.push_back({data, {x, y, z}});
    }};
    hook::Scoped<&GameProxy::LogicRequestLoadingGame> loadingHook{[this](GameProxy*) { ++loadings; }};

    // The host scanned and confirmed at the floor point.
    void HostConfirms(engine::Vector3 floor) {
        // Mapped has to come first, as it is the status that offers the confirm. The floor point
        // is written just before ARPVPOpenAR, because the confirm takes it as the origin to fix
        // and send.
        Mapping(Status::Mapped);
        RVARGlobalData::SimulationPlanePosition = floor;
        BattleHost::Instance().ARPVPOpenAR();
    }
    // Goes through the GameProxy broadcast and not straight to SetARMapData, so it also proves
    // that the stage is listening. Once the stage is closed the same call has no effect.
    static void Notice(const Bytes& bytes, engine::Vector3 origin) {
        GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ARPVP_REFRESH, bytes, origin);
    }
    // A different bus from Notice, and bytes alone: there is no origin to pass, so the stage has
    // to keep the one it has.
    static void Reconnect(const Bytes& bytes) {
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_ARPVP_RECONNECT, bytes);
    }
    // Gives the same bytes as a scripted map made from the same payload, so Map("second look")
    // equals what the host exports from MakeMap("second look").
    static Bytes Map(std::string_view payload) { return ScriptedARSession::Bytes("MAP:", payload); }

    std::vector<Sent> sent;
    // Runs on through StartStage and EndStage. A test with several stages either sets it back to 0
    // for each one or expects the sum.
    int loadings = 0;
};

TEST_F(PVPStage, LoadingHandsOverToTheStageWhichWaitsWithTheClockStopped) {
    // Declared ahead of the hook that fills it by reference, so the hook is gone before the vector
    // is.
    std::vector<float> openingRemoved; // the delays the opening camera is removed after
    hook::Scoped<&GameManager::DeActiveOpenCamera> opening{
        [&](GameManager*, float delay) { openingRemoved.push_back(delay); }};
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "host" : "guest");
        openingRemoved.clear();
        StartStage(master);
        // Counts only the calls with no delay; a removal with another delay may be recorded as
        // well without failing the check.
        EXPECT_EQ(std::count(openingRemoved.begin(), openingRemoved.end(), 0.0f), 1) << "at once, on the stage";
        ARPVPManager& stage = Stage();
        EXPECT_TRUE(stage.IsAR());
        EXPECT_TRUE(Network::NetworkHost::Host().IsAR());
        EXPECT_EQ(loadings, 0);
        EXPECT_EQ(FightTime::timeScale, 0.0f);
        ASSERT_NE(stage.ARKit(), nullptr);
        EXPECT_FALSE(Quad()->activeSelf());
        EXPECT_FALSE(uiCamera->gameObject()->activeSelf());
        EXPECT_FALSE(camera->gameObject()->activeSelf()); // the battle camera controller
        // While waiting, the mask is the single bit of this layer. The battle layers replace it
        // when a map is applied, and "ardoor" is then no longer among them.
        EXPECT_EQ(ARCamera()->cullingMask, 1 << engine::LayerMask::NameToLayer("ardoor"));
        EXPECT_EQ(ARCamera()->gameObject()->tag(), "MainCamera");
        EXPECT_EQ(Count(master ? "Empty waiting host camera" : "Empty waiting guest camera"), 1);
        EXPECT_EQ(RVARGlobalData::IsOpenSimulationPlane, master); // only the host scans
        // The guest's pass needs a fresh start, with the host's stage, clock and cameras out of
        // the way.
        EndStage();
    }
}

TEST_F(PVPStage, TheHostHearsTheScanIsCompleteOnceAndNotWhenAMapIsHeld) {
    struct Case {
        const char* name;
        bool mapFirst;
        int finished;
    };
    // In the first row the scan alone leads to Mapped and raises one event. In the second a map is
    // held before any status arrives, so the host no longer listens and the count stays 0.
    for (const Case& c : {Case{"scan", false, 1}, Case{"map held", true, 0}}) {
        SCOPED_TRACE(c.name);
        StartStage(true);
        if (c.mapFirst) {
            Notice(Map("room"), {1, 0, 2});
        }
        Mapping(Status::Limited);
        Mapping(Status::Extending);
        EXPECT_EQ(Count("Event LOGIC_2_UI_ARPVP_GETMAPFINISH"), 0);
        // Repeats Mapped on purpose: an event raised for each mapped status, and not only for the
        // first, would be counted more than once.
        Mapping(Status::Mapped, 3);
        EXPECT_EQ(Count("Event LOGIC_2_UI_ARPVP_GETMAPFINISH"), c.finished);
        // The focus square appears together with the finished scan, so with a map already held it
        // has to stay hidden.
        EXPECT_EQ(Quad()->activeSelf(), !c.mapFirst);
        EndStage();
    }
}

TEST_F(PVPStage, TheGuestDoesNotHearTheScan) {
    StartStage(false);
    Mapping(Status::Mapped, 2);
    EXPECT_EQ(Count("Event LOGIC_2_UI_ARPVP_GETMAPFINISH"), 0);
    EXPECT_FALSE(Quad()->activeSelf());
}

// The whole AR camera is tagged the main camera, children too; a repeated start shows the rig
// again.
TEST_F(PVPStage, TheARCameraIsTaggedWithItsChildrenAndARepeatedStartShowsTheRig) {
    GameManager* gm = StartStage(true);
    engine::Transform* door = ARCamera()->transform()->Find("TrhoughDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->gameObject()->tag(), "MainCamera");
    // Hidden by hand, as the first start has already shown the rig and the check below would
    // otherwise prove nothing.
    Stage().ARKit()->SetActive(false);
    Stage().Init(gm);
    EXPECT_TRUE(Stage().ARKit()->activeSelf());
}

// The start switches the spectator camera off; a start with a map already held applies it at
// once instead of waiting.
TEST_F(PVPStage, AStartWithAMapHeldAppliesItAndTheSpectatorCameraIsOff) {
    // A static that outlives the test, so its value is put back at the end. The checks in between
    // are EXPECT and not ASSERT, because an ASSERT that fails returns early and would skip that.
    const bool enjoy = FightRuntimes::SwitchEnjoyCamera;
    FightRuntimes::SwitchEnjoyCamera = true;
    GameManager* gm = StartStage(false);
    EXPECT_FALSE(FightRuntimes::SwitchEnjoyCamera);
    Notice(Map("room"), {1, 0, 2});
    // The first start has already written its waiting camera line; without this the count of 0
    // below would fail.
    journal.clear();
    Stage().Init(gm);
    EXPECT_EQ(Count("Empty waiting guest camera"), 0);
    EXPECT_EQ(Count("Empty loaded guest camera"), 1);
    FightRuntimes::SwitchEnjoyCamera = enjoy;
}

TEST_F(PVPStage, OnlyTheHostConfirms) {
    StartStage(false);
    // Any point but zero will do: had the guest's confirm been accepted, the origin would have
    // moved to it.
    RVARGlobalData::SimulationPlanePosition = {3, 0, 4};
    BattleHost::Instance().ARPVPOpenAR();
    EXPECT_EQ(Origin(), engine::Vector3::zero());
    EXPECT_TRUE(sent.empty());
}

// Applying the map ends the host's listening to the scan and the map; the guest's applying
// stops its focus square.
TEST_F(PVPStage, ApplyingTheMapEndsTheHostsListeningAndTheGuestsFocusSquare) {
    StartStage(true);
    // The sizes are compared with those before the notice, not with fixed numbers, since others
    // may listen to the same actions. Exactly one listener must leave each.
    const std::size_t statuses = RVARkitManager::GetARMappingStatusAction.size();
    const std::size_t maps = RVARkitManager::GetARWorldMapAction.size();
    Notice(Map("room"), {1, 0, 2});
    EXPECT_EQ(RVARkitManager::GetARMappingStatusAction.size(), statuses - 1);
    EXPECT_EQ(RVARkitManager::GetARWorldMapAction.size(), maps - 1);
    EndStage();

    StartStage(false);
    // Set by hand because a guest's start leaves the square off; the check for false would pass
    // even if applying the map did nothing.
    RVARGlobalData::IsOpenSimulationPlane = true;
    Notice(Map("room"), {1, 0, 2});
    EXPECT_FALSE(RVARGlobalData::IsOpenSimulationPlane);
}

TEST_F(PVPStage, ClosingStopsTheFocusSquareAndTheMotionScale) {
    StartStage(true);
    ASSERT_TRUE(RVARGlobalData::IsOpenSimulationPlane);
    // A value other than 1, so that the return to 1 can only come from the close.
    RVARGlobalData::movecoefficient = 5.0f;
    Stage().CloseAR();
    EXPECT_FALSE(RVARGlobalData::IsOpenSimulationPlane);
    EXPECT_EQ(RVARGlobalData::movecoefficient, 1.0f);
}

TEST_F(PVPStage, ConfirmFixesTheOriginExportsTheMapAndDoesNotStartTheBattle) {
    StartStage(true);
    HostConfirms({3, -1, 7});
    EXPECT_EQ(Stage().SimulationPosition(), (engine::Vector3{3, -1, 7}));
    EXPECT_EQ(Origin(), (engine::Vector3{3, -1, 7}));
    EXPECT_FALSE(RVARGlobalData::IsOpenSimulationPlane);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, Map("room"));
    EXPECT_EQ(sent[0].origin, (engine::Vector3{3, -1, 7}));
    // The host moves on only when the server's notice comes back.
    Step();
    // Sending is not holding: after the confirm the host has no map data of its own, the clock is
    // still stopped and loading is not reported. All three change when the notice is applied.
    EXPECT_EQ(loadings, 0);
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    EXPECT_FALSE(Stage().MapData().has_value());
}

TEST_F(PVPStage, WithoutAMapTheHostSendsNothingAndMayConfirmAgain) {
    StartStage(true);
    // With no current map the session has nothing to export, which is the failure the host must
    // recover from.
    session->currentMap = nullptr;
    HostConfirms({3, 0, 7});
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Logged("ARPVPManager.OnGetWorldMap : no world map"));
    EXPECT_TRUE(Quad()->activeSelf());
    EXPECT_EQ(Count("Event LOGIC_2_UI_ARPVP_GETMAPFINISH"), 2); // at Mapped, and again now
    session->currentMap = ScriptedARSession::MakeMap("second look");
    // Confirms again without another Mapped status. The failed export must therefore leave the
    // host listening for a map and its floor point usable.
    BattleHost::Instance().ARPVPOpenAR();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, Map("second look"));
}

TEST_F(PVPStage, TheMapNoticeStartsTheSharedBattleOnBothSides) {
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "host" : "guest");
        // The host's pass has already counted one, and each side must report exactly one of its
        // own.
        loadings = 0;
        StartStage(master);
        if (master) {
            HostConfirms({3, 0, 7});
        }
        // Taken after the host's confirm, so only runs caused by the notice are counted: none for
        // the host, one for the guest.
        const std::size_t runsBefore = session->runs().size();
        Notice(Map("room"), {3, 0, 7});
        EXPECT_EQ(loadings, 1);
        EXPECT_EQ(FightTime::timeScale, 1.0f);
        EXPECT_EQ(RigScale(), 250.0f);
        EXPECT_EQ(Origin(), (engine::Vector3{3, 0, 7}));
        EXPECT_TRUE(uiCamera->gameObject()->activeSelf());
        EXPECT_EQ(Count(master ? "Empty loaded host camera" : "Empty loaded guest camera"), 1);
        // The guest relocalises on the host's map; the host keeps its own session.
        ASSERT_EQ(session->runs().size(), runsBefore + (master ? 0u : 1u));
        if (!master) {
            const auto& map = session->runs().back().configuration.worldMap;
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->bytes, Map("room"));
            // Relocalised: the origin is set again on the first mapped frame only.
            session->SetWorldOrigin(engine::Matrix4x4::identity());
            // The origin was just wiped to zero, so {3, 0, 7} can only come from this mapped
            // frame. After the second wipe the same status leaves zero, as the resetting is used
            // up; otherwise the origin would be set anew on later mapped frames too.
            Mapping(Status::Mapped);
            EXPECT_EQ(Origin(), (engine::Vector3{3, 0, 7}));
            session->SetWorldOrigin(engine::Matrix4x4::identity());
            Mapping(Status::Mapped);
            EXPECT_EQ(Origin(), engine::Vector3::zero());
        }
        EndStage();
    }
}

TEST_F(PVPStage, TheARCameraSeesExactlyTheBattleLayers) {
    StartStage(false);
    Notice(Map("room"), {0, 0, 0});
    const int mask = ARCamera()->cullingMask;
    // The cast is needed because std::popcount takes unsigned types only. Of the 19 layers seven
    // are checked by name below and the other twelve only through this count, so a layer added to
    // the battle mask means changing the number.
    EXPECT_EQ(std::popcount(static_cast<unsigned>(mask)), 19);
    for (std::string_view name : {"Default", "Water", "spaceship", "uav", "Guild", "Line", "SceneBackground"}) {
        EXPECT_NE(mask & (1 << engine::LayerMask::NameToLayer(name)), 0) << name;
    }
    for (std::string_view name : {"UI", "background", "ardoor"}) {
        EXPECT_EQ(mask & (1 << engine::LayerMask::NameToLayer(name)), 0) << name;
    }
}

TEST_F(PVPStage, ASecondNoticeReplacesMapAndOriginAndLoadingIsReportedOnce) {
    StartStage(false);
    Notice(Map("room"), {1, 0, 1});
    // Other bytes and another origin than the first notice, so each replacement shows by itself.
    // The stage runs the session again with the later map, but the end of loading was already
    // reported.
    Notice(Map("room, later"), {4, 0, 4});
    EXPECT_EQ(Stage().MapData(), Map("room, later"));
    EXPECT_EQ(Origin(), (engine::Vector3{4, 0, 4}));
    EXPECT_EQ(session->runs().back().configuration.worldMap->bytes, Map("room, later"));
    // A reconnect map only fills a gap. Unlike a second notice it must not replace a map that is
    // held.
    Reconnect(Map("after reconnect"));
    EXPECT_EQ(Stage().MapData(), Map("room, later")); // a map is held: ignored
    EXPECT_EQ(loadings, 1);
}

TEST_F(PVPStage, AReconnectMapIsAppliedWhenNoneIsHeldWithTheOriginKept) {
    StartStage(false);
    Reconnect(Map("reconnect"));
    EXPECT_EQ(Stage().MapData(), Map("reconnect"));
    // Even without an origin the guest relocalises on the map and its battle starts, just as after
    // a notice.
    EXPECT_EQ(session->runs().back().configuration.worldMap->bytes, Map("reconnect"));
    EXPECT_EQ(Origin(), engine::Vector3::zero()); // the reconnect data carries none
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(FightTime::timeScale, 1.0f);
}

TEST_F(PVPStage, WhatTheServerSendsIsCheckedBeforeItIsApplied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Bytes bytes;
        engine::Vector3 origin;
        bool reconnect;
        const char* line;
    };
    // Lowered so that 65 bytes are enough to pass the bound. It is a static setting, and the last
    // line of the test puts 64 * 1024 * 1024 = 67108864 back; keep the checks in between as EXPECT
    // so that line is reached.
    ARSettings::maxWorldMapBytes = 64;
    const Case cases[] = {
        {"empty map", {}, {0, 0, 0}, false, "ARPVPManager.SetARMapData : the map is empty; dropped"},
        {"map over the bound",
         Bytes(65, 'M'),
         {0, 0, 0},
         false,
         "ARPVPManager.SetARMapData : the map of 65 bytes is larger than the bound of 64; dropped"},
        {"x not a number",
         Map("room"),
         {nan, 0, 0},
         false,
         "ARPVPManager.SetARMapData : the origin is not finite; dropped"},
        {"z infinite",
         Map("room"),
         {0, 0, -inf},
         false,
         "ARPVPManager.SetARMapData : the origin is not finite; dropped"},
        {"reconnect over the bound",
         Bytes(65, 'M'),
         {},
         true,
         "ARPVPManager.ReconnectARMapData : the map of 65 bytes is larger than the bound of 64; dropped"},
        {"empty reconnect", {}, {}, true, "ARPVPManager.ReconnectARMapData : the map is empty; dropped"},
    };
    // One start serves all the rows, which works only because dropped data leaves nothing behind:
    // the first row that stored a map would spoil those after it.
    StartStage(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty map and the origin each give the same line in more than one row or a similar
        // one, so the log must hold only what this row wrote.
        logLines.clear();
        c.reconnect ? Reconnect(c.bytes) : Notice(c.bytes, c.origin);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_FALSE(Stage().MapData().has_value());
        EXPECT_EQ(loadings, 0); // the guest keeps waiting
        EXPECT_EQ(FightTime::timeScale, 0.0f);
    }
    // Exactly at the bound is a map.
    Notice(Bytes(64, 'M'), {0, 0, 0});
    // Size 64 against a bound of 64 is accepted, so only a larger map is refused. The count goes
    // from 0 to 1, which also shows that the guest was still waiting after all the refusals.
    EXPECT_EQ(loadings, 1);
    ARSettings::maxWorldMapBytes = 64u * 1024u * 1024u;
}

TEST_F(PVPStage, OutsideASharedBattleAMapNoticeIsDropped) {
    StartStage(false);
    Stage().Dispose();
    EXPECT_FALSE(Stage().IsAR());
    // Called directly and not through Notice: a disposed stage may no longer be listening, and the
    // call has to reach the check itself.
    Stage().SetARMapData(Map("room"), {0, 0, 0});
    EXPECT_TRUE(Logged("ARPVPManager.SetARMapData : no AR battle between two players; dropped"));
    EXPECT_FALSE(Stage().MapData().has_value());
    EXPECT_EQ(loadings, 0);
}

TEST_F(PVPStage, OnlyTheOtherPlayersQuitIsWarned) {
    struct Case {
        std::int64_t playerId;
        std::size_t warnings;
    };
    StartStage(false);
    // Player 1 is the local one here and raises no warning; player 2 is the other. The warned row
    // has to stay last, because the list is cleared for each row and its text is read after the
    // loop.
    for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.playerId);
        warnings.clear();
        BattleHost::Instance().ARPVPQuitAR(c.playerId);
        // ASSERT and not EXPECT, as warnings[0] below must not be read from an empty list.
        ASSERT_EQ(warnings.size(), c.warnings);
    }
    EXPECT_EQ(warnings[0], "对战好友已退出战场");
}

TEST_F(PVPStage, CloseLeavesTheClockRunningAndTheOriginZero) {
    StartStage(false);
    Notice(Map("room"), {5, 0, 5});
    // The notice has already set the clock to 1 and shown the UI camera. Both are turned back here
    // so that the checks after the close depend on what the close does.
    FightTime::timeScale = 0.0f; // paused by a dialogue meanwhile
    uiCamera->gameObject()->SetActive(false);
    BattleHost::Instance().ARPVPDispose();
    EXPECT_EQ(liveMenus, 1);
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    EXPECT_TRUE(uiCamera->gameObject()->activeSelf());
    EXPECT_EQ(Stage().SimulationPosition(), engine::Vector3::zero());
    EXPECT_FALSE(Stage().MapData().has_value());
    EXPECT_FALSE(Stage().IsLoadingFinish());
    EXPECT_FALSE(Stage().IsAR());
    EXPECT_EQ(RVARGlobalData::movecoefficient, 1.0f);
    // Later notices of the old battle reach nobody.
    logLines.clear();
    Notice(Map("late"), {1, 1, 1});
    EXPECT_FALSE(Stage().MapData().has_value());
    // A notice that reached the stage and was refused would have written a "dropped" line, so an
    // empty log shows that nobody was listening.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PVPStage, TheNextBattleReportsItsOwnLoading) {
    StartStage(false);
    Notice(Map("room"), {0, 0, 0});
    EndStage();
    EXPECT_EQ(liveMenus, 1);
    EXPECT_FALSE(Stage().IsAR());
    StartStage(false);
    EXPECT_FALSE(Stage().MapData().has_value());
    Notice(Map("room"), {0, 0, 0});
    // One report for each battle. If the end of the first left its map or its finished state
    // behind, the second notice would not be reported and the count would stay at 1.
    EXPECT_EQ(loadings, 2);
}

TEST_F(PVPStage, APhoneWithoutARPlaysTheBattleWithoutTheStage) {
    // Has to come before the start, since Init is where support is looked at.
    session->SetSupport(false, false);
    StartStage(true);
    EXPECT_TRUE(Logged("ARPVPManager.Init : AR not supported"));
    // No map has arrived, yet loading is reported during the start: there is nothing to wait for,
    // and a battle without the stage would otherwise never begin.
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(Stage().ARKit(), nullptr);
    EXPECT_FALSE(Stage().IsAR());
    // Would finish the scan for a host with AR; here it must find no listener and raise no event.
    Mapping(Status::Mapped);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Count("Event LOGIC_2_UI_ARPVP_GETMAPFINISH"), 0);
}

} // namespace
} // namespace vor::test
