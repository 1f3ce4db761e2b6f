#pragma once
// Heap allocations made by this program so far (operator new is replaced in its own file, so no
// caller sees the replacement inline). Shared by the benchmarks that count allocations; each links
// it through bench_allocation_counter.
#include <cstddef>

std::size_t BenchAllocations();
