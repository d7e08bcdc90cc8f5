#pragma once
#include <cstdint>

namespace Velmora::Bench {

// Counts every heap allocation the program makes through the global operator new, in each
// of its forms (plain, array, nothrow, aligned), and the bytes asked for. Linking this
// library into a benchmark replaces the global operators; the steady state of a frame or an
// event is shown to make no allocation by reading the counts around it (AllocationScope).
class AllocationCounter {
public:
    // Since the program started.
    static std::uint64_t Allocations();
    static std::uint64_t Bytes();
};

}  // namespace Velmora::Bench
