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
    // Starts afresh towards another goal, on the grid as it is now.
    void Restart(int goalCell);

    int GoalCell() const { return _goal; }
    unsigned GridVersion() const { return _version; }
    bool IsStale() const { return _grid->Version() != _version; }

    enum class Progress { Reached = 0, Unreachable = 1, OutOfBudget = 2 };
    // Spreads the flood until `cell` is settled, settling at most `budget` more cells (the
    // budget is used up as it goes), so a big flood can be spread over several frames.
    Progress Spread(int cell, std::size_t& budget) { return Spread(cell, _grid->IslandOf(cell), budget); }
    // The same for a caller who knows the cell's island already.
    Progress Spread(int cell, int island, std::size_t& budget);
    // Spreads as far as needed; false if `cell` cannot reach the goal.
    bool Reach(int cell) {
        std::size_t unlimited = ~std::size_t{0};
        return Spread(cell, unlimited) == Progress::Reached;
    }
    // Metres to the goal along the grid from a settled cell; infinity otherwise.
    float CostAt(int cell) const;
    // The cells from a settled cell down the field to the goal, appended in walking order.
    void Trace(int cell, std::vector<int>& cells) const;
    // Unit direction of the first step downhill from a settled cell (zero at the goal).
    Vec3 DirectionAt(int cell) const;
    std::size_t SettledCount() const { return _settled; }

private:
    int Padded(int cell) const;
    int Unpadded(int padded) const;

    const NavGrid* _grid;
    int _goal;
    int _island;
    unsigned _version;
    std::vector<std::uint8_t> _walk;   // the grid's cells as the field was built on
    int _offset[8];                    // to each neighbour, in padded indices
    std::vector<float> _cost;          // in cells; infinity until reached
    std::vector<std::int8_t> _toward;  // neighbour index leading to the goal; -1 at the goal
    std::vector<std::uint8_t> _done;
    std::vector<int> _buckets[3];  // cells by whole cost, in a ring
    std::uint32_t _current = 0;    // the bucket being settled
    std::size_t _pending = 0;
    std::size_t _settled = 0;
};

}  // namespace engine
