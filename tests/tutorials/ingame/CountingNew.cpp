// The counting allocation functions of the foundation's tests, for this test executable too.
#include "tests/foundation/CountingNew.cpp"
