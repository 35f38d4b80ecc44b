#include "engine/nav/NavFlowField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float Sqrt2 = 1.41421356f;
constexpr int Dx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int Dz[8] = {0, 0, 1, -1, 1, -1, -1, 1};
constexpr float Inf = std::numeric_limits<float>::infinity();
}  // namespace

NavFlowField::NavFlowField(const NavGrid& grid, int goalCell) : _grid(&grid) { Restart(goalCell); }

void NavFlowField::Restart(int goalCell) {
    const NavGrid& grid = *_grid;
    _goal = goalCell;
    _island = grid.IslandOf(goalCell);
    _version = grid.Version();
    // Everything is laid out with a blocked border one cell wide, so the flood needs no
    // bounds checks: a padded index is (z + 1) * (width + 2) + x + 1. The buffers keep their
    // memory from one goal or grid version to the next.
    const int w = grid.Width(), d = grid.Depth(), pw = w + 2;
    std::size_t n = static_cast<std::size_t>(pw) * (d + 2);
    _walk.assign(n, 0);
    const std::vector<std::uint8_t>& cells = grid.Cells();
    for (int z = 0; z < d; ++z)
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(z) * w, w,
                    _walk.begin() + static_cast<std::ptrdiff_t>(z + 1) * pw + 1);
    _cost.assign(n, Inf);
    _toward.assign(n, -1);
    _done.assign(n, 0);
    for (int k = 0; k < 8; ++k) _offset[k] = Dx[k] + Dz[k] * pw;
    for (auto& b : _buckets) b.clear();
    _current = 0;
    _pending = 0;
    _settled = 0;
    if (_island != NavGrid::NoIsland) {
        int p = Padded(goalCell);
        _cost[p] = 0.0f;
        _buckets[0].push_back(p);
        _pending = 1;
    }
}

int NavFlowField::Padded(int cell) const {
    int w = _grid->Width();
    return (cell / w + 1) * (w + 2) + cell % w + 1;
}

int NavFlowField::Unpadded(int p) const {
    int pw = _grid->Width() + 2;
    return (p / pw - 1) * _grid->Width() + p % pw - 1;
}

NavFlowField::Progress NavFlowField::Spread(int cell, int island, std::size_t& budget) {
    if (IsStale() || _island == NavGrid::NoIsland || island != _island || !_grid->IsWalkableCell(cell))
        return Progress::Unreachable;
    const int target = Padded(cell);
    // Dial's buckets one cell wide: no step is shorter than a cell, so nothing popped from a
    // bucket can improve another cell of the same bucket and the order inside it does not
    // matter; the result is exact Dijkstra without a heap. A step adds at most sqrt(2), so
    // three buckets in a ring hold every pending cost.
    const std::uint8_t* walk = _walk.data();
    while (!_done[target]) {
        std::vector<int>* bucket = &_buckets[_current % 3];
        while (bucket->empty()) {
            if (_pending == 0) return Progress::Unreachable;
            bucket = &_buckets[++_current % 3];
        }
        if (budget == 0) return Progress::OutOfBudget;
        int c = bucket->back();
        bucket->pop_back();
        --_pending;
        // Settled already, or improved into a lower bucket since this entry was made.
        if (_done[c] || static_cast<std::uint32_t>(_cost[c]) != _current) continue;
        _done[c] = 1;
        ++_settled;
        --budget;
        float base = _cost[c];
        // A settled neighbour never improves: it costs less than this bucket's end, and any
        // step adds at least that much. So the cost test alone does.
        bool side[4];
        for (int k = 0; k < 4; ++k) {
            int nc = c + _offset[k];
            side[k] = walk[nc] != 0;
            float cost = base + 1.0f;
            if (!side[k] || cost >= _cost[nc]) continue;
            _cost[nc] = cost;
            // Stored from the neighbour's side: the step that leads back to this cell.
            _toward[nc] = static_cast<std::int8_t>(k ^ 1);
            _buckets[static_cast<std::uint32_t>(cost) % 3].push_back(nc);
            ++_pending;
        }
        for (int k = 4; k < 8; ++k) {
            // Both side cells free: no squeezing past a corner (sides: x 0 or 1, z 2 or 3).
            if (!side[Dx[k] > 0 ? 0 : 1] || !side[Dz[k] > 0 ? 2 : 3]) continue;
            int nc = c + _offset[k];
            float cost = base + Sqrt2;
            if (!walk[nc] || cost >= _cost[nc]) continue;
            _cost[nc] = cost;
            _toward[nc] = static_cast<std::int8_t>(k ^ 1);
            _buckets[static_cast<std::uint32_t>(cost) % 3].push_back(nc);
            ++_pending;
        }
    }
    return Progress::Reached;
}

float NavFlowField::CostAt(int cell) const {
    if (cell < 0 || cell >= _grid->CellCount() || !_done[Padded(cell)]) return Inf;
    return _cost[Padded(cell)] * _grid->CellSize();
}

void NavFlowField::Trace(int cell, std::vector<int>& cells) const {
    if (cell < 0 || cell >= _grid->CellCount() || !_done[Padded(cell)]) return;
    // Downhill along shortest steps, keeping the direction of the last step while it stays
    // on a shortest way: the chain then turns rarely, which keeps smoothing it cheap. (The
    // stored parents would do too, but ties among equal ways give them staircases.)
    int p = Padded(cell), goal = Padded(_goal);
    int last = _toward[p];
    for (std::size_t guard = 0; guard <= _done.size(); ++guard) {
        cells.push_back(Unpadded(p));
        if (p == goal || _toward[p] < 0) break;
        int k = _toward[p];
        if (last >= 0 && last != k) {
            int n = p + _offset[last];
            float step = last >= 4 ? Sqrt2 : 1.0f;
            bool corner = last < 4 || (_walk[p + Dx[last]] && _walk[n - Dx[last]]);
            if (_done[n] && corner && std::fabs(_cost[n] + step - _cost[p]) < 1e-3f) k = last;
        }
        last = k;
        p += _offset[k];
    }
}

Vec3 NavFlowField::DirectionAt(int cell) const {
    if (cell < 0 || cell >= _grid->CellCount()) return Vec3(0.0f);
    int p = Padded(cell);
    if (!_done[p] || _toward[p] < 0) return Vec3(0.0f);
    int k = _toward[p];
    return glm::normalize(Vec3(static_cast<float>(Dx[k]), 0.0f, static_cast<float>(Dz[k])));
}

}  // namespace engine
