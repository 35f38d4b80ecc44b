#pragma once
// Path queries on a NavGrid: A* over the eight neighbours of a cell (octile distance, no
// cutting past a blocked corner), then line-of-sight smoothing down to the corners a walker
// actually turns at. The A* runs as jump point search with precomputed jump distances: it
// finds the same shortest paths but hops from one branching cell to the next in one step,
// so a query across a large grid touches few cells. The jump table (16 bytes a cell) is
// rebuilt on the first query after the grid changes. Keeps its buffers between queries, so
// one instance per user.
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
        int island = NavGrid::NoIsland;  // of both cells
        Vec3 start{0.0f}, end{0.0f};
    };

    NavPath::Status FindPath(const NavGrid& grid, const Vec3& from, const Vec3& to, NavPath& path);

    // The start (the nearest walkable cell when `from` is blocked), the end (`to`, the
    // walkable point nearest to it within the snap distance, or for a Partial path the
    // reachable cell closest to it) and the status the path will have.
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
    bool Free(int x, int z) const { return _grid->IsWalkableCell(_grid->CellAt(x, z)); }
    static int DirectionOf(int dx, int dz) {
        static constexpr int index[9] = {5, 1, 7, 3, -1, 2, 6, 0, 4};
        return index[(dx + 1) * 3 + (dz + 1)];
    }
    void BuildJumps(const NavGrid& grid);
    // Brings the table up to a grid changed in a small area; false when a full build is due.
    bool UpdateJumps(const NavGrid& grid);
    std::int16_t JumpAt(int k, int x, int z) const;

    // Jump distances of each cell in the eight directions (x+, x-, z+, z-, then the
    // diagonals ++, --, +-, -+), rebuilt when the grid's version moves.
    struct Jumps {
        std::int16_t d[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    };
    std::vector<Jumps> _jumps;
    std::vector<std::uint8_t> _pad;  // walkable bytes with a blocked border, for the rebuild
    unsigned _jumpsVersion = 0;
    int _width = 0, _depth = 0;
    const NavGrid* _grid = nullptr;
    int _goalX = 0, _goalZ = 0;

    // Search state per cell, together so that one look-up touches one cache line. Search
    // numbers are even, leaving the low bit for Closed.
    struct CellState {
        float g = 0.0f;
        int parent = NavGrid::NoCell;
        unsigned stamp = 0;  // _search when reached in this search, | Closed once expanded
    };
    static constexpr unsigned Closed = 1;
    std::vector<CellState> _node;
    unsigned _search = 0;
    std::vector<Node> _heap;
    std::vector<int> _cells;
    int _expanded = 0;
};

}  // namespace engine
