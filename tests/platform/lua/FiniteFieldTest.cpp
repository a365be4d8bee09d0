/*
 * Checks that a member bound with FiniteField accepts finite numbers from a script and refuses
 * infinities and NaN with an error, leaving the old value in place. The members cover a float, a
 * double and a struct of floats, which is refused when a number inside it is not finite.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor::testlua {
namespace {

struct Point {
    float x = 0, y = 0, z = 0;
};

struct Body {
    float mass = 1.0f;
    double drag = 0.5;
    Point at{1, 2, 3};
};

class FiniteFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        lua.Bind<Point>("Point")
            .Static("New",
                    [](float x, float y, float z) {
                        return Point{x, y, z};
                    })
            .Field("x", &Point::x)
            .Field("y", &Point::y);
        lua.Bind<Body>("Body")
            .FiniteField("mass", &Body::mass)
            .FiniteField("drag", &Body::drag)
            .FiniteField("at", &Body::at);
        // The state borrows the fixture's body, so each script write can be checked directly in
        // C++.
        lua.Set("body", lua.Wrap(&body));
    }
    lua::State lua;
    Body body;
};

TEST_F(FiniteFieldTest, FiniteValuesPassAndOthersAreRefused) {
    ASSERT_TRUE(lua.DoString("body.mass = 2.5; body.drag = -1; body.at = Point.New(4, 5, 6)"));
    EXPECT_EQ(body.mass, 2.5f);
    EXPECT_EQ(body.drag, -1.0);
    // z is not bound as a field, so it is read back from C++ here.
    EXPECT_EQ(body.at.z, 6.0f);
    lua::Results r = lua.DoString("return body.mass, body.at.y");
    ASSERT_TRUE(r);
    EXPECT_EQ(r[0].AsNumber(), 2.5);
    EXPECT_EQ(r[1].AsNumber(), 5.0);

    struct Case {
        std::string script, error;
    };
    // The last two cases fail on the type of the value and not on its size, so just the member's
    // name is expected in their message.
    const std::vector<Case> cases = {
        {"body.mass = 0/0", "Body.mass : not a finite number"},
        {"body.mass = math.huge", "Body.mass : not a finite number"},
        {"body.mass = 1e300", "Body.mass : not a finite number"}, // finite, but not as a float
        {"body.drag = -math.huge", "Body.drag : not a finite number"},
        {"body.at = Point.New(0/0, 0, 0)", "Body.at : not a finite number"},
        {"body.mass = 'heavy'", "Body.mass"},
        {"body.at = 3", "Body.at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Made anew for each case, so a message from an earlier script cannot satisfy the check.
        log::Capture capture;
        EXPECT_FALSE(lua.DoString(c.script));
        EXPECT_TRUE(capture.Contains(c.error));
        // The values written at the start of the test, 2.5, -1 and (4, 5, 6), have to survive
        // every refused write.
        EXPECT_EQ(body.mass, 2.5f);
        EXPECT_EQ(body.drag, -1.0);
        EXPECT_EQ(body.at.x, 4.0f);
    }
}

} // namespace
} // namespace vor::testlua
