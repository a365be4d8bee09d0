// The label helpers: the word limit's cut, the fit into a label's box, the chain of typewriter
// labels, and the self-destroying "not open yet" notice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Screen.h"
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
        // On an active object AddComponent would wake the limit before limitCount is assigned, and
        // the limit cuts as soon as it wakes.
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
        // Ten frames in a row include two whose count divides by 5, so the limit looks again at a
        // text it has already cut.
        for (int f = 1; f <= 10; ++f) {
            StepAt(f * 0.016);
        }
        EXPECT_EQ(label->text(), c.shown);
        // Removed at once, so the frames of the next case run without this label.
        engine::Object::DestroyImmediate(go);
    }
    // The label is empty when the limit wakes, so there is nothing to cut yet. The longer text set
    // afterwards has to be caught by a later frame.
    ui::UILabel* label = MakeLabel("");
    AddLimit(label->gameObject());
    label->SetText("0123456789");
    for (int f = 1; f <= 5; ++f) {
        StepAt(f * 0.016);
    }
    EXPECT_EQ(label->text(), "012345..."); // cut within five frames, and not cut again
    // Cutting "012345..." at 6 again would give the same string, so the text alone cannot show a
    // second cut. The fill count is compared as well.
    const int fills = label->fillCount();
    StepAt(1.0);
    EXPECT_EQ(label->text(), "012345...");
    EXPECT_EQ(label->fillCount(), fills);
    // The letter is one unit and the emoji a surrogate pair of two, so the length is 3 although
    // the string takes five bytes in UTF-8.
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
        // One frame is enough: the fitted text is read back from the label straight after it.
        StepAt(0.016);
        EXPECT_EQ(label->text(), c.shown);
        engine::Object::DestroyImmediate(label->gameObject());
    }
}

// One label of a chain: label, typewriter, sound, cursor child, and the link.
TypewriterContinue* ChainLink(std::string_view text, engine::GameObject* next, bool active) {
    engine::GameObject* go = engine::GameObject::Create("typed");
    // Kept off while it is put together, so the link wakes only when its label, typewriter, sound,
    // cursor child and settings are all in place.
    go->SetActive(false);
    go->AddComponent<ui::UILabel>()->SetText(text);
    go->AddComponent<ui::TypewriterEffect>();
    go->AddComponent<engine::AudioSource>();
    engine::GameObject::Create("cursor", go->transform())->SetActive(false);
    auto* link = go->AddComponent<TypewriterContinue>();
    link->nextLabel = next;
    link->charsPerSecond = 10;
    // Below the one-second minimum on purpose, so a test can tell the time asked for from the time
    // kept.
    link->delayNext = 0.2f;
    // Only the head of a chain is made active; the later links stay off until the link before
    // wakes them.
    go->SetActive(active);
    return link;
}

TEST_F(TextHelpersTest, TypewriterChainWaitsAtLeastASecondThenWakesTheNext) {
    // Built from the end backwards, because each link needs the object of the one that follows it.
    TypewriterContinue* third = ChainLink("third", nullptr, false);
    TypewriterContinue* second = ChainLink("second", third->gameObject(), false);
    TypewriterContinue* first = ChainLink("one", second->gameObject(), true);
    double t = 0.0;
    // Moves the real clock and the frame time together in steps of 0.05 s. `t` carries on between
    // calls, and the 1e-9 keeps rounding in the sum from adding a step: run(0.4) is eight frames.
    auto run = [&](double seconds) {
        for (double end = t + seconds; t < end - 1e-9;) {
            t += 0.05;
            StepAt(t, 0.05f);
        }
    };
    run(0.4); // "one" typed at 10 a second
    EXPECT_EQ(first->mLabel->text(), "one");
    // Now at 1.2 s. Three characters take about 0.3 s and the wait one second more, so the next
    // label is due at about 1.3 s: not yet here, but passed at 1.6 s.
    run(0.8);
    EXPECT_TRUE(first->_mCursor->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf()); // 0.2 asked, 1 s kept
    run(0.4);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(first->_mCursor->activeSelf());
    EXPECT_FALSE(first->enabled());
    run(0.1);
    EXPECT_NE(second->mLabel->text(), "second"); // typing from its first character

    // Six characters take about 0.6 s and the wait one second, so 3 s are plenty for the second
    // link to wake the third.
    run(3.0);
    ASSERT_TRUE(third->gameObject()->activeSelf());
    // Playing the head again reaches down the whole chain: both later links are switched off, and
    // the third has its full text back.
    first->ResetToPlay();
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_FALSE(third->gameObject()->activeSelf());
    EXPECT_EQ(third->mLabel->text(), "third");
    EXPECT_TRUE(first->enabled());
    EXPECT_TRUE(first->mTypewriterEffect->isActive());
    // The first link needs about 1.3 s of this, which leaves the second part way through its six
    // characters. The further second below lets it finish.
    run(1.7);
    second->gameObject()->SetActive(true); // each wakes to type its whole text once more
    EXPECT_TRUE(second->mTypewriterEffect->isActive());
    run(1.0);
    EXPECT_EQ(second->mLabel->text(), "second");
}

TEST_F(TextHelpersTest, ATypewriterLinkTypesWithItsSoundThenWaitsARealSecondWithItsCursor) {
    engine::GameObject* bare = engine::GameObject::Create("bare");
    // Left switched off: the object has none of the parts a link works with, and only the default
    // field values are read.
    bare->SetActive(false);
    auto* defaults = bare->AddComponent<TypewriterContinue>();
    EXPECT_EQ(defaults->charsPerSecond, 5);
    EXPECT_EQ(defaults->delayNext, 3.0f);

    TypewriterContinue* last = ChainLink("z", nullptr, false);
    engine::GameObject* go = engine::GameObject::Create("typed");
    go->SetActive(false);
    go->AddComponent<ui::UILabel>()->SetText("abcd");
    auto* effect = go->AddComponent<ui::TypewriterEffect>();
    auto* sound = go->AddComponent<engine::AudioSource>();
    engine::GameObject* cursor = engine::GameObject::Create("cursor", go->transform());
    cursor->SetActive(false);
    auto* link = go->AddComponent<TypewriterContinue>();
    link->nextLabel = last->gameObject();
    link->charsPerSecond = 10;
    link->delayNext = 0.2f;
    link->delayPlaySource = 0.3f;
    // The link keeps just the address, so the clip must live as long as the link can play it. The
    // address is also what identifies the played clip below.
    const engine::AudioClip newline;
    link->newlineClip = &newline;
    go->SetActive(true);
    EXPECT_EQ(sound->starts(), 1); // the typing sound, after its delay
    EXPECT_EQ(sound->lastDelay(), 0.3f);

    double t = 0.0;
    // The clock and the frame time advance by the same amount, so real and game time agree until
    // the time scale is changed.
    auto frame = [&](float dt) { StepAt(t += dt, dt); };
    frame(0.1f);
    EXPECT_EQ(effect->charsPerSecond, 10);
    EXPECT_EQ(link->mFullText, "abcd");
    while (effect->isActive()) { // typing: the sound plays on, no cursor, no waiting
        EXPECT_TRUE(sound->isPlaying());
        EXPECT_FALSE(cursor->activeSelf());
        // The wait is already raised from the 0.2 asked to one second, and it does not run down
        // while characters are still appearing.
        EXPECT_EQ(link->delayNextTimer, 1.0f);
        frame(0.25f); // quarter seconds, so the wait ends at zero exactly
    }
    // At half scale a frame of 0.25 s is only 0.125 s of game time. The timer still has to drop by
    // the full 0.25.
    engine::Time::SetTimeScale(0.5f); // the wait runs on real time, to zero included
    for (float before = link->delayNextTimer; before > 0.0f; before = link->delayNextTimer) {
        EXPECT_FALSE(sound->isPlaying());
        EXPECT_FALSE(last->gameObject()->activeSelf());
        frame(0.25f);
        // Exact comparison works because quarters have an exact binary form: 1.0, 0.75, 0.5, 0.25,
        // 0.
        EXPECT_EQ(link->delayNextTimer, before - 0.25f);
        // The frame that reaches zero hides the cursor again as it wakes the next label, so the
        // cursor is expected only while time is left.
        if (link->delayNextTimer > 0.0f) {
            EXPECT_TRUE(cursor->activeSelf());
        }
    }
    EXPECT_TRUE(last->gameObject()->activeSelf());
    EXPECT_FALSE(cursor->activeSelf());
    // An assertion rather than an expectation, since the next line reads the first element.
    ASSERT_EQ(sound->oneShots().size(), 1u);
    EXPECT_EQ(sound->oneShots()[0].clip, &newline);
    EXPECT_FALSE(link->enabled());
    engine::Time::SetTimeScale(1.0f);
    // Four seconds cover the single character and the one-second wait of the last link, which has
    // no next label to wake and just switches itself off.
    for (int f = 0; f < 40; ++f) {
        frame(0.1f);
    }
    EXPECT_FALSE(last->enabled()); // the end of the chain is done too

    // Played again while the next one is done and changed: everything back as at the start.
    last->mTypewriterEffect->charsPerSecond = 99;
    last->mTypewriterEffect->SetEnabled(false);
    last->mLabel->SetText("changed");
    last->_mCursor->SetActive(true);
    link->mTypewriterEffect->charsPerSecond = 99;
    cursor->SetActive(true);
    // One call on the first link has to undo the changes made to both links, including the text,
    // speed and cursor of the one after it.
    link->ResetToPlay();
    EXPECT_EQ(last->mLabel->text(), "z");
    EXPECT_EQ(last->mTypewriterEffect->charsPerSecond, 10);
    EXPECT_TRUE(last->mTypewriterEffect->enabled());
    EXPECT_EQ(last->delayNextTimer, 1.0f);
    EXPECT_FALSE(last->_mCursor->activeSelf());
    EXPECT_TRUE(last->enabled());
    EXPECT_EQ(effect->charsPerSecond, 10);
    EXPECT_EQ(link->delayNextTimer, 1.0f);
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_EQ(sound->starts(), 3); // switched on, then played again
    EXPECT_EQ(sound->lastDelay(), 0.3f);

    // Played again mid-typing: the typing first finishes, then starts over.
    int finished = 0;
    effect->onFinished.emplace_back([&finished] { ++finished; });
    frame(0.1f);
    // Four characters at 10 a second need about 0.4 s, so after one frame of 0.1 s the typing is
    // still under way.
    ASSERT_TRUE(effect->isActive());
    link->ResetToPlay();
    // The finish handler has run once although the effect is active again, so the old run was
    // ended before the new one began.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(effect->isActive());
}

TEST_F(TextHelpersTest, WordLimitCutsAtOnceWhenItWakesAndOnEveryFifthFrame) {
    ui::UILabel* label = MakeLabel("abcdefghij");
    AddLimit(label->gameObject());
    EXPECT_EQ(label->text(), "abcdef..."); // no frame yet
    // Then only frames whose count divides by 5 look again.
    while (engine::Time::frameCount() % 5 != 4) {
        StepAt(now + 0.016);
    }
    // The frame count now leaves 4 when divided by 5, for example 9, so the next step lands on 10
    // and looks at the text.
    label->SetText("0123456789");
    StepAt(now + 0.016); // frame count 5k
    EXPECT_EQ(label->text(), "012345...");
    label->SetText("abcdefghij");
    // These are the frames 5k + 1 to 5k + 4, which leave the long text alone; the step after the
    // loop is 5k + 5 and cuts it.
    for (int f = 0; f < 4; ++f) {
        StepAt(now + 0.016);
        EXPECT_EQ(label->text(), "abcdefghij");
    }
    StepAt(now + 0.016);
    EXPECT_EQ(label->text(), "abcdef...");
}

TEST_F(TextHelpersTest, LabelWarpUsesTheLabelsBoxWhateverItsOverflow) {
    // Both modes would let a label grow with its text. The result must still be the one a clamped
    // box of 40 by 40 gives.
    for (auto overflow : {ui::UILabel::Overflow::ResizeFreely, ui::UILabel::Overflow::ResizeHeight}) {
        SCOPED_TRACE(static_cast<int>(overflow));
        ui::UILabel* label = MakeLabel("abc def ghi");
        label->overflowMethod = overflow;
        label->SetWidth(40);
        label->SetHeight(40);
        label->gameObject()->AddComponent<LabelWarp>();
        StepAt(now + 0.016);
        EXPECT_EQ(label->text(), "abc\ndef...");
        engine::Object::DestroyImmediate(label->gameObject());
    }
}

TEST_F(TextHelpersTest, TheNotOpenNoticeFadesAndGoesAfterFiveSeconds) {
    engine::GameObject* go = engine::GameObject::Create("notice");
    // Turns false once the object is destroyed, so the end can be checked without touching `go` or
    // `effect` again.
    engine::Ref<engine::GameObject> alive(go);
    // Set before the component is added, because its width and position are taken from the screen
    // size.
    engine::Screen::SetResolution(800, 600);
    auto* effect = go->AddComponent<Common::UITextEffect>();
    EXPECT_EQ(effect->content, "此功能尚未开放");
    EXPECT_EQ(effect->width, 800.0f);
    EXPECT_EQ(effect->y, 240.0f); // 600 / 2 - 60
    EXPECT_EQ(effect->speed, 10);
    EXPECT_EQ(effect->myColor.r, 0.0f);
    EXPECT_EQ(effect->myColor.a, 1.0f);
    EXPECT_EQ(effect->height, 120.0f);
    EXPECT_EQ(effect->style.fontSize, 64);
    EXPECT_EQ(effect->style.alignment, ui::UILabel::Alignment::Center);
    double t = 0.0;
    StepAt(t += 0.1, 0.1f);
    EXPECT_FLOAT_EQ(effect->myColor.a, 0.9f); // by the frame time
    // With the frame above this makes 49 frames, or 4.9 s. The alpha has long passed zero, yet the
    // object is still there: its end depends on the time and not on the fade.
    for (int f = 1; f < 49; ++f) {
        StepAt(t += 0.1, 0.1f);
    }
    ASSERT_TRUE(alive);
    EXPECT_LT(effect->myColor.a, 0.0f);
    // Goes to 5.1 s, clearly past the limit, so rounding in the summed time cannot decide the
    // result.
    StepAt(t += 0.2, 0.2f);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace vor
