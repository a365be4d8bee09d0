// Object scans, their files and recognition, and screenshots of the AR view.

#include <filesystem>
#include <functional>
#include <fstream>

#include "ar/RVARGlobalData.h"
#include "ar/RVARKitCameraManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/rendering/ImageConversion.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

// Drives the AR rig's manager through object scanning, saving, detection and screenshots, with a
// scripted session standing in for the device. A scan needs the picker first:
// IsOpenScanObject(true) creates it, then Scan hands the session an object to extract and asks the
// manager to take it under a name. Results come back through static events, which the tests
// collect, and through the session's list of runs, whose last entry shows the configuration a call
// asked for. Screenshots are requested in one call and delivered by the following Step.
class CaptureTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        m = Rig();
        // Both folders are on disk and outlast a test, so leftovers from an earlier run could
        // satisfy the checks for files and folders or raise the file count.
        fs::remove_all(RVARkitManager::path("ARReferenceObjects"));
        fs::remove_all(RVARkitManager::path("ScreenShot"));
        RVARkitManager::GetObjectName.Add(events::Delegate<std::optional<std::string>>(
            [this](const std::optional<std::string>& n) { names.push_back(n); }));
    }
    // The object must be in the session before the manager asks for it, because extraction takes
    // whatever extracted holds at that moment. The payload ends up in the object's bytes, which
    // lets a test recognise a saved file by its content.
    void Scan(const std::string& name, std::string payload) {
        auto o = std::make_shared<ar::ReferenceObject>();
        o->bytes = ScriptedARSession::Bytes("OBJ:", payload);
        session->extracted = o;
        m->CreatedARReferenceObject(name);
    }
    RVARkitManager* m = nullptr;
    std::vector<std::optional<std::string>> names;
};

TEST_F(CaptureTest, ExtractionNeedsThePickerAndReportsItsResult) {
    {
        log::Capture capture;
        m->CreatedARReferenceObject("cup");
        EXPECT_TRUE(capture.Contains("CreatedARReferenceObject pickBoundingBox null", log::Level::Info));
    }
    m->IsOpenScanObject(true);
    ASSERT_TRUE(m->pickBoundingBox);
    m->pickBoundingBox->bounds = {{1, 1, 1}, {0.5f, 1, 2}};
    session->extracted = nullptr;
    m->CreatedARReferenceObject("cup");
    // An extraction that yields nothing is reported as an empty optional. The list holding exactly
    // one entry also shows that the earlier call, made without a picker, raised no event at all.
    EXPECT_EQ(names, std::vector<std::optional<std::string>>{std::nullopt});
    Scan("cup", "c");
    EXPECT_EQ(names.back(), "cup");
    EXPECT_EQ(session->extractCenter, (engine::Vector3{1, 1, 1}));
    // The bounds hold half sizes, so (0.5, 1, 2) is passed on doubled as (1, 2, 4).
    EXPECT_EQ(session->extractExtent, (engine::Vector3{1, 2, 4}));
    // Two attempts came before this scan and only the successful one is kept, under the name it
    // was given.
    ASSERT_EQ(m->scannedObjects.size(), 1u);
    EXPECT_EQ(m->scannedObjects[0]->name, "cup");
}

TEST_F(CaptureTest, SavingAndDetectingFollowTheNames) {
    m->IsOpenScanObject(true);
    Scan("cup", "c1");
    Scan("mug", "m1");
    const std::string folder = RVARkitManager::path("ARReferenceObjects");
    struct Case {
        std::vector<std::string> names;
        bool saved;
    };
    for (const Case& c :
         {Case{{}, false}, Case{{"none"}, false}, Case{{"mug", "cup", "mug"}, true}, Case{{"../cup"}, false}}) {
        // An empty list and names without a match give false. A repeated name does no harm, and
        // "../cup" is refused because no scanned object bears that name, so it does not become
        // part of a path.
        EXPECT_EQ(m->SaveObjectScan(c.names), c.saved);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    std::ifstream in(folder + "/cup.arobject", std::ios::binary);
    // The file holds the reference object's bytes as they are, with nothing added around them.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "OBJ:c1");
    EXPECT_TRUE(fs::exists(folder + "/mug.arobject"));

    // Names that match nothing, whatever they hold, restart the run to look at the point cloud:
    // they are only compared with the scanned objects' names.
    for (const std::vector<std::string>& other : {std::vector<std::string>{"none"}, {"../cup"}, {"a/b", ""}}) {
        const std::size_t runs = session->runs().size();
        m->IsOpenDetecting(true, other);
        // Asserting that exactly one run was added makes sure that back() below is the run this
        // call started and not an older one.
        ASSERT_EQ(session->runs().size(), runs + 1) << other[0];
        const auto& run = session->runs().back();
        EXPECT_EQ(run.configuration.planeDetection, ar::PlaneDetection::None);
        EXPECT_TRUE(run.configuration.getPointCloudData);
        EXPECT_EQ(run.configuration.referenceObjects, nullptr);
    }

    auto preset = std::make_shared<ar::ReferenceObjectSet>();
    // The scanned cup is already in the preset, next to an object without a name. Detecting "cup"
    // finds the same cup again, so a plain join would give three entries where two are expected.
    preset->objects = {m->scannedObjects[0], std::make_shared<ar::ReferenceObject>()};
    m->CamManager->detectionObjects = preset;
    const std::vector<std::string> cup = {"cup"};
    m->IsOpenDetecting(true, cup);
    ASSERT_NE(session->runs().back().configuration.referenceObjects, nullptr);
    EXPECT_EQ(session->runs().back().configuration.referenceObjects->objects.size(), 2u) << "without repeats";
    EXPECT_TRUE(RVARkitManager::ARkitState);
}

TEST_F(CaptureTest, TheScanRegionIsMadeOnceAtTheOriginAndGoesWhenSwitchedOff) {
    engine::TemplateNode node;
    node.name = "HitScanObjectParent";
    // Place and scale differ from the defaults on purpose: only then do the checks for zero and
    // one show that the manager resets them after creating the region.
    node.localPosition = {4, 5, 6};
    node.localScale = {2, 2, 2};
    engine::Resources::AddTemplate("HitScanObjectParent", engine::Template(node));
    m->IsOpenScanObject(true);
    const engine::Ref<engine::GameObject> cube = m->cubePreb;
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(cube->transform()->localScale(), engine::Vector3::one());
    {
        log::Capture capture;
        m->IsOpenScanObject(true);
        EXPECT_TRUE(capture.Contains("IsOpenScanObject cubePreb not null", log::Level::Info));
        EXPECT_EQ(m->cubePreb.get(), cube.get()) << "made once";
    }
    // The local reference is kept across the switch-off and a frame. Both it and the manager's own
    // field must then read as empty, so the object itself is gone and not merely let go of.
    m->IsOpenScanObject(false);
    Step();
    EXPECT_FALSE(cube);
    EXPECT_FALSE(m->cubePreb);
}

// The centre is taken relative to the picker's place; the extent is the bounds' full size.
TEST_F(CaptureTest, ExtractionTakesTheCentreRelativeToThePicker) {
    m->IsOpenScanObject(true);
    ASSERT_TRUE(m->pickBoundingBox);
    // Moving the rig to x = 1 separates the two ways of measuring: the bounds' centre (3, 1, 1)
    // less the position (1, 0, 0) gives (2, 1, 1).
    m->transform()->SetPosition({1, 0, 0});
    m->pickBoundingBox->bounds = {{3, 1, 1}, {0.5f, 1, 2}};
    Scan("cup", "c");
    EXPECT_EQ(session->extractCenter, (engine::Vector3{2, 1, 1}));
}

// Every scanned object of a name is collected; the folder is made also when nothing matches;
// detection runs reset tracking and anchors, and the fallback asks for the point cloud.
TEST_F(CaptureTest, DetectionCollectsEveryMatchAndEachRunResets) {
    const std::string folder = RVARkitManager::path("ARReferenceObjects");
    // Nothing has been scanned yet and SetUp removed the folder, so its presence afterwards comes
    // from this call alone.
    EXPECT_FALSE(m->SaveObjectScan(std::vector<std::string>{"none"}));
    EXPECT_TRUE(fs::is_directory(folder));

    m->IsOpenScanObject(true);
    Scan("cup", "c1");
    Scan("cup", "c2");
    auto other = std::make_shared<ar::ReferenceObject>();
    other->name = "vase";
    auto preset = std::make_shared<ar::ReferenceObjectSet>();
    preset->objects = {other};
    m->CamManager->detectionObjects = preset;
    m->IsOpenDetecting(true, std::vector<std::string>{"cup"});
    const auto& run = session->runs().back();
    EXPECT_EQ(run.options, ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);
    ASSERT_NE(run.configuration.referenceObjects, nullptr);
    // The matches come first, in the order they were scanned, followed by the preset's own object.
    // The pointers are compared, so the run must hold these very objects and not copies.
    const std::vector<std::shared_ptr<const ar::ReferenceObject>> want = {m->scannedObjects[0], m->scannedObjects[1],
                                                                          other};
    EXPECT_EQ(run.configuration.referenceObjects->objects, want);

    // With the point cloud switched off in the camera manager, finding it on in the next run shows
    // that the fallback turns it on regardless of that setting.
    m->CamManager->getPointCloud = false;
    m->IsOpenDetecting(true, std::vector<std::string>{"none"});
    EXPECT_TRUE(session->runs().back().configuration.getPointCloudData);
    EXPECT_EQ(session->runs().back().options, ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);

    m->IsOpenDetecting(false, std::vector<std::string>{"cup"});
    EXPECT_EQ(session->runs().back().configuration.planeDetection, ar::PlaneDetection::Horizontal) << "a restart";
    // The restart goes back to the preset with only the vase in it, so the cups collected for the
    // earlier detection were not added to the preset itself.
    EXPECT_EQ(session->runs().back().configuration.referenceObjects->objects,
              (std::vector<std::shared_ptr<const ar::ReferenceObject>>{other}));
}

TEST_F(CaptureTest, RecognitionRaisesThePoseAndName) {
    m->ResetAR();
    std::vector<std::string> seen;
    RVARkitManager::GetObjectScanAction.Add(events::Delegate<engine::Vector3, engine::Quaternion, std::string>(
        [&](const engine::Vector3& p, const engine::Quaternion& q, const std::string& n) {
            // Position and rotation are compared within a tolerance because they are recovered
            // from a matrix, where rounding can creep in.
            EXPECT_TRUE(engine::Vector3::Distance(p, {1, 2, 3}) < 1e-5f);
            EXPECT_LT(engine::Quaternion::Angle(q, engine::Quaternion::Euler(0, 90, 0)), 0.01f);
            seen.push_back(n);
        }));
    // The anchor is raised from inside a queued frame, so it arrives while the session is being
    // stepped, and nothing is seen until the Step below.
    session->Queue({.before = [](ScriptedARSession& s) {
        s.objectAnchorAdded(
            {"id", engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0), engine::Vector3::one()), "cup"});
    }});
    Step();
    // Besides the name, this shows that the handler ran exactly once. Without it the pose checks
    // inside the handler could pass by not running.
    EXPECT_EQ(seen, std::vector<std::string>{"cup"});
}

TEST_F(CaptureTest, AScreenshotIsAPngOfTheScreenWrittenAtTheEndOfTheFrame) {
    engine::Texture2D* delivered = nullptr;
    RVARkitManager::PhotographerCallback.Add(
        events::Delegate<engine::Texture2D*>([&](engine::Texture2D* const& t) { delivered = t; }));
    m->Photographer();
    const std::string folder = RVARkitManager::path("ScreenShot");
    // rfind with a start position of 0 can match only at the beginning, so this checks that the
    // path starts with the folder. The path is already known here, before the picture exists.
    EXPECT_EQ(m->mPath1.rfind(folder + "/", 0), 0u) << m->mPath1;
    EXPECT_EQ(delivered, nullptr) << "the picture waits for the end of the frame";
    Step();
    ASSERT_NE(delivered, nullptr);
    std::ifstream in(m->mPath1, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    engine::Texture2D read;
    std::string error;
    // Decoding the file, not just finding it, shows that a complete image was written, and its
    // size can then be compared with the 800 by 600 screen.
    ASSERT_TRUE(engine::ImageConversion::LoadImage(read, bytes, error)) << error;
    EXPECT_EQ(read.width, 800);
    EXPECT_EQ(read.height, 600);
    const std::string first = m->mPath1;
    m->Photographer();
    Step();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) {
        ++files;
    }
    // The second picture may fall in the same second as the first and share its name, so one file
    // is as correct as two.
    EXPECT_LE(files, 2u) << "one file per second at most";
}

// Looks at the picture during the frame's late updates, before the frame ends.
class LateProbe : public engine::MonoBehaviour {
public:
    // May be left empty, in which case the late update does nothing.
    std::function<void()> onLate;

protected:
    void LateUpdate() override {
        if (onLate) {
            onLate();
        }
    }
};

TEST_F(CaptureTest, TheScreenshotComesAfterTheLateUpdatesAndGivesTheCameraItsTargetBack) {
    engine::Texture2D* delivered = nullptr;
    RVARkitManager::PhotographerCallback.Add(
        events::Delegate<engine::Texture2D*>([&](engine::Texture2D* const& t) { delivered = t; }));
    bool seenLate = false;
    auto* probe = engine::GameObject::Create("probe")->AddComponent<LateProbe>();
    // Notes during the late update whether the picture has already been delivered. A capture made
    // earlier in the frame would turn this true.
    probe->onLate = [&] { seenLate = delivered != nullptr; };
    engine::Camera* ar = m->CameraTrans->GetComponent<engine::Camera>();
    engine::RenderTexture own(8, 8, 16);
    // Gives the camera a target of its own, so that the check below can tell putting the old
    // target back from simply clearing it.
    ar->targetTexture = &own;
    m->Photographer();
    EXPECT_EQ(m->mPath1.substr(m->mPath1.size() - 4), ".png");
    Step();
    ASSERT_NE(delivered, nullptr);
    EXPECT_FALSE(seenLate) << "taken at the end of the frame";
    EXPECT_EQ(ar->targetTexture.get(), &own);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr) << "no render target is left active";
    // The texture is a local, so the camera must let go of it before the test returns and destroys
    // it.
    ar->targetTexture = nullptr;
}

// Through the door the picture is the door camera's; otherwise the AR camera's.
TEST_F(CaptureTest, AScreenshotTakesTheDoorCameraWhileLookingThroughTheDoor) {
    engine::Camera* ar = m->CameraTrans->GetComponent<engine::Camera>();
    engine::Camera* door = m->CameraTrans2->GetComponent<engine::Camera>();
    ASSERT_NE(ar, nullptr);
    ASSERT_NE(door, nullptr);
    for (const bool throughDoor : {true, false}) {
        SCOPED_TRACE(throughDoor);
        RVARGlobalData::IsOpenTrhoughDoor = throughDoor;
        // The counters keep running, so only the difference across one picture is compared. The
        // unused camera staying at 0 also shows that the step alone does not render it.
        const int arBefore = ar->renderCount, doorBefore = door->renderCount;
        m->Photographer();
        Step();
        EXPECT_EQ(door->renderCount - doorBefore, throughDoor ? 1 : 0);
        EXPECT_EQ(ar->renderCount - arBefore, throughDoor ? 0 : 1);
    }
    // The flag is static and would carry over into later tests.
    RVARGlobalData::IsOpenTrhoughDoor = false;
}

} // namespace
} // namespace vor::test
