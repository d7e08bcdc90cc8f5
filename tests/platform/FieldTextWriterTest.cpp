// The streaming writer must give exactly the text of the JSON tree's compact dump: saved
// files written either way are the same file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/FieldTextWriter.h"
#include "platform/SharedFieldCodec.h"
#include "platform/Vector2.h"

using namespace Velmora::Platform;

namespace {

enum class Mood { Happy = 0, Sleepy = 1 };
VELMORA_ENUM_NAMES(Mood, {"Happy", 0}, {"Sleepy", 1})

struct Pair {
    std::string k;
    std::string v;
    template <class V>
    void Fields(V& visitor) {
        visitor("k", k);
        visitor("v", v);
    }
};

// Holds values on which two writers could easily differ: an integer beyond a double's exact range,
// floats very small and very large, and a double that needs all 17 digits.
struct Everything {
    bool flag = true;
    int count = -42;
    long long big = 9007199254740993LL;
    float whole = 1.0f;
    float fraction = 0.1f;
    float tiny = 1.0e-5f;
    float huge = 3.0e20f;
    // JSON has no form for this value; the test asks only that both writers treat it alike.
    float notANumber = std::numeric_limits<float>::quiet_NaN();
    double precise = 0.30000000000000004;
    std::string text;
    Vector2 pos{12.5f, -3};
    Color color{1, 0, 0.5f, 1};
    Mood mood = Mood::Sleepy;
    std::vector<Pair> pairs;
    std::vector<std::shared_ptr<Pair>> shared;
    std::vector<int> empty;

    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("whole", whole);
        v("fraction", fraction);
        v("tiny", tiny);
        v("huge", huge);
        v("notANumber", notANumber);
        v("precise", precise);
        v("text", text);
        v("pos", pos);
        v("color", color);
        v("mood", mood);
        v("pairs", pairs);
        v("shared", shared);
        v("empty", empty);
    }
};

// The tree dump is the yardstick, so no expected text is spelled out and a change of format in one
// writer alone fails here.
TEST(FieldTextWriterTest, WritesWhatTheTreeDumpWrites) {
    const std::string texts[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "controls \b\f\n\r\t and \x01\x1f",
        "caf\xC3\xA9 \xF0\x9F\x8D\xA6 ice cream",  // valid UTF-8 passes through
    };
    for (const std::string& text : texts) {
        Everything e;
        e.text = text;
        // Puts the same text inside a list element as well, so escaping is checked in nested
        // records too.
        e.pairs = {{"active1", "0"}, {"x", text}};
        // The null pointer checks that an empty list element is written alike by both.
        e.shared = {std::make_shared<Pair>(Pair{"parent", ""}), nullptr};
        EXPECT_EQ(FieldTextWriter::ToText(e), JsonText::Dump(WriteFields(e))) << "text: " << text;
    }
}

// C3 opens a two-byte character, but a space follows, so that byte alone becomes U+FFFD (EF BF BD)
// and the space stays.
TEST(FieldTextWriterTest, InvalidUtf8IsReplacedNotPassedOn) {
    Pair p{"k", std::string("bad \xC3 byte")};
    std::string text = FieldTextWriter::ToText(p);
    EXPECT_EQ(text, "{\"k\":\"k\",\"v\":\"bad \xEF\xBF\xBD byte\"}");
    Json parsed;
    EXPECT_TRUE(JsonText::Parse(text, parsed)) << "the file stays valid JSON";
}

}  // namespace
