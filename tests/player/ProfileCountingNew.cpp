// This test executable counts its allocations the same way the foundation tests do.
#include "tests/foundation/CountingNew.cpp"  // NOLINT: one definition of the counting operators
