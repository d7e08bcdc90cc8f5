#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Platform {
namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, Rfc4648Vectors) {
    struct Case {
        std::string_view plain;
        std::string_view encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plain));
        EXPECT_EQ(Base64::Encode(BytesOf(c.plain)), c.encoded);
        auto decoded = Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, BytesOf(c.plain));
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    // Every length modulo 3, so each padding form carries arbitrary bytes.
    for (std::size_t drop = 0; drop < 3; ++drop) {
        std::vector<std::uint8_t> input(bytes.begin() + static_cast<std::ptrdiff_t>(drop), bytes.end());
        std::string encoded = Base64::Encode(input);
        EXPECT_EQ(encoded.size(), (input.size() + 2) / 3 * 4);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, input);
    }
}

TEST(Base64Test, UsesTheStandardAlphabetForHighDigits) {
    const std::vector<std::uint8_t> bytes = {0xFB, 0xEF, 0xFF};
    EXPECT_EQ(Base64::Encode(bytes), "++//");
    EXPECT_EQ(Base64::Decode("++//"), std::optional<std::vector<std::uint8_t>>(bytes));
}

TEST(Base64Test, RejectsMalformedText) {
    const std::string_view cases[] = {
        "Z",           // length not a multiple of four
        "Zg",          // padding missing
        "Zg=",         // padding short
        "Zm9vY",       // stray digit
        "Zg===",       // too much padding
        "====",        // padding only
        "Z===",        // three padding characters
        "Zg==Zm8=",    // padding before the end
        "Z=g=",        // padding inside a group
        "Zm9v\nYmFy",  // whitespace
        "Zm9v YmFy",   // space
        "Zm9-",        // URL-safe alphabet is not accepted
        "Zm9_",        // nor its other digit
        "Zm.v",        // not an alphabet character
        "Zh==",        // bits left over after the last byte
        "Zm9=",        // bits left over after the last two bytes
    };
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
    const std::string withNul("Zm9\0", 4);
    EXPECT_FALSE(Base64::Decode(withNul).has_value());
}

}  // namespace
}  // namespace Velmora::Platform
