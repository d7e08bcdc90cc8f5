// Reading a record straight from text must end exactly as reading the parsed tree does: the
// same record, the same notes and the same verdict, for good files and for every kind of
// damage a saved file can show.
#include "platform/FieldTextReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CanvasScaler.h"
#include "platform/Color.h"
#include "platform/FieldTextWriter.h"
#include "platform/Json.h"
#include "platform/SceneObject.h"
#include "platform/SharedFieldCodec.h"
#include "platform/Vector2.h"
#include "targets/SavedDataReaders.h"

namespace Velmora::Platform {
namespace {

struct Pair {
    std::string k;
    std::string v;
    template <class V>
    void Fields(V& visitor) {
        visitor("k", k);
        visitor("v", v);
    }
};

struct Entry {
    std::string id = "none";
    std::vector<Pair> kv;
    template <class V>
    void Fields(V& visitor) {
        visitor("id", id);
        visitor("kv", kv);
    }
};

struct Saved {
    bool flag = false;
    int count = 7;
    float volume = 1.0f;
    std::string name = "default";
    ScreenMatchMode mode = ScreenMatchMode::Expand;
    Vector2 spot{1, 2};
    Color tint{1, 1, 1, 1};
    Entry single;
    std::vector<Entry> entries;
    std::vector<std::shared_ptr<Entry>> shared;
    Handle<SceneObject> link;
    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("count", count);
        v("volume", volume);
        v("name", name);
        v("mode", mode);
        v("spot", spot);
        v("tint", tint);
        v("single", single);
        v("entries", entries);
        v("shared", shared);
        v("link", link);
    }
};

struct Result {
    int outcome;  // 0 read, 1 not JSON, 2 not an object
    std::string record;
    std::vector<std::string> notes;
    int structural;
};

Result ThroughTheTree(const std::string& text) {
    Result r{};
    Json j;
    if (!JsonText::Parse(text, j)) return {1, "", {}, 0};
    if (!j.is_object()) return {2, "", {}, 0};
    Saved s;
    ReadContext ctx;
    ctx.mode = ReadContext::Mode::Lenient;
    ctx.errors = &r.notes;
    ReadFields(j, s, ctx, "");
    r.record = FieldTextWriter::ToText(s);
    r.structural = ctx.structuralErrors;
    return r;
}

Result StraightFromText(const std::string& text) {
    Result r{};
    Saved s;
    ReadContext ctx;
    ctx.mode = ReadContext::Mode::Lenient;
    ctx.errors = &r.notes;
    switch (FieldTextReader::Read(text, s, ctx)) {
        case FieldTextReader::Outcome::Read: break;
        case FieldTextReader::Outcome::NotJson: return {1, "", {}, 0};
        case FieldTextReader::Outcome::NotObject: return {2, "", {}, 0};
    }
    r.record = FieldTextWriter::ToText(s);
    r.structural = ctx.structuralErrors;
    return r;
}

TEST(FieldTextReaderTest, EndsExactlyAsReadingTheTreeDoes) {
    const char* cases[] = {
        // good files, whole and partial
        R"({"flag":true,"count":3,"volume":0.5,"name":"cup","mode":"Shrink","spot":[4,5],"tint":"#FF000080",)"
        R"("single":{"id":"a","kv":[{"k":"x","v":"1"}]},"entries":[{"id":"b","kv":[]},{"id":"c"}],)"
        R"("shared":[{"id":"d","kv":[{"k":"pos_x","v":"120"},{"k":"pos_y","v":"-35"}]}]})",
        R"({})",
        R"({"count":-2})",
        R"({"entries":[]})",
        // unknown keys of every shape are passed over
        R"({"later":1,"more":{"a":[1,{"b":2}]},"list":[[],{}],"count":4})",
        R"({"single":{"extra":{"deep":[1,2]},"id":"e"}})",
        // wrong plain values keep their defaults, with a note
        R"({"flag":"yes","count":1.5,"volume":"loud","name":3,"mode":"Sideways","spot":[1],"tint":[255,0,0]})",
        R"({"count":99999999999,"name":null,"spot":{"x":1},"tint":{"r":1}})",
        R"({"single":{"id":["x"],"kv":[{"k":1,"v":{"a":1}}]}})",
        // records and lists of the wrong kind: structural
        R"({"single":5})",
        R"({"single":[1,2]})",
        R"({"entries":{"id":"x"}})",
        R"({"entries":[1,{"id":"f"},[2]]})",
        R"({"shared":[null,{"id":"g"},"h"]})",
        R"({"single":{"kv":"none"}})",
        R"({"single":null,"entries":null})",
        // a key given twice: the later one counts
        R"({"name":"first","name":"second","entries":[{"id":"i"}],"entries":[{"id":"j"},{"id":"k"}]})",
        // not records at all
        R"([1,2])",
        R"("text")",
        R"(12)",
        R"(null)",
        // not JSON
        R"({"count":3,)",
        R"({"single":{"id":"a")",
        R"({"name":"x"} trailing)",
        R"()",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const Result tree = ThroughTheTree(text);
        const Result stream = StraightFromText(text);
        EXPECT_EQ(stream.outcome, tree.outcome);
        EXPECT_EQ(stream.record, tree.record);
        EXPECT_EQ(stream.notes, tree.notes);
        EXPECT_EQ(stream.structural, tree.structural);
    }
    // The comparison means something: damage is seen, and where.
    const Result plain = StraightFromText(R"({"flag":"yes","count":1.5,"volume":"loud","name":3})");
    EXPECT_EQ(plain.notes.size(), 4u);
    EXPECT_EQ(plain.structural, 0);
    const Result nested = StraightFromText(R"({"entries":[{"id":"b"},{"kv":[{"k":1}]}]})");
    ASSERT_EQ(nested.notes.size(), 1u);
    EXPECT_EQ(nested.notes[0].rfind("/entries/1/kv/0/k: ", 0), 0u) << nested.notes[0];
    EXPECT_EQ(StraightFromText(R"({"entries":[1]})").structural, 1);
}

// A key given twice, at any level and for every kind of field: the parsed tree keeps the last
// value at the first key's place, and reading straight from the text must end the same.
TEST(FieldTextReaderTest, AKeyGivenTwiceEndsAsInTheParsedTree) {
    const char* cases[] = {
        // plain fields, the second value of another kind
        R"({"flag":true,"flag":"yes"})",
        R"({"count":"x","count":5})",
        R"({"count":{"a":[],"a":5},"name":"kept"})",
        R"({"volume":{"a":[],"a":[],"b":1},"name":"kept"})",
        R"({"name":[[1]],"name":"second","count":3})",
        R"({"mode":"Shrink","flag":true,"mode":7})",
        // records and lists: the second one alone counts, from the defaults
        R"({"single":{"id":"a","kv":[{"k":"x","v":"1"}]},"single":{"id":"b"}})",
        R"({"single":5,"single":{"id":"c"}})",
        R"({"single":{"id":"c"},"single":5})",
        R"({"single":{"id":"a","id":7,"kv":[],"kv":[{"k":"y","v":"2"}]}})",
        R"({"entries":[{"id":"a"}],"entries":"none"})",
        R"({"entries":"none","entries":[{"id":"a"}]})",
        R"({"entries":[{"kv":[{"k":"a","v":"1","k":"b"}]}]})",
        R"({"shared":[{"id":"s"}],"shared":[{"id":"t"},{"id":"u"}]})",
        R"({"shared":[{"id":"s","id":"t","kv":[{"v":"1","k":"z"}]}]})",
        // subtree fields: colours, vectors, references
        R"({"tint":"#FF0000","tint":[0,1,0]})",
        R"({"tint":{"r":[],"r":1},"tint":{"g":[1],"g":[]},"name":"kept"})",
        R"({"spot":[1,2],"spot":{"x":[],"x":1}})",
        R"({"spot":{"a":[],"a":[],"b":1},"count":2})",
        R"({"link":{"ref":"a","zz":1,"ref":"b","zz":[]}})",
        R"({"link":{"zz":[1],"ref":"a","index":[],"index":2,"zz":{}}})",
        R"({"link":null,"link":{"ref":"c"}})",
        // keys out of the field list's order, and an unknown key given twice
        R"({"name":3,"flag":"no","count":1.5})",
        R"({"single":{"kv":"x","id":5},"entries":[1]})",
        R"({"later":[1],"later":{"a":{}},"count":4})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Fuzz::SavedReaderDifference<Saved>(text), "");
    }
    // What the tree does with them, so that the comparison means something.
    const Result last = StraightFromText(
        R"({"count":"x","single":{"id":"a","kv":[{"k":"x"}]},"single":{"id":"b"},"count":5})");
    EXPECT_EQ(last.notes, std::vector<std::string>{});
    EXPECT_NE(last.record.find(R"("count":5,)"), std::string::npos) << last.record;
    EXPECT_NE(last.record.find(R"("single":{"id":"b","kv":[]})"), std::string::npos) << last.record;
    const Result rest = StraightFromText(R"({"volume":{"a":[],"a":5},"name":"after"})");
    EXPECT_NE(rest.record.find(R"("name":"after")"), std::string::npos) << "nothing after it is swallowed";
}

TEST(FieldTextReaderTest, AWholeSavedRecordComesBackFieldForField) {
    Saved s;
    s.flag = true;
    s.count = -12;
    s.name = "ünïcödé \"quoted\" \\ back";
    s.single.kv = {{"a", "1"}, {"b", ""}};
    for (int i = 0; i < 3; ++i) {
        s.entries.push_back({"e" + std::to_string(i), {{"k", std::to_string(i)}}});
        s.shared.push_back(std::make_shared<Entry>(Entry{"s" + std::to_string(i), {}}));
    }
    const std::string text = FieldTextWriter::ToText(s);
    Saved back;
    ReadContext ctx;
    ctx.mode = ReadContext::Mode::Lenient;
    ASSERT_EQ(FieldTextReader::Read(text, back, ctx), FieldTextReader::Outcome::Read);
    EXPECT_EQ(FieldTextWriter::ToText(back), text);
    EXPECT_EQ(ctx.structuralErrors, 0);
}

}  // namespace
}  // namespace Velmora::Platform
