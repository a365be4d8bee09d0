/*
 * Cuts the login flow at its edges, so a test runs the real login code and reads back what it
 * would have sent or shown. NetHooks replaces the proxy's send, connect, disconnect and error-code
 * calls and writes into vectors owned by LoginFlowTest. The fixture's own hooks do the same for
 * notices and telemetry, and keep the buttons' actions so that a test can press them. Replies go
 * the other way: Received turns a record into a message, which the test passes to a handler. The
 * date clock reads the fixture's tick count.
 */
#pragma once
// The login flow's fixture: the login statics of a fresh run, and recorders for what leaves
// the flow: requests (command, body bytes, flags), connects and disconnects, what the notice
// centre shows, telemetry nodes and Lua calls.

#include "LoginFixture.h"

#include "core/files/ZtPlayerPrefs.h"
#include "login/GameLoginCtrl.h"
#include "login/GameLoginPanel.h"
#include "login/GameLoginPanelTemplate.h"
#include "login/LoginDAL.h"
#include "login/LoginUi.h"
#include "login/PlayerDAL.h"
#include "messages/CmdCode.h"
#include "messages/Record.h"
#include "messages/login.rec.h"
#include "net/BufferReader.h"
#include "net/NetworkProxy.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/system/DateTime.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SettingManager.h"

#include <sstream>

namespace vor::test {

// The body is kept as serialized bytes, so a test can compare the wire form or decode it again.
struct Sent {
    int32_t cmd = 0;
    std::vector<uint8_t> body;
    bool waiting = false;
    bool resend = false;
};

// Two lower-case digits per byte, high half first, so byte 10 gives "0a" and byte n of a body
// starts at character 2n.
inline std::string Hex(std::span<const uint8_t> bytes) {
    std::ostringstream out;
    for (uint8_t b : bytes) {
        constexpr char kDigits[] = "0123456789abcdef";
        out << kDigits[b >> 4] << kDigits[b & 15];
    }
    return out.str();
}

template <class T> std::vector<uint8_t> Bytes(const T& record) {
    std::vector<uint8_t> out;
    // A failure here marks the test as failed but does not stop it; the bytes written so far are
    // still returned.
    EXPECT_TRUE(vor::Serialize(out, record));
    return out;
}

// A received message holding `record`.
template <class T> CNetRecvMsg Received(int32_t id, const T& record) {
    // The reader and the message get the same id, and the message takes ownership of the reader.
    auto reader = std::make_unique<BufferReader>(id);
    reader->Load(Bytes(record));
    return CNetRecvMsg(id, std::move(reader));
}


// The requests and connects of the login flow, recorded instead of sent.
struct NetHooks {
    using Proxy = Network::NetworkProxy;
    NetHooks(std::vector<Sent>& s, std::vector<std::string>& c) : sends(s), connects(c) {}
    // References to the fixture's vectors, which must outlive this object; TearDown frees it while
    // they still exist.
    std::vector<Sent>& sends;
    std::vector<std::string>& connects;
    template <class T> using SendHook = hook::Scoped<&Proxy::SendMessage<T>>;
    // SendMessage is a template, so each record type is a function of its own and needs its own
    // hook. A new request type needs another Capture member below, or it goes to the real proxy.
    template <class T> std::unique_ptr<SendHook<T>> Capture() {
        return std::make_unique<SendHook<T>>(
            [this](Proxy*, CmdCode code, const T& record, bool waiting, bool resend) {
                // Serialized at the moment of the call, so later changes to the record do not
                // reach the entry.
                sends.push_back({static_cast<int32_t>(code), Bytes(record), waiting, resend});
            });
    }

    std::unique_ptr<hook::Scoped<&Proxy::SendMessage<vor::C2SLogin>>> s1 = Capture<vor::C2SLogin>();
    std::unique_ptr<hook::Scoped<&Proxy::SendMessage<vor::C2SAreaList>>> s2 = Capture<vor::C2SAreaList>();
    std::unique_ptr<hook::Scoped<&Proxy::SendMessage<vor::C2SLoginServerCheck>>> s3 =
        Capture<vor::C2SLoginServerCheck>();
    std::unique_ptr<hook::Scoped<&Proxy::SendMessage<vor::C2SCheckLogin>>> s4 = Capture<vor::C2SCheckLogin>();
    std::unique_ptr<hook::Scoped<&Proxy::SendMessage<vor::C2SPlayerData>>> s5 = Capture<vor::C2SPlayerData>();
    std::unique_ptr<hook::Scoped<&Proxy::SendMessage<vor::C2SReLogin>>> s6 = Capture<vor::C2SReLogin>();
    // Requests without a body join the same list, which keeps the overall send order; this call
    // has no resend flag, so false is stored.
    hook::Scoped<&Proxy::SendEmptyMessage> empty{[this](Proxy*, CmdCode code, bool waiting) {
        sends.push_back({static_cast<int32_t>(code), {}, waiting, false});
    }};
    hook::Scoped<&Proxy::DoConnect> doConnect{
        [this](Proxy*, const std::string& ip, int32_t port) { connects.push_back(ip + ":" + std::to_string(port)); }};
    // Connects and disconnects share one list, so a test can check their order. The cast picks the
    // overload without arguments.
    hook::Scoped<static_cast<void (Proxy::*)()>(&Proxy::DisConnect)> disconnect{
        [this](Proxy*) { connects.push_back("disconnect"); }};
    // A fixed code, so what the flow reports does not depend on the machine's sockets.
    hook::Scoped<&Proxy::GetNetErrorCode> errorCode{[](const Proxy*) { return 10061; }};
};

class LoginFlowTest : public LoginTest {
protected:
    using Proxy = Network::NetworkProxy;

    void SetUp() override {
        LoginTest::SetUp();
        ResetFlow();
        // Read once here, so changing the flag in a test body comes too late.
        if (!m_realNetwork) {
            net = std::make_unique<NetHooks>(sends, connects);
        }
        // Noon, UTC zone, unless a test moves the clock.
        SetClock(engine::DateTime::UnixEpochTicks + 20000 * 86400 * engine::DateTime::TicksPerSecond +
                 12 * 3600 * engine::DateTime::TicksPerSecond);
    }
    void TearDown() override {
        net.reset();
        ResetFlow();
        // The source captures `this`, so it has to be dropped before the fixture is destroyed.
        engine::DateTime::SetSource(nullptr);
        LoginTest::TearDown();
    }
    // Covers the flow state that ResetLogin does not touch. It runs in SetUp and in TearDown, so a
    // test neither inherits these values nor passes them on.
    static void ResetFlow() {
        Login::GameLoginCtrl::ResetDefault();
        LoginDAL::Reset();
        PlayerDAL::Reset();
        ZtPlayerPrefs::PlayerUid = 0;
        ResourcesManager::Instance().LuaLoadRate = 0.0f;
        ResourcesManager::Instance().PlayerLoadRate = 0.0f;
        ResourcesManager::Instance().PrefabLoadRate = 0.0f;
        Manager::SettingManager::instance().AreaListEndId = 1;
        SDKBase::NoticeTimerIndex = -1;
    }
    // The source reads m_ticks on each call, so AdvanceMs moves the time without installing it
    // again. The zero offset makes local time equal to UTC.
    void SetClock(int64_t utcTicks) {
        m_ticks = utcTicks;
        engine::DateTime::SetSource([this] { return m_ticks; }, 0);
    }
    void AdvanceMs(int64_t ms) { m_ticks += ms * engine::DateTime::TicksPerMillisecond; }
    // On the same day as SetUp's clock: second 43200 (12 * 3600) gives exactly SetUp's noon.
    static int64_t TicksAtSecondOfDay(int64_t second) {
        return engine::DateTime::UnixEpochTicks + 20000 * 86400 * engine::DateTime::TicksPerSecond +
               second * engine::DateTime::TicksPerSecond;
    }

    static Login::GameLoginCtrl& Ctrl() { return Login::GameLoginCtrl::Default(); }

    // The login panel from its window template (the driver made by its creation).
    Login::GameLoginPanel* MakePanel() {
        // Registration comes first, because the load below looks the template up by its path.
        Login::RegisterGameLoginPanelTemplate();
        const engine::Template* templ = engine::Resources::LoadTemplate("Prefabs/UI/GameLoginPanel");
        EXPECT_NE(templ, nullptr);
        engine::GameObject* go = engine::Object::Instantiate(*templ);
        return go->GetComponent<Login::GameLoginPanel>();
    }

    // Returned by value, so notices shown later do not change what the caller holds.
    std::vector<std::string> Shown() const { return shown; }

    std::vector<Sent> sends;
    std::vector<std::string> connects; // "ip:port" and "disconnect"
    std::vector<std::string> shown;    // "hint text", "box text|ok", ...
    std::vector<std::string> nodes;    // "tag sub ok msg code"
    std::vector<Login::LoginUi::Action> actions; // the boxes' buttons, in order shown
    int64_t m_ticks = 0;

    // Stays null when the test asked for the real network.
    std::unique_ptr<NetHooks> net;
    bool m_realNetwork = false; // set in a test's constructor: requests and connects go out

    // This hook and those below are declared after the vectors they fill, so they are destroyed
    // before them.
    hook::Scoped<&Login::LoginUi::Hint> hint{[this](std::string_view t) { shown.push_back("hint " + std::string(t)); }};
    // The seconds are cut to a whole number: 2.5 is recorded as 2.
    hook::Scoped<&Login::LoginUi::SpecialHint> special{
        [this](std::string_view t, float s) { shown.push_back("special " + std::string(t) + " " + std::to_string(int(s))); }};
    hook::Scoped<&Login::LoginUi::Warning> warning{
        [this](std::string_view t) { shown.push_back("warning " + std::string(t)); }};
    hook::Scoped<&Login::LoginUi::Box> box{[this](std::string_view t, std::string_view ok, Login::LoginUi::Action a) {
        shown.push_back("box " + std::string(t) + "|" + std::string(ok));
        actions.push_back(std::move(a));
    }};
    hook::Scoped<&Login::LoginUi::Confirm> confirm{[this](std::string_view t, std::string_view ok,
                                                          Login::LoginUi::Action a, std::string_view cancel,
                                                          Login::LoginUi::Action b) {
        shown.push_back("confirm " + std::string(t) + "|" + std::string(ok) + "|" + std::string(cancel));
        // OK goes in before cancel, so a lone confirm leaves OK at actions[0] and cancel at
        // actions[1]. Box2 does the same, while the one-button boxes add a single entry.
        actions.push_back(std::move(a));
        actions.push_back(std::move(b));
    }};
    hook::Scoped<&Login::LoginUi::Box2> box2{[this](std::string_view t, std::string_view ok, Login::LoginUi::Action a,
                                                    std::string_view cancel, Login::LoginUi::Action b) {
        shown.push_back("box2 " + std::string(t) + "|" + std::string(ok) + "|" + std::string(cancel));
        actions.push_back(std::move(a));
        actions.push_back(std::move(b));
    }};
    hook::Scoped<&Login::LoginUi::CloseBox2> closeBox2{[this] { shown.push_back("close box2"); }};
    hook::Scoped<&Login::LoginUi::RealName> realName{
        [this](std::string_view t, std::string_view ok, Login::LoginUi::Action a, std::string_view title) {
            shown.push_back("realname " + std::string(t) + "|" + std::string(ok) + "|" + std::string(title));
            actions.push_back(std::move(a));
        }};
    hook::Scoped<&Login::LoginUi::AntiAddiction> anti{[this](std::string_view t, std::string_view ok,
                                                             Login::LoginUi::Action a, std::string_view title,
                                                             bool okType) {
        shown.push_back("anti " + std::string(t) + "|" + std::string(ok) + "|" + std::string(title) + "|" +
                        (okType ? "ok" : "cancel"));
        actions.push_back(std::move(a));
    }};
    hook::Scoped<&Login::LoginUi::CloseAntiAddiction> closeAnti{[this] { shown.push_back("close anti"); }};
    // Three characters of the printed float are kept: 1.5 prints as "1.500000" and is stored as
    // "1.5", but 10 becomes "10.".
    hook::Scoped<&Login::LoginUi::NetworkBlock> block{
        [this](float s) { shown.push_back("block " + std::to_string(s).substr(0, 3)); }};
    hook::Scoped<&Login::LoginUi::CloseNetworkBlock> unblock{[this] { shown.push_back("unblock"); }};
    // The two unnamed flags are left out of the entry. An empty message still leaves its
    // separators, giving two spaces in a row, as in "6 2 ok  0".
    hook::Scoped<&ZtSDK::SetEvent> telemetry{[this](ZtSDK::eSDKNodeTag tag, int sub, bool ok, const std::string& msg,
                                                    bool, bool, int code) {
        nodes.push_back(std::to_string(static_cast<int>(tag)) + " " + std::to_string(sub) + " " + (ok ? "ok" : "fail") +
                        " " + msg + " " + std::to_string(code));
    }};
};

} // namespace vor::test
