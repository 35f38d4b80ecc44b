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

struct Later {
    template <typename N>
    bool operator()(const N& a, const N& b) const {
        return a.cost > b.cost || (a.cost == b.cost && a.cell > b.cell);
    }
};
}  // namespace

NavFlowField::NavFlowField(const NavGrid& grid, int goalCell)
    : _grid(&grid), _goal(goalCell), _island(grid.IslandOf(goalCell)), _version(grid.Version()) {
    _cost.assign(grid.CellCount(), Inf);
    _toward.assign(grid.CellCount(), -1);
    _done.assign(grid.CellCount(), 0);
    if (_island != NavGrid::NoIsland) {
        _cost[goalCell] = 0.0f;
        _heap.push_back({0.0f, goalCell});
    }
}

bool NavFlowField::Reach(int cell) {
    if (IsStale() || _island == NavGrid::NoIsland || _grid->IslandOf(cell) != _island) return false;
    const NavGrid& g = *_grid;
    const int w = g.Width(), d = g.Depth();
    const float cs = g.CellSize();
    while (!_done[cell] && !_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), Later{});
        Node n = _heap.back();
        _heap.pop_back();
        if (_done[n.cell] || n.cost > _cost[n.cell]) continue;
        _done[n.cell] = 1;
        ++_settled;
        int x = n.cell % w, z = n.cell / w;
        for (int k = 0; k < 8; ++k) {
            int nx = x + Dx[k], nz = z + Dz[k];
            if (nx < 0 || nz < 0 || nx >= w || nz >= d) continue;
            int nc = nz * w + nx;
            if (_done[nc] || !g.IsWalkableCell(nc)) continue;
            if (k >= 4 && (!g.IsWalkableCell(z * w + nx) || !g.IsWalkableCell(nz * w + x))) continue;
            float c = n.cost + (k >= 4 ? Sqrt2 : 1.0f) * cs;
            if (c >= _cost[nc]) continue;
            _cost[nc] = c;
            // Stored from the neighbour's side: the step that leads back to this cell.
            _toward[nc] = static_cast<std::int8_t>(k ^ 1);
            _heap.push_back({c, nc});
            std::push_heap(_heap.begin(), _heap.end(), Later{});
        }
    }
    return _done[cell] != 0;
}

float NavFlowField::CostAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(_cost.size()) || !_done[cell]) return Inf;
    return _cost[cell];
}

int NavFlowField::NextCell(int cell) const {
    int k = _toward[cell];
    if (k < 0) return NavGrid::NoCell;
    return _grid->CellAt(_grid->CellX(cell) + Dx[k], _grid->CellZ(cell) + Dz[k]);
}

void NavFlowField::Trace(int cell, std::vector<int>& cells) const {
    if (cell < 0 || cell >= static_cast<int>(_done.size()) || !_done[cell]) return;
    // Costs fall strictly along the chain, so it ends at the goal; the bound is a guard only.
    for (std::size_t guard = 0; cell != NavGrid::NoCell && guard <= _done.size(); ++guard) {
        cells.push_back(cell);
        if (cell == _goal) break;
        cell = NextCell(cell);
    }
}

Vec3 NavFlowField::DirectionAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(_done.size()) || !_done[cell] || _toward[cell] < 0) return Vec3(0.0f);
    int k = _toward[cell];
    return glm::normalize(Vec3(static_cast<float>(Dx[k]), 0.0f, static_cast<float>(Dz[k])));
}

}  // namespace engine
