// Scripts driving RVARkitManager: its operations reach the layer, and a wrong argument is one
// "RVARkitManager.Operation : reason" line with the neutral answer while the script goes on.

#include <string>

#include "ar/RVARKitCameraManager.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

// Each test gets its own interpreter, with the rig's manager as the global m and the class itself
// reachable as RVARkitManager for the static calls.
class ARLuaTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        // The vector type is bound by hand because the scripts below build vectors to pass in and
        // read the fields of those they get back.
        lua.Bind<engine::Vector3>("Vector3")
            .Static("New",
                    [](float x, float y, float z) {
                        return engine::Vector3{x, y, z};
                    })
            .Field("x", &engine::Vector3::x)
            .Field("y", &engine::Vector3::y)
            .Field("z", &engine::Vector3::z);
        lua::ApplyClassBinders(lua); // InstallAR added the manager's
        m = Rig();
        lua.Set("m", lua.Wrap(m));
    }
    lua::State lua;
    RVARkitManager* m = nullptr;
};

TEST_F(ARLuaTest, ScriptsReachTheSessionLayer) {
    session->SetSupport(true, true);
    // The values come back in the order of the return list: r[0] to r[2] are the support answer
    // and two flags, r[3] and r[4] the floor's position and rotation, and r[5] to r[7] the answers
    // of the three operations.
    const auto r = lua.DoString(R"(
        m:SetScale(2.5)
        m:ResetAR()
        m:IsOpenSimulationPlane(true)
        local v, q = m:GetVector(), m:GetRotation()
        return RVARkitManager.IsSuportAR1(), RVARkitManager.ARkitState, m.SquareInit,
               v.x + v.y + v.z, q.w, m:SaveObjectScan({}), m:LoadARWorldMap("absent"), m:SetWorldOrigin(Vector3.New(1, 2, 3))
    )");
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(RVARGlobalData::movecoefficient, 2.5f);
    EXPECT_TRUE(RVARGlobalData::IsOpenSimulationPlane);
    EXPECT_EQ(r[0].AsInteger(), 1) << "the scripted session reports support";
    // The flag is true because the script called ResetAR() first; the refused calls in the next
    // test must leave it false.
    EXPECT_TRUE(r[1].AsBool());
    EXPECT_FALSE(r[2].AsBool());
    // No frame has run since the plane was switched on, so the position still sums to zero and the
    // rotation is the identity, with w at 1.
    EXPECT_EQ(r[3].AsNumber(), 0.0);
    EXPECT_EQ(r[4].AsNumber(), 1.0);
    EXPECT_FALSE(r[5].AsBool());
    EXPECT_FALSE(r[6].AsBool());
    EXPECT_EQ(r[7].AsInteger(), 0);
}

TEST_F(ARLuaTest, WrongArgumentsAreOneLineAndTheNeutralAnswer) {
    // Called with a colon, the manager itself is argument 1, so the first value written is
    // argument 2; the static CheckIsSupportAR counts from 1. The value 1e300 is finite for a
    // script but does not fit a float, so it is refused like 0/0. Items of a list are counted from
    // 1, as scripts do.
    struct Case {
        const char* call;
        const char* line;
    };
    const Case cases[] = {
        {"m:SetScale('big')", "RVARkitManager.SetScale : argument 2: a number expected, got string"},
        {"m:SetScale(0/0)", "RVARkitManager.SetScale : argument 2: not a finite number"},
        {"m:SetSceneScale(1e300)", "RVARkitManager.SetSceneScale : argument 2: not a finite number"},
        {"m:IsOpenImage(1)", "RVARkitManager.IsOpenImage : argument 2: a boolean expected, got integer"},
        {"m:SetWorldOrigin(Vector3.New(1/0, 0, 0))", "RVARkitManager.SetWorldOrigin : argument 2: not a finite vector"},
        {"m:SetWorldOrigin({1, 2, 3})", "RVARkitManager.SetWorldOrigin : argument 2: a Vector3 expected, got table"},
        {"m:SaveObjectScan('cup')", "RVARkitManager.SaveObjectScan : argument 2: a list expected, got string"},
        {"m:SaveObjectScan({'cup', 3})", "RVARkitManager.SaveObjectScan : argument 2: item 2: a string expected"},
        {"m:IsOpenDetecting('on', {})", "RVARkitManager.IsOpenDetecting : argument 2: a boolean expected"},
        {"m:LoadARWorldMap(7)", "RVARkitManager.LoadARWorldMap : argument 2: a string expected, got integer"},
        {"m:GetARWorldMap(false)", "RVARkitManager.GetARWorldMap : argument 2: a string expected, got boolean"},
        {"RVARkitManager.CheckIsSupportAR(11)", "RVARkitManager.CheckIsSupportAR : argument 1: a string expected"},
        // The layer's own checks of names, reached from a script.
        {"m:LoadARWorldMap('../maps/a')", "RVARkitManager.LoadARWorldMap : "},
        {"m:SaveObjectScan({'a/b'})", "RVARkitManager.SaveObjectScan : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The value is reset for each row so that the check at the end shows a refused SetScale
        // did not write it.
        RVARGlobalData::movecoefficient = 1.0f;
        log::Capture capture;
        // The second returned value proves that the script ran on past the refused call instead of
        // being aborted by it.
        const auto r = lua.DoString(std::string("local a = ") + c.call + " return a, 'went on'");
        ASSERT_TRUE(r) << "a refused argument is no script error";
        // The expected text is searched for within the log, so a row may give just the beginning
        // of its message; the count then makes sure that it was the only error.
        EXPECT_TRUE(capture.Contains(c.line));
        EXPECT_EQ(capture.Count(log::Level::Error), 1u);
        // The neutral answer depends on the operation. A zero is tested separately because in a
        // script the number 0 is not false.
        EXPECT_TRUE(!r[0].AsBool() || r[0].AsInteger() == 0) << "false, nil or 0 (not supported)";
        EXPECT_EQ(r[1].AsString(), "went on");
        EXPECT_FLOAT_EQ(RVARGlobalData::movecoefficient, 1.0f);
        EXPECT_FALSE(RVARkitManager::ARkitState) << "nothing restarted the session";
    }
    ASSERT_TRUE(m->CamManager);
    // An accepted SetSceneScale would show in this scale, so it must still be 1 after the refused
    // one.
    EXPECT_EQ(m->CamManager->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

} // namespace
} // namespace vor::test
