#pragma once
// Heap allocations made through the global operator new by the benchmark binary that links
// alloc_counter.cpp: read it before and after the measured loop.

#include <cstdint>

namespace bench {

/// Allocations since the process started, on every thread.
uint64_t allocationCount();

}  // namespace bench
