/*
 * Checks the navigation grid and the two planners that work on it, the path search and the flow
 * field, without a scene or agents. Tests build a grid from settings, put obstacles on it, and
 * then ask about cells, sight lines, islands or paths. Expected values come from plain geometry:
 * an obstacle's half size plus the agent radius, rounded to 0.25 m cells. The later tests use a
 * second source of truth instead, comparing the flow field with the search, and objects kept
 * across grid changes with ones built afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/nav/NavFlowField.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathfinder.h"

using namespace engine;

namespace {
// Twenty metres at 0.25 m a cell gives 80 by 80 cells, with centres at odd multiples of 0.125.
// Obstacles grow by the agent radius, so many expected positions below are an edge plus 0.4. Tests
// that pass 0 want obstacles to cover just their own outline.
NavGridSettings Small(float agentRadius = 0.4f) {
    NavGridSettings s;
    s.min = {-10, 0, -10};
    s.max = {10, 0, 10};
    s.cellSize = 0.25f;
    s.agentRadius = agentRadius;
    return s;
}

// Every leg of the path must be walkable, and every corner on walkable ground.
void ExpectWalkable(const NavGrid& grid, const NavPath& path) {
    // Without this check an empty path would pass, as the loop would have no leg to look at. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(path.corners.size(), 2u);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_TRUE(grid.HasLineOfSight(path.corners[i - 1], path.corners[i])) << "leg " << i;
}
}  // namespace

// Points are built from the rotated axes, so a box turned the wrong way fails: 1.9 m along the
// true right axis would lie about 1.6 m off the long axis of a box turned by -30 degrees, far past
// its half depth of 0.5.
TEST(NavObstacle, RotatedBoxFollowsTheTransformConvention) {
    // A box turned like an object with Euler y = 30: its own x axis is that object's right.
    Vec3 c(2, 0, -1);
    NavObstacle box = NavObstacle::Box(c, {2.0f, 1.0f, 0.5f}, 30.0f);
    Quat q = math::Euler(0, 30, 0);
    Vec3 right = q * math::Right, fwd = q * math::Forward;
    struct Case { Vec3 p; float inflate; bool inside; };
    // Half sizes are 2 along right and 0.5 along forward. The point 0.8 forward is outside the
    // bare box but inside once 0.4 is added (0.9). The last point is just past the corner, about
    // 0.1 m away, and so within an inflation of 0.2.
    Case cases[] = {
        {c + right * 1.9f, 0.0f, true},  {c + right * 2.1f, 0.0f, false}, {c + fwd * 0.45f, 0.0f, true},
        {c + fwd * 0.6f, 0.0f, false},   {c + fwd * 0.8f, 0.4f, true},    {c + (right * 2.0f + fwd * 0.5f) * 1.05f, 0.2f, true},
    };
    for (const Case& k : cases) EXPECT_EQ(box.Contains(k.p.x, k.p.z, k.inflate), k.inside) << k.p.x << "," << k.p.z;
    NavObstacle circle = NavObstacle::Circle({0, 0, 0}, 1.0f);
    // The grown radius is 1.4. The first point is 1.3 away and inside; (1, 1) is about 1.414 away
    // and just outside, which a square test of the same size would wrongly accept.
    EXPECT_TRUE(circle.Contains(0.0f, 1.3f, 0.4f));
    EXPECT_FALSE(circle.Contains(1.0f, 1.0f, 0.4f));
}

TEST(NavGrid, ObstacleChangesUpdateOnlyWhatTheyCover) {
    NavGrid grid(Small());
    auto wall = grid.AddObstacle(NavObstacle::Box({0, 0, 0}, {3, 1, 0.25f}));
    auto door = grid.AddObstacle(NavObstacle::Box({0, 0, 0}, {1, 1, 0.25f}));  // inside the wall
    // At x = 0.5 the point is under both the wall and the door, so it may become walkable only
    // when neither covers it. The other point clears the wall's grown end at 3 + 0.4 = 3.4.
    Vec3 onWall(0.5f, 0, 0), pastWallEnd(3.8f, 0, 0);
    EXPECT_FALSE(grid.IsWalkable(onWall));
    EXPECT_FALSE(grid.IsWalkable({3.3f, 0, 0}));  // within the agent radius of the wall's end
    EXPECT_TRUE(grid.IsWalkable(pastWallEnd));

    // The version must rise even though this change frees no cell, because the door lies wholly
    // inside the wall.
    unsigned v = grid.Version();
    ASSERT_TRUE(grid.SetObstacleEnabled(door, false));
    EXPECT_GT(grid.Version(), v);
    EXPECT_FALSE(grid.IsWalkable(onWall)) << "the wall still covers the opened door";
    ASSERT_TRUE(grid.RemoveObstacle(wall));
    EXPECT_TRUE(grid.IsWalkable(onWall));
    ASSERT_TRUE(grid.SetObstacleEnabled(door, true));
    EXPECT_FALSE(grid.IsWalkable(onWall));
    // An update keeps the id but may change both place and shape. The old cells must be released
    // as well as the new ones covered, hence a check at each place.
    ASSERT_TRUE(grid.UpdateObstacle(door, NavObstacle::Circle({5, 0, 5}, 0.5f)));
    EXPECT_TRUE(grid.IsWalkable(onWall));
    EXPECT_FALSE(grid.IsWalkable({5, 0, 5}));

    EXPECT_FALSE(grid.SetObstacleEnabled(wall, true)) << "removed ids are unknown";
    EXPECT_FALSE(grid.RemoveObstacle(12345));
    EXPECT_EQ(grid.GetObstacle(wall), nullptr);
}

TEST(NavGrid, LineOfSightAndNearestWalkable) {
    NavGrid grid(Small(0.0f));
    grid.AddObstacle(NavObstacle::Box({0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(grid.HasLineOfSight({-3, 0, 0}, {3, 0, 0}));
    EXPECT_TRUE(grid.HasLineOfSight({-3, 0, 1.5f}, {3, 0, 1.5f}));
    EXPECT_TRUE(grid.HasLineOfSight({-3, 0, -3}, {-3, 0, -3}));
    EXPECT_FALSE(grid.HasLineOfSight({-3, 0, 0}, {30, 0, 0})) << "off the grid is not walkable";
    // Diagonal squeezing between two blocks that touch at a corner is refused.
    NavGrid corner(Small(0.0f));
    // The blocks fill two opposite quadrants and meet at the origin. The sight line runs through
    // the two free quadrants and touches the blocks only at that shared point, so a test that
    // looked only at the cells on either side would let it through.
    corner.AddObstacle(NavObstacle::Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}));
    corner.AddObstacle(NavObstacle::Box({0.5f, 0, 0.5f}, {0.5f, 1, 0.5f}));
    EXPECT_FALSE(corner.HasLineOfSight({-1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}));

    Vec3 out;
    // The point is 0.1 m inside the box's edge at z = 1. The next row of cells spans 1 to 1.25, so
    // its centre is 1.125; x = 0.2 falls in the column from 0 to 0.25, with centre 0.125.
    ASSERT_TRUE(grid.FindNearestWalkable({0.2f, 0, 0.9f}, 2.0f, out));
    EXPECT_TRUE(grid.IsWalkable(out));
    EXPECT_NEAR(out.z, 1.125f, 0.01f);  // centre of the first free cell above the box
    EXPECT_NEAR(out.x, 0.125f, 0.01f);
    // A reach of 0 is enough when the point itself is walkable. The answer is the exact point, not
    // its cell's centre (4.125), with the height of 7 replaced by the floor's 0.
    ASSERT_TRUE(grid.FindNearestWalkable({4, 7, 4}, 0.0f, out));
    EXPECT_EQ(out, Vec3(4, 0, 4)) << "a walkable point is its own answer, on the floor";
    // From the middle of the box the nearest edge is 1 m away, beyond the reach of 0.5.
    EXPECT_FALSE(grid.FindNearestWalkable({0, 0, 0}, 0.5f, out));
}

TEST(NavGrid, PointsFarOffOrNotANumberAreOffTheGrid) {
    // Each would overflow the conversion to a cell number (the sanitizer build stops on it).
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    NavGrid grid(Small(0.0f));
    const Vec3 inside{1, 0, 1};
    for (float far : {nan, inf, -inf, 1e30f, -1e30f, 3e9f, -3e9f, 1e10f}) {
        SCOPED_TRACE(far);
        // Each bad value is tried in x, in z and in both, as either axis alone must put the point
        // off the grid. Sight is asked in both directions, so that neither end goes unchecked.
        for (Vec3 p : {Vec3(far, 0, 1), Vec3(1, 0, far), Vec3(far, 0, far)}) {
            EXPECT_EQ(grid.CellAt(p), NavGrid::NoCell);
            EXPECT_FALSE(grid.IsWalkable(p));
            EXPECT_FALSE(grid.HasLineOfSight(inside, p));
            EXPECT_FALSE(grid.HasLineOfSight(p, inside));
        }
        Vec3 out;
        EXPECT_FALSE(grid.FindNearestWalkable(Vec3(far, 0, 1), 5.0f, out)) << "nothing walkable within reach";
        // An obstacle out there covers nothing and changes nothing.
        NavGrid other(Small(0.0f));
        other.AddObstacle(NavObstacle::Box({far, 0, 0}, {1, 1, 1}));
        EXPECT_TRUE(other.IsWalkable(Vec3(-9, 0, -9)));
    }
    // The far edge is the last point inside; a hair beyond it is outside.
    EXPECT_NE(grid.CellAt(Vec3(9.999f, 0, 9.999f)), NavGrid::NoCell);
    EXPECT_EQ(grid.CellAt(Vec3(10.001f, 0, 0)), NavGrid::NoCell);
    EXPECT_EQ(grid.CellAt(Vec3(-10.001f, 0, 0)), NavGrid::NoCell);
}

TEST(NavGrid, RefusesGroundItCannotHoldWithTheSettingNamed) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* what; Vec3 min, max; float cellSize, agentRadius, snapDistance; const char* message; };
    // Each message is a fragment that must appear in the exception's text. The limit of 4194304
    // cells is 2048 by 2048. The tiny cell case is refused only after its size is raised to the
    // least one: 120 m at 0.05 m is 2400 cells a side, or 5.76 million.
    const Case cases[] = {
        {"zero cell", {-10, 0, -10}, {10, 0, 10}, 0.0f, 0.4f, 2.0f, "cell size 0 is not a positive number"},
        {"negative cell", {-10, 0, -10}, {10, 0, 10}, -0.5f, 0.4f, 2.0f, "cell size -0.5 is not a positive number"},
        {"NaN cell", {-10, 0, -10}, {10, 0, 10}, nan, 0.4f, 2.0f, "cell size nan is not a positive number"},
        {"infinite cell", {-10, 0, -10}, {10, 0, 10}, inf, 0.4f, 2.0f, "cell size inf is not a positive number"},
        {"no width", {3, 0, -10}, {3, 0, 10}, 0.25f, 0.4f, 2.0f, "covers no area"},
        {"no depth", {-10, 0, 4}, {10, 0, 4}, 0.25f, 0.4f, 2.0f, "covers no area"},
        {"NaN corner", {-10, 0, -10}, {10, 0, nan}, 0.25f, 0.4f, 2.0f, "corner max.z is nan, not a finite number"},
        {"infinite corner", {-inf, 0, -10}, {10, 0, 10}, 0.25f, 0.4f, 2.0f, "corner min.x is -inf"},
        {"NaN floor", {-10, nan, -10}, {10, 0, 10}, 0.25f, 0.4f, 2.0f, "corner min.y is nan"},
        // Each would overflow the conversion of its cell count to an int.
        {"absurd extent", {-3e38f, 0, -10}, {3e38f, 0, 10}, 0.25f, 0.4f, 2.0f, "is more than 4194304 cells"},
        {"absurd both ways", {-1e6f, 0, -1e6f}, {1e6f, 0, 1e6f}, 0.25f, 0.4f, 2.0f, "is more than 4194304 cells"},
        // Fits an int, but the cells alone would take 400 MB.
        {"too many cells", {-5000, 0, -5000}, {5000, 0, 5000}, 0.5f, 0.4f, 2.0f,
         "10000 by 10000 m in cells of 0.5 m is more than 4194304 cells"},
        {"tiny cell on a big ground", {-60, 0, -60}, {60, 0, 60}, 1e-6f, 0.4f, 2.0f, "in cells of 0.05 m is more than"},
        {"NaN agent radius", {-10, 0, -10}, {10, 0, 10}, 0.25f, nan, 2.0f, "agent radius nan is not a finite number"},
        {"infinite snap", {-10, 0, -10}, {10, 0, 10}, 0.25f, 0.4f, inf, "snap distance inf is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavGridSettings s{.min = c.min, .max = c.max, .cellSize = c.cellSize, .agentRadius = c.agentRadius,
                          .snapDistance = c.snapDistance};
        // Reaching ADD_FAILURE means the constructor accepted bad settings. Any exception type
        // other than invalid_argument is not caught here and fails the test as well.
        try {
            NavGrid grid(s);
            ADD_FAILURE() << "accepted, " << grid.Width() << " by " << grid.Depth() << " cells";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(message.rfind("navigation grid: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
    // What stays accepted: corners in either order, a cell below the least size, the largest
    // ground, negative radii held at 0.
    struct Good { Vec3 min, max; float cellSize, agentRadius; int width, depth; float cell; };
    // The second case asks for 0.001 m and gets the least size, so 2 m makes 40 cells. The third
    // hits the limit exactly: 1024 / 0.5 = 2048 a side. The last shows that ground smaller than
    // one cell still gets a whole cell.
    const Good good[] = {
        {{10, 0, 10}, {-10, 0, -10}, 0.25f, 0.4f, 80, 80, 0.25f},
        {{-1, 0, -1}, {1, 0, 1}, 0.001f, 0.4f, 40, 40, NavGrid::MinCellSize},
        {{0, 0, 0}, {1024, 0, 1024}, 0.5f, -1.0f, 2048, 2048, 0.5f},
        {{0, 0, 0}, {0.1f, 0, 0.1f}, 1.0f, 0.4f, 1, 1, 1.0f},
    };
    for (const Good& g : good) {
        NavGrid grid(NavGridSettings{.min = g.min, .max = g.max, .cellSize = g.cellSize, .agentRadius = g.agentRadius});
        EXPECT_EQ(grid.Width(), g.width);
        EXPECT_EQ(grid.Depth(), g.depth);
        EXPECT_FLOAT_EQ(grid.CellSize(), g.cell);
        EXPECT_GE(grid.Settings().agentRadius, 0.0f);
        // The last cell is the one lost first if width, depth and cell count disagree.
        EXPECT_TRUE(grid.IsWalkable(grid.CellCenter(grid.CellCount() - 1)));
    }
}

TEST(NavPathfinder, PathGoesAroundAWallWithFewCorners) {
    NavGrid grid(Small());
    grid.AddObstacle(NavObstacle::Box({0, 0, 0}, {5, 1, 0.1f}));
    NavPathfinder finder;
    NavPath path;
    ASSERT_EQ(finder.FindPath(grid, {-1, 0, -3}, {1, 0, 3}, path), NavPath::Status::Complete);
    ExpectWalkable(grid, path);
    // The path must begin and end at the exact points asked for, not at the centres of their
    // cells.
    EXPECT_EQ(path.corners.front(), Vec3(-1, 0, -3));
    EXPECT_EQ(path.corners.back(), Vec3(1, 0, 3));
    // Round one end of the wall: one or two corners there, close to the shortest way.
    EXPECT_LE(path.corners.size(), 4u);
    // The wall's end grows to 5.4, so 5.5 stands for a corner just past it. The two legs are about
    // 7.16 and 5.41 m, 12.57 in all. Going round the other end costs the same, so the bound holds
    // whichever side is chosen.
    float shortest = std::hypot(5.5f - (-1.0f), 3.0f) + std::hypot(5.5f - 1.0f, 3.0f);
    EXPECT_LT(path.Length(), shortest * 1.05f);
    EXPECT_GT(path.Length(), 6.0f);

    // The same path object is filled again, so corners left from the detour would show up in the
    // count.
    ASSERT_EQ(finder.FindPath(grid, {-1, 0, -3}, {4, 0, -5}, path), NavPath::Status::Complete);
    EXPECT_EQ(path.corners.size(), 2u) << "in sight: a straight line";
}

TEST(NavPathfinder, EndsInsideObstaclesAndUnreachableEnds) {
    NavGrid grid(Small());
    grid.AddObstacle(NavObstacle::Box({-5, 0, 0}, {1, 1, 1}));  // a solid block, e.g. a gate post
    // A closed room: four walls around (5, 5).
    grid.AddObstacle(NavObstacle::Box({5, 0, 3}, {2, 1, 0.1f}));
    grid.AddObstacle(NavObstacle::Box({5, 0, 7}, {2, 1, 0.1f}));
    grid.AddObstacle(NavObstacle::Box({3, 0, 5}, {0.1f, 1, 2}));
    grid.AddObstacle(NavObstacle::Box({7, 0, 5}, {0.1f, 1, 2}));
    NavPathfinder finder;
    NavPath path;

    // Into the block: ends at the walkable point nearest the target, still complete.
    ASSERT_EQ(finder.FindPath(grid, {-5, 0, -6}, {-5, 0, 0.5f}, path), NavPath::Status::Complete);
    EXPECT_TRUE(grid.IsWalkable(path.End()));
    // The grown block ends at z = 1.4, and the first free cell centre beyond it is 1.625. The far
    // side is nearest because the target lies at z = 0.5, so the path has to walk round the block.
    EXPECT_NEAR(path.End().z, 1.5f, 0.2f);
    ExpectWalkable(grid, path);

    // Into the room: partial, ending outside the wall nearest to the target.
    Vec3 inRoom(5, 0, 6);
    // The target is walkable but shut in, which is what makes the result partial. The wall at z =
    // 7 grows to 7.5, so the closest outside centre is 7.625, 1.6 m from the target; the side
    // walls are a metre further.
    ASSERT_EQ(finder.FindPath(grid, {-8, 0, -8}, inRoom, path), NavPath::Status::Partial);
    ExpectWalkable(grid, path);
    EXPECT_NEAR(path.End().z, 7.625f, 0.2f);
    EXPECT_NEAR(path.End().x, 5.0f, 0.2f);
    // From inside the room out: partial the other way.
    ASSERT_EQ(finder.FindPath(grid, inRoom, {-8, 0, -8}, path), NavPath::Status::Partial);
    EXPECT_TRUE(grid.IsWalkable(path.End()));
    // Inside the room the free ground starts at 3.5 on both axes, and that corner is nearest to
    // the far target. The first cell centre is (3.625, 3.625), about 0.18 m from it.
    EXPECT_LT(math::DistanceXZ(path.End(), {3.5f, 0, 3.5f}), 0.3f);

    // Off the grid: to the edge, partial.
    ASSERT_EQ(finder.FindPath(grid, {0, 0, -8}, {0, 0, -40}, path), NavPath::Status::Partial);
    // The outermost row's centre is half a cell in from the edge: -10 + 0.125.
    EXPECT_NEAR(path.End().z, -9.875f, 0.01f);

    NavGrid full(Small());
    full.AddObstacle(NavObstacle::Box({0, 0, 0}, {20, 1, 20}));
    // The box covers the whole ground, so there is no walkable point to snap to. The path still
    // holds the last partial result and must come back invalid, not keep it.
    EXPECT_EQ(finder.FindPath(full, {0, 0, 0}, {1, 0, 1}, path), NavPath::Status::Invalid);
    EXPECT_FALSE(path.Valid());
}

TEST(NavFlowField, TracesMatchSearchedPathsAndStopAtTheIsland) {
    NavGrid grid(Small());
    grid.AddObstacle(NavObstacle::Box({0, 0, 0}, {5, 1, 0.1f}));
    grid.AddObstacle(NavObstacle::Circle({-7, 0, 7}, 1.0f));
    grid.AddObstacle(NavObstacle::Box({7, 0, -7}, {1.5f, 1, 1.5f}));
    int goal = grid.CellAt({0, 0, 4});
    NavFlowField field(grid, goal);
    NavPathfinder finder;
    for (Vec3 from : {Vec3(0, 0, -4), Vec3(-9, 0, -9), Vec3(9, 0, 9), Vec3(-7, 0, 8.7f)}) {
        int start = grid.CellAt(from);
        ASSERT_TRUE(field.Reach(start));
        std::vector<int> traced, searched;
        field.Trace(start, traced);
        ASSERT_FALSE(traced.empty());
        EXPECT_EQ(traced.front(), start);
        EXPECT_EQ(traced.back(), goal);
        ASSERT_TRUE(finder.SearchCells(grid, start, goal, searched));
        // Both are shortest eight-neighbour chains: equal cost (their shapes may differ).
        auto cost = [&](const std::vector<int>& cells) {
            float c = 0;
            for (std::size_t i = 1; i < cells.size(); ++i)
                c += glm::length(grid.CellCenter(cells[i]) - grid.CellCenter(cells[i - 1]));
            return c;
        };
        // The field's own cost must equal the summed length of its trace in metres: 0.25 for a
        // straight step, about 0.354 for a diagonal one. The tolerance only absorbs float
        // rounding.
        EXPECT_NEAR(cost(traced), field.CostAt(start), 1e-3f);
        EXPECT_NEAR(cost(traced), cost(searched), 1e-3f);
    }
    // Inside the box's island of nothing: unreachable, and the field never goes stale silently.
    EXPECT_FALSE(field.Reach(grid.CellAt({7, 0, -7})));
    grid.AddObstacle(NavObstacle::Circle({9, 0, 0}, 0.5f));
    EXPECT_TRUE(field.IsStale());
    // This cell is open ground far from the new obstacle, so the refusal comes from the field
    // being stale, not from the cell being blocked.
    EXPECT_FALSE(field.Reach(grid.CellAt({-9, 0, 0})));
}

TEST(NavPathfinder, KeptAcrossGridChangesAnswersLikeAFreshOne) {
    // The finder patches its jump table where the grid changed; a new finder builds it whole.
    NavGrid grid(Small());
    engine::Random rng(3);
    auto pos = [&] { return rng.Range(-9.0f, 9.0f); };
    auto size = [&] { return rng.Range(0.2f, 1.5f); };
    auto yaw = [&] { return rng.Range(0.0f, 90.0f); };
    std::vector<NavGrid::ObstacleId> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(grid.AddObstacle(NavObstacle::Box({pos(), 0, pos()}, {size(), 1, size()}, yaw())));
    NavPathfinder kept;
    NavPath a, b;
    // This query's result is not checked. It makes the finder do its work on the first layout, so
    // that the rounds below test a finder that has already seen an older grid.
    kept.FindPath(grid, {-9, 0, -9}, {9, 0, 9}, a);
    for (int round = 0; round < 40; ++round) {
        auto id = ids[static_cast<std::size_t>(rng.Range(0, static_cast<int>(ids.size())))];
        // Forty rounds give each kind of change ten turns. Nothing is removed in this test, so
        // each id stays known and the lookup in the first case has an obstacle to read.
        switch (round % 4) {
            case 0: grid.SetObstacleEnabled(id, !grid.GetObstacle(id)->enabled); break;
            case 1: grid.UpdateObstacle(id, NavObstacle::Circle({pos(), 0, pos()}, size())); break;
            case 2: ids.push_back(grid.AddObstacle(NavObstacle::Box({pos(), 0, pos()}, {size(), 1, 0.2f}))); break;
            default: grid.UpdateObstacle(id, NavObstacle::Box({pos(), 0, pos()}, {3.0f, 1, 0.2f}, yaw())); break;
        }
        for (int q = 0; q < 8; ++q) {
            Vec3 from(pos(), 0, pos()), to(pos(), 0, pos());
            NavPathfinder fresh;
            // Random ends may lie inside obstacles or be cut off, so no particular status is
            // expected, only the same one from both.
            ASSERT_EQ(kept.FindPath(grid, from, to, a), fresh.FindPath(grid, from, to, b));
            // Equal sizes must be settled first, since the loop indexes both lists by the first
            // one's length. Corners are compared exactly, without a tolerance: patched and whole
            // tables must lead to the same choices, not just to similar lengths.
            ASSERT_EQ(a.corners.size(), b.corners.size()) << "round " << round << " query " << q;
            for (std::size_t i = 0; i < a.corners.size(); ++i) ASSERT_EQ(a.corners[i], b.corners[i]);
        }
    }
}

TEST(NavGrid, IslandsKeptAcrossGridChangesAgreeWithAFreshGrid) {
    // The grid scans again only the rows that changed; a fresh grid with the same obstacles
    // scans them all. A wall that cuts the ground in two, and gates in it, split and join.
    NavGrid grid(Small());
    engine::Random rng(5);
    auto pos = [&] { return rng.Range(-9.0f, 9.0f); };
    std::vector<NavGrid::ObstacleId> ids;
    // A half length of 11 runs past the ground's edges at -10 and 10, leaving no way round.
    ids.push_back(grid.AddObstacle(NavObstacle::Box({0, 0, 2}, {11, 1, 0.2f})));  // the cut
    for (int i = 0; i < 12; ++i)
        ids.push_back(grid.AddObstacle(NavObstacle::Box({pos(), 0, pos()}, {rng.Range(0.3f, 3.0f), 1, 0.2f},
                                                        rng.Range(0.0f, 90.0f))));
    auto expectSame = [&](int round) {
        NavGrid fresh(Small());
        // Removed ids stay in the list; the lookup answers null for them and they are left out.
        // Copying the obstacle carries its enabled flag along, so a disabled one must cover
        // nothing in the fresh grid either.
        for (NavGrid::ObstacleId id : ids)
            if (const NavObstacle* o = grid.GetObstacle(id)) fresh.AddObstacle(*o);
        // Cells are compared first, because island numbers can only agree on equal ground. The
        // numbers themselves must match, not just the grouping, so they may not depend on the
        // order of past changes.
        ASSERT_EQ(grid.Cells(), fresh.Cells());
        for (int c = 0; c < grid.CellCount(); ++c)
            ASSERT_EQ(grid.IslandOf(c), fresh.IslandOf(c)) << "round " << round << " cell " << c;
    };
    expectSame(-1);
    // The points lie on either side of the cut at z = 2. This proves that the start is really
    // split, so that opening the cut has islands to join.
    EXPECT_NE(grid.IslandOf(grid.CellAt({0, 0, 0})), grid.IslandOf(grid.CellAt({0, 0, 4})));
    for (int round = 0; round < 24; ++round) {
        auto id = ids[static_cast<std::size_t>(rng.Range(0, static_cast<int>(ids.size())))];
        switch (round % 4) {
            // This case always toggles the cut rather than a random obstacle, since it is the one
            // that divides the whole ground.
            case 0: grid.SetObstacleEnabled(ids[0], !grid.GetObstacle(ids[0])->enabled); break;
            // Turned by 90 degrees the long side runs along z, 4 m each way from its centre, so
            // one such wall spans many rows and can cross the cut.
            case 1: grid.UpdateObstacle(id, NavObstacle::Box({pos(), 0, pos()}, {4.0f, 1, 0.2f}, 90)); break;
            case 2: ids.push_back(grid.AddObstacle(NavObstacle::Circle({pos(), 0, pos()}, rng.Range(0.3f, 2.0f)))); break;
            default: grid.RemoveObstacle(id); break;
        }
        expectSame(round);
    }
}
