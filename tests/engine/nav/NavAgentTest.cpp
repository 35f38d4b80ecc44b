#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
constexpr float Dt = 1.0f / 60.0f;

NavGridSettings Field() {
    NavGridSettings s;
    s.min = {-20, 0, -20};
    s.max = {20, 0, 20};
    s.cellSize = 0.25f;
    s.agentRadius = 0.4f;
    return s;
}

class NavAgents : public ::testing::Test {
protected:
    Scene scene;
    NavWorld world{Field()};

    NavAgent* Spawn(const Vec3& at) {
        GameObject* o = scene.Create("agent");
        o->GetTransform().SetPosition(at);
        auto* a = o->AddComponent<NavAgent>();
        a->SetWorld(&world);
        return a;
    }
    // Steps until `done` holds (answers true) or the time runs out (false).
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            world.Step(Dt);
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    static bool Arrived(const NavAgent* a) {
        return !a->PathPending() && a->RemainingDistance() <= std::max(a->StoppingDistance(), 0.01f);
    }
    static Vec3 Pos(const NavAgent* a) { return a->GetTransform().Position(); }
    // A wall across the field along x at z = 0, from x = -12 to 12.
    NavGrid::ObstacleId Wall() { return world.Grid().AddObstacle(NavObstacle::Box({0, 0, 0}, {12, 1, 0.2f})); }
};
}  // namespace

TEST_F(NavAgents, WalksAroundAWallAndStopsWithinStoppingDistance) {
    struct Case { float stopping, acceleration; };
    Wall();
    for (Case k : {Case{0.0f, 8.0f}, Case{1.5f, 8.0f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(k.stopping);
        NavAgent* a = Spawn({-2, 0, -4});
        a->SetStoppingDistance(k.stopping);
        a->SetAcceleration(k.acceleration);
        Vec3 goal(3, 0, 4);
        ASSERT_TRUE(a->SetDestination(goal));
        EXPECT_TRUE(a->PathPending());
        EXPECT_FALSE(a->HasPath());
        world.Step(Dt);
        ASSERT_FALSE(a->PathPending()) << "planned by the next step";
        EXPECT_EQ(a->PathStatus(), NavPath::Status::Complete);
        EXPECT_GT(a->Path().corners.size(), 2u);
        float planned = a->RemainingDistance();
        EXPECT_GT(planned, 20.0f) << "round the wall's end, not through it";

        bool crossedWall = false;
        ASSERT_TRUE(RunUntil([&] {
            crossedWall |= std::fabs(Pos(a).z) < 0.35f && std::fabs(Pos(a).x) < 12.0f;
            return Arrived(a);
        }, 20.0f));
        EXPECT_FALSE(crossedWall);
        float off = math::DistanceXZ(Pos(a), goal);
        EXPECT_LE(off, k.stopping + 0.01f);
        EXPECT_LT(a->RemainingDistance(), std::max(k.stopping, 0.01f));
        // At rest shortly afterwards: no creeping, no wandering.
        Run(0.2f);
        if (k.stopping == 0.0f) {
            EXPECT_NEAR(a->RemainingDistance(), 0.0f, 1e-4f);
        }
        Vec3 rest = Pos(a);
        Run(1.0f);
        EXPECT_LT(math::DistanceXZ(Pos(a), rest), 1e-4f);
        EXPECT_LT(glm::length(a->Velocity()), 1e-3f);
        EXPECT_TRUE(a->HasPath());
        a->Owner()->SetActive(false);
    }
}

TEST_F(NavAgents, UnreachableDestinationStopsAtTheClosestPoint) {
    // A closed pen with the destination inside.
    NavGrid& g = world.Grid();
    g.AddObstacle(NavObstacle::Box({10, 0, 7}, {3, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({10, 0, 13}, {3, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({7, 0, 10}, {0.2f, 1, 3}));
    g.AddObstacle(NavObstacle::Box({13, 0, 10}, {0.2f, 1, 3}));
    NavAgent* a = Spawn({-5, 0, -5});
    a->SetDestination({10, 0, 10});
    ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 20.0f));
    Run(0.2f);
    EXPECT_EQ(a->PathStatus(), NavPath::Status::Partial);
    EXPECT_TRUE(a->HasPath());
    // The pen's wall nearest the agent's approach is its south-west corner region.
    EXPECT_LT(math::DistanceXZ(Pos(a), a->PathEndPosition()), 0.01f);
    EXPECT_LT(math::DistanceXZ(Pos(a), {10, 0, 10}), 3.8f);
    Vec3 rest = Pos(a);
    Run(3.0f);
    EXPECT_LT(math::DistanceXZ(Pos(a), rest), 1e-4f) << "stays at the closest point";
    // The game keeps asking for the same unreachable spot every frame: still no wandering,
    // and the path to the closest point stands without planning it anew.
    const auto plans = world.GetStats().plans;
    for (int i = 0; i < 60; ++i) {
        a->SetDestination({10, 0, 10});
        EXPECT_FALSE(a->PathPending());
        world.Step(Dt);
    }
    EXPECT_LT(math::DistanceXZ(Pos(a), rest), 1e-3f);
    EXPECT_EQ(world.GetStats().plans, plans);
}

TEST_F(NavAgents, ObstacleChangesReroute) {
    // A wall with a door in the middle; the other way round is long.
    NavGrid& g = world.Grid();
    g.AddObstacle(NavObstacle::Box({-8, 0, 0}, {7, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({8, 0, 0}, {7, 1, 0.2f}));
    auto door = g.AddObstacle(NavObstacle::Box({0, 0, 0}, {1.2f, 1, 0.2f}));
    g.SetObstacleEnabled(door, false);
    NavAgent* a = Spawn({0, 0, -6});
    a->SetDestination({0, 0, 6});
    world.Step(Dt);
    EXPECT_EQ(a->Path().corners.size(), 2u) << "straight through the open door";
    Run(0.5f);

    g.SetObstacleEnabled(door, true);  // the door closes on the way
    world.Step(Dt);
    EXPECT_FALSE(a->PathPending());
    for (std::size_t i = 1; i < a->Path().corners.size(); ++i)
        EXPECT_TRUE(g.HasLineOfSight(a->Path().corners[i - 1], a->Path().corners[i]));
    EXPECT_GT(a->RemainingDistance(), 25.0f);
    bool throughDoor = false;
    ASSERT_TRUE(RunUntil([&] {
        throughDoor |= std::fabs(Pos(a).z) < 0.6f && std::fabs(Pos(a).x) < 1.6f;
        return Arrived(a);
    }, 30.0f));
    EXPECT_FALSE(throughDoor);
    EXPECT_LT(math::DistanceXZ(Pos(a), {0, 0, 6}), 0.01f);

    // Opened again: the way back is short again.
    g.SetObstacleEnabled(door, false);
    a->SetDestination({0, 0, -6});
    world.Step(Dt);
    EXPECT_NEAR(a->RemainingDistance(), 12.0f, 0.3f);
}

TEST_F(NavAgents, ManyAgentsShareOneFlowFieldAndSpreadAtTheGoal) {
    // A walled yard with one gap; sixty agents outside, one goal inside.
    NavGrid& g = world.Grid();
    g.AddObstacle(NavObstacle::Box({0, 0, 8}, {8, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({-8, 0, 2}, {0.2f, 1, 6}));
    g.AddObstacle(NavObstacle::Box({8, 0, 2}, {0.2f, 1, 6}));
    g.AddObstacle(NavObstacle::Box({-5, 0, -4}, {3, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({5, 0, -4}, {3, 1, 0.2f}));  // gap at x in (-2, 2)
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        NavAgent* a = Spawn({-15.0f + (i % 10) * 3.0f, 0, -10.0f - (i / 10) * 1.5f});
        a->SetRadius(0.35f);
        a->SetStoppingDistance(0.5f);
        a->SetDestination({0, 0, 4});
        agents.push_back(a);
    }
    world.Step(Dt);
    const auto& s = world.GetStats();
    EXPECT_EQ(s.flowFieldsBuilt, 1u);
    EXPECT_EQ(world.FlowFieldCount(), 1u);
    EXPECT_EQ(s.searches, 0u);
    int shared = static_cast<int>(std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->UsesFlowField(); }));
    EXPECT_GT(shared, 40) << "all but those with the goal in plain sight";

    Run(20.0f);
    // Nobody inside a wall, nobody on top of another, everyone inside the yard near the goal.
    float closest = 1e9f;
    int inside = 0, moving = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        Vec3 p = Pos(agents[i]);
        EXPECT_TRUE(g.IsWalkable(p));
        inside += p.z > -4.0f && std::fabs(p.x) < 8.0f;
        moving += glm::length(agents[i]->Velocity()) > 0.2f;
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(closest, math::DistanceXZ(p, Pos(agents[j])));
    }
    EXPECT_GT(closest, 0.5f) << "two agents of radius 0.35 nearly on one spot";
    EXPECT_EQ(inside, 60);
    EXPECT_LE(moving, 3) << "the crowd settles instead of jostling forever";
    int atGoal = static_cast<int>(std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return Arrived(a); }));
    EXPECT_GE(atGoal, 1);
    EXPECT_LT(atGoal, 10) << "not all of them on the one goal";
}

TEST_F(NavAgents, WalkersPassInACorridorAndWaitersMoveUp) {
    // A corridor 2 m wide after inflation: three agents each way meet head-on.
    NavGrid& g = world.Grid();
    g.AddObstacle(NavObstacle::Box({0, 0, 1.6f}, {10, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({0, 0, -1.6f}, {10, 1, 0.2f}));
    std::vector<NavAgent*> east, west;
    for (int i = 0; i < 3; ++i) {
        east.push_back(Spawn({-8.0f - i * 1.2f, 0, 0}));
        west.push_back(Spawn({8.0f + i * 1.2f, 0, 0}));
        east.back()->SetDestination({13, 0, 0});
        west.back()->SetDestination({-13, 0, 0});
    }
    Run(15.0f);
    for (NavAgent* a : east) EXPECT_GT(Pos(a).x, 11.0f);
    for (NavAgent* a : west) EXPECT_LT(Pos(a).x, -11.0f);

    // The first to arrive stands on the goal, the others wait at the crowd's edge...
    float nearest = 1e9f;
    NavAgent* first = nullptr;
    for (NavAgent* a : east)
        if (a->RemainingDistance() < nearest) {
            nearest = a->RemainingDistance();
            first = a;
        }
    ASSERT_NE(first, nullptr);
    // (The others may have nudged it a little off the spot; it stays put rather than jostle.)
    EXPECT_LT(nearest, 0.3f);
    int waiting = 0;
    for (NavAgent* a : east) waiting += a != first && a->RemainingDistance() > 0.6f && glm::length(a->Velocity()) < 1e-3f;
    EXPECT_EQ(waiting, 2);
    // ...and move up once it is gone (disabled, as an enemy that starts its attack).
    first->SetEnabled(false);
    Run(3.0f);
    int arrived = 0;
    for (NavAgent* a : east) arrived += a != first && a->RemainingDistance() < 0.3f;
    EXPECT_EQ(arrived, 1);
}

TEST_F(NavAgents, PlanningSpreadsOverStepsWithoutLeavingAnyoneBehind) {
    world.SetPlanningBudget(8, 2000);
    Wall();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        agents.push_back(Spawn({-15.0f + i, 0, -8}));
        agents.back()->SetDestination({0, 0, 8});
    }
    world.Step(Dt);
    auto pending = [&] {
        return std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->PathPending(); });
    };
    EXPECT_GE(pending(), 22);
    // The flood over a 40 m grid needs several steps at 2000 cells a step; the last agent in
    // line still gets its path.
    ASSERT_TRUE(RunUntil([&] { return pending() == 0; }, 2.0f));
    for (NavAgent* a : agents) EXPECT_EQ(a->PathStatus(), NavPath::Status::Complete);
    EXPECT_EQ(world.GetStats().flowFieldsBuilt, 1u);
}

TEST_F(NavAgents, AgentsWaitingForAFloodNoticeTheirEndsAndTheGridChange) {
    // A flood of one cell a step keeps the crowd waiting; what they remember of their ends
    // and of the sight between them must follow a new destination and a changed grid.
    world.SetPlanningBudget(64, 1);
    NavGrid::ObstacleId wall = Wall();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        agents.push_back(Spawn({-5.0f + 2.0f * i, 0, -6}));
        agents.back()->SetDestination({0, 0, 6});
    }
    for (int i = 0; i < 3; ++i) world.Step(Dt);
    for (NavAgent* a : agents) ASSERT_TRUE(a->PathPending());

    // A destination on this side of the wall is in sight: planned at once, without the flood.
    agents[0]->SetDestination({-5, 0, -3});
    world.Step(Dt);
    EXPECT_FALSE(agents[0]->PathPending());
    EXPECT_EQ(agents[0]->Path().corners.size(), 2u);
    EXPECT_TRUE(agents[1]->PathPending());

    // The wall gone, the others see their goal and walk straight to it.
    world.Grid().RemoveObstacle(wall);
    world.Step(Dt);
    for (std::size_t i = 1; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(agents[i]->PathPending());
        EXPECT_EQ(agents[i]->Path().corners.size(), 2u);
    }
}

TEST_F(NavAgents, AgentsThatReplanEveryStepDoNotStarveTheOthers) {
    world.SetPlanningBudget(4, 40000);
    // A closed pen: paths into it are partial, so a point inside that moves a little is
    // planned anew every time.
    NavGrid& g = world.Grid();
    g.AddObstacle(NavObstacle::Box({10, 0, 7}, {3, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({10, 0, 13}, {3, 1, 0.2f}));
    g.AddObstacle(NavObstacle::Box({7, 0, 10}, {0.2f, 1, 3}));
    g.AddObstacle(NavObstacle::Box({13, 0, 10}, {0.2f, 1, 3}));
    // Chasers first in line, more than the budget, each needing a plan every step; the
    // latecomer asks once.
    std::vector<NavAgent*> chasers;
    for (int i = 0; i < 6; ++i) chasers.push_back(Spawn({-10.0f + 2.0f * i, 0, -8}));
    NavAgent* late = Spawn({10, 0, -8});
    late->SetDestination({10, 0, -2});
    for (int step = 0; step < 10 && late->PathPending(); ++step) {
        for (NavAgent* c : chasers) c->SetDestination({10.0f + 0.01f * step, 0, 10});
        world.Step(Dt);
    }
    EXPECT_FALSE(late->PathPending()) << "waited for good behind agents planning every step";
    EXPECT_EQ(late->PathStatus(), NavPath::Status::Complete);
}

TEST_F(NavAgents, WarpDisableAndMovingTargets) {
    Wall();
    NavAgent* a = Spawn({-5, 0, -5});
    a->SetDestination({5, 0, -5});
    Run(0.5f);
    EXPECT_GT(Pos(a).x, -5.0f);

    // Warp into the wall: lands on the nearest walkable point and forgets the path.
    ASSERT_TRUE(a->Warp({2, 3, 0.1f}));
    EXPECT_TRUE(world.Grid().IsWalkable(Pos(a)));
    EXPECT_NEAR(Pos(a).x, 2.0f, 0.2f);
    EXPECT_NEAR(std::fabs(Pos(a).z), 0.7f, 0.2f);
    EXPECT_EQ(Pos(a).y, 0.0f);
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->PathPending());
    Vec3 warped = Pos(a);
    Run(0.5f);
    EXPECT_EQ(Pos(a), warped);

    // A target moving a little in sight of the path's end needs no new plan.
    a->SetDestination({warped.x + 4, 0, warped.z});
    world.Step(Dt);
    auto plans = world.GetStats().plans;
    for (int i = 0; i < 30; ++i) {
        a->SetDestination({warped.x + 4 + i * 0.05f, 0, warped.z});
        EXPECT_FALSE(a->PathPending());
        world.Step(Dt);
    }
    EXPECT_EQ(world.GetStats().plans, plans);
    EXPECT_GT(world.GetStats().retargets, 20u);
    // Faces its motion (+X is yaw 90).
    EXPECT_NEAR(a->GetTransform().EulerAngles().y, 90.0f, 1.0f);

    // Disabled: does not move, refuses destinations, forgets its path; Warp still places it.
    a->SetEnabled(false);
    Vec3 held = Pos(a);
    EXPECT_FALSE(a->SetDestination({-5, 0, -8}));
    Run(0.5f);
    EXPECT_EQ(Pos(a), held);
    EXPECT_FALSE(a->HasPath());
    EXPECT_TRUE(a->Warp({-6, 0, -6}));
    EXPECT_EQ(Pos(a), Vec3(-6, 0, -6));
    // Points that are no points are refused, and nothing moves.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a->Warp({nan, 0, 1}));
    EXPECT_EQ(Pos(a), Vec3(-6, 0, -6));
    a->SetEnabled(true);
    EXPECT_FALSE(a->SetDestination({0, 0, nan}));
    NavPath none;
    EXPECT_EQ(world.FindPath({0, 0, -5}, {nan, 0, 0}, none), NavPath::Status::Invalid);
    EXPECT_TRUE(a->SetDestination({-6, 0, -3}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 5.0f));
    EXPECT_LT(math::DistanceXZ(Pos(a), {-6, 0, -3}), 0.01f);
}

TEST_F(NavAgents, RegistrationFollowsTheComponentLife) {
    Container c;
    c.Bind<NavWorld>(&world);
    NavAgent* a = Spawn({0, 0, -5});
    NavAgent* b = scene.Create("b")->AddComponent<NavAgent>();
    b->Construct(c);
    EXPECT_EQ(b->World(), &world);
    EXPECT_EQ(world.Agents().size(), 2u);
    a->Owner()->SetActive(false);
    EXPECT_EQ(world.Agents().size(), 1u);
    a->Owner()->SetActive(true);
    EXPECT_EQ(world.Agents().size(), 2u);
    scene.Destroy(a->Owner());
    EXPECT_EQ(world.Agents().size(), 1u);
    scene.FlushDestroyed();
    world.Step(Dt);
    {
        // The world may go first: its agents are let go, not left dangling.
        NavWorld other(Field());
        b->SetWorld(&other);
        EXPECT_TRUE(world.Agents().empty());
        EXPECT_EQ(other.Agents().size(), 1u);
    }
    EXPECT_EQ(b->World(), nullptr);
    EXPECT_FALSE(b->SetDestination({1, 0, 1}));
}
