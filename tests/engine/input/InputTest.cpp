#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {
void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}
}  // namespace

TEST(FloatingJoystick, PressSetsCentreDragSteersReleaseStops) {
    FloatingJoystick stick(100.0f, 0.2f);
    stick.SetArea({0, 0}, {1080, 1420});     // the lower part of a phone screen (y up)
    EXPECT_FALSE(stick.Press({540, 1800}));  // above the area: not taken
    EXPECT_FALSE(stick.IsPressed());

    ASSERT_TRUE(stick.Press({300, 500}));
    ExpectVec(stick.Centre(), {300, 500});
    ExpectVec(stick.Direction(), {0, 0});

    struct Case {
        Vec2 finger;
        Vec2 direction;
        Vec2 knob;
    };
    const Case cases[] = {
        {{350, 500}, {0.5f, 0}, {350, 500}},         // half way right
        {{300, 550}, {0, 0.5f}, {300, 550}},         // up the screen is +y
        {{300, 200}, {0, -1}, {300, 400}},           // far down: clamped to length 1
        {{600, 800}, {0.70710677f, 0.70710677f}, {370.71068f, 570.71068f}},
        {{315, 500}, {0, 0}, {315, 500}},            // inside the dead zone (0.15 < 0.2)
        {{325, 500}, {0.25f, 0}, {325, 500}},        // just outside: not rescaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        stick.Drag(c.finger);
        ExpectVec(stick.Direction(), c.direction);
        ExpectVec(stick.Knob(), c.knob);
        EXPECT_FLOAT_EQ(stick.Horizontal(), stick.Direction().x);
        EXPECT_FLOAT_EQ(stick.Vertical(), stick.Direction().y);
    }
    EXPECT_LE(glm::length(stick.Direction()), 1.0f);

    stick.Release();
    EXPECT_FALSE(stick.IsPressed());
    ExpectVec(stick.Direction(), {0, 0});
    stick.Drag({500, 500});  // moves without a press do nothing
    ExpectVec(stick.Direction(), {0, 0});

    stick.Press({700, 900});  // a new press moves the centre
    ExpectVec(stick.Centre(), {700, 900});
    stick.SetEnabled(false);  // switched off mid-drag: lets go
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_FALSE(stick.Press({700, 900}));
}

TEST(Input, PointerAndKeyEdgesLastOneFrame) {
    Input in;
    in.PointerDown(10, 20);
    in.KeyDown(Key::S);
    in.KeyDown(Key::S);  // auto-repeat: not a second press
    EXPECT_TRUE(in.GetPointer().WasPressed());
    EXPECT_TRUE(in.GetPointer().IsHeld());
    EXPECT_TRUE(in.GetKeyboard().WasPressed("S"));
    in.EndFrame();
    EXPECT_FALSE(in.GetPointer().WasPressed());
    EXPECT_TRUE(in.GetPointer().IsHeld());
    EXPECT_FALSE(in.GetKeyboard().WasPressed(Key::S));
    EXPECT_TRUE(in.GetKeyboard().IsHeld(Key::S));
    in.KeyDown(Key::S);
    EXPECT_FALSE(in.GetKeyboard().WasPressed(Key::S));
    in.PointerUp(30, 40);
    in.KeyUp(Key::S);
    EXPECT_TRUE(in.GetPointer().WasReleased());
    EXPECT_TRUE(in.GetKeyboard().WasReleased(Key::S));
    ExpectVec(in.GetPointer().Position(), {30, 40});
    in.EndFrame();

    // A tap or a key stroke inside one frame still counts as pressed this frame.
    in.PointerDown(5, 5);
    in.PointerUp(5, 5);
    EXPECT_TRUE(in.GetPointer().WasPressed());
    EXPECT_TRUE(in.GetPointer().WasReleased());
    EXPECT_FALSE(in.GetPointer().IsHeld());
    EXPECT_TRUE(in.KeyDown("F11"));
    EXPECT_TRUE(in.KeyUp("F11"));
    EXPECT_TRUE(in.GetKeyboard().WasPressed(Key::F11));
    EXPECT_FALSE(in.KeyDown("NoSuchKey"));
}

TEST(Input, KeyNamesReadBothWays) {
    for (std::size_t i = 1; i < KeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {{"s", Key::S},         {"KeyS", Key::S},       {"ArrowLeft", Key::Left}, {" ", Key::Space},
                          {"Digit1", Key::Digit1}, {"esc", Key::Escape}, {"", Key::Unknown},       {"Keys", Key::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

TEST(Input, KeysSteerUnlessTheJoystickIsPressed) {
    Input in;
    in.GetJoystick().SetRadius(50);
    in.KeyDown(Key::W);
    in.KeyDown(Key::Right);
    ExpectVec(in.MoveDirection(), {0.70710677f, 0.70710677f});
    EXPECT_TRUE(in.IsSteering());
    in.KeyDown(Key::S);  // up and down cancel out
    ExpectVec(in.MoveDirection(), {1, 0});

    in.PointerDown(100, 100);
    in.PointerMove(100, 50);  // the joystick wins while pressed (down the screen)
    ExpectVec(in.MoveDirection(), {0, -1});
    in.PointerUp(100, 50);
    ExpectVec(in.MoveDirection(), {1, 0});

    in.SetKeysSteer(false);
    ExpectVec(in.MoveDirection(), {0, 0});
    EXPECT_FALSE(in.IsSteering());
}

TEST(Input, ScriptedSteeringGoesThroughThePointer) {
    Input in;
    in.GetJoystick().SetArea({0, 0}, {200, 400});
    in.GetJoystick().SetRadius(40);
    in.HoldJoystick({0, 1});
    EXPECT_TRUE(in.GetPointer().WasPressed());  // the game sees a press as from a finger
    ExpectVec(in.GetJoystick().Centre(), {100, 200});
    ExpectVec(in.MoveDirection(), {0, 1});
    in.EndFrame();
    in.HoldJoystick({-0.5f, 0});
    EXPECT_FALSE(in.GetPointer().WasPressed());
    ExpectVec(in.MoveDirection(), {-0.5f, 0});
    in.ReleaseJoystick();
    EXPECT_TRUE(in.GetPointer().WasReleased());
    ExpectVec(in.MoveDirection(), {0, 0});
}
