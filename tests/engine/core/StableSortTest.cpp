#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/StableSort.h"

// The same order as std::stable_sort, equal keys in their first order, at every size
// around the runs it sorts by insertion and the merges above them; the kept room is reused.
TEST(StableSort, OrdersAsStdStableSortAtEverySize) {
    using Entry = std::pair<int, std::size_t>;  // key, first position
    auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    std::vector<Entry> scratch;
    engine::Random random(7);
    for (std::size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1000u}) {
        for (int keys : {1, 3, 1000}) {
            std::vector<Entry> values;
            for (std::size_t i = 0; i < n; ++i) values.push_back({random.Range(0, keys), i});
            std::vector<Entry> want = values;
            std::stable_sort(want.begin(), want.end(), byKey);
            engine::StableSort(values, scratch, byKey);
            EXPECT_EQ(values, want) << n << " values, " << keys << " keys";
        }
    }
    EXPECT_GE(scratch.size(), 1000u);
}
