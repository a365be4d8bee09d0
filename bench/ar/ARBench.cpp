// One AR frame against the scripted session (the frame notice to two subscribers, the camera
// follower, the focus square with two hit tests of ten results each), and the point-cloud
// display's rebuild of 10,000 points against a plain copy of them into the particle array.

#include <benchmark/benchmark.h>

#include "ar/InstallAR.h"
#include "ar/RVARGlobalData.h"
#include "ar/RVARKitCameraManager.h"
#include "ar/RVARkitManager.h"
#include "ar/RVFocusSquare.h"
#include "ar/RVPointCloudParticleExample.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Screen.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedARSession.h"

namespace vor {
namespace {

// The frame hooks as the engine calls them.
struct Follower : RVARKitCameraManager {
    using RVARKitCameraManager::Update;
};
// The using-declaration makes the hook public, so the loop can call it without a whole engine step
// around it.
struct Square : RVFocusSquare {
    using RVFocusSquare::LateUpdate;
};
struct Cloud : RVPointCloudParticleExample {
    using RVPointCloudParticleExample::Update;
};

// Builds a small rig, lets the engine start its components, then times three direct calls per
// iteration: the session's notice, the follower and the square. Engine::Step stays out of the
// timed loop, so the engine's own work isn't measured.
void BM_ARFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1170, 2532);
    auto& session = test::ScriptedARSession::Install();
    session.SetSupport(true, true);
    session.recordHitQueries = false;
    // Both hit types get ten results, with the float climbing from 0.5 to 1.4 and the same
    // transform throughout.
    for (int type : {ar::HitTestExistingPlaneUsingExtent, ar::HitTestFeaturePoint}) {
        auto& list = session.hits[type];
        for (int i = 0; i < 10; ++i) {
            list.push_back({type, 0.5f + 0.1f * static_cast<float>(i), engine::Matrix4x4::Translate({0, -1, 1})});
        }
    }
    engine::GameObject* rig = engine::GameObject::Create("RVARkit");
    auto* manager = rig->AddComponent<RVARkitManager>();
    auto* cameraObject = engine::GameObject::Create("ARCamera", rig->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* follower = rig->AddComponent<Follower>();
    follower->m_camera = camera;
    auto* square = rig->AddComponent<Square>();
    square->m_camera = camera;
    square->findingSquare = engine::GameObject::Create("Finding", rig->transform());
    manager->CamManager = follower;
    session.steady = test::ScriptedARSession::ScriptFrame{};
    session.SetPose({0.1f, 1.4f, 0.2f}, engine::Quaternion::Euler(60, 10, 0));
    engine::Engine::Step(0.016f); // starts: subscriptions, the run
    engine::Engine::Step(0.016f); // the first frame starts the follower
    // The flag is static and outlives this function, which is why init() is called at the end.
    RVARGlobalData::IsOpenSimulationPlane = true;
    ar::Frame frame;
    frame.trackingState = ar::TrackingState::Normal;
    frame.worldMappingStatus = ar::WorldMappingStatus::Extending;
    int events = 0;
    // The handler holds a reference to the local counter while the event is static, so the event
    // must be cleared before this function returns.
    RVFocusSquare::FocusSquareIntiEvent.Add(events::Delegate<>::From(&events, [&events] { ++events; }));
    for (int i = 0; i < 100; ++i) { // warm
        session.frameUpdated(frame);
        follower->Update();
        square->LateUpdate();
    }
    // Read after the warm-up, so allocations made while buffers grow aren't counted. Only this
    // thread's allocations are.
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        session.frameUpdated(frame);
        follower->Update();
        square->LateUpdate();
    }
    // An average, so it can be a fraction: 5 allocations over 1,000 frames show as 0.005.
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(events);
    RVFocusSquare::FocusSquareIntiEvent.Clear();
    RVARGlobalData::init();
    engine::Engine::Reset();
}
BENCHMARK(BM_ARFrame);

// Shared by the rebuild and the plain copy, so their times compare directly.
constexpr int kPoints = 10000;

// Spreads the points along a straight line at constant height: index 1000 gives (1, 0.5, -2). The
// values are the same on each run.
std::vector<engine::Vector3> Points() {
    std::vector<engine::Vector3> p(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        p[static_cast<std::size_t>(i)] = {0.001f * static_cast<float>(i), 0.5f, -0.002f * static_cast<float>(i)};
    }
    return p;
}

// Fills the display's fields by hand in place of a session, so the time is that of Update alone.
void BM_PointCloudRebuild(benchmark::State& state) {
    engine::Engine::Reset();
    engine::TemplateNode node;
    node.name = "Cloud";
    node.components.push_back(engine::MakeComponent<engine::ParticleSystem>());
    auto* parent = engine::GameObject::Create("CameraParent");
    auto* cloud = engine::GameObject::Create("Display", parent->transform())->AddComponent<Cloud>();
    cloud->pointCloudParticlePrefab = std::make_shared<engine::Template>(node);
    // Equal to the cloud's size, so the limit doesn't shorten the rebuild.
    cloud->maxPointsToShow = kPoints;
    // The prefab and the limit are set before this step, so the component already has them when it
    // starts.
    engine::Engine::Step(0.016f);
    cloud->m_PointCloudData = Points();
    cloud->m_HasPointCloud = true;
    cloud->frameUpdated = true;
    cloud->Update(); // warm: the arrays reach their size
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        // Raised before each Update, so that each iteration has a new frame to rebuild from.
        cloud->frameUpdated = true;
        cloud->Update();
        benchmark::DoNotOptimize(cloud->currentPS->particles().data());
    }
    state.counters["allocs/rebuild"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_PointCloudRebuild)->Unit(benchmark::kMicrosecond);

// The reference: the points copied into a particle array, nothing else.
void BM_PointCloudPlainCopy(benchmark::State& state) {
    // Both arrays are allocated before the loop, which leaves only the copying to be timed.
    const std::vector<engine::Vector3> points = Points();
    std::vector<engine::ParticleSystem::Particle> particles(kPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Writes the position alone, but still steps over whole Particle records, so the
            // memory stride is that of the real array.
            particles[i].position = points[i];
        }
        // Nothing reads the particles afterwards. Exposing the pointer and then clobbering memory
        // makes the compiler treat the writes as seen, or it could drop the copy.
        benchmark::DoNotOptimize(particles.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PointCloudPlainCopy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
