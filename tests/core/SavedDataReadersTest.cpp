// The game reads its saved files straight from the text; whatever a file holds, that must end
// exactly as reading the parsed tree does: the same verdict, the same record, the same notes.
// The inputs are the real saved files of the game, edited in every place they can be edited:
// keys given twice, values of every wrong kind, nulls, deep values, keys out of order.
#include "targets/SavedDataReaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/SlushyPersisterData.h"
#include "platform/Json.h"
#include "pretend/persistence/PtdPersisterData.h"

namespace Velmora::Fuzz {
namespace {

using Platform::Json;
using Platform::JsonText;

const char* const kPtdFile =
    R"({"m_stopRateGame":true,"m_soundVolume":0.5,"m_bgmVolume":0.25,"m_sceneData":[{"m_sceneId":"slushy",)"
    R"("m_saveables":[{"id":"Topping","kv":[{"k":"x","v":"120"},{"k":"y","v":"-35"},{"k":"parent","v":"Cup"}]},)"
    R"({"id":"Cup","kv":[]}]}],"m_records":{"id":"rec","kv":[{"k":"made","v":"2"}]},)"
    R"("m_processedRecords":{"id":"processed_rec","kv":[]}})";
const char* const kSlushyFile =
    R"({"m_content":[{"m_type":"cherry","m_y":-400},{"m_type":"lime","m_y":-300.5}]})";

std::string Deep(int levels, const std::string& open, const std::string& close,
                 const std::string& inner = "") {
    std::string out;
    for (int i = 0; i < levels; ++i) out += open;
    out += inner;
    for (int i = 0; i < levels; ++i) out += close;
    return out;
}

// Values that an edited or damaged file may hold in any place.
std::vector<std::string> HostileValues() {
    return {
        "null",
        "true",
        "0",
        "5",
        "-1.5",
        "1e308",
        "-1e39",
        "3.4e38",
        "4294967296",
        "\"s\"",
        "\"\"",
        "[]",
        "[[]]",
        "[1,2]",
        "[null]",
        "[{\"k\":\"x\",\"v\":\"1\"}]",
        "[{\"id\":\"z\",\"kv\":[]},7]",
        "{}",
        "{\"a\":[],\"a\":[],\"b\":1}",
        "{\"a\":[],\"a\":5}",
        "{\"a\":{},\"a\":[1],\"a\":2}",
        "{\"id\":\"z\",\"kv\":[],\"id\":5}",
        "{\"k\":\"a\",\"v\":\"b\",\"k\":[]}",
        "{\"m_type\":\"grape\",\"m_y\":1}",
        Deep(60, "[", "]"),
        Deep(60, "{\"a\":", "}", "1"),
        Deep(30, "[{\"b\":[],\"b\":", "}]", "[]"),
    };
}

// Compact text of `j`, with `edit` applied to the object at `target` while it is written.
using ObjectEdit = std::function<std::string(const Json& object)>;
std::string Write(const Json& j, const Json* target, const ObjectEdit& edit) {
    if (&j == target) return edit(j);
    if (j.is_object()) {
        std::string out = "{";
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it != j.begin()) out += ",";
            out += JsonText::Dump(it.key()) + ":" + Write(it.value(), target, edit);
        }
        return out + "}";
    }
    if (j.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < j.size(); ++i) out += (i ? "," : "") + Write(j[i], target, edit);
        return out + "]";
    }
    return JsonText::Dump(j);
}

void EveryObject(const Json& j, std::vector<const Json*>& out) {
    if (j.is_object()) out.push_back(&j);
    if (j.is_structured())
        for (const Json& child : j) EveryObject(child, out);
}

// Members as text, to be put together in any order and with any additions.
struct Member {
    std::string key;
    std::string value;
};
std::vector<Member> Members(const Json& object) {
    std::vector<Member> members;
    for (auto it = object.begin(); it != object.end(); ++it)
        members.push_back({it.key(), JsonText::Dump(it.value())});
    return members;
}
std::string Joined(const std::vector<Member>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        out += (i ? "," : "") + JsonText::Dump(members[i].key) + ":" + members[i].value;
    return out + "}";
}

// Every edit of one saved file: each key of each object repeated with each hostile value
// (before and after the original, and the original twice), replaced by it, an unknown key of
// that value added, and each object's keys in reverse order.
std::vector<std::string> EditsOf(const std::string& file) {
    Json tree;
    EXPECT_TRUE(JsonText::Parse(file, tree));
    std::vector<const Json*> objects;
    EveryObject(tree, objects);
    const std::vector<std::string> values = HostileValues();
    std::vector<std::string> edits;
    for (const Json* object : objects) {
        const std::vector<Member> members = Members(*object);
        auto edited = [&](std::vector<Member> changed) {
            edits.push_back(Write(tree, object, [&](const Json&) { return Joined(changed); }));
        };
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::vector<Member> twice = members;
            twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i) + 1, members[i]);
            edited(twice);
            for (const std::string& value : values) {
                std::vector<Member> after = members;
                after.insert(after.begin() + static_cast<std::ptrdiff_t>(i) + 1, {members[i].key, value});
                edited(after);
                std::vector<Member> before = members;
                before.insert(before.begin() + static_cast<std::ptrdiff_t>(i), {members[i].key, value});
                edited(before);
                std::vector<Member> replaced = members;
                replaced[i].value = value;
                edited(replaced);
            }
        }
        for (const std::string& value : values) {
            std::vector<Member> unknown = members;
            unknown.push_back({"m_unknown", value});
            edited(unknown);
        }
        edited(std::vector<Member>(members.rbegin(), members.rend()));
    }
    return edits;
}

// The first few disagreements, each with its input; empty when the readers agree on all.
std::string Disagreements(const std::vector<std::string>& inputs, int* compared = nullptr) {
    std::string out;
    int shown = 0;
    for (const std::string& text : inputs) {
        const std::string difference = SavedDataReaderDifferences(text);
        if (difference.empty() || shown >= 8) continue;
        ++shown;
        out += "input " + text.substr(0, 300) + (text.size() > 300 ? "..." : "") + "\n" + difference;
    }
    if (compared) *compared = static_cast<int>(inputs.size());
    return out;
}

TEST(SavedDataReadersTest, EveryEditOfTheSavedFilesReadsTheSameBothWays) {
    for (const char* file : {kPtdFile, kSlushyFile}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> edits = EditsOf(file);
        ASSERT_GT(edits.size(), 400u);
        EXPECT_EQ(Disagreements(edits), "");
    }
}

TEST(SavedDataReadersTest, DamagedAndOddTextReadsTheSameBothWays) {
    const std::string ptd = kPtdFile;
    const std::vector<std::string> inputs = {
        // the edits that first showed the readers apart
        R"({"m_stopRateGame":{"a":[],"a":[],"b":1}})",
        R"({"m_soundVolume":{"a":[],"a":5},"m_sceneData":[{"m_sceneId":"slushy","m_saveables":[{"id":"T","kv":[{"k":"x","v":"9"}]}]}]})",
        R"({"m_content":[{"m_type":{"a":[],"a":5},"m_y":1},{"m_type":"lime","m_y":2}]})",
        // not records at all, valid or not
        "[]",
        "[1,2",
        "12",
        "12 x",
        "\"text\"",
        "\"text",
        "null",
        "",
        " ",
        "{",
        "}",
        "{\"m_soundVolume\":}",
        ptd.substr(0, ptd.size() / 2),
        ptd + "x",
        ptd + ptd,
        "\xEF\xBB\xBF" + ptd,
        "{\"m_sceneId\":\"\xFF\"}",
        // numbers at the edges of what a float or an int field holds
        R"({"m_soundVolume":1e308,"m_bgmVolume":-3.5e38})",
        R"({"m_soundVolume":1e400})",
        R"({"m_content":[{"m_type":"a","m_y":1e39},{"m_type":"b","m_y":-1e-50}]})",
        // nesting at the limit and past it, alone and before other keys
        "{\"m_soundVolume\":" + Deep(255, "[", "]") + "}",
        "{\"m_soundVolume\":" + Deep(256, "[", "]") + "}",
        "{\"m_sceneData\":" + Deep(5000, "[", "]") + ",\"m_bgmVolume\":0.5}",
        "{\"m_unknown\":" + Deep(20000, "{\"a\":", "}", "1") + ",\"m_bgmVolume\":0.5}",
        "{\"m_records\":{\"kv\":[{\"k\":" + Deep(300, "[", "]") + "}]}}",
        "{\"m_soundVolume\":x,\"m_sceneData\":" + Deep(300, "[", "]") + "}",
        "{\"m_unknown\":\"" + std::string(300, '[') + "\",\"m_bgmVolume\":0.5}",
    };
    EXPECT_EQ(Disagreements(inputs), "");
}

// The comparison itself sees a difference where there is one, names the record type, and says
// nothing where there is none.
TEST(SavedDataReadersTest, TheComparisonNamesWhatDiffers) {
    EXPECT_EQ(SavedDataReaderDifferences(kPtdFile), "");
    EXPECT_EQ(SavedDataReaderDifferences(std::string_view()), "");
    SavedRead streaming = ReadSavedStreaming<Pretend::PtdPersisterData>(kPtdFile);
    SavedRead tree = ReadSavedThroughTree<Pretend::PtdPersisterData>(kPtdFile);
    EXPECT_EQ(DescribeReadDifference(streaming, tree), "");
    EXPECT_NE(streaming.record.find("\"Topping\""), std::string::npos);
    tree.notes.push_back("/m_soundVolume: expected a number, got a string");
    tree.structural = 1;
    EXPECT_EQ(DescribeReadDifference(streaming, tree),
              "notes: streaming [], tree [/m_soundVolume: expected a number, got a string]\n"
              "structural errors: streaming 0, tree 1\n");
    streaming.thrown = "type_error";
    EXPECT_EQ(DescribeReadDifference(streaming, tree), "the streaming reader threw: type_error\n");
}

}  // namespace
}  // namespace Velmora::Fuzz
