#pragma once
// Counts the heap allocations made through the global operator new of the benchmark binary that
// links alloc_counter.cpp (it replaces operator new and delete). Memory that C libraries take
// with malloc is not seen.

#include <cstddef>
#include <cstdint>

namespace bench {

/// Allocations (and bytes asked for) since the process started, on every thread.
uint64_t allocationCount();
uint64_t allocatedBytes();

/// Allocations made by the calling thread since it started.
uint64_t threadAllocationCount();

/// The allocations `Count` counts while it lives.
template <uint64_t (*Count)()>
class CountingScope {
public:
    CountingScope() : start_(Count()) {}
    uint64_t count() const { return Count() - start_; }

private:
    uint64_t start_;
};

/// Allocations made while it lived.
using AllocationScope = CountingScope<allocationCount>;
/// Allocations the calling thread made while it lived: a frame's own, without the work other
/// threads do meanwhile (a load's data freed in the background).
using ThreadAllocationScope = CountingScope<threadAllocationCount>;

}  // namespace bench
