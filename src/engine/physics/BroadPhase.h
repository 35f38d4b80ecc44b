#pragma once
// A uniform grid on the ground plane, stored as a hash of cells so the world needs no
// fixed size. Rebuilt from scratch whenever anything moved: with counting sort into
// buckets that costs two linear passes and no allocation once the vectors have grown.
// Items that span many cells (a long wall, a floor) are kept aside and offered to every
// query instead of filling hundreds of cells.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class BroadPhase {
public:
    explicit BroadPhase(float cellSize = 4.0f) { SetCellSize(cellSize); }

    float CellSize() const { return _cellSize; }
    void SetCellSize(float size) {
        _cellSize = size > 0.01f ? size : 0.01f;
        _invCell = 1.0f / _cellSize;
    }

    void Clear();
    void Add(std::uint32_t item, const Bounds& bounds);
    void Build();
    std::size_t ItemCount() const { return _items.size(); }

    // Calls visit(item) once for each item whose cells meet the cells of `bounds`: a superset
    // of the items whose bounds meet it; the caller tests the bounds.
    template <typename F>
    void Query(const Bounds& bounds, F&& visit) const {
        Range q = RangeOf(bounds);
        if (CellCount(q) > kMaxQueryCells) {
            for (std::uint32_t item : _items) visit(item);
            return;
        }
        for (std::uint32_t k : _oversized) visit(_items[k]);
        if (_entries.empty()) return;
        for (int x = q.x0; x <= q.x1; ++x)
            for (int z = q.z0; z <= q.z1; ++z) {
                std::uint32_t b = Hash(x, z) & _mask;
                for (std::uint32_t e = _bucketStart[b], end = _bucketStart[b + 1]; e < end; ++e) {
                    const Entry& en = _entries[e];
                    if (en.x != x || en.z != z) continue;
                    // Report an item only in the first cell it shares with the query.
                    const Range& r = _ranges[en.index];
                    if (x != std::max(q.x0, r.x0) || z != std::max(q.z0, r.z0)) continue;
                    visit(_items[en.index]);
                }
            }
    }

private:
    struct Range {
        int x0, z0, x1, z1;
    };
    struct Entry {
        std::uint32_t index;  // into _items and _ranges
        int x, z;
    };
    // An item over more cells than this goes to the oversized list.
    static constexpr long kMaxItemCells = 64;
    // A query over more cells than this walks every item instead.
    static constexpr long kMaxQueryCells = 256;

    static std::uint32_t Hash(int x, int z) {
        return (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(z) * 0x85EBCA77u);
    }
    static long CellCount(const Range& r) { return long(r.x1 - r.x0 + 1) * long(r.z1 - r.z0 + 1); }
    int Cell(float v) const;
    Range RangeOf(const Bounds& b) const { return {Cell(b.min.x), Cell(b.min.z), Cell(b.max.x), Cell(b.max.z)}; }

    float _cellSize = 4.0f;
    float _invCell = 0.25f;
    std::vector<std::uint32_t> _items;
    std::vector<Range> _ranges;
    std::vector<std::uint32_t> _oversized;
    std::vector<std::uint32_t> _bucketStart;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _cursor;
    std::uint32_t _mask = 0;
};

}  // namespace engine
