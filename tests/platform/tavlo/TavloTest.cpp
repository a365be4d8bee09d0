// The publisher SDK stand-ins: the desktop answers as a device without the service, the
// records' script-side JSON form, and the result events.
#include <gtest/gtest.h>

#include "platform/tavlo/DapraPlatform.h"
#include "platform/tavlo/QuenvoSDK.h"
#include "platform/tavlo/TavloEvent.h"

namespace vor::Tavlo {
namespace {

class TavloStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        DapraPlatform::SetInstance(nullptr);
        TavloEvent::Reset();
    }
    // Handlers capture local variables of their test, so they must be gone before another test
    // raises an event.
    void TearDown() override { TavloEvent::Reset(); }
};

TEST_F(TavloStandInTest, TheDesktopIsADeviceWithoutTheService) {
    DapraPlatform& sdk = DapraPlatform::Instance();
    EXPECT_TRUE(sdk.DapraGetLoginRecord().open_id.empty());
    EXPECT_FALSE(sdk.DapraIsPlatformInstalled(TavloPlatform::Vessin));
    EXPECT_FALSE(sdk.DapraIsPlatformInstalled(TavloPlatform::Orrin));
    EXPECT_FALSE(sdk.DapraSwitchUser(true));
    EXPECT_EQ(sdk.DapraGetNoticeData("1"), std::nullopt);
    // Everything but the two letters is percent-encoded byte by byte: the space becomes %20, the
    // slash %2F, and ü its two UTF-8 bytes, %C3%BC.
    EXPECT_EQ(sdk.DapraGetEncodeUrl("a b/ü", "v2"), "a%20b%2F%C3%BC");

    std::vector<std::pair<int, int>> results;
    // Both logins raise the event before they return, so the results can be compared without
    // stepping a frame. Each pair holds the flag and then the platform, 2 for Orrin and 1 for
    // Vessin.
    TavloEvent::Instance().LoginRetEvent.Add("test",
                                             [&](const LoginRet& r) { results.emplace_back(r.flag, r.platform); });
    sdk.DapraLogin(TavloPlatform::Orrin);
    sdk.DapraQrCodeLogin(TavloPlatform::Vessin);
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{TavloFlag::Error, 2}, {TavloFlag::Error, 1}}));
}

TEST_F(TavloStandInTest, AnInstalledSdkAnswersUntilTheDesktopIsPutBack) {
    // Overrides a single question and inherits the other answers from the base class, which is
    // itself the desktop.
    struct Installed : DapraPlatform {
        bool DapraIsPlatformInstalled(int) override { return true; }
    };
    DapraPlatform::SetInstance(std::make_unique<Installed>());
    EXPECT_TRUE(DapraPlatform::Instance().DapraIsPlatformInstalled(1));
    // Instance() is asked again after each change, because a reference kept from before would
    // still mean the replaced object.
    DapraPlatform::SetInstance(nullptr);
    EXPECT_FALSE(DapraPlatform::Instance().DapraIsPlatformInstalled(1));
}

TEST_F(TavloStandInTest, RecordsShowEachFieldAlsoUnderItsAccessor) {
    RelationRet relation;
    relation.flag = 3;
    PersonInfo person;
    person.province = "North";
    person.isFriend = true;
    relation.persons.push_back(person);
    // Each field appears twice, under its plain name and with a leading underscore, and the same
    // holds for records nested in lists.
    const auto json = ToJson(relation);
    EXPECT_EQ(json["flag"], 3);
    EXPECT_EQ(json["_flag"], 3);
    const auto& p = json["persons"][0];
    EXPECT_EQ(p["province"], "North");
    EXPECT_EQ(p["_provice"], "North"); // the SDK's own spelling
    // The accessor exists only in the misspelt form; scripts rely on that key, so correcting it
    // would break them.
    EXPECT_FALSE(p.contains("_province"));
    EXPECT_EQ(p["_isFriend"], true);
    EXPECT_EQ(json["_persons"], json["persons"]);

    GroupRet group;
    group.orrinGuildGroupInfo.groupId = "g";
    EXPECT_EQ(ToJson(group)["_orrinGuildGroupInfo"]["_groupId"], "g");
}

TEST_F(TavloStandInTest, ALoginResultFindsItsTokensByType) {
    LoginRet ret;
    ret.token = {{TokenType::Access, "a"}, {TokenType::OrrinPay, "p"}};
    EXPECT_EQ(ret.GetAccessToken(), "a");
    EXPECT_EQ(ret.GetTokenByType(TokenType::OrrinPay), "p");
    // A type that is not in the list gives an empty text and no error.
    EXPECT_EQ(ret.GetTokenByType(TokenType::Refresh), "");
}

TEST_F(TavloStandInTest, HandlersGoByKeyAndMayChangeTheListWhileRaised) {
    TavloEventList<ShareRet> event;
    std::vector<std::string> heard;
    // While it is being called, this handler removes itself and adds another. The round under way
    // still reaches "b" but not "late", which is first heard in the next round. Walking the live
    // list instead could skip "b" or call "late" too early.
    event.Add("a", [&](const ShareRet&) {
        heard.push_back("a");
        event.Remove("a");
        event.Add("late", [&](const ShareRet&) { heard.push_back("late"); });
    });
    event.Add("b", [&](const ShareRet&) { heard.push_back("b"); });
    event.Invoke({});
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    event.Invoke({});
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "late"}));
    EXPECT_EQ(event.Keys(), (std::vector<std::string>{"b", "late"}));
}

} // namespace
} // namespace vor::Tavlo
