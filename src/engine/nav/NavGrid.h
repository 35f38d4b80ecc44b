#pragma once
// The walkable ground: a grid of square cells over a rectangle of the XZ plane. A cell is
// blocked when its centre lies within the agent radius of an enabled obstacle, so an agent
// is a point on this grid. Obstacles can be added, moved, switched and removed at any time;
// only the cells under the change are rasterised again, and Version() moves on so that
// cached paths and flow fields know they are stale.
//
//   NavGrid grid({.min = {-50, 0, -50}, .max = {50, 0, 50}, .cellSize = 0.25f});
//   auto door = grid.AddObstacle(NavObstacle::Box({0, 0, 10}, {1.5f, 1, 0.2f}));
//   grid.SetObstacleEnabled(door, false);  // the door opens
//
// Cells are tested at their centres, so agents keep the agent radius from obstacles to
// within half a cell, and an obstacle thinner than a cell even after inflation could fall
// between centres and leave a gap; the agent radius normally makes every wall thicker.
// A coarser cell makes every query and flood cheaper (0.5 m: about four times) at the cost
// of narrow passages.
#include <cstdint>
#include <vector>

#include "engine/nav/NavObstacle.h"

namespace engine {

struct NavGridSettings {
    Vec3 min{-50.0f, 0.0f, -50.0f};  // x and z of one corner; y is the floor agents stand on
    Vec3 max{50.0f, 0.0f, 50.0f};    // the opposite corner (y ignored)
    float cellSize = 0.25f;          // metres; above 0, and clamped to at least 0.05
    float agentRadius = 0.4f;        // every obstacle grows by this much
    // A destination inside an obstacle goes to the nearest walkable point when one lies
    // this close; farther away the path is only partial.
    float snapDistance = 2.0f;
};

class NavGrid {
public:
    using ObstacleId = int;  // 0 is never an obstacle
    static constexpr int NoCell = -1;
    static constexpr int NoIsland = -1;
    static constexpr float MinCellSize = 0.05f;
    // 2048 cells square: about seventy times a level's ground, and small enough that the
    // cells and their islands stay near 20 MB instead of failing to allocate.
    static constexpr int MaxCells = 2048 * 2048;

    // Throws std::invalid_argument naming the setting when a corner, the cell size, the
    // agent radius or the snap distance is not a finite number, the cell size is not above
    // 0, the ground covers no area, or it would take more than MaxCells cells.
    explicit NavGrid(const NavGridSettings& settings = {});

    const NavGridSettings& Settings() const { return _settings; }
    int Width() const { return _width; }   // cells along x
    int Depth() const { return _depth; }   // cells along z
    int CellCount() const { return _width * _depth; }
    float CellSize() const { return _cell; }
    float FloorHeight() const { return _settings.min.y; }

    // Obstacles. Answers false (or none) for an unknown id.
    ObstacleId AddObstacle(const NavObstacle& obstacle);
    bool UpdateObstacle(ObstacleId id, const NavObstacle& obstacle);
    bool SetObstacleEnabled(ObstacleId id, bool enabled);
    bool RemoveObstacle(ObstacleId id);
    void ClearObstacles();
    const NavObstacle* GetObstacle(ObstacleId id) const;
    std::size_t ObstacleCount() const { return _obstacles.size(); }

    // Moves on with every change of walkability; never the same for two grids, so a cache
    // keyed by it cannot mistake one grid for another.
    unsigned Version() const { return _version; }

    // Cells. A cell index is z * Width() + x.
    int CellAt(const Vec3& p) const;  // NoCell outside the bounds
    int CellAt(int x, int z) const { return x >= 0 && z >= 0 && x < _width && z < _depth ? z * _width + x : NoCell; }
    int CellX(int cell) const { return cell % _width; }
    int CellZ(int cell) const { return cell / _width; }
    Vec3 CellCenter(int cell) const;
    bool IsWalkableCell(int cell) const { return cell >= 0 && cell < CellCount() && _walkable[cell] != 0; }
    bool IsWalkable(const Vec3& p) const { return IsWalkableCell(CellAt(p)); }
    // Every cell, 1 walkable and 0 blocked (for drawing the grid and for bulk readers).
    const std::vector<std::uint8_t>& Cells() const { return _walkable; }
    // The point moved inside the bounds and onto the floor.
    Vec3 ClampToBounds(const Vec3& p) const;

    // Whether a point could walk straight from a to b touching only walkable cells. Passing
    // exactly through a cell corner needs both side cells free, as a diagonal step does.
    bool HasLineOfSight(const Vec3& a, const Vec3& b) const;
    // The walkable cell nearest to p (p's own when walkable) within maxDistance; NoCell if none.
    int NearestWalkableCell(const Vec3& p, float maxDistance) const;
    // The point itself when walkable, else the centre of the nearest walkable cell.
    bool FindNearestWalkable(const Vec3& p, float maxDistance, Vec3& out) const;

    // Walkable cells that can reach one another share an island; NoIsland for a blocked cell.
    int IslandOf(int cell) const;
    // The cell of `island` nearest to p, anywhere on the grid; NoCell if the island is unknown.
    int NearestCellOfIsland(const Vec3& p, int island) const;

private:
    struct Entry {
        ObstacleId id;
        NavObstacle obstacle;
    };
    static void Check(const NavGridSettings& settings);
    static double CellsAlong(float lo, float hi, float cell);
    Entry* Find(ObstacleId id);
    const Entry* Find(ObstacleId id) const;
    // Cell rectangle [x0, x1] x [z0, z1] covered by the inflated obstacle; false if none.
    bool CellRect(const NavObstacle& o, int& x0, int& z0, int& x1, int& z1) const;
    void Rasterize(const NavObstacle& o, int x0, int z0, int x1, int z1);
    // Clears the rectangle and rasterises again every obstacle that touches it.
    void Refresh(int x0, int z0, int x1, int z1);
    void RefreshUnder(const NavObstacle& o);
    void Changed();
    void BuildIslands() const;
    int IslandOfWalkable(int cell) const;  // with the islands up to date
    // Nearest cell to p (by distance to its centre) passing `accept`, searching rings of
    // cells outwards up to maxRings.
    template <typename Accept>
    int NearestCell(const Vec3& p, int maxRings, Accept accept) const;

    NavGridSettings _settings;
    float _cell = 0.25f;
    int _width = 0, _depth = 0;
    std::vector<std::uint8_t> _walkable;
    std::vector<Entry> _obstacles;  // sorted by id (ids only grow)
    ObstacleId _nextId = 1;
    unsigned _version;

    // Islands, kept by runs of walkable cells along each row: a cell's island is that of its
    // run. What was walkable at the last build tells which rows to scan again.
    struct Run {
        int x0, x1;
    };
    mutable std::vector<std::uint8_t> _islandCells;
    mutable std::vector<Run> _runs;                // row after row, left to right
    mutable std::vector<int> _rowStart;            // each row's first run; Depth() + 1 of them
    mutable std::vector<int> _runIsland;
    mutable unsigned _islandVersion = 0;
};

}  // namespace engine
