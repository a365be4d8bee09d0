// The gyro camera, image anchors and the point-cloud display.

#include "ar/RVCameraGyroController.h"
#include "ar/RVGenerateImageAnchor.h"
#include "ar/RVPointCloudParticleExample.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

class SensorsTest : public ARTest {};

// Camera and model share one restore rate per case, so one table row judges both. At 0 the sway
// must stay where a single frame left it; at 5 ten still frames must bring camera and model back
// to where they began.
TEST_F(SensorsTest, TheGyroSwaysAndSpringsBackOnlyWithARestoreRate) {
    struct Case {
        float restore;
        bool springsBack;
    };
    for (const Case& c : {Case{0.0f, false}, Case{5.0f, true}}) {
        // The gyro input is static state shared by the whole test, so its availability is set
        // before the controller is created and taken away again for the last part below.
        engine::Input::SetGyroAvailable(true);
        auto* go = engine::GameObject::Create("Cam");
        auto* model = engine::GameObject::Create("Model")->transform();
        auto* gyro = go->AddComponent<RVCameraGyroController>();
        gyro->cameraHoriRotateRateScale = 10.0f;
        gyro->cameraRestoreRate = c.restore;
        gyro->modelHoriRotateRateScale = 0.1f;
        gyro->modelRestoreRate = c.restore;
        gyro->ModelTransform = model;
        // A frame passes before StartGyro so that the new controller has been through its own
        // startup.
        Step();
        gyro->StartGyro();
        EXPECT_TRUE(engine::Input::gyro().enabled);
        // A rate of 1 with a horizontal scale of 10 turns the camera about 10 degrees in one
        // frame. The check below asks only for more than 1, which leaves room for a restore that
        // already pulls in the same frame.
        engine::Input::SetGyroRotationRate({0, 1, 0});
        Step(1, 0.1f);
        const float swayed =
            engine::Quaternion::Angle(go->transform()->localRotation(), engine::Quaternion::identity());
        EXPECT_GT(swayed, 1.0f);
        EXPECT_LT(model->localPosition().x, 0.0f);
        // With the rate back at zero nothing pushes the camera any more, so the ten frames that
        // follow show the restore alone.
        engine::Input::SetGyroRotationRate({});
        Step(10, 0.1f);
        const float after = engine::Quaternion::Angle(go->transform()->localRotation(), engine::Quaternion::identity());
        if (c.springsBack) {
            EXPECT_LT(after, 0.1f);
            EXPECT_NEAR(model->localPosition().x, 0.0f, 1e-3f);
        } else {
            // The comparison is with the measured sway and not with a fixed angle, because rate 0
            // promises only that the pose is held.
            EXPECT_NEAR(after, swayed, 1e-3f) << "no spring-back at rate 0";
        }
        gyro->StopGyro();
        EXPECT_FALSE(engine::Input::gyro().enabled);
        // The Step lets the destruction complete, so that this case's controller does not read the
        // shared input during the next one.
        engine::Object::Destroy(go);
        Step();
    }
    // The loop ended with StopGyro, so the gyro is off here and the check after StartGyro shows
    // that the call did not switch it on.
    engine::Input::SetGyroAvailable(false);
    auto* go = engine::GameObject::Create("NoGyro");
    auto* gyro = go->AddComponent<RVCameraGyroController>();
    Step();
    gyro->StartGyro();
    EXPECT_FALSE(engine::Input::gyro().enabled) << "a device without a gyroscope keeps it off";
}

// Each frame the camera turns against the rates, by its scales, about its own axes.
TEST_F(SensorsTest, TheCameraTurnsAgainstTheRatesAboutItsOwnAxes) {
    struct Case {
        engine::Vector3 rate;
        engine::Vector3 turn; // degrees, in the camera's own space
    };
    // A pitch rate of 1 times the vertical scale 10 gives -10 degrees about x, and a yaw rate of 1
    // times the horizontal scale 5 gives -5 about y. The frame time of 0.1 does not enter the
    // product. Because the scales differ, swapping them would fail both rows.
    const Case cases[] = {{{1, 0, 0}, {-10, 0, 0}}, {{0, 1, 0}, {0, -5, 0}}};
    // The start is pitched and yawed so that the camera's own axes differ from its parent's. From
    // identity a turn about either set would give the same result and prove nothing.
    const engine::Quaternion start = engine::Quaternion::Euler(20.0f, 40.0f, 0.0f);
    engine::Input::SetGyroAvailable(true);
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Cam");
        go->transform()->SetLocalRotation(start);
        auto* gyro = go->AddComponent<RVCameraGyroController>();
        gyro->cameraVertRotateRateScale = 10.0f;
        gyro->cameraHoriRotateRateScale = 5.0f;
        // Without a restore the pose after one frame is the bare turn, so it can be compared
        // exactly.
        gyro->cameraRestoreRate = 0.0f;
        Step();
        gyro->StartGyro();
        engine::Input::SetGyroRotationRate(c.rate);
        Step(1, 0.1f);
        // Multiplying the turn on the right applies it in the camera's own space; with the factors
        // swapped it would be about the parent's axes.
        EXPECT_LT(engine::Quaternion::Angle(go->transform()->localRotation(), start * engine::Quaternion::Euler(c.turn)),
                  1e-2f)
            << c.rate.x << "," << c.rate.y;
        gyro->StopGyro();
        // The rate is static input, so it is cleared before the next camera is created.
        engine::Input::SetGyroRotationRate({});
        engine::Object::Destroy(go);
        Step();
    }
}

// Camera and model start away from identity and zero, so springing back to the starting pose can
// be told from springing back to the origin.
TEST_F(SensorsTest, TheGyroSwaysOnlyOnceStartedAndSpringsBackToWhereItStarted) {
    engine::Input::SetGyroAvailable(true);
    auto* go = engine::GameObject::Create("Cam");
    auto* model = engine::GameObject::Create("Model")->transform();
    model->SetLocalPosition({2.0f, 3.0f, 0.0f});
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 40.0f, 0.0f));
    auto* gyro = go->AddComponent<RVCameraGyroController>();
    gyro->cameraVertRotateRateScale = 10.0f;
    gyro->cameraRestoreRate = 5.0f;
    gyro->modelVertRotateRateScale = 0.1f;
    gyro->modelRestoreRate = 5.0f;
    gyro->ModelTransform = model;
    Step();
    engine::Input::gyro().enabled = true; // switched on elsewhere: no sway before StartGyro
    // The sensor now delivers a rate and is enabled, which leaves the missing StartGyro call as
    // the only reason for the camera to stay still.
    engine::Input::SetGyroRotationRate({1, 0, 0});
    Step(1, 0.1f);
    EXPECT_LT(engine::Quaternion::Angle(go->transform()->localRotation(), engine::Quaternion::Euler(0, 40, 0)), 1e-3f);
    gyro->StartGyro();
    Step(1, 0.1f);
    EXPECT_GT(engine::Quaternion::Angle(go->transform()->localRotation(), engine::Quaternion::Euler(0, 40, 0)), 1.0f);
    EXPECT_LT(model->localPosition().y, 3.0f) << "a pitch rate moves the model down";
    engine::Input::SetGyroRotationRate({});
    Step(20, 0.1f);
    EXPECT_LT(engine::Quaternion::Angle(go->transform()->localRotation(), engine::Quaternion::Euler(0, 40, 0)), 0.1f);
    EXPECT_NEAR(model->localPosition().y, 3.0f, 1e-3f);
    // Only a pitch rate was given, so x must still be 2. A restore that pulled towards zero
    // instead of the starting position would show here.
    EXPECT_NEAR(model->localPosition().x, 2.0f, 1e-3f);
    gyro->StopGyro();
}

// Sets up a generator that looks for the picture "poster" and places a "Poster3D" template. Tests
// talk to it only through session notices and read the result from imageAnchorGO.
class ImageAnchorTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        // No test in this fixture runs the session, so the queued frames must be delivered without
        // a run.
        session->framesWithoutRun = true;
        engine::TemplateNode node;
        node.name = "Poster3D";
        auto* go = engine::GameObject::Create("Gen");
        gen = go->AddComponent<RVGenerateImageAnchor>();
        gen->referenceImage.imageName = "poster";
        gen->prefabToGenerate = std::make_shared<engine::Template>(node);
        Step();
    }
    // Queues a frame whose hook raises the given session event, then steps once, so the generator
    // has handled the notice by the time this returns.
    void Notice(std::function<void(ScriptedARSession&)> what) {
        session->Queue({.before = std::move(what)});
        Step();
    }
    // The id is built from the name before the name is moved out. That order is guaranteed because
    // a braced initialiser evaluates its elements from left to right; the same elements as call
    // arguments would not have it.
    static ar::ImageAnchor Image(std::string name, engine::Vector3 at) {
        return {"id-" + name, engine::Matrix4x4::Translate(at), std::move(name)};
    }
    RVGenerateImageAnchor* gen = nullptr;
};

// Adding and updating are filtered by picture name, removal is not. The steps depend on each
// other: each one checks the model that the earlier notices left behind.
TEST_F(ImageAnchorTest, RecognisedPicturesPlaceFollowAndRemoveTheModel) {
    Notice([](ScriptedARSession& s) { s.imageAnchorAdded(Image("other", {9, 9, 9})); });
    EXPECT_FALSE(gen->imageAnchorGO);
    const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 30.0f, 0.0f);
    Notice([turned](ScriptedARSession& s) {
        s.imageAnchorAdded({"id-poster", engine::Matrix4x4::TRS({1, 0, 0}, turned, engine::Vector3::one()), "poster"});
    });
    engine::GameObject* first = gen->imageAnchorGO.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(engine::GameObject::Find(first->name()) != nullptr);
    // Either name is accepted, so the test does not depend on whether instantiating a template
    // adds a suffix.
    EXPECT_TRUE(first->name() == "Poster3D" || first->name() == "Poster3D(Clone)") << first->name();
    EXPECT_EQ(first->transform()->position(), (engine::Vector3{1, 0, 0}));
    EXPECT_LT(engine::Quaternion::Angle(first->transform()->rotation(), turned), 1e-2f) << "turned as the picture is";
    // This anchor has the same id, "id-poster", as the first one, and still leads to a new model
    // instead of moving the old one.
    Notice([](ScriptedARSession& s) { s.imageAnchorAdded(Image("poster", {2, 0, 0})); });
    engine::GameObject* second = gen->imageAnchorGO.get();
    EXPECT_NE(second, first) << "a second recognition places a second model";
    Notice([](ScriptedARSession& s) { s.imageAnchorUpdated(Image("poster", {3, 0, 0})); });
    EXPECT_EQ(second->transform()->position(), (engine::Vector3{3, 0, 0}));
    EXPECT_EQ(first->transform()->position(), (engine::Vector3{1, 0, 0})) << "only the latest is tracked";
    Notice([](ScriptedARSession& s) { s.imageAnchorUpdated(Image("other", {4, 0, 0})); });
    EXPECT_EQ(second->transform()->position(), (engine::Vector3{3, 0, 0})) << "another picture moves nothing";
    // A Ref turns empty when its object is destroyed, while the raw pointer could not be tested
    // after that.
    const engine::Ref<engine::GameObject> placed(second);
    Notice([](ScriptedARSession& s) { s.imageAnchorRemoved(Image("other", {})); });
    Step();
    EXPECT_FALSE(gen->imageAnchorGO) << "removing any image anchor destroys the model";
    EXPECT_FALSE(placed);
}

// The capture is opened before the first notice so that it covers all three log lines.
TEST_F(ImageAnchorTest, NoticesAreLoggedAndHeardOnlyWhileTheComponentLives) {
    log::Capture capture;
    Notice([](ScriptedARSession& s) { s.imageAnchorAdded(Image("poster", {1, 0, 0})); });
    Notice([](ScriptedARSession& s) { s.imageAnchorUpdated(Image("poster", {2, 0, 0})); });
    Notice([](ScriptedARSession& s) { s.imageAnchorRemoved(Image("poster", {})); });
    EXPECT_TRUE(capture.Contains("image anchor added", log::Level::Info));
    EXPECT_TRUE(capture.Contains("image anchor updated", log::Level::Info));
    EXPECT_TRUE(capture.Contains("image anchor removed", log::Level::Info));
    // From here on gen points to a destroyed component and must not be used; the checks below
    // search by object name instead.
    engine::Object::Destroy(gen->gameObject());
    Step();
    Notice([](ScriptedARSession& s) { s.imageAnchorAdded(Image("poster", {1, 0, 0})); });
    // The earlier model went with the removal notice, so a match under either name could come only
    // from the notice sent after the component was destroyed.
    EXPECT_EQ(engine::GameObject::Find("Poster3D"), nullptr) << "a gone component places nothing";
    EXPECT_EQ(engine::GameObject::Find("Poster3D(Clone)"), nullptr);
}

// Places a display under "CameraParent" with a particle prefab and a limit of two points, and runs
// the frame in which the display creates its particle system.
class PointCloudTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        session->framesWithoutRun = true;
        engine::TemplateNode node;
        node.name = "Cloud";
        // The template needs a ParticleSystem, because currentPS is the one found on the object
        // made from it.
        node.components.push_back(engine::MakeComponent<engine::ParticleSystem>());
        auto* parent = engine::GameObject::Create("CameraParent");
        auto* go = engine::GameObject::Create("Display", parent->transform());
        cloud = go->AddComponent<RVPointCloudParticleExample>();
        cloud->pointCloudParticlePrefab = std::make_shared<engine::Template>(node);
        cloud->maxPointsToShow = 2;
        cloud->particleSize = 0.5f;
        Step();
    }
    RVPointCloudParticleExample* cloud = nullptr;
};

TEST_F(PointCloudTest, FramesWithoutACloudKeepThePreviousPoints) {
    ASSERT_TRUE(cloud->currentPS);
    EXPECT_EQ(cloud->currentPS->transform()->parent()->gameObject()->name(), "CameraParent");
    // Three points meet a limit of two. The first two are kept in their order, so index 1 holds
    // {2, 0, 0} and the third is dropped.
    session->Queue({.pointCloud = std::vector<engine::Vector3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    Step(2);
    const auto& ps = cloud->currentPS->particles();
    ASSERT_EQ(ps.size(), 2u) << "at most maxPointsToShow";
    EXPECT_EQ(ps[1].position, (engine::Vector3{2, 0, 0}));
    EXPECT_FLOAT_EQ(ps[1].startSize, 0.5f);
    EXPECT_EQ(ps[0].startColor, engine::Color::white());
    // This frame carries no cloud at all, and the particles of the earlier frame must survive it.
    session->Queue({});
    Step(2);
    ASSERT_EQ(cloud->currentPS->particles().size(), 2u);
    EXPECT_EQ(cloud->currentPS->particles()[0].position, (engine::Vector3{1, 0, 0}));
}

// A limit of zero, a missing cloud and a negative limit must all end in the same single invisible
// particle.
TEST_F(PointCloudTest, NothingToShowIsOneParticleOfSizeZero) {
    struct Case {
        int maxPoints;
        bool withCloud;
    };
    for (const Case& c : {Case{0, true}, Case{5, false}, Case{-3, true}}) {
        cloud->maxPointsToShow = c.maxPoints;
        // The cached cloud is cleared because frames without one keep the previous points.
        // Otherwise the second case, with its limit of 5, would show the point left over from the
        // first.
        cloud->m_PointCloudData.clear();
        cloud->m_HasPointCloud = false;
        session->Queue(c.withCloud
                           ? ScriptedARSession::ScriptFrame{.pointCloud = std::vector<engine::Vector3>{{1, 1, 1}}}
                           : ScriptedARSession::ScriptFrame{});
        Step(2);
        ASSERT_EQ(cloud->currentPS->particles().size(), 1u) << c.maxPoints;
        // The cloud in the first and third case has one point itself, so the count of 1 proves
        // little; the zero size tells the placeholder from a real particle of size 0.5.
        EXPECT_EQ(cloud->currentPS->particles()[0].startSize, 0.0f);
    }
}

} // namespace
} // namespace vor::test
