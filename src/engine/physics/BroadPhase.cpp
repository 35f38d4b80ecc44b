#include "engine/physics/BroadPhase.h"

#include <cmath>

namespace engine {

int BroadPhase::Cell(float v) const {
    // Clamped so far-away or non-finite coordinates cannot overflow the cell numbers.
    float c = std::floor(v * _invCell);
    if (!(c > -1e6f)) return -1000000;
    if (c > 1e6f) return 1000000;
    return static_cast<int>(c);
}

void BroadPhase::Clear() {
    _items.clear();
    _ranges.clear();
    _oversized.clear();
    _entries.clear();
}

void BroadPhase::Add(std::uint32_t item, const Bounds& bounds) {
    _items.push_back(item);
    _ranges.push_back(RangeOf(bounds));
}

void BroadPhase::Build() {
    _oversized.clear();
    std::size_t total = 0;
    for (std::uint32_t k = 0; k < _ranges.size(); ++k) {
        long n = CellCount(_ranges[k]);
        if (n > kMaxItemCells)
            _oversized.push_back(k);
        else
            total += static_cast<std::size_t>(n);
    }
    std::uint32_t buckets = 16;
    while (buckets < 2 * total) buckets <<= 1;
    _mask = buckets - 1;
    _bucketStart.assign(buckets + 1, 0);
    _entries.resize(total);

    auto big = [&](std::uint32_t k) { return CellCount(_ranges[k]) > kMaxItemCells; };
    for (std::uint32_t k = 0; k < _ranges.size(); ++k) {
        if (big(k)) continue;
        const Range& r = _ranges[k];
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z) ++_bucketStart[(Hash(x, z) & _mask) + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    _cursor.assign(_bucketStart.begin(), _bucketStart.end() - 1);
    for (std::uint32_t k = 0; k < _ranges.size(); ++k) {
        if (big(k)) continue;
        const Range& r = _ranges[k];
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z) _entries[_cursor[Hash(x, z) & _mask]++] = {k, x, z};
    }
}

}  // namespace engine
