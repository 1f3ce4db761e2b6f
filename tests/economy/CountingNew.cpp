// The counting operator new for this test executable (allocation checks).
#include "tests/foundation/CountingNew.cpp"
