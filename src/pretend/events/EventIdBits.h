#pragma once
#include <cstdint>
#include <string_view>

#include "platform/AsciiCase.h"

namespace Velmora::Pretend {

// Two bits of a 64-bit set for an event id, case-insensitive like the id comparison itself.
// An object keeps the union of the bits of every id its filters listen to, so a broadcast can
// pass by an object that cannot hear it without touching its components.
inline std::uint64_t EventIdBits(std::string_view eventId) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : eventId) {
        h ^= static_cast<unsigned char>(Platform::AsciiCase::Lower(c));
        h *= 1099511628211ull;
    }
    return (1ull << (h & 63)) | (1ull << ((h >> 6) & 63));
}

inline constexpr std::uint64_t kHearsEveryEvent = ~0ull;

}  // namespace Velmora::Pretend
