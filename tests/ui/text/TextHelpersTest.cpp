// The label helpers: the word limit's cut, the fit into a label's box, the chain of typewriter
// labels, and the self-destroying "not open yet" notice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/media/Audio.h"
#include "platform/ui/TypewriterEffect.h"
#include "tests/ui/support/PoolFixture.h"
#include "ui/text/LabelWarp.h"
#include "ui/text/TypewriterContinue.h"
#include "ui/text/UITextEffect.h"
#include "ui/text/Utf16.h"
#include "ui/text/WordLimit.h"

namespace vor {
namespace {

class TextHelpersTest : public test::PoolFixture {
protected:
    ui::UILabel* MakeLabel(std::string_view text) {
        auto* label = engine::GameObject::Create("label")->AddComponent<ui::UILabel>();
        label->SetText(text);
        return label;
    }
    // A word limit of 6 set before it wakes, as a layout sets it.
    static void AddLimit(engine::GameObject* go) {
        go->SetActive(false);
        go->AddComponent<WordLimit>()->limitCount = 6;
        go->SetActive(true);
    }
};

TEST_F(TextHelpersTest, WordLimitCutsOnceAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"longer", "abcdefghij", "abcdef..."},
        {"exactly six", "abcdef", "abcdef"},
        {"an emoji at the cut", "abcde\xF0\x9F\x98\x80xyz", "abcde..."},           // 2 units would pass 6
        {"an emoji within", "abcd\xF0\x9F\x98\x80xyz", "abcd\xF0\x9F\x98\x80..."}, // exactly 6 units
        {"wide characters", "\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80",
         "\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::UILabel* label = MakeLabel(c.text);
        engine::GameObject* go = label->gameObject();
        AddLimit(go);
        for (int f = 1; f <= 10; ++f) {
            StepAt(f * 0.016);
        }
        EXPECT_EQ(label->text(), c.shown);
        engine::Object::DestroyImmediate(go);
    }
    ui::UILabel* label = MakeLabel("");
    AddLimit(label->gameObject());
    label->SetText("0123456789");
    for (int f = 1; f <= 5; ++f) {
        StepAt(f * 0.016);
    }
    EXPECT_EQ(label->text(), "012345..."); // cut within five frames, and not cut again
    const int fills = label->fillCount();
    StepAt(1.0);
    EXPECT_EQ(label->text(), "012345...");
    EXPECT_EQ(label->fillCount(), fills);
    EXPECT_EQ(text::Utf16Length("a\xF0\x9F\x98\x80"), 3);
}

TEST_F(TextHelpersTest, LabelWarpFitsTheTextIntoTheBox) {
    struct Case {
        std::string text;
        int width, height;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"abc def", 40, 40, "abc\ndef"},        // fits, with the wrap's break
        {"abc def ghi", 40, 40, "abc\ndef..."}, // two lines fit ("abc\ndef "); its last character goes
        {"ab", 100, 20, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui::UILabel* label = MakeLabel(c.text);
        label->overflowMethod = ui::UILabel::Overflow::ClampContent;
        label->SetWidth(c.width);
        label->SetHeight(c.height);
        label->gameObject()->AddComponent<LabelWarp>();
        StepAt(0.016);
        EXPECT_EQ(label->text(), c.shown);
        engine::Object::DestroyImmediate(label->gameObject());
    }
}

// One label of a chain: label, typewriter, sound, cursor child, and the link.
TypewriterContinue* ChainLink(std::string_view text, engine::GameObject* next, bool active) {
    engine::GameObject* go = engine::GameObject::Create("typed");
    go->SetActive(false);
    go->AddComponent<ui::UILabel>()->SetText(text);
    go->AddComponent<ui::TypewriterEffect>();
    go->AddComponent<engine::AudioSource>();
    engine::GameObject::Create("cursor", go->transform())->SetActive(false);
    auto* link = go->AddComponent<TypewriterContinue>();
    link->nextLabel = next;
    link->charsPerSecond = 10;
    link->delayNext = 0.2f;
    go->SetActive(active);
    return link;
}

TEST_F(TextHelpersTest, TypewriterChainWaitsAtLeastASecondThenWakesTheNext) {
    TypewriterContinue* third = ChainLink("third", nullptr, false);
    TypewriterContinue* second = ChainLink("second", third->gameObject(), false);
    TypewriterContinue* first = ChainLink("one", second->gameObject(), true);
    double t = 0.0;
    auto run = [&](double seconds) {
        for (double end = t + seconds; t < end - 1e-9;) {
            t += 0.05;
            StepAt(t, 0.05f);
        }
    };
    run(0.4); // "one" typed at 10 a second
    EXPECT_EQ(first->mLabel->text(), "one");
    run(0.8);
    EXPECT_TRUE(first->_mCursor->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf()); // 0.2 asked, 1 s kept
    run(0.4);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(first->_mCursor->activeSelf());
    EXPECT_FALSE(first->enabled());
    run(0.1);
    EXPECT_NE(second->mLabel->text(), "second"); // typing from its first character

    run(3.0);
    ASSERT_TRUE(third->gameObject()->activeSelf());
    first->ResetToPlay();
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_FALSE(third->gameObject()->activeSelf());
    EXPECT_EQ(third->mLabel->text(), "third");
    EXPECT_TRUE(first->enabled());
    EXPECT_TRUE(first->mTypewriterEffect->isActive());
    run(1.7);
    second->gameObject()->SetActive(true); // each wakes to type its whole text once more
    EXPECT_TRUE(second->mTypewriterEffect->isActive());
    run(1.0);
    EXPECT_EQ(second->mLabel->text(), "second");
}

TEST_F(TextHelpersTest, TheNotOpenNoticeFadesAndGoesAfterFiveSeconds) {
    engine::GameObject* go = engine::GameObject::Create("notice");
    engine::Ref<engine::GameObject> alive(go);
    auto* effect = go->AddComponent<Common::UITextEffect>();
    EXPECT_EQ(effect->content, "此功能尚未开放");
    EXPECT_EQ(effect->height, 120.0f);
    EXPECT_EQ(effect->style.fontSize, 64);
    EXPECT_EQ(effect->style.alignment, ui::UILabel::Alignment::Center);
    double t = 0.0;
    for (int f = 0; f < 49; ++f) {
        StepAt(t += 0.1, 0.1f);
    }
    ASSERT_TRUE(alive);
    EXPECT_LT(effect->myColor.a, 0.0f);
    StepAt(t += 0.2, 0.2f);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace vor
