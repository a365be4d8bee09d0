#pragma once
// SDKEnum: the SDK vocabulary (share scenes, platforms, screen directions, group status, the
// share tags and actions, the notice ids). No instance state.

#include <cstdint>
#include <string_view>

namespace vor {

struct SDKEnum {
    enum class eOrrinScene : int32_t { OrrinScene_None = 0, OrrinScene_Tamsel = 1, OrrinScene_Session = 2 };
    enum class eVessinScene : int32_t { VessinScene_Session = 0, VessinScene_Timeline = 1 };
    enum class ePlatform : int32_t {
        ePlatform_None = 0,
        ePlatform_Vessin = 1,
        ePlatform_Orrin = 2,
        ePlatform_VqLogin = 3,
        ePlatform_OrrinHall = 4,
        ePlatform_Guest = 5,
        ePlatform_Auto = 6,
    };
    enum class eTAVLO_SCREENDIR : int32_t {
        eTAVLO_SCREENDIR_SENSOR = 0,
        eTAVLO_SCREENDIR_PORTRAIT = 1,
        eTAVLO_SCREENDIR_LANDSCAPE = 2,
    };
    enum class eStatusType : int32_t { ISCREATED = 0, ISJONINED = 1 };

    struct MediaTagName {
        static constexpr std::string_view MSG_INVITE = "MSG_INVITE";
        static constexpr std::string_view MSG_SHARE_MOMENT_HIGH_SCORE = "MSG_SHARE_MOMENT_HIGH_SCORE";
        static constexpr std::string_view MSG_SHARE_MOMENT_BEST_SCORE = "MSG_SHARE_MOMENT_BEST_SCORE";
        static constexpr std::string_view MSG_SHARE_MOMENT_CROWN = "MSG_SHARE_MOMENT_CROWN";
        static constexpr std::string_view MSG_SHARE_FRIEND_HIGH_SCORE = "MSG_SHARE_FRIEND_HIGH_SCORE";
        static constexpr std::string_view MSG_SHARE_FRIEND_BEST_SCORE = "MSG_SHARE_FRIEND_BEST_SCORE";
        static constexpr std::string_view MSG_SHARE_FRIEND_CROWN = "MSG_SHARE_FRIEND_CROWN";
        static constexpr std::string_view MSG_friend_exceed = "MSG_friend_exceed";
        static constexpr std::string_view MSG_heart_send = "MSG_heart_send";
    };
    struct MessageAction {
        static constexpr std::string_view VESSIN_SNS_JUMP_SHOWRANK = "VESSIN_SNS_JUMP_SHOWRANK";
        static constexpr std::string_view VESSIN_SNS_JUMP_URL = "VESSIN_SNS_JUMP_URL";
        static constexpr std::string_view VESSIN_SNS_JUMP_APP = "VESSIN_SNS_JUMP_APP";
    };
    struct GameTag {
        static constexpr std::string_view MSG_INVITE = "MSG_INVITE";
        static constexpr std::string_view MSG_FRIEND_EXCEED = "MSG_FRIEND_EXCEED";
        static constexpr std::string_view MSG_HEART_SEND = "MSG_HEART_SEND";
        static constexpr std::string_view MSG_SHARE_FRIEND_PVP = "MSG_SHARE_FRIEND_PVP";
    };
    struct eNoticeId {
        static constexpr std::string_view Notice_699 = "699";
        static constexpr std::string_view Scroll = "697";
        static constexpr std::string_view Notice_823 = "823";
    };
};

} // namespace vor
