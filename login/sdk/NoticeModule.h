#pragma once
// NoticeModule: the publisher SDK's notices. Main thread.

#include <optional>
#include <string>

namespace vor {

class NoticeModule {
public:
    NoticeModule() = delete;
    static void ShowNotice(const std::string& noticeId);
    // The notices of the scene, each as its text form, ";" and a line break; nothing when the
    // SDK has no list.
    static std::optional<std::string> GetNoticeData(const std::string& noticeId);
    static void HideScrollNotice();
};

} // namespace vor
