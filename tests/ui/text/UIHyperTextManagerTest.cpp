// The hyper-text markup: tag names, image symbols and their sizes, link targets, chat
// stripping and the layout of a text with images for a label.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/NGUIText.h"
#include "ui/text/UIHyperTextManager.h"

namespace vor::Manager {
namespace {

using H = UIHyperTextManager;

// GetTag is overloaded: a name gives its tag and a tag gives its name. Names are case-sensitive,
// and what is not known gives None or an empty string.
TEST(UIHyperTextManagerTest, TagNamesBothWays) {
    EXPECT_EQ(H::GetTag("funJump"), eTag::FunJump);
    EXPECT_EQ(H::GetTag("FunJump"), eTag::None);
    EXPECT_EQ(H::GetTag(""), eTag::None);
    EXPECT_EQ(H::GetTag(eTag::MoneyValue), "v");
    EXPECT_EQ(H::GetTag(eTag::SpriteID), "");
    EXPECT_EQ(H::GetTag(eTag::None), "");
    const std::vector<std::pair<eTag, std::string>> names = {
        {eTag::Http, "http"},        {eTag::Https, "https"},        {eTag::GlobalID, "g"},
        {eTag::ActorItemID, "a"},    {eTag::ItemID, "i"},           {eTag::RaidID, "r"},
        {eTag::GoodsID, "o"},        {eTag::FunJump, "funJump"},    {eTag::Grade, "d"},
        {eTag::MoneyType, "m"},      {eTag::MoneyValue, "v"},       {eTag::Face, "f"},
        {eTag::IconGradeItem, "t"},  {eTag::IconGradeRaid, "c"},    {eTag::CorpsId, "corpsId"},
        {eTag::CorpsName, "n"},
    };
    // Each pair is checked in both directions, so a name changed on one side alone shows up here.
    for (const auto& [tag, name] : names) {
        EXPECT_EQ(H::GetTag(tag), name);
        EXPECT_EQ(H::GetTag(name), tag) << name;
    }
    // These tags have no name in the markup. The empty string they give does not lead back to
    // them, since GetTag("") is None.
    for (eTag unnamed : {eTag::SpriteID, eTag::Width, eTag::High, eTag::Name}) {
        EXPECT_EQ(H::GetTag(unnamed), "") << static_cast<int>(unnamed);
    }
}

TEST(UIHyperTextManagerTest, SpacesAndEasternText) {
    for (char32_t space : {U' ', U'\u200A', U'\u200B'}) {
        EXPECT_TRUE(H::IsSpace(space)) << static_cast<int>(space);
    }
    // U+2009 lies directly below the accepted U+200A, so this pins the lower edge of the accepted
    // spaces.
    EXPECT_FALSE(H::IsSpace(U'\u2009'));
    // One such character after Latin letters is enough. U+3000 counts and U+2FFF, the one just
    // before it, does not.
    EXPECT_TRUE(H::IsEastern("ab\u3000"));
    EXPECT_FALSE(H::IsEastern("ab\u2fff"));
}

TEST(UIHyperTextManagerTest, ImageSymbols) {
    struct Case {
        std::string text;
        bool image;
        eTag tag;
        std::string value;
        // Where the position stands after the call: just behind the symbol when one was read,
        // unchanged at 0 when not.
        std::size_t end;
    };
    const std::vector<Case> cases = {
        {"[f:12]", true, eTag::Face, "12", 6}, {"[v:3]", false, eTag::None, "", 0}, // v is no image
        {"[f:12", true, eTag::Face, "", 3}, // unclosed: three characters, no value
        {"[f", false, eTag::None, "", 0},   // too short: nothing read past the end
        {"[x:1]", false, eTag::None, "", 0},   {"[m:1][f:2]", true, eTag::MoneyType, "1", 5},
        {"[f12]", false, eTag::None, "", 0}, {"[t:7]", true, eTag::IconGradeItem, "7", 5}, {"[c:8]", true, eTag::IconGradeRaid, "8", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The position is both input and output. For "[m:1][f:2]" it stops at 5, where a caller
        // can go on with the second symbol.
        std::size_t pos = 0;
        ImageInLabelStruct image;
        EXPECT_EQ(H::ParseImage(c.text, pos, &image), c.image);
        EXPECT_EQ(pos, c.end);
        // On failure only the result and the unmoved position are checked, not what the image
        // record holds.
        if (c.image) {
            EXPECT_EQ(image.tag, c.tag);
            EXPECT_EQ(image.tagValue, c.value);
        }
    }
}

TEST(UIHyperTextManagerTest, ImageSizesAndPlaceholders) {
    struct Case {
        std::string text;
        // `spaceWidth` is the width of one space of the placeholder. An `imageHeight` of 0 asks
        // for the default size of the image.
        float spaceWidth, imageHeight;
        // The image's own size and the width it takes up in the line differ, because the
        // placeholder is made of whole spaces: an image of 22 with spaces of 6 takes 4 × 6 = 24.
        float width, height, symbolWidth;
        std::size_t spaces;
    };
    const std::vector<Case> cases = {
        {"[m:1]", 6, 11, 11, 11, 12, 2}, // smaller than its default: scaled
        {"[m:1]", 6, 0, 22, 22, 24, 4},  // ceil(22 / 6) spaces
        {"[m:1]", 6, 23, 22, 22, 24, 4}, // not lower than its default: the default
        {"[f:1]", 6, 50, 42, 42, 42, 7}, // taller than its default: the default
        {"[t:1]", 0, 0, 0, 0, 0, 0},     // no space width: no placeholder, no size
        {"[t:1]", 6, 0, 22, 22, 24, 4},  // the graded icons are small too
        {"[c:1]", 6, 0, 22, 22, 24, 4},
        {"[f:1]", 7, 0, 42, 42, 42, 6},  // a face is large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.imageHeight));
        std::size_t pos = 0;
        std::string symbol;
        ImageInLabelStruct image;
        // Returns the width of the placeholder, not of the image. A face of 42 with spaces of 7
        // needs exactly 6 of them, so there the two are equal.
        EXPECT_EQ(H::ParseSymbol(c.text, pos, c.spaceWidth, c.imageHeight, symbol, &image), c.symbolWidth);
        // The symbol text is plain spaces, so a label that draws it leaves a gap where the image
        // goes.
        EXPECT_EQ(symbol, std::string(c.spaces, ' '));
        EXPECT_EQ(image.width(), c.width); // not sized at all without a space width
        EXPECT_EQ(image.height(), c.height);
    }
    // The setters keep both sizes in range: a width of 100 comes down to 42, the size of a face,
    // and a negative height comes up to 0.
    ImageInLabelStruct clamp;
    clamp.SetWidth(100.0f);
    clamp.SetHeight(-1.0f);
    EXPECT_EQ(clamp.width(), 42.0f);
    EXPECT_EQ(clamp.height(), 0.0f);
}

TEST(UIHyperTextManagerTest, LinkTargets) {
    // There are three kinds of result: the link, an empty string for a text too short to hold one,
    // and no value for a text long enough but not of the form [url=...].
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=i:5]"), std::optional<std::string>("i:5"));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[b]"), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl(""), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[color=ff]"), std::nullopt);
    EXPECT_EQ(H::GetLinkOfMakeUrl("[urlx:1234]"), std::nullopt);
    // Nine characters are long enough, but the closing bracket is missing, so there is no value.
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=i:55"), std::nullopt);
    // Seven characters are too few however many bytes they take; eight are enough.
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=\u00e9]"), std::optional<std::string>(""));
    // Seven characters but nine bytes in UTF-8, so a length counted in bytes would let this one
    // through.
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=\u4e2d]"), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=\u4e2d\u6587]"), std::optional<std::string>("\u4e2d\u6587"));

    struct Case {
        std::string link;
        eTag tag;
        // `tag` and `value` describe the first part of the link only, while `pairs` collects the
        // parts with a known tag and a value.
        std::string value;
        std::optional<H::Pairs> pairs;
    };
    // Parts are separated by commas. When a tag comes twice the first value stays, so
    // "i:1001,g:77,i:5" keeps 1001. An unknown first part leaves the tag at None even when later
    // parts give pairs. In "funJump:3:7," the value ends at the second colon, and the empty part
    // after the comma adds nothing.
    const std::vector<Case> cases = {
        {"i:1001,g:77,i:5", eTag::ItemID, "1001", H::Pairs{{eTag::ItemID, "1001"}, {eTag::GlobalID, "77"}}},
        {"x:1,i:2", eTag::None, "", H::Pairs{{eTag::ItemID, "2"}}},
        {"i,g:7", eTag::None, "", H::Pairs{{eTag::GlobalID, "7"}}}, // a tag without a value is no pair
        {"", eTag::None, "", std::nullopt},
        {"nothing", eTag::None, "", std::nullopt},
        {"funJump:3:7,", eTag::FunJump, "3", H::Pairs{{eTag::FunJump, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The outputs start with leftovers, so the cases without a link also show that the call
        // clears them. `pairs` then has no value at all, rather than being an empty collection.
        eTag tag = eTag::Http;
        std::string value = "old";
        std::optional<H::Pairs> pairs = H::Pairs{{eTag::Name, "old"}};
        H::UnMakeCustomLink(c.link, tag, value, pairs);
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(pairs, c.pairs);
    }
}

TEST(UIHyperTextManagerTest, ChatStrippingKeepsFacesAndLinkTexts) {
    // In the first case the colour tags and the money image go, while the face and the space
    // before it stay. Brackets that form no known markup are kept as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[ff0000]hi[-] [f:3][m:1]", "hi [f:3]"},
        {"[url=i:5][b]sword[/b][/url] for sale", "sword for sale"},
        {"a [ b [unknown] c", "a [ b [unknown] c"},
        {"[f:12", "[f:12"}, // an unclosed face: its three characters, then plain text
        {"[[[[[[[[", "[[[[[[[["},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(H::UnMakeChatText(in), std::optional<std::string>(out));
    }
    // An empty text gives no value, not an empty string.
    EXPECT_EQ(H::UnMakeChatText(""), std::nullopt);
}

// Wrapping over the shared text settings: narrow glyphs are half the font size, wide ones the
// whole size, and images cost their placeholder of 6-wide spaces.
TEST(UIHyperTextManagerTest, WrapBreaksLinesAtWordsAndStopsAtTheLineLimit) {
    struct Case {
        const char* name;
        std::string text;
        int regionWidth;
        // 0 means no limit on the number of lines.
        int maxLines = 0;
        float spacingX = 0.0f;
        int fontSize = 20;
        float spacingY = 0.0f;
        int regionHeight = 1000000;
        bool ok = true;
        std::string out;
    };
    // At font size 20 a narrow glyph is 10 wide, so a width of 40 takes four. With spacing 2 four
    // glyphs cost 48, too much for 47, so three stay. Two money images cost 2 × (24 + 2) = 52
    // against 51. Lines of 20.005 go 2.999 times into a height of 60 and still count as three. Two
    // wide glyphs and a space make 50, and a third wide one would make 70 against 60.
    const std::vector<Case> cases = {
        {"a region and a line of 1 are enough", "a", 1, 0, 0.0f, 1, 0.0f, 1, true, "a"},
        {"no width", "a", 0, 0, 0.0f, 20, 0.0f, 1000000, false, ""},
        {"empty text", "", 100, 0, 0.0f, 20, 0.0f, 1000000, false, ""},
        {"no room for a line", "a", 100, 0, 0.0f, 20, 0.0f, 10, false, ""},
        {"a line that nearly fits counts", "a\nb\nc", 100, 0, 0.0f, 20, 0.005f, 60, true, "a\nb\nc"},
        {"the maximum line count", "a\nb\nc", 100, 2, 0.0f, 20, 0.0f, 1000000, true, "a\nb\n"},
        {"a line break up to the limit", "a\nb", 100, 2, 0.0f, 20, 0.0f, 1000000, true, "a\nb"},
        {"a line break keeps its word and a full line", "aa\naaaa", 40, 0, 0.0f, 20, 0.0f, 1000000, true,
         "aa\naaaa"},
        {"an exact fit stays on its line", "aaaa", 40, 0, 0.0f, 20, 0.0f, 1000000, true, "aaaa"},
        {"a word moves whole, its space turns into the break", "aaa bbbb", 60, 0, 0.0f, 20, 0.0f, 1000000, true,
         "aaa\nbbbb"},
        {"the moved word takes its width along", "aa bbbbbb", 40, 0, 0.0f, 20, 0.0f, 1000000, true,
         "aa\nbbbb\nbb"},
        {"markup stays with its word", "aaa [b]bbbb", 60, 0, 0.0f, 20, 0.0f, 1000000, true, "aaa\n[b]bbbb"},
        {"markup costs nothing", "[b]aaaa[/b]", 40, 0, 0.0f, 20, 0.0f, 1000000, true, "[b]aaaa[/b]"},
        {"characters pay the spacing", "aaaa", 47, 0, 2.0f, 20, 0.0f, 1000000, true, "aaa\na"},
        {"images pay the spacing", "[m:1][m:1]", 51, 0, 2.0f, 20, 0.0f, 1000000, true, "[m:1]\n[m:1]"},
        {"an image ends its word", "aa[m:1]bbb", 60, 0, 0.0f, 20, 0.0f, 1000000, true, "aa[m:1]\nbbb"},
        {"a character without a glyph is left out", "a\tb", 100, 0, 0.0f, 20, 0.0f, 1000000, true, "ab"},
        {"a word alone on its line breaks at the character", "aaaaaa", 40, 2, 0.0f, 20, 0.0f, 1000000, true,
         "aaaa\naa"},
        {"the broken character starts the next line", "aaaaaaaaa", 40, 0, 0.0f, 20, 0.0f, 1000000, true,
         "aaaa\naaaa\na"},
        {"a break at a space drops it", "aaaa bbb", 40, 0, 0.0f, 20, 0.0f, 1000000, true, "aaaa\nbbb"},
        {"a space after a space breaks there", "aa  b", 30, 0, 0.0f, 20, 0.0f, 1000000, true, "aa\nb"},
        {"a moved word up to the limit", "aaa bbbb", 60, 2, 0.0f, 20, 0.0f, 1000000, true, "aaa\nbbbb"},
        {"the last line does not move a word", "aaa bbbb", 60, 1, 0.0f, 20, 0.0f, 1000000, true, "aaa bb"},
        {"a space that uses up the last line", "aaa b", 40, 1, 0.0f, 20, 0.0f, 1000000, true, "aaa"},
        {"eastern text breaks anywhere", "\u4e2d \u4e2d\u4e2d\u4e2d", 60, 0, 0.0f, 20, 0.0f, 1000000, true,
         "\u4e2d \u4e2d\n\u4e2d\u4e2d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WrapText reads its font and region from these shared settings, so each case starts from
        // a reset and then sets the values it needs.
        ui::NGUIText::Reset();
        ui::NGUIText::fontSize = c.fontSize;
        ui::NGUIText::spacingX = c.spacingX;
        ui::NGUIText::spacingY = c.spacingY;
        ui::NGUIText::regionWidth = c.regionWidth;
        ui::NGUIText::regionHeight = c.regionHeight;
        ui::NGUIText::maxLines = c.maxLines;
        // A leftover text, so the failing cases show that the output is emptied.
        std::string out = "old";
        // True does not mean that the whole text fitted: with two lines allowed "a\nb\nc" succeeds
        // and comes back as "a\nb\n".
        EXPECT_EQ(H::WrapText(c.text, 6.0f, out), c.ok);
        EXPECT_EQ(out, c.out);
    }
    // The settings are static, so the values of the last case would otherwise reach the tests that
    // follow.
    ui::NGUIText::Reset();
}

// Lays texts out for one real label. Tests change that label's settings and then read the returned
// record. The layout can change the label's overflow mode and width too, so a test that makes
// several calls sets again what it relies on.
class HyperTextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The label is created after the engine reset, so it belongs to the fresh scene.
        engine::Engine::Reset();
        ui::NGUIText::Reset();
        label = engine::GameObject::Create("l")->AddComponent<ui::UILabel>();
        label->fontSize = 20; // narrow glyphs 10 wide
        label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
        // Room for 20 narrow glyphs, so the short texts wrap only where a test narrows the label
        // or passes a resize width.
        label->SetWidth(200);
        // The pivot is the top left corner: image positions grow to the right, and downwards they
        // are negative.
        label->pivotOffset = {0.0f, 1.0f};
    }
    void TearDown() override { engine::Engine::Reset(); }
    ui::UILabel* label = nullptr;
};

TEST_F(HyperTextLayoutTest, ImagesBecomeSpacesAndAreLocatedOnTheirRow) {
    const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("ab[m:1]cd", label, 6, 0, 0);
    // The source text keeps the image symbol, while the converted text has the four spaces of its
    // placeholder instead.
    EXPECT_EQ(r.sourceText, "ab[m:1]cd");
    EXPECT_EQ(r.convertText, "ab    cd");
    // 20 for "ab", 4 × 6 = 24 for the placeholder and 20 for "cd".
    EXPECT_EQ(r.rowWidths, std::vector<float>{64});
    EXPECT_EQ(r.maxRowWidth, 64.0f);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].tag, eTag::MoneyType);
    EXPECT_EQ(r.images[0].row, 0);
    // 20 for "ab" and half of the placeholder's 24.
    EXPECT_EQ(r.images[0].localPos.x, 32.0f); // the placeholder's centre
    // With a line height of 20, no spacing and an image 22 high this is -20 + 11.
    EXPECT_EQ(r.images[0].localPos.y, -9.0f); // top pivot: -(L - s) + h / 2
    EXPECT_EQ(r.tailPos, (engine::Vector2{64.0f, 0.0f}));
}

TEST_F(HyperTextLayoutTest, WrappedRowsAndAnEmptyText) {
    label->SetWidth(60);
    const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("abc def [f:1]", label, 6, 0, 0);
    // "abc def" would be 70 wide against 60, so the second word moves down. "def " with the face
    // would be 40 + 42 = 82, so the face gets a row of its own. The spaces at both places turn
    // into line breaks.
    EXPECT_EQ(r.sourceText, "abc\ndef\n[f:1]");
    EXPECT_EQ(r.rowWidths.size(), 3u);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].row, 2);
    EXPECT_EQ(r.images[0].tag, eTag::Face);

    const LabelWitchImageStruct none = H::Instance().CalculatePrintedSize("", label, 6, 0, 0);
    EXPECT_TRUE(none.sourceText.empty() && none.rowWidths.empty() && none.images.empty());
    // Without a label the result is an empty record as well, so callers need not treat that case
    // apart.
    EXPECT_TRUE(H::Instance().CalculatePrintedSize("x", nullptr, 6, 0, 0).convertText.empty());
}

TEST_F(HyperTextLayoutTest, RowsEndBeforeTheirSpacingAndTheTailIsWhereTheTextEnds) {
    struct Case {
        const char* name;
        std::string text;
        int spacing;
        // Widths as the glyphs end. For "ab" with spacing 2 the row closed by a break is 2 × 12 =
        // 24, and the same two glyphs in the last row give 22.
        std::vector<float> rows;
        float maxRow;
        std::string convert;
        // Where further text would go on: x keeps the spacing after the last glyph, 24 where the
        // row is 22 wide, and y counts downwards as a positive number, 20 for the second row.
        engine::Vector2 tail;
    };
    const std::vector<Case> cases = {
        // A line break closes its row at its full width, the last row ends before its spacing.
        {"two rows", "ab\ncd", 2, {24, 22}, 24, "ab\ncd", {24, 20}},
        {"an empty last row", "ab\n", 2, {24, 0}, 24, "ab\n", {0, 20}},
        {"the widest row first", "abcd\nab", 0, {40, 20}, 40, "abcd\nab", {20, 20}},
        {"markup is kept and costs nothing", "[b]ab[/b]", 0, {20}, 20, "[b]ab[/b]", {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->spacingX = c.spacing;
        const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize(c.text, label, 6, 0, 0);
        EXPECT_EQ(r.rowWidths, c.rows);
        // The widest row need not be the last one, as "abcd\nab" shows with 40 against 20.
        EXPECT_EQ(r.maxRowWidth, c.maxRow);
        EXPECT_EQ(r.convertText, c.convert);
        EXPECT_EQ(r.tailPos, c.tail);
    }
    label->spacingX = 2; // the image's centre leaves out the spacing after it
    const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("ab[m:1]", label, 6, 0, 0);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].localPos.x, 36.0f); // 24 for "ab", then 24 + 2 for the image
}

TEST_F(HyperTextLayoutTest, TheLabelsSettingsAndTheResizeWidth) {
    // The label's own height does not cut the text.
    label->overflowMethod = ui::UILabel::Overflow::ShrinkContent;
    // One line of 20 is all this height holds, yet the three lines must come back whole.
    label->SetHeight(20);
    EXPECT_EQ(H::Instance().CalculatePrintedSize("a\nb\nc", label, 6, 0, 0).sourceText, "a\nb\nc");

    // A resize width is the width wrapped to; the label is left resizing freely.
    label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
    // The text is 90 wide and would fit the label's own 200 in one row. The break shows that the
    // 40 passed in is what counts.
    EXPECT_EQ(H::Instance().CalculatePrintedSize("aaaa aaaa", label, 6, 40, 0).sourceText, "aaaa\naaaa");
    EXPECT_EQ(label->overflowMethod, ui::UILabel::Overflow::ResizeFreely);
    // The width wrapped to is not written to the label in this case.
    EXPECT_EQ(label->width(), 200);

    // No space width: the font's space (10), so ceil(22 / 10) spaces.
    label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
    // The call before left the label resizing freely, so the mode is set again first. Three spaces
    // of 10 reserve 30 for the image of 22.
    EXPECT_EQ(H::Instance().CalculatePrintedSize("[m:1]", label, 0, 0, 0).convertText, "   ");

    // A font too small for a line wraps to nothing: an empty record.
    label->fontSize = 0;
    // A record with no rows at all, the same as for an empty text.
    const LabelWitchImageStruct none = H::Instance().CalculatePrintedSize("ab", label, 6, 0, 0);
    EXPECT_TRUE(none.rowWidths.empty() && none.convertText.empty() && none.sourceText.empty());
}

TEST_F(HyperTextLayoutTest, ACharacterWiderThanTheRowStartsARowAndGrowsTheLabel) {
    // 21-point glyphs are 10.5 wide, which rounds to 10: within a limit of 10.
    label->fontSize = 21;
    // The resize width is 10 and each glyph takes 10.5, so not even one fits a row. Each glyph is
    // then put behind a break of its own, which leaves the first row empty with width 0.
    LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("ab", label, 6, 10, 0);
    EXPECT_EQ(r.sourceText, "\na\nb");
    EXPECT_EQ(r.rowWidths, (std::vector<float>{0, 10.5f, 10.5f}));
    // The rounded width stayed within the limit, so the label is left resizing freely and keeps
    // its own width, unlike in the second half of this test.
    EXPECT_EQ(label->overflowMethod, ui::UILabel::Overflow::ResizeFreely);
    EXPECT_EQ(label->width(), 200);

    // A 40-point glyph with spacing 2 costs 22: past the resize width of 15, so the label resizes
    // its height at width 15 and the glyph starts a row of its own.
    label->fontSize = 40;
    label->spacingX = 2;
    label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
    // `r` is used again, but the call replaces the whole record, so nothing of the first layout
    // remains in it.
    r = H::Instance().CalculatePrintedSize("a", label, 6, 15, 0);
    EXPECT_EQ(r.sourceText, "\na");
    // Three rows come from a source text with a single break. The last is the glyph's 22 without
    // its spacing of 2, and the empty row before it has a negative width, so code that sums or
    // compares widths must expect one.
    EXPECT_EQ(r.rowWidths, (std::vector<float>{0, -2, 20}));
    // The tail keeps the spacing, so x is 22, and it lies two lines of 40 down.
    EXPECT_EQ(r.tailPos, (engine::Vector2{22, 80}));
    EXPECT_EQ(label->overflowMethod, ui::UILabel::Overflow::ResizeHeight);
    // Here the label itself is changed to the width passed in, from 200 to 15.
    EXPECT_EQ(label->width(), 15);
}

TEST_F(HyperTextLayoutTest, ImagesFollowTheRowsAlignmentAndTheLabelsPivot) {
    // Rows of 80 and 24; the image is the whole second row, centred at 12, 22 high; lines of 24
    // with a spacing of 4.
    using A = ui::UILabel::Alignment;
    struct Case {
        A alignment;
        engine::Vector2 pivot;
        engine::Vector2 at;
    };
    // Alignment moves a row within the widest row, not within the label's width of 200:
    // right-aligned, the image's centre goes to 80 - 24 + 12 = 68. The pivot is then taken off, x
    // by its share of 80 and y by its share of the two lines of 24.
    const std::vector<Case> cases = {
        {A::Left, {0.0f, 1.0f}, {12, -33}},   // top: -(1 × 24) - (24 - 4) + 11
        {A::Center, {0.0f, 0.0f}, {40, 35}},  // centred: + (80 - 24) / 2; bottom: 24 + 11
        {A::Right, {0.0f, 0.5f}, {68, 11}},   // right: 80 - (24 - 12); middle: 24 + 11 - 24 × 2 / 2
        {A::Left, {0.5f, 0.0f}, {-28, 35}},   // centre column: - 80 / 2
        {A::Right, {1.0f, 1.0f}, {-12, -33}}, // right column: -(80 - 68)
        {A::Center, {0.5f, 0.5f}, {0, 11}},
    };
    label->spacingY = 4;
    for (const Case& c : cases) {
        // Packs the alignment and both pivot parts into one number, so a failing case can be told
        // from the trace.
        SCOPED_TRACE(static_cast<int>(c.alignment) * 100 + c.pivot.x * 10 + c.pivot.y);
        label->alignment = c.alignment;
        label->pivotOffset = c.pivot;
        // The break is part of the text, so both rows are the same in each case and only the
        // image's position varies.
        const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("abcdefgh\n[m:1]", label, 6, 0, 0);
        EXPECT_EQ(r.rowWidths, (std::vector<float>{80, 24}));
        ASSERT_EQ(r.images.size(), 1u);
        EXPECT_EQ(r.images[0].row, 1);
        // For the last case the centred image is at x = 40, and half of 80 taken off gives 0; for
        // y, 24 + 11 - 24 gives 11.
        EXPECT_EQ(r.images[0].localPos, c.at);
    }
}

} // namespace
} // namespace vor::Manager
