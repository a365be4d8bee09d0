/*
 * Text constants that let the sender and the receiver of a message agree on its name. The views
 * refer to string literals, which live as long as the program, so they can be stored without
 * copying.
 */
#pragma once
// Names of the façade's messages.

#include <string_view>

namespace vor {

struct NotiConst {
    static constexpr std::string_view START_UP = "StartUp";
    static constexpr std::string_view DISPATCH_MESSAGE = "DispatchMessage";
    static constexpr std::string_view UPDATE_MESSAGE = "UpdateMessage";
    static constexpr std::string_view UPDATE_EXTRACT = "UpdateExtract";
    static constexpr std::string_view CHECK_VERSION = "CheckVersion";
    static constexpr std::string_view CHECK_FINISH = "CheckFinish";
    static constexpr std::string_view CHECK_FAILD = "CheckFinish"; // the same text, as shipped
    static constexpr std::string_view UPDATE_DOWNLOAD = "UpdateDownload";
    static constexpr std::string_view UPDATE_PROGRESS = "UpdateProgress";
    static constexpr std::string_view LOAD_TEMPLETE_FINISH = "LoadTempleteFinish";
    static constexpr std::string_view UPDATEDOWNFAIL = "UpdateDownFail";
    // Matching is by exact text, so the capitals count: "UnzipFail" would not equal this one.
    static constexpr std::string_view UNZIPFAIL = "UnZipFail";
};

} // namespace vor
