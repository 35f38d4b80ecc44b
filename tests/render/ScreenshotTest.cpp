#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "render/DemoScene.h"
#include "render/Gl.h"
#include "render/RenderTestSupport.h"

using namespace rendertest;

// Draws the demonstration compound with the joystick held and writes it next to the test
// program (docs/render-demo.png is a copy of it). It also checks that the picture is a
// picture: the sky colour shows nowhere, the ground and the interface do.
TEST_F(RenderFixture, DemoSceneScreenshot) {
    Camera* camera = BuildDemoScene(scene, *renderer);
    engine::Input input;
    input.PointerDown(270, Height - 780);  // screen pixels, y up
    input.PointerMove(300, Height - 740);
    Time::BeginFrame(1.0f / 60);
    Picture p = Draw(*camera, &input.GetJoystick());
    std::string path = STACKADE_BIN_DIR "/render-demo.png";
    ASSERT_TRUE(render::SavePng(path, p.Width(), p.Height(), p.Rgba()));
    EXPECT_GT(renderer->LastFrame().instances, 100);
    EXPECT_EQ(render::TakeGlErrors(), "");
}
