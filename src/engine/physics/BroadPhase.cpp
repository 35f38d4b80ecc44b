/*
 * Fills the tables that the pair and query passes read. Add only records an item's box and cell
 * range; Build then sorts one entry per covered cell into buckets. Build must run after Clear or
 * Add and before a pass, since Clear leaves the old bucket offsets in place.
 */
#include "engine/physics/BroadPhase.h"

#include <cmath>

namespace engine {

int BroadPhase::Cell(float v) const {
    // Clamped so far-away or non-finite coordinates cannot overflow the cell numbers.
    float c = std::floor(v * _invCell);
    // Negated so that NaN, which fails every comparison, lands here too.
    if (!(c > -1e6f)) return -1000000;
    if (c > 1e6f) return 1000000;
    return static_cast<int>(c);
}

void BroadPhase::Clear() {
    _items.clear();
    _info.clear();
    _oversized.clear();
    _entries.clear();
}

void BroadPhase::Add(std::uint32_t item, const Bounds& bounds, std::uint8_t flags, std::uint8_t layer) {
    Range r = RangeOf(bounds);
    _items.push_back(item);
    // The mask keeps the layer valid as a table index and as a shift count.
    _info.push_back({r, {bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z}, flags,
                     static_cast<std::uint8_t>(layer & 31u), CellCount(r) > kMaxItemCells});
}

void BroadPhase::Build() {
    _oversized.clear();
    std::size_t total = 0;
    for (std::uint32_t k = 0; k < _info.size(); ++k) {
        if (_info[k].oversized)
            _oversized.push_back(k);
        else
            total += static_cast<std::size_t>(CellCount(_info[k].range));
    }
    // About two buckets per entry, the table as square as powers of two allow.
    std::uint32_t xBits = 2, zBits = 2;
    // For 40 entries the bits grow from 2+2 to 4+3: 128 buckets, the first power of two not below
    // 80.
    while ((std::size_t(1) << (xBits + zBits)) < 2 * total) {
        if (xBits <= zBits)
            ++xBits;
        else
            ++zBits;
    }
    _xBits = xBits;
    _xMask = (1u << xBits) - 1;
    _zMask = (1u << zBits) - 1;
    const std::uint32_t buckets = 1u << (xBits + zBits);
    _bucketStart.assign(buckets + 1, 0);
    _entries.resize(total);

    for (const Info& info : _info) {
        if (info.oversized) continue;
        const Range& r = info.range;
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z) ++_bucketStart[Bucket(x, z) + 1];
    }
    // Counts sit one slot late, so summing gives starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (std::uint32_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    // Placing entries advances this copy, so the starts stay intact.
    _cursor.assign(_bucketStart.begin(), _bucketStart.end() - 1);
    for (std::uint32_t k = 0; k < _info.size(); ++k) {
        const Info& info = _info[k];
        if (info.oversized) continue;
        const Range& r = info.range;
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z) _entries[_cursor[Bucket(x, z)]++] = {info.box, x, z, k, info.flags, info.layer};
    }
}

}  // namespace engine
