#pragma once
// Path queries on a NavGrid: A* over the eight neighbours of a cell (octile distance, no
// cutting past a blocked corner), then line-of-sight smoothing down to the corners a walker
// actually turns at. Keeps its search buffers between queries, so one instance per user.
//
//   NavPathfinder finder;
//   NavPath path;
//   if (finder.FindPath(grid, from, to, path) != NavPath::Status::Invalid) walk(path.corners);
//
// A start inside an obstacle begins at the nearest walkable cell. A destination inside an
// obstacle ends at the nearest walkable point within the grid's snap distance; one that
// cannot be reached gives a Partial path to the reachable cell closest to it.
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

    // Cells expanded by the last search (for tests and tuning).
    int LastExpanded() const { return _expanded; }

private:
    struct Node {
        float f, g;
        int cell;
    };
    void Prepare(int cellCount);

    std::vector<float> _g;
    std::vector<int> _parent;
    std::vector<unsigned> _seen, _closed;  // equal to _search when touched in this search
    unsigned _search = 0;
    std::vector<Node> _heap;
    std::vector<int> _cells;
    int _expanded = 0;
};

}  // namespace engine
