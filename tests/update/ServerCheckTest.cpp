// The server check's reply road: the 10003 reply decoded and stored by the login requests,
// the announcement it may carry, and the review redirect to another server.
#include "login/LoginDAL.h"
#include "login/sdk/SDKManager.h"
#include "messages/login.rec.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUNoticeState.h"

namespace vor::test {
namespace {

// Drives replies through the same decoding the game uses: Reply serializes a message, loads the
// bytes into a reader for 10003 and wraps it, and each test hands the result to
// LoginDAL::S2CLoginServerCheck. The outcome is then read from the GUManager addresses, the
// current GUNoticeState and the panel's view. Each test first calls NoticeState, which runs the
// update flow until the check has failed, so a later status comes from the reply and not from a
// connect still under way.
CNetRecvMsg Reply(const S2CLoginServerCheck& reply) {
    std::vector<uint8_t> body;
    EXPECT_TRUE(Serialize(body, reply));
    auto reader = std::make_unique<BufferReader>(10003);
    reader->Load(body);
    return CNetRecvMsg(10003, std::move(reader));
}

class ServerCheckTest : public UpdateTest {
protected:
    // The update step running its server check (which, with no server, waits failed).
    GUNoticeState* NoticeState() {
        Setup(false, 1);
        Panel();
        GUNoticeState* notice = nullptr;
        // The current state is looked up on each frame, since the check may not be reached yet.
        // Running out of frames records a failure but still returns, perhaps with null, so callers
        // assert on the pointer themselves.
        EXPECT_TRUE(FramesUntil([&] {
            notice = dynamic_cast<GUNoticeState*>(GUManager::Instance().CurrentState());
            return notice != nullptr && notice->Status() == GUNoticeState::NoticeStatus::Failed;
        }));
        Panel()->onNetworkConnectSucess(); // the server box closed
        return notice;
    }
};

TEST_F(ServerCheckTest, AReplyWithANoticeShowsItsAnnouncementUntilConfirmed) {
    GUNoticeState* notice = NoticeState();
    ASSERT_NE(notice, nullptr);
    int finishes = 0;
    events::EventBus::Instance().AddListener("GAME_UPDATE_FINISH",
                                             events::Delegate<>::From(&finishes, [&finishes] { ++finishes; }));
    S2CLoginServerCheck reply;
    reply.resUrl = std::string("http://list/");
    reply.cdnUrl = std::string("http://cdn/");
    MGameNotice n;
    n.type = 1;
    n.title = std::string("Maintenance");
    n.content = std::string("Back at six.");
    reply.notices.push_back(n);
    CNetRecvMsg msg = Reply(reply);
    LoginDAL::S2CLoginServerCheck(msg);
    EXPECT_EQ(GUManager::Instance().res_url, "http://list/");
    EXPECT_EQ(GUManager::Instance().cdn_url, "http://cdn/");
    EXPECT_EQ(notice->Status(), GUNoticeState::NoticeStatus::ShowAnnouncement);
    // The status changes inside the call above, but the view is read only after another frame.
    Frame();
    EXPECT_TRUE(Panel()->view().announce);
    EXPECT_EQ(Panel()->view().announceTitle, "Maintenance");
    EXPECT_EQ(Panel()->view().announceContent, "Back at six.");
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(finishes, 0) << "the announcement waits for the player";
    Panel()->OnClickAnnounceConfirm();
    EXPECT_TRUE(FramesUntil([&] { return finishes == 1; }));
}

TEST_F(ServerCheckTest, AReplyWithoutNoticesFinishesTheCheck) {
    GUNoticeState* notice = NoticeState();
    ASSERT_NE(notice, nullptr);
    // A default message has an empty notices list, so the status goes straight to Finish with
    // nothing to confirm.
    CNetRecvMsg msg = Reply(S2CLoginServerCheck{});
    LoginDAL::S2CLoginServerCheck(msg);
    EXPECT_EQ(notice->Status(), GUNoticeState::NoticeStatus::Finish);
    EXPECT_FALSE(Panel()->view().announce);
}

TEST_F(ServerCheckTest, AReviewRedirectStartsTheCheckAgainAgainstTheNewAddress) {
    GUNoticeState* notice = NoticeState();
    ASSERT_NE(notice, nullptr);
    // The failed connect has already counted one try; without that, the 0 expected after the
    // redirect would prove no reset.
    ASSERT_EQ(notice->TryCount(), 1);
    S2CLoginServerCheck reply;
    reply.isAndroidInExamine = true;
    reply.AndroidInExamineServerUrl = std::string("127.0.0.1");
    CNetRecvMsg msg = Reply(reply);
    LoginDAL::S2CLoginServerCheck(msg);
    EXPECT_EQ(AppConst::PlatormIp(), "127.0.0.1");
    EXPECT_EQ(notice->Status(), GUNoticeState::NoticeStatus::Check);
    EXPECT_EQ(notice->TryCount(), 0);
    Frame();
    Frame();
    EXPECT_EQ(notice->TryCount(), 1);
    EXPECT_EQ(GameUpdateCtrl::Default().theService()->Ip(), "127.0.0.1") << "connects to the new address";
}

} // namespace
} // namespace vor::test
