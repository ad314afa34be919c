/*
 * Replaces the global operator new and delete so that the benchmarks can count allocations. The
 * forms of new all go through allocate, which updates two process-wide counters and one per
 * thread; the throwing forms turn its null into bad_alloc, the nothrow forms return it. Memory
 * comes from malloc or aligned_alloc, both of which free releases, so the forms of delete are all
 * alike.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bytes{0};
// Touched by its own thread alone, so it needs no atomic.
thread_local uint64_t threadAllocations = 0;

void* allocate(std::size_t size, std::size_t alignment) {
    // Counted before the memory is obtained, so a failed attempt counts too. Relaxed order is
    // enough: the totals must not lose additions, but they order no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    bytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which the callers would take for a failure. The byte counter has
    // already added the 0 asked for.
    if (size == 0) size = 1;
    // The plain forms pass alignment 0 and so take malloc. For aligned_alloc the size is rounded
    // up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 * 64 = 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}
}  // namespace

namespace bench {
uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
uint64_t threadAllocationCount() {
    return threadAllocations;
}
uint64_t allocatedBytes() {
    return bytes.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al) {
    if (void* p = allocate(size, static_cast<std::size_t>(al))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
    if (void* p = allocate(size, static_cast<std::size_t>(al))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
