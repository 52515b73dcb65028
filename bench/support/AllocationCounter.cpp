/*
 * Replaces the program's global operator new and delete to keep running totals of calls and of
 * bytes asked for. Each form of new goes through one of two helpers, plain or aligned, which count
 * first and then allocate; the throwing forms turn a null result into bad_alloc, the nothrow forms
 * return it. The totals are not reset, so the cost of a stretch of code is the difference between
 * two readings. Direct calls of malloc are not counted.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced global allocation functions: plain malloc and free, with a
// count, so a benchmark can tell how many allocations one frame makes.
namespace {
// Constant-initialised, so they already work when static constructors in other files allocate
// before main.
std::atomic<std::uint64_t> newCalls{0};
std::atomic<std::uint64_t> newBytes{0};

void* allocate(std::size_t size) {
    // Relaxed order is enough: no increment is lost, and no other data depends on the counter.
    // Failed requests are counted too.
    newCalls.fetch_add(1, std::memory_order_relaxed);
    newBytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which orThrow would take for a failure, while operator new must
    // give a real pointer for size zero.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    newBytes.fetch_add(size, std::memory_order_relaxed);
    std::size_t alignment = static_cast<std::size_t>(align);
    // posix_memalign refuses alignments below the size of a pointer, so 4 becomes 8 on a 64-bit
    // machine.
    if (alignment < sizeof(void*)) alignment = sizeof(void*);
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}

void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace allocations {
std::uint64_t count() { return newCalls.load(std::memory_order_relaxed); }
std::uint64_t bytes() { return newBytes.load(std::memory_order_relaxed); }
}  // namespace allocations

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return orThrow(allocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return orThrow(allocateAligned(size, align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAligned(size, align);
}

// free accepts memory from both malloc and posix_memalign, so every form of delete can ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
