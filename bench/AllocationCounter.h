#pragma once
// Counts the heap allocations of the benchmark process: the global operator new is
// replaced in AllocationCounter.cpp, so every new, make_shared, vector growth and
// std::function that owns a heap block is counted, whoever makes it.
//
// To find where they come from, a benchmark marks the stretch it measures with a Trace
// scope; with STACKADE_ALLOC_TRACE=N in the environment the N most frequent call stacks
// of the allocations made inside it are printed to stderr when the scope ends (addresses
// of the benchmark binary: `addr2line -Cfipe build/bin/stackade-bench ADDR...`).
#include <cstdint>

class AllocationCounter {
public:
    // Allocations made since the process started.
    static std::uint64_t Count();

    class Trace {
    public:
        explicit Trace(const char* name);
        ~Trace();
        Trace(const Trace&) = delete;
        Trace& operator=(const Trace&) = delete;

    private:
        const char* _name;
    };
};
