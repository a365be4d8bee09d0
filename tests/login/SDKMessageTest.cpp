// Reading an SDK message in place: what is a JSON object, members' text forms, escapes, and
// strings kept as views of the text.
#include <gtest/gtest.h>

#include "login/sdk/SDKMessage.h"

namespace vor {
namespace {

TEST(SDKMessageTest, OnlyOneWellFormedObjectIsAMessage) {
    const std::pair<const char*, bool> cases[] = {
        {R"({})", true},
        {R"( {"a" : [1, {"b": null}], "c": -1.5e+3, "d": true, "e": "x\"y\u00e9"} )", true},
        {"", false},
        {"[1]", false},
        {R"("text")", false},
        {R"({"a":1} x)", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {R"({a:1})", false},
        {R"({"a":"unterminated})", false},
        {"{\"a\":\"tab\there\"}", false},
        {R"({"a":"\q"})", false},
        {R"({"a":"\u12"})", false},
        {R"({"a":01})", false},
        {R"({"a":1.})", false},
        {R"({"a":tru})", false},
        {R"({"a":[1,2})", false},
        {R"({"a":{"b":1})", false},
    };
    for (const auto& [text, valid] : cases) {
        std::string error;
        EXPECT_EQ(SDKMessage::Parse(text, &error).has_value(), valid) << text;
        EXPECT_EQ(error.empty(), valid) << text << " " << error;
    }
    std::string deep(300, '[');
    deep = "{\"a\":" + deep + std::string(300, ']') + "}";
    EXPECT_FALSE(SDKMessage::Parse(deep));
}

TEST(SDKMessageTest, MembersReadAsTheirTextForms) {
    const std::string text =
        R"({"type":1004,"s":"plain","e":"a\"b\\c\u00e9","b":false,"n":null,"o":{"k":"v"},"dup":"1","dup":"2","\u0074ag":"t"})";
    const auto m = SDKMessage::Parse(text);
    ASSERT_TRUE(m);
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"type", "1004"},      {"s", "plain"},      {"e", "a\"b\\c\xC3\xA9"},
        {"b", "false"},        {"n", std::nullopt}, {"missing", std::nullopt},
        {"o", R"({"k":"v"})"}, {"dup", "2"},        {"tag", "t"},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(m->Text(key), expected) << key;
    }
    EXPECT_EQ(m->Value("o")["k"], "v");
    EXPECT_TRUE(m->Value("missing").is_discarded());
    EXPECT_TRUE(m->Has("n"));
    // A plain string is a view of the text itself; an escaped one is not offered in place.
    const auto plain = m->PlainString("s");
    ASSERT_TRUE(plain);
    EXPECT_GE(plain->data(), text.data());
    EXPECT_LT(plain->data(), text.data() + text.size());
    EXPECT_FALSE(m->PlainString("e"));
    EXPECT_FALSE(m->PlainString("type"));
    EXPECT_TRUE(m->IsString("e"));
    EXPECT_FALSE(m->IsString("n"));
}

} // namespace
} // namespace vor
