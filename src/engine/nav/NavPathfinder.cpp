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

void NavPathfinder::Prepare(const NavGrid& grid) {
    int cellCount = grid.CellCount();
    if (static_cast<int>(_node.size()) != cellCount) {
        _node.assign(cellCount, CellState{});
        _search = 0;
    }
    if (++_search == 0) {  // the stamps wrapped: start them afresh
        std::fill(_node.begin(), _node.end(), CellState{});
        _search = 1;
    }
    _heap.clear();
    if (_bitsVersion == grid.Version() && _width == grid.Width() && _depth == grid.Depth()) return;
    _width = grid.Width();
    _depth = grid.Depth();
    _rowWords = (_width + 2 + 63) / 64;
    _colWords = (_depth + 2 + 63) / 64;
    _rows.assign(static_cast<std::size_t>(_depth + 2) * _rowWords, 0);
    _cols.assign(static_cast<std::size_t>(_width + 2) * _colWords, 0);
    for (int z = 0; z < _depth; ++z)
        for (int x = 0; x < _width; ++x)
            if (grid.IsWalkableCell(z * _width + x)) {
                _rows[static_cast<std::size_t>(z + 1) * _rowWords + ((x + 1) >> 6)] |= 1ull << ((x + 1) & 63);
                _cols[static_cast<std::size_t>(x + 1) * _colWords + ((z + 1) >> 6)] |= 1ull << ((z + 1) & 63);
            }
    // Where a run must stop, per direction: at a blocked cell, or at a cell with a forced
    // neighbour (a side cell that is free while the side cell just behind it is blocked, so
    // the best way there turns here). Rows serve runs along x, columns runs along z.
    auto stops = [](const std::vector<std::uint64_t>& lines, int count, int words, std::vector<std::uint64_t>& up,
                    std::vector<std::uint64_t>& down) {
        up.assign(lines.size(), ~0ull);
        down.assign(lines.size(), ~0ull);
        for (int l = 1; l + 1 < count; ++l) {
            const std::uint64_t *line = &lines[static_cast<std::size_t>(l) * words], *a = line - words, *b = line + words;
            std::uint64_t *u = &up[static_cast<std::size_t>(l) * words], *d = &down[static_cast<std::size_t>(l) * words];
            for (int w = 0; w < words; ++w) {
                std::uint64_t ab = w ? a[w - 1] >> 63 : 0, bb = w ? b[w - 1] >> 63 : 0;
                std::uint64_t aa = w + 1 < words ? a[w + 1] << 63 : 0, ba = w + 1 < words ? b[w + 1] << 63 : 0;
                u[w] = ~line[w] | (a[w] & ~((a[w] << 1) | ab)) | (b[w] & ~((b[w] << 1) | bb));
                d[w] = ~line[w] | (a[w] & ~((a[w] >> 1) | aa)) | (b[w] & ~((b[w] >> 1) | ba));
            }
        }
    };
    stops(_rows, _depth + 2, _rowWords, _stopRight, _stopLeft);
    stops(_cols, _width + 2, _colWords, _stopUp, _stopDown);
    _bitsVersion = grid.Version();
}

namespace {
constexpr int NoJump = std::numeric_limits<int>::min();

// The first stop bit after `from` (dir > 0) or before it (dir < 0). The blocked border
// guarantees one.
int NextStop(const std::uint64_t* stops, int words, int from, int dir) {
    if (dir > 0) {
        int bit = from + 1;
        int w = bit >> 6;
        std::uint64_t m = stops[w] & (~0ull << (bit & 63));
        while (!m && ++w < words) m = stops[w];
        return m ? w * 64 + __builtin_ctzll(m) : from;
    }
    int bit = from - 1;
    int w = bit >> 6;
    std::uint64_t m = stops[w] & ((bit & 63) == 63 ? ~0ull : (2ull << (bit & 63)) - 1);
    while (!m && --w >= 0) m = stops[w];
    return m ? w * 64 + 63 - __builtin_clzll(m) : from;
}
}  // namespace

int NavPathfinder::JumpX(int x, int z, int dx) const {
    std::size_t line = static_cast<std::size_t>(z + 1) * _rowWords;
    int stop = NextStop((dx > 0 ? _stopRight : _stopLeft).data() + line, _rowWords, x + 1, dx);
    int stopX = stop - 1;
    // The goal on this run is a jump point of its own.
    if (z == _goalZ && (dx > 0 ? _goalX > x && _goalX <= stopX : _goalX < x && _goalX >= stopX)) return _goalX;
    return (_rows[line + (stop >> 6)] >> (stop & 63)) & 1u ? stopX : NoJump;
}

int NavPathfinder::JumpZ(int x, int z, int dz) const {
    std::size_t line = static_cast<std::size_t>(x + 1) * _colWords;
    int stop = NextStop((dz > 0 ? _stopUp : _stopDown).data() + line, _colWords, z + 1, dz);
    int stopZ = stop - 1;
    if (x == _goalX && (dz > 0 ? _goalZ > z && _goalZ <= stopZ : _goalZ < z && _goalZ >= stopZ)) return _goalZ;
    return (_cols[line + (stop >> 6)] >> (stop & 63)) & 1u ? stopZ : NoJump;
}

bool NavPathfinder::JumpDiagonal(int& x, int& z, int dx, int dz) const {
    for (;;) {
        if (!Free(x + dx, z) || !Free(x, z + dz)) return false;  // no squeezing past a corner
        x += dx;
        z += dz;
        if (!Free(x, z)) return false;
        if (x == _goalX && z == _goalZ) return true;
        if (JumpX(x, z, dx) != NoJump || JumpZ(x, z, dz) != NoJump) return true;
    }
}

bool NavPathfinder::SearchCells(const NavGrid& grid, int startCell, int endCell, std::vector<int>& cells) {
    _expanded = 0;
    if (!grid.IsWalkableCell(startCell) || !grid.IsWalkableCell(endCell)) return false;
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
    _node[startCell] = {0.0f, NavGrid::NoCell, _search, 0};
    _heap.push_back({h(grid.CellX(startCell), grid.CellZ(startCell)), 0.0f, startCell});

    int dirs[8][2];
    bool found = false;
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), Later{});
        Node n = _heap.back();
        _heap.pop_back();
        int c = n.cell;
        CellState& cs = _node[c];
        if (cs.closed == _search || n.g > cs.g) continue;
        cs.closed = _search;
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
        for (int k = 0; k < nd; ++k) {
            int dx = dirs[k][0], dz = dirs[k][1];
            int jx = x, jz = z;
            if (dx && dz) {
                if (!JumpDiagonal(jx, jz, dx, dz)) continue;
            } else if (dx) {
                jx = JumpX(x, z, dx);
                if (jx == NoJump) continue;
            } else {
                jz = JumpZ(x, z, dz);
                if (jz == NoJump) continue;
            }
            int jc = jz * w + jx;
            CellState& js = _node[jc];
            if (js.closed == _search) continue;
            float ng = n.g + octile(std::abs(jx - x), std::abs(jz - z));
            if (js.seen == _search && ng >= js.g) continue;
            js = {ng, c, _search, 0};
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
