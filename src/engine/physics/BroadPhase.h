#pragma once
// A uniform grid on the ground plane. Cells wrap onto a table of buckets (cell x, z taken
// modulo the table's width and depth), so the world needs no fixed size while cells that
// are near each other stay near in memory; far cells that share a bucket are told apart by
// their coordinates. Rebuilt from scratch whenever anything moved: counting sort into the
// buckets costs two linear passes and no allocation once the vectors have grown.
// Items that span many cells (a long wall, a floor) are kept aside and tested against
// everything instead of filling hundreds of cells.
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
    // `flags` are the caller's bits, read back by ForEachPair; `layer` (0..31) is matched
    // against the layer table ForEachPair is given.
    void Add(std::uint32_t item, const Bounds& bounds, std::uint8_t flags = 0, std::uint8_t layer = 0);
    void Build();
    std::size_t ItemCount() const { return _items.size(); }

    // Calls visit(a, b) once for every pair of items whose bounds meet on the ground plane
    // (strictly) and of which at least one carries a flag of `anyOf`; with `layersMeet` (bit
    // m of entry n: layer n meets layer m), only pairs whose layers meet, tested before
    // their bounds. Each cell's items lie together in memory, so the pass reads the grid in order.
    template <typename F>
    void ForEachPair(std::uint8_t anyOf, F&& visit) const {
        ForEachPair(anyOf, nullptr, std::forward<F>(visit));
    }
    template <typename F>
    void ForEachPair(std::uint8_t anyOf, const std::uint32_t* layersMeet, F&& visit) const {
        auto meet = [layersMeet](std::uint8_t a, std::uint8_t b) {
            return !layersMeet || (layersMeet[a] >> b & 1u) != 0;
        };
        for (std::uint32_t b = 0; b + 1 < _bucketStart.size(); ++b) {
            const std::uint32_t end = _bucketStart[b + 1];
            for (std::uint32_t i = _bucketStart[b]; i < end; ++i) {
                const Entry& p = _entries[i];
                for (std::uint32_t j = i + 1; j < end; ++j) {
                    const Entry& q = _entries[j];
                    if (!((p.flags | q.flags) & anyOf) || p.x != q.x || p.z != q.z || !meet(p.layer, q.layer) ||
                        !Meets(p.box, q.box))
                        continue;
                    // A pair sharing several cells is reported in the first of them only.
                    const Range& rp = _info[p.index].range;
                    const Range& rq = _info[q.index].range;
                    if (p.x != std::max(rp.x0, rq.x0) || p.z != std::max(rp.z0, rq.z0)) continue;
                    visit(_items[p.index], _items[q.index]);
                }
            }
        }
        for (std::size_t n = 0; n < _oversized.size(); ++n) {
            const std::uint32_t k = _oversized[n];
            const Info& big = _info[k];
            for (std::uint32_t m = 0; m < _info.size(); ++m) {
                const Info& other = _info[m];
                if (m == k || (other.oversized && m < k)) continue;  // big pairs once
                if (((big.flags | other.flags) & anyOf) && meet(big.layer, other.layer) && Meets(big.box, other.box))
                    visit(_items[k], _items[m]);
            }
        }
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
                    if (en.x != x || en.z != z || !Meets(en.box, q)) continue;
                    // Report an item only in the first cell it shares with the query.
                    const Range& r = _info[en.index].range;
                    if (x != std::max(qr.x0, r.x0) || z != std::max(qr.z0, r.z0)) continue;
                    visit(_items[en.index]);
                }
            }
    }

    // Calls visit(item) for every item, neighbours in space one after another (the order
    // the world lays its data out in).
    template <typename F>
    void ForEachItemInCellOrder(F&& visit) const {
        for (const Entry& en : _entries) {
            const Range& r = _info[en.index].range;
            if (en.x == r.x0 && en.z == r.z0) visit(_items[en.index]);
        }
        for (std::uint32_t k : _oversized) visit(_items[k]);
    }

private:
    struct Range {
        int x0, z0, x1, z1;
    };
    struct Box {
        float x0, z0, x1, z1;
    };
    struct Info {
        Range range;
        Box box;
        std::uint8_t flags;
        std::uint8_t layer;
        bool oversized;
    };
    // One per item and covered cell; carries what the pair pass tests so it need not look
    // elsewhere for the many pairs it rejects.
    struct Entry {
        Box box;
        int x, z;
        std::uint32_t index;  // into _items and _info
        std::uint8_t flags;
        std::uint8_t layer;
    };
    static bool Meets(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1; }
    // An item over more cells than this goes to the oversized list.
    static constexpr std::int64_t kMaxItemCells = 64;
    // A query over more cells than this walks every item instead.
    static constexpr std::int64_t kMaxQueryCells = 256;

    std::uint32_t Bucket(int x, int z) const {
        return (static_cast<std::uint32_t>(x) & _xMask) | ((static_cast<std::uint32_t>(z) & _zMask) << _xBits);
    }
    static std::int64_t CellCount(const Range& r) { return std::int64_t(r.x1 - r.x0 + 1) * std::int64_t(r.z1 - r.z0 + 1); }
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
