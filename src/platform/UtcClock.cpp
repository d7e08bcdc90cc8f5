#include "platform/UtcClock.h"

#include <atomic>
#include <chrono>

namespace Velmora::Platform {

namespace {
// Atomics so a helper thread may read the clock while a test pins it.
std::atomic<bool> g_hasOverride{false};
std::atomic<std::int64_t> g_override{0};
}  // namespace

std::int64_t UtcClock::NowSeconds() {
    if (g_hasOverride.load(std::memory_order_acquire)) return g_override.load(std::memory_order_relaxed);
    // system_clock counts Unix time; floor keeps "fractions cut off" right before 1970 too.
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return static_cast<std::int64_t>(now.time_since_epoch().count());
}

void UtcClock::SetOverride(std::optional<std::int64_t> seconds) {
    if (seconds) {
        g_override.store(*seconds, std::memory_order_relaxed);
        g_hasOverride.store(true, std::memory_order_release);
    } else {
        g_hasOverride.store(false, std::memory_order_release);
    }
}

}  // namespace Velmora::Platform
