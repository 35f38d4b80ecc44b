#pragma once
// A uniform grid on the ground plane. Cells wrap onto a table of buckets (cell x, z taken
// modulo the table's width and depth), so the world needs no fixed size while cells that
// are near each other stay near in memory; far cells that share a bucket are told apart by
// their coordinates. Rebuilt from scratch whenever anything moved: counting sort into the
// buckets costs two linear passes and no allocation once the vectors have grown.
// Items that span many cells (a long wall, a floor) are kept aside and tested by every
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

    // Calls visit(item) for every item, neighbours in space one after another, so a pass
    // that queries around each item in turn finds the grid mostly in cache.
    template <typename F>
    void ForEachItemInCellOrder(F&& visit) const {
        for (const Entry& en : _entries) {
            const Range& r = _info[en.index].range;
            if (en.x == r.x0 && en.z == r.z0) visit(_items[en.index]);
        }
        for (std::uint32_t k : _oversized) visit(_items[k]);
    }

    // Calls visit(item) once for each item whose bounds meet `bounds` on the ground plane
    // (strictly: touching is not meeting). Height is left to the caller.
    template <typename F>
    void Query(const Bounds& bounds, F&& visit) const {
        Box q{bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z};
        Range qr = RangeOf(bounds);
        if (CellCount(qr) > kMaxQueryCells) {
            for (std::uint32_t k = 0; k < _items.size(); ++k)
                if (Meets(_info[k].box, q)) visit(_items[k]);
            return;
        }
        for (std::uint32_t k : _oversized)
            if (Meets(_info[k].box, q)) visit(_items[k]);
        if (_entries.empty()) return;
        for (int x = qr.x0; x <= qr.x1; ++x)
            for (int z = qr.z0; z <= qr.z1; ++z) {
                std::uint32_t b = Bucket(x, z);
                for (std::uint32_t e = _bucketStart[b], end = _bucketStart[b + 1]; e < end; ++e) {
                    const Entry& en = _entries[e];
                    if (en.x != x || en.z != z) continue;
                    // Report an item only in the first cell it shares with the query.
                    const Info& info = _info[en.index];
                    if (x != std::max(qr.x0, info.range.x0) || z != std::max(qr.z0, info.range.z0)) continue;
                    if (Meets(info.box, q)) visit(_items[en.index]);
                }
            }
    }

private:
    struct Range {
        int x0, z0, x1, z1;
    };
    struct Box {
        float x0, z0, x1, z1;
    };
    // What a query reads of an item, packed apart from the callers' data so a query over
    // thousands of items stays in cache.
    struct Info {
        Range range;
        Box box;
    };
    static bool Meets(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1; }
    struct Entry {
        std::uint32_t index;  // into _items and _ranges
        int x, z;
    };
    // An item over more cells than this goes to the oversized list.
    static constexpr long kMaxItemCells = 64;
    // A query over more cells than this walks every item instead.
    static constexpr long kMaxQueryCells = 256;

    std::uint32_t Bucket(int x, int z) const {
        return (static_cast<std::uint32_t>(x) & _xMask) | ((static_cast<std::uint32_t>(z) & _zMask) << _xBits);
    }
    static long CellCount(const Range& r) { return long(r.x1 - r.x0 + 1) * long(r.z1 - r.z0 + 1); }
    int Cell(float v) const;
    Range RangeOf(const Bounds& b) const { return {Cell(b.min.x), Cell(b.min.z), Cell(b.max.x), Cell(b.max.z)}; }

    float _cellSize = 4.0f;
    float _invCell = 0.25f;
    std::vector<std::uint32_t> _items;
    std::vector<Info> _info;
    std::vector<std::uint32_t> _oversized;
    std::vector<std::uint32_t> _bucketStart;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _cursor;
    std::uint32_t _xMask = 0, _zMask = 0, _xBits = 0;
};

}  // namespace engine
