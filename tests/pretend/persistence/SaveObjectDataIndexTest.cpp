// A store with many pairs finds keys through an index; whatever changed the pairs, every
// lookup gives what a walk of the pairs in order gives, for every key in any letter case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "platform/FieldContext.h"
#include "platform/FieldTextReader.h"
#include "platform/FieldTextWriter.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {
namespace {

// Compares SaveObjectData's key lookups with a plain walk of its pairs, which serves as the
// reference. Each parameterised case fills a store with numbered records, looks one up, applies a
// change, then checks a few known values and finally every lookup for every key. The lookup has to
// come before the change, or an index left over from the old pairs would go unnoticed. The
// remaining tests do the same for copies, a moved store and a store read back from its file.
std::string Lower(std::string s) {
    // tolower is defined only for unsigned char values and EOF, so a char that may be negative is
    // cast first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The positions of every pair with that key, by walking the pairs.
std::vector<std::size_t> Walk(const SaveObjectData& data, const std::string& key) {
    std::vector<std::size_t> found;
    // Positions come out in ascending order, so the front one is the pair that single-value
    // lookups must give.
    for (std::size_t i = 0; i < data.kv.size(); ++i)
        if (Lower(data.kv[i].k) == Lower(key)) found.push_back(i);
    return found;
}

// Every lookup of every probe (as written, in lower and in upper case) agrees with the walk.
void ExpectLookupsFollowThePairs(const SaveObjectData& data, std::vector<std::string> probes) {
    // Keys held by the store are probed as well as the given ones, so no pair goes unchecked
    // whatever the case lists.
    for (const KVData& pair : data.kv) probes.push_back(pair.k);
    for (const std::string& probe : probes) {
        for (const std::string& key : {probe, Lower(probe), Upper(probe)}) {
            SCOPED_TRACE("key " + key);
            const std::vector<std::size_t> at = Walk(data, key);
            // Both outputs start with a text no pair holds, so a lookup that reports success
            // without writing its result is caught.
            KVData pair("unset", "unset");
            std::string text = "unset";
            ASSERT_EQ(data.TryGetPair(key, pair), !at.empty());
            EXPECT_EQ(data.HasPair(key), !at.empty());
            EXPECT_EQ(data.TryGetString(key, text), !at.empty());
            std::vector<std::string> values;
            for (std::size_t i : at) values.push_back(data.kv[i].v);
            EXPECT_EQ(data.GetStrings(key), values);
            if (at.empty()) {
                // A miss must empty the text, not leave what the caller had in it.
                EXPECT_EQ(text, "");
                continue;
            }
            // With a repeated key the earliest pair wins, and it is returned with its own
            // spelling, not that of the probe.
            const KVData& first = data.kv[at.front()];
            EXPECT_EQ(pair.k, first.k);
            EXPECT_EQ(pair.v, first.v);
            EXPECT_EQ(text, first.v);
            // The first pair with each value (ignoring case), also past the key's first pair.
            for (std::size_t i : at) {
                // Finds the earliest pair under this key with an equal value. In the unchanged
                // records rec5 sits at 5 and 20 with values 5 and dup5, so dup5 must lead to
                // position 20, although the key's first pair is at 5.
                std::size_t expected = i;
                for (std::size_t j : at)
                    if (Lower(data.kv[j].v) == Lower(data.kv[i].v)) {
                        expected = j;
                        break;
                    }
                // The value is passed in upper case to show that values, like keys, are matched
                // without regard to case.
                ASSERT_TRUE(data.TryGetPairWithValue(key, Upper(data.kv[i].v), pair)) << data.kv[i].v;
                EXPECT_EQ(pair.k, data.kv[expected].k);
                EXPECT_EQ(pair.v, data.kv[expected].v);
            }
            // The key exists here, so only the value can make this fail.
            EXPECT_FALSE(data.TryGetPairWithValue(key, "no such value", pair));
        }
    }
}

// rec0.. with their numbers, then "REC5" again with another value.
SaveObjectData Records(int count = 20) {
    SaveObjectData data("rec");
    for (int i = 0; i < count; ++i) data.AddPair(KVData("rec" + std::to_string(i), i));
    // With the default count this lands at position 20, behind rec5 at 5, for 21 pairs in all.
    // Counts up to 5 hold no rec5 to repeat.
    if (count > 5) data.AddPair(KVData("REC5", "dup5"));
    return data;
}

// Keeps an absent key (nullopt) apart from a key stored with an empty value, which TryGetString's
// text alone would not.
std::optional<std::string> ValueOf(const SaveObjectData& data, const std::string& key) {
    std::string value;
    if (!data.TryGetString(key, value)) return std::nullopt;
    return value;
}

// One change to a store. prefilled is the count given to Records, so 20 means 21 pairs, the
// repeated REC5 included.
struct Case {
    const char* name;
    int prefilled;
    std::function<void(SaveObjectData&)> change;
    // Keys and what TryGetString must give for them afterwards (none: absent).
    std::vector<std::pair<std::string, std::optional<std::string>>> after;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SaveObjectDataIndexTest : public ::testing::TestWithParam<Case> {};

TEST_P(SaveObjectDataIndexTest, LookupsFollowTheChange) {
    const Case& c = GetParam();
    SaveObjectData data = Records(c.prefilled);
    // Looked up once first, so that an index exists before the change.
    ASSERT_EQ(ValueOf(data, "rec0"), std::optional<std::string>("0"));
    c.change(data);
    // The first, the repeated and the last of 20 records, two keys that only some changes add, and
    // one that stays missing throughout.
    std::vector<std::string> probes = {"rec0", "rec5", "rec19", "rec20", "taps", "absent"};
    for (const auto& [key, value] : c.after) {
        probes.push_back(key);
        EXPECT_EQ(ValueOf(data, key), value) << key;
    }
    ExpectLookupsFollowThePairs(data, probes);
}

const std::optional<std::string> kAbsent;

INSTANTIATE_TEST_SUITE_P(
    Changes, SaveObjectDataIndexTest,
    ::testing::Values(
        Case{"Unchanged", 20, [](SaveObjectData&) {}, {{"REC5", "5"}, {"Rec19", "19"}, {"rec20", kAbsent}}},
        Case{
            "AddPairOfANewKey", 20, [](SaveObjectData& d) { d.AddPair(KVData("Taps", 1)); }, {{"TAPS", "1"}}},
        Case{"AddPairOfAKnownKeyKeepsTheFirst",
             20,
             [](SaveObjectData& d) { d.AddPair(KVData("Rec3", "again")); },
             {{"rec3", "3"}}},
        Case{"InsertPairReplacesTheFirstIgnoringCase",
             20,
             [](SaveObjectData& d) {
                 // The value is replaced in place: position 5 keeps its own spelling, and the
                 // later REC5 pair is left alone.
                 d.InsertPair(KVData("REC5", "50"));
                 EXPECT_EQ(d.kv[5].k, "rec5");
                 EXPECT_EQ(d.kv.back().v, "dup5");
             },
             {{"rec5", "50"}}},
        Case{"InsertPairOfANewKeyAppends",
             20,
             [](SaveObjectData& d) {
                 d.InsertPair(KVData("rec20", 20));
                 EXPECT_EQ(d.kv.back().k, "rec20");
             },
             {{"rec20", "20"}}},
        Case{"RemovePairMovesTheLaterPairsDown",
             20,
             [](SaveObjectData& d) { d.RemovePair("REC0"); },
             {{"rec0", kAbsent}, {"rec1", "1"}, {"rec19", "19"}, {"rec5", "5"}}},
        Case{"RemovingTheFirstOfARepeatedKeyUncoversTheNext",
             20,
             [](SaveObjectData& d) { d.RemovePair("rec5"); },
             {{"rec5", "dup5"}, {"rec6", "6"}}},
        Case{"RemovePairWithValueTakesThatPairOnly",
             20,
             [](SaveObjectData& d) {
                 // The later pair goes first, and asking again must fail although rec5 still has
                 // its other value. Only the third call takes the key's last pair.
                 EXPECT_TRUE(d.RemovePairWithValue("rec5", "DUP5"));
                 EXPECT_FALSE(d.RemovePairWithValue("rec5", "dup5"));
                 EXPECT_TRUE(d.RemovePairWithValue("Rec5", "5"));
             },
             {{"rec5", kAbsent}, {"rec4", "4"}, {"rec6", "6"}}},
        Case{"RemoveThenAdd",
             20,
             [](SaveObjectData& d) {
                 // The new pair goes to the end, while rec3 and the pairs after it have moved down
                 // one place. An index with old positions would be wrong for both.
                 d.RemovePair("rec2");
                 d.AddPair(KVData("rec2", "back"));
             },
             {{"rec2", "back"}, {"rec3", "3"}}},
        Case{"ClearThenRefillWithAsManyOtherKeys",
             20,
             [](SaveObjectData& d) {
                 // The refill brings the store back to 21 pairs, its size before the change, so
                 // the pair count alone cannot tell that the keys are different.
                 d.Clear();
                 for (int i = 0; i < 21; ++i) d.AddPair(KVData("n" + std::to_string(i), -i));
             },
             {{"rec0", kAbsent}, {"rec5", kAbsent}, {"N7", "-7"}, {"n20", "-20"}}},
        Case{"GrowsToTheIndexedSize",
             static_cast<int>(SaveObjectData::kIndexFrom) - 2,
             [](SaveObjectData& d) {
                 // One short of it (with the repeated key) until the first of these.
                 ASSERT_EQ(d.kv.size() + 1, SaveObjectData::kIndexFrom);
                 // The next pair repeats this key in other letters once the indexed size is
                 // reached; lookups must still give the first, 14.
                 d.AddPair(KVData("rec14", 14));
                 d.AddPair(KVData("REC14", "again"));
             },
             {{"rec13", "13"}, {"rec14", "14"}}},
        Case{"GrowsManyTimes",
             20,
             [](SaveObjectData& d) {
                 // Ends with 501 pairs. The REC5 at position 20 now lies in the middle, and rec5
                 // must still lead to position 5.
                 for (int i = 20; i < 500; ++i) d.AddPair(KVData("rec" + std::to_string(i), i));
             },
             {{"rec5", "5"}, {"Rec499", "499"}, {"rec250", "250"}}},
        Case{"PairForFindsTheFirstOrAppends",
             20,
             [](SaveObjectData& d) {
                 // REC5 finds the existing pair, taps appends one (21 to 22), and TAPS finds that
                 // new pair and overwrites its 1 with 2.
                 d.PairFor("REC5").v = "five";
                 d.PairFor("taps").v = "1";
                 d.PairFor("TAPS").v = "2";
                 EXPECT_EQ(d.Count(), 22);
             },
             {{"rec5", "five"}, {"taps", "2"}}},
        Case{"AddPairWithValueOnlyOfANewValue",
             20,
             [](SaveObjectData& d) {
                 // The first two calls match a pair already there, the second one through the
                 // repeated REC5, so only the value four is added: 21 + 1 = 22. It goes behind the
                 // old rec4, which lookups still give.
                 d.AddPairWithValue("REC4", "4");
                 d.AddPairWithValue("rec5", "DUP5");
                 d.AddPairWithValue("rec4", "four");
                 EXPECT_EQ(d.Count(), 22);
             },
             {{"rec4", "4"}}},
        Case{"ReadAnewFromSavedTextWithAsManyPairs",
             20,
             [](SaveObjectData& d) {
                 // Reading replaces all the pairs of d without going through its add or remove
                 // methods, and again leaves 21 of them. M3 must give 3 * 2 = 6.
                 SaveObjectData other("rec");
                 for (int i = 0; i < 21; ++i) other.AddPair(KVData("m" + std::to_string(i), i * 2));
                 Platform::ReadContext ctx;
                 ctx.mode = Platform::ReadContext::Mode::Lenient;
                 ASSERT_EQ(Platform::FieldTextReader::Read(Platform::FieldTextWriter::ToText(other), d, ctx),
                           Platform::FieldTextReader::Outcome::Read);
             },
             {{"rec0", kAbsent}, {"M3", "6"}, {"m20", "40"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SaveObjectDataIndexCopyTest, ACopyAndItsOriginalEachFollowTheirOwnPairs) {
    SaveObjectData original = Records();
    // Looked up before copying, so that there is an index the copies could wrongly share or take
    // over.
    ASSERT_TRUE(original.HasPair("rec3"));
    SaveObjectData copied(original);
    SaveObjectData assigned("other");
    for (int i = 0; i < 30; ++i) assigned.AddPair(KVData("o" + std::to_string(i), i));
    // The target of the assignment has been looked up too; its old keys must be gone afterwards.
    ASSERT_TRUE(assigned.HasPair("o29"));
    assigned = original;
    // From here each store is changed differently: rec3 is removed from the original, replaced in
    // the copy and left as it was in the assigned one. A lookup through another store's index
    // would give the wrong answer in at least one of them.
    original.RemovePair("rec3");
    original.InsertPair(KVData("rec4", "forty"));
    copied.InsertPair(KVData("REC3", "thirty"));
    assigned.AddPair(KVData("late", 1));
    EXPECT_EQ(ValueOf(original, "rec3"), kAbsent);
    EXPECT_EQ(ValueOf(original, "rec4"), std::optional<std::string>("forty"));
    EXPECT_EQ(ValueOf(copied, "rec3"), std::optional<std::string>("thirty"));
    EXPECT_EQ(ValueOf(copied, "rec4"), std::optional<std::string>("4"));
    EXPECT_EQ(ValueOf(assigned, "o29"), kAbsent);
    EXPECT_EQ(ValueOf(assigned, "rec3"), std::optional<std::string>("3"));
    for (const SaveObjectData* d : {&original, &copied, &assigned})
        ExpectLookupsFollowThePairs(*d, {"late", "o1"});
    // The moved store must answer from its own pairs, including the value replaced before the
    // move.
    SaveObjectData moved(std::move(copied));
    EXPECT_EQ(ValueOf(moved, "rec3"), std::optional<std::string>("thirty"));
    ExpectLookupsFollowThePairs(moved, {"late"});
}

TEST(SaveObjectDataIndexFileTest, AStoreReadFromItsFileFindsEveryKeyAndIsWrittenTheSame) {
    // The process id keeps test processes running at the same time from using one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora-index-" + std::to_string(::getpid()) + ".txt");
    SaveObjectData saved = Records();
    // Two pairs with the same key in different letters: both must survive the file in this order,
    // or TAPS would not give 3 after loading.
    saved.AddPair(KVData("Taps", 3));
    saved.AddPair(KVData("taps", 4));
    Serialization::JsonDataSerializer serializer;
    ASSERT_TRUE(serializer.Save(saved, file.string()));
    std::optional<SaveObjectData> loaded = serializer.Load<SaveObjectData>(file.string());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(ValueOf(*loaded, "TAPS"), std::optional<std::string>("3"));
    EXPECT_EQ(ValueOf(*loaded, "rec5"), std::optional<std::string>("5"));
    ExpectLookupsFollowThePairs(*loaded, {"rec20", "absent"});
    // Nothing of the index reaches the file: pairs in their order, as they were.
    EXPECT_EQ(Platform::FieldTextWriter::ToText(*loaded), Platform::FieldTextWriter::ToText(saved));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Velmora::Pretend
