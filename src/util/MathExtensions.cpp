/*
 * Stateless numeric helpers: nearest-element search, angle handling, negation, random draws,
 * rounding and clock text. The drawing methods take one generator from GetRandom per call and use
 * it for every number of that call. The slot-filling variant delegates to the distinct draw and
 * pads what comes back. An empty list, or a range with too few distinct values, leads to a logged
 * warning and a fallback result.
 */
#include "util/MathExtensions.h"

#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "platform/Log.h"

namespace Velmora {

Platform::RandomGenerator MathExtensions::GetRandom() {
    return Platform::RandomGenerator::FromNewGuid();
}

float MathExtensions::GetNearestPointf(float candidate, std::span<const float> list) {
    if (list.empty()) {
        Platform::Log::Warning("MathExtensions.GetNearestPointf: the list is empty");
        return candidate;
    }
    float nearest = list[0];
    float nearestDistance = std::abs(list[0] - candidate);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const float distance = std::abs(list[i] - candidate);
        // Strictly less, so the earlier element keeps a tie: candidate 5 with {3, 7} gives
        // distances 2 and 2, and 3 is returned.
        if (distance < nearestDistance) {
            nearest = list[i];
            nearestDistance = distance;
        }
    }
    return nearest;
}

int MathExtensions::GetNearestPointi(int candidate, std::span<const int> list) {
    if (list.empty()) {
        Platform::Log::Warning("MathExtensions.GetNearestPointi: the list is empty");
        return candidate;
    }
    // Differences in 64 bits: ints at opposite ends of the range are 2^32 apart.
    auto distanceTo = [candidate](int value) {
        // The cast comes before the subtraction, which widens candidate as well; subtracting as
        // int could overflow.
        return std::llabs(static_cast<long long>(value) - candidate);
    };
    int nearest = list[0];
    long long nearestDistance = distanceTo(list[0]);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const long long distance = distanceTo(list[i]);
        if (distance < nearestDistance) {
            nearest = list[i];
            nearestDistance = distance;
        }
    }
    return nearest;
}

float MathExtensions::AngleBetween(float x, float y, float angleOffset) {
    const float radians = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    float angle = radians * 57.29578f + angleOffset;
    // For (0, -1) with no offset the angle is -90, which becomes 270 here. Angles past a full turn
    // are left to fmod: 450 gives 90.
    if (angle < 0.0f) angle += 360.0f;
    return std::fmod(angle, 360.0f);
}

float MathExtensions::ClampAngle(float angle, float min, float max) {
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // The limits apply to the shifted angle: with [0, 90], -30 has become 330 and gives 90, while
    // 400 has become 40 and stays.
    return Clamp(angle, min, max);
}

int MathExtensions::Flip(int i) {
    // Negating the lowest int as a signed value would be undefined; unsigned subtraction wraps
    // instead.
    return static_cast<int>(0u - static_cast<unsigned>(i));
}

std::vector<int> MathExtensions::GetRandomValue(int min, int max, int count) {
    std::vector<int> values;
    // Must precede reserve: a negative count cast to size_t would be a huge request.
    if (count <= 0) return values;
    values.reserve(static_cast<std::size_t>(count));
    Platform::RandomGenerator random = GetRandom();
    for (int i = 0; i < count; ++i) values.push_back(random.Range(min, max));
    return values;
}

std::vector<int> MathExtensions::GetUniqueRandomValue(int min, int max, int count,
                                                      std::span<const int> exception) {
    std::vector<int> values;
    const int wanted = Clamp(count, 0, max);
    if (wanted <= 0) return values;

    // Holds the exceptions first and then each value drawn, so one insert tests both. As a set it
    // also collapses repeated exceptions, which keeps the count below right.
    std::unordered_set<int> taken(exception.begin(), exception.end());
    long long available = max > min ? static_cast<long long>(max) - min : 0;
    // Only exceptions inside the range reduce the supply: [0, 5) with exceptions {1, 1, 9} leaves
    // 5 - 1 = 4 values.
    for (int excluded : taken)
        if (excluded >= min && excluded < max) --available;
    long long target = wanted;
    if (available < target) {
        Platform::Log::Warning("MathExtensions.GetUniqueRandomValue: asked for " + std::to_string(wanted) +
                               " distinct values but only " + std::to_string(available) + " exist in [" +
                               std::to_string(min) + ", " + std::to_string(max) + ") outside the exceptions");
        // The loop below ends only because target never exceeds the values that are left to find.
        target = available;
    }

    values.reserve(static_cast<std::size_t>(target));
    Platform::RandomGenerator random = GetRandom();
    while (static_cast<long long>(values.size()) < target) {
        const int value = random.Range(min, max);
        // A repeated or excluded value fails the insert and is simply drawn again.
        if (taken.insert(value).second) values.push_back(value);
    }
    return values;
}

std::vector<int> MathExtensions::GetUniqueRandomValueArr(int min, int max, int count,
                                                         std::span<const int> exception) {
    // With count 5 and range [0, 3) three values arrive and the last two slots stay 0, so a 0 may
    // be a drawn value or filler.
    std::vector<int> slots(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    const std::vector<int> values = GetUniqueRandomValue(min, max, count, exception);
    for (std::size_t i = 0; i < values.size() && i < slots.size(); ++i) slots[i] = values[i];
    return slots;
}

float MathExtensions::Round(float f) {
    // 2.346 scales to about 234.6, rounds to 235 and gives 2.35; 0.125 scales to exactly 12.5 and
    // gives 0.12.
    const float scaled = f * 100.0f;
    return std::nearbyint(scaled) / 100.0f;  // the default rounding mode sends halves to even
}

std::string MathExtensions::SecToString(int sec) {
    const int minutes = (sec % 3600) / 60;
    const int seconds = sec % 60;
    // Two digits at least, after the sign, as a "00" format gives them.
    std::string secondsText = std::to_string(seconds < 0 ? -seconds : seconds);
    // Padding precedes the sign so that the sign is not counted as a digit: -5 goes through "5"
    // and "05" to "-05".
    if (secondsText.size() < 2) secondsText.insert(0, 1, '0');
    if (seconds < 0) secondsText.insert(0, 1, '-');
    return std::to_string(minutes) + ":" + secondsText;
}

}  // namespace Velmora
