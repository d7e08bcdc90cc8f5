#pragma once
#include <span>
#include <string>

namespace Velmora {

class IntExt {
public:
    static int GetNearestPointi(int candidate, std::span<const int> list);
    static int Flip(int i);
    static bool IsWithin(int val, int lower, int upper) { return lower <= val && val <= upper; }
    static std::string SecToString(int sec);
    // Bitwise, as on two's-complement ints: the lowest int counts as a power of two.
    static bool IsPowerOfTwo(int x);
    // v itself when a power of two, else the largest power of two below it; 0 for v <= 0.
    static int PrevPowerOfTwo(int v);
};

}  // namespace Velmora
