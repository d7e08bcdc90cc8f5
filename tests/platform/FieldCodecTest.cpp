/*
 * Checks how records are read from JSON and written back through their Fields template, which
 * hands each key and member to a visitor. Most reading tests go through Read, which parses a text,
 * fills a record and returns the collected error lines; tables of cases then compare both the
 * record and those lines. The writing tests compare the compact dump, or read it back. References
 * take a second step: reading only collects them, and they are bound to objects afterwards.
 */
#include "platform/FieldCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// The numbers leave gaps on purpose for the tests: 2 lies between two valid values and must still
// be refused as unknown.
enum class CodecMode { Idle = 0, Spin = 3, Shake = 7 };
VELMORA_ENUM_NAMES(CodecMode, {"Idle", 0}, {"Spin", 3}, {"Shake", 7})

struct CodecSub {
    // The defaults differ from 0 and the empty string, so a nested record that kept them can be
    // told from one that was merely cleared.
    int m_value = 1;
    std::string m_name = "sub";
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
        v("m_name", m_name);
    }
    bool operator==(const CodecSub&) const = default;
};

// Has one member for each kind of value the codec handles. The order of the calls in Fields is the
// order of the keys in the written text, and the defaulted comparison covers every member, so a
// test sees a change in a field it did not expect to change.
struct CodecRecord {
    bool m_bool = false;
    int m_int = 4;
    std::uint8_t m_small = 8;
    long long m_big = 0;
    float m_float = 1.5f;
    double m_double = 0.25;
    std::string m_text = "text";
    CodecMode m_mode = CodecMode::Idle;
    Vector2 m_pos{1, 2};
    Vector3 m_scale{1, 1, 1};
    Color m_color{0, 0, 0, 1};
    Rect m_area{0, 0, 10, 10};
    // Starts with an element so that reading a list is seen to replace the old content: [1, 2, 3]
    // must give three elements, not four.
    std::vector<int> m_list{9};
    std::vector<std::string> m_names;
    CodecSub m_sub;
    std::vector<CodecSub> m_subs;
    template <class V>
    void Fields(V& v) {
        v("m_bool", m_bool);
        v("m_int", m_int);
        v("m_small", m_small);
        v("m_big", m_big);
        v("m_float", m_float);
        v("m_double", m_double);
        v("m_text", m_text);
        v("m_mode", m_mode);
        v("m_pos", m_pos);
        v("m_scale", m_scale);
        v("m_color", m_color);
        v("m_area", m_area);
        v("m_list", m_list);
        v("m_names", m_names);
        v("m_sub", m_sub);
        v("m_subs", m_subs);
    }
    bool operator==(const CodecRecord&) const = default;
};

// Bad JSON in a test's own text is reported with the parser's message and the text, so it is not
// mistaken for a codec error.
Json Parse(const std::string& text) {
    Json j;
    std::string error;
    EXPECT_TRUE(JsonText::Parse(text, j, &error)) << error << " in " << text;
    return j;
}

// Reads under a fixed file name and path, so each error line starts with "scene.json: /objects/0".
// The record is the caller's and is not reset, which lets a test see which old values survive.
std::vector<std::string> Read(const std::string& text, CodecRecord& out,
                              ReadContext::Mode mode = ReadContext::Mode::Strict) {
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.mode = mode;
    ctx.file = "scene.json";
    ctx.errors = &errors;
    // The parsed tree is a temporary that lives until this call returns, which is long enough
    // because the reading is finished by then.
    ReadFields(Parse(text), out, ctx, "/objects/0");
    return errors;
}

TEST(FieldCodecTest, ReadsEveryKind) {
    CodecRecord r;
    auto errors = Read(R"({
        "m_bool": true, "m_int": -12, "m_small": 255, "m_big": 9007199254740993,
        "m_float": 0.125, "m_double": 2, "m_text": "héllo \"q\"", "m_mode": "Shake",
        "m_pos": [3, -4.5], "m_scale": [1, 2, 3], "m_color": "#FF8000", "m_area": [1, 2, 30, 40],
        "m_list": [1, 2, 3], "m_names": ["a", "b"], "m_sub": {"m_value": 5},
        "m_subs": [{"m_name": "x"}, {"m_value": 7, "m_name": "y"}] })",
                       r);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_TRUE(r.m_bool);
    EXPECT_EQ(r.m_int, -12);
    EXPECT_EQ(r.m_small, 255);
    EXPECT_EQ(r.m_big, 9007199254740993LL);  // beyond what a double holds exactly
    EXPECT_EQ(r.m_float, 0.125f);
    // A whole number in the text is accepted for a floating-point member.
    EXPECT_EQ(r.m_double, 2.0);
    EXPECT_EQ(r.m_text, "héllo \"q\"");
    EXPECT_EQ(r.m_mode, CodecMode::Shake);
    EXPECT_EQ(r.m_pos, (Vector2{3, -4.5f}));
    EXPECT_EQ(r.m_scale, (Vector3{1, 2, 3}));
    // Hex channels are divided by 255: 80 is 128, so green becomes 128/255, and the missing alpha
    // becomes 1.
    EXPECT_EQ(r.m_color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(r.m_area, (Rect{1, 2, 30, 40}));
    EXPECT_EQ(r.m_list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.m_names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.m_sub, (CodecSub{5, "sub"}));  // a missing nested key keeps its default
    // The first element has no m_value and gets the default 1 of a new element.
    EXPECT_EQ(r.m_subs, (std::vector<CodecSub>{{1, "x"}, {7, "y"}}));
}

// The 99 is neither in the text nor the default, so it shows that an absent key leaves the member
// alone instead of resetting it.
TEST(FieldCodecTest, MissingKeysKeepTheirValues) {
    CodecRecord r;
    r.m_int = 99;
    EXPECT_EQ(Read("{}", r), std::vector<std::string>{});
    CodecRecord expected;
    expected.m_int = 99;
    EXPECT_EQ(r, expected);
}

TEST(FieldCodecTest, EnumsByNameOrNumber) {
    struct Row {
        const char* json;
        CodecMode mode;
    };
    for (const Row& row :
         {Row{"\"Spin\"", CodecMode::Spin}, Row{"3", CodecMode::Spin}, Row{"7", CodecMode::Shake},
          Row{"\"Idle\"", CodecMode::Idle}, Row{"0", CodecMode::Idle}, Row{"7.0", CodecMode::Shake}}) {
        CodecRecord r;
        // Starts from a value other than the expected one, so a read that did nothing would fail:
        // rows that expect Spin start at Idle, the others at Spin.
        r.m_mode = CodecMode::Spin;
        if (row.mode == CodecMode::Spin) r.m_mode = CodecMode::Idle;
        EXPECT_EQ(Read(std::string(R"({"m_mode": )") + row.json + "}", r), std::vector<std::string>{})
            << row.json;
        EXPECT_EQ(r.m_mode, row.mode) << row.json;
    }
}

struct ColorCase {
    const char* name;
    const char* json;
    Color color;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

// Both spellings of a colour, with and without alpha. In "#0000FF40" the last pair is 64, so alpha
// is 64/255; three channels alone leave alpha at 1. Array channels are taken as they are, in 0..1.
const ColorCase kColorCases[] = {
    {"HexRgb", R"("#FF8000")", {1, 128 / 255.0f, 0, 1}},
    {"HexRgbLowerCase", R"("#ff8000")", {1, 128 / 255.0f, 0, 1}},
    {"HexRgba", R"("#0000FF40")", {0, 0, 1, 64 / 255.0f}},
    {"ArrayRgba", "[0.5, 0.25, 0, 0.75]", {0.5f, 0.25f, 0, 0.75f}},
    {"ArrayRgbIsOpaque", "[1, 0, 0]", {1, 0, 0, 1}},
};

class ColorCaseTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorCaseTest, Reads) {
    CodecRecord r;
    EXPECT_EQ(Read(std::string(R"({"m_color": )") + GetParam().json + "}", r), std::vector<std::string>{});
    EXPECT_EQ(r.m_color, GetParam().color);
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Colors, ColorCaseTest, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    const char* json;  // the whole object read into a default record
    const char* path;  // below /objects/0
    const char* reason;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row holds exactly one mistake, since the test expects one error line. The range rows sit
// close to the limits: 256 is one more than a byte holds, 9223372036854775808 is 2^63, one more
// than the largest long long, and 3.4028235677973366e38 lies halfway between the largest float and
// 2^128, where rounding would give infinity. An error inside an array or nested record carries the
// element's index or key in its path.
const ErrorCase kErrorCases[] = {
    {"BoolFromNumber", R"({"m_bool": 1})", "/m_bool", "expected a boolean, got a number"},
    {"IntFromString", R"({"m_int": "3"})", "/m_int", "expected a whole number, got a string"},
    {"IntFromFraction", R"({"m_int": 2.5})", "/m_int", "expected a whole number, got a fraction"},
    {"IntTooLarge", R"({"m_int": 3000000000})", "/m_int", "number out of range"},
    {"ByteTooLarge", R"({"m_small": 256})", "/m_small", "number out of range"},
    {"ByteNegative", R"({"m_small": -1})", "/m_small", "number out of range"},
    {"BigBeyondRange", R"({"m_big": 1e19})", "/m_big", "number out of range"},
    {"BigJustBeyondRange", R"({"m_big": 9223372036854775808})", "/m_big", "number out of range"},
    {"BigFloatJustBeyondRange", R"({"m_big": 9223372036854775808.0})", "/m_big", "number out of range"},
    {"FloatFromString", R"({"m_float": "x"})", "/m_float", "expected a number, got a string"},
    {"FloatFromNull", R"({"m_float": null})", "/m_float", "expected a number, got null"},
    {"FloatFromBool", R"({"m_float": true})", "/m_float", "expected a number, got a boolean"},
    {"FloatBeyondRange", R"({"m_float": 1e308})", "/m_float", "number out of range"},
    {"FloatBeyondNegativeRange", R"({"m_float": -3.5e38})", "/m_float", "number out of range"},
    {"FloatHalfwayPastTheLargest", R"({"m_float": 3.4028235677973366e38})", "/m_float",
     "number out of range"},
    {"Vector2BeyondRange", R"({"m_pos": [1, 1e39]})", "/m_pos/1", "number out of range"},
    {"RectBeyondRange", R"({"m_area": [0, -1e300, 1, 1]})", "/m_area/1", "number out of range"},
    {"StringFromNumber", R"({"m_text": 5})", "/m_text", "expected a string, got a number"},
    {"EnumUnknownName", R"({"m_mode": "Sideways"})", "/m_mode", "unknown value \"Sideways\""},
    {"EnumUnknownNumber", R"({"m_mode": 2})", "/m_mode", "unknown value 2"},
    {"EnumFraction", R"({"m_mode": 3.5})", "/m_mode", "expected a name or a whole number, got a fraction"},
    {"EnumFromBool", R"({"m_mode": true})", "/m_mode", "expected a name or a number, got a boolean"},
    {"Vector2FromString", R"({"m_pos": "1,2"})", "/m_pos", "expected an array of 2 numbers, got a string"},
    {"Vector2TooShort", R"({"m_pos": [1]})", "/m_pos", "expected an array of 2 numbers, got an array of 1"},
    {"Vector2WithString", R"({"m_pos": [1, "2"]})", "/m_pos/1", "expected a number, got a string"},
    {"Vector3TooShort", R"({"m_scale": [1, 2]})", "/m_scale",
     "expected an array of 3 numbers, got an array of 2"},
    {"RectTooShort", R"({"m_area": [0, 0, 1]})", "/m_area",
     "expected an array of 4 numbers, got an array of 3"},
    {"ColorName", R"({"m_color": "red"})", "/m_color", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"ColorShortHex", R"({"m_color": "#12345"})", "/m_color",
     "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"ColorBadDigit", R"({"m_color": "#12345G"})", "/m_color",
     "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"ColorObject", R"({"m_color": {}})", "/m_color", "expected a colour, got an object"},
    {"ColorTwoChannels", R"({"m_color": [1, 0]})", "/m_color", "expected a colour, got an array of 2"},
    {"ColorOutOfRange", R"({"m_color": [255, 0, 0, 1]})", "/m_color", "expected colour channels in 0..1"},
    {"ListFromObject", R"({"m_names": {}})", "/m_names", "expected an array, got an object"},
    {"NestedFromArray", R"({"m_sub": []})", "/m_sub", "expected an object, got an array"},
    {"NestedWrongType", R"({"m_sub": {"m_value": "x"}})", "/m_sub/m_value",
     "expected a whole number, got a string"},
    {"UnknownKey", R"({"m_bogus": 1})", "/m_bogus", "unknown field"},
    {"UnknownNestedKey", R"({"m_sub": {"m_nope": 1}})", "/m_sub/m_nope", "unknown field"},
};

class ErrorCaseTest : public ::testing::TestWithParam<ErrorCase> {};

// The row's path and reason are joined to the fixed start: a string for m_int gives "scene.json:
// /objects/0/m_int: expected a whole number, got a string".
TEST_P(ErrorCaseTest, ReportsPathAndReasonAndKeepsTheValue) {
    const ErrorCase& c = GetParam();
    CodecRecord r;
    auto errors = Read(c.json, r);
    EXPECT_EQ(errors,
              std::vector<std::string>{std::string("scene.json: /objects/0") + c.path + ": " + c.reason});
    // Compares the whole record with an untouched one, so neither the bad field nor a neighbour
    // may have changed.
    EXPECT_EQ(r, CodecRecord{});
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorCaseTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad element does not end the list. It keeps its place, so the elements after it keep their
// index and the errors name positions 1 and 3 of the text.
TEST(FieldCodecTest, BadListElementsAreReportedOneByOne) {
    CodecRecord r;
    auto errors = Read(R"({"m_list": [1, "a", 3, true], "m_subs": [{"m_value": 2}, 5]})", r);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "scene.json: /objects/0/m_list/1: expected a whole number, got a string",
                          "scene.json: /objects/0/m_list/3: expected a whole number, got a boolean",
                          "scene.json: /objects/0/m_subs/1: expected an object, got a number"}));
    // The good elements are read; a bad one keeps an element's default.
    EXPECT_EQ(r.m_list, (std::vector<int>{1, 0, 3, 0}));
    EXPECT_EQ(r.m_subs, (std::vector<CodecSub>{{2, "sub"}, {1, "sub"}}));
}

// With no file name set and an empty path, the message has no file prefix and the root is shown as
// "/".
TEST(FieldCodecTest, NotAnObject) {
    CodecRecord r;
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    ReadFields(Parse("[1, 2]"), r, ctx, "");
    EXPECT_EQ(errors, std::vector<std::string>{"/: expected an object, got an array"});
}

// Two kinds of trouble are treated differently here: the unknown keys m_bogus and m_nope leave no
// trace, while the wrong values of m_int, m_color and m_pos give the three notes and keep their
// defaults. A good value next to an unknown key, such as m_value, is still read.
TEST(FieldCodecTest, LenientModeIgnoresUnknownKeysAndKeepsDefaultsForWrongTypes) {
    CodecRecord r;
    auto notes = Read(R"({"m_bogus": 1, "m_int": "x", "m_float": 2.5, "m_color": "nope",
                          "m_sub": {"m_nope": 1, "m_value": 4}, "m_pos": [1]})",
                      r, ReadContext::Mode::Lenient);
    for (const std::string& n : notes) EXPECT_EQ(n.find("unknown field"), std::string::npos) << n;
    EXPECT_EQ(notes.size(), 3u);  // wrong types are still noted for whoever listens
    CodecRecord expected;
    expected.m_float = 2.5f;
    expected.m_sub.m_value = 4;
    EXPECT_EQ(r, expected);
}

// --- writing ---

TEST(FieldCodecTest, WritesEveryKindInDeclarationOrder) {
    CodecRecord r;
    r.m_bool = true;
    // Must come out as 0.1, not as the longer digits of the float widened to a double.
    r.m_float = 0.1f;
    r.m_mode = CodecMode::Spin;
    // Half of 255 is 127.5, written as 80, that is 128. Such a channel would read back as 128/255
    // and not as 0.5.
    r.m_color = {1, 0, 0.5f, 1};
    r.m_subs = {{2, "z"}};
    EXPECT_EQ(
        JsonText::Dump(WriteFields(r)),
        R"({"m_bool":true,"m_int":4,"m_small":8,"m_big":0,"m_float":0.1,"m_double":0.25,"m_text":"text",)"
        R"("m_mode":"Spin","m_pos":[1,2],"m_scale":[1,1,1],"m_color":"#FF0080FF","m_area":[0,0,10,10],)"
        R"("m_list":[9],"m_names":[],"m_sub":{"m_value":1,"m_name":"sub"},)"
        R"("m_subs":[{"m_value":2,"m_name":"z"}]})");
}

// The values are ones that a careless number format would damage: an integer beyond what a double
// holds exactly, a third, and a double too small for a float.
TEST(FieldCodecTest, WrittenRecordReadsBackTheSame) {
    CodecRecord r;
    r.m_bool = true;
    r.m_int = -3;
    r.m_big = -9007199254740993LL;
    r.m_float = 1.0f / 3.0f;
    r.m_double = 1e-300;
    r.m_text = "line\nbreak";
    r.m_mode = CodecMode::Shake;
    r.m_pos = {0.1f, -0.2f};
    // 64/255 is an exact hex step, so the colour survives the trip through two digits; 0.5 would
    // not.
    r.m_color = {1, 0, 0, 64 / 255.0f};
    r.m_names = {"a", ""};
    r.m_subs = {{1, "x"}, {2, "y"}};
    CodecRecord back;
    EXPECT_EQ(Read(JsonText::Dump(WriteFields(r)), back), std::vector<std::string>{});
    EXPECT_EQ(back, r);
}

// --- references ---

class RefHolder : public Behaviour {
public:
    // The two kinds of handle: one leads to an object, the other to a behaviour on an object,
    // where an index tells several of one type apart.
    Handle<SceneObject> m_object;
    Handle<RefHolder> m_holder;
    template <class V>
    void Fields(V& v) {
        v("m_object", m_object);
        v("m_holder", m_holder);
    }
};

// Reading must not look up any path, as the object named may come later in the file. It stores the
// path, the place in the JSON and a bind function, and the handles are filled when bind is called
// with the object found.
TEST(FieldCodecTest, ReferencesWaitForTheWholeFile) {
    World world;
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* cup = world.CreateObject("Cup", canvas);
    // Takes index 0 among the holders on the cup, so that the next one is reached by index 1.
    cup->AddBehaviour<RefHolder>();
    RefHolder* second = cup->AddBehaviour<RefHolder>();

    RefHolder reader;
    std::vector<std::string> errors;
    std::vector<PendingReference> refs;
    ReadContext ctx;
    ctx.errors = &errors;
    ctx.references = &refs;
    // The reader keeps a reference to the JSON it reads.
    Json json =
        Parse(R"({"m_object": {"ref": "Canvas/Cup"}, "m_holder": {"ref": "Canvas/Cup", "index": 1}})");
    FieldReader fields(json, ctx, "/b");
    reader.Fields(fields);
    // Comes after Fields, because only then is it known which keys no field asked for.
    fields.ReportUnknown();
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Stops the test before the indexing below if a reference was not collected.
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].path, "Canvas/Cup");
    EXPECT_EQ(refs[0].jsonPath, "/b/m_object");
    EXPECT_EQ(refs[1].index, 1);
    // The caller finds the object; bind gets it with the stored index and returns whether the
    // handle could be filled.
    EXPECT_TRUE(refs[0].bind(*cup, refs[0].index));
    EXPECT_TRUE(refs[1].bind(*cup, refs[1].index));
    EXPECT_EQ(reader.m_object.Get(), cup);
    EXPECT_EQ(reader.m_holder.Get(), second);
    EXPECT_FALSE(refs[1].bind(*canvas, 0));  // no behaviour of that type there

    // Written back, the second behaviour of its type on the object carries its index.
    EXPECT_EQ(JsonText::Dump(WriteFields(reader)),
              R"({"m_object":{"ref":"Canvas/Cup"},"m_holder":{"ref":"Canvas/Cup","index":1}})");
}

// The texts have no file prefix because the context names no file. A null is a valid empty
// reference and gives no error.
TEST(FieldCodecTest, ReferenceErrors) {
    struct Row {
        const char* json;
        std::vector<std::string> errors;
    };
    const Row rows[] = {
        {R"({"m_object": "Canvas/Cup"})",
         {"/m_object: expected a reference {\"ref\": \"path\"}, got a string"}},
        {R"({"m_object": {"path": "Canvas"}})",
         {"/m_object: expected a reference {\"ref\": \"path\"}, got an object"}},
        {R"({"m_object": {"ref": "A", "index": -1}})",
         {"/m_object/index: expected a whole number of at least 0"}},
        {R"({"m_object": {"ref": "A", "extra": 1}})", {"/m_object/extra: unknown field"}},
        {R"({"m_object": null})", {}},
    };
    for (const Row& row : rows) {
        RefHolder reader;
        std::vector<std::string> errors;
        std::vector<PendingReference> refs;
        ReadContext ctx;
        ctx.errors = &errors;
        ctx.references = &refs;
        Json json = Parse(row.json);
        FieldReader fields(json, ctx, "");
        // ReportUnknown is not called here, so the complaint about "extra" comes from reading the
        // reference itself.
        reader.Fields(fields);
        EXPECT_EQ(errors, row.errors) << row.json;
    }
    // Records read without a scene around them cannot hold references.
    RefHolder reader;
    std::vector<std::string> errors;
    // No list for pending references is set, so a well-formed reference is refused too.
    ReadContext ctx;
    ctx.errors = &errors;
    Json json = Parse(R"({"m_object": {"ref": "A"}})");
    FieldReader fields(json, ctx, "");
    reader.Fields(fields);
    EXPECT_EQ(errors, std::vector<std::string>{"/m_object: references are not allowed here"});
}

}  // namespace
}  // namespace Velmora::Platform
