/*
 * Checks the text form, parsing, seeding and hashing of Guid. Random and seeded draws come from
 * one source shared by the whole process, so the fixture returns it to random after each test.
 * Parsing is tested in both directions, and the hash by changing one byte at a time.
 */
#include "platform/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Velmora::Platform {
namespace {

class GuidTest : public ::testing::Test {
protected:
    // The GUID source is process-wide; leave it random for other tests.
    void TearDown() override { Guid::UnseedAll(); }
};

TEST_F(GuidTest, NewGuidIsVersion4InLowerCaseGroups) {
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant.
    const std::regex format("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        std::string text = Guid::NewGuid().ToString();
        SCOPED_TRACE(text);
        ASSERT_TRUE(std::regex_match(text, format));
        // Index 19 is the first digit of the fourth group: 8 + 1 + 4 + 1 + 4 + 1 characters come
        // before it.
        variants.insert(text[19]);
    }
    // The variant keeps two random bits; all four values should turn up.
    EXPECT_EQ(variants.size(), 4u);
}

TEST_F(GuidTest, ParseRoundTrips) {
    for (int i = 0; i < 20; ++i) {
        Guid g = Guid::NewGuid();
        auto parsed = Guid::Parse(g.ToString());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, g);
    }
    const std::string text = "0123abcd-4567-4e89-8a0b-cdef01234567";
    auto parsed = Guid::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ToString(), text);
    // Bytes follow the order of the text. A layout that swapped the first group, as some GUID
    // formats do, would have 0xCD here.
    EXPECT_EQ(parsed->Bytes()[0], 0x01);
    EXPECT_EQ(parsed->Bytes()[15], 0x67);
    // Upper-case digits are accepted and give an equal value, though ToString writes lower case.
    EXPECT_EQ(Guid::Parse("0123ABCD-4567-4E89-8A0B-CDEF01234567"), parsed);
}

TEST_F(GuidTest, ParseRejectsMalformedText) {
    // Several cases keep the right length of 36, such as the leading space with one digit fewer,
    // so a length check alone would not reject them.
    const std::string_view cases[] = {
        "",
        "0123abcd-4567-4e89-8a0b-cdef0123456",     // one digit short
        "0123abcd-4567-4e89-8a0b-cdef012345678",   // one digit long
        "0123abcd45674e898a0bcdef01234567",        // no dashes
        "0123abc-d4567-4e89-8a0b-cdef01234567",    // dash moved
        "0123abcd-4567-4e89-8a0b_cdef01234567",    // wrong separator
        "0123abcg-4567-4e89-8a0b-cdef01234567",    // not hex
        "{0123abcd-4567-4e89-8a0b-cdef01234567}",  // braces
        " 0123abcd-4567-4e89-8a0b-cdef0123456",    // leading space
        "0123abcd-4567-4e89-8a0b-cdef0123456-",
    };
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(Guid::Parse(text).has_value());
    }
}

TEST_F(GuidTest, SeedAllMakesTheSequenceReproducible) {
    auto draw = [] {
        std::vector<Guid> sequence;
        for (int i = 0; i < 5; ++i) sequence.push_back(Guid::NewGuid());
        return sequence;
    };
    // Seeding again with the same number must restart the sequence, not carry on from where it
    // stood.
    Guid::SeedAll(1234);
    auto first = draw();
    Guid::SeedAll(1234);
    auto second = draw();
    Guid::SeedAll(1235);
    auto other = draw();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Guards against a seeded source that returns one and the same value each time.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(GuidTest, UnseededGuidsDiffer) {
    Guid::UnseedAll();
    Guid a = Guid::NewGuid();
    Guid b = Guid::NewGuid();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_TRUE(Guid().IsEmpty());
}

TEST_F(GuidTest, HashCodeIsStableAndCoversEveryByte) {
    const std::string text = "00112233-4455-4677-8899-aabbccddeeff";
    auto a = Guid::Parse(text);
    auto b = Guid::Parse(text);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->HashCode(), b->HashCode());
    Guid copy = *a;
    EXPECT_EQ(copy.HashCode(), a->HashCode());

    // Changing any single byte must change the hash, or generators seeded from it would collide.
    const std::size_t digitOfByte[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    for (std::size_t byte = 0; byte < 16; ++byte) {
        std::string changed = text;
        char& c = changed[digitOfByte[byte]];
        // Any digit other than 0 becomes 0, and 0 becomes 1, so the byte is different in every
        // round.
        c = c == '0' ? '1' : '0';
        auto g = Guid::Parse(changed);
        // Byte 6 loses its version digit 4 here and byte 8 its variant digit, so Parse must accept
        // GUIDs that are not version 4.
        ASSERT_TRUE(g.has_value()) << changed;
        EXPECT_NE(g->HashCode(), a->HashCode()) << "byte " << byte;
    }
}

}  // namespace
}  // namespace Velmora::Platform
