// The per-ship message channels as timelines: offers at given real times, then what the
// display reads back. Frames are 1/16 s so every time below is exact.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/ships/MsgController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"

namespace vor::test {
namespace {

using Logic::Fight::MsgController;

constexpr float kFrame = 0.0625f;

struct Offer {
    float t;
    char channel; // 'P'ush, 'Q'ueue (bubble), 'C'ommand
    std::string text;
};
struct Shown {
    float t;
    std::string push;
    std::string command;
};
struct Bubble {
    float t;
    std::string text;
    bool operator==(const Bubble&) const = default;
};
struct Timeline {
    const char* name;
    std::vector<Offer> offers;
    std::vector<Shown> shown;
    std::vector<Bubble> bubbles; // every hand-out up to the end
    float end;
    std::size_t capacity = 8;
};

void PrintTo(const Bubble& b, std::ostream* os) {
    *os << b.t << ":" << b.text;
}

class MsgControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Time::SetRealClock([this] { return m_now; });
    }
    void TearDown() override {
        MsgController::QueueCapacity() = 8;
        engine::Time::SetRealClock(nullptr);
        engine::Engine::Reset();
    }
    // Runs the timeline frame by frame: offers of the frame, the ship's refresh, then reads.
    void Run(const Timeline& tl) {
        SCOPED_TRACE(tl.name);
        MsgController::QueueCapacity() = tl.capacity;
        MsgController msg;
        std::vector<Bubble> bubbles;
        for (int frame = 1; frame * kFrame <= tl.end; ++frame) {
            const float t = frame * kFrame;
            m_now = t;
            engine::Engine::Step(kFrame);
            for (const Offer& o : tl.offers) {
                if (o.t != t) {
                    continue;
                }
                if (o.channel == 'P') {
                    msg.Push(o.text);
                } else if (o.channel == 'Q') {
                    msg.Queue(o.text);
                } else {
                    msg.Command(o.text);
                }
            }
            msg.Refresh();
            if (std::string b = msg.QueueWarning(); !b.empty()) {
                bubbles.push_back({t, b});
            }
            for (const Shown& s : tl.shown) {
                if (s.t == t) {
                    EXPECT_EQ(msg.PushWarning(), s.push) << "push at " << t;
                    EXPECT_EQ(msg.CommandMsg(), s.command) << "command at " << t;
                }
            }
        }
        EXPECT_EQ(bubbles, tl.bubbles);
    }
    double m_now = 0.0;
};

std::vector<Offer> Every(char channel, const std::string& text, float from, float to) {
    std::vector<Offer> offers;
    for (float t = from; t <= to; t += kFrame) {
        offers.push_back({t, channel, text});
    }
    return offers;
}

TEST_F(MsgControllerTest, ChannelsPaceTheirTexts) {
    const std::vector<Timeline> timelines = {
        {"nothing offered: empty, first check 3 s after creation", {}, {{2.9375f, "", ""}, {3.0f, "", ""}}, {}, 4.0f},
        // Accepted at 0.0625 and again at 3.125 (more than 3 s later): two showings, then none.
        {"the same push every frame",
         Every('P', "hull breach", kFrame, 4.0f),
         {{2.9375f, "", ""}, {3.0f, "hull breach", ""}, {8.9375f, "hull breach", ""}, {9.0f, "", ""}},
         {},
         12.0f},
        {"two pushes in one frame, 3 s apart",
         {{kFrame, 'P', "A"}, {kFrame, 'P', "B"}, {kFrame, 'P', ""}},
         {{3.0f, "A", ""}, {5.9375f, "A", ""}, {6.0f, "B", ""}, {8.9375f, "B", ""}, {9.0f, "", ""}},
         {},
         10.0f},
        {"the oldest waiting push gives way to the cap",
         {{kFrame, 'P', "A"}, {kFrame, 'P', "B"}, {kFrame, 'P', "C"}},
         {{3.0f, "B", ""}, {6.0f, "C", ""}, {9.0f, "", ""}},
         {},
         10.0f,
         2},
        // Repeats within 1.5 s of the last hand-out are dropped; hand-outs come 1.5 s apart.
        {"bubbles",
         {{kFrame, 'Q', "X"},
          {kFrame, 'Q', "X"},
          {kFrame, 'Q', "Y"},
          {kFrame, 'Q', "Z"},
          {6.5f, 'Q', "Z"},
          {6.5625f, 'Q', "Z"}},
         {},
         {{1.5625f, "X"}, {3.125f, "Y"}, {4.6875f, "Z"}, {6.5f, "Z"}},
         9.0f},
        // A repeat is ignored until the channel ran dry at a check (5.0), then accepted.
        {"commands",
         {{kFrame, 'C', "Charge"}, {1.0f, 'C', "Charge"}, {4.0f, 'C', "Charge"}, {5.5f, 'C', "Charge"}},
         {{2.9375f, "", ""},
          {3.0f, "", "Charge"},
          {4.9375f, "", "Charge"},
          {5.0f, "", ""},
          {5.4375f, "", ""},
          {5.5f, "", "Charge"},
          {7.4375f, "", "Charge"},
          {7.5f, "", ""}},
         {},
         8.0f},
    };
    for (const Timeline& tl : timelines) {
        Run(tl);
    }
}

} // namespace
} // namespace vor::test
