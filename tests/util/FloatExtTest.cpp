/*
 * Checks that float arrays become vectors and colours in element order, that a vector ignores a
 * third value, and that missing values read as 0 with a warning.
 */
#include "util/FloatExt.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"

namespace Velmora {
namespace {

using Platform::Color;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Vector2;

TEST(FloatExtTest, ToVector2) {
    LogCapture log;
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{1.5f, -2.0f}), Vector2(1.5f, -2.0f));
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{1, 2, 3}), Vector2(1, 2));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(FloatExtTest, ToColor) {
    LogCapture log;
    EXPECT_EQ(FloatExt::ToColor(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(FloatExtTest, ShortArraysWarnAndReadZero) {
    LogCapture log;
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{7}), Vector2(7, 0));
    EXPECT_EQ(FloatExt::ToVector2({}), Vector2(0, 0));
    EXPECT_EQ(FloatExt::ToColor(std::vector<float>{1, 1, 1}), Color(1, 1, 1, 0));
    // One warning per call, not per missing value: the empty array lacks two values yet adds one
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

}  // namespace
}  // namespace Velmora
