/*
 * Checks how records are written to JSON text and read back. A record lists its members in a
 * Fields template, and RecordJson calls it with a visitor for both directions, so one list fixes
 * the key names and their order. FullRecord covers the kinds of field, Filled gives it values, and
 * the tests compare text, round trips and the handling of odd input. Text that is not a JSON
 * object is refused as a whole, while a single bad field just falls back to its default.
 */
#include "platform/RecordJson.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Velmora::Platform {
namespace {

enum class SaveKind { None = 0, Cup = 1, Cone = 2 };
// Enums are stored by these names, so the text says "Cone" rather than 2.
VELMORA_ENUM_NAMES(SaveKind, {"None", 0}, {"Cup", 1}, {"Cone", 2})

struct SaveEntry {
    std::string key;
    std::string value;
    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
    bool operator==(const SaveEntry&) const = default;
};

struct SaveRecord {
    std::string m_id;
    std::vector<SaveEntry> m_values;
    template <class V>
    void Fields(V& v) {
        // The first argument is the key in the text, and the order of the calls is the order of
        // the keys.
        v("m_id", m_id);
        v("m_values", m_values);
    }
    bool operator==(const SaveRecord&) const = default;
};

// Field names out of alphabetical order, every kind a save holds.
struct FullRecord {
    // Several defaults are deliberately not zero or empty, so a field reset to its default can be
    // told from one that was merely cleared.
    int m_zeta = 7;
    bool m_alpha = false;
    float m_ratio = 0.5f;
    double m_total = 0;
    long long m_stamp = 0;
    std::string m_name = "default";
    SaveKind m_kind = SaveKind::Cup;
    Vector2 m_where{0, 0};
    Color m_tint{1, 1, 1, 1};
    std::vector<int> m_counts;
    std::vector<std::string> m_tags{"a"};
    SaveRecord m_nested;
    std::vector<SaveRecord> m_history;
    template <class V>
    void Fields(V& v) {
        v("m_zeta", m_zeta);
        v("m_alpha", m_alpha);
        v("m_ratio", m_ratio);
        v("m_total", m_total);
        v("m_stamp", m_stamp);
        v("m_name", m_name);
        v("m_kind", m_kind);
        v("m_where", m_where);
        v("m_tint", m_tint);
        v("m_counts", m_counts);
        v("m_tags", m_tags);
        v("m_nested", m_nested);
        v("m_history", m_history);
    }
    bool operator==(const FullRecord&) const = default;
};

// Gives every field a value that differs from its default, so a field skipped in either direction
// shows up in a comparison.
FullRecord Filled() {
    FullRecord r;
    r.m_zeta = -42;
    r.m_alpha = true;
    r.m_ratio = 0.1f;
    r.m_total = 1234.5;
    // Too large for a double to hold exactly, so it survives only if it stays an integer all the
    // way.
    r.m_stamp = 1717171717171717171LL;
    r.m_name = "Ünïcode \"quoted\" \\ and\ttab";
    r.m_kind = SaveKind::Cone;
    r.m_where = {-3.25f, 1e-3f};
    r.m_tint = {1, 128 / 255.0f, 0, 64 / 255.0f};  // colours keep 8 bits a channel
    r.m_counts = {1, 2, 3};
    // Empty where the default is {"a"}: reading an empty array has to clear the list.
    r.m_tags = {};
    r.m_nested = {"n", {{"k", "v"}}};
    r.m_history = {{"h1", {}}, {"h2", {{"a", "1"}, {"b", "2"}}}};
    return r;
}

TEST(RecordJsonTest, WritesCompactTextInDeclarationOrder) {
    SaveRecord r{"a", {{"x", "1"}}};
    EXPECT_EQ(RecordJson::ToText(r), R"({"m_id":"a","m_values":[{"key":"x","value":"1"}]})");
    EXPECT_EQ(RecordJson::ToText(SaveRecord{}), R"({"m_id":"","m_values":[]})");
}

TEST(RecordJsonTest, TextIsWhatACompactOrderedDumpGives) {
    FullRecord r = Filled();
    // Built by hand in declaration order; floats are written as the shortest text that reads
    // back as the same float, so 0.1f is 0.1.
    Json expected = Json::object();
    expected["m_zeta"] = -42;
    expected["m_alpha"] = true;
    // The float widened to double would print as 0.10000000149011612.
    expected["m_ratio"] = 0.1;
    expected["m_total"] = 1234.5;
    expected["m_stamp"] = 1717171717171717171LL;
    expected["m_name"] = "Ünïcode \"quoted\" \\ and\ttab";
    expected["m_kind"] = "Cone";
    expected["m_where"] = Json::array({-3.25, 0.001});
    // Red, green, blue and alpha as two hex digits each: 255 is FF, 128 is 80, 0 is 00 and 64 is
    // 40.
    expected["m_tint"] = "#FF800040";
    expected["m_counts"] = Json::array({1, 2, 3});
    expected["m_tags"] = Json::array();
    expected["m_nested"] = Json::parse(R"({"m_id":"n","m_values":[{"key":"k","value":"v"}]})");
    expected["m_history"] =
        Json::parse(R"([{"m_id":"h1","m_values":[]},)"
                    R"({"m_id":"h2","m_values":[{"key":"a","value":"1"},{"key":"b","value":"2"}]}])");
    EXPECT_EQ(RecordJson::ToText(r), expected.dump());
}

TEST(RecordJsonTest, ColourChannelsAreRoundedToBytes) {
    FullRecord r;
    // 0.5 * 255 = 127.5 is rounded up to 128, and 0.2 * 255 is 51.
    r.m_tint = {0.5f, 0.2f, 1, 1};
    FullRecord back;
    ASSERT_TRUE(RecordJson::FromText(RecordJson::ToText(r), back));
    EXPECT_EQ(back.m_tint, (Color{128 / 255.0f, 51 / 255.0f, 1, 1}));
}

TEST(RecordJsonTest, RoundTrip) {
    FullRecord r = Filled();
    FullRecord back;
    std::string error;
    ASSERT_TRUE(RecordJson::FromText(RecordJson::ToText(r), back, &error)) << error;
    EXPECT_TRUE(back == r) << RecordJson::ToText(back);
    EXPECT_EQ(RecordJson::ToText(back), RecordJson::ToText(r));
}

TEST(RecordJsonTest, UnknownKeysAreIgnoredAndMissingKeysMeanDefaults) {
    // Starts out filled, so the check proves that missing keys are reset to their defaults and do
    // not keep what the record held before.
    FullRecord out = Filled();
    ASSERT_TRUE(RecordJson::FromText(
        R"({"m_future": {"deep": [1, 2]}, "m_name": "kept", "m_nested": {"m_id": "x", "m_later": true}})",
        out));
    FullRecord expected;
    expected.m_name = "kept";
    expected.m_nested.m_id = "x";
    EXPECT_EQ(out, expected);
}

// Each mismatch affects only its own field: reading goes on and still succeeds. An unknown enum
// name counts as a mismatch, and a list element with a bad field stays in the list with that field
// at its default.
TEST(RecordJsonTest, WrongTypedFieldKeepsItsDefault) {
    FullRecord out;
    ASSERT_TRUE(RecordJson::FromText(
        R"({"m_zeta": "seven", "m_alpha": true, "m_ratio": [1], "m_kind": "Spoon", "m_tint": 5,)"
        R"( "m_counts": {}, "m_nested": 3, "m_history": [{"m_id": 1}, {"m_id": "ok"}]})",
        out));
    FullRecord expected;
    expected.m_alpha = true;
    expected.m_history = {{"", {}}, {"ok", {}}};
    EXPECT_EQ(out, expected);
}

// Only the start of the message is fixed, because the rest of a syntax error is the parser's own
// wording.
struct BadTextCase {
    const char* name;
    const char* text;
    const char* errorStart;
};

// Found by GoogleTest through its name, so failures show the case name instead of raw bytes.
void PrintTo(const BadTextCase& c, std::ostream* os) {
    *os << c.name;
}

// The first five do not parse at all; the others are valid JSON whose top level is not an object.
const BadTextCase kBadTexts[] = {
    {"Empty", "", "not valid JSON: "},
    {"Truncated", R"({"m_id":"a","m_val)", "not valid JSON: "},
    {"TruncatedAfterComma", R"({"m_id":"a",)", "not valid JSON: "},
    {"TrailingGarbage", R"({"m_id":"a"} x)", "not valid JSON: "},
    {"NotJson", "m_id=a", "not valid JSON: "},
    {"Array", R"([{"m_id":"a"}])", "expected an object, got an array"},
    {"String", R"("{}")", "expected an object, got a string"},
    {"Number", "12", "expected an object, got a number"},
    {"Null", "null", "expected an object, got null"},
};

class BadTextTest : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(BadTextTest, ReturnsFalseAndLeavesTheRecordAlone) {
    const BadTextCase& c = GetParam();
    SaveRecord out{"before", {{"k", "v"}}};
    std::string error;
    EXPECT_FALSE(RecordJson::FromText(c.text, out, &error));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
    EXPECT_GT(error.size(), std::string(c.errorStart).size() - 1);
    EXPECT_EQ(out, (SaveRecord{"before", {{"k", "v"}}}));
    EXPECT_FALSE(RecordJson::FromText(c.text, out));  // no error text wanted
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BadText, BadTextTest, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Platform
