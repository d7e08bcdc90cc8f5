/*
 * Checks the Vector2 helpers: conversion to an array with x first, clamping, and approximate
 * comparison. The last two treat x and y separately, and one differing component makes two vectors
 * unequal.
 */
#include "util/Vector2Ext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Velmora {
namespace {

using Platform::Vector2;

TEST(Vector2ExtTest, ToFloats) {
    EXPECT_EQ(Vector2Ext::ToFloats({3.5f, -2.0f}), (std::array<float, 2>{3.5f, -2.0f}));
}

TEST(Vector2ExtTest, ClampVec2PerComponent) {
    struct Case {
        Vector2 v, expected;
    };
    const Vector2 min(-10, 0);
    const Vector2 max(10, 100);
    const Case cases[] = {
        {{5, 50}, {5, 50}},   {{-20, 50}, {-10, 50}},   {{20, -5}, {10, 0}},
        {{0, 200}, {0, 100}}, {{-11, 101}, {-10, 100}},
    };
    // {20, -5} is too high in x and too low in y, so it takes x from max and y from min.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.x) + ", " + std::to_string(c.v.y));
        EXPECT_EQ(Vector2Ext::ClampVec2(c.v, min, max), c.expected);
    }
}

TEST(Vector2ExtTest, IsEqualIsApproximate) {
    struct Case {
        Vector2 lhs, rhs;
        bool expected;
    };
    // The tolerance grows with the values: near 1000 a millionth is 0.001, so a gap of 0.0005
    // passes, while near 1 a gap of 0.0001 is too wide.
    const Case cases[] = {
        {{1, 1}, {1, 1}, true},
        {{1, 1}, {std::nextafter(1.0f, 2.0f), 1}, true},
        {{1000, -1000}, {1000.0005f, -1000.0005f}, true},  // within a millionth
        {{1, 1}, {1.0001f, 1}, false},
        {{1, 1}, {1, 0.9999f}, false},
        {{0, 0}, {0, 0}, true},
        {{0, 0}, {1e-30f, 0}, false},  // no absolute slack beyond the smallest floats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rhs.x) + ", " + std::to_string(c.rhs.y));
        EXPECT_EQ(Vector2Ext::IsEqual(c.lhs, c.rhs), c.expected);
    }
}

}  // namespace
}  // namespace Velmora
