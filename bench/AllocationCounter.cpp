#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};

// The trace keeps its stacks in a fixed table of malloc'd memory: nothing in it may call
// operator new, which would count (and trace) itself.
constexpr int Depth = 16;
constexpr std::size_t Slots = 1 << 14;
struct Stack {
    void* frames[Depth];
    int depth;
    std::uint64_t count;
};
Stack* table = nullptr;
std::size_t tracedTop = 0;  // how many stacks to print
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

// Never inlined, so the three frames skipped below are always these two and operator new:
// inlined, the caller of operator new would be skipped instead.
[[gnu::noinline]] void Record() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    void* frames[Depth + 3];
    // The first frames are this function, Allocate and operator new.
    const int n = backtrace(frames, Depth + 3);
    const int skip = std::min(n, 3);
    std::uint64_t h = 1469598103934665603ull;
    for (int i = skip; i < n; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < Slots; ++probe) {
        Stack& s = table[(h + probe) & (Slots - 1)];
        if (s.count == 0) {
            s.depth = n - skip;
            std::memcpy(s.frames, frames + skip, sizeof(void*) * static_cast<std::size_t>(s.depth));
        } else if (s.depth != n - skip || std::memcmp(s.frames, frames + skip, sizeof(void*) * static_cast<std::size_t>(s.depth)) != 0) {
            continue;
        }
        ++s.count;
        break;
    }
    inTrace = false;
}

[[gnu::noinline]] void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

// Keeps operator new's own frame (no tail call to Allocate), for the same count of skipped frames.
inline void* KeepFrame(void* p) {
    asm volatile("" : "+r"(p));
    return p;
}

// Offsets into the binary, so addr2line can name them whatever the load address.
void PrintFrame(void* frame) {
    Dl_info info{};
    if (dladdr(frame, &info) && info.dli_fbase) {
        const auto offset = reinterpret_cast<std::uintptr_t>(frame) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        const char* file = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
        std::fprintf(stderr, " %s+0x%zx", file ? file + 1 : "?", static_cast<std::size_t>(offset - 1));
    } else {
        std::fprintf(stderr, " %p", frame);
    }
}

}  // namespace

std::uint64_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }

AllocationCounter::Trace::Trace(const char* name) : _name(name) {
    const char* top = std::getenv("STACKADE_ALLOC_TRACE");
    if (!top || std::atoi(top) <= 0) return;
    tracedTop = static_cast<std::size_t>(std::atoi(top));
    if (!table) table = static_cast<Stack*>(std::calloc(Slots, sizeof(Stack)));
    std::memset(table, 0, Slots * sizeof(Stack));
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder
    tracing = true;
}

AllocationCounter::Trace::~Trace() {
    if (!tracing) return;
    tracing = false;
    std::sort(table, table + Slots, [](const Stack& a, const Stack& b) { return a.count > b.count; });
    std::fprintf(stderr, "allocations in %s, the most frequent stacks:\n", _name);
    for (std::size_t i = 0; i < tracedTop && i < Slots && table[i].count > 0; ++i) {
        std::fprintf(stderr, "%llu:", static_cast<unsigned long long>(table[i].count));
        for (int f = 0; f < table[i].depth; ++f) PrintFrame(table[i].frames[f]);
        std::fprintf(stderr, "\n");
    }
}

void* operator new(std::size_t size) { return KeepFrame(Allocate(size)); }
void* operator new[](std::size_t size) { return KeepFrame(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return KeepFrame(Allocate(size));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return KeepFrame(Allocate(size));
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return KeepFrame(AllocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return KeepFrame(AllocateAligned(size, align)); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
