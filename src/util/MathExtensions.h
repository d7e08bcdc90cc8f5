#pragma once
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/RandomGenerator.h"

namespace Velmora {

class MathExtensions {
public:
    // A generator seeded from a new GUID's hash, so --seed makes every draw reproducible.
    static Platform::RandomGenerator GetRandom();

    // lower when val is below lower, upper when it is above upper, else val. NaN counts as
    // below everything, so a NaN val gives lower instead of spreading.
    template <class T>
    static constexpr T Clamp(T val, T lower, T upper) {
        if (Below(val, lower)) return lower;
        if (Below(upper, val)) return upper;
        return val;
    }

    // The element nearest to candidate (the earliest on a tie). The list must not be empty:
    // an empty one logs a warning and gives candidate back.
    static float GetNearestPointf(float candidate, std::span<const float> list);
    static int GetNearestPointi(int candidate, std::span<const int> list);

    // Direction of (x, y) in degrees plus angleOffset, brought into [0, 360) by adding 360
    // once when negative and then taking the remainder (so an offset below -360 stays negative).
    static float AngleBetween(float x, float y, float angleOffset);
    // Brings the angle once towards [0, 360] (+360 below 0, -360 above 360), then clamps.
    static float ClampAngle(float angle, float min, float max);
    // -i; the lowest int maps to itself instead of overflowing.
    static int Flip(int i);
    template <class T>
    static constexpr bool IsWithin(T val, T lower, T upper) {
        return lower <= val && val <= upper;
    }

    // count draws from [min, max), repeats allowed, from one generator.
    static std::vector<int> GetRandomValue(int min, int max, int count);
    // Up to count distinct values from [min, max) that are not in exception, in the order they
    // were first drawn. count is capped at max (not at the size of the range). When fewer
    // distinct values exist than are asked for, it returns all of them and logs one warning
    // instead of drawing for ever.
    static std::vector<int> GetUniqueRandomValue(int min, int max, int count,
                                                 std::span<const int> exception = {});
    // count slots holding the values of GetUniqueRandomValue in draw order; slots beyond them are 0.
    static std::vector<int> GetUniqueRandomValueArr(int min, int max, int count,
                                                    std::span<const int> exception = {});

    // Two decimals, halves to even. The product is taken in float, so 1.005f (100.5f) gives 1.
    static float Round(float f);
    // "m:ss" within the hour: whole hours are dropped (3725 gives "2:05").
    static std::string SecToString(int sec);

private:
    template <class T>
    static constexpr bool Below(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (b != b) return false;
            if (a != a) return true;
        }
        return a < b;
    }
};

}  // namespace Velmora
