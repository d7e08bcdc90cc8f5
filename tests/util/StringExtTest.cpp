/*
 * Covers the string helpers at their edges: null and empty input, letter case, endings longer than
 * the text, and cutting UTF-8 text by characters. Case is ignored by IsEqual but counts in
 * EndsWithMulti.
 */
#include "util/StringExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora {
namespace {

TEST(StringExtTest, IsEmpty) {
    EXPECT_TRUE(StringExt::IsEmpty(""));
    EXPECT_TRUE(StringExt::IsEmpty(std::string()));
    EXPECT_TRUE(StringExt::IsEmpty(std::string_view()));
    // Building a std::string or string_view from a null pointer is undefined, so null has to be
    // caught while it is still a const char*.
    EXPECT_TRUE(StringExt::IsEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(StringExt::IsEmpty("a"));
    EXPECT_FALSE(StringExt::IsEmpty(std::string(" ")));
}

TEST(StringExtTest, IsEqualIgnoresAsciiCaseOnly) {
    struct Case {
        const char* lhs;
        const char* rhs;
        bool expected;
    };
    // In the last three pairs the differing byte is off by 0x20, the gap between upper and lower
    // case: 0x40 and 0x60, or 0x89 and 0xA9. Flipping that bit without a letter check would call
    // them equal.
    const Case cases[] = {
        {"tw_show", "TW_SHOW", true},
        {"Tw_Shake1", "tW_sHAKE1", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},  // same letters, different length
        {"abcd", "abc", false},
        {"@", "`", false},  // differ by the case bit but are not letters
        {"[", "{", false},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é: only ASCII letters fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lhs) + " / " + c.rhs);
        EXPECT_EQ(StringExt::IsEqual(c.lhs, c.rhs), c.expected);
    }
}

TEST(StringExtTest, EndsWithMulti) {
    EXPECT_TRUE(StringExt::EndsWithMulti("cup.png", {".jpg", ".png"}));
    EXPECT_FALSE(StringExt::EndsWithMulti("cup.PNG", {".jpg", ".png"}));  // case counts
    EXPECT_FALSE(StringExt::EndsWithMulti("cup.png", {}));
    // An empty ending matches, whereas an empty list has nothing to match.
    EXPECT_TRUE(StringExt::EndsWithMulti("cup", {""}));
    EXPECT_FALSE(StringExt::EndsWithMulti("png", {".png"}));
    const std::vector<std::string> candidates = {"_1", "_2"};
    EXPECT_TRUE(StringExt::EndsWithMulti("ev_tap_2", candidates));
    EXPECT_FALSE(StringExt::EndsWithMulti("ev_tap_3", candidates));
}

TEST(StringExtTest, Ellipsis) {
    struct Case {
        const char* text;
        int maxLength;
        const char* expected;
    };
    // Text of at least maxLength characters keeps that many and gains three dots, so "abcdef" at 4
    // comes back 7 long. A negative limit acts as 0, but empty text stays empty. The last row has
    // 5 characters in 6 bytes; counting bytes would wrongly add dots.
    const Case cases[] = {
        {"abcdef", 4, "abcd..."},
        {"abcd", 4, "abcd..."},  // exactly maxLength still gets the dots
        {"abc", 4, "abc"},
        {"", 4, ""},
        {"", 0, ""},
        {"a", 0, "..."},
        {"abc", -2, "..."},
        {"h\xC3\xA9llo", 2, "h\xC3\xA9..."},  // é is one character of two bytes
        {"h\xC3\xA9llo", 5, "h\xC3\xA9llo..."},
        {"h\xC3\xA9llo", 6, "h\xC3\xA9llo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.maxLength));
        EXPECT_EQ(StringExt::Ellipsis(c.text, c.maxLength), c.expected);
    }
}

}  // namespace
}  // namespace Velmora
