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

}  // namespace
}  // namespace Velmora::Platform
