#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed: a count, not a synchronisation; sound or loader threads may allocate too.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_bytes{0};

void Count(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p) Count(size);
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) noexcept {
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a whole number of alignments, and a zero-byte request still a block.
    void* p = std::aligned_alloc(a, size ? (size + a - 1) / a * a : a);
    if (p) Count(size);
    return p;
}

// Out of memory in a benchmark leaves nothing sensible to measure.
[[noreturn]] void OutOfMemory() noexcept {
    std::abort();
}

// Out of line: inlined into a delete expression, free() would look mismatched to GCC.
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}

}  // namespace

namespace Velmora::Bench {

std::uint64_t AllocationCounter::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
std::uint64_t AllocationCounter::Bytes() {
    return g_bytes.load(std::memory_order_relaxed);
}

}  // namespace Velmora::Bench

// The replaced global allocation functions; out of line for the same reason as Release, should
// link-time optimisation see them.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    OutOfMemory();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    OutOfMemory();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    OutOfMemory();
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    OutOfMemory();
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align,
                                     const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align,
                                       const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
