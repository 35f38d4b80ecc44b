#pragma once
// Counts the heap allocations of the benchmark process: the global operator new is
// replaced in AllocationCounter.cpp, so every new, make_shared, vector growth and
// std::function that owns a heap block is counted, whoever makes it.
#include <cstdint>

class AllocationCounter {
public:
    // Allocations made since the process started.
    static std::uint64_t Count();
};
