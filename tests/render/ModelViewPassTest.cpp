// The 3D preview of an interface rectangle: the model below a ModelView is drawn into the
// rectangle (not into the world), from the view's turn, over its backdrop colour.
#include <gtest/gtest.h>

#include "engine/ui/ModelView.h"
#include "render/DemoScene.h"
#include "render/Gl.h"
#include "render/ModelViewPass.h"
#include "render/RenderTestSupport.h"

using namespace rendertest;

namespace {

bool Reddish(const Rgb& c) { return c.r > 120 && c.g < 80 && c.b < 80; }
bool Bluish(const Rgb& c) { return c.b > 120 && c.r < 80 && c.g < 110; }
bool Greenish(const Rgb& c) { return c.g > c.r + 25 && c.g > c.b + 40; }

// The world: ground only, seen from above. The interface: a 600 x 600 unit preview in the
// middle of the screen (300 x 300 pixels at this half scale), whose model is a red block on
// the left of a blue one, seen from behind (yaw 0: looking along +Z).
class ModelViewPassTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        camera = MakeCamera(scene, {0, 12, -4}, 70, 50);
        GameObject* hud = MakeScreenCanvas(scene, "HUD")->Owner();
        GameObject* o = hud->CreateChild("Preview");
        AddRect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
        view = o->AddComponent<ModelView>();
        view->SetBackColor({0.1f, 0.1f, 0.3f, 1});
        view->SetTarget({0, 0.5f, 0});
        view->SetFitRadius(1.2f);
        view->SetPitch(0);
        GameObject* model = o->CreateChild("Model");
        AddShape(model, Shape::Box, {0.8f, 1, 1}, {-0.45f, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
        AddShape(model, Shape::Box, {0.8f, 1, 1}, {0.45f, 0.5f, 0}, {0.1f, 0.1f, 0.9f, 1});
    }
    Vec2 Centre() { return view->GetRect()->WorldRect().Center(); }

    Camera* camera = nullptr;
    ModelView* view = nullptr;
};

}  // namespace

TEST_F(ModelViewPassTest, DrawsTheModelInsideTheRectangleOverItsBackdropAndNotInTheWorld) {
    Picture p = Draw(*camera);
    const Vec2 c = Centre();
    EXPECT_TRUE(Reddish(p.At(c + Vec2(-40, 0)))) << p.At(c + Vec2(-40, 0));
    EXPECT_TRUE(Bluish(p.At(c + Vec2(40, 0)))) << p.At(c + Vec2(40, 0));
    const Rgb corner = p.At(c + Vec2(-140, 140));
    EXPECT_LT(corner.DistanceTo({26, 26, 77}), 12) << corner;
    EXPECT_TRUE(Greenish(p.At(c + Vec2(-200, 0)))) << "the world beside the preview";
    EXPECT_EQ(renderer->LastFrame().shapeRenderers, 0);  // the world pass leaves the model alone
    EXPECT_EQ(renderer->ModelViews().LastFrame().views, 1);
    EXPECT_EQ(renderer->ModelViews().LastFrame().shapes, 2);
    EXPECT_EQ(render::TakeGlErrors(), "");
}

TEST_F(ModelViewPassTest, TheViewsTurnShowsTheModelFromTheOtherSide) {
    view->SetYaw(180);  // from the front: the red block is now on the right
    Picture p = Draw(*camera);
    const Vec2 c = Centre();
    EXPECT_TRUE(Bluish(p.At(c + Vec2(-40, 0)))) << p.At(c + Vec2(-40, 0));
    EXPECT_TRUE(Reddish(p.At(c + Vec2(40, 0)))) << p.At(c + Vec2(40, 0));
}

TEST_F(ModelViewPassTest, AHiddenOrClearViewDrawsNothingAndAHiddenPartIsLeftOut) {
    view->SetColor({1, 1, 1, 0});
    Picture clear = Draw(*camera);
    EXPECT_TRUE(Greenish(clear.At(Centre()))) << clear.At(Centre());
    EXPECT_EQ(renderer->ModelViews().LastFrame().views, 0);

    view->SetColor({1, 1, 1, 1});
    view->Owner()->Find("Model")->GetComponents<ShapeRenderer>()[0]->SetVisible(false);
    Picture one = Draw(*camera);
    EXPECT_FALSE(Reddish(one.At(Centre() + Vec2(-40, 0)))) << one.At(Centre() + Vec2(-40, 0));
    EXPECT_EQ(renderer->ModelViews().LastFrame().shapes, 1);

    view->Owner()->SetActive(false);
    Picture off = Draw(*camera);
    EXPECT_TRUE(Greenish(off.At(Centre())));
    EXPECT_EQ(renderer->ModelViews().TextureOf(*view), 0u);
}

TEST(ModelViewPass, PictureSizeFollowsTheScreenUpToItsCap) {
    const struct {
        Vec2 size;
        float scale;
        Vec2 pixels;
    } cases[] = {{{960, 560}, 0.5f, {480, 280}},
                 {{960, 560}, 3.0f, {1024, 597}},  // a dense phone screen: the longer side capped
                 {{10, 4}, 0.36f, {8, 8}},
                 {{0, 0}, 1.0f, {8, 8}}};
    for (const auto& c : cases) {
        const Vec2 px = render::ModelViewPass::PictureSize(c.size, c.scale);
        EXPECT_EQ(px, c.pixels) << c.size.x << "x" << c.size.y << " at " << c.scale << ": " << px.x << "x" << px.y;
    }
}
