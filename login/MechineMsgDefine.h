#pragma once
// The event names of the login flow on the typed event bus; each value is its own name.

namespace vor::Login {

struct MechineMsgDefine {
    // S2CLoginServerCheck (as std::shared_ptr<const S2CLoginServerCheck>)
    static constexpr const char* LG_NOTICE_CALLBACK = "LG_NOTICE_CALLBACK";
    static constexpr const char* LG_NOTICE_CALLBACK_iOS = "LG_NOTICE_CALLBACK_iOS";
    static constexpr const char* LG_NOTICE_CALLBACK_Android = "LG_NOTICE_CALLBACK_Android";
    // no value
    static constexpr const char* LG_LOGIN_CALLBACK = "LG_LOGIN_CALLBACK";
    // std::vector<MArea>
    static constexpr const char* LG_GET_SERVER_LIST_CALLBACK = "LG_GET_SERVER_LIST_CALLBACK";
    // MArea
    static constexpr const char* LG_REFRESH_SERVER_CALLBACK = "LG_REFRESH_SERVER_CALLBACK";
    // no value
    static constexpr const char* LG_ENTER_SERVER_CALLBACK = "LG_ENTER_SERVER_CALLBACK";
    static constexpr const char* LG_ENTER_SERVER_BEFORE = "LG_ENTER_SERVER_BEFORE";
    // S2CNoticeQueue
    static constexpr const char* LG_ENTER_SERVER_QUEUE = "LG_ENTER_SERVER_QUEUE";
    // no value
    static constexpr const char* LG_FIRST_ENTERGAME_CALLBACL = "LG_FIRST_ENTERGAME_CALLBACL";
};

} // namespace vor::Login
