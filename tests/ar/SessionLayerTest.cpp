// The AR session layer on the scripted session: support queries, runs, per-frame state, world
// maps, scaling and the camera follower.

#include <filesystem>
#include <fstream>

#include "ar/RVARKitCameraManager.h"
#include "ar/RVARKitGeneratePlane.h"
#include "ar/RVARKitMeshPlane.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

using Manager = RVARkitManager;
// Runs are compared with this mask for equality, so a restart must carry these two options and no
// others.
constexpr unsigned kReset = ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors;

class SessionLayerTest : public ARTest {};

// The answers are -1 for an unsupported version, 0 for unsupported hardware and 1 for success, and
// the three queries must agree in every row.
TEST_F(SessionLayerTest, SupportQueriesFollowTheVersionThenTheHardware) {
    struct Case {
        bool installDouble, version, hardware;
        int expected;
        const char* warning;
    };
    // The second row has capable hardware and still expects -1, which fixes the order: the version
    // is judged first. In the first row no double is installed, so its two flags are not used.
    const Case cases[] = {
        {false, false, false, -1, "Current Version not Support AR"},
        {true, false, true, -1, "Current Version not Support AR"},
        {true, true, false, 0, "Current Shardware not Support AR"},
        {true, true, true, 1, "Check Support AR Success"},
    };
    for (const Case& c : cases) {
        if (c.installDouble) {
            // The first row took away the double that the fixture's pointer referred to, so the
            // pointer is renewed before it is used.
            session = &ScriptedARSession::Install();
            session->SetSupport(c.version, c.hardware);
        } else {
            ar::Session::Install(nullptr);
        }
        Manager::debugmodel = true;
        log::Capture capture;
        EXPECT_EQ(Manager::IsSuportAR1(), c.expected);
        EXPECT_EQ(Manager::IsSuportAR15(), c.expected);
        EXPECT_EQ(Manager::IsSuportAR2(), c.expected);
        EXPECT_TRUE(capture.Contains(c.warning, log::Level::Warning)) << c.warning;
        Manager::debugmodel = false;
        // This capture opens after the warnings above, so it holds only what the query logs with
        // debugmodel off.
        log::Capture quiet;
        Manager::IsSuportAR1();
        EXPECT_TRUE(quiet.Lines().empty()) << "the support warnings are debug lines";
    }
}

// The three queries ask for the system versions 11.0, 11.3 and 12.0.
TEST_F(SessionLayerTest, SupportQueriesAskTheirOwnSystemVersions) {
    struct Case {
        std::pair<int, int> system;
        int ar1, ar15, ar2;
    };
    // System 11.3 satisfies 11.0 and 11.3 but not 12.0, giving 1, 1, -1. System 10.9 fails
    // everywhere although its minor number is the largest, so the major number has to be compared
    // first.
    for (const Case& c : {Case{{11, 0}, 1, -1, -1}, Case{{11, 3}, 1, 1, -1}, Case{{12, 0}, 1, 1, 1},
                         Case{{10, 9}, -1, -1, -1}}) {
        SCOPED_TRACE(std::to_string(c.system.first) + "." + std::to_string(c.system.second));
        // The plain version flag is off, so a result of 1 has to come from comparing
        // systemVersion. Hardware support is on, which rules out the answer 0.
        session->SetSupport(false, true);
        session->systemVersion = c.system;
        EXPECT_EQ(Manager::IsSuportAR1(), c.ar1);
        EXPECT_EQ(Manager::IsSuportAR15(), c.ar15);
        EXPECT_EQ(Manager::IsSuportAR2(), c.ar2);
    }
}

// ResetAR only starts things: the session counts as ready after a frame with normal tracking, and
// the simulation needs the focus square's event as well.
TEST_F(SessionLayerTest, ResetARRestartsWithBothOptionsAndWaitsForTheSquare) {
    Manager* m = Rig();
    ASSERT_NE(m, nullptr);
    session->SetSupport(true, true);
    // Set beforehand so that the false expected below can only be the work of ResetAR.
    m->SquareInit = true;
    m->ResetAR();
    ASSERT_FALSE(session->runs().empty());
    EXPECT_EQ(session->runs().back().options, kReset);
    EXPECT_EQ(session->runs().back().configuration.planeDetection, ar::PlaneDetection::Horizontal);
    EXPECT_TRUE(session->relocalizationEnabled());
    EXPECT_TRUE(Manager::ARkitState);
    EXPECT_FALSE(m->SquareInit);

    session->Queue({.trackingState = ar::TrackingState::Normal});
    Step();
    EXPECT_TRUE(m->CheckSessionInit());
    EXPECT_FALSE(m->CheckSimulationInit()) << "the square has not placed itself yet";
    // The event is static and is raised here in place of a real square; the manager hears it and
    // CheckSimulationInit turns true.
    RVFocusSquare::FocusSquareIntiEvent();
    EXPECT_TRUE(m->CheckSimulationInit());
}

// A restart starts from fresh switches: scanning, hit testing and the simulation plane off, the
// floor point at zero with identity, one plane of free size, the door closed; the motion factor
// and the focus square's distance limit stay.
TEST_F(SessionLayerTest, ARestartResetsTheSharedSwitchesAndClosesTheDoor) {
    Manager* m = Rig();
    // Everything from here to the reset is given a value that differs from the one expected
    // afterwards, so a switch that ResetAR forgets fails its check. The state is static and would
    // otherwise carry over from one run into the next.
    m->IsOpenTrhoughDoor(true);
    RVARGlobalData::OpenScan = RVARGlobalData::MeshScan = RVARGlobalData::IsOpenHit = true;
    RVARGlobalData::IsOpenSimulationPlane = true;
    RVARGlobalData::SimulationPlanePosition = {1, 2, 3};
    RVARGlobalData::SimulationPlaneRotation = engine::Quaternion::Euler(0, 90, 0);
    RVARGlobalData::PlaneNum = 3;
    RVARGlobalData::PlaneSize = 2;
    // These two are set to unusual values for the opposite reason: the restart must leave them
    // alone.
    RVARGlobalData::movecoefficient = 4;
    RVARGlobalData::DistanceLimit = 5;
    m->ResetAR();
    EXPECT_FALSE(m->TrhoughDoorCam->activeSelf());
    EXPECT_FALSE(RVARGlobalData::IsOpenTrhoughDoor);
    EXPECT_FALSE(RVARGlobalData::OpenScan);
    EXPECT_FALSE(RVARGlobalData::MeshScan);
    EXPECT_FALSE(RVARGlobalData::IsOpenHit);
    EXPECT_FALSE(RVARGlobalData::IsOpenSimulationPlane);
    EXPECT_EQ(RVARGlobalData::SimulationPlanePosition, engine::Vector3::zero());
    EXPECT_EQ(RVARGlobalData::SimulationPlaneRotation, engine::Quaternion::identity());
    EXPECT_EQ(RVARGlobalData::PlaneNum, 1);
    EXPECT_EQ(RVARGlobalData::PlaneSize, 0.0f);
    EXPECT_EQ(RVARGlobalData::movecoefficient, 4.0f);
    EXPECT_EQ(RVARGlobalData::DistanceLimit, 5.0f);
}

TEST_F(SessionLayerTest, OnTheStandInARunIsRequestedButNothingFollows) {
    // The session is removed before the rig is built, so the rig never gets hold of the scripted
    // one.
    ar::Session::Install(nullptr);
    Manager* m = Rig();
    int statuses = 0;
    Manager::GetARMappingStatusAction.Add(
        events::Delegate<Manager::ARMappingStatus>([&](const Manager::ARMappingStatus&) { ++statuses; }));
    m->ResetAR();
    Step(5);
    // ARkitState records that a run was requested, not that tracking works, which is why it is
    // true while CheckSessionInit stays false.
    EXPECT_TRUE(Manager::ARkitState);
    EXPECT_EQ(statuses, 0);
    EXPECT_FALSE(m->CheckSessionInit());
}

TEST_F(SessionLayerTest, PureModeAndImageModeConfigurations) {
    Manager* m = Rig();
    m->PureMode();
    // Taken as a copy, so it does not depend on the list of runs, which grows with the calls
    // below.
    const ar::SessionService::RunRecord pure = session->runs().back();
    // Pure mode runs with no option bits, unlike a restart, so it asks for neither a tracking
    // reset nor the removal of anchors.
    EXPECT_EQ(pure.options, 0u);
    EXPECT_EQ(pure.configuration.planeDetection, ar::PlaneDetection::None);
    EXPECT_FALSE(pure.configuration.getPointCloudData);
    EXPECT_TRUE(pure.configuration.enableLightEstimation);
    EXPECT_FALSE(pure.configuration.referenceImagesGroupName.has_value());

    // The group name has to be in place before the call, because IsOpenImage builds the
    // configuration and runs the session at once.
    m->CamManager->detectionImages = "Posters";
    m->IsOpenImage(true);
    EXPECT_EQ(session->runs().back().options, kReset);
    EXPECT_EQ(session->runs().back().configuration.planeDetection, ar::PlaneDetection::None);
    EXPECT_EQ(session->runs().back().configuration.referenceImagesGroupName, "Posters");
    // Image mode and plane detection exclude each other: switching images on sets detection to
    // None, switching them off restores Horizontal.
    m->IsOpenImage(false);
    EXPECT_EQ(session->runs().back().configuration.planeDetection, ar::PlaneDetection::Horizontal);
}

// A subscriber that removes itself from within its own call. The delegate passed to Remove is a
// new one, so it has to match the added one by object and method.
struct OneTransition {
    std::vector<Manager::ARMappingStatus> seen;
    void On(const Manager::ARMappingStatus& s) {
        seen.push_back(s);
        if (s == Manager::ARMappingStatus::ARWorldMappingStatusMapped) {
            Manager::GetARMappingStatusAction.Remove({this, &OneTransition::On});
        }
    }
};

// Repeated statuses are not filtered out, so subscribers that want a change must watch for it
// themselves, as OneTransition does.
TEST_F(SessionLayerTest, MappingStatusIsRaisedOnEveryFrameAlsoUnchanged) {
    Manager* m = Rig();
    m->ResetAR();
    std::vector<Manager::ARMappingStatus> all;
    Manager::GetARMappingStatusAction.Add(
        events::Delegate<Manager::ARMappingStatus>([&](const Manager::ARMappingStatus& s) { all.push_back(s); }));
    OneTransition once;
    Manager::GetARMappingStatusAction.Add({&once, &OneTransition::On});
    // Four frames reach the permanent subscriber four times. The other hears Limited, Limited and
    // Mapped, removes itself there and misses the last Mapped, hence three.
    for (auto s : {ar::WorldMappingStatus::Limited, ar::WorldMappingStatus::Limited, ar::WorldMappingStatus::Mapped,
                   ar::WorldMappingStatus::Mapped}) {
        session->Queue({.mappingStatus = s});
    }
    Step(4);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(once.seen.size(), 3u) << "a subscriber leaves itself at the transition";
    EXPECT_EQ(m->ARmappingstatus, Manager::ARMappingStatus::ARWorldMappingStatusMapped);
}

// Save and export results arrive through static actions, not as return values, so the fixture
// records each one for the tests to inspect.
class WorldMapTest : public SessionLayerTest {
protected:
    void SetUp() override {
        // The base setup comes first, because Rig needs the prepared session.
        SessionLayerTest::SetUp();
        m = Rig();
        Manager::SaveLocalworldMapAction.Add(events::Delegate<bool, std::string>(
            [this](const bool& ok, const std::string& name) { saves.emplace_back(ok, name); }));
        Manager::GetARWorldMapAction.Add(events::Delegate<std::optional<std::vector<std::uint8_t>>>(
            [this](const std::optional<std::vector<std::uint8_t>>& b) { exports.push_back(b); }));
    }
    Manager* m = nullptr;
    // Each entry is the success flag with the map name as it was given to the save.
    std::vector<std::pair<bool, std::string>> saves;
    // An entry without a value means that the export was answered but there was no map to give.
    std::vector<std::optional<std::vector<std::uint8_t>>> exports;
};

TEST_F(WorldMapTest, SaveWritesTheSessionsMapOrReportsFailure) {
    {
        log::Capture capture;
        // A missing name is refused before anything is attempted, so it is logged but raises no
        // save event. A failed save with a valid name does raise one, with false.
        m->SaveLocalworldMap("");
        EXPECT_TRUE(capture.Contains("Save Local worldMap,worldMapName=null"));
        EXPECT_TRUE(saves.empty());
    }
    session->currentMap = ScriptedARSession::MakeMap("room");
    m->SaveLocalworldMap("room.map");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], std::make_pair(true, std::string("room.map")));
    // Manager::path turns the bare name into the place where the save put the file. Binary mode
    // keeps the bytes unchanged for the comparison.
    std::ifstream in(Manager::path("room.map"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "MAP:room");

    // Without a current map the failure is reported under the requested name, and no empty file
    // may be left behind.
    session->currentMap = nullptr;
    m->SaveLocalworldMap("none.map");
    EXPECT_EQ(saves.back(), std::make_pair(false, std::string("none.map")));
    EXPECT_FALSE(std::filesystem::exists(Manager::path("none.map")));
}

TEST_F(WorldMapTest, LoadByNameAndByBytesRestartOnlyWithAMap) {
    // Building the rig may already have run the session, so the checks count from here and not
    // from zero.
    const std::size_t runs = session->runs().size();
    struct Case {
        std::string name;
        const char* error;
    };
    // Removes a file left by anything earlier, since this case depends on the name not existing.
    std::filesystem::remove(Manager::path("missing.map"));
    // The error texts separate the causes: a plain name without a file gets the "file does not
    // exist" text, while names with a parent step or a folder are turned down under the method's
    // own log prefix.
    for (const Case& c : {Case{"", "Load Local worldMap,worldMapName=null"}, Case{"missing.map", "文件不存在"},
                          Case{"../escape.map", "RVARkitManager.LoadARWorldMap : "},
                          Case{"a/b.map", "RVARkitManager.LoadARWorldMap : "}}) {
        log::Capture capture;
        EXPECT_FALSE(m->LoadARWorldMap(std::string_view(c.name))) << c.name;
        EXPECT_TRUE(capture.Contains(c.error)) << c.name;
    }
    {
        log::Capture capture;
        EXPECT_FALSE(m->LoadARWorldMap(std::span<const std::uint8_t>{}));
        EXPECT_TRUE(capture.Contains("Load Local worldMap,data.Length=null"));
    }
    // The bytes are not empty, so they pass the length check, but the session cannot build a map
    // from them.
    const std::vector<std::uint8_t> junk = {'x', 'y'};
    EXPECT_FALSE(m->LoadARWorldMap(std::span<const std::uint8_t>(junk))) << "a map the service cannot rebuild";
    // Every refused attempt above is covered by this one count; a single stray restart would raise
    // it.
    EXPECT_EQ(session->runs().size(), runs) << "no restart without a map";

    session->currentMap = ScriptedARSession::MakeMap("hall");
    m->SaveLocalworldMap("hall.map");
    // The square flag and relocalisation are set to the opposite of what is expected after
    // loading, so the load itself has to change them.
    m->SquareInit = true;
    ar::Session::Get().SetRelocalizationEnabled(false);
    EXPECT_TRUE(m->LoadARWorldMap(std::string_view("hall.map")));
    EXPECT_TRUE(session->relocalizationEnabled()) << "a map restarts with relocalisation on";
    ASSERT_EQ(session->runs().size(), runs + 1);
    ASSERT_NE(session->runs().back().configuration.worldMap, nullptr);
    EXPECT_EQ(session->runs().back().configuration.worldMap->bytes, ScriptedARSession::Bytes("MAP:", "hall"));
    EXPECT_EQ(session->runs().back().options, kReset);
    EXPECT_FALSE(m->SquareInit);

    // Maps can also arrive as bytes, with no file involved; the run must carry exactly the bytes
    // that were handed in.
    const auto bytes = ScriptedARSession::Bytes("MAP:", "peer");
    EXPECT_TRUE(m->LoadARWorldMap(std::span<const std::uint8_t>(bytes)));
    EXPECT_EQ(session->runs().back().configuration.worldMap->bytes, bytes);
}

TEST_F(WorldMapTest, MapsAboveTheBoundAreRefusedBeforeTheSession) {
    // The bound is a static setting, so its value is kept and put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early; a failing ASSERT would skip the
    // restore.
    const std::size_t bound = ARSettings::maxWorldMapBytes;
    ARSettings::maxWorldMapBytes = 8;
    // "MAP:" and "too large" make 13 bytes against a bound of 8. The content has the form of a
    // valid scripted map, so size is the only ground for refusing it.
    const auto bytes = ScriptedARSession::Bytes("MAP:", "too large");
    log::Capture capture;
    EXPECT_FALSE(m->LoadARWorldMap(std::span<const std::uint8_t>(bytes)));
    EXPECT_TRUE(capture.Contains("larger than the bound"));
    ARSettings::maxWorldMapBytes = bound;
}

TEST_F(WorldMapTest, ExportByNameOrFromTheSession) {
    // With no name the map is asked of the session. The action is raised even when there is none,
    // so a waiting caller still gets an answer.
    m->GetARWorldMap(std::nullopt);
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_FALSE(exports[0].has_value()) << "no map to give";

    session->currentMap = ScriptedARSession::MakeMap("live");
    m->GetARWorldMap(std::nullopt);
    EXPECT_EQ(exports.back(), ScriptedARSession::Bytes("MAP:", "live"));

    // The map is saved and then taken from the session, so the equal bytes below can come only
    // from the file.
    m->SaveLocalworldMap("kept.map");
    session->currentMap = nullptr;
    m->GetARWorldMap(std::string_view("kept.map"));
    EXPECT_EQ(exports.back(), ScriptedARSession::Bytes("MAP:", "live"));
    // A backslash step out of the folder is turned down as well, and the caller receives an empty
    // export instead of silence.
    m->GetARWorldMap(std::string_view("..\\kept.map"));
    EXPECT_FALSE(exports.back().has_value());
}

// Unusable numbers must leave the rig as it was, and the plane queries must give neutral answers
// while no plane exists.
TEST_F(SessionLayerTest, ScalesOriginsAndPlaneQueries) {
    Manager* m = Rig();
    engine::Transform* rig = m->CamManager->transform();
    // Zero is ignored and not applied, since it would collapse everything under the rig.
    m->SetSceneScale(0.0f);
    EXPECT_EQ(rig->localScale(), engine::Vector3::one());
    m->SetSceneScale(2.0f);
    EXPECT_EQ(rig->localScale(), (engine::Vector3{2, 2, 2}));
    {
        log::Capture capture;
        // An infinite scale is logged as an error, and the last good scale of 2 stays.
        m->SetSceneScale(std::numeric_limits<float>::infinity());
        EXPECT_TRUE(capture.Contains("RVARkitManager.SetSceneScale : "));
        EXPECT_EQ(rig->localScale(), (engine::Vector3{2, 2, 2}));
    }
    EXPECT_EQ(m->GetVector(), engine::Vector3::zero());
    EXPECT_EQ(m->GetRotation(), engine::Quaternion::identity());
    EXPECT_FALSE(m->IsExistPlane());

    EXPECT_EQ(m->SetWorldOrigin(engine::Vector3{1, 2, 3}), -1) << "unsupported";
    session->SetSupport(true, true);
    EXPECT_EQ(m->SetWorldOrigin(engine::Vector3{1, 2, 3}), 0);
    EXPECT_EQ(ar::PositionOf(session->worldOrigin()), (engine::Vector3{1, 2, 3}));
    // Support is on by now, so this -1 comes from the NaN in the position and not from the support
    // check.
    EXPECT_EQ(m->SetWorldOrigin(engine::Vector3{std::nanf(""), 0, 0}), -1);
}

TEST_F(SessionLayerTest, GetARStateLooksForTheRig) {
    {
        log::Capture capture;
        // No rig exists yet. The query answers false and logs that the AR prefab was not found.
        EXPECT_FALSE(Manager::GetARState());
        EXPECT_TRUE(capture.Contains("找不到AR预制体", log::Level::Info));
    }
    Manager* m = Rig();
    // Finding the rig is not enough; the state turns true only once ResetAR has run the session.
    EXPECT_FALSE(Manager::GetARState());
    m->ResetAR();
    EXPECT_TRUE(Manager::GetARState());
}

TEST_F(SessionLayerTest, TheCameraFollowsThePoseScaledAndSmoothed) {
    // Support is declared before the rig is built, because the camera manager runs the session by
    // itself only when AR is supported.
    session->SetSupport(true, true);
    Manager* m = Rig();
    RVARKitCameraManager* cm = m->CamManager.get();
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(Manager::ARkitState) << "the camera manager ran the session";
    engine::Transform* cam = m->CameraTrans.get();
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    session->Queue({.cameraPosition = engine::Vector3{1, 0, 2}, .cameraRotation = turn});
    Step(2); // the first frame starts the follower
    EXPECT_TRUE(cm->sessionStarted);
    // The factor is changed after the follower has started and still applies to the next frame:
    // position {1, 0, 2} becomes {10, 0, 20}, while the rotation is not scaled.
    RVARGlobalData::movecoefficient = 10.0f;
    Step();
    EXPECT_EQ(cam->localPosition(), (engine::Vector3{10, 0, 20}));
    EXPECT_LT(engine::Quaternion::Angle(cam->localRotation(), turn), 0.01f);

    // Under this scheme the camera closes half of a small gap per frame and jumps across a large
    // one. From 0 towards 0.002 it goes to 0.001, then to 0.0015.
    cm->Scheme = RVARKitCameraManager::PrioritizationScheme::Threshold;
    RVARGlobalData::movecoefficient = 1.0f;
    session->SetPose({0.002f, 0, 0}, turn);
    // The camera is put at zero by hand so that the first gap is exactly 0.002, below the limit.
    cam->SetLocalPosition(engine::Vector3::zero());
    Step();
    EXPECT_NEAR(cam->localPosition().x, 0.001f, 1e-6f) << "within the limit the gap halves";
    Step();
    EXPECT_NEAR(cam->localPosition().x, 0.0015f, 1e-6f);
    session->SetPose({1, 0, 0}, turn);
    Step();
    EXPECT_EQ(cam->localPosition(), (engine::Vector3{1, 0, 0})) << "beyond the limit it jumps";
    // A gap of 0.01 is small but above 0.003, so the camera must arrive at once; halving would
    // leave it at 1.005.
    session->SetPose({1.01f, 0, 0}, turn);
    Step();
    EXPECT_NEAR(cam->localPosition().x, 1.01f, 1e-6f) << "the limit is 0.003";
}

TEST_F(SessionLayerTest, TheRigWiresItsPartsAndSwitchesThem) {
    Manager* m = Rig();
    ASSERT_TRUE(m->TrhoughDoorCam);
    EXPECT_FALSE(m->TrhoughDoorCam->activeSelf());
    m->IsOpenTrhoughDoor(true);
    EXPECT_TRUE(m->TrhoughDoorCam->activeSelf());
    EXPECT_TRUE(RVARGlobalData::IsOpenTrhoughDoor);
    auto* blend = m->CameraTrans2->GetComponent<RVARCameraBlend>();
    ASSERT_NE(blend, nullptr);
    // The blend has to refer to the rig's own camera, which shows that the wiring was done while
    // the rig was built.
    EXPECT_EQ(blend->m_ARCamera.get(), m->CameraTrans->GetComponent<engine::Camera>());
    // The switches share one signature, so they are called through member pointers. Mixing on and
    // off shows that each acts on its own component.
    for (auto [set, on] : {std::pair{&Manager::IsOpenScan, true}, std::pair{&Manager::IsOpenMeshScan, false},
                           std::pair{&Manager::IsOpenARkitHit, false}}) {
        (m->*set)(on);
    }
    EXPECT_TRUE(RVARGlobalData::OpenScan);
    EXPECT_TRUE(m->generateplane->enabled());
    EXPECT_FALSE(m->meshplane->enabled());
    EXPECT_FALSE(m->hittest->enabled());
    // Gives the static action a subscriber, so that finding it empty later proves that it was
    // cleared.
    Manager::PhotographerCallback.Add(events::Delegate<engine::Texture2D*>([](engine::Texture2D* const&) {}));
    // Set directly, so the false at the end must come from removing the rig.
    Manager::ARkitState = true;
    m->DeleAR();
    Step();
    EXPECT_EQ(engine::GameObject::Find("RVARkit"), nullptr);
    EXPECT_TRUE(Manager::PhotographerCallback.empty()) << "cleared with the manager";
    EXPECT_FALSE(Manager::ARkitState);
}

// Tracking counts as normal only with the state normal and no reason; a destroyed layer hears
// no more session notices.
TEST_F(SessionLayerTest, TrackingNeedsNoReasonAndADestroyedLayerStopsListening) {
    // Subscriber counts are taken before the rig exists. Equal counts after its removal mean that
    // it took back every handler it added, whatever was subscribed before.
    const std::size_t frames = session->frameUpdated.size();
    const std::size_t objects = session->objectAnchorAdded.size();
    const std::size_t squares = RVFocusSquare::FocusSquareIntiEvent.size();
    Manager* m = Rig();
    m->ResetAR();
    // The state alone is normal here, but the reason shows that tracking is still initialising, so
    // the session does not count as ready.
    session->Queue({.trackingState = ar::TrackingState::Normal, .trackingReason = ar::TrackingReason::Initializing});
    Step();
    EXPECT_FALSE(m->CheckSessionInit());
    session->Queue({.trackingState = ar::TrackingState::Limited});
    Step();
    EXPECT_FALSE(m->CheckSessionInit());
    session->Queue({.trackingState = ar::TrackingState::Normal});
    Step();
    EXPECT_TRUE(m->CheckSessionInit());
    m->DeleAR();
    Step();
    EXPECT_EQ(session->frameUpdated.size(), frames);
    EXPECT_EQ(session->objectAnchorAdded.size(), objects);
    EXPECT_EQ(RVFocusSquare::FocusSquareIntiEvent.size(), squares);
}

TEST_F(SessionLayerTest, AScaleOfZeroKeepsTheRigAndTheHitSwitchFollowsItsCall) {
    Manager* m = Rig();
    engine::Transform* rig = m->CamManager->transform();
    // Scaling to 3 first tells keeping the scale from resetting it: a zero that fell back to one
    // would fail here.
    m->SetSceneScale(3.0f);
    m->SetSceneScale(0.0f);
    EXPECT_EQ(rig->localScale(), (engine::Vector3{3, 3, 3}));
    // Each switch has to change the shared flag and the component together, since the flag is read
    // elsewhere through RVARGlobalData.
    m->IsOpenARkitHit(true);
    EXPECT_TRUE(RVARGlobalData::IsOpenHit);
    EXPECT_TRUE(m->hittest->enabled());
    m->IsOpenMeshScan(true);
    EXPECT_TRUE(RVARGlobalData::MeshScan);
    EXPECT_TRUE(m->meshplane->enabled());
}

// The settings are changed on the camera manager after the rig is built, so the configuration has
// to be put together at the time of the call.
TEST_F(SessionLayerTest, TheConfigurationCopiesTheCameraManagersSettings) {
    Manager* m = Rig();
    RVARKitCameraManager* cm = m->CamManager.get();
    cm->startAlignment = ar::WorldAlignment::GravityAndHeading;
    cm->planeDetection = ar::PlaneDetection::Vertical;
    cm->enableLightEstimation = false;
    cm->enableAutoFocus = false;
    cm->environmentTexturing = ar::EnvironmentTexturing::Automatic;
    cm->maximumNumberOfTrackedImages = 3;
    auto cup = std::make_shared<ar::ReferenceObject>();
    cup->name = "cup";
    auto set = std::make_shared<ar::ReferenceObjectSet>();
    set->objects = {cup};
    cm->detectionObjects = set;
    // The result is a value of its own. Later changes to the camera manager do not reach it, which
    // is why the last checks ask for a new configuration.
    const ar::Configuration c = cm->GetARConfiguration();
    EXPECT_EQ(c.alignment, ar::WorldAlignment::GravityAndHeading);
    EXPECT_EQ(c.planeDetection, ar::PlaneDetection::Vertical);
    EXPECT_TRUE(c.getPointCloudData);
    EXPECT_FALSE(c.enableLightEstimation);
    EXPECT_FALSE(c.enableAutoFocus);
    EXPECT_EQ(c.environmentTexturing, ar::EnvironmentTexturing::Automatic);
    EXPECT_EQ(c.maximumNumberOfTrackedImages, 3);
    EXPECT_EQ(c.referenceObjectsGroupName, std::string());
    ASSERT_NE(c.referenceObjects, nullptr);
    // The vectors hold shared pointers, so equality means the same reference object and not merely
    // one with the same name.
    EXPECT_EQ(c.referenceObjects->objects, (std::vector<std::shared_ptr<const ar::ReferenceObject>>{cup}));
    EXPECT_EQ(c.worldMap, nullptr);
    cm->getPointCloud = false;
    // Without a set of objects the group name has no value at all, whereas with a set it is
    // present.
    cm->detectionObjects = nullptr;
    EXPECT_FALSE(cm->GetARConfiguration().getPointCloudData);
    EXPECT_FALSE(cm->GetARConfiguration().referenceObjectsGroupName.has_value());
}

// Without a camera of its own the follower takes the scene's main camera, and it gives the
// camera the session's projection.
TEST_F(SessionLayerTest, TheFollowerTakesTheMainCameraAndTheSessionsProjection) {
    session->SetSupport(true, true);
    engine::GameObject* mainGo = engine::GameObject::Create("Main Camera");
    // The follower has no camera assigned and looks for the scene's main one, which is recognised
    // by this tag.
    mainGo->SetTag("MainCamera");
    auto* main = mainGo->AddComponent<engine::Camera>();
    auto* cm = engine::GameObject::Create("follower")->AddComponent<RVARKitCameraManager>();
    // Not a usable projection, but a matrix that is easy to recognise; it has to reach the camera
    // unchanged.
    const engine::Matrix4x4 projection = engine::Matrix4x4::Translate({0, 0, 7});
    session->SetProjection(projection);
    session->Queue({.cameraPosition = engine::Vector3{0, 1, 0}});
    Step(3);
    EXPECT_EQ(cm->m_camera.get(), main);
    EXPECT_EQ(main->projectionMatrix, projection);
}

TEST_F(SessionLayerTest, RemovingARTakesTheRemoteConnectionToo) {
    Manager* m = Rig();
    // This object is created outside the rig, so destroying the rig would not take it along;
    // DeleAR has to remove it separately.
    engine::GameObject::Create("ARKitFaceTrackingRemoteConnection");
    m->DeleAR();
    Step();
    EXPECT_EQ(engine::GameObject::Find("ARKitFaceTrackingRemoteConnection"), nullptr);
}

TEST_F(SessionLayerTest, SetCameraMovesTheBackgroundAndItsMaterial) {
    Manager* m = Rig();
    RVARKitCameraManager* cm = m->CamManager.get();
    engine::Material clear("clear");
    engine::Camera* first = m->CameraTrans->GetComponent<engine::Camera>();
    // The material is set on the old background so that SetCamera has something to carry over. It
    // has to be read before that background is removed.
    first->gameObject()->AddComponent<ar::CameraBackground>()->m_ClearMaterial = &clear;
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
    cm->SetCamera(other);
    // No Step lies between the call and this check, so the old background must be gone as soon as
    // SetCamera returns.
    EXPECT_EQ(first->GetComponent<ar::CameraBackground>(), nullptr);
    auto* bg = other->GetComponent<ar::CameraBackground>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->m_ClearMaterial.get(), &clear);
    EXPECT_EQ(cm->m_camera.get(), other);
}

} // namespace
} // namespace vor::test
