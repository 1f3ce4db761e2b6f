#pragma once
// Heap allocations made by this program so far (operator new is replaced in its own file, so no
// caller sees the replacement inline).
#include <cstddef>

std::size_t BenchAllocations();
