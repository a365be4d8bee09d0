// Emoji keys: the library's lookups, and the symbol label placing one emoji quad over each
// known key of its text while the key's own characters turn transparent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/support/EmojiFixture.h"
#include "ui/text/EmojiLibaray.h"
#include "ui/text/UISymbolLabel.h"

namespace vor {
namespace {

// Lookups are case-sensitive and include the brackets. A key added twice is kept twice, so three
// additions give a list of three in the order they were made.
TEST(EmojiLibarayTest, KeysAreMatchedExactlyAndKeptInOrder) {
    Manager::EmojiLibaray library;
    for (const char* key : {"[smile]", "[cry]", "[smile]"}) {
        Manager::EmojiData record = library.CreateNewEmojiData();
        record.IconKey = key;
        library.AddEmojiData(record);
    }
    EXPECT_TRUE(library.ExistEmojiByKey("[smile]"));
    EXPECT_FALSE(library.ExistEmojiByKey("[Smile]"));
    EXPECT_FALSE(library.ExistEmojiByKey("smile"));
    ASSERT_EQ(library.listEmoji().size(), 3u);
    EXPECT_EQ(library.listEmoji()[1].IconKey, "[cry]");
}

// Two child labels lie over each other: text draws the words and symbol draws the emoji found in
// them. SetText on the component sets both strings, but the emoji are moved into place when the
// labels build their geometry, so corners can be read only after that.
class UISymbolLabelTest : public test::EmojiFixture {
protected:
    void SetUp() override {
        EmojiFixture::SetUp();
        UseKeys({"[smile]", "[cry]"});
        engine::GameObject* go = engine::GameObject::Create("symbols");
        text = engine::GameObject::Create("textLabel", go->transform())->AddComponent<ui::UILabel>();
        symbol = engine::GameObject::Create("symbolLabel", go->transform())->AddComponent<ui::UILabel>();
        auto font = std::make_shared<ui::UIFont>();
        // As font symbols, each key prints as a single quad in the symbol label, so quad k there
        // belongs to the emoji at place k.
        font->symbols = {"[smile]", "[cry]"};
        label = go->AddComponent<UISymbolLabel>();
        label->uifont = font;
        // Runs once the children, the component and its font are in place, since it carries the
        // component's settings into both labels.
        label->UpdateLabelSetting();
    }
    // Text goes first so that its quads exist when the emoji are placed over them.
    void Fill() {
        text->UpdateGeometry();
        symbol->UpdateGeometry();
    }
    // A quad is four vertices in a row, so corner 3 of quad 2 is vertex 11. Corner 0 is on the
    // left edge and corner 3 on the right, which lets their x difference serve as a width.
    engine::Vector3 TextCorner(int quad, int corner) const { return (*text->geometry.verts)[quad * 4 + corner]; }
    engine::Vector3 SymbolCorner(int quad, int corner) const { return (*symbol->geometry.verts)[quad * 4 + corner]; }
    // A quad counts only when all four corners have alpha 0, so a partly faded character does not
    // pass as hidden.
    int TransparentQuads() const {
        int n = 0;
        for (int q = 0; q < text->geometry.cols->size / 4; ++q) {
            bool clear = true; // every corner of the quad
            for (int v = 0; v < 4; ++v) {
                clear = clear && (*text->geometry.cols)[q * 4 + v].a == 0;
            }
            n += clear ? 1 : 0;
        }
        return n;
    }

    ui::UILabel* text = nullptr;
    ui::UILabel* symbol = nullptr;
    UISymbolLabel* label = nullptr;
};

TEST_F(UISymbolLabelTest, BothLabelsTakeTheirSettingsLaidOnTopOfEachOther) {
    using Overflow = ui::UILabel::Overflow;
    using Alignment = ui::UILabel::Alignment;
    EXPECT_EQ(text->fontSize, 26);
    EXPECT_EQ(symbol->fontSize, 26);
    EXPECT_EQ(text->width(), 400);
    EXPECT_EQ(text->depth, 10);
    EXPECT_EQ(symbol->depth, 11);
    EXPECT_EQ(text->overflowMethod, Overflow::ResizeHeight);
    EXPECT_EQ(text->alignment, Alignment::Left);
    EXPECT_EQ(symbol->bitmapFont, label->uifont);
    EXPECT_EQ(label->symbolOffsetY, -22);

    // These values are set on the labels directly. UpdateLabelSetting has to overwrite them with
    // white, the top-left pivot, a zero position and, for the symbol label, ResizeHeight, even
    // though the component itself asks for ClampContent.
    text->color = engine::Color::black();
    text->pivotOffset = {0.5f, 0.5f};
    text->transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    symbol->transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    symbol->overflowMethod = Overflow::ShrinkContent;
    label->font = "dynamic";
    label->spacingX = 2;
    label->spacingY = 3;
    label->symbolSize = 30;
    label->alignment = Alignment::Right;
    label->overflowMethod = Overflow::ClampContent;
    label->maxLine = 2;
    label->depth = 4;
    label->UpdateLabelSetting();
    for (ui::UILabel* l : {text, symbol}) {
        SCOPED_TRACE(l->gameObject()->name());
        EXPECT_EQ(l->spacingX, 2);
        EXPECT_EQ(l->spacingY, 3);
        EXPECT_EQ(l->alignment, Alignment::Right);
        EXPECT_EQ(l->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(l->pivotOffset, (engine::Vector2{0.0f, 1.0f}));
    }
    EXPECT_EQ(text->trueTypeFont, "dynamic");
    EXPECT_EQ(text->overflowMethod, Overflow::ClampContent);
    EXPECT_EQ(text->height(), 26) << "clamped to one line of its size";
    EXPECT_EQ(text->maxLineCount, 2);
    EXPECT_EQ(text->depth, 4);
    EXPECT_EQ(text->color, engine::Color::white());
    EXPECT_EQ(symbol->fontSize, 30);
    EXPECT_EQ(symbol->overflowMethod, Overflow::ResizeHeight);
    EXPECT_EQ(symbol->depth, 5);
}

TEST_F(UISymbolLabelTest, AKnownKeyGetsItsEmojiCentredAboveIt) {
    label->SetText("hi [smile] there");
    EXPECT_EQ(symbol->text(), "[smile]");
    EXPECT_EQ(symbol->width(), text->width());
    EXPECT_EQ(symbol->height(), text->height());
    Fill();
    // Quads 2..8 are the key's seven characters (the space prints none).
    EXPECT_EQ(TransparentQuads(), 7);
    const engine::Vector3 key0 = TextCorner(2, 0);
    // Runs from the left edge of '[' to the right edge of ']'. Half of the width the emoji leaves
    // free is the shift: a key 91 wide with an emoji 31 wide would move it by 30.
    const float keyWidth = TextCorner(8, 3).x - key0.x;
    const float emojiWidth = SymbolCorner(0, 3).x - SymbolCorner(0, 0).x;
    EXPECT_EQ(SymbolCorner(0, 0).x, key0.x + (keyWidth - emojiWidth) * 0.5f);
    EXPECT_EQ(SymbolCorner(0, 0).y, key0.y - 22.0f);
}

TEST_F(UISymbolLabelTest, TheTextLabelsFillPlacesTheEmojiToo) {
    label->SetText("hi [smile] there");
    symbol->UpdateGeometry(); // the text has no quads yet: nothing placed
    // This fill alone has to place the emoji, so the result does not depend on which label is
    // filled first.
    text->UpdateGeometry();
    EXPECT_EQ(TransparentQuads(), 7);
    EXPECT_EQ(SymbolCorner(0, 0).y, TextCorner(2, 0).y - 22.0f);
}

TEST_F(UISymbolLabelTest, AKeyWithCapitalsIsNoKeyEvenWhenTheLibraryHasIt) {
    // The library knows both spellings, so the empty symbol text shows that capitals are ruled out
    // by the form of the key and not by a failed lookup.
    UseKeys({"[smile]", "[Smile]"});
    label->SetText("a [Smile] b");
    EXPECT_EQ(symbol->text(), "");
}

TEST_F(UISymbolLabelTest, SettingTheSameTextRefillsBothLabels) {
    label->SetText("hi [smile]");
    // Building the geometry clears the changed flags. Otherwise the flags left by the first
    // SetText could satisfy the last two checks.
    Fill();
    ASSERT_FALSE(text->isChanged());
    ASSERT_FALSE(symbol->isChanged());
    label->SetText("hi [smile]");
    EXPECT_TRUE(text->isChanged());
    EXPECT_TRUE(symbol->isChanged());
}

TEST_F(UISymbolLabelTest, TheTextLabelsPivotIsTakenOffTheEmoji) {
    text->pivotOffset = {1.0f, 0.0f}; // set after set-up: bottom-right
    label->SetText("hi [smile] there");
    Fill();
    const engine::Vector3 key0 = TextCorner(2, 0);
    const float dx = ((TextCorner(8, 3).x - key0.x) - (SymbolCorner(0, 3).x - SymbolCorner(0, 0).x)) * 0.5f;
    // With the pivot (0, 1) from set-up neither extra term is needed. With (1, 0) the full width
    // is added to x and the printed height is taken off y.
    EXPECT_EQ(SymbolCorner(0, 0).x, key0.x + dx + static_cast<float>(text->width()));
    EXPECT_EQ(SymbolCorner(0, 0).y, key0.y - 22.0f - text->printedSize().y);
}

TEST_F(UISymbolLabelTest, TheSymbolLabelTakesTheTextLabelsSize) {
    label->width = 100;
    label->UpdateLabelSetting();
    text->SetHeight(250);
    label->SetText("one [smile]");
    // Compared with the text label's own height and not with 250, because ResizeHeight lets that
    // label fit its height to the text.
    EXPECT_EQ(symbol->height(), text->height());
    EXPECT_EQ(symbol->width(), 100);
}

TEST_F(UISymbolLabelTest, WhichKeysBecomeEmoji) {
    struct Case {
        std::string text;
        std::string symbols;
        int transparent;
    };
    // In the third case five characters and seven make 12 hidden quads, while the '!' stays
    // visible.
    const std::vector<Case> cases = {
        {"a [Smile] b", "", 0}, // capitals: no key
        {"a [wink] b", "", 0},  // not in the library
        {"[cry][smile]!", "[cry][smile]", 12},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        EXPECT_EQ(symbol->text(), c.symbols);
        Fill();
        if (!c.text.empty()) {
            EXPECT_EQ(TransparentQuads(), c.transparent);
        } else {
            EXPECT_EQ(text->text(), "");
        }
    }
    // The second emoji goes to the second key.
    label->SetText("[cry][smile]!");
    Fill();
    // "[cry]" takes text quads 0 to 4, so the second key starts at quad 5.
    EXPECT_EQ(SymbolCorner(1, 0).y, TextCorner(5, 0).y - 22.0f);
}

TEST_F(UISymbolLabelTest, AKeyBrokenAcrossLinesIsNotCentred) {
    label->width = 100; // 7 narrow characters of 13 per line
    label->UpdateLabelSetting();
    label->SetText("abcd[smile]");
    Fill();
    // The first line holds "abcd[sm" and the second "ile]". With its ends on different lines the
    // key has no usable width, so the emoji keeps the left edge of the key's first quad.
    ASSERT_NE(TextCorner(4, 0).y, TextCorner(10, 3).y); // the key spans two lines
    EXPECT_EQ(SymbolCorner(0, 0).x, TextCorner(4, 0).x);
    EXPECT_EQ(SymbolCorner(0, 0).y, TextCorner(4, 0).y - 22.0f);
}

TEST_F(UISymbolLabelTest, TheKeysQuadsFollowTheCharactersThatPrintOneBeforeIt) {
    // The key's first quad comes after every character before it that prints one: a space, a
    // line break of the text or one put in by the wrap in place of a space print none, nor
    // does markup. Quads 4 to 10 are the key's after "ab cd".
    struct Case {
        const char* name;
        ui::UILabel::Overflow overflow;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"wrapped before the key at a space", ui::UILabel::Overflow::ShrinkContent, "ab cd [smile]"},
        {"a line break of the text", ui::UILabel::Overflow::ResizeHeight, "ab cd\n[smile]"},
        {"markup before the key", ui::UILabel::Overflow::ResizeHeight, "[ff0000]ab[-] cd [smile]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->width = 100; // 7 narrow characters of 13 per line
        label->overflowMethod = c.overflow;
        label->UpdateLabelSetting();
        // Two lines at size 26 need far less than 200, so ShrinkContent has no reason to reduce
        // the font.
        text->SetHeight(200);
        label->SetText(c.text);
        Fill();
        ASSERT_EQ(text->geometry.verts->size, 11 * 4);
        EXPECT_EQ(TransparentQuads(), 7);
        EXPECT_EQ((*text->geometry.cols)[4 * 4].a, 0);
        EXPECT_EQ(SymbolCorner(0, 0).y, TextCorner(4, 0).y - 22.0f);
    }

    // A key the wrap leaves out (past the last line) is no emoji.
    label->overflowMethod = ui::UILabel::Overflow::ClampContent;
    // One line holds seven characters, so "ab cd" fits and the key would start the second line.
    label->maxLine = 1;
    label->UpdateLabelSetting();
    label->SetText("ab cd [smile]");
    EXPECT_EQ(symbol->text(), "");
}

TEST_F(UISymbolLabelTest, UpdateLabelSettingRelaysTheSameTextWithNewSizes) {
    label->SetText("x [smile]");
    label->fontSize = 40;
    // No SetText follows: this call has to lay out the stored text again at the new size.
    label->UpdateLabelSetting();
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_EQ(label->text(), "x [smile]");
    Fill();
    EXPECT_EQ(TextCorner(1, 0).x, 40.0f); // "x" and the space are 20 wide each now
    EXPECT_EQ(TransparentQuads(), 7);
}

} // namespace
} // namespace vor
