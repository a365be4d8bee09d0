// The notice centre frame by frame on injected time: the common-hint queue and its limits,
// special hints, the overlay counter, warnings, tip lines, fly texts, the frame-rate and
// delay reports, and what disabling removes.

#include <chrono>
#include <cmath>
#include <thread>

#include "net/HostLookup.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "tests/ui/support/NoticeFixture.h"

namespace vor::test {
namespace {

using engine::Engine;
using engine::Time;

// Runs the notice centre mm from NoticeFixture on stepped time and checks it from two sides: the
// state it exposes, such as its hint, tip and fly-text lists, and the lines it writes to the
// screen log, filtered with LinesWith. Most calls only queue or create something, and a later
// Engine::Step or Run makes it appear, speed up or go away, so the number and length of the steps
// are part of what is tested. Outside effects pass through replaceable hooks: the ping probe, the
// host resolver and the NetworkHost report callbacks. Tests that depend on the server address
// reset the world and install those hooks before MakeCentre builds a new centre.
int ShownCount(const std::vector<engine::Ref<engine::GameObject>>& hints) {
    int n = 0;
    for (const auto& h : hints) {
        // A Ref to a destroyed object tests false, so the check has to come before activeSelf.
        n += h && h->activeSelf() ? 1 : 0;
    }
    return n;
}

using MessageManagerTest = NoticeFixture;

TEST_F(MessageManagerTest, CreationAndBootWithoutServer) {
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(MessageManager::Instance(), mm);
    EXPECT_EQ(mm->messageCellHeight, 27);
    Run(1.0f);
    EXPECT_TRUE(screen.Lines().empty()); // nothing to ping, nothing shown
    EXPECT_EQ(engine::Ping::startCount(), 0);
    EXPECT_FALSE(mm->pingPending());
}

TEST_F(MessageManagerTest, TenCommonHintsInOneFrame) {
    // Moves the clock to 0.02 s, which is why the first start is expected at 0.04 s.
    Engine::Step(0.02f);
    for (int i = 0; i < 10; ++i) {
        mm->CommonHint("hint " + std::to_string(i));
    }
    mm->CommonHint(""); // ignored
    ASSERT_EQ(mm->commonHints().size(), 10u);
    // CommonHint queues an inactive copy; the frames that follow activate the copies one at a
    // time.
    EXPECT_EQ(ShownCount(mm->commonHints()), 0);

    std::vector<float> starts;
    std::size_t seen = 0;
    int maxShown = 0;
    // This Ref turns false once its object is destroyed, which is how the test notices the
    // removal.
    engine::Ref<engine::GameObject> first = mm->commonHints().front();
    float firstAlphaAfterSecond = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        const std::size_t before = mm->commonHints().size();
        Engine::Step(0.02f);
        const auto lines = LinesWith("MessageManager: commonHint ");
        // The log grows in the frame a hint starts. Two starts in the same frame would add a
        // single entry here, and the final count of ten would then fail.
        if (lines.size() > seen) {
            starts.push_back(Time::time());
            seen = lines.size();
            if (starts.size() == 2 && first) {
                // With ten hints queued the divisor is 10 / 6, so the 1.5 s fade of the hint
                // already on screen shrinks to 0.9 s.
                firstAlphaAfterSecond = first->GetComponent<ui::TweenAlpha>()->duration;
            }
            if (starts.size() == 5) {
                // A fifth start removes the oldest at once.
                EXPECT_FALSE(first) << "the oldest hint is gone in the frame of the fifth start";
                EXPECT_LT(mm->commonHints().size(), before);
            }
        }
        maxShown = std::max(maxShown, ShownCount(mm->commonHints()));
    }
    ASSERT_EQ(starts.size(), 10u);
    EXPECT_NEAR(starts[0], 0.04f, 1e-4f); // the next frame
    // The gap between starts is 0.2 s over the same divisor: 0.2 / (10 / 6) = 0.12 s. Starts fall
    // on frames, so up to one 0.02 s frame may be added.
    EXPECT_GE(starts[1] - starts[0], 0.12f - 1e-4f);
    EXPECT_LE(starts[1] - starts[0], 0.12f + 0.02f + 1e-4f);
    EXPECT_LE(maxShown, 4);
    EXPECT_NEAR(firstAlphaAfterSecond, 1.5f / (10.0f / 6.0f), 1e-4f); // sped up by the later start
    EXPECT_EQ(LinesWith("commonHint hint 0").size(), 1u);
}

// The template has a widget, a label and two of the tweens but no TweenScale. Neither kind of hint
// may then enter its list, write a line or leave an object behind.
TEST_F(MessageManagerTest, HintTemplateWithoutItsScaleTween) {
    engine::TemplateNode node;
    node.name = "brokenHint";
    node.components = {engine::MakeComponent<ui::UIWidget>(), engine::MakeComponent<ui::TweenAlpha>(),
                       engine::MakeComponent<ui::TweenPosition>()};
    engine::TemplateNode label;
    label.name = "Label";
    label.components = {engine::MakeComponent<ui::UILabel>()};
    node.children = {label};
    engine::MakeClonable(node);
    mm->commonHint = engine::Object::Instantiate(engine::Template(node), mm->transform());
    Engine::Step(0.02f);
    // Counted after the broken template itself exists, so any increase would come from the two
    // hint calls.
    const int live = Engine::liveObjectCount();
    mm->CommonHint("never shown");
    mm->SpecailHint("never shown either", 0.0f);
    Engine::Step(0.02f);
    EXPECT_TRUE(mm->commonHints().empty());
    EXPECT_TRUE(mm->specialHints().empty());
    EXPECT_EQ(Engine::liveObjectCount(), live);
    EXPECT_TRUE(screen.Lines().empty());
}

// The divisor is the number of hints already listed over 6, held between 1 and 8. Seven give 7 /
// 6, twelve give 2, and sixty would give 10 but stop at 8. With twelve the fade lasts 0.75 s, the
// scaling 0.1 s and the move 0.65 s, while the delay passed in is not divided.
TEST_F(MessageManagerTest, SpecialHintsShowAtOnceWithTheirDivisor) {
    struct Case {
        std::size_t before;
        float divisor;
    } cases[] = {{0, 1.0f}, {5, 1.0f}, {6, 1.0f}, {7, 7.0f / 6.0f}, {12, 2.0f}, {48, 8.0f}, {60, 8.0f}};
    for (const Case& c : cases) {
        mm->DestroyAllSpecailHints();
        for (std::size_t i = 0; i < c.before; ++i) {
            mm->SpecailHint("s", 0.0f);
        }
        mm->SpecailHint("this one", 0.7f);
        ASSERT_EQ(mm->specialHints().size(), c.before + 1);
        auto* go = mm->specialHints().back().get();
        EXPECT_TRUE(go->activeSelf());
        const auto* alpha = go->GetComponent<ui::TweenAlpha>();
        EXPECT_NEAR(alpha->duration, 1.5f / c.divisor, 1e-5f) << c.before;
        EXPECT_FLOAT_EQ(alpha->delay, 0.7f);
        EXPECT_NEAR(go->GetComponent<ui::TweenScale>()->duration, 0.2f / c.divisor, 1e-5f);
        EXPECT_NEAR(go->GetComponent<ui::TweenPosition>()->duration, 1.3f / c.divisor, 1e-5f);
    }
    EXPECT_EQ(LinesWith("MessageManager: specailHint this one").size(), std::size(cases));
}

// While the counter is 0, a show displays the box and leaves the counter at 0, so repeated shows
// need a single close. While it is above 0, a show just adds one and does not open a hidden box. A
// close takes one off if it can and hides the box when 0 is reached: from 2 the first close leaves
// 1 and the box open, the second hides it.
TEST_F(MessageManagerTest, OverlayCounter) {
    struct Step {
        char op; // 's' show, 'c' close, '2' script sets 2
        bool shown;
        int counter;
    };
    const std::vector<std::vector<Step>> cases = {
        {{'s', true, 0}, {'s', true, 0}, {'c', false, 0}},
        {{'c', false, 0}},
        {{'s', true, 0}, {'2', true, 2}, {'c', true, 1}, {'c', false, 0}},
        {{'2', false, 2}, {'s', false, 3}, {'c', false, 2}},
    };
    for (const auto& steps : cases) {
        // The counter goes to zero before the close; with a leftover 2 the close would merely
        // count down to 1 and the next case would start from the wrong state.
        mm->NetBlockTime = 0;
        mm->CloseNetworkBlock();
        for (const Step& s : steps) {
            if (s.op == 's') {
                mm->ShowNetworkBlock(1.5f);
            } else if (s.op == 'c') {
                mm->CloseNetworkBlock();
            } else {
                mm->NetBlockTime = 2;
            }
            EXPECT_EQ(mm->NetBox->activeSelf(), s.shown) << s.op;
            EXPECT_EQ(mm->NetBlockTime, s.counter) << s.op;
        }
    }
    EXPECT_FLOAT_EQ(mm->NetWait->duration, 1.5f);
    // activeSelf is the indicator object's own flag, so it stays true although NetBox is hidden at
    // this point.
    EXPECT_TRUE(mm->NetWait->gameObject()->activeSelf());
}

TEST_F(MessageManagerTest, WarningsAndLoadingBoxLines) {
    mm->ShowWarning("first");
    mm->ShowWarning("second");
    Engine::Step(0.02f);
    EXPECT_EQ(mm->warningMessage->label->text(), "second");
    EXPECT_TRUE(mm->warningMessage->gameObject()->activeSelf());
    mm->ShowLoadingBox();
    // The box is already open, so this call adds no second "on" line.
    mm->ShowLoadingBox();
    mm->CloseLoadingBox();
    // The line break is written to the log as a backslash and an n, which keeps the message in one
    // entry.
    mm->ShowInfo("two\nlines");
    EXPECT_EQ(screen.Lines(),
              (std::vector<std::string>{"MessageManager: warningMessage first", "MessageManager: warningMessage second",
                                        "MessageManager: LoadingBox on", "MessageManager: LoadingBox off",
                                        "MessageManager: informationMessage two\\nlines"}));
}

TEST_F(MessageManagerTest, TipLines) {
    Engine::Step(0.02f);
    mm->showTip("stays", engine::Color::white(), 10.0f);
    mm->showTip("three seconds", engine::Color::red(), 3.0f);
    Run(0.6f);
    ASSERT_EQ(mm->messageCellList().size(), 2u);
    // Looks the cell up afresh on every call, because indices shift as tips come and go.
    const auto pos = [&](std::size_t i) { return mm->messageCellList()[i].transform->localPosition(); };
    EXPECT_NEAR(pos(0).y, 0.0f, 1e-3f);
    EXPECT_NEAR(pos(1).y, 27.0f, 1e-3f);
    EXPECT_NEAR(pos(1).x, 0.0f, 1e-3f);
    // The newest tip is put at the front of the list and at height 0, and the older one moves up
    // by one cell of 27. Index 1 is therefore "stays".
    EXPECT_EQ(mm->messageCellList()[0].label->text(), "three seconds");
    Run(2.3f); // 2.9 s after the tip
    EXPECT_EQ(mm->messageCellList().size(), 2u);
    Run(0.2f);
    ASSERT_EQ(mm->messageCellList().size(), 1u);
    Run(1.0f);
    // "stays" is now at index 0 but keeps its height of 27; the removal of a tip below does not
    // move it.
    EXPECT_NEAR(mm->messageCellList()[0].transform->localPosition().y, 27.0f, 1e-3f); // no gap closed
    EXPECT_EQ(LinesWith("MessageManager: tip ").size(), 2u);
}

TEST_F(MessageManagerTest, FlyTexts) {
    constexpr float dt = 0.125f; // exact in binary, so the 0.5 s steps land on frames
    Engine::Step(dt);
    for (const char* text : {"a", "b", "c"}) {
        mm->ShowFlyText(text, engine::Color::red(), {1.0f, 2.0f, 0.0f});
    }
    EXPECT_FALSE(mm->flytextList()[0].gameObject->activeSelf());
    EXPECT_NEAR(mm->flytextList()[0].transform->position().y, 2.0f, 1e-5f);
    std::vector<float> shownAt;
    float clearedAt = -1.0f;
    for (int frame = 0; frame < 100 && clearedAt < 0.0f; ++frame) {
        Engine::Step(dt);
        // resize keeps the existing entries and fills new ones with the current time, so each
        // entry holds the time of the frame in which its text appeared.
        shownAt.resize(LinesWith("MessageManager: flyText").size(), Time::time());
        if (mm->flytextList().empty()) {
            clearedAt = Time::time();
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_FLOAT_EQ(shownAt[0], 0.25f); // the next frame
    EXPECT_FLOAT_EQ(shownAt[1], 0.75f);
    EXPECT_FLOAT_EQ(shownAt[2], 1.25f);
    EXPECT_NEAR(clearedAt, 6.25f, dt); // together, 5 s after the third (counted from within its frame)

    // A text added 4.75 s after the previous one appeared still gets its turn (0.5 s after
    // the previous one's turn began counting), then the batch clears 5 s after it.
    mm->ShowFlyText("first", engine::Color::white(), {});
    Engine::Step(dt);
    Run(4.75f, dt);
    mm->ShowFlyText("late", engine::Color::white(), {});
    Run(0.5f, dt);
    EXPECT_EQ(LinesWith("flyText late").size(), 1u);
    // "first" appeared 4.75 + 0.5 = 5.25 s ago and is still listed, because the batch waits for
    // its last text and is cleared as one.
    EXPECT_EQ(mm->flytextList().size(), 2u);
    Run(4.75f, dt);
    EXPECT_EQ(mm->flytextList().size(), 2u);
    Engine::Step(dt);
    EXPECT_TRUE(mm->flytextList().empty());
}

TEST_F(MessageManagerTest, ThreadWarningsOnePerFrameWithinTheBound) {
    MessageManager::SetmaxSynQueue(2);
    log::Capture capture;
    mm->AddSynWarming("one");
    mm->AddSynWarming("two");
    mm->AddSynWarming("dropped");
    // The overflow is reported by the call itself, before any frame runs. The two earlier warnings
    // stay queued and the new one is lost.
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains("MessageManager.AddSynWarming : the warning queue is full (2)"));
    Engine::Step(0.02f);
    EXPECT_EQ(mm->warningMessage->label->text(), "one");
    Engine::Step(0.02f);
    EXPECT_EQ(mm->warningMessage->label->text(), "two");
    // The queue is empty by now, so this frame must not add a third line.
    Engine::Step(0.02f);
    EXPECT_EQ(LinesWith("warningMessage").size(), 2u);
}

TEST_F(MessageManagerTest, FrameRateReport) {
    std::vector<float> reports;
    Network::NetworkHost::Host().ReportFPStDetail = [&](float fps) { reports.push_back(fps); };
    // One over a frame time of zero would be infinite and spoil the average, hence the check below
    // that the reported rate is finite.
    Engine::Step(0.0f); // left out of the average
    // 239 frames of 0.5 s make 119.5 s, just short of the 120 s window. The next frame completes
    // it, and the average of 1 / 0.5 is 2.
    for (int i = 0; i < 239; ++i) {
        Engine::Step(0.5f);
    }
    EXPECT_TRUE(reports.empty());
    Engine::Step(0.5f); // 120 s
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 2.0f);
    EXPECT_TRUE(std::isfinite(reports[0]));
}

TEST_F(MessageManagerTest, DelayReports) {
    struct Case {
        const char* address;
        int probe;
        std::vector<int> reports; // within 125 s
    } cases[] = {
        {"127.0.0.1", 42, {42, 42}},
        {"", 42, {}},
        {"127.0.0.1", -1, {-1, -1}},
    };
    for (const Case& c : cases) {
        ResetWorld();
        InstallUI();
        // The address, probe and report callback are in place before MakeCentre, so even the first
        // ping of the new centre uses them.
        Network::NetSettings::SetPlatormIp(c.address);
        std::vector<std::pair<int, float>> reports;
        std::vector<std::string> pinged;
        engine::Ping::SetProbe([&](const std::string& ip, int port) {
            pinged.push_back(ip + ":" + std::to_string(port));
            return c.probe;
        });
        Network::NetworkHost::Host().ReportDelaytDetail = [&](int ms) { reports.emplace_back(ms, Time::time()); };
        root = engine::GameObject::Create("UI Root");
        mm = MakeCentre();
        Run(125.0f, 0.5f);
        ASSERT_EQ(reports.size(), c.reports.size()) << c.address;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].first, c.reports[i]);
        }
        if (reports.size() == 2) {
            // Frames last 0.5 s here, so the two reports may be one frame off the exact 120 s.
            EXPECT_NEAR(reports[1].second - reports[0].second, 120.0f, 0.51f);
            EXPECT_EQ(pinged.front(), std::string(c.address) + ":7001");
        }
        if (std::string(c.address).empty()) {
            EXPECT_EQ(engine::Ping::startCount(), 0);
        }
    }
}

TEST_F(MessageManagerTest, DomainLabelResolvesOnAWorker) {
    ResetWorld();
    InstallUI();
    MessageManager::SetpingDomainLabel("vorthane");
    Network::NetSettings::SetPlatormIp("login.vorthane.example");
    // Two addresses come back for the expected host, and the centre has to ping the first of them.
    // Any other host gets none.
    Network::HostLookup::SetResolver([](const std::string& host, std::string&) {
        return host == "login.vorthane.example" ? std::vector<std::string>{"10.0.0.7", "10.0.0.8"}
                                                : std::vector<std::string>{};
    });
    std::vector<std::string> pinged;
    engine::Ping::SetProbe([&](const std::string& ip, int) {
        pinged.push_back(ip);
        return 5;
    });
    root = engine::GameObject::Create("UI Root");
    mm = MakeCentre();
    // The lookup finishes on another thread in its own time, so stepping frames alone might not be
    // enough. The short sleep gives that thread a chance to run, and 200 rounds bound the wait.
    for (int i = 0; i < 200 && pinged.empty(); ++i) {
        Engine::Step(0.02f);
        if (pinged.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Removed before the assertion, which would leave the test at once on failure and keep the
    // resolver installed.
    Network::HostLookup::SetResolver(nullptr);
    ASSERT_EQ(pinged, std::vector<std::string>{"10.0.0.7"});
    EXPECT_EQ(mm->curIP(), "10.0.0.7");
}

TEST_F(MessageManagerTest, DisablingDestroysHintsOnly) {
    Engine::Step(0.02f);
    mm->CommonHint("queued");
    mm->SpecailHint("special", 0.0f);
    mm->showTip("tip", engine::Color::white(), 10.0f);
    mm->ShowFlyText("fly", engine::Color::white(), {});
    mm->ShowNetworkBlock(2.0f);
    // Disabling empties both hint lists at once, without a frame. Tips, fly texts and the overlay
    // must survive it.
    mm->SetEnabled(false);
    EXPECT_TRUE(mm->commonHints().empty());
    EXPECT_TRUE(mm->specialHints().empty());
    EXPECT_EQ(mm->messageCellList().size(), 1u);
    EXPECT_EQ(mm->flytextList().size(), 1u);
    EXPECT_TRUE(mm->NetBox->activeSelf());
}

TEST_F(MessageManagerTest, DeveloperKeys) {
    Engine::Step(0.02f);
    // Each key is down for exactly one stepped frame, so the counts of one below belong to a
    // single press.
    engine::Input::SetKey(engine::KeyCode::KeypadEnter, true);
    Engine::Step(0.02f);
    engine::Input::SetKey(engine::KeyCode::KeypadEnter, false);
    EXPECT_EQ(LinesWith("MessageManager: tip 虫儿飞~~~").size(), 1u);
    ASSERT_EQ(mm->messageCellList().size(), 1u);
    EXPECT_EQ(mm->messageCellList()[0].message.showTime, 3.0f);
    engine::Input::SetKey(engine::KeyCode::Space, true);
    Engine::Step(0.02f);
    engine::Input::SetKey(engine::KeyCode::Space, false);
    EXPECT_EQ(mm->commonHints().size(), 1u);
    EXPECT_EQ(mm->horseLampMessage->horseWaitingList.size(), 1u);
}

TEST_F(MessageManagerTest, EachWindowOperationAndTheReturnKey) {
    mm->ShowServerWarning("server says");
    EXPECT_EQ(mm->warningMessage->label->text(), "server says");
    EXPECT_TRUE(mm->warningMessage->gameObject()->activeSelf());
    mm->ShowAchieveComplete("medal");
    EXPECT_EQ(mm->AchieveShowMessage->label->text(), "medal");
    EXPECT_TRUE(mm->AchieveShowMessage->gameObject()->activeSelf());
    Engine::Step(0.02f);
    engine::Input::SetKey(engine::KeyCode::Return, true);
    Engine::Step(0.02f);
    engine::Input::SetKey(engine::KeyCode::Return, false);
    ASSERT_EQ(mm->flytextList().size(), 1u);
    EXPECT_EQ(mm->flytextList()[0].label->color, engine::Color::red());
    EXPECT_EQ(mm->flytextList()[0].label->text(), "虫儿飞~~~");
}

// Three windows of 120 s game time follow one another: 240 frames of 0.5 s, 480 of 0.25 s, and 480
// of 0.5 s at half speed. The last counts 0.5 / 0.25 = 2 per frame, the real rate, where game time
// alone would give 4.
TEST_F(MessageManagerTest, EachFrameRateWindowStartsAfreshAndCountsTheTimeScale) {
    std::vector<float> reports;
    Network::NetworkHost::Host().ReportFPStDetail = [&](float fps) { reports.push_back(fps); };
    for (int i = 0; i < 240; ++i) {
        Engine::Step(0.5f);
    }
    for (int i = 0; i < 480; ++i) {
        Engine::Step(0.25f);
    }
    // At half speed a 0.5 s frame is 0.25 s of game time: time scale over frame time is 2.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 480; ++i) {
        Engine::Step(0.5f);
    }
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(reports[0], 2.0f);
    // An average carried over from the first window would come out below 4.
    EXPECT_FLOAT_EQ(reports[1], 4.0f) << "the second window knows nothing of the first";
    EXPECT_FLOAT_EQ(reports[2], 2.0f);
}

TEST_F(MessageManagerTest, OnlyAHostWithTheDomainLabelAndADotIsLookedUp) {
    ResetWorld();
    InstallUI();
    MessageManager::SetpingDomainLabel("vorthane");
    // Contains the label but no dot, so it goes to the ping unchanged. The resolver just counts
    // calls, and the count has to stay at zero.
    Network::NetSettings::SetPlatormIp("myvorthane");
    int lookups = 0;
    Network::HostLookup::SetResolver([&](const std::string&, std::string&) {
        ++lookups;
        return std::vector<std::string>{"10.0.0.9"};
    });
    std::vector<std::string> pinged;
    engine::Ping::SetProbe([&](const std::string& ip, int) {
        pinged.push_back(ip);
        return 5;
    });
    root = engine::GameObject::Create("UI Root");
    mm = MakeCentre();
    Run(0.2f);
    Network::HostLookup::SetResolver(nullptr);
    EXPECT_EQ(lookups, 0);
    ASSERT_FALSE(pinged.empty());
    EXPECT_EQ(pinged.front(), "myvorthane");
}

TEST_F(MessageManagerTest, TheTipSpacingIs27WhateverTheLayoutSays) {
    engine::GameObject* go = engine::GameObject::Create("another centre");
    // The object is inactive while the component is added and the height set to 40, so it is the
    // later activation that puts 27 back.
    go->SetActive(false);
    auto* other = go->AddComponent<MessageManager>();
    other->messageCellHeight = 40;
    go->SetActive(true);
    EXPECT_EQ(other->messageCellHeight, 27);
    engine::Object::DestroyImmediate(go);
}

TEST_F(MessageManagerTest, TheOverlayIndicatorFadesInFromItsStartAndTheQueueHolds256) {
    ui::TweenAlpha& wait = *mm->NetWait;
    mm->ShowNetworkBlock(1.5f);
    // Lets the indicator finish its fade first. Otherwise the check for a restart from 0 could
    // pass without any restart.
    Run(2.0f);
    ASSERT_NEAR(wait.tweenFactor(), 1.0f, 1e-6f);
    mm->CloseNetworkBlock();
    mm->ShowNetworkBlock(2.0f);
    EXPECT_TRUE(wait.enabled());
    EXPECT_EQ(wait.direction(), ui::UITweener::Direction::Forward);
    EXPECT_NEAR(wait.tweenFactor(), 0.0f, 1e-6f) << "from its start";
    Run(1.0f);
    EXPECT_NEAR(wait.tweenFactor(), 0.5f, 0.02f) << "over the time given";

    log::Capture capture;
    // No frame runs in this loop, so nothing leaves the queue and the 257th entry is the first to
    // exceed the default bound of 256.
    for (int i = 0; i < 257; ++i) {
        mm->AddSynWarming("w" + std::to_string(i));
    }
    EXPECT_EQ(capture.Count(log::Level::Error), 1u) << "the 257th is dropped";
}

// The real-name form, the OMRA notice and the anti-addiction message share the realNameSystem
// window, so its label shows which call took effect. While it is open the first two are ignored,
// and the third replaces the text.
TEST_F(MessageManagerTest, OnlyTheAntiAddictionNoticeOpensOverAnOpenBox) {
    mm->ShowMessageBox(
        "first", "", [] {}, "", [] {});
    mm->ShowMessageBox(
        "ok only", "", [] {});
    EXPECT_EQ(mm->boxMessage->labelMessgge->text(), "first") << "the OK-only form is not forced";
    mm->ShowRealNameSystem(
        "identity", "", [] {}, "Who");
    mm->ShowRealNameSystem(
        "again", "", [] {}, "Who");
    EXPECT_EQ(mm->realNameSystem->labelMessgge->text(), "identity") << "ignored while open";
    mm->ShowOMRANotice("notice", "", lua::Function(), "T");
    EXPECT_EQ(mm->realNameSystem->labelMessgge->text(), "identity") << "ignored while open";
    mm->ShowAntiAddictionMsg(
        "play time", "", [] {}, "Rest", true);
    EXPECT_EQ(mm->realNameSystem->labelMessgge->text(), "play time") << "forced over the open box";
    mm->CloseAntiAddictionMsg();
    EXPECT_FALSE(mm->realNameSystem->isOpen);
}

TEST_F(MessageManagerTest, AHintSitsAtScaleOneAndGoesWhenItsFadeEnds) {
    // Enlarges the template itself, to show that a copy's scale is set to one and not inherited.
    mm->commonHint->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    Engine::Step(0.02f);
    mm->CommonHint("alone");
    ASSERT_EQ(mm->commonHints().size(), 1u);
    EXPECT_EQ(mm->commonHints()[0]->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    Run(0.1f);
    EXPECT_TRUE(mm->commonHints()[0]->activeSelf());
    // A lone hint has divisor 1 and fades in 1.5 s, so 3 s is well past its end.
    Run(3.0f);
    EXPECT_TRUE(mm->commonHints().empty()) << "its fade's end removed it";
    mm->SpecailHint("special", 0.0f);
    Run(3.0f);
    EXPECT_TRUE(mm->specialHints().empty());
}

TEST_F(MessageManagerTest, HintsOnScreenSpeedUpWithALongerQueue) {
    Engine::Step(0.02f);
    mm->CommonHint("first");
    Engine::Step(0.02f); // starts with divisor 1
    engine::GameObject* first = mm->commonHints()[0].get();
    ASSERT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenScale>()->duration, 0.2f);
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenPosition>()->duration, 1.3f);
    // The move waits for the 0.2 s scaling, and 0.2 + 1.3 makes it end together with the 1.5 s
    // fade. Dividing the delay as well keeps the three tweens in step when they speed up.
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenPosition>()->delay, 0.2f);
    for (int i = 0; i < 11; ++i) {
        mm->CommonHint("more");
    }
    Run(0.3f); // the second starts with divisor 12 / 6
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenAlpha>()->duration, 0.75f) << "the first speeds up too";
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenScale>()->duration, 0.1f);
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenPosition>()->duration, 0.65f);
    EXPECT_FLOAT_EQ(first->GetComponent<ui::TweenPosition>()->delay, 0.1f);

    // Four may show at once; with no limit (0) every started hint stays.
    int maxShown = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Engine::Step(0.02f);
        maxShown = std::max(maxShown, ShownCount(mm->commonHints()));
    }
    EXPECT_EQ(maxShown, 4);
    // Clears the leftovers, so that the six new hints give a divisor of 6 / 6 = 1 and the gap
    // between starts is the full 0.2 s.
    mm->DestroyAllCommonHints();
    mm->maxCommonHintCount = 0;
    for (int i = 0; i < 6; ++i) {
        mm->CommonHint("unlimited");
    }
    Run(1.4f); // six starts 0.2 s apart, before the first one's 1.5 s fade ends
    EXPECT_EQ(ShownCount(mm->commonHints()), 6);
}

TEST_F(MessageManagerTest, SpecialHintsTipsAndFlyTextsShowThemselves) {
    mm->commonHint->SetActive(false); // a template waiting in the layout
    mm->SpecailHint("now", 0.0f);
    ASSERT_EQ(mm->specialHints().size(), 1u);
    EXPECT_TRUE(mm->specialHints()[0]->activeSelf());
    mm->showTip("green", engine::Color::green(), 1.0f);
    EXPECT_EQ(mm->messageCellList()[0].label->color, engine::Color::green());
    mm->ShowFlyText("fly", engine::Color::white(), {});
    ASSERT_FALSE(mm->flytextList()[0].gameObject->activeSelf());
    Engine::Step(0.02f);
    EXPECT_TRUE(mm->flytextList()[0].gameObject->activeSelf()) << "its turn came";
    // Holds its own Ref, since the list entry vanishes with the batch and could not show whether
    // the object was destroyed too.
    const engine::Ref<engine::GameObject> fly = mm->flytextList()[0].gameObject;
    Run(5.1f);
    EXPECT_TRUE(mm->flytextList().empty());
    EXPECT_FALSE(fly) << "the batch's objects are destroyed with it";
}

// The template node is both inactive and scaled by two, and a copy would take over both. The
// checks follow the call without a frame between, so SpecailHint itself has to activate the copy
// and set its scale.
TEST_F(MessageManagerTest, AHintFromAWaitingScaledTemplateShowsAtScaleOne) {
    engine::TemplateNode node;
    node.name = "waitingHint";
    node.active = false;
    node.localScale = {2.0f, 2.0f, 2.0f};
    node.components = {engine::MakeComponent<ui::UIWidget>(), engine::MakeComponent<ui::TweenAlpha>(),
                       engine::MakeComponent<ui::TweenPosition>(), engine::MakeComponent<ui::TweenScale>()};
    engine::TemplateNode label;
    label.name = "Label";
    label.components = {engine::MakeComponent<ui::UILabel>()};
    node.children = {label};
    engine::MakeClonable(node);
    mm->commonHint = engine::Object::Instantiate(engine::Template(node), mm->transform());
    mm->SpecailHint("special", 0.0f);
    ASSERT_EQ(mm->specialHints().size(), 1u);
    EXPECT_TRUE(mm->specialHints()[0]->activeSelf()) << "shown at once";
    EXPECT_EQ(mm->specialHints()[0]->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

} // namespace
} // namespace vor::test
