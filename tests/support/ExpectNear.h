// Points compared to a hundredth of a unit, the precision layout arithmetic keeps.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/Vector2.h"

namespace Velmora::Testing {

inline void ExpectNear(Platform::Vector2 actual, Platform::Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace Velmora::Testing
