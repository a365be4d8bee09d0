// The headless toolkit as the interface code drives it: tween timing and finish lists, the
// headless font's printed sizes, root broadcasts, table layout, clicks and the screen log;
// and the engine's ping face.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/system/Ping.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {
namespace {

using engine::Engine;
using engine::GameObject;

// Objects, components and time belong to the shared engine, so it is reset on both sides of each
// test.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// Counts the named methods called on it.
class Receiver : public engine::MonoBehaviour, public MessageTarget {
public:
    int finished = 0;
    int localized = 0;
    // The return value says whether the method name is known here. An unknown name gives false and
    // changes no counter.
    bool OnMessage(std::string_view method) override {
        if (method == "Finished") {
            ++finished;
            return true;
        }
        if (method == "OnLocalize") {
            ++localized;
            return true;
        }
        return false;
    }
};

TEST_F(ToolkitTest, TweenDelayDurationAndFinishList) {
    GameObject* go = GameObject::Create("w");
    auto* widget = go->AddComponent<UISprite>();
    auto* receiver = go->AddComponent<Receiver>();
    auto* tween = go->AddComponent<TweenAlpha>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->duration = 1.0f;
    tween->delay = 0.5f;
    // The finish list holds a known and an unknown method. The unknown one must neither fail nor
    // keep the known one from being called.
    tween->SetOnFinished(EventDelegate(receiver, "Finished"));
    tween->AddOnFinished(EventDelegate(receiver, "NoSuchMethod"));
    engine::Time::SetTimeScale(0.5f); // ignored: the tween runs on unscaled time by default
    // The delay leaves the value alone; the run ends in the frame that passes its end.
    struct Step {
        float dt;
        float alpha;
        bool enabled;
    } steps[] = {{0.25f, 1.0f, true}, {0.25f, 1.0f, true}, {0.5f, 0.5f, true}, {0.5f, 1.0f, true}, {0.1f, 1.0f, false}};
    // The first two steps use up the delay of 0.5, and alpha keeps the sprite's own 1 instead of
    // jumping to the start value 0. The third step reaches the middle, the fourth lands exactly on
    // the end with the tween still enabled, and only the extra 0.1 passes the end and switches it
    // off.
    for (const Step& s : steps) {
        Engine::Step(s.dt);
        EXPECT_NEAR(widget->alpha(), s.alpha, 1e-4f);
        EXPECT_EQ(tween->enabled(), s.enabled);
    }
    EXPECT_EQ(receiver->finished, 1);
    // Backwards from the end.
    tween->PlayReverse();
    // The delay counts again for the way back: two steps use it up and the third covers half of
    // the run. Without the delay the full second would already have brought alpha to 0.
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    Engine::Step(0.5f);
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
    // Reset goes back to the start of the current direction.
    tween->ResetToBeginning();
    // For a reversed tween the beginning is the factor 1, not 0.
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f);
}

TEST_F(ToolkitTest, TweenStylesAndScaledTime) {
    struct Case {
        UITweener::Style style;
        bool ignoreTimeScale;
        float after; // seconds of unscaled steps
        float factor;
    } cases[] = {
        {UITweener::Style::Loop, true, 1.25f, 0.25f},
        {UITweener::Style::PingPong, true, 1.25f, 0.75f},
        {UITweener::Style::Once, false, 1.0f, 0.5f}, // time scale 0.5
    };
    // After 1.25 seconds of a one-second run, Loop has wrapped to 0.25 and PingPong has turned
    // round and come back to 0.75. The last case obeys the time scale, so one second counts as
    // half of one.
    for (const Case& c : cases) {
        Engine::Reset();
        engine::Time::SetTimeScale(0.5f);
        auto* tween = GameObject::Create("t")->AddComponent<TweenScale>();
        tween->style = c.style;
        tween->ignoreTimeScale = c.ignoreTimeScale;
        tween->duration = 1.0f;
        // Makes five steps for 1.25 and four for 1.0. The small margin keeps a rounding error in t
        // from adding another.
        for (float t = 0.0f; t < c.after - 1e-4f; t += 0.25f) {
            Engine::Step(0.25f);
        }
        EXPECT_NEAR(tween->tweenFactor(), c.factor, 1e-4f) << static_cast<int>(c.style);
    }
}

TEST_F(ToolkitTest, HeadlessFontPrintedSizes) {
    struct Case {
        const char* text;
        int fontSize;
        float width, height;
    } cases[] = {
        {"", 20, 0, 0},    {"abc", 20, 30, 20},  {"中文", 20, 40, 20}, {"a中", 24, 36, 24}, {"ab\n中文字", 20, 60, 40},
        {"😀", 20, 20, 20}, {"\xFF", 20, 10, 20},
    };
    auto* label = GameObject::Create("l")->AddComponent<UILabel>();
    // ASCII characters are half the font size wide, Chinese ones and the emoji the full size: "a中"
    // at 24 gives 12 + 24 = 36. With several lines the widest counts for the width and each line
    // adds the font size to the height, so "ab\n中文字" is 60 by 40. The emoji counts as one
    // character despite its four bytes, and a byte that is not valid UTF-8 as one narrow
    // character.
    for (const Case& c : cases) {
        label->fontSize = c.fontSize;
        // Going through another text first makes each case a real change, the empty text included,
        // measured at the font size just set.
        label->SetText("x");
        label->SetText(c.text);
        EXPECT_EQ(label->printedSize().x, c.width) << c.text;
        EXPECT_EQ(label->printedSize().y, c.height) << c.text;
    }
}

TEST_F(ToolkitTest, RootsBroadcastToInactiveComponentsToo) {
    GameObject* root = GameObject::Create("UI Root");
    auto* uiRoot = root->AddComponent<UIRoot>();
    GameObject* child = GameObject::Create("panel", root->transform());
    auto* receiver = child->AddComponent<Receiver>();
    child->SetActive(false);
    UIRoot::Broadcast("OnLocalize");
    EXPECT_EQ(receiver->localized, 1);
    uiRoot->scalingStyle = UIRoot::Scaling::Constrained;
    uiRoot->SetManualSize(1280, 720);
    // In the constrained style the height is the one set by hand.
    EXPECT_EQ(uiRoot->activeHeight(), 720);
    // The root leaves the list at once, not at the end of the frame, so the broadcast that follows
    // finds none.
    engine::Object::DestroyImmediate(root);
    UIRoot::Broadcast("OnLocalize"); // no root left: nothing
    EXPECT_TRUE(UIRoot::list().empty());
}

TEST_F(ToolkitTest, TableLaysOutActiveChildrenAndClicksNeedAnActiveObject) {
    GameObject* table = GameObject::Create("table");
    auto* layout = table->AddComponent<UITable>();
    // The padding applies on both sides of each cell, so "a" starts at 5 and "b" at 5 + 100 + 5 +
    // 5 = 115. The hidden object between them has a sprite but takes up no room.
    layout->padding = {5.0f, 0.0f};
    GameObject* a = GameObject::Create("a", table->transform());
    GameObject* hidden = GameObject::Create("hidden", table->transform());
    GameObject* b = GameObject::Create("b", table->transform());
    a->AddComponent<UISprite>()->SetWidth(100);
    hidden->AddComponent<UISprite>();
    b->AddComponent<UISprite>()->SetWidth(50);
    hidden->SetActive(false);
    layout->Reposition();
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 115.0f);

    int clicks = 0;
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++clicks; };
    // Click reports whether a handler was called, so an inactive object and an object without a
    // handler both give false and leave the count alone.
    EXPECT_TRUE(UIEventListener::Click(b));
    b->SetActive(false);
    EXPECT_FALSE(UIEventListener::Click(b));
    EXPECT_FALSE(UIEventListener::Click(a)); // no handler
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolkitTest, ScreenLogKeepsEachThingOnOneLine) {
    ScreenLog::Show("Nobody", "listens", "text"); // no sink: nothing, no failure
    ScreenLog::Capture capture;
    ScreenLog::Show("MessageManager", "tip", "two\nlines\r[ff0000]red[-]");
    // Line breaks are written out as a backslash and a letter, which keeps the entry on one line.
    // Colour tags stay as they are.
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"MessageManager: tip two\\nlines\\r[ff0000]red[-]"});
}

TEST_F(ToolkitTest, PingScriptedAndRefused) {
    // While a probe is set it answers in place of the network, so the ping is done as soon as it
    // is constructed.
    engine::Ping::SetProbe([](const std::string& ip, int port) { return ip == "10.0.0.1" && port == 7001 ? 33 : -1; });
    engine::Ping scripted("10.0.0.1", 7001);
    EXPECT_TRUE(scripted.isDone());
    EXPECT_EQ(scripted.time(), 33);
    engine::Ping::SetProbe(nullptr);

    // A port nobody listens on: the connect is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, which lets the system choose a free one. getsockname then reads it
    // back, in network byte order, hence the ntohs below. The socket never listens and is closed
    // again before the ping.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    engine::Ping refused("127.0.0.1", ntohs(addr.sin_port));
    // The real ping finishes in the background, so the test looks every 2 milliseconds, at most
    // 500 times, and goes on as soon as it is done.
    for (int i = 0; i < 500 && !refused.isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(refused.isDone());
    EXPECT_EQ(refused.time(), -1);
    // Text that is no address ends in -1, just like a refused connect.
    engine::Ping bad("not an address", 1);
    for (int i = 0; i < 500 && !bad.isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bad.time(), -1);
    // The scripted ping is counted like the two real ones.
    EXPECT_EQ(engine::Ping::startCount(), 3);
    engine::Ping::Reset();
}

} // namespace
} // namespace vor::ui
