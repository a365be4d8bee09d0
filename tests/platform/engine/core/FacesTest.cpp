/*
 * Checks the static faces of the engine: Time, Random, Application and Screen. Their state is
 * shared by the whole process, so a test that injects a clock or a number source hands it back
 * with nullptr before it ends. Time is driven by Engine::Step with chosen lengths, which makes the
 * expected values exact sums that do not depend on the speed of the machine.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include <unistd.h>

#include <filesystem>

#include "platform/log/Log.h"

namespace vor::engine::test {
namespace {

using Faces = EngineTest;

TEST_F(Faces, TimeAdvancesOnlyThroughStep) {
    // The first two values are the input of a frame, the rest what Time must show after it. In
    // frame two, 0.1 at scale 0.5 gives a delta of 0.05, so time goes from 0.1 to 0.15 while
    // unscaled time reaches 0.2.
    struct Frame {
        float step;
        float scale;
        float delta, unscaledDelta, time, unscaledTime;
    } frames[] = {
        {0.1f, 1.0f, 0.1f, 0.1f, 0.1f, 0.1f},
        {0.1f, 0.5f, 0.05f, 0.1f, 0.15f, 0.2f},
        {0.2f, 0.0f, 0.0f, 0.2f, 0.15f, 0.4f},
        {-1.0f, 1.0f, 0.0f, 0.0f, 0.15f, 0.4f}, // negative steps count as zero
        {0.25f, 2.0f, 0.5f, 0.25f, 0.65f, 0.65f},
    };
    EXPECT_EQ(Time::frameCount(), 0);
    int count = 0;
    for (const auto& f : frames) {
        Time::SetTimeScale(f.scale);
        Engine::Step(f.step);
        ++count;
        // The count rises with every step, also with a scale of zero or a negative step, where
        // game time stands still.
        EXPECT_EQ(Time::frameCount(), count);
        EXPECT_NEAR(Time::deltaTime(), f.delta, 1e-6f) << "frame " << count;
        EXPECT_NEAR(Time::unscaledDeltaTime(), f.unscaledDelta, 1e-6f) << "frame " << count;
        EXPECT_NEAR(Time::time(), f.time, 1e-6f) << "frame " << count;
        EXPECT_NEAR(Time::unscaledTime(), f.unscaledTime, 1e-6f) << "frame " << count;
    }
}

TEST_F(Faces, TimeScaleOutOfRangeIsRefused) {
    log::Capture capture;
    Time::SetTimeScale(-1.0f);
    Time::SetTimeScale(101.0f);
    // Both values are refused, not clamped: the scale stays at 1, with one error for each call.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(capture.Count(log::Level::Error), 2u);
}

TEST_F(Faces, RealTimeComesFromTheInjectedClock) {
    double now = 12.5;
    // The clock reads the local variable by reference, so assigning to it moves real time; the
    // clock must be taken out before the variable goes.
    Time::SetRealClock([&] { return now; });
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 12.5);
    now = 13.0;
    Engine::Step(5.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 13.0f) << "frame steps do not move real time";
    Time::SetRealClock(nullptr);
    EXPECT_LT(Time::realtimeSinceStartup(), 1.0f);
}

TEST_F(Faces, TimeSinceLevelLoadRestartsWithASingleLoad) {
    SceneManager::RegisterScene("Level", [](Scene) {});
    Engine::Step(1.0f);
    SceneManager::LoadScene("Level");
    Engine::Step(0.5f);
    // One second ran before the load and half a second after it, so only the half counts here
    // while the total is 1.5.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-6f);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-6f);
}

TEST_F(Faces, RandomIsReproducibleFromASeedAndInjectable) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Random::value());
    }
    // Taken after five draws, so restoring it must bring back the sixth draw, not the start of the
    // sequence.
    Random::State mid = Random::state();
    int a = Random::Range(0, 10);
    Random::SetState(mid);
    EXPECT_EQ(Random::Range(0, 10), a);

    Random::InitState(42);
    for (float v : first) {
        EXPECT_EQ(Random::value(), v);
    }
    // The integer range leaves out its upper bound and the float range may reach it, hence the
    // different comparisons.
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(-3, 3);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 3);
        float f = Random::Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);

    // This number has its low 23 bits set and stands at the top of the source's range, giving a
    // value of exactly 1. As 8388607 it leaves 7 modulo 10, so the integer range gives 7.
    Random::SetSource([] { return 0x7FFFFFu; });
    EXPECT_EQ(Random::value(), 1.0f);
    EXPECT_EQ(Random::Range(0, 10), static_cast<int>(0x7FFFFFu % 10));
    // A loop that redraws until the point falls inside the circle could spin forever on a constant
    // source; the result here lies on the rim.
    EXPECT_NEAR(Random::insideUnitCircle().magnitude(), 1.0f, 1e-5f) << "a stuck source still ends";
    Random::SetSource(nullptr);
    Random::InitState(42);
    EXPECT_EQ(Random::value(), first[0]);
}

TEST_F(Faces, ApplicationPathsLieInTheChosenFolder) {
    std::string root = ::testing::TempDir() + "vor-app-" + std::to_string(::getpid());
    Application::SetRoot(root);
    EXPECT_EQ(Application::dataPath(), root + "/Data");
    EXPECT_EQ(Application::streamingAssetsPath(), root + "/Data/StreamingAssets");
    EXPECT_EQ(Application::persistentDataPath(), root + "/Persistent");
    EXPECT_EQ(Application::temporaryCachePath(), root + "/Cache");
    EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
    EXPECT_TRUE(std::filesystem::is_directory(Application::temporaryCachePath()));

    // Only the data path is filled in, yet the streaming assets folder follows it, because it is
    // derived from the data path.
    Application::Paths moved;
    moved.dataPath = root + "/Packaged";
    Application::SetPaths(moved);
    EXPECT_EQ(Application::streamingAssetsPath(), root + "/Packaged/StreamingAssets");
    EXPECT_EQ(Application::persistentDataPath(), root + "/Persistent") << "empty fields keep their value";
    std::filesystem::remove_all(root);
}

TEST_F(Faces, ApplicationAndScreenFactsAreSettable) {
    EXPECT_TRUE(Application::isPlaying());
    Application::SetPlatform(RuntimePlatform::Android);
    // Compared as a number, so renumbering the enum fails the test.
    EXPECT_EQ(static_cast<int>(Application::platform()), 11);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::SetTargetFrameRate(30);
    // The rate set through Application is read back through Time: both faces share one setting.
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_FALSE(Application::isQuitting());
    // Quitting only records the request and the exit code; the process runs on.
    Application::Quit(3);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Application::exitCode(), 3);

    Screen::SetResolution(2436, 1125);
    Screen::SetDpi(458.0f);
    EXPECT_EQ(Screen::width(), 2436);
    EXPECT_EQ(Screen::dpi(), 458.0f);
    // Until a safe area is set, it covers the whole resolution.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 2436, 1125));
    Screen::SetSafeArea(Rect(132, 63, 2172, 1062));
    EXPECT_EQ(Screen::safeArea().x, 132.0f);

    Engine::Reset();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_NE(Screen::width(), 2436);
}

} // namespace
} // namespace vor::engine::test
