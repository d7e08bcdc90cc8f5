#pragma once
#include <cstdint>
#include <optional>

namespace Velmora::Platform {

// The current UTC time in whole seconds. An override pins it so tests and
// reproducible runs see a fixed time.
class UtcClock {
public:
    // Whole seconds since 1970-01-01 00:00 UTC, fractions cut off.
    static std::int64_t NowSeconds();
    // none returns to the real clock.
    static void SetOverride(std::optional<std::int64_t> seconds);
};

}  // namespace Velmora::Platform
