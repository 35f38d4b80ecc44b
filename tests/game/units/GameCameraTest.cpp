// The camera: the follow rig, the tutorial look and the camera-point flight, each with the
// input switched off for the flight and the follow and input back after it.
#include "PlayerScene.h"

#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/units/CameraLook.h"

namespace units_test {

// Adds a target to look at and a record of the CameraMoved signals: how many came, and where the
// rig was at the last one.
class GameCameraScene : public PlayerScene {
protected:
    GameCameraScene() {
        Seconds(1.0f);  // the rig settles behind the landed player
        // Subscribed after the settling second, so the count starts at zero for the case itself.
        moved = Camera().CameraMoved.Subscribe([this] {
            ++movedCount;
            // Taken inside the signal because the rig may follow the player again straight
            // afterwards, and a later reading would give another position.
            rigWhenMoved = RigPosition();
        });
        engine::GameObject* o = runtime.GetScene().Create("LookTarget");
        o->GetTransform().SetPosition({20, 12, 30});
        o->GetTransform().SetEulerAngles({40, 120, 0});
        target = &o->GetTransform();
    }
    GameCamera& Camera() { return Get<GameCamera>(); }
    VirtualCamera& Rig() { return *Camera().GetVirtualCamera(); }
    Vec3 RigPosition() { return Rig().GetTransform().Position(); }
    Vec3 RigEuler() { return Rig().GetTransform().EulerAngles(); }
    const CameraMoveConfig& Tutorial() { return Get<GameBalanceConfigs>().DefaultBalance().TutorialCameraMoveConfig; }
    const CameraMoveConfig& Flight() { return Get<GameBalanceConfigs>().DefaultBalance().CameraMoveConfig; }
    bool InputOn() { return !Get<PlayerInputSystem>().IsBlocked(); }
    // Compares addresses, so only the player's own transform counts, not another one at the same
    // place.
    bool FollowsPlayer() { return Rig().Follow() == &Player().GetTransform(); }

    engine::Transform* target = nullptr;
    int movedCount = 0;
    Vec3 rigWhenMoved{0.0f};
    // Declared last and so destroyed first: the callback writes to the members above and must end
    // before they do.
    engine::ScopedSubscription moved;
};

TEST_F(GameCameraScene, TheRigKeepsThePlayerInTheMiddleOfTheScreenAndGlidesAfterIt) {
    const Vec2 screen = engine::Screen::Size();
    auto onScreen = [&] { return Camera().WorldToScreen(Position()); };
    EXPECT_NEAR(onScreen().x, screen.x / 2, 1.0f);
    // The height may be off by five percent of the screen, while the width is held to one pixel.
    EXPECT_NEAR(onScreen().y, screen.y / 2, 0.05f * screen.y);
    EXPECT_GT(onScreen().z, 0.0f);
    // The rendering camera shows what the rig sees.
    EXPECT_LT(glm::distance(Camera().MainCamera()->GetTransform().Position(), RigPosition()), 1e-4f);
    EXPECT_FLOAT_EQ(Camera().MainCamera()->FieldOfView(), Rig().FieldOfView());

    const Vec3 euler = RigEuler();
    Input().HoldJoystick({1, 0});
    Seconds(1.0f);
    // The wanted position minus the real one: walking towards +X, a positive x means that the rig
    // trails the player.
    const Vec3 lag = Rig().DesiredPosition() - RigPosition();
    EXPECT_GT(lag.x, 0.1f);   // damped: behind the player
    EXPECT_LT(lag.x, 2.0f);   // but close
    Input().ReleaseJoystick();
    // With the player standing still, the damping has time to close the gap to under a hundredth
    // of a unit.
    Seconds(1.5f);
    EXPECT_LT(glm::distance(Rig().DesiredPosition(), RigPosition()), 0.01f);
    EXPECT_LT(glm::distance(RigEuler(), euler), 1e-3f);  // the angle never changes while following
}

TEST_F(GameCameraScene, ATutorialLookComesBackToThePlayerWithInputAfterBothFlightsAndTheWait) {
    const Vec3 startPos = RigPosition();
    const float startFov = Rig().FieldOfView();
    const float out = Tutorial().CameraMoveTime, wait = Tutorial().BackDelay;
    // With no flight time the checks before and after the arrival would mean nothing.
    ASSERT_GT(out, 0.0f);

    // Input, follow and look-at must be off as soon as the call returns, since no frame runs
    // before the checks.
    Camera().TutorialMoveTo(target, true);
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(Rig().Follow(), nullptr);
    EXPECT_EQ(Rig().LookAt(), nullptr);

    Seconds(out + 0.05f);
    EXPECT_LT(glm::distance(RigPosition(), target->Position()), 1e-3f);
    EXPECT_LT(glm::distance(RigEuler(), target->EulerAngles()), 0.01f);
    EXPECT_FLOAT_EQ(Rig().FieldOfView(), Tutorial().CameraFOV);
    // Reaching the target does not raise CameraMoved in a tutorial look; only the return does.
    EXPECT_EQ(movedCount, 0);

    // The whole look lasts two flights and the wait. With out + 0.05 already gone, this step
    // reaches 2 * out + wait - 0.1, and the 0.2 s below ends 0.1 s past the return.
    Seconds(wait + out - 0.15f);  // 0.1 s before the end of the way back
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(FollowsPlayer());
    Seconds(0.2f);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(FollowsPlayer());
    EXPECT_EQ(Rig().LookAt(), nullptr);
    EXPECT_EQ(movedCount, 1);
    EXPECT_LT(glm::distance(rigWhenMoved, startPos), 1e-3f);
    EXPECT_FLOAT_EQ(Rig().FieldOfView(), startFov);
}

TEST_F(GameCameraScene, ALookWithoutRotationKeepsTheAngleOutAndTurnsBackToTheRememberedOne) {
    // Read before the look starts, as this is the angle the camera must remember and come back to.
    const Vec3 start = RigEuler();
    Camera().TutorialMoveTo(target, false);
    Seconds(Tutorial().CameraMoveTime + 0.05f);
    EXPECT_LT(glm::distance(RigEuler(), start), 1e-3f);
    // Turned by hand while it waits: the way back restores the remembered angle.
    Rig().GetTransform().SetEulerAngles({10, 200, 0});
    // Together with the 0.05 s already spent past the arrival, this ends 0.1 s after the way back.
    Seconds(Tutorial().BackDelay + Tutorial().CameraMoveTime + 0.05f);
    EXPECT_LT(glm::distance(RigEuler(), start), 0.01f);
    EXPECT_EQ(Camera().LastRotation(), start);
}

TEST_F(GameCameraScene, ACameraPointFlightStaysUntilAskedBackAndASecondFlightRemembersTheMidway) {
    const Vec3 home = RigPosition();
    Camera().MoveTo(target);
    Seconds(Flight().CameraMoveTime + 0.05f);
    // Unlike a tutorial look, this flight reports its arrival at the target.
    EXPECT_EQ(movedCount, 1);
    EXPECT_LT(glm::distance(RigPosition(), target->Position()), 1e-3f);
    EXPECT_FLOAT_EQ(Rig().FieldOfView(), Flight().CameraFOV);
    Seconds(3.0f);
    EXPECT_FALSE(InputOn());  // stays there

    Camera().ReturnCamera();
    // Stops halfway through the return, so that the next MoveTo starts from neither the target nor
    // the starting place.
    Seconds(Flight().CameraMoveTime / 2);
    const Vec3 midway = RigPosition();
    Camera().MoveTo(target);  // interrupts the way back
    // MoveTo stores the rig's present position as the one to return to, which replaces the
    // original place behind the player.
    EXPECT_EQ(Camera().LastPosition(), midway);
    Seconds(Flight().CameraMoveTime + 0.05f);
    Camera().ReturnCamera();
    Seconds(Flight().CameraMoveTime + 0.05f);
    EXPECT_LT(glm::distance(rigWhenMoved, midway), 1e-3f);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(FollowsPlayer());
    // One signal for the first flight, none for the cut return, one for the second flight and one
    // for the last return.
    EXPECT_EQ(movedCount, 3);  // the interrupted return never reports
    // The last return ended at the midway position; following the player is what brings the rig
    // the rest of the way.
    Seconds(2.0f);
    EXPECT_LT(glm::distance(RigPosition(), home), 0.01f);  // the rig glides back behind the player
}

TEST_F(GameCameraScene, ACameraLookLaunchesATutorialLookAtItsTarget) {
    engine::GameObject* o = runtime.GetScene().Create("Look");
    auto* look = o->AddComponent<CameraLook>();
    look->Construct(installer.Container());
    look->Launch();  // no target: nothing
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Camera().IsMoving());
    look->SetTarget(target);
    look->Launch();
    EXPECT_FALSE(InputOn());
    Seconds(Tutorial().CameraMoveTime + 0.05f);
    EXPECT_LT(glm::distance(RigEuler(), target->EulerAngles()), 0.01f);  // with rotation
}

}  // namespace units_test
