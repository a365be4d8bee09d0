// The AR session stand-in answers as a phone without AR, and its notices tolerate listeners that
// leave or join while they run.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/engine/core/Engine.h"

namespace vor::test {
namespace {

// Resets the engine on both sides of a test. A reset also puts the built-in session service back,
// so a service one test installs cannot answer in the next.
class ARSessionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(ARSessionTest, TheBuiltInServiceAnswersAsAPhoneWithoutAR) {
    ar::SessionService& s = ar::Session::Get();
    EXPECT_FALSE(s.IsWorldTrackingSupported());
    EXPECT_FALSE(s.IsSystemVersionAtLeast("11.0"));
    EXPECT_FALSE(s.IsPlaneGeometrySupported());

    int frames = 0;
    s.frameUpdated.Add(events::Delegate<ar::Frame>([&](const ar::Frame&) { ++frames; }));
    s.Run({}, ar::RunOptionResetTracking);
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.016f);
    }
    EXPECT_EQ(frames, 0) << "a run never produces a frame";
    ASSERT_EQ(s.runs().size(), 1u);
    EXPECT_EQ(s.runs()[0].options, ar::RunOptionResetTracking);

    // Starts with three stale results, so the empty check shows that HitTest clears the caller's
    // vector rather than merely adding nothing.
    std::vector<ar::HitTestResult> hits(3);
    s.HitTest({0.5f, 0.5f}, ar::HitTestFeaturePoint, hits);
    EXPECT_TRUE(hits.empty());
    bool answered = false;
    // The answer has to come before the call returns: the lambda sets a local flag that is checked
    // with no engine step between.
    s.GetCurrentWorldMap([&](std::shared_ptr<const ar::WorldMap> map) {
        answered = true;
        EXPECT_EQ(map, nullptr);
    });
    EXPECT_TRUE(answered);
    const std::uint8_t bytes[] = {1, 2, 3};
    EXPECT_EQ(s.WorldMapFromBytes(bytes), nullptr);
    EXPECT_EQ(s.CameraPosition(), engine::Vector3::zero());
}

TEST_F(ARSessionTest, ResetRestoresTheBuiltInService) {
    struct Supported : ar::SessionService {
        bool IsWorldTrackingSupported() const override { return true; }
    };
    ar::Session::Install(std::make_unique<Supported>());
    EXPECT_TRUE(ar::Session::Get().IsWorldTrackingSupported());
    engine::Engine::Reset();
    EXPECT_FALSE(ar::Session::Get().IsWorldTrackingSupported());
}

// Journals id * 100 + v, so 201 reads as listener 2 hearing value 1. With leave set it removes
// itself in mid-raise, through a delegate built anew that has to compare equal to the one added.
struct Listener {
    ar::Notice<int>* notice = nullptr;
    std::vector<int>* calls = nullptr;
    int id = 0;
    bool leave = false;
    void On(const int& v) {
        calls->push_back(id * 100 + v);
        if (leave) {
            notice->Remove({this, &Listener::On});
        }
    }
};

TEST_F(ARSessionTest, NoticeListenersMayLeaveAndJoinWhileItRuns) {
    ar::Notice<int> notice;
    std::vector<int> calls;
    Listener a{&notice, &calls, 1, true}, b{&notice, &calls, 2, false};
    notice.Add({&a, &Listener::On});
    notice.Add({&b, &Listener::On});
    Listener late{&notice, &calls, 3, false};
    // Bound to late, but it journals nothing itself: each raise it runs in adds late's On once
    // more. The first raise leaves b, this joiner and one On; the second journals 302 from that On
    // and adds another, which makes the size of 4 below.
    notice.Add(events::Delegate<int>::From(&late, [&](const int&) { notice.Add({&late, &Listener::On}); }));

    notice(1);
    EXPECT_EQ(calls, (std::vector<int>{101, 201})) << "the one that joined waits for the next raise";
    calls.clear();
    notice(2);
    EXPECT_EQ(calls, (std::vector<int>{202, 302})) << "the one that left is gone";
    EXPECT_EQ(notice.size(), 4u);
}

TEST_F(ARSessionTest, AThrowingListenerStillEndsTheRaise) {
    ar::Notice<int> notice;
    std::vector<int> calls;
    // Added before the thrower, so it has already left when the exception ends the raise.
    Listener a{&notice, &calls, 1, true};
    notice.Add({&a, &Listener::On});
    notice.Add(events::Delegate<int>([](const int&) { throw std::runtime_error("boom"); }));
    EXPECT_THROW(notice(1), std::runtime_error);
    calls.clear();
    notice.Remove(events::Delegate<int>{});
    EXPECT_EQ(notice.size(), 1u) << "the listener that left during the raise was compacted away";
}

} // namespace
} // namespace vor::test
