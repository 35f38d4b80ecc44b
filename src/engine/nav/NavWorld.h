#pragma once
// Owns the navigation grid and moves every registered NavAgent. Whoever runs the frame
// owns one NavWorld and calls Step(dt) once per frame, after the game logic:
//
//   NavWorld world({.min = {-40, 0, -40}, .max = {40, 0, 40}});
//   world.Grid().AddObstacle(NavObstacle::Box({0, 0, 5}, {10, 1, 0.5f}));
//   container.Bind<NavWorld>(&world);   // agents find it in Construct
//   ... each frame: game.Tick(dt); world.Step(dt);
//
// A step first plans the paths asked for: a straight line when the end is in sight, a
// shared flow field when several agents head for one cell, an A* search otherwise. Then it
// walks everyone along their corners, pushes overlapping agents apart (resting ones yield
// less than walking ones, and walls hold), and writes the positions back to the objects.
// When the grid changes, every agent with a destination plans again.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/nav/NavFlowField.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathfinder.h"

namespace engine {

class NavAgent;

class NavWorld {
public:
    struct Stats {
        std::uint64_t plans = 0;            // paths planned for agents
        std::uint64_t straightPaths = 0;    // of those, ends in sight: no search
        std::uint64_t searches = 0;         // of those, A* searches
        std::uint64_t flowFieldPaths = 0;   // of those, traced from a flow field
        std::uint64_t flowFieldsBuilt = 0;
        std::uint64_t retargets = 0;        // destinations moved without planning
    };

    explicit NavWorld(const NavGridSettings& settings = {});
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    NavGrid& Grid() { return _grid; }
    const NavGrid& Grid() const { return _grid; }

    void Step(float deltaTime);

    // A one-off query (no agent involved).
    NavPath::Status FindPath(const Vec3& from, const Vec3& to, NavPath& path) {
        return _finder.FindPath(_grid, from, to, path);
    }

    const std::vector<NavAgent*>& Agents() const { return _agents; }
    const Stats& GetStats() const { return _stats; }
    std::size_t FlowFieldCount() const { return _fields.size(); }

    // How many agents must head for one cell before they share a flow field.
    int FlowFieldMinAgents() const { return _flowFieldMinAgents; }
    void SetFlowFieldMinAgents(int agents) { _flowFieldMinAgents = agents < 1 ? 1 : agents; }
    // Flow fields kept at once; the least recently used goes first.
    void SetMaxFlowFields(int fields) { _maxFlowFields = fields < 1 ? 1 : fields; }
    // Work one step may spend on planning: paths planned (and four times as many first sight
    // tests between the ends of a plan), and cells a flow field's flood may settle. What does
    // not fit waits for the next step (its agents stay PathPending), so a
    // wave of hundreds of agents asking at once costs a few smooth frames, not one long one.
    void SetPlanningBudget(int plansPerStep, int floodCellsPerStep) {
        _plansPerStep = plansPerStep < 1 ? 1 : plansPerStep;
        _floodCellsPerStep = floodCellsPerStep < 1 ? 1 : floodCellsPerStep;
    }

private:
    friend class NavAgent;
    struct CachedField {
        std::unique_ptr<NavFlowField> field;
        std::uint64_t lastUsed = 0;
    };

    void Add(NavAgent* agent);
    void Remove(NavAgent* agent);
    void Sync();
    void Plan();
    // False when the plan has to wait for the next step (the flood budget ran out).
    bool PlanOne(NavAgent& a, const NavPathfinder::Ends& ends, int sharing);
    NavFlowField* FieldFor(int goalCell, bool create);
    // Where the agent's plan starts and ends, and whether those ends see each other: both
    // remembered by the agent until it moves, its destination moves or the grid changes.
    const NavPathfinder::Ends& EndsOf(NavAgent& a);
    bool InSight(NavAgent& a, const NavPathfinder::Ends& ends);
    void Walk(float dt);
    void Separate(float dt);
    void AnchorCrowds();
    void Finish(float dt);
    Vec3 HoldByWalls(const Vec3& from, const Vec3& to) const;

    NavGrid _grid;
    NavPathfinder _finder;
    std::vector<NavAgent*> _agents;
    std::vector<CachedField> _fields;
    std::vector<std::unique_ptr<NavFlowField>> _spareFields;  // dropped when the grid changed
    unsigned _gridVersion;
    std::uint64_t _frame = 0;
    unsigned _nextSerial = 0;
    int _flowFieldMinAgents = 3;
    int _maxFlowFields = 8;
    // About a millisecond each on a desktop: a flood of 40000 cells is a 50 m x 50 m field
    // at 0.25 m cells; a plan traced from a field costs some 10 microseconds. A crowd of
    // hundreds on a fine grid wants a smaller flood a step (bench NavCompound500Agents).
    int _plansPerStep = 64;
    int _floodCellsPerStep = 40000;
    std::size_t _floodLeft = 0;
    int _sightTestsLeft = 0;
    Stats _stats;

    // Scratch reused every step.
    std::vector<NavAgent*> _planning;
    std::vector<NavPathfinder::Ends> _ends;
    std::unordered_map<int, int> _sharing;
    std::vector<int> _cells;
    NavPath _scratchPath;
    std::vector<int> _bucketStart, _bucketOf;
    std::vector<Vec3> _push;  // each agent's move this step: its walk, adjusted, plus pushes
    struct SepItem {
        float x, z, radius, rem;
        int goal, agent;
        unsigned serial;
        bool rest, member, crowd;
    };
    std::vector<SepItem> _sep;
    std::vector<std::pair<int, int>> _links;  // resting agents of one goal in contact
    std::vector<int> _linkStart, _linkTo, _queue;
};

}  // namespace engine
