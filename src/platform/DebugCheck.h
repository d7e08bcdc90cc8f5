#pragma once

// Internal invariants of our own bookkeeping, checked where VELMORA_DEBUG_CHECKS is defined
// (debug and sanitizer builds) and compiled out elsewhere, condition and all:
//   VELMORA_CHECK(entry.running, "a running task keeps its entry");
// A failure is a bug in the engine, never a fault of content: it names the place, the
// condition and what must hold on stderr, and aborts. Content faults are logged instead.

#ifdef VELMORA_DEBUG_CHECKS

#include <cstdio>
#include <cstdlib>

namespace Velmora::Platform::Detail {

[[noreturn]] [[gnu::cold]] inline void DebugCheckFailed(const char* file, int line, const char* condition,
                                                        const char* what) {
    std::fprintf(stderr, "%s:%d: internal check failed: %s: %s\n", file, line, condition, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Velmora::Platform::Detail

#define VELMORA_CHECK(condition, what)  \
    ((condition) ? static_cast<void>(0) \
                 : ::Velmora::Platform::Detail::DebugCheckFailed(__FILE__, __LINE__, #condition, what))

#else

// Still compiled (sizeof does not evaluate), so that a check cannot rot in builds without them
// and what it names counts as used.
#define VELMORA_CHECK(condition, what) static_cast<void>(sizeof(static_cast<bool>(condition)))

#endif
