// The loading screen's picture library: rows checked as they come, the weighted draw within
// group and level, the one-shot battle groups, and the title's move text.
#include "shell/loading/LoadingPictureLibrary.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace vor::Manager {
namespace {

// Checks which rows the picture library accepts and which one it picks for a level. Tests add rows
// made by Row and pick through Draw, which pins the random source to one number so that the result
// can be worked out by hand. The library is a singleton and the random source is static, so the
// fixture clears the rows before and after a test and takes the source off at the end.
class LoadingPictureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        library().Clear();
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        library().Clear();
    }
    static LoadingPictureLibrary& library() { return LoadingPictureLibrary::Instance(); }
    // The default levels 1 to 99 include the level 10 that Draw uses, so a row takes part unless
    // the test narrows its range.
    static std::shared_ptr<LoadingPictureData> Row(int picture, int group, int weight, int minLevel = 1,
                                                   int maxLevel = 99) {
        auto row = std::make_shared<LoadingPictureData>();
        row->pictureId = picture;
        row->groupId = group;
        row->weights = weight;
        row->levelInterval = {minLevel, maxLevel};
        return row;
    }
    // The picture drawn with the random source giving `draw`; 0 for no row.
    static int Draw(uint32_t draw, int level = 10) {
        // The number is captured by value because the source stays installed after Draw returns,
        // until the next Draw or TearDown replaces it.
        engine::Random::SetSource([draw] { return draw; });
        const LoadingPictureData* row = library().GetLoadingData(level);
        return row != nullptr ? row->pictureId : 0;
    }
};

TEST_F(LoadingPictureLibraryTest, WeightsSplitTheDrawAndAWeightOfZeroIsNeverChosen) {
    // At level 10 group 1 has the weights 3, 0 and 1, a sum of 4: draws 0 to 2 fall to picture 101
    // and draw 3 to 102. Picture 200 is in another group and 300 starts at level 20, so neither
    // counts towards the sum.
    library().addLoadingPictureData(Row(101, 1, 3));
    library().addLoadingPictureData(Row(999, 1, 0));
    library().addLoadingPictureData(Row(102, 1, 1));
    library().addLoadingPictureData(Row(200, 2, 5));
    library().addLoadingPictureData(Row(300, 1, 4, 20, 30));
    const int expected[] = {101, 101, 101, 102};
    for (uint32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(Draw(r), expected[r]) << "draw " << r;
    }
    EXPECT_EQ(Draw(4), 101) << "the draw is taken modulo the sum of 4";
    // At level 20 picture 300 joins with weight 4 and the sum becomes 8, so draws 4 to 7 are its
    // share. At level 31 it is out again, the sum is back to 4, and draw 4 wraps round to 0, which
    // is 101.
    EXPECT_EQ(Draw(0, 20), 101);
    EXPECT_EQ(Draw(4, 20), 300) << "inclusive level bounds";
    EXPECT_EQ(Draw(4, 30), 300);
    EXPECT_EQ(Draw(4, 31), 101);

    library().Clear();
    library().addLoadingPictureData(Row(999, 1, 0));
    EXPECT_EQ(Draw(0), 0) << "the only row in range weighs 0";
}

TEST_F(LoadingPictureLibraryTest, WeightsPastThirtyTwoBitsLeaveTheLaterRowsOut) {
    log::Capture capture;
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    // The first row brings the sum to kMax - 10. Adding 102 would pass the limit, so that row
    // alone is skipped; 103 then brings the sum to exactly kMax. Picture 101 therefore owns draws
    // 0 to kMax - 11, and 103 begins at kMax - 10.
    library().addLoadingPictureData(Row(101, 1, kMax - 10));
    library().addLoadingPictureData(Row(102, 1, kMax));
    library().addLoadingPictureData(Row(103, 1, 10));
    EXPECT_EQ(Draw(0), 101);
    EXPECT_EQ(Draw(kMax - 11), 101);
    EXPECT_EQ(Draw(kMax - 10), 103) << "the row that would pass 32 bits draws nothing";
    EXPECT_TRUE(
        capture.Contains("LoadingPictureLibrary.GetLoadingData : picture 102 left out: the weights pass 2147483647"));
}

TEST_F(LoadingPictureLibraryTest, BattleGroupsAreConsumedOnce) {
    // One row per group, with the picture id equal to the group, so a drawn picture names the
    // group it came from whatever the random number is.
    for (int group : {1, 5, 7}) {
        library().addLoadingPictureData(Row(group, group, 1));
    }
    struct Case {
        int in, out;
        std::vector<int> groups;
    };
    // With 5 and 7 set, the first draw uses group 5, the second group 7, and the third is back to
    // group 1. With -1 the first draw falls to group 1, and the second still gives 7.
    const Case cases[] = {{5, 7, {5, 7, 1}}, {-1, 7, {1, 7, 1}}, {0, 0, {1, 1}}, {5, 0, {5, 1}}};
    for (const Case& c : cases) {
        library().SetBattleData(c.in, c.out);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            drawn.push_back(Draw(0));
        }
        EXPECT_EQ(drawn, c.groups) << c.in << "," << c.out;
    }
}

TEST_F(LoadingPictureLibraryTest, BadRowsAreRefused) {
    // A level range needs both of its bounds and the title position may not be negative. A refusal
    // is reported by the return value, for a null row as well, and must leave the list untouched.
    auto shortRange = Row(1, 1, 1);
    shortRange->levelInterval = {1};
    auto badAnchor = Row(2, 1, 1);
    badAnchor->titlePos = -1;
    EXPECT_FALSE(library().addLoadingPictureData(shortRange));
    EXPECT_FALSE(library().addLoadingPictureData(badAnchor));
    EXPECT_FALSE(library().addLoadingPictureData(nullptr));
    EXPECT_TRUE(library().listPicData().empty());
}

TEST_F(LoadingPictureLibraryTest, TheMoveTextAddsTwoNumbers) {
    struct Case {
        const char* text;
        float x, y;
    };
    // An unreadable second number leaves y at 0 and a third number is ignored. The two-character
    // texts "-4" and "1," give 0,0 although they hold a number, while "150" keeps its x.
    const Case cases[] = {{"12,-4", 12, -4}, {"-4", 0, 0},    {"1,", 0, 0},   {"a,b", 0, 0},
                          {"3,x", 3, 0},     {"7,8,9", 7, 8}, {"150", 150, 0}};
    for (const Case& c : cases) {
        const TitleMove m = ParseTitlePosMove(c.text);
        EXPECT_FLOAT_EQ(m.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(m.y, c.y) << c.text;
    }
}

} // namespace
} // namespace vor::Manager
