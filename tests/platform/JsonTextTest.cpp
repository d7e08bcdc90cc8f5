#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Platform {
namespace {

std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndOneLevelMoreIsRefused) {
    Json parsed;
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth, "[", "]"), parsed));
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth, "{\"a\":", "}"), parsed));

    std::string error;
    EXPECT_FALSE(JsonText::Parse(Nested(JsonText::kMaxDepth + 1, "[", "]"), parsed, &error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    // Deep enough to overflow the stack if the tree were ever built, and mixed containers.
    EXPECT_FALSE(JsonText::Parse("{\"x\":" + Nested(100000, "[{\"k\":", "}]") + ",\"y\":1}", parsed, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(JsonTextTest, BracketsInsideStringsDoNotCountAsNesting) {
    Json parsed;
    const std::string brackets(10000, '[');
    // An escaped quote does not end the string, so the brackets after it are still text.
    const std::string text = "{\"s\":\"\\\"" + brackets + "\",\"t\":\"\\\\\"}";
    ASSERT_TRUE(JsonText::Parse(text, parsed));
    EXPECT_EQ(parsed["s"].get<std::string>(), "\"" + brackets);
    EXPECT_EQ(parsed["t"].get<std::string>(), "\\");
    EXPECT_EQ(JsonText::NestingError(text), "");
}

// The parser takes a NUL byte for the end of the text; the nesting check must not judge what
// the parser never reads, or two readers of one saved file would disagree about it.
TEST(JsonTextTest, NestingIsJudgedOnlyUpToWhereTheParserStops) {
    const std::string deep = Nested(JsonText::kMaxDepth + 1, "[", "]");
    Json parsed;
    ASSERT_TRUE(JsonText::Parse(std::string("{\"a\":1}\0", 8) + deep, parsed));
    EXPECT_EQ(parsed["a"], 1);
    EXPECT_EQ(JsonText::NestingError(std::string("7\0", 2) + deep), "");
    EXPECT_NE(JsonText::NestingError("7 " + deep), "");
}

}  // namespace
}  // namespace Velmora::Platform
