// The in-process SDK dispatcher: the "type" table, failures that never escape, the component
// made on the first message, and the listeners bound by name.
#include "TavloFixture.h"

#include <stdexcept>

namespace vor::test {
namespace {

using Kessum::HostSDKBase;

// Records "Operation:text" for every call; throws for a text holding "boom".
class RecordingComponent : public Kessum::IBaseComponentAchieve {
public:
    // Static, because the dispatcher makes the component through the registered factory and the
    // test has no hold on the object. It must point to a live vector before a message is sent.
    static inline std::vector<std::string>* calls = nullptr;
    // Throws before it records, so a failed operation leaves no entry in the list.
    static void R(const char* op, const std::string& d) {
        if (d.find("boom") != std::string::npos) {
            throw std::runtime_error("the component failed");
        }
        calls->push_back(std::string(op) + ":" + d);
    }
    void InitSDKServer(const std::string& d) override { R("InitSDKServer", d); }
    void BeginThirdLogin(const std::string& d) override { R("BeginThirdLogin", d); }
    void Exit(const std::string& d) override { R("Exit", d); }
    void GameLogout(const std::string& d) override { R("GameLogout", d); }
    void GetGameInfo(const std::string& d) override { R("GetGameInfo", d); }
    void IsShowFloatWindow(const std::string& d) override { R("IsShowFloatWindow", d); }
    void OpenUserCenter(const std::string& d) override { R("OpenUserCenter", d); }
    void SubmitPlayer(const std::string& d) override { R("SubmitPlayer", d); }
    void DoSpecialMsg(const std::string& d) override { R("DoSpecialMsg", d); }
};

// Puts the recording component behind the dispatcher, so the tests can read from "calls" which
// operation a message reached.
class HostSDKBaseTest : public TavloTest {
protected:
    void SetUp() override {
        TavloTest::SetUp();
        // Points the component at this test's own list; the one from the test before is gone with
        // its fixture.
        RecordingComponent::calls = &calls;
        // The dispatcher finds the component class by this name, so the registration has to come
        // before the first message.
        SDKCallRegistry::AddComponentClass("BaseComponentAchieve",
                                           [] { return std::make_unique<RecordingComponent>(); });
        // Takes this listener off the list if it is there, so that it has no part in the walks
        // below.
        HostSDKBase::RemoveListener(SDKCallRegistry::kSystemModule, "Test.Listener");
    }
    std::vector<std::string> calls;
};

TEST_F(HostSDKBaseTest, TheTypeChoosesTheOperationAndTheWholeTextIsPassed) {
    // The type may be a string or a number, as 1004 shows. A code without an operation of its own,
    // such as 17, and a text that is no number both end in DoSpecialMsg.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type":"1000"})", "InitSDKServer"},
        {R"({"type":1004})", "OpenUserCenter"},
        {R"({"type":"1001","login_type":"2"})", "BeginThirdLogin"},
        {R"({"type":"1002"})", "GameLogout"},
        {R"({"type":"1003"})", "Exit"},
        {R"({"type":"1006"})", "IsShowFloatWindow"},
        {R"({"type":"1007"})", "GetGameInfo"},
        {R"({"type":"1008"})", "SubmitPlayer"},
        {R"({"type":"1090"})", "DoSpecialMsg"},
        {R"({"type":"17","url":"u"})", "DoSpecialMsg"},
        {R"({"type":"abc"})", "DoSpecialMsg"},
    };
    for (const auto& [message, operation] : cases) {
        calls.clear();
        HostSDKBase::SendMsgToSDK(message);
        // The component gets the message unchanged, extra fields included, and exactly one
        // operation runs.
        EXPECT_EQ(calls, std::vector<std::string>{std::string(operation) + ":" + message}) << message;
    }
}

TEST_F(HostSDKBaseTest, AFailingMessageIsLoggedAndTheNextOneIsDispatched) {
    // Low enough for one case to break it: 22 characters, 80 of padding and 2 at the end make 104.
    // The other messages stay under 64.
    LoginSettings::Current().sdkMessageLimit = 64;
    // A null type counts as a missing one, and an array is refused although it is valid JSON. The
    // last message passes these checks and is dispatched; there the component itself throws on
    // "boom".
    const std::pair<std::string, const char*> cases[] = {
        {"{}", "no \"type\""},
        {R"({"type":null})", "no \"type\""},
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"type":"1000","pad":")" + std::string(80, 'x') + "\"}", "above the limit of 64"},
        {R"({"type":"1000","boom":1})", "the component failed"},
    };
    for (const auto& [message, reason] : cases) {
        // Made anew for each case, so the count of one line covers this message alone.
        log::Capture capture;
        calls.clear();
        HostSDKBase::SendMsgToSDK(message);
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1u) << message;
        // A failed message is logged as Info, unlike a failing listener, which is logged as an
        // error.
        EXPECT_EQ(lines[0].level, log::Level::Info);
        EXPECT_TRUE(lines[0].text.starts_with("HostSDKBase.SendMsgToSDK : ")) << lines[0].text;
        EXPECT_NE(lines[0].text.find(reason), std::string::npos) << lines[0].text;
        EXPECT_TRUE(calls.empty()) << message;
        // The failure must leave nothing behind that would stop the next message.
        HostSDKBase::SendMsgToSDK(R"({"type":"1002"})");
        EXPECT_EQ(calls, std::vector<std::string>{R"(GameLogout:{"type":"1002"})"}) << message;
    }
}

TEST_F(HostSDKBaseTest, TheFirstMessageMakesTheOneComponentEvenWhenItFails) {
    EXPECT_EQ(HostSDKBase::instanceObject(), nullptr);
    // This message fails for want of a type, yet the component exists afterwards: it is made
    // before the message is looked at.
    HostSDKBase::SendMsgToSDK("{}");
    auto* first = HostSDKBase::instanceObject();
    ASSERT_NE(first, nullptr);
    HostSDKBase::SendMsgToSDK(R"({"type":"1000"})");
    EXPECT_EQ(HostSDKBase::instanceObject(), first);
}

TEST_F(HostSDKBaseTest, WithoutTheComponentClassEveryMessageIsLogged) {
    // Undoes the registration from SetUp, so the dispatcher finds no class to make its component
    // from.
    SDKCallRegistry::RemoveComponentClass("BaseComponentAchieve");
    log::Capture capture;
    HostSDKBase::SendMsgToSDK(R"({"type":"1000"})");
    EXPECT_TRUE(capture.Contains("no SDK component class BaseComponentAchieve", log::Level::Info));
    EXPECT_TRUE(calls.empty());
}

TEST_F(HostSDKBaseTest, ListenersAreCalledInOrderAndRemovedByBothNames) {
    std::vector<std::string> heard;
    // The operation refers to the local list, while the registry outlives the test. That is why
    // the operations are removed again at the end.
    SDKCallRegistry::AddOperation("Game.A", [&](auto args) { heard.push_back("A" + std::string(args[0])); });
    SDKCallRegistry::AddOperation("Game.B", [&](auto args) { heard.push_back("B" + std::string(args[0])); });
    const auto module = SDKCallRegistry::kSystemModule;
    HostSDKBase::AddListener(module, "Game.A");
    HostSDKBase::AddListener(module, "Game.B");
    // Adding the same listener twice is allowed and gives two entries, so it is called twice per
    // walk, in its places.
    HostSDKBase::AddListener(module, "Game.A");
    HostSDKBase::CallListeners("1");
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "B1", "A1"}));
    HostSDKBase::RemoveListener("Other", "Game.A"); // both names must match
    heard.clear();
    HostSDKBase::CallListeners("1");
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "B1", "A1"}));
    // One removal takes out both entries of Game.A and leaves Game.B.
    HostSDKBase::RemoveListener(module, "Game.A");
    heard.clear();
    HostSDKBase::CallListeners("2");
    EXPECT_EQ(heard, (std::vector<std::string>{"B2"}));
    SDKCallRegistry::RemoveOperation("Game.A");
    SDKCallRegistry::RemoveOperation("Game.B");
}

TEST_F(HostSDKBaseTest, AnUnresolvedListenerIsSkippedAndAFailingOneIsLogged) {
    std::vector<std::string> heard;
    SDKCallRegistry::AddOperation("Game.Ok", [&](auto args) { heard.emplace_back(args[0]); });
    SDKCallRegistry::AddOperation("Game.Fails", [](auto) { throw std::runtime_error("listener broke"); });
    const auto module = SDKCallRegistry::kSystemModule;
    // The five entries cover the outcomes. The first two names resolve to nothing and are skipped
    // without an error, the unknown module is logged, and the throwing one is logged. Game.Ok
    // comes last to show that the walk goes on after them.
    HostSDKBase::AddListener(module, "Missing.Class");
    HostSDKBase::AddListener(module, "Game.Missing");
    HostSDKBase::AddListener("NoSuchModule", "Game.Ok");
    HostSDKBase::AddListener(module, "Game.Fails");
    HostSDKBase::AddListener(module, "Game.Ok");
    log::Capture capture;
    HostSDKBase::CallListeners("x");
    // One "x" and not two: the Game.Ok entry under the unknown module was not called.
    EXPECT_EQ(heard, std::vector<std::string>{"x"});
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("CallListeners:no code module 'NoSuchModule'"), std::string::npos);
    EXPECT_EQ(errors[1], "CallListeners:listener broke");
    SDKCallRegistry::RemoveOperation("Game.Ok");
    SDKCallRegistry::RemoveOperation("Game.Fails");
}

TEST_F(HostSDKBaseTest, AListenerThatChangesTheListDoesNotBreakTheWalk) {
    std::vector<std::string> heard;
    const auto module = SDKCallRegistry::kSystemModule;
    SDKCallRegistry::AddOperation("Game.Changer", [&](auto) {
        heard.push_back("changer");
        // Runs in the middle of the walk and removes both entries of the operation that is
        // running, then adds a new one.
        HostSDKBase::RemoveListener(SDKCallRegistry::kSystemModule, "Game.Changer");
        HostSDKBase::AddListener(SDKCallRegistry::kSystemModule, "Game.Late");
    });
    SDKCallRegistry::AddOperation("Game.Late", [&](auto) { heard.push_back("late"); });
    HostSDKBase::AddListener(module, "Game.Changer");
    HostSDKBase::AddListener(module, "Game.Changer");
    HostSDKBase::CallListeners("x");
    // The second entry is still called although the first call removed it, and Game.Late is not
    // heard yet: the walk goes over the list as it stood at the start.
    EXPECT_EQ(heard, (std::vector<std::string>{"changer", "changer"}));
    heard.clear();
    HostSDKBase::CallListeners("y");
    // Twice, because each of the two changer calls added Game.Late once.
    EXPECT_EQ(heard, (std::vector<std::string>{"late", "late"}));
    SDKCallRegistry::RemoveOperation("Game.Changer");
    SDKCallRegistry::RemoveOperation("Game.Late");
}

TEST_F(HostSDKBaseTest, TheDispatcherIsReachedByItsNames) {
    std::vector<std::string> heard;
    SDKCallRegistry::AddOperation("Game.Ok", [&](auto args) { heard.emplace_back(args[0]); });
    const auto module = SDKCallRegistry::kSystemModule;
    // The arguments are texts in the order AddListener takes them: module first, then the
    // operation.
    const std::array<std::string_view, 2> listener = {module, "Game.Ok"};
    ASSERT_EQ(SDKCallRegistry::Call(module, "Kessum.HostSDKBase.AddListener", listener),
              SDKCallRegistry::Result::Called);
    const std::array<std::string_view, 1> text = {"hello"};
    // The class name holds a dot: the name splits at its last one.
    ASSERT_EQ(SDKCallRegistry::Call(module, "Kessum.HostSDKBase.CallListeners", text), SDKCallRegistry::Result::Called);
    EXPECT_EQ(heard, std::vector<std::string>{"hello"});
    EXPECT_TRUE(SDKCallRegistry::HasClass("Kessum.HostSDKBase"));
    // The part before the dot is not a class of its own, so a split at the first dot would not
    // find the dispatcher.
    EXPECT_FALSE(SDKCallRegistry::HasClass("Kessum"));
    const std::array<std::string_view, 1> message = {R"({"type":"1000"})"};
    SDKCallRegistry::Call(module, "Kessum.HostSDKBase.SendMsgToSDK", message);
    EXPECT_EQ(calls, std::vector<std::string>{R"(InitSDKServer:{"type":"1000"})"});
    SDKCallRegistry::RemoveOperation("Game.Ok");
}

TEST_F(HostSDKBaseTest, CallbackListenersAreCalledUntilRemoved) {
    std::vector<std::string> heard;
    // A call with nobody to hear it must simply return.
    HostSDKBase::CallSDKListeners("nobody");
    // The number returned is the handle for removal, as two function objects cannot be compared
    // with each other.
    const int a = HostSDKBase::AddSDKListener([&](const std::string& s) { heard.push_back("a" + s); });
    HostSDKBase::AddSDKListener([&](const std::string& s) { heard.push_back("b" + s); });
    HostSDKBase::CallSDKListeners("1");
    HostSDKBase::RemoveSDKListener(a);
    HostSDKBase::CallSDKListeners("2");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
}

} // namespace
} // namespace vor::test
