// The face label: where each face's sprite goes, the placeholder that replaces its key, and
// the sprites reused, created and hidden from one text to the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/EmojiFixture.h"
#include "ui/text/EmojiLibaray.h"
#include "ui/text/UISuperLabel.h"

namespace vor {
namespace {

// The tests share one label at font size 20 and two known keys. SetText fills eList with one entry
// for each face found and rewrites the text, and faceSprites follows eList by index, so positions
// are read from eList and sprite state from faceSprites.
class UISuperLabelTest : public test::EmojiFixture {
protected:
    void SetUp() override {
        EmojiFixture::SetUp();
        UseKeys({"[01]", "[02]"});
        label = engine::GameObject::Create("faces")->AddComponent<UISuperLabel>();
        label->fontSize = 20; // narrow characters 10 wide
        label->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
        label->SetWidth(400);
    }
    // Counts active sprites and not list entries, since a sprite that is no longer needed is
    // hidden. An empty slot counts as not shown.
    int ShownSprites() const {
        int n = 0;
        for (const auto& s : label->faceSprites) {
            n += s && s->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    }
    static std::string Placeholder() { return "[ffffff00],,,,,,,,,[-]"; }

    UISuperLabel* label = nullptr;
};

TEST_F(UISuperLabelTest, FacesAreMeasuredWhereTheirKeyStarts) {
    struct Case {
        const char* name;
        int width;
        std::string text;
        std::vector<std::pair<float, float>> faces; // posX, posY
        std::string shown;
    };
    // With characters 10 wide, "hello" takes 50 and its face starts at 60. The sprite is 32 wide,
    // so it ends at 92 and still fits a width of 92. After "abcdefgh" it would run from 90 to 122,
    // so at width 100 it moves to x 0, one line of 32 lower: -27 - 32 = -59.
    const std::vector<Case> cases = {
        {"one face at the end", 400, "hello[01]", {{60, -27}}, "hello" + Placeholder()},
        {"a face ending on the width", 92, "hello[01]", {{60, -27}}, "hello" + Placeholder()},
        {"a face past the width", 100, "abcdefgh[01]", {{0, -59}}, "abcdefgh\n" + Placeholder()},
        {"two faces, the first broken",
         100,
         "abcdefgh[01][02]",
         {{0, -59}, {0, -91}},
         "abcdefgh\n" + Placeholder() + "\n" + Placeholder()},
        {"measured wrapped at the width", 100, "abcdefgh ijk[01]", {{0, -91}}, "abcdefgh ijk\n" + Placeholder()},
        {"an unknown key stays", 400, "a[03]", {}, "a[03]"},
        {"a bracket in the last three", 400, "ab[01", {}, "ab[01"},
    };
    // "abcdefgh ijk" wraps to two lines, so its face lands on the third, at -27 - 64 = -91. The
    // shown text keeps the space there, because only the break before the face is written into it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetWidth(c.width);
        label->SetText(c.text);
        ASSERT_EQ(label->eList.size(), c.faces.size());
        for (std::size_t k = 0; k < c.faces.size(); ++k) {
            EXPECT_EQ(label->eList[k].posX, c.faces[k].first) << k;
            EXPECT_EQ(label->eList[k].posY, c.faces[k].second) << k;
        }
        EXPECT_EQ(label->text(), c.shown);
    }
    EXPECT_EQ(label->spacingY, 4); // 32 - 20 - 8

    label->m_offsetXEmoji = 3.0f;
    label->SetWidth(400);
    label->SetText("hello[01]");
    ASSERT_EQ(label->eList.size(), 1u);
    EXPECT_EQ(label->eList[0].posX, 63.0f) << "shifted by the horizontal offset";
}

TEST_F(UISuperLabelTest, OnlyBothBracketsAndAClosingFourthCharacterMakeAFace) {
    UseKeys({"[01]", "[03)"});
    label->SetText("[01]"); // line spacing 4 for faces
    label->fontSize = 10;
    // The last text holds a known key, but its fourth character is ')', so no face is made. Having
    // both brackets is still enough to set the spacing, now 32 - 10 - 8 = 14.
    for (const char* text : {"a ] b", "a [ b", "x[03)]"}) {
        SCOPED_TRACE(text);
        label->SetText(text);
        EXPECT_TRUE(label->eList.empty());
        EXPECT_EQ(label->text(), text);
    }
    EXPECT_EQ(label->spacingY, 14) << "set again by the text with both brackets only";
    label->SetText("a ] b");
    // A new calculation at size 20 would bring the spacing back to 4, so 14 shows that these texts
    // skip it.
    label->fontSize = 20;
    for (const char* text : {"]x", "[x"}) {
        label->SetText(text);
        EXPECT_EQ(label->spacingY, 14) << "left alone without both brackets: " << text;
    }
}

TEST_F(UISuperLabelTest, SpritesAreReusedByPlaceAndHiddenWhenNotNeeded) {
    auto* atlas = engine::Object::Adopt(std::make_unique<ui::UIAtlas>("faces", std::vector<std::string>{"[01]"}));
    label->faceAtlas = atlas;
    label->SetText("[01] and [02]");
    ASSERT_EQ(label->faceSprites.size(), 2u);
    const ui::UISprite* first = label->faceSprites[0].get();
    EXPECT_EQ(first->spriteName, "[01]");
    EXPECT_EQ(first->depth, label->depth + 5);
    EXPECT_EQ(first->transform()->localPosition().x, label->eList[0].posX);
    EXPECT_EQ(first->transform()->localPosition().y, label->eList[0].posY);
    EXPECT_EQ(first->atlas(), atlas);
    EXPECT_EQ(first->pivotOffset, (engine::Vector2{0.0f, 0.0f})); // bottom-left
    EXPECT_EQ(first->width(), 32);
    EXPECT_EQ(first->height(), 32);

    // One face is left, so slot 0 is renamed in place and the other sprite is hidden.
    label->SetText("only [02]");
    EXPECT_EQ(label->faceSprites[0].get(), first); // reused
    EXPECT_EQ(first->spriteName, "[02]");
    EXPECT_EQ(ShownSprites(), 1);

    label->SetText("[01][02][01]");
    EXPECT_EQ(label->faceSprites.size(), 3u);
    EXPECT_EQ(ShownSprites(), 3);

    label->SetText("no faces here");
    EXPECT_TRUE(label->eList.empty());
    EXPECT_EQ(ShownSprites(), 0);
    EXPECT_EQ(label->text(), "no faces here");
}

} // namespace
} // namespace vor
