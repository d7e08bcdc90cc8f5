/*
 * Pins down a queue of expected items that keeps two lists: the full sequence and the part still
 * to be matched. Matching or dequeuing shortens the remaining part and leaves the full one alone,
 * and a mismatch or a reset refills the remainder from it. The cases feed items in and then read
 * Count, the number left, and GetInitialSequences, the full list.
 */
#include "util/CSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AsciiCase.h"

namespace Velmora {
namespace {

using Strings = std::vector<std::string>;

TEST(CSequenceTest, MatchingItemsAdvanceInOrder) {
    CSequence<std::string> sequence(Strings{"a", "b", "c"});
    EXPECT_EQ(sequence.Count(), 3);
    EXPECT_TRUE(sequence.IsMatchPeek("a"));
    EXPECT_TRUE(sequence.IsMatchPeek("b"));
    // Two of the three items have matched, so a successful peek does consume the head, despite its
    // name.
    EXPECT_EQ(sequence.Count(), 1);
    EXPECT_TRUE(sequence.IsMatchPeek("c"));
    EXPECT_EQ(sequence.Count(), 0);
    EXPECT_FALSE(sequence.IsMatchPeek("a"));  // nothing more expected, and no restart
    EXPECT_EQ(sequence.Count(), 0);
}

TEST(CSequenceTest, WrongItemRestartsWithoutRetryingIt) {
    CSequence<std::string> sequence(Strings{"a", "b", "c"});
    EXPECT_TRUE(sequence.IsMatchPeek("a"));
    EXPECT_FALSE(sequence.IsMatchPeek("c"));
    EXPECT_EQ(sequence.Count(), 3);
    // Getting "a" back shows that the refill restored the order as well as the count.
    EXPECT_EQ(sequence.DequeueSequence(), "a");

    // The wrong item is the head of the restarted sequence, yet it is not consumed.
    CSequence<std::string> again(Strings{"a", "b"});
    EXPECT_TRUE(again.IsMatchPeek("a"));
    // "b" is expected here, so the second "a" fails and refills to 2. Had it been retried against
    // the new head, Count would be 1.
    EXPECT_FALSE(again.IsMatchPeek("a"));
    EXPECT_EQ(again.Count(), 2);
}

TEST(CSequenceTest, AddSequencesReplacesAndAddSequenceAppends) {
    CSequence<int> sequence(std::vector<int>{1, 2});
    sequence.AddSequence(3);
    EXPECT_EQ(sequence.GetInitialSequences(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sequence.Count(), 3);

    EXPECT_TRUE(sequence.IsMatchPeek(1));
    // The leftover 2 and 3 are dropped along with the old full list, so Count becomes 2 rather
    // than 4.
    sequence.AddSequences({7, 8});
    EXPECT_EQ(sequence.GetInitialSequences(), (std::vector<int>{7, 8}));
    EXPECT_EQ(sequence.Count(), 2);
    EXPECT_EQ(sequence.DequeueSequence(), 7);
}

TEST(CSequenceTest, AddSequenceAfterProgressOnlyExtendsWhatIsLeft) {
    CSequence<int> sequence(std::vector<int>{1, 2});
    EXPECT_TRUE(sequence.IsMatchPeek(1));
    sequence.AddSequence(3);
    // One match leaves 2, and the append makes that 2, 3. A refill would have given 3 items.
    EXPECT_EQ(sequence.Count(), 2);
    EXPECT_TRUE(sequence.IsMatchPeek(2));
    EXPECT_TRUE(sequence.IsMatchPeek(3));
}

TEST(CSequenceTest, ResetRefillsAndReturnsTheWholeSequence) {
    CSequence<int> sequence(std::vector<int>{4, 5, 6});
    sequence.DequeueSequence();
    sequence.DequeueSequence();
    EXPECT_EQ(sequence.ResetSequences(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(sequence.Count(), 3);
    EXPECT_EQ(sequence.DequeueSequence(), 4);
}

TEST(CSequenceTest, DequeueWhenEmptyGivesTheDefault) {
    CSequence<std::string> strings;
    EXPECT_EQ(strings.DequeueSequence(), "");
    CSequence<int> ints(std::vector<int>{9});
    EXPECT_EQ(ints.DequeueSequence(), 9);
    EXPECT_EQ(ints.DequeueSequence(), 0);
}

TEST(CSequenceTest, ClearAllEmptiesBoth) {
    CSequence<int> sequence(std::vector<int>{1, 2});
    sequence.ClearAll();
    EXPECT_EQ(sequence.Count(), 0);
    EXPECT_TRUE(sequence.GetInitialSequences().empty());
    // A reset refills from the full list, so a count that stays 0 shows that list was emptied too.
    sequence.ResetSequences();
    EXPECT_EQ(sequence.Count(), 0);
}

TEST(CSequenceTest, CompareCanBeReplaced) {
    class CaseInsensitive : public CSequence<std::string> {
    public:
        using CSequence::CSequence;
        // Overriding Compare is enough to change matching, because IsMatchPeek decides through
        // this virtual call.
        bool Compare(const std::string& x, const std::string& y) const override {
            return Platform::AsciiCase::Equal(x, y);
        }
    };
    CaseInsensitive sequence(Strings{"Red", "Blue"});
    EXPECT_TRUE(sequence.IsMatchPeek("RED"));
    EXPECT_TRUE(sequence.IsMatchPeek("blue"));
}

}  // namespace
}  // namespace Velmora
