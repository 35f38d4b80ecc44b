// The north wall's gate in the shipped first level: stages by health, the door on
// destruction, the repair zone and its pause after a hit, and the shut door's body.
#include "../units/PlayerScene.h"

#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "game/root/Game.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/GateView.h"
#include "game/economy/GameParamFactory.h"
#include "game/defence/AIFactory.h"
#include "game/points/OpenGatesPointView.h"
#include "game/points/PointsFactory.h"
#include "support/TempDataDir.h"

namespace units_test {

namespace {

class Gates : public PlayerScene {
protected:
    GateView& Gate() { return Get<GateView>(); }
    float Max() { return Gate().MaxHealth(); }
    void Hit(float fraction) { Gate().TakeDamage(DamageData(static_cast<int>(fraction * Max()), false)); }
    bool DoorwayWalkable() { return runtime.Nav().Grid().IsWalkable({0, 0, 20}); }
    // An enemy outside, walking to the gate and handed to it.
    AIEnemyBase* Enemy(Vec3 at = {0, 0, 30}) {
        AIEnemyBase* e = Get<AIFactory>().SpawnEnemy();
        e->SetPosition(at);
        e->StartAttack(TargetType::Gate);
        Gate().AddEnemie(e);
        return e;
    }
    static TargetType Aim(const AIEnemyBase* e) { return e->CurrentTarget()->TargetType(); }
    // Into the repair zone behind the gate; standing still there.
    void StandInRepairZone() {
        Player().SetPosition(Gate().GetPosition());
        Frames(2);
    }
};

}  // namespace

TEST_F(Gates, EachThresholdDropsItsPieceAndOnlyTheFirstCallsForAMechanic) {
    ASSERT_EQ(Max(), 300.0f);
    ASSERT_EQ(Gate().PartCount(), 4);
    int calls = 0;
    auto need = Gate().OnNeedCome.Subscribe([&](IMechanicPoint* g) {
        EXPECT_EQ(g, static_cast<IMechanicPoint*>(&Gate()));
        ++calls;
    });
    struct Step {
        float hit;  // of the maximum
        GateCrushState state;
        int down;
    };
    // 100 -> 71 -> 69 -> 44 -> 16 -> 14.
    const Step steps[] = {{0.29f, GateCrushState::Good, 0},   {0.02f, GateCrushState::Normal, 1},
                          {0.25f, GateCrushState::Broked, 2}, {0.28f, GateCrushState::Broked, 2},
                          {0.02f, GateCrushState::Empty, 3}};
    for (const Step& s : steps) {
        Hit(s.hit);
        EXPECT_EQ(Gate().CrushState(), s.state) << "health " << Gate().Health();
        EXPECT_EQ(Gate().PartsDown(), s.down) << "health " << Gate().Health();
        EXPECT_TRUE(Gate().Alive());
        EXPECT_FALSE(Gate().IsDoorOpen());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Gate().NeedMechanic());
    EXPECT_TRUE(Gate().CanCome());
}

TEST_F(Gates, OneHeavyHitRunsSeveralDropsAndZeroOpensTheDoor) {
    Hit(0.9f);
    EXPECT_EQ(Gate().CrushState(), GateCrushState::Empty);
    EXPECT_EQ(Gate().PartsDown(), 3);
    EXPECT_FALSE(DoorwayWalkable());
    EXPECT_TRUE(Gate().DoorCollider()->Enabled());

    AIEnemyBase* enemy = Enemy();
    Hit(0.5f);  // past zero: it stops there
    EXPECT_EQ(Gate().Health(), 0.0f);
    EXPECT_EQ(Gate().PartsDown(), 4);
    EXPECT_FALSE(Gate().Alive());
    EXPECT_TRUE(Gate().IsDoorOpen());
    EXPECT_FALSE(Gate().DoorCollider()->Enabled());
    EXPECT_TRUE(DoorwayWalkable());
    EXPECT_EQ(Aim(enemy), TargetType::Gate);

    // A destroyed gate takes no more damage; its enemies go for the player.
    const float health = Gate().Health();
    Hit(0.5f);
    EXPECT_EQ(Gate().Health(), health);
    EXPECT_EQ(Aim(enemy), TargetType::Player);
    // Nothing but its own repair shuts the door of a destroyed gate.
    Gate().CloseDoor();
    EXPECT_TRUE(Gate().IsDoorOpen());
}

TEST_F(Gates, NoRepairUntilTwoSecondsAfterTheLastHit) {
    Hit(0.5f);
    StandInRepairZone();
    ASSERT_TRUE(Gate().IsRepairing());
    const float hurt = Gate().Health();
    Seconds(1.5f);
    Hit(0.1f);  // the pause starts over
    const float hurtMore = Gate().Health();
    Seconds(1.9f);
    EXPECT_EQ(Gate().Health(), hurtMore);
    EXPECT_TRUE(Gate().IsAttacked());
    Seconds(0.2f);
    EXPECT_FALSE(Gate().IsAttacked());
    const float before = Gate().Health();
    Seconds(1.0f);
    EXPECT_NEAR(Gate().Health() - before, GateView::HealPerSecond, 2.0f);
    EXPECT_LT(hurtMore, hurt);

    // Stepping out pauses the repair.
    Player().SetPosition({0, 0, 10});
    Frames(2);
    EXPECT_FALSE(Gate().IsRepairing());
    const float left = Gate().Health();
    Seconds(1.0f);
    EXPECT_EQ(Gate().Health(), left);
}

// However far the last hit went past zero, the repair starts from zero.
class GatesRepair : public Gates, public testing::WithParamInterface<float> {};

TEST_P(GatesRepair, FromDestroyedItStandsUpAtFifteenPercentAndTheDoorShutsAgain) {
    Hit(0.9f);
    Hit(GetParam());
    ASSERT_FALSE(Gate().Alive());
    EXPECT_EQ(Gate().Health(), 0.0f);
    Seconds(2.1f);
    StandInRepairZone();
    // 15 % of 300 at 50 a second: 0.9 s of healing; the pieces come back meanwhile.
    Seconds(0.8f);
    EXPECT_FALSE(Gate().Alive());
    EXPECT_TRUE(Gate().IsDoorOpen());
    EXPECT_LT(Gate().PartsDown(), 4);
    Seconds(0.2f);
    EXPECT_TRUE(Gate().Alive());
    EXPECT_EQ(Gate().CrushState(), GateCrushState::Broked);
    // Standing again, it shuts its door: the repairer is not in the doorway.
    EXPECT_FALSE(Gate().IsDoorOpen());
    EXPECT_FALSE(DoorwayWalkable());
    Seconds(2.0f);
    EXPECT_EQ(Gate().PartsDown(), 0);
    // Mended to the end, it stands at its full health, not a frame's step above.
    Seconds(4.0f);
    EXPECT_EQ(Gate().Health(), Max());
}

// The last hit: exactly what was left, a little more, and many times more.
INSTANTIATE_TEST_SUITE_P(LastHits, GatesRepair, testing::Values(0.1f, 0.5f, 4.0f));

TEST_F(Gates, ThePlayerWalkingInToRepairShutsTheDoorBehind) {
    Hit(0.5f);
    Seconds(2.1f);  // no longer under attack
    Player().SetPosition({0, 0, 24});
    Frames(2);
    Input().HoldJoystick({0, -1});
    for (int f = 0; f < 300 && !Gate().IsRepairing(); ++f) Frames(1);
    Input().ReleaseJoystick();
    ASSERT_TRUE(Gate().IsRepairing());
    EXPECT_LT(Position().z, 20.0f);  // in through the door
    const float health = Gate().Health();
    Seconds(1.0f);
    EXPECT_FALSE(Gate().IsDoorOpen());
    EXPECT_FALSE(DoorwayWalkable());
    EXPECT_GT(Gate().Health(), health);
}

TEST_F(Gates, TheShutGateStopsThePlayerAndTheOpenOneLetsItOut) {
    auto* door = Get<LevelSystem>().CurrentLevel()->Owner()->GetComponentInChildren<OpenGatesPointView>();
    ASSERT_NE(door, nullptr);
    door->canOpenDoors = false;  // held shut
    Player().SetPosition({0, 0, 16});
    Input().HoldJoystick({0, 1});
    Seconds(2.0f);
    // The door's inner face is at z = 19.8; the body's radius is 0.4.
    EXPECT_NEAR(Position().z, 19.4f, 0.05f);
    Hit(1.0f);
    Seconds(1.0f);
    EXPECT_GT(Position().z, 21.0f);
}

TEST_F(Gates, TheDoorOpensForThePlayerWhileTheGateStandsAndTheWalkersFollowIt) {
    AIEnemyBase* walker = Enemy({-6, 0, 34});
    AIEnemyBase* dead = Enemy({6, 0, 34});
    dead->TakeDamage(DamageData(dead->Health(), false));
    EXPECT_EQ(Gate().NearestEnemies(), std::vector<AIEnemyBase*>{walker});
    Player().SetPosition({0, 0, 16});
    Input().HoldJoystick({0, 1});
    Seconds(1.2f);
    EXPECT_TRUE(Gate().IsDoorOpen());
    EXPECT_TRUE(DoorwayWalkable());
    Seconds(1.5f);
    EXPECT_GT(Position().z, 23.0f);  // out through the door
    Input().ReleaseJoystick();
    Seconds(3.0f);  // the door shuts behind the player
    EXPECT_FALSE(Gate().IsDoorOpen());
    EXPECT_FALSE(DoorwayWalkable());
    EXPECT_EQ(Aim(walker), TargetType::Player);
}

TEST_F(Gates, ARestartedLevelHasItsGateWholeAgain) {
    GateView& gate = Gate();
    std::vector<Vec3> start;
    std::vector<engine::Transform*> parents;
    for (engine::Transform* part : gate.Parts()) {
        start.push_back(part->LocalPosition());
        parents.push_back(part->Parent());
    }
    Hit(1.0f);
    Seconds(1.0f);  // the pieces lie on the ground, the door stands open
    Get<LevelSystem>().RestartLevel();

    EXPECT_EQ(&Get<GateView>(), &gate);
    EXPECT_EQ(gate.Health(), Max());
    EXPECT_TRUE(gate.Alive());
    EXPECT_EQ(gate.PartsDown(), 0);
    EXPECT_FALSE(gate.NeedMechanic());
    EXPECT_FALSE(gate.IsDoorOpen());
    EXPECT_FALSE(DoorwayWalkable());
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(gate.Parts()[i]->Parent(), parents[i]) << i;
        EXPECT_EQ(gate.Parts()[i]->LocalPosition(), start[i]) << i;
    }
    // And it breaks the same way again.
    Hit(0.31f);
    EXPECT_EQ(gate.CrushState(), GateCrushState::Normal);
    EXPECT_EQ(gate.PartsDown(), 1);
}

// A gate configured where a parameter of the same owner was left behind (a gate of an earlier
// level that lived at the same address) takes its own health, not the old one.
TEST_F(Gates, AReconfiguredGateTakesItsOwnHealthOverALeftoverParameter) {
    GateView& gate = Gate();
    const float configured = Max();
    ASSERT_GT(configured, 0.0f);
    auto& params = Get<GameParamFactory>();
    params.GetParam(&gate, GameParamType::Health)->SetValue(configured / 3, false);
    ASSERT_EQ(Max(), configured / 3);
    Get<LevelSystem>().RestartLevel();
    ASSERT_EQ(&Get<GateView>(), &gate);
    EXPECT_EQ(Max(), configured);
    EXPECT_EQ(gate.Health(), configured);
}

TEST(GatesDump, TheStateDumpListsTheGates) {
    testing_support::TempDir tmp;
    Game game({STACKADE_DATA_DIR, tmp / "prefs.json", {}});
    ASSERT_TRUE(game.Start());
    game.Frame(engine::Time::FixedStep);
    auto* gate = game.Installer()->Container().Resolve<GateView>();
    ASSERT_NE(gate, nullptr);
    gate->TakeDamage(DamageData(100, false));
    const nlohmann::json gates = game.Dump()["gates"];
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0]["id"], gate->ID());
    EXPECT_EQ(gates[0]["health"], 200.0f);
    EXPECT_EQ(gates[0]["stage"], "Normal");
    EXPECT_EQ(gates[0]["pieces_down"], 1);
    EXPECT_EQ(gates[0]["alive"], true);
    gate->TakeDamage(DamageData(1000, false));  // far past what is left
    const nlohmann::json broken = game.Dump()["gates"][0];
    EXPECT_EQ(broken["health"], 0.0f);
    EXPECT_EQ(broken["alive"], false);
}

}  // namespace units_test
