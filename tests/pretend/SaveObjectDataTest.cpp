/*
 * Pins down how an ordered list of key and value strings under one id is filled, searched, changed
 * and read as numbers. Most tests build a list, run one operation and compare the whole result, so
 * order, spelling and duplicates are checked together. Keys match by full length and without
 * regard to case, and operations on a single pair act on the first match. Duplicates are legal,
 * which is why that choice matters.
 */
#include "pretend/persistence/SaveObjectData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Velmora::Pretend {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies into standard pairs, which compare and print in a failure message without needing
// anything from KVData.
Pairs PairsOf(const SaveObjectData& data) {
    Pairs out;
    for (const KVData& p : data.kv) out.emplace_back(p.k, p.v);
    return out;
}

// Fills the list through AddPair, which keeps repeated keys; InsertPair would merge Active1 and
// active1 into one.
SaveObjectData Make(const Pairs& pairs) {
    SaveObjectData data("Cup");
    for (const auto& [k, v] : pairs) data.AddPair(KVData(k, v));
    return data;
}

TEST(KVDataTest, NumbersAreStoredInDecimal) {
    EXPECT_EQ(KVData("x").v, "");
    EXPECT_EQ(KVData("x", 120).v, "120");
    EXPECT_EQ(KVData("y", -35).v, "-35");
    EXPECT_EQ(KVData("parent", std::string("Tray")).v, "Tray");

    KVData pair("tap_idx2", 7);
    // Add overwrites the value and leaves the key alone. The lowest int is written as a
    // subtraction because 2147483648 does not fit in an int.
    pair.Add(-2147483647 - 1);
    EXPECT_EQ(pair.v, "-2147483648");
    pair.Add(std::string("seven"));
    EXPECT_EQ(pair.v, "seven");
    EXPECT_EQ(pair.k, "tap_idx2");
}

TEST(SaveObjectDataTest, BuiltFromAnIdHasNoPairs) {
    SaveObjectData data("Cup");
    EXPECT_EQ(data.id, "Cup");
    EXPECT_EQ(data.Count(), 0);
}

TEST(SaveObjectDataTest, AddPairAppendsEvenWhenTheKeyExistsAndClearEmpties) {
    SaveObjectData data("Cup");
    data.AddPair(KVData("pool_release3", "Bubble1"));
    data.AddPair(KVData("pool_release3", "Bubble1"));
    data.AddPair(KVData("x", 4));
    EXPECT_EQ(PairsOf(data), (Pairs{{"pool_release3", "Bubble1"}, {"pool_release3", "Bubble1"}, {"x", "4"}}));
    EXPECT_EQ(data.Count(), 3);
    // Clear drops the pairs only; the id survives.
    data.Clear();
    EXPECT_EQ(data.Count(), 0);
    EXPECT_EQ(data.id, "Cup");
}

TEST(SaveObjectDataTest, InsertPairReplacesTheFirstMatchIgnoringCaseAndKeepsItsKey) {
    SaveObjectData data = Make({{"Active1", "1"}, {"x", "3"}, {"active1", "1"}});

    data.InsertPair(KVData("ACTIVE1", "0"));
    // Only the first of the two matching pairs changes, and it keeps its own spelling.
    EXPECT_EQ(PairsOf(data), (Pairs{{"Active1", "0"}, {"x", "3"}, {"active1", "1"}}));

    // Same prefix but another length is another key.
    data.InsertPair(KVData("active", "1"));
    data.InsertPair(KVData("x1", 9));
    // Keys without a match are appended in call order, so active and x1 follow the three original
    // pairs.
    EXPECT_EQ(PairsOf(data),
              (Pairs{{"Active1", "0"}, {"x", "3"}, {"active1", "1"}, {"active", "1"}, {"x1", "9"}}));
}

TEST(SaveObjectDataTest, RemovePairRemovesOnlyTheFirstMatch) {
    SaveObjectData data = Make({{"y", "1"}, {"Collider_Area", "Tray"}, {"collider_area", "Bowl"}});
    data.RemovePair("COLLIDER_AREA");
    EXPECT_EQ(PairsOf(data), (Pairs{{"y", "1"}, {"collider_area", "Bowl"}}));
    // Removing an absent key changes nothing, and y1 must not take y with it.
    data.RemovePair("stick_to_other");
    data.RemovePair("y1");
    EXPECT_EQ(PairsOf(data), (Pairs{{"y", "1"}, {"collider_area", "Bowl"}}));
}

TEST(SaveObjectDataTest, RemovePairWithValueNeedsKeyAndValue) {
    SaveObjectData data =
        Make({{"pool_release0", "Bubble1"}, {"pool_release0", "Bubble2"}, {"pool_release0", "Bubble2"}});
    EXPECT_FALSE(data.RemovePairWithValue("pool_release0", "Bubble3"));
    EXPECT_FALSE(data.RemovePairWithValue("pool_release1", "Bubble1"));
    EXPECT_EQ(data.Count(), 3);

    // Values also match without regard to case. The first pair has the right key but holds
    // Bubble1, so it is passed over, and only one of the two Bubble2 pairs goes.
    EXPECT_TRUE(data.RemovePairWithValue("POOL_RELEASE0", "bubble2"));
    EXPECT_EQ(PairsOf(data), (Pairs{{"pool_release0", "Bubble1"}, {"pool_release0", "Bubble2"}}));
}

TEST(SaveObjectDataTest, TryGetPairFindsTheFirstMatch) {
    SaveObjectData data = Make({{"array_key2", "red"}, {"ARRAY_KEY2", "blue"}, {"array_value2", "3"}});

    KVData pair("untouched", "before");
    EXPECT_TRUE(data.TryGetPair("Array_Key2", pair));
    EXPECT_EQ(pair.k, "array_key2");
    EXPECT_EQ(pair.v, "red");

    // The search goes on past red to the second pair. The result carries the stored spelling, not
    // that of the query.
    EXPECT_TRUE(data.TryGetPairWithValue("array_key2", "BLUE", pair));
    EXPECT_EQ(pair.k, "ARRAY_KEY2");
    EXPECT_EQ(pair.v, "blue");

    EXPECT_FALSE(data.TryGetPair("array_key", pair));
    EXPECT_FALSE(data.TryGetPairWithValue("array_key2", "green", pair));
    // Key and value must come from the same pair: red exists, but under array_key2.
    EXPECT_FALSE(data.TryGetPairWithValue("array_value2", "red", pair));
}

TEST(SaveObjectDataTest, AddPairWithValueAddsEachValueOnce) {
    SaveObjectData data("Pool");
    data.AddPairWithValue("pool_release1", "Bubble4");
    // The repeat is dropped because key and value are both present already; a new value under the
    // same key, or the same value under another key, is still added.
    data.AddPairWithValue("pool_release1", "Bubble4");
    EXPECT_EQ(PairsOf(data), (Pairs{{"pool_release1", "Bubble4"}}));

    data.AddPairWithValue("pool_release1", "Bubble7");
    data.AddPairWithValue("pool_release2", "Bubble4");
    EXPECT_EQ(data.Count(), 3);
    // GetStrings collects every match in stored order, unlike the lookups that stop at the first.
    EXPECT_EQ(data.GetStrings("pool_release1"), (std::vector<std::string>{"Bubble4", "Bubble7"}));
    EXPECT_EQ(data.GetStrings("POOL_RELEASE2"), (std::vector<std::string>{"Bubble4"}));
    EXPECT_TRUE(data.GetStrings("pool_release").empty());
}

TEST(SaveObjectDataTest, AbsentKeysReadAsEmptyAndMinusOne) {
    SaveObjectData data = Make({{"x", "12"}, {"parent", ""}});

    std::string text = "stale";
    // A miss overwrites the output, stale with an empty string and 42 with -1, so callers cannot
    // preload a default. Only the return value tells a missing number from a stored -1.
    EXPECT_FALSE(data.TryGetString("y", text));
    EXPECT_EQ(text, "");
    int number = 42;
    EXPECT_FALSE(data.TryGetInt("y", number));
    EXPECT_EQ(number, -1);

    // Present but empty is still present.
    text = "stale";
    EXPECT_TRUE(data.TryGetString("PARENT", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(data.TryGetString("X", text));
    EXPECT_EQ(text, "12");
}

// Accepts an optional minus followed by digits up to the end of the text, within the range of int.
// Leading zeros are plain decimal, so 007 gives 7, while 2147483648 is one too large and fails
// with -1 instead of wrapping.
TEST(SaveObjectDataTest, TryGetIntReadsDecimalIntegersOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"120", true, 120},
        {"-35", true, -35},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, -1},
        {"-2147483649", false, -1},
        {"99999999999999999999", false, -1},
        {"", false, -1},
        {"-", false, -1},
        {"+5", false, -1},
        {" 5", false, -1},
        {"5 ", false, -1},
        {"1.5", false, -1},
        {"1e3", false, -1},
        {"0x10", false, -1},
        {"--1", false, -1},
        {"12abc", false, -1},
        {"one", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.text + "\"");
        // A later pair with the same key must not be consulted.
        SaveObjectData data = Make({{"Tap_Idx0", c.text}, {"tap_idx0", "5"}});
        // Starts from 42, which no row expects, so an output left unwritten is caught. For 12abc,
        // falling through to the second pair would give 5 instead of -1.
        int value = 42;
        EXPECT_EQ(data.TryGetInt("tap_idx0", value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
}  // namespace Velmora::Pretend
