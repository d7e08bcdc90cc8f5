// PtdPuzzleable in the "puzzle" fixture scene: two bells (PtdTappable, solved on their second
// step) and a counter named as a condition by mistake.
#include <gtest/gtest.h>

#include "SequenceSceneFixture.h"
#include "pretend/components/PtdPuzzleable.h"
#include "pretend/components/PtdTappable.h"

namespace Velmora::Pretend {
namespace {

using Platform::LogCapture;

class PuzzleableTest : public Testing::SequenceSceneTest {
protected:
    void Tap(const char* bell) { Comp<PtdTappable>(bell)->OnTap({0, 0}); }
};

TEST_F(PuzzleableTest, SolvedOnceWhenEveryConditionHolds) {
    Open("puzzle");
    Step(2);
    EXPECT_EQ(Heard().Count("puzzle/ev_solved"), 0);
    Tap("Bell1");
    Step(2);
    EXPECT_EQ(Heard().Count("puzzle/ev_solved"), 0) << "Bell2 is not solved yet";
    Tap("Bell2");
    Step();
    EXPECT_EQ(Heard().Count("puzzle/ev_solved"), 1);
    EXPECT_TRUE(Comp<PtdPuzzleable>("Puzzle")->HasSolved());
    // Unsolved and solved again: the puzzle said it once.
    Tap("Bell1");
    Step();
    Tap("Bell1");
    Step(3);
    EXPECT_EQ(Heard().Count("puzzle/ev_solved"), 1);
}

TEST_F(PuzzleableTest, WithNoEntriesItIsSolvedOnTheFirstUpdate) {
    Open("puzzle");  // runs one frame
    EXPECT_TRUE(Comp<PtdPuzzleable>("NoEntries")->HasSolved());
    EXPECT_EQ(Heard().Count("nothing/ev_solved"), 1);
    Step(3);
    EXPECT_EQ(Heard().Count("nothing/ev_solved"), 1);
}

TEST_F(PuzzleableTest, AnEntryThatIsNoConditionIsSkippedWithOneLine) {
    LogCapture log;
    Open("puzzle");
    EXPECT_EQ(
        log.CountContaining("PtdPuzzleable on Canvas/Main/Puzzle: m_puzzleables 1 (on Canvas/Main/Counter) "
                            "is not a puzzle condition; it is skipped"),
        1);
    EXPECT_EQ(log.CountContaining("PtdPuzzleable on"), 1);
    EXPECT_EQ(Comp<PtdPuzzleable>("Puzzle")->ConditionCount(), 2u);
    Tap("Bell1");
    Tap("Bell2");
    Step();
    EXPECT_EQ(Heard().Count("puzzle/ev_solved"), 1) << "the two bells alone solve it";
}

}  // namespace
}  // namespace Velmora::Pretend
