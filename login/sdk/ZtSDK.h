#pragma once
// ZtSDK: the reporter of the start-up and login road. Each step (launch, update, SDK
// authorisation, login, main scene) reports success or failure as a step node; a step is kept
// to one success, skipped steps are filled in, and every node goes to the report poster. It also
// posts the frame-rate and delay samples of the notice centre. All nodes of a run share OperId.
// Main thread.

#include "login/sdk/GBaseNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vor {

class ZtSDK {
public:
    enum class eSDKNodeTag : int32_t {
        None = -2,
        SDKLoad = -1,
        Lauch = 0,
        InitGame = 1,
        UnZipData = 2,
        CheckUpdate = 3,
        ResUpdate = 4,
        SDKAuth = 5,
        LoginGame = 6,
        MainScene = 7,
    };
    enum class eUnZipDataSubTag : int32_t { None = 0, CopyData = 1, UnZipData = 2 };
    enum class eCheckUpdateSubTag : int32_t { None = 0, GetResUrl = 1, Check = 2 };
    enum class eResUpdateSubTag : int32_t {
        None = 0,
        All_Notices = 1,
        All_UnZip = 2,
        Force_Update = 3,
        Late_Update = 4,
        Update = 5,
        UnZip = 6,
    };
    enum class eSDKAuthSubTag : int32_t { None = 0, TAVLO = 1, Begin = 2 };
    enum class eLoginSubTag : int32_t { None = 0, Connect = 1, Login = 2, Area = 3, Queue = 4 };
    enum class eEnterSubTag : int32_t { None = 0, Request = 1, PreLoad = 2, PreLoadCompleted = 3 };

    static void Init(const std::string& appid, bool debug, int env);
    static void SetEvent(eSDKNodeTag tag, int subTag, bool state, const std::string& msg, bool authorize = false,
                         bool finish = false, int code = 0);
    static void ReportFPStDetail(float fps);
    static void ReportDelaytDetail(float delayTime);
    // The run's operation id (made on first need by SetEvent and Init).
    static const std::string& OperId() { return s_OperId; }

    // Offered for the publisher's network-quality service; nothing here uses them.
    static void Start(const std::string& zoneid, const std::string& tag, const std::string& roomip) {
        (void)zoneid, (void)tag, (void)roomip;
    }
    static void End() {}
    static void SetUserName(int plat, const std::string& openid) { (void)plat, (void)openid; }
    static void TimeOutDetect() {}
    static void ReportEvent(const std::string& name, const std::map<std::string, std::string>& eventList) {
        (void)name, (void)eventList;
    }

    // Whether a step tag is closed, and whether step reporting has ended.
    static bool IsTagClosed(eSDKNodeTag tag) { return dicTag.count(tag) != 0; }
    static bool isLoginFinished() { return isLoginFinish; }
    // A new run: all tags open, a new id on next need (tests).
    static void Reset();

    // Round to the nearest integer, halves to the even neighbour.
    static int32_t RoundHalfEven(float value);

private:
    static void EnsureOperId();
    // The once-only rule; fills the gaps before a first success.
    static bool Accept(eSDKNodeTag tag, int subTag, bool state);
    static void Upload();

    static inline std::vector<std::shared_ptr<GBaseNode>> listLoginModel;
    static inline bool isLoginFinish = false;
    static inline std::map<eSDKNodeTag, bool> dicTag;
    static inline std::string s_OperId;
};

} // namespace vor
