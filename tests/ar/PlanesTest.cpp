// Plane anchors become scene objects within the scan switches and the plane limit; touches
// hit-test existing planes before feature points.

#include "ar/RVARKitGeneratePlane.h"
#include "ar/RVARKitMeshPlane.h"
#include "ar/RVARKitPlaneMeshRender.h"
#include "ar/RVARKitUtility.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Renderer.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

// Builds an anchor whose numbers differ on each axis, so a swapped axis or a changed sign shows in
// the results. Only the position goes into the transform; center and extent are the same for each
// anchor made here, and the geometry is left empty.
ar::PlaneAnchor Anchor(std::string id, engine::Vector3 at = {}) {
    ar::PlaneAnchor a;
    a.identifier = std::move(id);
    a.transform = engine::Matrix4x4::Translate(at);
    a.center = {1, 2, 3};
    a.extent = {10, 0, 20};
    return a;
}

// Feeds plane anchors and touches to a rig that has been reset, and reads back the planes it made.
// An anchor event passes from the scripted session to two generators, generateplane and meshplane,
// each of which keeps its own records, so the tests count them apart. The scan switches and the
// plane limit are global values that the generators consult when a notice arrives; a test sets
// them before it sends one.
class PlanesTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        m = Rig();
        m->ResetAR();
    }
    // Anchor notices arrive with the next session frame.
    void Notice(std::function<void(ScriptedARSession&)> what) {
        // The step right after the queueing runs the function, so the callers' lambdas may capture
        // their locals by reference.
        session->Queue({.before = std::move(what)});
        Step();
    }
    std::size_t Planes() const { return m->generateplane->hostARAnchorManager->GetCurrentPlaneAnchors().size(); }
    std::size_t Meshes() const { return m->meshplane->hostARAnchorManager->GetCurrentPlaneAnchors().size(); }
    RVARkitManager* m = nullptr;
};

TEST_F(PlanesTest, OnePlaneByDefaultAndLaterAnchorsIgnoredUntilCleared) {
    int added = 0;
    RVARKitAnchorManager::AddPlaneAction.Add(events::Delegate<>([&] { ++added; }));
    // Set before the first notice, as an anchor that arrives with the switch off gets no plane.
    RVARGlobalData::OpenScan = true;
    Notice([](ScriptedARSession& s) {
        // With room for one plane, A takes it. B is ignored, and its update must not bring it in
        // by another way: one record, one call of AddPlaneAction and no object named B.
        s.planeAnchorAdded(Anchor("A", {1, 0, 0}));
        s.planeAnchorAdded(Anchor("B", {2, 0, 0}));
        s.planeAnchorUpdated(Anchor("B", {5, 0, 0}));
    });
    EXPECT_EQ(Planes(), 1u);
    EXPECT_EQ(added, 1);
    engine::GameObject* a = engine::GameObject::Find("A");
    ASSERT_NE(a, nullptr) << "without a template the plane is an empty object named after its anchor";
    EXPECT_EQ(a->transform()->position(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(engine::GameObject::Find("B"), nullptr);
    EXPECT_EQ(m->GetVector(), (engine::Vector3{1, 0, 0}));
    EXPECT_TRUE(m->IsExistPlane());

    Notice([](ScriptedARSession& s) {
        // B never had a record. Its removal must neither fail nor take A away, and A's update in
        // the same frame must still be applied.
        s.planeAnchorRemoved(Anchor("B"));
        s.planeAnchorUpdated(Anchor("A", {3, 0, 0}));
    });
    EXPECT_EQ(Planes(), 1u) << "removing an ignored anchor changes nothing";
    EXPECT_EQ(a->transform()->position(), (engine::Vector3{3, 0, 0}));

    m->generateplane->Clear();
    // Lets the destruction of the plane's object finish before Find looks for it by name.
    Step();
    EXPECT_EQ(Planes(), 0u);
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
    // C is accepted after the clearing, so the limit counts the planes held now and not the
    // anchors seen so far.
    Notice([](ScriptedARSession& s) { s.planeAnchorAdded(Anchor("C")); });
    EXPECT_EQ(Planes(), 1u);
}

// An update keeps the new anchor in its record, a removal takes the plane and its record, and a
// generator that goes takes its planes and stops listening.
TEST_F(PlanesTest, PlanesFollowUpdatesAndRemovalsAndGoWithTheirGenerator) {
    RVARGlobalData::OpenScan = true;
    // Room for both A and B, so that one can be removed by its anchor and the other is left to go
    // with the generator.
    RVARGlobalData::PlaneNum = 2;
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 30, 0);
    Notice([&](ScriptedARSession& s) {
        ar::PlaneAnchor a = Anchor("A");
        a.transform = engine::Matrix4x4::TRS({1, 0, 0}, turn, engine::Vector3::one());
        s.planeAnchorAdded(a);
        s.planeAnchorAdded(Anchor("B"));
    });
    engine::GameObject* a = engine::GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    // The rotation has gone into a matrix and been read out again, so it is compared by angle with
    // a small tolerance and not for equality.
    EXPECT_LT(engine::Quaternion::Angle(a->transform()->rotation(), turn), 0.01f);
    Notice([](ScriptedARSession& s) { s.planeAnchorUpdated(Anchor("A", {4, 0, 0})); });
    // GetVector reads the anchor kept in the record, not the scene object. An update that moved
    // only the object would still give the old {0, 0, 0} here.
    EXPECT_EQ(m->GetVector(), (engine::Vector3{4, 0, 0})) << "the record keeps the new anchor";
    Notice([](ScriptedARSession& s) { s.planeAnchorRemoved(Anchor("A")); });
    EXPECT_EQ(Planes(), 1u);
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);

    // A Ref turns false when its object is destroyed, whereas a plain pointer would dangle and
    // could not be tested.
    const engine::Ref<engine::GameObject> b(engine::GameObject::Find("B"));
    ASSERT_TRUE(b);
    const std::size_t listening = session->planeAnchorAdded.size();
    engine::Object::Destroy(m->generateplane.get());
    Step();
    EXPECT_FALSE(b);
    // Compared with the count taken before, because the mesh generator listens to the same event
    // and stays.
    EXPECT_EQ(session->planeAnchorAdded.size(), listening - 1);
}

// The two switches work independently: OpenScan rules only the plane generator and MeshScan only
// the mesh generator, so both, one or neither may take the same anchor.
TEST_F(PlanesTest, ScanSwitchesDecideWhichGeneratorFollows) {
    struct Case {
        bool openScan, meshScan;
        std::size_t planes, meshes;
    };
    for (const Case& c :
         {Case{false, true, 0, 1}, Case{true, false, 1, 0}, Case{false, false, 0, 0}, Case{true, true, 1, 1}}) {
        // Both are emptied first, since a plane left from the last row would fill the limit and be
        // counted again where a row expects 0.
        m->generateplane->Clear();
        m->meshplane->Clear();
        RVARGlobalData::OpenScan = c.openScan;
        RVARGlobalData::MeshScan = c.meshScan;
        Notice([](ScriptedARSession& s) { s.planeAnchorAdded(Anchor("P")); });
        EXPECT_EQ(Planes(), c.planes) << c.openScan << c.meshScan;
        EXPECT_EQ(Meshes(), c.meshes) << c.openScan << c.meshScan;
    }
    // Turning the scan off through the manager disables the generator component itself, which goes
    // further than clearing the OpenScan value.
    m->IsOpenScan(false);
    EXPECT_FALSE(m->generateplane->enabled());
    // Relies on the order of the rows: the last one turns both switches on, so each generator
    // holds one plane here and both have something to lose.
    m->gameObject()->SetActive(false); // disabling the manager clears both generators' planes
    EXPECT_EQ(Planes(), 0u);
    EXPECT_EQ(Meshes(), 0u);
}

TEST_F(PlanesTest, ATemplatePlaneTakesTheAnchorsSizeOrTheFixedSize) {
    engine::TemplateNode root;
    root.name = "PlanePrefab";
    engine::TemplateNode quad;
    // The name matters, as size and offset are applied to the child called "Quad" and not to the
    // root, which carries the anchor's own position.
    quad.name = "Quad";
    quad.components.push_back(engine::MakeComponent<engine::MeshFilter>());
    root.children.push_back(quad);
    RVARKitUtility::InitializePlanePrefab(std::make_shared<engine::Template>(root));
    const ar::PlaneAnchor anchor = Anchor("T");
    engine::GameObject* plane = RVARKitUtility::CreatePlaneInScene(anchor);
    EXPECT_EQ(plane->name(), "T");
    engine::Transform* q = plane->transform()->Find("Quad");
    // A tenth of the extent on each axis: {10, 0, 20} gives {1, 0, 2}.
    EXPECT_EQ(q->localScale(), (engine::Vector3{1, 0, 2}));
    // The anchor's center {1, 2, 3} with the sign of z turned.
    EXPECT_EQ(q->localPosition(), (engine::Vector3{1, 2, -3}));
    RVARGlobalData::PlaneSize = 5.0f;
    RVARKitUtility::UpdatePlaneWithAnchorTransform(plane, anchor);
    // A fixed size takes the place of the extent: 5 / 10 = 0.5 on all three axes, whatever the
    // anchor says.
    EXPECT_EQ(q->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

// The last template given is the one new planes are made from; a template carrying the mesh
// display has its mesh made from the anchor.
TEST_F(PlanesTest, TheLastTemplateGivenMakesThePlanesWithTheirMesh) {
    engine::TemplateNode first;
    first.name = "First";
    engine::TemplateNode second;
    second.name = "Second";
    second.components.push_back(engine::MakeComponent<RVARKitPlaneMeshRender>());
    engine::TemplateNode quad;
    quad.name = "Quad";
    quad.components.push_back(engine::MakeComponent<engine::MeshFilter>());
    second.children.push_back(quad);
    RVARKitUtility::InitializePlanePrefab(std::make_shared<engine::Template>(first));
    // Replaces the template given just above. Only this one carries the mesh display, so finding
    // that component on the plane proves which of the two was used.
    RVARKitUtility::InitializePlanePrefab(std::make_shared<engine::Template>(second));
    engine::GameObject* plane = RVARKitUtility::CreatePlaneInScene(Anchor("M"));
    auto* render = plane->GetComponent<RVARKitPlaneMeshRender>();
    ASSERT_NE(render, nullptr);
    EXPECT_NE(render->planeMesh, nullptr);
    // Without the display the same anchor would give {1, 0, 2}; the quad is left at one so that
    // the mesh, already built to size, is not scaled a second time.
    EXPECT_EQ(plane->transform()->Find("Quad")->localScale(), engine::Vector3::one()) << "the display sizes itself";
}

TEST_F(PlanesTest, ThePlaneMeshFollowsTheGeometryOnlyWithGeometrySupport) {
    ar::PlaneAnchor a = Anchor("G");
    a.planeGeometry.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    a.planeGeometry.textureCoordinates = {{0, 0}, {1, 0}, {0, 1}};
    // Two triangles, 0-1-2 and 0-1-7. There are only three vertices, so index 7 points past them
    // and the second triangle must go as a whole.
    a.planeGeometry.triangleIndices = {0, 1, 2, 0, 1, 7};
    a.planeGeometry.boundaryVertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Less than the three boundary vertices given, so the two line positions expected below show
    // that the count decides and not the length of the list.
    a.planeGeometry.boundaryVertexCount = 2;
    auto* render = engine::GameObject::Create("Mesh")->AddComponent<RVARKitPlaneMeshRender>();
    render->InitiliazeMesh(a);
    EXPECT_TRUE(render->planeMesh->vertices.empty()) << "no geometry support: the mesh stays empty";
    // Switched on only after the first build, so the same anchor is seen giving an empty mesh
    // before and a filled one after.
    session->planeGeometry = true;
    render->UpdateMesh(a);
    EXPECT_EQ(render->planeMesh->vertices.size(), 3u);
    EXPECT_EQ(render->planeMesh->uv, a.planeGeometry.textureCoordinates);
    EXPECT_EQ(render->planeMesh->triangles, (std::vector<int>{0, 1, 2})) << "a triangle past the vertices is dropped";
    EXPECT_EQ(render->linePositions.size(), 2u);
    // The vertices span 0 to 1 on x and on z and lie flat on y, so the middle is {0.5, 0, 0.5}.
    // Bounds have to be worked out again after the vertices change.
    EXPECT_EQ(render->planeMesh->bounds.center, (engine::Vector3{0.5f, 0, 0.5f}));
    log::Capture capture;
    render->PrintOutMesh();
    // Prints the triangles the mesh kept, so the dropped one is missing here too. The comma after
    // the last index is part of the expected text.
    EXPECT_TRUE(capture.Contains("Triangles = [0,1,2,]", log::Level::Info));
}

// Touches hit-test only with normal tracking and no reason, and only while hit testing is on;
// of several results the nearest, the first, is raised.
TEST_F(PlanesTest, TouchesHitTestOnlyWhileTrackingIsNormalAndHittingIsOn) {
    std::vector<engine::Vector3> hits;
    RVARKitHitTest::hitTestCallback.Add(events::Delegate<engine::Vector3, engine::Quaternion>(
        [&](const engine::Vector3& p, const engine::Quaternion&) { hits.push_back(p); }));
    // Both results would be valid hits. The far one at {9, 9, 9} is there to show up if the wrong
    // result were raised.
    session->hits[ar::HitTestFeaturePoint] = {{ar::HitTestFeaturePoint, 1, engine::Matrix4x4::Translate({1, 1, 1})},
                                              {ar::HitTestFeaturePoint, 2, engine::Matrix4x4::Translate({9, 9, 9})}};
    engine::Touch touch;
    touch.position = {400, 300};
    touch.phase = engine::TouchPhase::Began;
    struct Case {
        const char* what;
        ar::TrackingState state;
        ar::TrackingReason reason;
        bool hitting;
        bool hit;
    };
    // Each of the first three rows breaks a single condition and keeps the others, so a failure
    // points at the condition that is no longer checked.
    const Case cases[] = {
        {"limited tracking", ar::TrackingState::Limited, ar::TrackingReason::None, true, false},
        {"normal but relocalising", ar::TrackingState::Normal, ar::TrackingReason::Relocalizing, true, false},
        {"hit testing off", ar::TrackingState::Normal, ar::TrackingReason::None, false, false},
        {"all set", ar::TrackingState::Normal, ar::TrackingReason::None, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hits.clear();
        RVARGlobalData::IsOpenHit = c.hitting;
        session->steady = ScriptedARSession::ScriptFrame{.trackingState = c.state, .trackingReason = c.reason};
        // Needs a step of its own before the touch: the hit test looks at the tracking state from
        // the last frame, which would otherwise still be that of the previous row.
        Step(); // the frame sets the tracking state
        engine::Input::SetTouches({touch});
        Step();
        // Lifted so that the next row's first step, which only sets the tracking state, does not
        // hit-test with this touch.
        engine::Input::SetTouches({});
        EXPECT_EQ(!hits.empty(), c.hit);
        if (c.hit) {
            EXPECT_EQ(hits.front(), (engine::Vector3{1, 1, 1}));
        }
    }
}

TEST_F(PlanesTest, TouchesHitTestPlanesBeforeFeaturePoints) {
    session->steady = ScriptedARSession::ScriptFrame{};
    Step();
    RVARGlobalData::IsOpenHit = true;
    std::vector<engine::Vector3> hits;
    RVARKitHitTest::hitTestCallback.Add(events::Delegate<engine::Vector3, engine::Quaternion>(
        [&](const engine::Vector3& p, const engine::Quaternion&) { hits.push_back(p); }));
    session->hits[ar::HitTestFeaturePoint] = {{ar::HitTestFeaturePoint, 1, engine::Matrix4x4::Translate({1, 1, 1})}};
    struct Case {
        engine::TouchPhase phase;
        bool withPlane;
        std::size_t expectedHits;
        engine::Vector3 last;
    };
    // The rows build on one another, as hits is not cleared. Began with feature points alone gives
    // one hit; Moved with a plane present gives a second, from the plane; Ended and Stationary add
    // none, so the count stays at 2.
    const Case cases[] = {
        {engine::TouchPhase::Began, false, 1, {1, 1, 1}},
        {engine::TouchPhase::Moved, true, 2, {2, 2, 2}},
        {engine::TouchPhase::Ended, true, 2, {2, 2, 2}},
        {engine::TouchPhase::Stationary, true, 2, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        if (c.withPlane) {
            // The feature point result stays in place beside it, so {2, 2, 2} shows that planes
            // are asked first and not merely that they are asked.
            session->hits[ar::HitTestExistingPlaneUsingExtent] = {
                {ar::HitTestExistingPlaneUsingExtent, 1, engine::Matrix4x4::Translate({2, 2, 2})}};
        }
        engine::Touch touch;
        touch.position = {400, 300};
        touch.phase = c.phase;
        engine::Input::SetTouches({touch});
        Step();
        // Stops the test on a wrong count, because back() below must not be called on an empty
        // vector.
        ASSERT_EQ(hits.size(), c.expectedHits);
        EXPECT_EQ(hits.back(), c.last);
    }
    // Queries use a share of the screen and not pixels: {400, 300} becomes {0.5, 0.5}, which fits
    // a test screen of 800 by 600.
    EXPECT_EQ(session->hitQueries.front().first, (engine::Vector2{0.5f, 0.5f}));
}

} // namespace
} // namespace vor::test
