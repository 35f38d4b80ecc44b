/*
 * Checks two ways of choosing a target. The weapon search goes through the physics world, so an
 * enemy counts by its collider and layer. The level-wide search works on a list that has to be
 * collected first, and the objects in it carry no collider here. In both, the nearest target wins
 * and a tie goes to the later one.
 */
#include "WeaponTestFixture.h"
#include "game/defence/TargetControlSystem.h"

using namespace defence_test;
using engine::Vec3;

namespace {
using WeaponSystemTest = DefenceFixture;
using TargetControlSystemTest = DefenceFixture;
}  // namespace

// Enemy() gives each target a collider of radius 0.4, so at 14.2 the near surface is 13.8 away
// (190.44, under 200). The miss shows that the centre is measured, not the surface.
TEST_F(WeaponSystemTest, ReachIsASquaredDistanceToThePointAndTheNearestEnemyWins) {
    struct Case {
        const char* what;
        std::vector<Vec3> enemies;
        int expected;  // index into enemies, -1 for none
    };
    const Case cases[] = {
        {"distance 14 is in reach (196 <= 200)", {{14, 0, 0}}, 0},
        {"distance 14.2 is out (201.64)", {{14.2f, 0, 0}}, -1},
        {"the nearer of two", {{10, 0, 0}, {0, 0, 5}}, 1},
        {"a tie goes to the later one", {{0, 0, 6}, {6, 0, 0}}, 1},
        {"nearest out of reach, none", {{0, 0, 20}}, -1},
    };
    for (const Case& c : cases) {
        std::vector<StandInTarget*> made;
        for (std::size_t i = 0; i < c.enemies.size(); ++i) made.push_back(Enemy("e" + std::to_string(i), c.enemies[i]));
        game::IAttackTarget* found = weapons.TryGetAvailableTarget(Vec3(0.0f), 200.0f);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : made[static_cast<std::size_t>(c.expected)]) << c.what;
        // Enemies left over from one case would be found in the next, so they are destroyed and
        // flushed before the loop goes on.
        for (StandInTarget* t : made) scene.Destroy(t->Owner());
        scene.FlushDestroyed();
    }
}

// The visitor stands nearer, at 1 against 3, but is passed over for its layer. The alive flag is
// not consulted: a dying enemy drops out of the search when its collider is disabled.
TEST_F(WeaponSystemTest, OnlyTheEnemyLayerCountsAndADyingEnemyStillDoes) {
    Enemy("visitor", {1, 0, 0}, 9);
    StandInTarget* dying = Enemy("dying", {3, 0, 0});
    dying->alive = false;
    EXPECT_EQ(weapons.TryGetAvailableTarget(Vec3(0.0f), 200.0f), dying);
    dying->Owner()->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(weapons.TryGetAvailableTarget(Vec3(0.0f), 200.0f), nullptr);
}

TEST_F(TargetControlSystemTest, NearestByTypeOverTheLevelAndThePlayerLaterWinsTies) {
    engine::GameObject* level = scene.Create("Level");
    auto target = [&](const char* name, Vec3 at, game::TargetType type, bool active = true) {
        engine::GameObject* o = scene.Create(name, level);
        o->GetTransform().SetPosition(at);
        o->SetActive(active);
        auto* t = o->AddComponent<StandInTarget>();
        t->type = type;
        return t;
    };
    StandInTarget* gate = target("gate", {0, 0, 4}, game::TargetType::Gate);
    StandInTarget* sleeping = target("point", {0, 0, 2}, game::TargetType::Point, false);
    engine::GameObject* playerObject = scene.Create("Player");
    playerObject->GetTransform().SetPosition({2, 0, 0});
    auto* player = playerObject->AddComponent<StandInTarget>();
    player->type = game::TargetType::Player;

    game::TargetControlSystem targets;
    targets.CollectTargets(level, player);
    ASSERT_EQ(targets.AllTargets().size(), 3u);
    EXPECT_EQ(targets.GetNearestTarget(Vec3(0.0f)), player) << "tie with the inactive point; the player is later";
    EXPECT_EQ(targets.GetNearestTarget(Vec3(0.0f), game::TargetType::Gate), gate);
    // From z = 3 the gate at 4 and the point at 2 are both 1 away, so the type alone decides.
    EXPECT_EQ(targets.GetNearestTarget(Vec3(0, 0, 3), game::TargetType::Point), sleeping);
    EXPECT_EQ(targets.GetNearestTarget(Vec3(0.0f), game::TargetType::Unit), nullptr);
    // Collecting again replaces the list, and null for both arguments leaves it empty.
    targets.CollectTargets(nullptr, nullptr);
    EXPECT_EQ(targets.GetNearestTarget(Vec3(0.0f)), nullptr);
}
