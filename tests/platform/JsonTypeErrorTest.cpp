/*
 * Parses one JSON value of each kind and checks how the "expected ..., got ..." messages name it.
 * ExpectedGot gives just the kind, while ExpectedGotShape adds the length of an array.
 */
#include "platform/JsonTypeError.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Platform {
namespace {

struct KindCase {
    const char* json;
    const char* kind;   // as ExpectedGot names it
    const char* shape;  // as ExpectedGotShape names it
};

TEST(JsonTypeErrorTest, EveryKindIsNamedAndListsByTheirLengthWhereAsked) {
    const KindCase cases[] = {
        {R"({"a": 1})", "an object", "an object"},
        {"[1, 2, 3]", "an array", "an array of 3"},
        {"[]", "an array", "an array of 0"},
        {R"("text")", "a string", "a string"},
        {"true", "a boolean", "a boolean"},
        {"7", "a number", "a number"},
        {"-7", "a number", "a number"},
        {"2.5", "a number", "a number"},
        {"null", "null", "null"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.json);
        Json j;
        ASSERT_TRUE(JsonText::Parse(c.json, j));
        EXPECT_EQ(ExpectedGot("a colour", j), std::string("expected a colour, got ") + c.kind);
        EXPECT_EQ(ExpectedGotShape("a colour", j), std::string("expected a colour, got ") + c.shape);
    }
    // The caller supplies the words for what was found, for cases where the kind says too little:
    // an empty string would otherwise be reported as "a string".
    EXPECT_EQ(ExpectedGotText("a key name", "an empty string"), "expected a key name, got an empty string");
}

}  // namespace
}  // namespace Velmora::Platform
