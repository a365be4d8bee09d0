#pragma once
// Heap allocations of the whole program so far, for the benchmarks of this executable other
// than the one source that installs the counting operator new (CoreServicesBench.cpp).

namespace vor::bench {
long AllocationsSoFar();
} // namespace vor::bench
