#pragma once
// Path queries on a NavGrid: A* over the eight neighbours of a cell (octile distance, no
// cutting past a blocked corner), then line-of-sight smoothing down to the corners a walker
// actually turns at. The A* runs as jump point search: it gives the same shortest paths but
// skips the cells along straight and diagonal runs, scanning rows and columns 64 cells at a
// time, so a query across a large open grid costs little. Keeps its search buffers (and a
// bit copy of the grid, refreshed when the grid's version moves) between queries, so one
// instance per user.
//
//   NavPathfinder finder;
//   NavPath path;
//   if (finder.FindPath(grid, from, to, path) != NavPath::Status::Invalid) walk(path.corners);
//
// A start inside an obstacle begins at the nearest walkable cell. A destination inside an
// obstacle ends at the nearest walkable point within the grid's snap distance; one that
// cannot be reached gives a Partial path to the reachable cell closest to it.
#include <cstdint>
#include <vector>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavPathfinder {
public:
    // Where a path between two points starts and ends, decided before any search.
    struct Ends {
        NavPath::Status status = NavPath::Status::Invalid;
        int startCell = NavGrid::NoCell, endCell = NavGrid::NoCell;
        Vec3 start{0.0f}, end{0.0f};
    };

    NavPath::Status FindPath(const NavGrid& grid, const Vec3& from, const Vec3& to, NavPath& path);

    static Ends ResolveEnds(const NavGrid& grid, const Vec3& from, const Vec3& to);
    // A* between two cells of one island; appends the cells start to end. False if the
    // cells are not connected.
    bool SearchCells(const NavGrid& grid, int startCell, int endCell, std::vector<int>& cells);
    // Corners from a chain of neighbouring cells walked from `start` to `end`.
    static void BuildCorners(const NavGrid& grid, const std::vector<int>& cells, const Vec3& start, const Vec3& end,
                             std::vector<Vec3>& corners);

    // Jump points expanded by the last search (for tests and tuning).
    int LastExpanded() const { return _expanded; }

private:
    struct Node {
        float f, g;
        int cell;
    };
    void Prepare(const NavGrid& grid);
    bool Free(int x, int z) const {
        return (_rows[static_cast<std::size_t>(z + 1) * _rowWords + ((x + 1) >> 6)] >> ((x + 1) & 63)) & 1u;
    }
    // Jumps from (x, z) along one axis; the cell where the run must stop and branch, or -1
    // (for x: the x reached, for z: the z reached).
    int JumpX(int x, int z, int dx) const;
    int JumpZ(int x, int z, int dz) const;
    // Jumps diagonally; false when the run ends without a jump point.
    bool JumpDiagonal(int& x, int& z, int dx, int dz) const;

    // Walkable bits with a blocked border: rows (bit x + 1 of row z + 1) and columns (bit
    // z + 1 of column x + 1).
    std::vector<std::uint64_t> _rows, _cols;
    // Stop bits of runs in each direction, laid out as the rows and columns.
    std::vector<std::uint64_t> _stopRight, _stopLeft, _stopUp, _stopDown;
    int _rowWords = 0, _colWords = 0;
    int _width = 0, _depth = 0;
    unsigned _bitsVersion = 0;
    int _goalX = 0, _goalZ = 0;

    // Search state per cell, together so that one look-up touches one cache line.
    struct CellState {
        float g = 0.0f;
        int parent = NavGrid::NoCell;
        unsigned seen = 0, closed = 0;  // equal to _search when touched in this search
    };
    std::vector<CellState> _node;
    unsigned _search = 0;
    std::vector<Node> _heap;
    std::vector<int> _cells;
    int _expanded = 0;
};

}  // namespace engine
