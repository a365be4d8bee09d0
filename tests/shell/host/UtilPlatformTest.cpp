// The platform and SDK services of Util: the SDK state notices, the login platform names, the
// custom report and the location helpers, through recording fakes of the notice centre and
// the login bridge.
#include "tests/shell/ShellFixture.h"

#include "platform/ui/Localization.h"

#include "ar/RVARkitManager.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "shell/host/SDKModels.h"
#include "shell/scenes/SceneManager.h"
#include "ui/notice/MessageManager.h"

namespace vor::test {
namespace {

using MsgBox3 = void (MessageManager::*)(std::string_view, std::string_view, MessageManager::Action);
using Account::TAVLOModel;

// The notice centre has to exist as a component in the scene: the hooks below replace its methods,
// not the object they are called on.
class UtilPlatformTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::GameObject::Create("Notices")->AddComponent<MessageManager>();
    }
};

TEST_F(UtilPlatformTest, HandleSdkErrorShowsTheNoticeOfTheCode) {
    struct Case {
        int32_t state;
        std::vector<std::string> hints;
        int boxes;
        std::size_t errorLines;
    };
    // The localised notices go through the table; the others are shown as they are.
    ui::Localization::AddTable("Test", {{"网络错误", "network error"},
                                        {"登录失败，Orrin未安装", "Orrin missing"},
                                        {"版本不支持此api", "api unsupported"},
                                        {"票据过期", "ticket expired"},
                                        {"支付票据过期", "payment ticket expired"},
                                        {"授权成功", "authorised"}});
    ASSERT_TRUE(ui::Localization::LoadDictionary("Test"));
    // State 0 shows 授权成功 although the table has an entry for it, so this notice bypasses the
    // lookup; 1003 goes through it and comes out as "network error". 1001 and 2002 open the same
    // box. 2003 and 1002 get a text with the code in it, while 1008, -2, 2, 2000, 2004 and 3005
    // show nothing and leave just the log line. State 0 is alone in logging two errors.
    const Case cases[] = {
        {0, {"授权成功"}, 0, 2},
        {1, {"网络异常，请重试"}, 0, 1},
        {-1, {"网络错误,请重试"}, 0, 1},
        {1001, {}, 1, 1},
        {2002, {}, 1, 1},
        {1003, {"network error"}, 0, 1},
        {1004, {"Orrin missing"}, 0, 1},
        {1005, {"api unsupported"}, 0, 1},
        {2001, {"api unsupported"}, 0, 1},
        {1006, {"ticket expired"}, 0, 1},
        {1007, {"payment ticket expired"}, 0, 1},
        {2003, {"登录失败，错误码=2003"}, 0, 1},
        {1002, {"登录失败，错误码=1002"}, 0, 1},
        {1008, {}, 0, 1},
        {-2, {}, 0, 1},
        {2, {}, 0, 1},
        {2000, {}, 0, 1},
        {2004, {}, 0, 1},
        {3005, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        std::vector<std::string> hints;
        std::vector<std::string> boxes;
        // The recorders and the log capture live for one pass, so each state starts with empty
        // lists and a count of zero.
        hook::Scoped<&MessageManager::CommonHint> hint(
            [&](MessageManager*, std::string_view text) { hints.emplace_back(text); });
        // The cast picks the three-argument overload; the bare name would not tell which one to
        // hook.
        hook::Scoped<static_cast<MsgBox3>(&MessageManager::ShowMessageBox)> box(
            [&](MessageManager*, std::string_view content, std::string_view ok, MessageManager::Action action) {
                // The suffix marks an action on the button, so the comparison below also shows
                // that the box comes without one.
                boxes.push_back(std::string(content) + "|" + std::string(ok) + (action ? "|action" : ""));
            });
        log::Capture capture;
        Util::HandleSDKError(c.state);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(boxes[0], "登录失败，玩家已取消登录|确定");
        }
        EXPECT_EQ(capture.Count(log::Level::Error), c.errorLines);
        EXPECT_TRUE(capture.Contains("Util.HandleSDKError : state : " + std::to_string(c.state)));
    }
    ui::Localization::Reset();
}

TEST_F(UtilPlatformTest, LoginPlatformNames) {
    const std::pair<int, const char*> descriptions[] = {{0, "Second"}, {1, "Orrin"},   {2, "VS"},    {3, "Guest"},
                                                        {4, "QRCode"}, {5, "AppleId"}, {6, "Second"}};
    for (const auto& [type, text] : descriptions) {
        EXPECT_EQ(Util::GetTavloTypeDesc(type), text) << type;
    }
    struct Case {
        TAVLOModel pf;
        std::string name;
        eTAVLOType type;
    };
    // The two mappings differ in their fallback: a platform without a name gives the empty text,
    // while the type falls back to VS. So Guest keeps its name but has type VS, and Orrin is the
    // one platform here with another type.
    for (const Case& c :
         {Case{TAVLOModel::None, "", eTAVLOType::VS}, Case{TAVLOModel::Vessin, "VS", eTAVLOType::VS},
          Case{TAVLOModel::Orrin, "Orrin", eTAVLOType::Orrin}, Case{TAVLOModel::VqLogin, "", eTAVLOType::VS},
          Case{TAVLOModel::Guest, "Guest", eTAVLOType::VS}, Case{TAVLOModel::AppleId, "AppleId", eTAVLOType::VS}}) {
        SCOPED_TRACE(static_cast<int>(c.pf));
        EXPECT_EQ(Util::GetTavloTypeByPf(c.pf), c.name);
        EXPECT_EQ(Util::Plaform2TAVLOType(c.pf), c.type);
    }
}

// Logging out marks the way out from the home screen, then asks for it on the bus; the iOS
// check holds for the states 0 and -1 only.
TEST_F(UtilPlatformTest, LogoutAndTheIosCheck) {
    // Starts false, so a true seen by the listener has to come from LoginOut itself.
    Manager::SceneManager::SetIsFromHomeOut(false);
    std::vector<bool> heard;
    events::EventBus::Instance().AddListener(
        "SDK_LOGOUT_EVENT", events::Delegate<const LogoutModel*>([&](const LogoutModel* const& model) {
            // The flag is read inside the listener, which proves that it was set before the event
            // went out. One true in heard also means that the event came once, with a model, and
            // before LoginOut returned.
            heard.push_back(model != nullptr && Manager::SceneManager::GetIsFromHomeOut());
        }));
    Util::LoginOut();
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    Manager::SceneManager::SetIsFromHomeOut(false);
    for (const auto& [state, check] :
         {std::pair{1, false}, std::pair{0, true}, std::pair{-1, true}, std::pair{2, false}}) {
        AppConst::SetIsiOSCheckState(state);
        EXPECT_EQ(Util::IsiOSCheck(), check) << state;
    }
}

TEST_F(UtilPlatformTest, CustomDataRepKeepsTheFirstPairOfEachKey) {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> reports;
    LoginBridge::ReportGameEvent = [&](const std::string& name, const std::map<std::string, std::string>& data,
                                       bool realTime) {
        EXPECT_TRUE(realTime);
        reports.emplace_back(name, data);
    };
    // Pairs are split at semicolons and then at the comma: a,1 and b,2 count, a,3 comes too late
    // for its key, c has no value and d,4,5 has one part too many. The report goes out as
    // RVTestTAVLOReport with realTime true, although the call passes another name and false.
    Util::CustomDataRep("ignored", "a,1;b,2;a,3;c;d,4,5", false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "RVTestTAVLOReport");
    EXPECT_EQ(reports[0].second, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));

    log::Capture capture;
    // One byte above the limit is enough for a refusal, which leaves a log line and no report.
    Util::CustomDataRep("", std::string(Util::maxCustomDataBytes + 1, 'x'), true);
    EXPECT_EQ(reports.size(), 1u) << "oversized data is refused";
    EXPECT_TRUE(capture.Contains("Util.CustomDataRep"));
}

TEST_F(UtilPlatformTest, LocationHelpers) {
    // Without a location service: -1 for a distance, and malformed input is one error line.
    const std::string list = R"([{"posx":1.5,"posy":2}])";
    // -2 stands for an empty list on either side and comes even with no service set; -1 covers no
    // service, no distance and unreadable input.
    EXPECT_EQ(Util::CalculateLocationInfo("", list), -2.0);
    EXPECT_EQ(Util::CalculateLocationInfo(list, ""), -2.0);
    EXPECT_EQ(Util::CalculateLocationInfo(list, list), -1.0);
    LoginBridge::GetDistance = [](const auto&, const auto&) -> std::optional<double> { return std::nullopt; };
    EXPECT_EQ(Util::CalculateLocationInfo(list, list), -1.0) << "the service has no distance";

    // The positions reach the script as JSON, "posx" the latitude; no list gives the empty text.
    lua::State lua;
    // select('#', ...) counts the arguments, so one empty text can be told from no argument at
    // all.
    const lua::Function record =
        lua.DoString("return function(...) n = select('#', ...) got = ... end")[0].AsFunction();
    std::optional<std::vector<LoginBridge::Position>> answer;
    // answer is captured by reference, so the assignment further down changes what the next call
    // delivers.
    LoginBridge::GetLocationInfo = [&answer](auto handler) { handler(answer); };
    Util::GetLocationInfoLua(record);
    EXPECT_EQ(lua.Get("n").AsInteger(), 1);
    EXPECT_EQ(lua.Get("got").AsString(), "");
    answer = std::vector<LoginBridge::Position>{{1.5, 2.25}};
    Util::GetLocationInfoLua(record);
    EXPECT_EQ(lua.Get("got").AsString(), R"([{"posx":1.5,"posy":2.25}])");

    std::vector<std::pair<std::size_t, std::size_t>> asked;
    LoginBridge::GetDistance = [&](const auto& a, const auto& b) -> std::optional<double> {
        asked.emplace_back(a.size(), b.size());
        return 12.5;
    };
    // One position against two: the recorded sizes show that the lists keep their order, and 12.5
    // comes back unchanged.
    EXPECT_EQ(Util::CalculateLocationInfo(list, R"([{"posx":0,"posy":0},{"posx":3,"posy":4}])"), 12.5);
    EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}}));
    // A cut-off text, an object instead of a list, a text as a coordinate and a number as an
    // entry. Each gives -1 and one error line, and none gets as far as the service, as the last
    // check on asked shows.
    for (const char* bad : {"{", R"({"posx":1})", R"([{"posx":"a","posy":1}])", R"([1])"}) {
        log::Capture capture;
        EXPECT_EQ(Util::CalculateLocationInfo(bad, list), -1.0) << bad;
        EXPECT_EQ(capture.Count(log::Level::Error), 1u) << bad;
    }
    EXPECT_EQ(asked.size(), 1u);
}

// The scripts' connection test follows the network manager's status as its frames take it
// from the link: connected is the link made or the login done, nothing else.
TEST_F(UtilPlatformTest, ConnectedMeansTheLinkIsMadeOrLoggedIn) {
    engine::GameObject::Create("GameManager");
    auto* net = AppFacade::Instance().AddManager<LuaFramework::NetworkManager>("NetworkManager");
    ASSERT_NE(net, nullptr);
    net->SetIndependentHandle([](NetworkStatus) {}); // no broadcast to a login flow
    engine::Engine::Step(0.02f);
    const std::pair<NetworkStatus, bool> cases[] = {
        {NetworkStatus::Connecting, false},   {NetworkStatus::ConnectSuccess, true}, {NetworkStatus::Connected, true},
        {NetworkStatus::ConnectBreak, false}, {NetworkStatus::ConnectFail, false},   {NetworkStatus::DisConnect, false},
        {NetworkStatus::Kick, false},         {NetworkStatus::None, false},
    };
    for (const auto& [status, connected] : cases) {
        // The manager takes the new status over in its next frame, so a Step has to lie between
        // this notice and the query. The assertion on Status stops the test if that fails, since
        // IsConnected would then answer for the status before.
        net->onNetworkStatusChanged(status);
        engine::Engine::Step(0.02f);
        ASSERT_EQ(net->Status(), status);
        EXPECT_EQ(Util::IsConnected(), connected) << static_cast<int>(status);
    }
}

TEST_F(UtilPlatformTest, DeviceQueriesAnswerNeutrallyWithoutTheLoginLayer) {
    EXPECT_FALSE(Util::IsOpeningLive());
    EXPECT_FLOAT_EQ(Util::GetDevicePower(), 0.0f);
    EXPECT_FALSE(Util::checkNotifyAuth());
    EXPECT_FALSE(Util::IsConnected());
    // The bridge gives percent and Util a fraction: 80 becomes 0.8. With no function set the
    // answer was 0.
    LoginBridge::GetBatteryLevel = [] { return 80; };
    EXPECT_FLOAT_EQ(Util::GetDevicePower(), 0.8f);
    // AR support is a positive answer of the AR layer.
    for (int answer : {-1, 0, 1}) {
        // Both hooks last for one pass. -1 and 0 count as no support, so the answer must not be
        // converted straight to bool: -1 would turn into true.
        hook::Scoped<&RVARkitManager::IsSuportAR1> one([answer] { return answer; });
        hook::Scoped<&RVARkitManager::IsSuportAR2> two([answer] { return answer; });
        EXPECT_EQ(Util::CheakIsSupportAR(), answer > 0) << answer;
        EXPECT_EQ(Util::CheckIsSupportAR2(), answer > 0) << answer;
    }
}

} // namespace
} // namespace vor::test
