/*
 * Pooled bullets are fired along the z axis at targets and walls, and the tests then compare hits,
 * damage, the list of live bullets and the pool's count of inactive ones. A bullet is spawned,
 * given its damage and only then run, after which the fixture's own Run lets time pass. However a
 * flight ends, the bullet must leave the live list and return to the pool once.
 */
#include "WeaponTestFixture.h"
#include "engine/log/Log.h"
#include "game/base/DamageData.h"

using namespace defence_test;
using engine::Vec3;

namespace {
using BulletTest = DefenceFixture;
}  // namespace

TEST_F(BulletTest, HitsTheFirstThingItTouchesAndGoesBackToThePoolOnce) {
    engine::LogCapture log;
    const game::DamageData damage(7, false);
    StandInTarget* near = Enemy("near", {0, 0, 3});
    StandInTarget* behind = Enemy("behind", {0, 0, 3.5f});
    game::SmallBullet* b = bullets.Spawn(game::BulletType::Base);
    ASSERT_NE(b, nullptr);
    b->SetDamageData(damage);
    b->Run(Vec3(0, 0, 1), 30.0f);
    EXPECT_EQ(bullets.Items().size(), 1u);

    Run(0.5f);
    // The two targets stand half a unit apart, so either may be touched first. The sums accept
    // both outcomes but not a double hit.
    EXPECT_EQ(near->hits + behind->hits, 1) << "one bullet, one hit";
    EXPECT_EQ(near->damageTaken + behind->damageTaken, 7);
    EXPECT_TRUE(bullets.Items().empty());
    EXPECT_FALSE(b->Owner()->ActiveSelf());
    EXPECT_EQ(pool->InactiveCount(), 4u);
    // The pointer stays usable because the pool only deactivates the object. A second return that
    // went through would raise the inactive count above 4.
    b->Remove();  // a second return is refused quietly
    EXPECT_FALSE(bullets.Remove(b, game::BulletType::Base));
    EXPECT_EQ(pool->InactiveCount(), 4u);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(BulletTest, AWallTakesTheBulletWithoutDamageAndAMissEndsWithItsLifetime) {
    const game::DamageData damage(5, false);
    Wall({0, 0, 2});
    // Twice as far as the wall on the same line, so it would be hit if the bullet passed through.
    StandInTarget* past = Enemy("pastTheWall", {0, 0, 4});
    game::SmallBullet* intoWall = bullets.Spawn(game::BulletType::Base);
    intoWall->SetDamageData(damage);
    intoWall->Run(Vec3(0, 0, 1), 30.0f);
    game::SmallBullet* miss = bullets.Spawn(game::BulletType::Base);
    miss->SetDamageData(damage);
    // Nothing stands on this side, so only time can end the flight: it is still flying after 1 s
    // and gone after 4.1 s in all.
    miss->Run(Vec3(0, 0, -1), 30.0f);

    Run(1.0f);
    EXPECT_EQ(past->hits, 0);
    EXPECT_FALSE(intoWall->Owner()->ActiveSelf());
    EXPECT_TRUE(miss->Flying());
    Run(3.1f);
    EXPECT_FALSE(miss->Flying());
    EXPECT_TRUE(bullets.Items().empty());
    EXPECT_EQ(pool->InactiveCount(), 4u);
}

TEST_F(BulletTest, OurOwnSideStopsABulletWithoutHarm) {
    StandInTarget* gate = Enemy("gate", {0, 0, 3}, 0);  // solid scenery, as a gate is
    gate->side = game::SideType::Player;
    game::SmallBullet* b = bullets.Spawn(game::BulletType::Base);
    ASSERT_NE(b, nullptr);
    b->SetDamageData(game::DamageData(7, false));
    b->Run(Vec3(0, 0, 1), 30.0f);
    Run(0.5f);
    EXPECT_EQ(gate->hits, 0);
    EXPECT_TRUE(bullets.Items().empty());  // stopped there all the same
}
