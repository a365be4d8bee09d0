// The input filter: emoji and invalid bytes out, basic-plane scripts kept, the ends trimmed
// only when asked, pasted lines joined.

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "ui/input/FlitEmoji.h"

namespace vor {
namespace {

TEST(FlitEmojiTest, Filter) {
    struct Case {
        std::string in;
        bool emoji, blank, lineFeed;
        std::string out;
    } cases[] = {
        {"ok😀fine", true, false, true, "okfine"},
        {"舰队 Fleet é ✓", true, false, true, "舰队 Fleet é ✓"},
        {"a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "b",
         true, false, true, "ab"}, // emoji with a skin tone
        {"bad\xFF\xC0\x80\xED\xA0\x80"
         "bytes",
         true, false, true, "badbytes"},
        {"cut\xE4\xB8", true, false, true, "cut"},
        {"  spaced  ", true, false, true, "  spaced  "},
        {"  spaced  ", true, true, true, "spaced"},
        {"  x😀  ", false, true, true, "x😀"},
        {"end 😀", true, true, true, "end"}, // emoji go before the ends are trimmed
        {"two\nlines", true, false, false, "two\nlines"},
        {"\u3000全角\u3000", true, true, true, "全角"},
        {"line one\r\nline two", true, false, true, "line oneline two"},
        {"keep😀\n", false, false, false, "keep😀\n"},
        {"", true, true, true, ""},
        {"last\xEF\xBF\xBF", true, false, true, "last\xEF\xBF\xBF"}, // U+FFFF is still the basic plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlitEmoji::Filter(c.in, c.emoji, c.blank, c.lineFeed), c.out) << c.in;
    }
}

TEST(FlitEmojiTest, FiltersTheFieldEachFrame) {
    engine::Engine::Reset();
    engine::GameObject* go = engine::GameObject::Create("ChatInput");
    auto* input = go->AddComponent<ui::UIInput>();
    go->AddComponent<FlitEmoji>();
    input->SetValue("hi 👋\nthere ");
    engine::Engine::Step(0.02f);
    EXPECT_EQ(input->value(), "hi there ");
    engine::Engine::Reset();
}

} // namespace
} // namespace vor
