// Steering the player: landing, the walk blend, full speed only, walls, windows.
#include "PlayerScene.h"

#include "engine/math/Math.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowsSystem.h"

namespace units_test {

using PlayerMovement = PlayerScene;

TEST_F(PlayerMovement, ALevelLoadFreezesThePlayerUntilTheHelicopterLandsItAtTheSpawnPoint) {
    Get<LevelSystem>().LoadLevel(1);
    EXPECT_EQ(Player().State(), UnitState::Waiting);
    EXPECT_TRUE(Get<PlayerInputSystem>().IsBlocked());
    EXPECT_TRUE(Player().Body()->IsKinematic());
    Seconds(1.0f);  // flown in by the helicopter
    EXPECT_TRUE(Get<PlayerInputSystem>().IsBlocked());
    EXPECT_TRUE(Player().Body()->IsKinematic());
    Seconds(3.1f);
    EXPECT_FALSE(Get<PlayerInputSystem>().IsBlocked());
    EXPECT_FALSE(Player().Body()->IsKinematic());
    Seconds(0.5f);
    EXPECT_LT(glm::distance(Position(), SpawnPoint()), 1e-3f);
    EXPECT_FLOAT_EQ(WalkBlend(), 0.0f);  // the waiting pose is gone
}

TEST_F(PlayerMovement, ReleasingStopsTheBodyAtOnceWhileTheWalkBlendsOut) {
    const float speed = Param(GameParamType::PlayerSpeed);
    Input().HoldJoystick({1, 0});
    Frames(2);
    EXPECT_GT(Velocity().x, 0.0f);
    EXPECT_LT(Velocity().x, 0.5f * speed);  // accelerating with the blend
    Seconds(0.4f);
    EXPECT_NEAR(Velocity().x, speed, 1e-4f);
    EXPECT_NEAR(Player().GetTransform().EulerAngles().y, 90.0f, 0.01f);  // faces +X

    Input().ReleaseJoystick();
    Frames(1);
    EXPECT_EQ(Velocity(), Vec3(0.0f));
    Seconds(0.15f);
    EXPECT_NEAR(WalkBlend(), 0.5f, 0.07f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(WalkBlend(), 0.0f);
    EXPECT_NEAR(Player().GetTransform().EulerAngles().y, 90.0f, 0.01f);  // keeps facing its way
    EXPECT_NE(Player().State(), UnitState::Moving);  // steering never changes the state
}

// A finger lifted and put down again within one frame keeps steering; a tap within one
// frame leaves the player standing.
TEST_F(PlayerMovement, ALiftAndRetouchInOneFrameKeepsSteering) {
    Input().HoldJoystick({1, 0});
    Seconds(0.5f);
    Input().ReleaseJoystick();
    Input().HoldJoystick({0, 1});
    Seconds(0.5f);
    EXPECT_GT(Velocity().z, 0.0f);

    Input().ReleaseJoystick();
    Frames(1);
    Input().HoldJoystick({1, 0});
    Input().ReleaseJoystick();
    Frames(1);
    EXPECT_EQ(Velocity(), Vec3(0.0f));
}

TEST_F(PlayerMovement, AnyTiltMovesAtFullSpeed) {
    const float speed = Param(GameParamType::PlayerSpeed);
    for (float tilt : {0.3f, 1.0f}) {
        Input().HoldJoystick({0, tilt});
        Seconds(0.5f);
        EXPECT_NEAR(Velocity().z, speed, 1e-3f) << "tilt " << tilt;
        EXPECT_NEAR(glm::length(Get<PlayerInputSystem>().InputCurrent()), tilt, 0.01f);
        Input().ReleaseJoystick();
        Seconds(0.5f);
    }
    // Code that moves the player itself may push up to twice as fast, never more.
    Get<PlayerInputSystem>().InputOff();
    Player().MoveUnit({0, 3});
    Seconds(0.5f);
    Player().MoveUnit({0, 3});
    EXPECT_NEAR(Velocity().z, 2.0f * speed, 1e-3f);
}

TEST_F(PlayerMovement, WallsStopThePlayerAndItSlidesAlongThem) {
    // The south wall's inner face is at z = -19.7; the body's radius is 0.4.
    Player().SetPosition({0, 0, -17});
    Input().HoldJoystick({0, -1});
    Seconds(2.0f);
    EXPECT_NEAR(Position().z, -19.3f, 0.05f);
    Input().HoldJoystick({1, -1});
    Seconds(1.0f);
    EXPECT_GT(Position().x, 2.0f);
    EXPECT_NEAR(Position().z, -19.3f, 0.05f);
}

TEST_F(PlayerMovement, AnOpenWindowStopsThePlayerAndKeepsTheJoystickAway) {
    Input().HoldJoystick({0, 1});
    Seconds(0.5f);
    ASSERT_GT(Velocity().z, 0.0f);
    ASSERT_NE(Get<WindowsSystem>().OpenWindow<MainWindow>(), nullptr);
    Frames(1);
    EXPECT_EQ(Velocity(), Vec3(0.0f));
    const Vec3 held = Position();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(WalkBlend(), 0.0f);
    EXPECT_LT(glm::distance(Position(), held), 1e-4f);

    Get<WindowsSystem>().CloseWindow<MainWindow>();
    Seconds(0.5f);
    EXPECT_GT(Velocity().z, 0.0f);  // the finger never left the stick
}

TEST_F(PlayerMovement, TheDumpReportsWhereThePlayerIs) {
    Player().SetPosition({3, 0, 4});
    auto d = Player().Dump();
    EXPECT_EQ(d["pos"], (nlohmann::json{3.0, 0.0, 4.0}));
    EXPECT_EQ(d["health"], 100);
    EXPECT_EQ(d["alive"], true);
    EXPECT_EQ(d["items"], nlohmann::json::object());
}

}  // namespace units_test

namespace units_test {

TEST_F(PlayerMovement, ThePlayerTicksRightAfterTheInputAndIsTheItemSystemsPlayer) {
    const auto& list = installer.TickList();
    auto input = std::find(list.begin(), list.end(), static_cast<ITickableSystem*>(&Get<PlayerInputSystem>()));
    ASSERT_NE(input, list.end());
    ASSERT_NE(input + 1, list.end());
    EXPECT_EQ(*(input + 1), static_cast<ITickableSystem*>(&Player()));
    EXPECT_EQ(std::count(list.begin(), list.end(), static_cast<ITickableSystem*>(&Player())), 1);
    EXPECT_EQ(Get<CollectableItemsFactory>().Player(), static_cast<IPlayerStorage*>(&Player()));
}

}  // namespace units_test
