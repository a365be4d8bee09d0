#include "login/sdk/NoticeModule.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tavlo/DapraPlatform.h"

namespace vor {

void NoticeModule::ShowNotice(const std::string& noticeId) {
    VOR_HOOK(&NoticeModule::ShowNotice, noticeId);
    if (noticeId.empty()) {
        return;
    }
    Tavlo::DapraPlatform::Instance().DapraShowNotice(noticeId);
    // Scene "1" is the one before login.
    log::Info(noticeId == "1" ? "未登录 - 公告" : "已经登录 - 公告");
}

std::optional<std::string> NoticeModule::GetNoticeData(const std::string& noticeId) {
    VOR_HOOK(&NoticeModule::GetNoticeData, noticeId);
    const auto notices = Tavlo::DapraPlatform::Instance().DapraGetNoticeData(noticeId);
    if (!notices) {
        return std::nullopt;
    }
    std::string text;
    for (const Tavlo::NoticeInfo& notice : *notices) {
        text += notice.ToString();
        text += ";\n";
    }
    return text;
}

void NoticeModule::HideScrollNotice() {
    VOR_HOOK(&NoticeModule::HideScrollNotice);
    Tavlo::DapraPlatform::Instance().DapraHideScrollNotice();
}

} // namespace vor
