// The native layer: the desktop host's answers, typed answers and unknown methods, messages
// to named objects from other threads, and callback proxies called from a native thread.
#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectMessages.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vor::native {
namespace {

// Each test starts from a reset engine, an empty folder tree of its own and the desktop host, and
// leaves none of them behind. The file answers checked below depend on exactly the two files that
// SetUp writes.
class NativeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. An id can come round again, so the folder is emptied before use.
        m_root = std::filesystem::path(::testing::TempDir()) / ("native-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        engine::Application::SetPaths({(m_root / "Data").string(), (m_root / "Content").string(),
                                       (m_root / "Persistent").string(), (m_root / "Cache").string()});
        std::filesystem::create_directories(m_root / "Content" / "lua");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file, so its text is on disk before a test reads it. No newline is written:
        // LoadFromAssets is later compared byte for byte with the four letters.
        std::ofstream(m_root / "Content" / "lua" / "Main.lua") << "main";
        std::ofstream(m_root / "Content" / "setup.xml") << "<Setup/>";
        // With no host set, the built-in desktop host answers.
        NativeBridge::SetHost(nullptr);
    }
    void TearDown() override {
        // A test may have installed its own host, which must not answer for the next one.
        NativeBridge::SetHost(nullptr);
        engine::Engine::Reset();
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
};

TEST_F(NativeTest, TheDesktopAnswersAsADesktopHost) {
    using Texts = std::vector<std::string>;
    // An empty answer stands for a method that is known but gives nothing back. Texts are wrapped
    // in std::string and numbers in int32_t, so that a row fixes the type held in the value as
    // well as its content.
    struct Case {
        const char* className;
        const char* method;
        std::vector<NativeValue> args;
        NativeValue answer;
    };
    // Answers go by class and method together: getBatteryLevel is 1 from HostAndroidTool but -1
    // from RVToolUtils, and getNetworkStateName is "UnKnown" from one and "WIFI" from the other.
    // File paths are relative to the Content folder, so an empty path lists "lua" and "setup.xml",
    // while the paths that climb out with ".." give false or no bytes.
    const Case cases[] = {
        {"com.ravik508.host.RVHostSDK", "init", {}, {}},
#ifdef NDEBUG
        {"com.ravik508.host.RVHostSDK", "isDebug", {}, std::string("0")},
#else
        {"com.ravik508.host.RVHostSDK", "isDebug", {}, std::string("1")},
#endif
        {"com.ravik508.host.RVHostSDK", "postClientLoginParame", {std::string("{}")}, {}},
        {"com.ravik508.plugin.RVActivity", "anything", {}, {}},
        {"com.ravik508.plugin.RVPluginHttpDNS", "initHttpDNS", {}, {}},
        {"com.ravik508.plugin.RVPluginHttpDNS", "DapraSetDnsOpenId", {std::string("open-id")}, int32_t{0}},
        {"com.ravik.hosttool.HostAndroidTool", "getBatteryLevel", {}, int32_t{1}},
        {"com.ravik.hosttool.HostAndroidTool", "getNetworkStateName", {}, std::string("UnKnown")},
        {"com.ravik.hosttool.HostAndroidTool", "remoteNotificationStatus", {}, int32_t{1}},
        {"com.ravik.kelsyn.K9AndroidTool", "FileExists", {std::string("lua"), std::string("Main.lua")}, true},
        {"com.ravik.kelsyn.K9AndroidTool", "FileExists", {std::string("lua"), std::string("Other.lua")}, false},
        {"com.ravik.kelsyn.K9AndroidTool", "FileExists", {std::string(".."), std::string("Persistent")}, false},
        {"com.ravik.kelsyn.K9AndroidTool",
         "LoadFromAssets",
         {std::string("lua/Main.lua")},
         std::vector<uint8_t>{'m', 'a', 'i', 'n'}},
        {"com.ravik.kelsyn.K9AndroidTool", "LoadFromAssets", {std::string("../Data/x")}, std::vector<uint8_t>{}},
        {"com.ravik.kelsyn.K9AndroidTool", "GetFileList", {std::string("")}, Texts{"lua", "setup.xml"}},
        {"com.ravik508.tool.RVToolUtils", "getMobileModel", {}, std::string("PC")},
        {"com.ravik508.tool.RVToolUtils", "getNetworkStateName", {}, std::string("WIFI")},
        {"com.ravik508.tool.RVToolUtils", "getBatteryLevel", {}, int32_t{-1}},
        {"com.ravik508.tool.RVToolUtils", "getDeviceID", {}, std::string("headless-device")},
        {"com.ravik508.tool.RVToolUtils", "checkPermission", {std::string("storage")}, true},
        {"com.ravik508.tool.RVToolUtils", "hasNotch", {}, {}},
    };
    // The rows share one expectation, so the class and method are added to the message to tell
    // which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(NativeBridge::CallStatic(c.className, c.method, c.args), c.answer) << c.className << "." << c.method;
    }
    // Free storage differs between machines, so it stays out of the table and is only required to
    // be positive.
    EXPECT_GT(NativeBridge::CallStatic<int64_t>("com.ravik.kelsyn.K9AndroidTool", "GetHostFreeStorage"), 0);
}

TEST_F(NativeTest, UnknownMethodsAndWrongTypesAreErrorLinesWithNeutralAnswers) {
    // The capture has to exist before the calls, whose log lines it collects.
    log::Capture capture;
    // An unknown method is no exception: the caller gets the empty value and the log names the
    // full class and method.
    EXPECT_EQ(NativeBridge::CallStatic("com.ravik508.tool.Nothing", "run"), NativeValue{});
    EXPECT_TRUE(capture.Contains("NativeBridge.CallStatic : no native method com.ravik508.tool.Nothing.run"));
    // The host answers with the text "UnKnown" while the caller asks for an int32_t. The text is
    // not converted; the caller gets 0 and a log line.
    EXPECT_EQ(NativeBridge::CallStatic<int32_t>("com.ravik.hosttool.HostAndroidTool", "getNetworkStateName"), 0);
    EXPECT_TRUE(capture.Contains("has another type"));
}

// What the native side sends back reaches the named object's receiver on the next frame, in
// the order sent, even from several threads; a missing object or receiver is dropped.
TEST_F(NativeTest, MessagesFromOtherThreadsArriveInOrderNextFrame) {
    engine::GameObject* main = engine::GameObject::Create("Main");
    std::vector<std::string> received;
    // The receiver runs inside Engine::Step, after the other thread has been joined, so the vector
    // needs no lock.
    engine::ObjectMessages::AddReceiver(main, "RavikSDKtoGameMessage",
                                        [&](const std::string& t) { received.push_back(t); });
    // This takes the way through the host, which passes the text on to the same object and
    // receiver. It is queued before the thread starts, which fixes its place at the front of the
    // expected list.
    NativeBridge::CallStatic("com.ravik508.host.RVHostSDK", "sendMsgToGame", {std::string("{\"type\":1}")});
    std::thread other([] {
        for (int i = 0; i < 3; ++i) {
            NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage", "t" + std::to_string(i));
        }
        // One message names an object that does not exist, the next an existing object without
        // that receiver. Each has its own log line below.
        NativeBridge::SendMessageToObject("RavikTAVLO", "GTimeOutHandle", "");
        NativeBridge::SendMessageToObject("Main", "iOSSDKSendToGame", "x");
    });
    // Joining first means that all messages are queued before the checks, so an empty list shows
    // that delivery waits for the frame and not that the thread was slow.
    other.join();
    EXPECT_TRUE(received.empty()) << "nothing arrives before the next frame";
    // The capture begins after the sending, so the two lines it must contain come from delivery in
    // the frame.
    log::Capture capture;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(received, (std::vector<std::string>{"{\"type\":1}", "t0", "t1", "t2"}));
    EXPECT_TRUE(capture.Contains("no object 'RavikTAVLO'"));
    EXPECT_TRUE(capture.Contains("'Main' has no receiver 'iOSSDKSendToGame'"));
    // Messages that could not be delivered leave the queue too; they are not kept for a later
    // frame.
    EXPECT_EQ(engine::ObjectMessages::pendingCount(), 0u);
}

// A scripted native layer: records calls, answers from its table, calls back from its own thread.
class ScriptedNativeHost : public INativeHost {
public:
    // Keyed by class name, then method. A pair without an entry makes the call unknown.
    std::map<std::pair<std::string, std::string>, NativeValue> answers;
    std::vector<NativeCall> calls;
    // Kept so that they can be joined: destroying a std::thread that is still joinable ends the
    // program.
    std::vector<std::thread> threads;
    // Joins what is left in the list. A thread that was already joined must be taken out before,
    // because joining it again throws, and an exception leaving a destructor ends the program.
    ~ScriptedNativeHost() override {
        for (auto& t : threads) {
            t.join();
        }
    }
    // The call is recorded before the lookup, so unknown calls are counted as well. The lookup
    // ignores the arguments, and the answer is returned without waiting for the callback.
    NativeValue CallStatic(const NativeCall& call, std::shared_ptr<NativeCallbackProxy> callback,
                           bool& known) override {
        calls.push_back(call);
        auto it = answers.find({call.className, call.method});
        known = it != answers.end();
        if (callback) {
            // The lambda copies the shared pointer, which keeps the proxy alive until the thread
            // is through with it.
            threads.emplace_back([callback] { callback->onCallback("{\"status\":1}"); });
        }
        return known ? it->second : NativeValue{};
    }
};

TEST_F(NativeTest, AScriptedLayerRecordsAnswersAndCallsBack) {
    auto scripted = std::make_unique<ScriptedNativeHost>();
    // Ownership moves to the bridge below; this plain pointer stays usable only while that host is
    // installed.
    auto* host = scripted.get();
    host->answers[{"com.ravik508.tool.RVToolUtils", "getVersion"}] = std::string("9");
    NativeBridge::SetHost(std::move(scripted));

    // onCallback runs on the host's thread while the fields are read on the test's, hence the
    // mutex. The thread id is stored to show where the call arrived.
    struct Proxy : NativeCallbackProxy {
        std::mutex mutex;
        std::string text;
        std::thread::id thread;
        void onCallback(std::string t) override {
            std::lock_guard lock(mutex);
            text = std::move(t);
            thread = std::this_thread::get_id();
        }
    };
    auto proxy = std::make_shared<Proxy>();
    EXPECT_EQ(NativeBridge::CallStatic<std::string>("com.ravik508.tool.RVToolUtils", "getVersion"), "9");
    NativeBridge::CallStatic("com.ravik508.tool.RVToolUtils", "getVersion", {int32_t{3}}, proxy);
    // Waiting here makes sure that the callback has run before its text is checked.
    for (auto& t : host->threads) {
        t.join();
    }
    // The threads are joined already; left in the list, they would be joined again by the host's
    // destructor.
    host->threads.clear();
    // Stops the test on a wrong count, since the next line indexes the second call.
    ASSERT_EQ(host->calls.size(), 2u);
    EXPECT_EQ(host->calls[1].args, (std::vector<NativeValue>{int32_t{3}}));
    std::lock_guard lock(proxy->mutex);
    EXPECT_EQ(proxy->text, "{\"status\":1}");
    // The bridge does not bring the callback over to the caller's thread, so a proxy has to expect
    // a foreign one.
    EXPECT_NE(proxy->thread, std::this_thread::get_id());
}

} // namespace
} // namespace vor::native
