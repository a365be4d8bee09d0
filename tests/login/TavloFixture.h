#pragma once
// The in-process SDK layer against recording publisher SDKs: every SDK call is one line
// ("DapraLogin(2)"), the native class's messages to the game and the dispatcher's listener
// broadcasts are collected, and the debug log is on (the native "isDebug" answers "1").

#include "LoginFixture.h"

#include "login/sdk/BaseComponentAchieve.h"
#include "login/sdk/ExplorerModule.h"
#include "login/sdk/HostSDKBase.h"
#include "login/sdk/LoginModule.h"
#include "login/sdk/RavikTAVLO.h"
#include "platform/tavlo/DapraPlatform.h"
#include "platform/tavlo/QuenvoSDK.h"
#include "platform/tavlo/TavloEvent.h"

#include <set>
#include <sstream>

namespace vor::test {

// "a", 1, true, bytes -> "a,1,true,bytes:N"; records and maps as JSON.
struct CallLine {
    std::ostringstream out;
    bool first = true;
    void Sep() {
        if (!first) {
            out << ',';
        }
        first = false;
    }
    void Add(const std::string& v) { Sep(), out << v; }
    void Add(const char* v) { Sep(), out << v; }
    void Add(int v) { Sep(), out << v; }
    void Add(bool v) { Sep(), out << (v ? "true" : "false"); }
    void Add(std::span<const uint8_t> v) { Sep(), out << "bytes:" << v.size(); }
    void Add(const std::map<std::string, std::string>& v) { Sep(), out << nlohmann::json(v).dump(); }
    void Add(const Tavlo::GuildInfo& v) {
        Sep();
        out << v.guildId << '/' << v.guildName << '/' << v.zoneId << '/' << v.roleId << '/' << v.partition;
    }
};
template <class... A> std::string Line(const char* name, const A&... args) {
    CallLine line;
    (line.Add(args), ...);
    return std::string(name) + "(" + line.out.str() + ")";
}

class RecordingDapra : public Tavlo::DapraPlatform {
public:
    std::vector<std::string>& calls;
    Tavlo::LoginRet loginRecord;
    std::set<int> installed;
    bool switchAnswer = false;
    std::string guestIdAnswer = "guest-77";
    std::optional<std::vector<Tavlo::NoticeInfo>> notices;
    std::vector<uint8_t> lastImage;

    explicit RecordingDapra(std::vector<std::string>& c) : calls(c) {}
    void R(std::string line) { calls.push_back(std::move(line)); }

    void Init() override { R(Line("Init")); }
    void DapraSetPermission(int p) override { R(Line("DapraSetPermission", p)); }
    Tavlo::LoginRet DapraGetLoginRecord() override { return R(Line("DapraGetLoginRecord")), loginRecord; }
    // What the SDK answers a login with; nothing by default.
    std::function<void(int)> onLogin;
    void DapraLogin(int p) override {
        R(Line("DapraLogin", p));
        if (onLogin) {
            onLogin(p);
        }
    }
    void DapraQrCodeLogin(int p) override { R(Line("DapraQrCodeLogin", p)); }
    void DapraLogout() override { R(Line("DapraLogout")); }
    bool DapraSwitchUser(bool e) override { return R(Line("DapraSwitchUser", e)), switchAnswer; }
    bool DapraIsPlatformInstalled(int p) override {
        return R(Line("DapraIsPlatformInstalled", p)), installed.contains(p);
    }
    std::string DapraGetGuestID() override { return R(Line("DapraGetGuestID")), guestIdAnswer; }
    std::string DapraGetEncodeUrl(const std::string& t, const std::string& a) override {
        R(Line("DapraGetEncodeUrl", t, a));
        return "enc(" + t + ")";
    }
    void DapraOpenUrl(const std::string& u, const std::string& a) override { R(Line("DapraOpenUrl", u, a)); }
    void DapraOpenUrl(const std::string& u, int d, const std::string& a) override { R(Line("DapraOpenUrl", u, d, a)); }
    void DapraOpenFullScreenWebViewWithJson(const std::string& j) override {
        R(Line("DapraOpenFullScreenWebViewWithJson", j));
    }
    void DapraShowNotice(const std::string& s) override { R(Line("DapraShowNotice", s)); }
    std::optional<std::vector<Tavlo::NoticeInfo>> DapraGetNoticeData(const std::string& s) override {
        return R(Line("DapraGetNoticeData", s)), notices;
    }
    void DapraHideScrollNotice() override { R(Line("DapraHideScrollNotice")); }
    void DapraReportEvent(const std::string& n, const TextMap& d, bool r) override {
        R(Line("DapraReportEvent", n, d, r));
    }
    void DapraReportVeyra(const std::string& s) override { R(Line("DapraReportVeyra", s)); }
    void DapraQueryOrrinGameFriendsInfo() override { R(Line("DapraQueryOrrinGameFriendsInfo")); }
    void DapraQueryVSGameFriendsInfo() override { R(Line("DapraQueryVSGameFriendsInfo")); }
    void DapraQueryOrrinMyInfo() override { R(Line("DapraQueryOrrinMyInfo")); }
    void DapraQueryVSMyInfo() override { R(Line("DapraQueryVSMyInfo")); }
    void DapraGetNearbyPersonInfo() override { R(Line("DapraGetNearbyPersonInfo")); }
    void DapraAddGameFriendToOrrin(const std::string& o, const std::string& d, const std::string& m) override {
        R(Line("DapraAddGameFriendToOrrin", o, d, m));
    }
    void DapraQueryVSGroupInfo(const std::string& u, const std::string& o) override {
        R(Line("DapraQueryVSGroupInfo", u, o));
    }
    void DapraCreateVSGroup(const std::string& u, const std::string& n, const std::string& k) override {
        R(Line("DapraCreateVSGroup", u, n, k));
    }
    void DapraQueryVSGroupStatus(const std::string& u, int t) override { R(Line("DapraQueryVSGroupStatus", u, t)); }
    void DapraJoinVSGroup(const std::string& u, const std::string& k) override { R(Line("DapraJoinVSGroup", u, k)); }
    void DapraCreateOrrinGroupV2(const Tavlo::GuildInfo& g) override { R(Line("DapraCreateOrrinGroupV2", g)); }
    void DapraQueryOrrinGroupInfoV2(const std::string& g) override { R(Line("DapraQueryOrrinGroupInfoV2", g)); }
    void DapraJoinOrrinGroupV2(const Tavlo::GuildInfo& g, const std::string& id) override {
        R(Line("DapraJoinOrrinGroupV2", g, id));
    }
    void DapraUnbindOrrinGroupV2(const Tavlo::GuildInfo& g) override { R(Line("DapraUnbindOrrinGroupV2", g)); }
    void DapraSendToVessin(const std::string& t, const std::string& d, const std::string& m, Bytes b, int n,
                           const std::string& e, const std::string& u) override {
        R(Line("DapraSendToVessin", t, d, m, b, n, e, u));
    }
    void DapraSendToVSGameFriend(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                                 const std::string& e, const std::string& f, const std::string& g) override {
        R(Line("DapraSendToVSGameFriend", a, b, c, d, e, f, g));
    }
    void DapraSendToOrrin(int s, const std::string& t, const std::string& d, const std::string& u, const std::string& i,
                          int n) override {
        R(Line("DapraSendToOrrin", s, t, d, u, i, n));
    }
    void DapraSendToOrrin(int s, const std::string& t, const std::string& d, const std::string& u, Bytes i,
                          int n) override {
        R(Line("DapraSendToOrrin", s, t, d, u, i, n));
    }
    void DapraSendToOrrinGameFriend(int a, const std::string& b, const std::string& c, const std::string& d,
                                    const std::string& e, const std::string& f, const std::string& g,
                                    const std::string& h, const std::string& i) override {
        R(Line("DapraSendToOrrinGameFriend", a, b, c, d, e, f, g, h, i));
    }
    void DapraSendToVessinWithPhoto(int s, const std::string& m, Bytes b, int n, const std::string& e,
                                    const std::string& a) override {
        lastImage.assign(b.begin(), b.end());
        R(Line("DapraSendToVessinWithPhoto", s, m, b, n, e, a));
    }
    void DapraSendToVessinWithPhotoPath(int s, const std::string& m, const std::string& p, const std::string& e,
                                        const std::string& a) override {
        R(Line("DapraSendToVessinWithPhotoPath", s, m, p, e, a));
    }
    void DapraSendToOrrinWithPhoto(int s, const std::string& p) override { R(Line("DapraSendToOrrinWithPhoto", s, p)); }
    void DapraSendToOrrinWithPhoto(int s, Bytes b, int n) override { R(Line("DapraSendToOrrinWithPhoto", s, b, n)); }
    void DapraSendToVessinWithUrl(int s, const std::string& t, const std::string& d, const std::string& u,
                                  const std::string& m, Bytes b, int n, const std::string& e,
                                  const std::string& o) override {
        R(Line("DapraSendToVessinWithUrl", s, t, d, u, m, b, n, e, o));
    }
};

class RecordingQuenvo : public Tavlo::QuenvoSDK {
public:
    std::vector<std::string>& calls;
    explicit RecordingQuenvo(std::vector<std::string>& c) : calls(c) {}
    void Init(const std::string& a, bool d, int e) override { calls.push_back(Line("Quenvo.Init", a, d, e)); }
    void SetEvent(int t, bool s, const std::string& m, bool a, bool f) override {
        calls.push_back(Line("Quenvo.SetEvent", t, s, m, a, f));
    }
    void Start(const std::string& z, const std::string& t, const std::string& r) override {
        calls.push_back(Line("Quenvo.Start", z, t, r));
    }
    void ReportEvent(const std::string& n, const TextMap& e) override {
        calls.push_back(Line("Quenvo.ReportEvent", n, e));
    }
    void SetUserName(int p, const std::string& o) override { calls.push_back(Line("Quenvo.SetUserName", p, o)); }
    void TimeOutDetect() override { calls.push_back(Line("Quenvo.TimeOutDetect")); }
    void End() override { calls.push_back(Line("Quenvo.End")); }
};

inline constexpr const char* kHost = "com.ravik508.host.RVHostSDK";

// The in-process SDK layer with recording publisher SDKs, bound by name; the native double
// answers the host SDK's methods (and "isDebug" with "1").
struct TavloRig {
    std::vector<std::string>& sdk;
    RecordingDapra* publisher = nullptr;

    TavloRig(std::vector<std::string>& calls, ScriptedNative& native) : sdk(calls) {
        Reset();
        Kessum::HostSDKBase::RegisterNames();
        BaseComponentAchieve::RegisterClass();
        auto dapra = std::make_unique<RecordingDapra>(sdk);
        publisher = dapra.get();
        Tavlo::DapraPlatform::SetInstance(std::move(dapra));
        Tavlo::QuenvoSDK::SetInstance(std::make_unique<RecordingQuenvo>(sdk));
        for (const char* m : {"init", "sendMsgToGame", "postClientLoginParame"}) {
            native.answers[{kHost, m}] = native::NativeValue{};
        }
        native.answers[{kHost, "isDebug"}] = std::string("1");
    }
    ~TavloRig() {
        Kessum::HostSDKBase::UnregisterNames();
        SDKCallRegistry::RemoveComponentClass("BaseComponentAchieve");
        Reset();
        Tavlo::DapraPlatform::SetInstance(nullptr);
        Tavlo::QuenvoSDK::SetInstance(nullptr);
    }
    static void Reset() {
        RavikTAVLO::ResetStatics();
        Kessum::HostSDKBase::ResetStatics();
        BaseComponentAchieve::ResetStatics();
        Tavlo::TavloEvent::Reset();
        LoginSettings::Current() = LoginSettings{};
    }
};

// A successful login result with an access and a pay token.
inline Tavlo::LoginRet SuccessOn(int platform) {
    Tavlo::LoginRet ret;
    ret.flag = 0;
    ret.platform = platform;
    ret.open_id = "open-1";
    ret.pf = "pf-x";
    ret.pf_key = "pfkey-x";
    ret.token = {{Tavlo::TokenType::Access, "acc-tok"}, {Tavlo::TokenType::OrrinPay, "pay-tok"}};
    return ret;
}

class TavloTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        rig = std::make_unique<TavloRig>(sdk, *native);
        publisher = rig->publisher;
        SDKCallRegistry::AddOperation("Test.Listener", [this](auto args) { host.emplace_back(args[0]); });
        Kessum::HostSDKBase::AddListener(SDKCallRegistry::kSystemModule, "Test.Listener");
    }
    void TearDown() override {
        SDKCallRegistry::RemoveOperation("Test.Listener");
        rig.reset();
        LoginTest::TearDown();
    }

    static void Send(const std::string& message) { Kessum::HostSDKBase::SendMsgToSDK(message); }
    // The texts handed to the native "sendMsgToGame", in order.
    std::vector<std::string> ToGame() const { return NativeTexts("sendMsgToGame"); }
    std::vector<std::string> NativeTexts(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : native->calls) {
            if (c.className == kHost && c.method == method && !c.args.empty()) {
                out.push_back(std::get<std::string>(c.args[0]));
            }
        }
        return out;
    }
    // Starts the adapter as action 1080 does, then forgets what start-up sent.
    void Started(bool savedLogin = false) {
        if (savedLogin) {
            publisher->loginRecord.open_id = "saved-open";
        }
        RavikTAVLO::InitTAVLO();
        native->calls.clear();
        sdk.clear();
        host.clear();
    }
    static Tavlo::LoginRet Success(int platform) { return SuccessOn(platform); }

    std::vector<std::string> sdk;  // the publisher SDKs' calls
    std::vector<std::string> host; // the dispatcher's broadcasts
    RecordingDapra* publisher = nullptr;
    std::unique_ptr<TavloRig> rig;
};

} // namespace vor::test
