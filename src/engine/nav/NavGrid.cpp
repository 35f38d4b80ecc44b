/*
 * Turns a rectangle of ground into cells that are walkable or blocked, and answers where a point
 * lies, what open cell is nearest, whether a straight line is clear and which cells connect.
 * Obstacle edits reach the cell map through Rasterize, which blocks, and Refresh, which reopens a
 * rectangle and blocks it again from the obstacles still enabled. After such an edit the grid
 * takes a new version number. The island tables are a cache tied to that number and rebuilt on the
 * next query, so writing cells without calling Changed would leave islands and flow fields
 * answering for old ground.
 */
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Format.h"

namespace engine {

namespace {
// One counter serves all grids, so two grids do not share a version and a number seen on one
// cannot pass for current on another.
unsigned NextVersion() {
    static std::atomic<unsigned> last{0};
    return ++last;
}

// A cell coordinate from a float one, held to [lo, hi] before the conversion: converting a
// value outside int's range, or NaN (which goes to lo), is undefined.
int CellCoord(float f, int lo, int hi) {
    // The tests are negated so that NaN, which fails every comparison, takes this first return.
    if (!(f >= static_cast<float>(lo))) return lo;
    if (!(f <= static_cast<float>(hi))) return hi;
    return static_cast<int>(f);
}
}  // namespace

// The corners may come in either order: x and z are sorted here, while the floor height is that of
// settings.min as given, even if max.y is lower. Negative radius and snap distance become 0.
NavGrid::NavGrid(const NavGridSettings& settings) : _settings(settings), _version(NextVersion()) {
    Check(settings);
    Vec3 lo = glm::min(settings.min, settings.max), hi = glm::max(settings.min, settings.max);
    _settings.min = Vec3(lo.x, settings.min.y, lo.z);
    _settings.max = Vec3(hi.x, settings.min.y, hi.z);
    _cell = std::max(settings.cellSize, MinCellSize);
    _settings.cellSize = _cell;
    _settings.agentRadius = std::max(settings.agentRadius, 0.0f);
    _settings.snapDistance = std::max(settings.snapDistance, 0.0f);
    // In float, like the division of CellAt; Check has bounded the count.
    _width = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / _cell)));
    // Rounded up, so the last row may reach past the far edge: 10.2 m in cells of 0.5 m is 20.4,
    // hence 21 rows.
    _depth = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / _cell)));
    _walkable.assign(static_cast<std::size_t>(_width) * _depth, 1);
}

double NavGrid::CellsAlong(float lo, float hi, float cell) {
    // In double: the extent between two far corners overflows a float, and its count an int.
    return std::ceil((static_cast<double>(hi) - lo) / cell);
}

// Throws std::invalid_argument on the first bad setting. Corners are tested for finiteness first,
// because the area and count tests below rely on it.
void NavGrid::Check(const NavGridSettings& s) {
    auto refuse = [](const std::string& what) { throw std::invalid_argument("navigation grid: " + what); };
    auto text = [](float v) { return Format("{0}", v); };
    const std::pair<const char*, const Vec3*> corners[] = {{"min", &s.min}, {"max", &s.max}};
    for (const auto& [name, corner] : corners)
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite((*corner)[axis]))
                refuse(std::string("corner ") + name + "." + "xyz"[axis] + " is " + text((*corner)[axis]) +
                       ", not a finite number");
    // Written as a negated test so that NaN is refused along with zero and negatives.
    if (!(s.cellSize > 0.0f) || !std::isfinite(s.cellSize))
        refuse("cell size " + text(s.cellSize) + " is not a positive number");
    if (!std::isfinite(s.agentRadius)) refuse("agent radius " + text(s.agentRadius) + " is not a finite number");
    if (!std::isfinite(s.snapDistance)) refuse("snap distance " + text(s.snapDistance) + " is not a finite number");
    if (s.min.x == s.max.x || s.min.z == s.max.z)
        refuse("the ground from (" + text(s.min.x) + ", " + text(s.min.z) + ") to (" + text(s.max.x) + ", " +
               text(s.max.z) + ") covers no area");
    // The same lower limit as the constructor applies, so the count is judged for the cell size
    // the grid will really use.
    const float cell = std::max(s.cellSize, MinCellSize);
    const double width = CellsAlong(std::min(s.min.x, s.max.x), std::max(s.min.x, s.max.x), cell);
    const double depth = CellsAlong(std::min(s.min.z, s.max.z), std::max(s.min.z, s.max.z), cell);
    if (width * depth > MaxCells)
        refuse(text(std::abs(s.max.x - s.min.x)) + " by " + text(std::abs(s.max.z - s.min.z)) + " m in cells of " +
               text(cell) + " m is more than " + std::to_string(MaxCells) + " cells");
}

// --- obstacles ---

NavGrid::Entry* NavGrid::Find(ObstacleId id) {
    // Binary search works because ids are handed out in rising order, appended at the end, and
    // erased without reordering. The pointer returned is into the vector, so adding or removing an
    // obstacle can invalidate it.
    auto it = std::lower_bound(_obstacles.begin(), _obstacles.end(), id,
                               [](const Entry& e, ObstacleId v) { return e.id < v; });
    return it != _obstacles.end() && it->id == id ? &*it : nullptr;
}

const NavGrid::Entry* NavGrid::Find(ObstacleId id) const { return const_cast<NavGrid*>(this)->Find(id); }

const NavObstacle* NavGrid::GetObstacle(ObstacleId id) const {
    const Entry* e = Find(id);
    return e ? &e->obstacle : nullptr;
}

// An id is given even when the obstacle is disabled or off the grid. The version then stays as it
// is, and islands and flow fields already built remain valid.
NavGrid::ObstacleId NavGrid::AddObstacle(const NavObstacle& obstacle) {
    ObstacleId id = _nextId++;
    _obstacles.push_back({id, obstacle});
    int x0, z0, x1, z1;
    if (obstacle.enabled && CellRect(obstacle, x0, z0, x1, z1)) {
        // Adding only ever blocks more, so no cell needs clearing.
        Rasterize(obstacle, x0, z0, x1, z1);
        Changed();
    }
    return id;
}

bool NavGrid::UpdateObstacle(ObstacleId id, const NavObstacle& obstacle) {
    Entry* e = Find(id);
    if (!e) return false;
    // A copy, since the entry is overwritten next and the old footprint is still needed to reopen
    // its cells.
    NavObstacle old = e->obstacle;
    // Stored before refreshing: Refresh stamps from the list, so the old shape must be gone from
    // it by then.
    e->obstacle = obstacle;
    if (old.enabled) RefreshUnder(old);
    if (obstacle.enabled) RefreshUnder(obstacle);
    // Counts as a change even when both footprints miss the grid; a swap between two disabled
    // obstacles does not.
    if (old.enabled || obstacle.enabled) Changed();
    return true;
}

bool NavGrid::SetObstacleEnabled(ObstacleId id, bool enabled) {
    Entry* e = Find(id);
    if (!e) return false;
    if (e->obstacle.enabled == enabled) return true;
    // Set before Refresh, which skips disabled obstacles; otherwise the cells would be blocked
    // again at once.
    e->obstacle.enabled = enabled;
    int x0, z0, x1, z1;
    if (!CellRect(e->obstacle, x0, z0, x1, z1)) return true;
    if (enabled)
        Rasterize(e->obstacle, x0, z0, x1, z1);
    else
        Refresh(x0, z0, x1, z1);
    Changed();
    return true;
}

bool NavGrid::RemoveObstacle(ObstacleId id) {
    Entry* e = Find(id);
    if (!e) return false;
    // Copied because the erase below shifts later entries into this slot. Erasing comes before the
    // refresh so that the obstacle is not stamped again.
    NavObstacle old = e->obstacle;
    _obstacles.erase(_obstacles.begin() + (e - _obstacles.data()));
    if (old.enabled) {
        RefreshUnder(old);
        Changed();
    }
    return true;
}

// Ids are not restarted, so an id from before the clear does not come to mean a later obstacle.
void NavGrid::ClearObstacles() {
    _obstacles.clear();
    std::fill(_walkable.begin(), _walkable.end(), std::uint8_t{1});
    Changed();
}

bool NavGrid::CellRect(const NavObstacle& o, int& x0, int& z0, int& x1, int& z1) const {
    Vec2 lo, hi;
    // Bounds already include the agent radius. The sum below is a single test for all four: one
    // NaN or infinity makes it non-finite.
    o.Bounds(_settings.agentRadius, lo, hi);
    // Cells whose centres may fall inside [lo, hi].
    if (!std::isfinite(lo.x + lo.y + hi.x + hi.y)) return false;
    // Centres sit at half cells, and the range is up to a cell generous on both sides; Rasterize
    // decides exactly. With 1 m cells from 0, bounds 2.2 to 3.9 give cells 1 to 4, of which 2 and
    // 3 have their centres inside.
    x0 = CellCoord(std::floor((lo.x - _settings.min.x) / _cell - 0.5f), 0, _width);
    z0 = CellCoord(std::floor((lo.y - _settings.min.z) / _cell - 0.5f), 0, _depth);
    // The limits differ from those of the low side on purpose: off the far side gives x0 = width
    // and x1 = width - 1, off the near side x1 = -1, and both read as an empty range instead of an
    // edge column.
    x1 = CellCoord(std::floor((hi.x - _settings.min.x) / _cell + 0.5f), -1, _width - 1);
    z1 = CellCoord(std::floor((hi.y - _settings.min.z) / _cell + 0.5f), -1, _depth - 1);
    return x0 <= x1 && z0 <= z1;
}

// Writes only zeros, so overlapping obstacles can be stamped in any order. The rectangle must lie
// within the grid, as no index is checked here.
void NavGrid::Rasterize(const NavObstacle& o, int x0, int z0, int x1, int z1) {
    float inflate = _settings.agentRadius;
    // NavObstacle::Contains unrolled with the turn computed once per obstacle.
    float c = std::cos(o.yaw * math::Deg2Rad), s = std::sin(o.yaw * math::Deg2Rad);
    float hx = std::fabs(o.halfExtents.x), hz = std::fabs(o.halfExtents.z);
    float r = std::fabs(o.radius) + inflate, r2 = r * r, i2 = inflate * inflate;
    for (int z = z0; z <= z1; ++z) {
        float dz = _settings.min.z + (z + 0.5f) * _cell - o.center.z;
        for (int x = x0; x <= x1; ++x) {
            float dx = _settings.min.x + (x + 0.5f) * _cell - o.center.x;
            bool inside;
            if (o.shape == NavObstacle::Shape::Circle) {
                inside = dx * dx + dz * dz <= r2;
            } else {
                // The offset is turned into the box's own axes, then reduced to the distance
                // outside the box. Comparing that with the radius rounds the corners: for half
                // extents of 1 and a radius of 0.5, a centre at (1.4, 1.4) gives 0.16 + 0.16 =
                // 0.32 > 0.25 and stays walkable.
                float qx = std::fmax(std::fabs(dx * c - dz * s) - hx, 0.0f);
                float qz = std::fmax(std::fabs(dx * s + dz * c) - hz, 0.0f);
                inside = qx * qx + qz * qz <= i2;
            }
            if (inside) _walkable[static_cast<std::size_t>(z) * _width + x] = 0;
        }
    }
}

// Reopening alone would also free cells that other obstacles cover, so each enabled one
// overlapping the rectangle is stamped again, clipped to it. Cells outside are still right and are
// left alone.
void NavGrid::Refresh(int x0, int z0, int x1, int z1) {
    for (int z = z0; z <= z1; ++z)
        std::fill_n(_walkable.begin() + static_cast<std::ptrdiff_t>(z) * _width + x0, x1 - x0 + 1, std::uint8_t{1});
    for (const Entry& e : _obstacles) {
        if (!e.obstacle.enabled) continue;
        int ox0, oz0, ox1, oz1;
        if (!CellRect(e.obstacle, ox0, oz0, ox1, oz1)) continue;
        ox0 = std::max(ox0, x0);
        oz0 = std::max(oz0, z0);
        ox1 = std::min(ox1, x1);
        oz1 = std::min(oz1, z1);
        if (ox0 <= ox1 && oz0 <= oz1) Rasterize(e.obstacle, ox0, oz0, ox1, oz1);
    }
}

void NavGrid::RefreshUnder(const NavObstacle& o) {
    int x0, z0, x1, z1;
    if (CellRect(o, x0, z0, x1, z1)) Refresh(x0, z0, x1, z1);
}

void NavGrid::Changed() { _version = NextVersion(); }

// --- cells ---

int NavGrid::CellAt(const Vec3& p) const {
    // The grid is half open: a point on the near edge is in cell 0, one on the far edge is in no
    // cell.
    float fx = (p.x - _settings.min.x) / _cell, fz = (p.z - _settings.min.z) / _cell;
    // Checked before the conversion, which is undefined for NaN and for what int cannot hold.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(_width) && fz < static_cast<float>(_depth))) return NoCell;
    return CellAt(static_cast<int>(fx), static_cast<int>(fz));
}

Vec3 NavGrid::CellCenter(int cell) const {
    return Vec3(_settings.min.x + (CellX(cell) + 0.5f) * _cell, FloorHeight(),
                _settings.min.z + (CellZ(cell) + 0.5f) * _cell);
}

Vec3 NavGrid::ClampToBounds(const Vec3& p) const {
    // Just inside the last cell: a point on the far edge would fall off the grid.
    float inset = _cell * 1e-3f;
    // Any non-finite coordinate goes to the near edge, even positive infinity, since clamp cannot
    // order NaN.
    float x = std::isfinite(p.x) ? p.x : _settings.min.x;
    float z = std::isfinite(p.z) ? p.z : _settings.min.z;
    // The far limit comes from the cell count and not from the settings, so the part of the last
    // cell beyond max counts as ground.
    x = std::clamp(x, _settings.min.x + inset, _settings.min.x + _width * _cell - inset);
    z = std::clamp(z, _settings.min.z + inset, _settings.min.z + _depth * _cell - inset);
    return Vec3(x, FloorHeight(), z);
}

// Walks the cells the segment crosses, in cell units. tx and tz are the fractions of the segment
// at which it next crosses an x or z border. From (0.5, 0.5) to (2.5, 1.5) they start at 0.25 and
// 0.5, and the walk goes (0,0), (1,0), (1,1), (2,1).
bool NavGrid::HasLineOfSight(const Vec3& a, const Vec3& b) const {
    float ax = (a.x - _settings.min.x) / _cell, az = (a.z - _settings.min.z) / _cell;
    float bx = (b.x - _settings.min.x) / _cell, bz = (b.z - _settings.min.z) / _cell;
    if (!std::isfinite(ax + az + bx + bz)) return false;
    // Off the grid is one cell beyond its edge: blocked, like every cell out there.
    int cx = CellCoord(std::floor(ax), -1, _width), cz = CellCoord(std::floor(az), -1, _depth);
    int ex = CellCoord(std::floor(bx), -1, _width), ez = CellCoord(std::floor(bz), -1, _depth);
    auto free = [&](int x, int z) { return IsWalkableCell(CellAt(x, z)); };
    if (!free(cx, cz) || !free(ex, ez)) return false;

    float dx = bx - ax, dz = bz - az;
    int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sz = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // An axis without movement gets infinity, so its border is never the nearer one and no
    // division by zero occurs.
    float tdx = sx ? 1.0f / std::fabs(dx) : inf, tdz = sz ? 1.0f / std::fabs(dz) : inf;
    float tx = sx > 0 ? (cx + 1 - ax) * tdx : (sx < 0 ? (ax - cx) * tdx : inf);
    float tz = sz > 0 ? (cz + 1 - az) * tdz : (sz < 0 ? (az - cz) * tdz : inf);
    // The number of borders to cross; it ends the loop even if rounding makes the walk miss the
    // end cell.
    int steps = std::abs(ex - cx) + std::abs(ez - cz);
    while (steps > 0 && (cx != ex || cz != ez)) {
        if (std::fabs(tx - tz) < 1e-5f) {
            // Through a cell corner: both side cells must be free, as for a diagonal step.
            if (!free(cx + sx, cz) || !free(cx, cz + sz)) return false;
            cx += sx;
            cz += sz;
            tx += tdx;
            tz += tdz;
            steps -= 2;
        } else if (tx < tz) {
            cx += sx;
            tx += tdx;
            --steps;
        } else {
            cz += sz;
            tz += tdz;
            --steps;
        }
        if (!free(cx, cz)) return false;
    }
    return true;
}

// Searches square rings outward from the cell of p, or from the nearest edge cell when p is off
// the grid, for the accepted cell whose centre is closest. NoCell if none is accepted within
// maxRings.
template <typename Accept>
int NavGrid::NearestCell(const Vec3& p, int maxRings, Accept accept) const {
    Vec3 q = ClampToBounds(p);
    int px = static_cast<int>((q.x - _settings.min.x) / _cell), pz = static_cast<int>((q.z - _settings.min.z) / _cell);
    px = std::clamp(px, 0, _width - 1);
    pz = std::clamp(pz, 0, _depth - 1);
    int best = NoCell;
    float bestD2 = std::numeric_limits<float>::infinity();
    auto consider = [&](int x, int z) {
        int c = CellAt(x, z);
        if (c == NoCell || !accept(c)) return;
        Vec3 cc = CellCenter(c);
        // Measured from p itself and not from the clamped point, so the choice is right for points
        // off the grid too.
        float ddx = cc.x - p.x, ddz = cc.z - p.z, d2 = ddx * ddx + ddz * ddz;
        if (d2 < bestD2) {
            bestD2 = d2;
            best = c;
        }
    };
    for (int r = 0; r <= maxRings; ++r) {
        // Every cell of ring r is at least (r - 1) cells from p.
        float near = (r - 1) * _cell;
        // The first hit need not be the nearest: a corner of ring 1 can be 2.12 cells away while a
        // cell of ring 2 is 1.58 away. So the search goes on until a whole ring must be farther
        // than the best.
        if (best != NoCell && r > 1 && near * near > bestD2) break;
        if (px - r < 0 && pz - r < 0 && px + r >= _width && pz + r >= _depth) break;
        if (r == 0) {
            consider(px, pz);
            continue;
        }
        int xa = std::max(px - r, 0), xb = std::min(px + r, _width - 1);
        if (pz - r >= 0)
            for (int x = xa; x <= xb; ++x) consider(x, pz - r);
        if (pz + r < _depth)
            for (int x = xa; x <= xb; ++x) consider(x, pz + r);
        // The side columns leave out the corners, which the two rows above have covered.
        int za = std::max(pz - r + 1, 0), zb = std::min(pz + r - 1, _depth - 1);
        if (px - r >= 0)
            for (int z = za; z <= zb; ++z) consider(px - r, z);
        if (px + r < _width)
            for (int z = za; z <= zb; ++z) consider(px + r, z);
    }
    return best;
}

int NavGrid::NearestWalkableCell(const Vec3& p, float maxDistance) const {
    int own = CellAt(p);
    if (IsWalkableCell(own)) return own;
    // Refuses NaN as well as negative distances. A point already on a walkable cell has returned
    // by now, whatever the distance.
    if (!(maxDistance >= 0.0f)) return NoCell;
    // Capped while still a float, so an infinite distance converts properly. 3 m in cells of 0.5 m
    // gives 8 rings.
    int rings = static_cast<int>(std::min(maxDistance / _cell + 2.0f, static_cast<float>(std::max(_width, _depth))));
    int c = NearestCell(p, rings, [&](int cell) { return _walkable[cell] != 0; });
    // Rings are square and rounded up, so the hit may lie beyond the distance asked for.
    if (c == NoCell || math::DistanceXZ(CellCenter(c), p) > maxDistance) return NoCell;
    return c;
}

// A point on walkable ground keeps its x and z and only takes the floor height; otherwise the
// result is a cell centre. On failure out is left untouched.
bool NavGrid::FindNearestWalkable(const Vec3& p, float maxDistance, Vec3& out) const {
    int own = CellAt(p);
    if (IsWalkableCell(own)) {
        out = Vec3(p.x, FloorHeight(), p.z);
        return true;
    }
    int c = NearestWalkableCell(p, maxDistance);
    if (c == NoCell) return false;
    out = CellCenter(c);
    return true;
}

// --- islands ---

int NavGrid::IslandOf(int cell) const {
    if (!IsWalkableCell(cell)) return NoIsland;
    if (_islandVersion != _version) BuildIslands();
    return IslandOfWalkable(cell);
}

// Needs a walkable cell and up-to-date tables. With runs 0-3 and 6-9, x = 7 finds the second; a
// blocked x = 4 would wrongly be given the first.
int NavGrid::IslandOfWalkable(int cell) const {
    // The run of the cell's row that holds it: the last one starting at or before it.
    const int z = cell / _width, x = cell - z * _width;
    const Run* first = _runs.data() + _rowStart[z];
    const Run* last = _runs.data() + _rowStart[z + 1];
    const Run* run = std::upper_bound(first, last, x, [](int v, const Run& r) { return v < r.x0; }) - 1;
    return _runIsland[run - _runs.data()];
}

int NavGrid::NearestCellOfIsland(const Vec3& p, int island) const {
    if (island == NoIsland) return NoCell;
    // Built before the search, because the test below reads the tables directly for each cell.
    if (_islandVersion != _version) BuildIslands();
    return NearestCell(p, std::max(_width, _depth), [&](int cell) {
        return _walkable[cell] && IslandOfWalkable(cell) == island;
    });
}

// Island numbers hold for one version only: a rebuild may number the same ground differently.
void NavGrid::BuildIslands() const {
    // Runs of walkable cells per row, joined with the runs they touch in the row below
    // (union-find). Four neighbours suffice: a diagonal step needs both side cells free, so
    // any two cells joined diagonally are also joined through a side cell. Only the rows
    // that changed since the last build are scanned again (a door, a crate); the joining
    // works on runs, a few thousand even on a big grid.
    const std::size_t cells = _walkable.size();
    const bool fresh = _islandCells.size() != cells;
    if (fresh) {
        _islandCells.assign(cells, 0);
        _runs.clear();
        _rowStart.assign(_depth + 1, 0);
    }
    // Scratch buffers that keep their memory between builds; the swaps below leave the previous
    // tables in them.
    thread_local std::vector<Run> runs;
    thread_local std::vector<int> rowStart, parent;
    runs.clear();
    rowStart.assign(_depth + 1, 0);
    for (int z = 0; z < _depth; ++z) {
        rowStart[z] = static_cast<int>(runs.size());
        const std::size_t at = static_cast<std::size_t>(z) * _width;
        const std::uint8_t* row = &_walkable[at];
        std::uint8_t* seen = &_islandCells[at];
        if (!fresh && std::equal(row, row + _width, seen)) {
            // _runs and _rowStart still hold the previous build here, which is why the new tables
            // are gathered apart and swapped in at the end.
            runs.insert(runs.end(), _runs.begin() + _rowStart[z], _runs.begin() + _rowStart[z + 1]);
            continue;
        }
        std::copy_n(row, _width, seen);
        for (int x = 0; x < _width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < _width && row[x]) ++x;
            runs.push_back({x0, x - 1});
        }
    }
    // The extra entry closes the last row, so a row's runs always lie between its own start and
    // the next.
    rowStart[_depth] = static_cast<int>(runs.size());
    _runs.swap(runs);
    _rowStart.swap(rowStart);

    parent.resize(_runs.size());
    for (std::size_t i = 0; i < _runs.size(); ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (int z = 1; z < _depth; ++z) {
        int a = _rowStart[z - 1], aEnd = _rowStart[z], b = _rowStart[z], bEnd = _rowStart[z + 1];
        while (a < aEnd && b < bEnd) {
            // Both ends are inclusive: 0-3 and 3-5 share column 3 and are joined, while 0-3 and
            // 4-5 meet only at a corner and are not.
            if (_runs[a].x1 >= _runs[b].x0 && _runs[b].x1 >= _runs[a].x0) {
                int ra = find(a), rb = find(b);
                if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
            }
            // The run that ends first can meet nothing more in the other row; the longer one may
            // still touch the next run.
            if (_runs[a].x1 < _runs[b].x1)
                ++a;
            else
                ++b;
        }
    }
    // Roots are the lowest run of their island, so numbering them in run order gives the
    // islands in the order of their first cell.
    _runIsland.assign(_runs.size(), NoIsland);
    int next = 0;
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        int r = find(static_cast<int>(i));
        // A root is never later than its members, so it has its number by the time they copy it.
        if (_runIsland[r] == NoIsland) _runIsland[r] = next++;
        _runIsland[i] = _runIsland[r];
    }
    _islandVersion = _version;
}

}  // namespace engine
