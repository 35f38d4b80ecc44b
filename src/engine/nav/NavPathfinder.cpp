#include "engine/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float Sqrt2 = 1.41421356f;
constexpr int Dx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int Dz[8] = {0, 0, 1, -1, 1, -1, -1, 1};

// Heap order: lowest f first; among equals the deeper node, which heads straight for the
// goal instead of widening the front.
struct Later {
    template <typename N>
    bool operator()(const N& a, const N& b) const {
        return a.f > b.f || (a.f == b.f && a.g < b.g);
    }
};
}  // namespace

NavPathfinder::Ends NavPathfinder::ResolveEnds(const NavGrid& grid, const Vec3& from, const Vec3& to) {
    Ends r;
    constexpr float anywhere = std::numeric_limits<float>::infinity();
    Vec3 from2 = grid.ClampToBounds(from);
    int s = grid.NearestWalkableCell(from2, anywhere);
    if (s == NavGrid::NoCell) return r;
    r.startCell = s;
    r.start = grid.CellAt(from2) == s ? from2 : grid.CellCenter(s);
    int island = grid.IslandOf(s);

    int g = grid.CellAt(to);
    if (grid.IsWalkableCell(g) && grid.IslandOf(g) == island) {
        r.status = NavPath::Status::Complete;
        r.endCell = g;
        r.end = Vec3(to.x, grid.FloorHeight(), to.z);
        return r;
    }
    int n = grid.NearestWalkableCell(to, grid.Settings().snapDistance);
    if (n != NavGrid::NoCell && grid.IslandOf(n) == island) {
        r.status = NavPath::Status::Complete;
        r.endCell = n;
        r.end = grid.CellCenter(n);
        return r;
    }
    r.status = NavPath::Status::Partial;
    r.endCell = grid.NearestCellOfIsland(to, island);
    r.end = grid.CellCenter(r.endCell);
    return r;
}

NavPath::Status NavPathfinder::FindPath(const NavGrid& grid, const Vec3& from, const Vec3& to, NavPath& path) {
    path.Clear();
    _expanded = 0;
    Ends e = ResolveEnds(grid, from, to);
    if (e.status == NavPath::Status::Invalid) return path.status;
    if (grid.HasLineOfSight(e.start, e.end)) {
        path.corners = {e.start, e.end};
    } else {
        _cells.clear();
        if (!SearchCells(grid, e.startCell, e.endCell, _cells)) return path.status;  // islands said otherwise
        BuildCorners(grid, _cells, e.start, e.end, path.corners);
    }
    path.status = e.status;
    return path.status;
}

void NavPathfinder::Prepare(int cellCount) {
    if (static_cast<int>(_g.size()) != cellCount) {
        _g.assign(cellCount, 0.0f);
        _parent.assign(cellCount, NavGrid::NoCell);
        _seen.assign(cellCount, 0);
        _closed.assign(cellCount, 0);
        _search = 0;
    }
    if (++_search == 0) {  // the stamps wrapped: start them afresh
        std::fill(_seen.begin(), _seen.end(), 0u);
        std::fill(_closed.begin(), _closed.end(), 0u);
        _search = 1;
    }
    _heap.clear();
}

bool NavPathfinder::SearchCells(const NavGrid& grid, int startCell, int endCell, std::vector<int>& cells) {
    _expanded = 0;
    if (!grid.IsWalkableCell(startCell) || !grid.IsWalkableCell(endCell)) return false;
    Prepare(grid.CellCount());
    const int w = grid.Width(), d = grid.Depth();
    const int ex = grid.CellX(endCell), ez = grid.CellZ(endCell);
    auto h = [&](int x, int z) {
        int ax = std::abs(x - ex), az = std::abs(z - ez);
        int lo = std::min(ax, az), hi = std::max(ax, az);
        // A hair above the true octile distance breaks ties towards the goal.
        return ((hi - lo) + Sqrt2 * lo) * 1.0001f;
    };
    _g[startCell] = 0.0f;
    _parent[startCell] = NavGrid::NoCell;
    _seen[startCell] = _search;
    _heap.push_back({h(grid.CellX(startCell), grid.CellZ(startCell)), 0.0f, startCell});
    bool found = false;
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), Later{});
        Node n = _heap.back();
        _heap.pop_back();
        int c = n.cell;
        if (_closed[c] == _search || n.g > _g[c]) continue;
        _closed[c] = _search;
        ++_expanded;
        if (c == endCell) {
            found = true;
            break;
        }
        int x = c % w, z = c / w;
        for (int k = 0; k < 8; ++k) {
            int nx = x + Dx[k], nz = z + Dz[k];
            if (nx < 0 || nz < 0 || nx >= w || nz >= d) continue;
            int nc = nz * w + nx;
            if (!grid.IsWalkableCell(nc) || _closed[nc] == _search) continue;
            if (k >= 4 && (!grid.IsWalkableCell(z * w + nx) || !grid.IsWalkableCell(nz * w + x))) continue;
            float ng = n.g + (k >= 4 ? Sqrt2 : 1.0f);
            if (_seen[nc] == _search && ng >= _g[nc]) continue;
            _seen[nc] = _search;
            _g[nc] = ng;
            _parent[nc] = c;
            _heap.push_back({ng + h(nx, nz), ng, nc});
            std::push_heap(_heap.begin(), _heap.end(), Later{});
        }
    }
    if (!found) return false;
    std::size_t first = cells.size();
    for (int c = endCell; c != NavGrid::NoCell; c = _parent[c]) cells.push_back(c);
    std::reverse(cells.begin() + static_cast<std::ptrdiff_t>(first), cells.end());
    return true;
}

void NavPathfinder::BuildCorners(const NavGrid& grid, const std::vector<int>& cells, const Vec3& start,
                                 const Vec3& end, std::vector<Vec3>& corners) {
    corners.clear();
    corners.push_back(start);
    if (cells.empty()) {
        corners.push_back(end);
        return;
    }
    // Candidate corners: the cells where the chain turns. The centres of the first and last
    // cells come too, because the exact start and end may sit off-centre and fail to see
    // along the chain's first and last runs.
    thread_local std::vector<Vec3> pts;
    pts.clear();
    pts.push_back(start);
    pts.push_back(grid.CellCenter(cells.front()));
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        int ax = grid.CellX(cells[i]) - grid.CellX(cells[i - 1]), az = grid.CellZ(cells[i]) - grid.CellZ(cells[i - 1]);
        int bx = grid.CellX(cells[i + 1]) - grid.CellX(cells[i]), bz = grid.CellZ(cells[i + 1]) - grid.CellZ(cells[i]);
        if (ax != bx || az != bz) pts.push_back(grid.CellCenter(cells[i]));
    }
    if (cells.size() > 1) pts.push_back(grid.CellCenter(cells.back()));
    pts.push_back(end);
    // Greedy string pulling: from each corner, skip ahead while the next candidate is in sight.
    Vec3 anchor = start;
    for (std::size_t j = 1; j < pts.size(); ++j) {
        if (j + 1 < pts.size() && grid.HasLineOfSight(anchor, pts[j + 1])) continue;
        if (math::DistanceXZ(pts[j], anchor) > 1e-5f) corners.push_back(pts[j]);
        anchor = pts[j];
    }
    if (corners.size() == 1) corners.push_back(end);  // already there: still a start and an end
}

}  // namespace engine
