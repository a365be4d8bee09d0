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
    for (const auto& [tag, name] : names) {
        EXPECT_EQ(H::GetTag(tag), name);
        EXPECT_EQ(H::GetTag(name), tag) << name;
    }
    for (eTag unnamed : {eTag::SpriteID, eTag::Width, eTag::High, eTag::Name}) {
        EXPECT_EQ(H::GetTag(unnamed), "") << static_cast<int>(unnamed);
    }
}

TEST(UIHyperTextManagerTest, SpacesAndEasternText) {
    for (char32_t space : {U' ', U'\u200A', U'\u200B'}) {
        EXPECT_TRUE(H::IsSpace(space)) << static_cast<int>(space);
    }
    EXPECT_FALSE(H::IsSpace(U'\u2009'));
    EXPECT_TRUE(H::IsEastern("ab\u3000"));
    EXPECT_FALSE(H::IsEastern("ab\u2fff"));
}

TEST(UIHyperTextManagerTest, ImageSymbols) {
    struct Case {
        std::string text;
        bool image;
        eTag tag;
        std::string value;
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
        std::size_t pos = 0;
        ImageInLabelStruct image;
        EXPECT_EQ(H::ParseImage(c.text, pos, &image), c.image);
        EXPECT_EQ(pos, c.end);
        if (c.image) {
            EXPECT_EQ(image.tag, c.tag);
            EXPECT_EQ(image.tagValue, c.value);
        }
    }
}

TEST(UIHyperTextManagerTest, ImageSizesAndPlaceholders) {
    struct Case {
        std::string text;
        float spaceWidth, imageHeight;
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
        EXPECT_EQ(H::ParseSymbol(c.text, pos, c.spaceWidth, c.imageHeight, symbol, &image), c.symbolWidth);
        EXPECT_EQ(symbol, std::string(c.spaces, ' '));
        EXPECT_EQ(image.width(), c.width); // not sized at all without a space width
        EXPECT_EQ(image.height(), c.height);
    }
    ImageInLabelStruct clamp;
    clamp.SetWidth(100.0f);
    clamp.SetHeight(-1.0f);
    EXPECT_EQ(clamp.width(), 42.0f);
    EXPECT_EQ(clamp.height(), 0.0f);
}

TEST(UIHyperTextManagerTest, LinkTargets) {
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=i:5]"), std::optional<std::string>("i:5"));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[b]"), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl(""), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[color=ff]"), std::nullopt);
    EXPECT_EQ(H::GetLinkOfMakeUrl("[urlx:1234]"), std::nullopt);
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=i:55"), std::nullopt);
    // Seven characters are too few however many bytes they take; eight are enough.
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=\u00e9]"), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=\u4e2d]"), std::optional<std::string>(""));
    EXPECT_EQ(H::GetLinkOfMakeUrl("[url=\u4e2d\u6587]"), std::optional<std::string>("\u4e2d\u6587"));

    struct Case {
        std::string link;
        eTag tag;
        std::string value;
        std::optional<H::Pairs> pairs;
    };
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
    EXPECT_EQ(H::UnMakeChatText(""), std::nullopt);
}

class HyperTextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        ui::NGUIText::Reset();
        label = engine::GameObject::Create("l")->AddComponent<ui::UILabel>();
        label->fontSize = 20; // narrow glyphs 10 wide
        label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
        label->SetWidth(200);
        label->pivotOffset = {0.0f, 1.0f};
    }
    void TearDown() override { engine::Engine::Reset(); }
    ui::UILabel* label = nullptr;
};

TEST_F(HyperTextLayoutTest, ImagesBecomeSpacesAndAreLocatedOnTheirRow) {
    const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("ab[m:1]cd", label, 6, 0, 0);
    EXPECT_EQ(r.sourceText, "ab[m:1]cd");
    EXPECT_EQ(r.convertText, "ab    cd");
    EXPECT_EQ(r.rowWidths, std::vector<float>{64});
    EXPECT_EQ(r.maxRowWidth, 64.0f);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].tag, eTag::MoneyType);
    EXPECT_EQ(r.images[0].row, 0);
    EXPECT_EQ(r.images[0].localPos.x, 32.0f); // the placeholder's centre
    EXPECT_EQ(r.images[0].localPos.y, -9.0f); // top pivot: -(L - s) + h / 2
    EXPECT_EQ(r.tailPos, (engine::Vector2{64.0f, 0.0f}));
}

TEST_F(HyperTextLayoutTest, WrappedRowsAndAnEmptyText) {
    label->SetWidth(60);
    const LabelWitchImageStruct r = H::Instance().CalculatePrintedSize("abc def [f:1]", label, 6, 0, 0);
    EXPECT_EQ(r.sourceText, "abc\ndef\n[f:1]");
    EXPECT_EQ(r.rowWidths.size(), 3u);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].row, 2);
    EXPECT_EQ(r.images[0].tag, eTag::Face);

    const LabelWitchImageStruct none = H::Instance().CalculatePrintedSize("", label, 6, 0, 0);
    EXPECT_TRUE(none.sourceText.empty() && none.rowWidths.empty() && none.images.empty());
    EXPECT_TRUE(H::Instance().CalculatePrintedSize("x", nullptr, 6, 0, 0).convertText.empty());
}

} // namespace
} // namespace vor::Manager
