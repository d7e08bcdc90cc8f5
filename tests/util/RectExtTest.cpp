#include "util/RectExt.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

using Platform::Rect;

struct IntersectCase {
    const char* name;
    Rect r1;
    Rect r2;
    bool expected;
};

// x and y are centres; touching edges count as overlap. Each "apart" case breaks exactly
// one of the four edge conditions.
TEST(RectExtTest, IntersectsWithCentresAndTouchingEdges) {
    // clang-format off
    const IntersectCase cases[] = {
        {"right edges touch", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
        {"apart on the right", {0, 0, 10, 10}, {10.01f, 0, 10, 10}, false},
        {"left edges touch", {0, 0, 10, 10}, {-10, 0, 10, 10}, true},
        {"apart on the left", {0, 0, 10, 10}, {-10.01f, 0, 10, 10}, false},
        {"top edges touch", {0, 0, 10, 10}, {0, 10, 10, 10}, true},
        {"apart above", {0, 0, 10, 10}, {0, 10.01f, 10, 10}, false},
        {"bottom edges touch", {0, 0, 10, 10}, {0, -10, 10, 10}, true},
        {"apart below", {0, 0, 10, 10}, {0, -10.01f, 10, 10}, false},
        {"corners touch", {0, 0, 10, 10}, {10, 10, 10, 10}, true},
        {"corners apart", {0, 0, 10, 10}, {10.01f, 10, 10, 10}, false},
        {"overlap in x only", {0, 0, 10, 10}, {3, 20, 10, 10}, false},
        {"contained", {0, 0, 10, 10}, {1, 1, 2, 2}, true},
        {"same rectangle", {5, -5, 4, 6}, {5, -5, 4, 6}, true},
        // Half widths 2 and 3 reach exactly from 0 to 5: corners at x would not.
        {"different sizes touch", {0, 0, 4, 2}, {5, 0, 6, 2}, true},
        {"different sizes apart", {0, 0, 4, 2}, {5.5f, 0, 6, 2}, false},
        {"tall and wide cross", {0, 0, 2, 40}, {0, 0, 40, 2}, true},
        {"points at the same place", {3, 3, 0, 0}, {3, 3, 0, 0}, true},
        {"points apart", {3, 3, 0, 0}, {3, 3.001f, 0, 0}, false},
    };
    // clang-format on
    for (const IntersectCase& c : cases) {
        EXPECT_EQ(RectExt::Intersects(c.r1, c.r2), c.expected) << c.name;
        EXPECT_EQ(RectExt::Intersects(c.r2, c.r1), c.expected) << c.name << " (swapped)";
    }
}

}  // namespace
}  // namespace Velmora
