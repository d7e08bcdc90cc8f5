/*
 * Offers integer helpers, passing some straight to MathExtensions and doing the power-of-two tests
 * here on the bits.
 */
#include "util/IntExt.h"

#include <bit>

#include "util/MathExtensions.h"

namespace Velmora {

int IntExt::GetNearestPointi(int candidate, std::span<const int> list) {
    return MathExtensions::GetNearestPointi(candidate, list);
}

int IntExt::Flip(int i) {
    return MathExtensions::Flip(i);
}

std::string IntExt::SecToString(int sec) {
    return MathExtensions::SecToString(sec);
}

bool IntExt::IsPowerOfTwo(int x) {
    const auto bits = static_cast<unsigned>(x);
    // 8 & 7 is 0, while 6 & 5 leaves 4. Zero would pass the second test, hence the first.
    return bits != 0 && (bits & (bits - 1)) == 0;
}

int IntExt::PrevPowerOfTwo(int v) {
    // Must precede the cast, which would turn a negative v into a huge unsigned value. For 20 the
    // result is 16.
    if (v <= 0) return 0;
    return static_cast<int>(std::bit_floor(static_cast<unsigned>(v)));
}

}  // namespace Velmora
