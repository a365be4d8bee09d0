// The flat per-language table: growth past its reserve, copies that outlive the original,
// keys kept as views of a shared file or as the table's own copies, and two-piece lookups.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/localize/TextTable.h"

namespace vor {
namespace {

TEST(TextTableTest, GrowsCopiesAndFindsEveryKey) {
    auto file = std::make_shared<const std::string>("alpha,beta Mobile,gamma");
    const std::string_view f(*file);
    std::optional<TextTable> original(std::in_place);
    original->Share(file);
    original->reserve(2);
    EXPECT_TRUE(original->try_emplace(f.substr(0, 5), TextRow{"a"}).second);  // a view of the file
    EXPECT_TRUE(original->try_emplace(f.substr(6, 11), TextRow{"b"}).second); // "beta Mobile"
    for (int i = 0; i < 3000; ++i) {
        std::string key = "owned key " + std::to_string(i); // gone after the call: the table copies it
        ASSERT_TRUE(original->try_emplace(key, TextRow{std::string_view(key)}).second) << i;
    }
    EXPECT_FALSE(original->try_emplace("owned key 7", TextRow{"other"}).second); // first entry stays
    EXPECT_EQ(original->at("owned key 7").front(), "owned key 7");

    TextTable copy = *original;
    original.reset(); // the copy keeps its own keys and the shared file alive
    ASSERT_EQ(copy.size(), 3002u);
    for (int i = 0; i < 3000; i += 37) {
        const std::string key = "owned key " + std::to_string(i);
        ASSERT_TRUE(copy.contains(key)) << key;
        EXPECT_EQ(copy.at(key).front(), key);
    }
    EXPECT_EQ(copy.at("alpha").front(), "a");
    const auto it = copy.find(detail::SplitKey{"beta", " Mobile"});
    ASSERT_NE(it, copy.end());
    EXPECT_EQ(it->first, "beta Mobile");
    EXPECT_EQ(it->second.front(), "b");
    EXPECT_FALSE(copy.contains(detail::SplitKey{"alpha", " Mobile"}));
    EXPECT_FALSE(copy.contains("owned key 3000"));
    EXPECT_THROW((void)copy.at("missing"), std::out_of_range);

    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.find("alpha"), copy.end());
}

} // namespace
} // namespace vor
