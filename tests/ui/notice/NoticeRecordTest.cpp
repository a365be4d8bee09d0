// The version notice record read from a sample "notice.txt": members by name, wrong types
// left at their defaults with a line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "ui/notice/Notice.h"

namespace vor {
namespace {

TEST(NoticeRecordTest, ReadsTheSampleFile) {
    std::ifstream in(std::string(VOR_SOURCE_DIR) + "/tests/data/ui/notice.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    log::Capture errors;
    const std::optional<Notice> notice = Notice::FromJson(bytes.str());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Version, "1.4.2");
    EXPECT_EQ(notice->Content, "New fleets and a winter event.");
    ASSERT_EQ(notice->Link.size(), 3u);
    EXPECT_EQ(notice->Link[0].path, "p1.png");
    EXPECT_EQ(notice->Link[1].path, ""); // a number: the default, with a line
    EXPECT_EQ(notice->Link[2].path, "p3.png");
    EXPECT_EQ(errors.Count(log::Level::Error), 1u);
}

TEST(NoticeRecordTest, WrongShapesGiveDefaultsOrNothing) {
    log::Capture errors;
    EXPECT_FALSE(Notice::FromJson("[1, 2]"));
    EXPECT_FALSE(Notice::FromJson("{\"Version\": "));
    const auto odd = Notice::FromJson(R"({"Version": 3, "Content": "c", "Link": "p.png"})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->Version, "");
    EXPECT_EQ(odd->Content, "c");
    EXPECT_TRUE(odd->Link.empty());
    EXPECT_EQ(errors.Count(log::Level::Error), 4u);
}

} // namespace
} // namespace vor
