// The allocation counter sees every form of the global operator new, with the bytes asked
// for, and a scope sees only what happens inside it. Built with the benchmarks and run by
// scripts/bench before them: their allocation figures are only worth reading if this holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AllocationScope.h"

namespace Velmora::Bench {
namespace {

// Where allocated pointers go, so that no allocation is optimised away.
void* volatile g_sink = nullptr;

// Pairs one form of operator new with the operator delete that matches it, because a block from an
// array, aligned or nothrow new has to go back through its own counterpart.
struct Form {
    const char* name;
    std::size_t alignment;  // what the block must be aligned to
    void* (*allocate)(std::size_t);
    void (*release)(void*);
};

// Has to stay above the alignment plain new already guarantees: only then does a new expression
// for Tile pick the std::align_val_t operators.
constexpr std::size_t kOverAligned = 64;

// The operators are called by name, so exactly n reaches the counter; the lambdas capture nothing
// and so convert to the plain function pointers of Form.
const Form kForms[] = {
    {"Plain", alignof(std::max_align_t), [](std::size_t n) { return ::operator new(n); },
     [](void* p) { ::operator delete(p); }},
    {"Array", alignof(std::max_align_t), [](std::size_t n) { return ::operator new[](n); },
     [](void* p) { ::operator delete[](p); }},
    {"Nothrow", alignof(std::max_align_t), [](std::size_t n) { return ::operator new(n, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }},
    {"NothrowArray", alignof(std::max_align_t),
     [](std::size_t n) { return ::operator new[](n, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }},
    {"Aligned", kOverAligned,
     [](std::size_t n) { return ::operator new (n, std::align_val_t{kOverAligned}); },
     [](void* p) { ::operator delete (p, std::align_val_t{kOverAligned}); }},
    {"AlignedArray", kOverAligned,
     [](std::size_t n) { return ::operator new[](n, std::align_val_t{kOverAligned}); },
     [](void* p) { ::operator delete[](p, std::align_val_t{kOverAligned}); }},
    {"AlignedNothrow", kOverAligned,
     [](std::size_t n) { return ::operator new (n, std::align_val_t{kOverAligned}, std::nothrow); },
     [](void* p) { ::operator delete (p, std::align_val_t{kOverAligned}, std::nothrow); }},
    {"AlignedNothrowArray", kOverAligned,
     [](std::size_t n) { return ::operator new[](n, std::align_val_t{kOverAligned}, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::align_val_t{kOverAligned}, std::nothrow); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Form's namespace; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const Form& form, std::ostream* os) {
    *os << form.name;
}

class AllocationFormTest : public ::testing::TestWithParam<Form> {};

TEST_P(AllocationFormTest, CountsOneAllocationWithItsBytesAndNothingForTheRelease) {
    const Form& form = GetParam();
    // The count is of bytes asked for, not bytes reserved: an aligned request for 100 is rounded
    // up to (100 + 63) / 64 * 64 = 128 for the allocator, yet must add 100.
    for (std::size_t bytes : {std::size_t{1}, std::size_t{24}, std::size_t{100}, std::size_t{4096}}) {
        SCOPED_TRACE(bytes);
        // The totals run from program start, so only differences mean anything. They are read
        // after SCOPED_TRACE, which keeps whatever the trace allocates out of them.
        const std::uint64_t allocations = AllocationCounter::Allocations();
        const std::uint64_t total = AllocationCounter::Bytes();
        void* p = form.allocate(bytes);
        g_sink = p;
        EXPECT_EQ(AllocationCounter::Allocations() - allocations, 1u);
        EXPECT_EQ(AllocationCounter::Bytes() - total, bytes);
        // Fatal, unlike the checks around it, because the write below goes through p.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % form.alignment, 0u);
        static_cast<unsigned char*>(p)[bytes - 1] = 1;  // the whole block is there
        form.release(p);
        // Still measured from before the allocation, so an unchanged difference shows that the
        // release added nothing.
        EXPECT_EQ(AllocationCounter::Allocations() - allocations, 1u);
        EXPECT_EQ(AllocationCounter::Bytes() - total, bytes);
    }
}

// Two requests for nothing count as 2 allocations and 0 bytes. Both blocks are held until the end,
// since an allocator may hand out a released address again and the comparison of a and b would
// then prove nothing.
TEST_P(AllocationFormTest, AZeroByteRequestIsCountedAndGivesBlocksOfTheirOwn) {
    const Form& form = GetParam();
    const AllocationScope scope;
    void* a = form.allocate(0);
    void* b = form.allocate(0);
    g_sink = b;
    EXPECT_EQ(scope.Allocations(), 2u);
    EXPECT_EQ(scope.Bytes(), 0u);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    form.release(a);
    form.release(b);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, AllocationFormTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Form>& info) {
                             // Becomes the last part of the test's name, so each entry of kForms
                             // needs a unique name made of characters GoogleTest accepts there,
                             // without spaces or hyphens.
                             return std::string(info.param.name);
                         });

struct alignas(kOverAligned) Tile {
    unsigned char bytes[kOverAligned];
};

// Here the compiler chooses the operator and works out the size. With a 4-byte int the four
// requests come to 4 + 40 + 64 + 192 = 300 bytes.
TEST(AllocationCounterTest, NewExpressionsOfEveryKindAreCounted) {
    const AllocationScope scope;
    auto* one = new int(7);
    g_sink = one;
    auto* many = new int[10];
    g_sink = many;
    auto* tile = new Tile;
    g_sink = tile;
    auto* tiles = new Tile[3];
    g_sink = tiles;
    EXPECT_EQ(scope.Allocations(), 4u);
    // An array of a type without a destructor needs no count of its own in front of it.
    EXPECT_EQ(scope.Bytes(), sizeof(int) + 10 * sizeof(int) + sizeof(Tile) + 3 * sizeof(Tile));
    delete one;
    delete[] many;
    delete tile;
    delete[] tiles;
}

TEST(AllocationCounterTest, AScopeCountsOnlyWhatHappensWhileItLives) {
    // Makes its two allocations, the vector and its 100 elements, ahead of the outer scope, which
    // must therefore start at zero.
    auto before = std::make_unique<std::vector<int>>(100);
    const AllocationScope outer;
    EXPECT_EQ(outer.Allocations(), 0u);
    EXPECT_EQ(outer.Bytes(), 0u);
    std::vector<int> numbers;
    numbers.reserve(1000);
    EXPECT_EQ(outer.Allocations(), 1u);
    EXPECT_EQ(outer.Bytes(), 1000 * sizeof(int));
    {
        const AllocationScope inner;
        // 200 characters are too many for the string's internal buffer, so they need a block of
        // their own. Scopes only subtract a starting value, so these 2 also show in the outer one:
        // 1 + 2 = 3.
        auto text = std::make_unique<std::string>(200, 'x');
        EXPECT_EQ(inner.Allocations(), 2u) << "the string object and its characters";
        EXPECT_EQ(outer.Allocations(), 3u);
    }
    // Frees blocks older than the outer scope; the count must not drop for it.
    before.reset();
    numbers = {};
    EXPECT_EQ(outer.Allocations(), 3u) << "releasing allocates nothing";
}

}  // namespace
}  // namespace Velmora::Bench
