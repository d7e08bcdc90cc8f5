#pragma once
#include <cstdint>

#include "AllocationCounter.h"

namespace Velmora::Bench {

// The allocations made since it was made: put one in front of the measured loop and read it
// after.
class AllocationScope {
public:
    AllocationScope()
        : m_allocations(AllocationCounter::Allocations()), m_bytes(AllocationCounter::Bytes()) {}
    std::uint64_t Allocations() const { return AllocationCounter::Allocations() - m_allocations; }
    std::uint64_t Bytes() const { return AllocationCounter::Bytes() - m_bytes; }

private:
    std::uint64_t m_allocations;
    std::uint64_t m_bytes;
};

}  // namespace Velmora::Bench
