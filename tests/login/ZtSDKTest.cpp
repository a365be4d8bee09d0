// Start-up telemetry against a loopback collector: the once-only rule, gap fillers, the end of
// step reporting, the samples' rounding, and the nodes' JSON members and kinds.
#include "LoginFixture.h"

#include "ReportCollector.h"
#include "net/http/HttpManager.h"
#include "platform/engine/system/DateTime.h"
#include "platform/engine/system/Guid.h"

#include <nlohmann/json.hpp>

namespace vor::test {
namespace {

using Tag = ZtSDK::eSDKNodeTag;

class ZtSDKTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        UseSetup(false, collector.Url());
        engine::Guid::SetSource([] {
            engine::Guid::Bytes b{};
            for (std::size_t i = 0; i < b.size(); ++i) {
                b[i] = static_cast<uint8_t>(0xA0 + i);
            }
            return b;
        });
        // 2026-12-29 05:35:07 local.
        engine::DateTime::SetSource([] { return int64_t{639341193070000000}; });
        auto& poster = Network::HttpManager::Instance();
        poster.Init();
        poster.UploadAllData(false);
    }
    void TearDown() override {
        engine::Guid::SetSource(nullptr);
        engine::DateTime::SetSource(nullptr);
        LoginTest::TearDown();
    }

    // The bodies after the first `from`, once `count` of them have arrived.
    std::vector<nlohmann::json> Nodes(std::size_t count) {
        EXPECT_TRUE(collector.WaitFor(count));
        std::vector<nlohmann::json> nodes;
        for (const auto& body : collector.Bodies()) {
            nodes.push_back(nlohmann::json::parse(body));
        }
        return nodes;
    }
    static std::string Step(const nlohmann::json& n) {
        return std::to_string(n["Tag"].get<int>()) + "/" + std::to_string(n["SubTag"].get<int>()) + " " +
               (n["Status"].get<bool>() ? "ok" : "failed") + " " + n["Msg"].get<std::string>();
    }

    ReportCollector collector;
};

TEST_F(ZtSDKTest, AFirstSuccessFillsTheSkippedSteps) {
    ZtSDK::SetEvent(Tag::Lauch, 0, true, "", false, false, 0);
    ZtSDK::SetEvent(Tag::LoginGame, 0, true, "entered", false, false, 0);
    // Closed now: a second success and a later failure post nothing.
    ZtSDK::SetEvent(Tag::LoginGame, 0, true, "again", false, false, 0);
    ZtSDK::SetEvent(Tag::LoginGame, 2, false, "late", false, false, 3);
    ZtSDK::ReportDelaytDetail(1.0f); // marker
    const auto nodes = Nodes(8);
    ASSERT_EQ(nodes.size(), 8u);
    std::vector<std::string> steps;
    for (std::size_t i = 0; i < 7; ++i) {
        steps.push_back(Step(nodes[i]));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"0/0 ok ", "1/0 ok Fixed", "2/0 ok Fixed", "3/0 ok Fixed",
                                               "4/0 ok Fixed", "5/0 ok Fixed", "6/0 ok entered"}));
    EXPECT_EQ(nodes[7]["logtype"], 4003);
}

TEST_F(ZtSDKTest, FailuresAndSubStepsLeaveTheStepOpen) {
    ZtSDK::SetEvent(Tag::CheckUpdate, 0, false, "no list", false, false, 404);
    ZtSDK::SetEvent(Tag::CheckUpdate, 1, true, "url", false, false, 0);
    EXPECT_FALSE(ZtSDK::IsTagClosed(Tag::CheckUpdate));
    ZtSDK::SetEvent(Tag::CheckUpdate, 0, true, "checked", false, false, 0);
    const auto nodes = Nodes(5);
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(Step(nodes[0]), "3/0 failed no list");
    EXPECT_EQ(nodes[0]["ErrCode"], 404);
    EXPECT_EQ(Step(nodes[1]), "3/1 ok url");
    EXPECT_EQ(Step(nodes[2]), "1/0 ok Fixed");
    EXPECT_EQ(Step(nodes[3]), "2/0 ok Fixed");
    EXPECT_EQ(Step(nodes[4]), "3/0 ok checked");
}

TEST_F(ZtSDKTest, ARejectedFinishStillEndsStepReporting) {
    ZtSDK::SetEvent(Tag::Lauch, 0, true, "", false, false, 0);
    ZtSDK::SetEvent(Tag::Lauch, 0, true, "home", false, true, 0);
    EXPECT_TRUE(ZtSDK::isLoginFinished());
    ZtSDK::SetEvent(Tag::MainScene, 0, true, "after", false, false, 0);
    ZtSDK::ReportFPStDetail(30.0f);
    const auto nodes = Nodes(2);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(Step(nodes[0]), "0/0 ok ");
    EXPECT_EQ(nodes[1]["logtype"], 4002);
}

TEST_F(ZtSDKTest, SamplesRoundHalvesToEven) {
    struct Fps {
        float fps;
        int target;
        int frame;
    };
    const Fps fps[] = {{59.5f, 60, 60}, {62.5f, 30, 30}, {45.0f, -1, -1}, {2.5f, 60, 2}, {3.5f, 60, 4}};
    for (const Fps& f : fps) {
        engine::Application::SetTargetFrameRate(f.target);
        ZtSDK::ReportFPStDetail(f.fps);
    }
    const float delays[] = {-3.0f, 0.0f, 0.5f, 1.5f};
    for (float d : delays) {
        ZtSDK::ReportDelaytDetail(d);
    }
    const auto nodes = Nodes(9);
    ASSERT_EQ(nodes.size(), 9u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(nodes[i]["Frame"], fps[i].frame) << fps[i].fps;
        EXPECT_EQ(nodes[i]["targetFrame"], fps[i].target);
    }
    const int expected[] = {0, 0, 0, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(nodes[5 + i]["DelayTime"], expected[i]) << delays[i];
    }
}

TEST_F(ZtSDKTest, ANodeCarriesEveryMemberWithItsKind) {
    Account().RavikUid = "uid-1";
    Account().SetUsername("Al");
    ZtSDK::Init("app", false, 1);
    ZtSDK::SetEvent(Tag::SDKAuth, 2, true, "Orrin", true, false, 0);
    const auto nodes = Nodes(1);
    ASSERT_EQ(nodes.size(), 1u);
    const nlohmann::json& n = nodes[0];
    const char* ints[] = {"gameid", "logtype",      "PlatID", "iZoneAreaID", "ScreenWidth", "ScreenHight",
                          "Memory", "LoginChannel", "Tag",    "SubTag",      "platform",    "ErrCode"};
    const char* texts[] = {"NodeId",      "GameSvrId", "ClientVersion",   "SystemSoftware", "SystemHardware",
                           "TelecomOper", "Network",   "Density",         "CpuHardware",    "GLRender",
                           "GLVersion",   "DeviceId",  "LoginSubChannel", "vRoleID",        "vRoleName",
                           "logdate",     "Msg"};
    for (const char* k : ints) {
        EXPECT_TRUE(n.contains(k) && n[k].is_number_integer()) << k;
    }
    for (const char* k : texts) {
        EXPECT_TRUE(n.contains(k) && n[k].is_string()) << k;
    }
    EXPECT_TRUE(n["Status"].is_boolean());
    EXPECT_EQ(n.size(), std::size(ints) + std::size(texts) + 1);
    EXPECT_EQ(n["NodeId"], "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");
    EXPECT_EQ(n["NodeId"], ZtSDK::OperId());
    EXPECT_EQ(n["GameSvrId"], "-1");
    EXPECT_EQ(n["gameid"], 3);
    EXPECT_EQ(n["PlatID"], 1);
    EXPECT_EQ(n["TelecomOper"], "1");
    EXPECT_EQ(n["vRoleID"], "uid-1");
    EXPECT_EQ(n["vRoleName"], "u0041u006c");
    EXPECT_EQ(n["logdate"], "2026-12-29 05:35:07");
}


TEST_F(ZtSDKTest, AStepNodeCarriesTheAccountsServerPlatformAndClientValues) {
    Account().ServerAreaId = 12;
    Account().ServerZoneId = 99;
    Account().tavloModel = Account::TAVLOModel::Orrin;
    ZtSDK::SetEvent(Tag::Lauch, 0, true, "", false, false, 0);
    const auto nodes = Nodes(1);
    ASSERT_EQ(nodes.size(), 1u);
    const nlohmann::json& n = nodes[0];
    const MClient& c = Account().InitClientInfo();
    EXPECT_EQ(n["logtype"], 4001);
    EXPECT_EQ(n["GameSvrId"], "12") << "the server's id, not its zone";
    EXPECT_EQ(n["platform"], 2);
    EXPECT_EQ(n["Density"], c.density.value());
    EXPECT_EQ(n["LoginSubChannel"], "sub7");
}

TEST_F(ZtSDKTest, FillersSkipClosedStepsAndTheRunKeepsOneOperationId) {
    int made = 0;
    engine::Guid::SetSource([&made] {
        engine::Guid::Bytes b{};
        b[0] = static_cast<uint8_t>(++made);
        return b;
    });
    std::vector<std::string> posterIds;
    hook::Scoped<&Network::HttpManager::SetOperId> operId(
        [&](Network::HttpManager*, std::string id) { posterIds.push_back(id); });
    ZtSDK::SetEvent(Tag::UnZipData, 0, true, "copied", false, false, 0);
    ZtSDK::SetEvent(Tag::ResUpdate, 0, true, "updated", false, false, 0);
    const auto nodes = Nodes(4);
    ASSERT_EQ(nodes.size(), 4u);
    std::vector<std::string> steps;
    for (const auto& n : nodes) {
        steps.push_back(Step(n));
        EXPECT_EQ(n["NodeId"], ZtSDK::OperId());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"1/0 ok Fixed", "2/0 ok copied", "3/0 ok Fixed", "4/0 ok updated"}));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(posterIds, (std::vector<std::string>{ZtSDK::OperId()})) << "the poster names the same id";
}

} // namespace
} // namespace vor::test
