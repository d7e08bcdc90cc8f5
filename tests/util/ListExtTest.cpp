/*
 * Checks the list helpers on vectors of ints, strings, pointers and optionals against literal
 * results. The shuffle is random, so one test seeds the Guid source, shuffles, seeds again with
 * the same number and repeats the draws by hand, while another runs unseeded and looks at how
 * often the order survives. Refused swaps are seen through the warnings a LogCapture counts.
 */
#include "util/ListExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Guid.h"
#include "platform/Log.h"

namespace Velmora {
namespace {

TEST(ListExtTest, Swap) {
    std::vector<std::string> list = {"a", "b", "c"};
    ListExt::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    ListExt::Swap(list, 1, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ListExtTest, SwapOutsideTheListWarnsAndLeavesIt) {
    std::vector<int> list = {1, 2, 3};
    Platform::LogCapture log;
    // One valid index does not save a call: 3 is just past the end of three items and -1 is before
    // the start, so both swaps are refused whole.
    ListExt::Swap(list, 0, 3);
    ListExt::Swap(list, -1, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 2);
}

TEST(ListExtTest, ShuffleIsAPermutationFromOneGenerator) {
    const std::vector<int> original = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Platform::Guid::SeedAll(42);
    std::vector<int> shuffled = original;
    ListExt::Shuffle(shuffled);

    // The same generator by hand: from the back, swap n - 1 with a draw from [0, n).
    Platform::Guid::SeedAll(42);
    // Seeding again restarts the Guid sequence, so this first generator matches the one the
    // shuffle got, provided the shuffle takes a single generator and not one per step.
    Platform::RandomGenerator replay = MathExtensions::GetRandom();
    Platform::Guid::UnseedAll();
    std::vector<int> expected = original;
    // Nine draws: the first, from [0, 10), picks the partner of index 9 and the last, from [0, 2),
    // that of index 1.
    for (int n = 10; n > 1; --n)
        std::swap(expected[static_cast<std::size_t>(replay.Range(0, n))], expected[n - 1]);
    EXPECT_EQ(shuffled, expected);

    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
}

TEST(ListExtTest, ShuffleMovesThingsAround) {
    int unchanged = 0;
    for (int run = 0; run < 20; ++run) {
        std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
        ListExt::Shuffle(list);
        // The list starts sorted with distinct values, so sorted afterwards means unchanged.
        if (std::is_sorted(list.begin(), list.end())) ++unchanged;
    }
    EXPECT_LT(unchanged, 3);  // 1 in 40320 per run

    std::vector<int> empty;
    ListExt::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {5};
    ListExt::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(ListExtTest, IsEqualAndIsContain) {
    using List = std::vector<int>;
    EXPECT_TRUE(ListExt::IsEqual(List{1, 2, 3}, List{1, 2, 3}));
    EXPECT_FALSE(ListExt::IsEqual(List{1, 2, 3}, List{3, 2, 1}));
    EXPECT_FALSE(ListExt::IsEqual(List{1, 2}, List{1, 2, 3}));
    EXPECT_TRUE(ListExt::IsEqual(List{}, List{}));

    // Items of list2 are looked up in list1, so an empty list2 passes; shouldSameSize adds a size
    // check. {1, 2, 3} against {3, 1} passes without it and fails with it.
    struct Case {
        List list1, list2;
        bool shouldSameSize;
        bool expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, {3, 1}, false, true},
        {{1, 2, 3}, {3, 1}, true, false},  // counts differ
        {{1, 2, 3}, {3, 2, 1}, true, true},
        {{1, 2, 3}, {4}, false, false},
        {{1, 2, 3}, {}, false, true},
        {{1, 2, 3}, {1, 1, 1}, true, true},  // containment, not a multiset comparison
        {{}, {1}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListExt::IsContain(c.list1, c.list2, c.shouldSameSize), c.expected);
    }
}

TEST(ListExtTest, GetNullableFindsTheFirstPresentValue) {
    int a = 1;
    int b = 2;
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{nullptr, &a, &b}), &a);
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{nullptr, nullptr}), nullptr);
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{}), nullptr);
    // Presence decides, not truth: the 0 is a held value, so it wins over the 5.
    EXPECT_EQ(ListExt::GetNullable(std::vector<std::optional<int>>{std::nullopt, 0, 5}),
              std::optional<int>(0));
    auto shared = std::make_shared<int>(3);
    EXPECT_EQ(ListExt::GetNullable(std::vector<std::shared_ptr<int>>{nullptr, shared}), shared);
}

TEST(ListExtTest, MapFoldAndLoop) {
    const std::vector<int> numbers = {1, 2, 3, 4};
    EXPECT_EQ(ListExt::Map(numbers, [](int n) { return std::to_string(n * n); }),
              (std::vector<std::string>{"1", "4", "9", "16"}));
    EXPECT_TRUE(ListExt::Map(std::vector<int>{}, [](int n) { return n; }).empty());

    // 10 - 1 - 2 - 3 - 4 is 0 in whichever order the items come, so it takes the string fold below
    // to pin the order.
    EXPECT_EQ(ListExt::Fold(numbers, 10, [](int acc, int n) { return acc - n; }), 0);
    // In order: the accumulator sees the items left to right.
    EXPECT_EQ(ListExt::Fold(numbers, std::string(">"),
                            [](std::string acc, int n) { return acc + std::to_string(n); }),
              ">1234");
    EXPECT_EQ(ListExt::Fold(std::vector<int>{}, 7, [](int acc, int n) { return acc + n; }), 7);

    std::vector<std::string> visited;
    ListExt::Loop(std::vector<std::string>{"a", "b", "c"}, [&visited](const std::string& item, int index) {
        visited.push_back(item + std::to_string(index));
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a0", "b1", "c2"}));
}

}  // namespace
}  // namespace Velmora
