#include "core/framework/Controller.h"
#include "core/framework/Facade.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
using namespace vor;

// The two lists grow together: index i in both belongs to the same message.
struct Seen {
    std::vector<std::string> names;
    std::vector<std::any> bodies;
};

// Every command object counts itself, so a test sees that a fresh one runs per message.
struct CountingCommand : ICommand {
    // Static because the controller creates the command object and the test never gets hold of it;
    // counts kept in the object would be out of reach.
    static inline int made = 0;
    static inline Seen seen;
    CountingCommand() { ++made; }
    void Execute(IMessage& message) override {
        seen.names.push_back(message.Name());
        seen.bodies.push_back(message.Body());
    }
};

// Does not derive from ICommand but can still be registered as a command type. Its constructor
// count shows that an object was made even though there was nothing to execute.
struct NotACommand {
    static inline int made = 0;
    NotACommand() { ++made; }
};

struct RecordingView : IView {
    std::vector<std::string> got;
    void OnMessage(IMessage& message) override { got.push_back(message.Name()); }
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Controller::Instance().Clear();
        CountingCommand::made = 0;
        CountingCommand::seen = {};
        NotACommand::made = 0;
    }
    // The tests register views that are local variables, already gone when this runs, so their
    // addresses must be dropped before another message is sent.
    void TearDown() override { Controller::Instance().Clear(); }
    Controller& c = Controller::Instance();
};

TEST_F(ControllerTest, CommandsRunAFreshObjectPerMessage) {
    c.RegisterCommand("Go", CommandType::Of<CountingCommand>());
    EXPECT_TRUE(c.HasCommand("Go"));
    // The body is an explicit std::string because any_cast matches the exact type; a bare literal
    // would be held as const char* and the cast below would throw.
    Message m("Go", std::string("payload"));
    c.ExecuteCommand(m);
    c.ExecuteCommand(m);
    EXPECT_EQ(CountingCommand::made, 2);
    EXPECT_EQ(CountingCommand::seen.names, (std::vector<std::string>{"Go", "Go"}));
    EXPECT_EQ(std::any_cast<std::string>(CountingCommand::seen.bodies[0]), "payload");

    c.RegisterCommand("Go", CommandType::Of<NotACommand>()); // replaces
    c.ExecuteCommand(m);
    EXPECT_EQ(NotACommand::made, 1) << "made, but not a command: nothing runs";
    EXPECT_EQ(CountingCommand::made, 2);
    c.RemoveCommand("Go");
    EXPECT_FALSE(c.HasCommand("Go"));
    c.RemoveCommand("Go"); // absent: nothing
}

TEST_F(ControllerTest, ViewsGetOnlyNamesWithoutACommand) {
    RecordingView a, b;
    c.RegisterViewCommand(&a, {"Both", "ViewOnly", "CheckFinish", "CheckFinish"});
    c.RegisterViewCommand(&b, {"ViewOnly"});
    // Registered after view a listed the same name, and the command still takes the message:
    // "Both" is in neither view's list below.
    c.RegisterCommand("Both", CommandType::Of<CountingCommand>());
    for (const char* name : {"Both", "ViewOnly", "CheckFinish", "Nobody"}) {
        Message m(name);
        c.ExecuteCommand(m);
    }
    EXPECT_EQ(a.got, (std::vector<std::string>{"ViewOnly", "CheckFinish"})) << "a name listed twice arrives once";
    EXPECT_EQ(b.got, (std::vector<std::string>{"ViewOnly"}));
    EXPECT_EQ(CountingCommand::made, 1);
}

TEST_F(ControllerTest, ViewsHearAMessageInTheOrderTheyRegistered) {
    std::vector<std::string> order;
    // The views share one list through a pointer, since separate lists could not show who was
    // called first.
    struct Named : IView {
        std::string name;
        std::vector<std::string>* order = nullptr;
        void OnMessage(IMessage&) override { order->push_back(name); }
    };
    Named first, second, third;
    first.name = "first";
    second.name = "second";
    third.name = "third";
    for (Named* v : {&first, &second, &third}) {
        v->order = &order;
        c.RegisterViewCommand(v, {"Tick"});
    }
    Message m("Tick");
    c.ExecuteCommand(m);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(ControllerTest, RemovingViewNames) {
    RecordingView v;
    c.RegisterViewCommand(&v, {"A", "B"});
    c.RemoveViewCommand(&v, {"Unknown"});
    Message a("A"), b("B");
    c.ExecuteCommand(a);
    c.ExecuteCommand(b);
    EXPECT_EQ(v.got, (std::vector<std::string>{"A", "B"})) << "removing a name it never had changes nothing";
    c.RemoveViewCommand(&v, {"A", "B"});
    c.ExecuteCommand(a);
    EXPECT_EQ(v.got.size(), 2u);
    c.RegisterViewCommand(&v, {"A"}); // still registered, with an empty list: names can come back
    c.ExecuteCommand(a);
    EXPECT_EQ(v.got.size(), 3u);
    RecordingView never;
    c.RemoveViewCommand(&never, {"A"}); // not registered: nothing
}

TEST_F(ControllerTest, MessageTextForm) {
    // Local to the test, so its printed type name contains the class that gtest builds from the
    // fixture and test names. Renaming either one changes the expected text below.
    struct Payload {};
    const std::pair<Message, std::string> cases[] = {
        {Message("N"), "Notification Name: N\nBody:null\nType:null"},
        {Message("N", std::string("b"), "t"), "Notification Name: N\nBody:b\nType:t"},
        {Message("N", 42), "Notification Name: N\nBody:42\nType:null"},
        {Message("N", Payload{}), "Notification Name: N\nBody:(anonymous namespace)::"
                                  "ControllerTest_MessageTextForm_Test::TestBody()::Payload\nType:null"},
    };
    for (const auto& [m, text] : cases) {
        EXPECT_EQ(m.ToString(), text);
    }
}

// Messages may be sent from any thread while others register and remove.
TEST_F(ControllerTest, SendingFromManyThreads) {
    // The counter is atomic because four threads call OnMessage at once; a plain int would be a
    // data race and could lose counts.
    struct CountingView : IView {
        std::atomic<int> count{0};
        void OnMessage(IMessage&) override { count.fetch_add(1); }
    } view;
    c.RegisterViewCommand(&view, {"Tick"});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while threads are starting. The rest
        // is captured by reference, which holds because the threads are joined before those locals
        // go away.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                Message m("Tick");
                c.ExecuteCommand(m);
                // Each thread has its own name, "Other0" to "Other3", so the threads change the
                // registry during sends without removing each other's entries.
                c.RegisterCommand("Other" + std::to_string(t), CommandType::Of<NotACommand>());
                c.RemoveCommand("Other" + std::to_string(t));
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    // 4 threads times 500 messages; a lost or doubled delivery changes the sum.
    EXPECT_EQ(view.count.load(), 2000);
    EXPECT_EQ(&Controller::Instance(), &c);
}

// A façade that adds its start-up command the way the application façade does.
class StartUpFacade : public Facade {
public:
    // Virtual dispatch inside a constructor stops at the class being built, so the qualified call
    // spells out which version runs.
    StartUpFacade() { StartUpFacade::InitFramework(); }
    void InitFramework() override {
        Facade::InitFramework();
        RegisterCommand("StartUp", CommandType::Of<CountingCommand>());
    }
};

TEST_F(ControllerTest, FacadeForwardsCommandsAndMessages) {
    StartUpFacade facade;
    EXPECT_TRUE(facade.HasCommand("StartUp"));
    facade.SendMessageCommand("StartUp", 7);
    EXPECT_EQ(CountingCommand::made, 1);
    // An assertion that stops the test, because the next line indexes the list of bodies.
    ASSERT_EQ(CountingCommand::seen.names, std::vector<std::string>{"StartUp"});
    EXPECT_EQ(std::any_cast<int>(CountingCommand::seen.bodies[0]), 7);

    facade.RegisterMultiCommand(CommandType::Of<CountingCommand>(), {"X", "Y"});
    EXPECT_TRUE(facade.HasCommand("X") && facade.HasCommand("Y"));
    facade.RemoveMultiCommand({"X", "Y", "StartUp"});
    EXPECT_FALSE(facade.HasCommand("X") || facade.HasCommand("Y") || facade.HasCommand("StartUp"));
}

} // namespace
