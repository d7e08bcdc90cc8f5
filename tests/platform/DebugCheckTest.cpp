/*
 * Covers both faces of VELMORA_CHECK. With VELMORA_DEBUG_CHECKS defined, a failed condition ends
 * the process with a message and a true one is evaluated once; without it, the condition is not
 * evaluated at all. A build compiles just one of the two sets of tests.
 */
#include "platform/DebugCheck.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

// Debug and sanitizer builds are where the tests run the engine's invariants.
#if (defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)) && !defined(VELMORA_DEBUG_CHECKS)
#error "debug and sanitizer builds must define VELMORA_DEBUG_CHECKS"
#endif

namespace Velmora::Platform {
namespace {

#ifdef VELMORA_DEBUG_CHECKS

// Keep the check exactly two lines above kCheckLine: the death test matches that number in the
// message.
void CheckFourItems(int items) {
    VELMORA_CHECK(items == 4, "the list holds four items");
}
constexpr int kCheckLine = __LINE__ - 2;  // the line of the check above

TEST(DebugCheckDeathTest, AFailedCheckNamesItsPlaceConditionAndReasonAndAborts) {
    // Reruns the test binary for the dying child instead of continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckFourItems(3), ::testing::KilledBySignal(SIGABRT),
                "DebugCheckTest\\.cpp:" + std::to_string(kCheckLine) +
                    ": internal check failed: items == 4: the list holds four items");
    CheckFourItems(4);  // holds: goes on
}

TEST(DebugCheckTest, AHoldingCheckEvaluatesItsConditionOnceAndGoesOn) {
    int evaluated = 0;
    VELMORA_CHECK(++evaluated == 1, "evaluated once");
    EXPECT_EQ(evaluated, 1);
}

#else

TEST(DebugCheckTest, WithoutChecksTheConditionIsNeverEvaluated) {
    int evaluated = 0;
    VELMORA_CHECK(++evaluated == 1, "not evaluated");
    VELMORA_CHECK(false, "compiled out");
    EXPECT_EQ(evaluated, 0);
}

#endif

}  // namespace
}  // namespace Velmora::Platform
