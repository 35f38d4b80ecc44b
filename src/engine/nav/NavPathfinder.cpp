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
    r.island = island;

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
    r.endCell = grid.NearestCellOfIsland(to, island);
    if (r.endCell == NavGrid::NoCell) return r;  // only for a destination that is no point at all (NaN)
    r.status = NavPath::Status::Partial;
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

void NavPathfinder::Prepare(const NavGrid& grid) {
    int cellCount = grid.CellCount();
    if (static_cast<int>(_node.size()) != cellCount) {
        _node.assign(cellCount, CellState{});
        _search = 0;
    }
    _search += 2;
    if (_search == 0) {  // the stamps wrapped: start them afresh
        std::fill(_node.begin(), _node.end(), CellState{});
        _search = 2;
    }
    _heap.clear();
    if (_jumpsVersion == grid.Version() && _width == grid.Width() && _depth == grid.Depth()) return;
    if (_width != grid.Width() || _depth != grid.Depth() || _jumps.empty() || !UpdateJumps(grid)) BuildJumps(grid);
    _jumpsVersion = grid.Version();
}

// For every cell and direction, how far a run goes before it must branch: +n steps to a
// jump point, or -n when it runs into a wall after n steps (0: blocked at once). A jump
// point on a straight run is a cell with a forced neighbour: a side cell that is free while
// the side cell just behind it is blocked, so the best way there turns here. On a diagonal
// run it is a cell from which a straight run along either component reaches a jump point.
// Each cell's answer needs only its surroundings and the answer of the next cell.
std::int16_t NavPathfinder::JumpAt(int k, int x, int z) const {
    const int w = _width, pw = w + 2;
    const int sx = Dx[k], sz = Dz[k];
    const std::uint8_t* pad = _pad.data();
    const int p = (z + 1) * pw + x + 1, n = p + sx + sz * pw;
    if (!pad[n]) return 0;
    // A run longer than the type holds ends at an extra jump point on the next cell; the
    // search just hops on from there.
    auto extend = [](int next) {
        int v = next > 0 ? next + 1 : next - 1;
        return static_cast<std::int16_t>(v > 32767 || v < -32767 ? 1 : v);
    };
    const Jumps& next = _jumps[static_cast<std::size_t>(z + sz) * w + x + sx];
    if (sx && sz) {
        if (!pad[p + sx] || !pad[p + sz * pw]) return 0;  // no squeezing past a corner
        int kx = sx > 0 ? 0 : 1, kz = sz > 0 ? 2 : 3;     // its straight parts
        return next.d[kx] > 0 || next.d[kz] > 0 ? 1 : extend(next.d[k]);
    }
    // Side cells of the cell entered, and the ones just behind them.
    const int side = sz + sx * pw;
    bool forced = (pad[n + side] && !pad[p + side]) || (pad[n - side] && !pad[p - side]);
    return forced ? 1 : extend(next.d[k]);
}

void NavPathfinder::BuildJumps(const NavGrid& grid) {
    _width = grid.Width();
    _depth = grid.Depth();
    const int w = _width, d = _depth, pw = w + 2;
    // Walkability with a blocked border, so that neighbours need no bounds checks.
    _pad.assign(static_cast<std::size_t>(pw) * (d + 2), 0);
    const std::vector<std::uint8_t>& cells = grid.Cells();
    for (int z = 0; z < d; ++z)
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(z) * w, w,
                    _pad.begin() + static_cast<std::ptrdiff_t>(z + 1) * pw + 1);
    _jumps.assign(static_cast<std::size_t>(w) * d, Jumps{});
    // Sweeps against each direction, so that the next cell is always done.
    for (int k = 0; k < 8; ++k) {
        const int sx = Dx[k], sz = Dz[k];
        const int x0 = sx > 0 ? w - 1 : 0, x1 = sx > 0 ? -1 : w, dxs = sx > 0 ? -1 : 1;
        const int z0 = sz > 0 ? d - 1 : 0, z1 = sz > 0 ? -1 : d, dzs = sz > 0 ? -1 : 1;
        for (int z = z0; z != z1; z += dzs)
            for (int x = x0; x != x1; x += dxs)
                if (_pad[static_cast<std::size_t>(z + 1) * pw + x + 1])
                    _jumps[static_cast<std::size_t>(z) * w + x].d[k] = JumpAt(k, x, z);
    }
}

bool NavPathfinder::UpdateJumps(const NavGrid& grid) {
    // The cells whose walkability changed since the table was built: usually a door.
    const int w = _width, d = _depth, pw = w + 2;
    const std::vector<std::uint8_t>& cells = grid.Cells();
    int x0 = w, z0 = d, x1 = -1, z1 = -1;
    for (int z = 0; z < d; ++z) {
        const std::uint8_t* now = &cells[static_cast<std::size_t>(z) * w];
        const std::uint8_t* was = &_pad[static_cast<std::size_t>(z + 1) * pw + 1];
        if (std::equal(now, now + w, was)) continue;
        for (int x = 0; x < w; ++x)
            if (now[x] != was[x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        z0 = std::min(z0, z);
        z1 = std::max(z1, z);
    }
    if (x1 < 0) return true;
    // A big change: sweeping everything is cheaper than chasing it.
    if (static_cast<long>(x1 - x0 + 1) * (z1 - z0 + 1) * 16 > static_cast<long>(w) * d) return false;
    for (int z = z0; z <= z1; ++z)
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(z) * w + x0, x1 - x0 + 1,
                    _pad.begin() + static_cast<std::ptrdiff_t>(z + 1) * pw + x0 + 1);

    // Recompute every cell whose surroundings changed; whenever an answer changes, the cell
    // before it on the run reads it, so recompute that one too, until answers stop changing.
    // Straight runs first: the diagonals read them.
    thread_local std::vector<int> diagonalSeeds;
    diagonalSeeds.clear();
    auto settle = [&](int k, int x, int z, bool straight) {
        const int sx = Dx[k], sz = Dz[k];
        for (;;) {
            if (x < 0 || z < 0 || x >= w || z >= d) return;
            std::size_t c = static_cast<std::size_t>(z) * w + x;
            std::int16_t old = _jumps[c].d[k];
            std::int16_t now = _pad[static_cast<std::size_t>(z + 1) * pw + x + 1] ? JumpAt(k, x, z) : 0;
            if (now == old) return;
            _jumps[c].d[k] = now;
            // A straight run gaining or losing its jump point changes what diagonals see.
            if (straight && (old > 0) != (now > 0)) diagonalSeeds.push_back(static_cast<int>(c));
            x -= sx;
            z -= sz;
        }
    };
    const int ex0 = std::max(x0 - 1, 0), ex1 = std::min(x1 + 1, w - 1);
    const int ez0 = std::max(z0 - 1, 0), ez1 = std::min(z1 + 1, d - 1);
    for (int k = 0; k < 4; ++k)
        for (int z = ez0; z <= ez1; ++z)
            for (int x = ex0; x <= ex1; ++x) settle(k, x, z, true);
    for (int k = 4; k < 8; ++k) {
        const int sx = Dx[k], sz = Dz[k];
        for (int z = ez0; z <= ez1; ++z)
            for (int x = ex0; x <= ex1; ++x) settle(k, x, z, false);
        // Diagonals whose next cell's straight parts changed.
        for (int c : diagonalSeeds) settle(k, c % w - sx, c / w - sz, false);
    }
    return true;
}

bool NavPathfinder::SearchCells(const NavGrid& grid, int startCell, int endCell, std::vector<int>& cells) {
    _expanded = 0;
    if (!grid.IsWalkableCell(startCell) || !grid.IsWalkableCell(endCell)) return false;
    _grid = &grid;
    Prepare(grid);
    const int w = _width;
    _goalX = grid.CellX(endCell);
    _goalZ = grid.CellZ(endCell);
    auto octile = [](int ax, int az) {
        int lo = std::min(ax, az), hi = std::max(ax, az);
        return (hi - lo) + Sqrt2 * lo;
    };
    // A hair above the true distance breaks ties towards the goal.
    auto h = [&](int x, int z) { return octile(std::abs(x - _goalX), std::abs(z - _goalZ)) * 1.0001f; };
    _node[startCell] = {0.0f, NavGrid::NoCell, _search};
    _heap.push_back({h(grid.CellX(startCell), grid.CellZ(startCell)), 0.0f, startCell});

    int dirs[8][2];
    bool found = false;
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), Later{});
        Node n = _heap.back();
        _heap.pop_back();
        int c = n.cell;
        CellState& cs = _node[c];
        if (cs.stamp == (_search | Closed) || n.g > cs.g) continue;
        cs.stamp = _search | Closed;
        int p = cs.parent;
        ++_expanded;
        if (c == endCell) {
            found = true;
            break;
        }
        int x = c % w, z = c / w;
        // Directions worth jumping in, pruned by the way we came (none at the start).
        int nd = 0;
        auto add = [&](int dx, int dz) {
            dirs[nd][0] = dx;
            dirs[nd][1] = dz;
            ++nd;
        };
        if (p == NavGrid::NoCell) {
            for (int k = 0; k < 8; ++k) {
                int dx = Dx[k], dz = Dz[k];
                if (!Free(x + dx, z + dz)) continue;
                if (dx && dz && (!Free(x + dx, z) || !Free(x, z + dz))) continue;
                add(dx, dz);
            }
        } else {
            int px = p % w, pz = p / w;
            int dx = (x > px) - (x < px), dz = (z > pz) - (z < pz);
            if (dx && dz) {
                bool alongZ = Free(x, z + dz), alongX = Free(x + dx, z);
                if (alongZ) add(0, dz);
                if (alongX) add(dx, 0);
                if (alongZ && alongX) add(dx, dz);
            } else if (dx) {
                bool next = Free(x + dx, z), up = Free(x, z + 1), down = Free(x, z - 1);
                if (next) {
                    add(dx, 0);
                    if (up) add(dx, 1);
                    if (down) add(dx, -1);
                }
                if (up) add(0, 1);
                if (down) add(0, -1);
            } else {
                bool next = Free(x, z + dz), right = Free(x + 1, z), left = Free(x - 1, z);
                if (next) {
                    add(0, dz);
                    if (right) add(1, dz);
                    if (left) add(-1, dz);
                }
                if (right) add(1, 0);
                if (left) add(-1, 0);
            }
        }
        const Jumps& here = _jumps[c];
        for (int k = 0; k < nd; ++k) {
            int dx = dirs[k][0], dz = dirs[k][1];
            int dir = DirectionOf(dx, dz);
            int run = here.d[dir], steps = run > 0 ? run : -run;
            int jx, jz;
            if (dx && dz) {
                // The goal's row or column within reach: stop on it, the goal is then
                // straight ahead (or it is a new diagonal run from there).
                int gx = (_goalX - x) * dx, gz = (_goalZ - z) * dz;
                int reach = std::min(gx, gz);
                if (gx > 0 && gz > 0 && reach <= steps) {
                    jx = x + reach * dx;
                    jz = z + reach * dz;
                } else if (run > 0) {
                    jx = x + run * dx;
                    jz = z + run * dz;
                } else {
                    continue;
                }
            } else {
                // The goal on this run is a jump point of its own.
                int along = dx ? (_goalX - x) * dx : (_goalZ - z) * dz;
                bool onLine = dx ? _goalZ == z : _goalX == x;
                int n;
                if (onLine && along > 0 && along <= steps)
                    n = along;
                else if (run > 0)
                    n = run;
                else
                    continue;
                jx = x + n * dx;
                jz = z + n * dz;
            }
            int jc = jz * w + jx;
            CellState& js = _node[jc];
            if (js.stamp == (_search | Closed)) continue;
            float ng = n.g + octile(std::abs(jx - x), std::abs(jz - z));
            if (js.stamp == _search && ng >= js.g) continue;
            js = {ng, c, _search};
            _heap.push_back({ng + h(jx, jz), ng, jc});
            std::push_heap(_heap.begin(), _heap.end(), Later{});
        }
    }
    if (!found) return false;
    // Jump points back to the start, then every cell between them (runs are straight or
    // exactly diagonal).
    std::size_t first = cells.size();
    for (int c = endCell; c != NavGrid::NoCell; c = _node[c].parent) {
        int p = _node[c].parent;
        cells.push_back(c);
        if (p == NavGrid::NoCell) break;
        int x = c % w, z = c / w, px = p % w, pz = p / w;
        int sx = (px > x) - (px < x), sz = (pz > z) - (pz < z);
        for (x += sx, z += sz; x != px || z != pz; x += sx, z += sz) cells.push_back(z * w + x);
    }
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
