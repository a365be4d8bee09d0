// Location distances: the haversine of one pair, and the trimmed average of two tracks.
#include "LoginFixture.h"

#include "login/sdk/RVRange.h"
#include "platform/engine/core/GameObject.h"

namespace vor::test {
namespace {

using Pos = RVRange::PosData;

class RVRangeTest : public LoginTest {};

// Points on the equator whose distance from the origin is `metres` (by the formula itself).
Pos AtDistance(double metres) {
    // One degree of longitude on the equator is the diameter times asin(sin(0.5 degree)).
    return Pos{0.0, metres / 111319.49};
}

TEST_F(RVRangeTest, OnePairIsTheHaversineDistance) {
    EXPECT_EQ(RVRange::getDistance(31.2, 121.5, 31.2, 121.5), 0.0);
    EXPECT_NEAR(RVRange::getDistance(0.0, 0.0, 1.0, 0.0), 111319.5, 1.0);
    EXPECT_NEAR(RVRange::getDistance(10.0, 20.0, 11.0, 20.0), 111319.5, 1.0);
    EXPECT_NEAR(RVRange::getDistance(60.0, 0.0, 60.0, 1.0), 55660.5, 5.0) << "a degree of longitude at 60 degrees";
}

TEST_F(RVRangeTest, TheLargestAndSmallestAreDropped) {
    RVRange* range = RVRange::Instance();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(RVRange::Instance(), range);
    auto track = [](std::initializer_list<double> metres) {
        std::vector<Pos> a, b;
        for (double m : metres) {
            a.push_back({0.0, 0.0});
            b.push_back(AtDistance(m));
        }
        return std::pair{a, b};
    };
    struct Case {
        std::initializer_list<double> metres;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, 20.0}, {{5, 5, 9, 9}, 7.0}, {{30, 10, 20}, 20.0}, {{10}, std::nullopt}, {{10, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto [a, b] = track(c.metres);
        const auto got = range->GetDistance(a, b);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 0.05);
        }
    }
    const std::vector<Pos> two(2), three(3);
    EXPECT_EQ(range->GetDistance(two, three), -2.0);
    log::Capture capture;
    EXPECT_EQ(range->GetDistance({}, {}), std::nullopt);
    EXPECT_TRUE(capture.Contains("RVRange.GetDistance : 没找到"));
}

TEST_F(RVRangeTest, ThereIsNoLocationSource) {
    RVRange* range = RVRange::Instance();
    bool called = false;
    range->GetLocationInfo([&](const std::vector<Pos>* list) { called = list == nullptr; });
    EXPECT_TRUE(called);
    range->GetLocationInfo(nullptr);
    range->DelRange();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("RangeManager"), nullptr);
    EXPECT_NE(RVRange::Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find("RangeManager"), nullptr);
}

} // namespace
} // namespace vor::test
