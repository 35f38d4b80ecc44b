#pragma once
// A stable sort that takes its working room from a vector the caller keeps, so sorting in
// play allocates nothing once that vector has grown (std::stable_sort asks the heap for a
// buffer on every call). Equal elements keep their order, as with std::stable_sort, so the
// result is the same. Runs of a few elements are sorted by insertion, then merged pairwise.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <typename T, typename Less>
void StableSort(std::vector<T>& values, std::vector<T>& scratch, Less less) {
    constexpr std::size_t Run = 16;
    const std::size_t n = values.size();
    if (n < 2) return;
    auto insertion = [&](T* first, T* last) {
        for (T* i = first + 1; i < last; ++i) {
            T v = std::move(*i);
            T* j = i;
            for (; j > first && less(v, *(j - 1)); --j) *j = std::move(*(j - 1));
            *j = std::move(v);
        }
    };
    T* a = values.data();
    for (std::size_t lo = 0; lo < n; lo += Run) insertion(a + lo, a + std::min(lo + Run, n));
    if (n <= Run) return;
    if (scratch.size() < n) scratch.resize(n);
    T* b = scratch.data();
    for (std::size_t width = Run; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            // The left run wins ties: that keeps equal elements in order.
            while (i < mid && j < hi) b[k++] = less(a[j], a[i]) ? std::move(a[j++]) : std::move(a[i++]);
            while (i < mid) b[k++] = std::move(a[i++]);
            while (j < hi) b[k++] = std::move(a[j++]);
        }
        std::swap(a, b);
    }
    if (a != values.data()) std::move(a, a + n, values.data());
}

}  // namespace engine
