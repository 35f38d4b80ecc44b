#pragma once
// The cost of walking from every cell to one goal cell, shared by all agents heading
// there: one Dijkstra flood replaces a search per agent. The flood is lazy and resumable:
// it spreads only until the cells asked about are settled, and picks up where it stopped
// for the next asker. A field belongs to the grid version it was built on; once the grid
// changes it is stale and must be dropped.
//
//   NavFlowField field(grid, goalCell);
//   if (field.Reach(myCell)) field.Trace(myCell, cells);  // my cells to the goal
#include <cstdint>
#include <vector>

#include "engine/nav/NavGrid.h"

namespace engine {

class NavFlowField {
public:
    NavFlowField(const NavGrid& grid, int goalCell);

    int GoalCell() const { return _goal; }
    unsigned GridVersion() const { return _version; }
    bool IsStale() const { return _grid->Version() != _version; }

    // Spreads the flood until `cell` is settled; false if it cannot reach the goal.
    bool Reach(int cell);
    // Metres to the goal along the grid from a settled cell; infinity otherwise.
    float CostAt(int cell) const;
    // The cells from a settled cell down the field to the goal, appended in walking order.
    void Trace(int cell, std::vector<int>& cells) const;
    // Unit direction of the first step downhill from a settled cell (zero at the goal).
    Vec3 DirectionAt(int cell) const;
    std::size_t SettledCount() const { return _settled; }

private:
    struct Node {
        float cost;
        int cell;
    };
    int NextCell(int cell) const;

    const NavGrid* _grid;
    int _goal;
    int _island;
    unsigned _version;
    std::vector<float> _cost;          // metres; infinity until reached
    std::vector<std::int8_t> _toward;  // neighbour index leading to the goal; -1 at the goal
    std::vector<std::uint8_t> _done;
    std::vector<Node> _heap;
    std::size_t _settled = 0;
};

}  // namespace engine
