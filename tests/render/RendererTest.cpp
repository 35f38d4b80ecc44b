/*
 * Draws small known scenes, reads each frame back as a Picture and judges it by the colour of
 * chosen pixels, backed by the renderer's frame counters, OpenGL errors and captured log messages.
 * A test changes the scene or the renderer's settings, calls Draw, then finds its pixels with
 * ScreenOf for world points and PixelsOf for interface elements. The colour predicates are loose
 * ranges, so lighting may shift a shade without failing a test. A Picture is a snapshot: a change
 * made after Draw shows up in the next one.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/FloatingJoystick.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "render/DemoScene.h"
#include "render/Gl.h"
#include "render/RenderTestSupport.h"

using namespace rendertest;

namespace {

bool Reddish(const Rgb& c) { return c.r > 140 && c.g < 90 && c.b < 90; }
bool Bluish(const Rgb& c) { return c.b > 140 && c.r < 100 && c.g < 140; }
// Compares the channels with each other instead of with fixed levels, so it holds for lighter and
// darker ground tiles alike.
bool Greenish(const Rgb& c) { return c.g > c.r + 25 && c.g > c.b + 40; }
bool Yellow(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 90; }
bool Magenta(const Rgb& c) { return c.r > 200 && c.g < 60 && c.b > 200; }
bool Cyan(const Rgb& c) { return c.r < 60 && c.g > 200 && c.b > 200; }
// The green window separates orange from red below and yellow above: the button's 0.55 green comes
// to about 140, the world canvas' 0.5 to about 128.
bool Orange(const Rgb& c) { return c.r > 200 && c.g > 90 && c.g < 160 && c.b < 60; }

// A small scene seen from above: the ground, a red box at the origin and a blue ball to
// its right, and a screen canvas (1080 x 1920 reference on a 540 x 960 picture: half scale).
class RendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A failed ASSERT or a skip in the base SetUp only leaves that function, so the outcome is
        // checked here before the scene is built. GoogleTest then leaves the test body out, and
        // the pointers below stay null.
        if (IsSkipped() || HasFatalFailure()) return;
        camera = MakeCamera(scene, {0, 12, -4}, 70, 50);
        box = Place(scene, "Box", {0, 0, 0});
        // A unit box centred half a metre up stands on the ground and reaches y = 1, so (0, 1, 0)
        // is the middle of its top face. The ball likewise fills y = 0 to 1 at x = 3.
        AddShape(box, Shape::Box, {1, 1, 1}, {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
        ball = Place(scene, "Ball", {3, 0, 0});
        AddShape(ball, Shape::Sphere, {1, 1, 1}, {0, 0.5f, 0}, {0.1f, 0.2f, 0.9f, 1});
        hud = MakeScreenCanvas(scene, "HUD")->Owner();
    }
    // Pixel rectangle of an interface element (its world corners are screen pixels).
    static Rect PixelsOf(Graphic* g) { return g->GetRect()->WorldRect(); }

    Camera* camera = nullptr;
    GameObject* box = nullptr;
    GameObject* ball = nullptr;
    GameObject* hud = nullptr;
};

}  // namespace

TEST_F(RendererTest, ShowsTheGroundAndEachShapeInItsColourWhereTheCameraProjectsIt) {
    Picture p = Draw(*camera);
    EXPECT_TRUE(Greenish(p.At(ScreenOf(*camera, {-4, 0, 4})))) << p.At(ScreenOf(*camera, {-4, 0, 4}));
    Rgb top = p.At(ScreenOf(*camera, {0, 1, 0}));
    EXPECT_TRUE(Reddish(top)) << top;
    EXPECT_TRUE(Bluish(p.At(ScreenOf(*camera, {3, 0.6f, 0})))) << p.At(ScreenOf(*camera, {3, 0.6f, 0}));
    // The sunlit top, not the inside of the bottom face: culling keeps the outside.
    EXPECT_GT(top.r, 190);
    EXPECT_EQ(render::TakeGlErrors(), "");
    EXPECT_EQ(renderer->LastFrame().shapeRenderers, 2);
}

// Hides one shape through its component and the other by switching its whole object off. The
// sample points are those where the box and the ball normally show, so green there means the view
// goes through to the ground.
TEST_F(RendererTest, HiddenAndInactiveShapesAreNotDrawn) {
    box->GetComponent<ShapeRenderer>()->SetVisible(false);
    ball->SetActive(false);
    Picture p = Draw(*camera);
    EXPECT_TRUE(Greenish(p.At(ScreenOf(*camera, {0, 1, 0}))));
    EXPECT_TRUE(Greenish(p.At(ScreenOf(*camera, {3, 0.6f, 0}))));
}

TEST_F(RendererTest, TallShapesCastASoftShadowOnTheGround) {
    // Size and centre change together so that the pillar still stands on the ground, from y = 0 to
    // 4. With the old centre it would be half sunk and its shadow shorter.
    box->GetComponent<ShapeRenderer>()->SetSize({1, 4, 1});
    box->GetComponent<ShapeRenderer>()->SetCenter({0, 2, 0});
    // The sunlight travels (0.5, -1, 0.35): the pillar's middle falls about (1, 0, 0.7) away.
    Vec3 shaded(1.3f, 0, 0.9f), open(-2.5f, 0, -1.5f);
    renderer->Settings().groundPattern = 0;  // tiles would differ by themselves
    Picture on = Draw(*camera);
    // The shaded point is where light passing the pillar's axis at height 2.6 lands: 2.6 x 0.5 =
    // 1.3 and 2.6 x 0.35 = 0.91. The open point lies on the side the sun comes from.
    int drop = on.At(ScreenOf(*camera, open)).Brightness() - on.At(ScreenOf(*camera, shaded)).Brightness();
    EXPECT_GT(drop, 60) << on.At(ScreenOf(*camera, shaded)) << " vs " << on.At(ScreenOf(*camera, open));
    renderer->Settings().shadows = false;
    Picture off = Draw(*camera);
    int flat = off.At(ScreenOf(*camera, open)).Brightness() - off.At(ScreenOf(*camera, shaded)).Brightness();
    EXPECT_LT(std::abs(flat), 12);
}

TEST_F(RendererTest, SomethingHighAboveAndOutOfViewLeavesNoShadowOfNothing) {
    // A wide slab 30 m up, behind the camera, whose shadow would fall round the origin.
    GameObject* high = Place(scene, "High", {-15, 30, -10.5f});
    // Light falling 30 m moves 15 m in x and 10.5 m in z, so this slab's shadow would be centred
    // on the origin and cover x and z from -3 to 3. The near point (-1.5, -1) is inside that
    // square and the far point (-4, 4) outside, so equal brightness means no shadow was cast.
    AddShape(high, Shape::Box, {6, 1, 6}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    renderer->Settings().groundPattern = 0;
    Picture p = Draw(*camera);
    // The box and the ball count as casters and the slab is left out. The wall below raises the
    // count to 3 with the slab still there.
    EXPECT_EQ(renderer->LastFrame().shadowCasters, 2);
    Rgb near = p.At(ScreenOf(*camera, {-1.5f, 0, -1})), far = p.At(ScreenOf(*camera, {-4, 0, 4}));
    EXPECT_LT(std::abs(near.Brightness() - far.Brightness()), 12) << near << " vs " << far;
    // Low and just out of view, a wall still throws its shadow in.
    GameObject* wall = Place(scene, "Wall", {-3, 0, -9});
    AddShape(wall, Shape::Box, {1, 5, 1}, {0, 2.5f, 0}, {0.5f, 0.5f, 0.5f, 1});
    Draw(*camera);
    EXPECT_EQ(renderer->LastFrame().shadowCasters, 3);
}

TEST_F(RendererTest, TextIsDrawnInsideItsLabelRectangle) {
    Text* label = AddText(hud, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {600, 160}, "Hello<br>World", 64,
                          {1, 1, 0, 1});
    Picture p = Draw(*camera);
    Rect r = PixelsOf(label);
    int inside = p.Count(static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.Max().x),
                         static_cast<int>(r.Max().y), Yellow);
    EXPECT_GT(inside, 400);
    // Two lines: yellow in both the upper and the lower half of the rectangle.
    int mid = static_cast<int>(r.Center().y);
    EXPECT_GT(p.Count(static_cast<int>(r.min.x), mid, static_cast<int>(r.Max().x), static_cast<int>(r.Max().y), Yellow), 100);
    EXPECT_GT(p.Count(static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.Max().x), mid, Yellow), 100);
    // Counting over the whole picture works because nothing else in this scene is yellow: an equal
    // count means that each yellow pixel lies in the label.
    int all = p.Count(0, 0, Width, Height, Yellow);
    EXPECT_EQ(all, inside) << "no glyph outside the label";
}

TEST_F(RendererTest, AFilledImageLeavesItsUnfilledPartEmpty) {
    Image* bar = AddImage(hud, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {400, 80}, {1, 0, 1, 1});
    bar->SetFillAmount(0.5f);
    Image* dial = AddImage(hud, "Dial", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {240, 240}, {0, 1, 1, 1});
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(Image::FillOrigin::RadialTop);
    dial->SetFillAmount(0.5f);  // clockwise from the top: the right half
    Picture p = Draw(*camera);
    Rect b = PixelsOf(bar), d = PixelsOf(dial);
    // Takes a point as fractions of a rectangle. The bar is 200 pixels wide and filled up to
    // fraction 0.5, so 0.45 and 0.55 test it 10 pixels to either side of the edge.
    auto at = [&](const Rect& r, float fx, float fy) { return p.At(r.min + r.size * Vec2(fx, fy)); };
    EXPECT_TRUE(Magenta(at(b, 0.1f, 0.5f)));
    EXPECT_TRUE(Magenta(at(b, 0.45f, 0.5f)));
    EXPECT_FALSE(Magenta(at(b, 0.55f, 0.5f)));
    EXPECT_FALSE(Magenta(at(b, 0.9f, 0.5f)));
    EXPECT_TRUE(Cyan(at(d, 0.75f, 0.5f)));
    EXPECT_TRUE(Cyan(at(d, 0.95f, 0.05f))) << "the fill reaches the corners";
    EXPECT_FALSE(Cyan(at(d, 0.25f, 0.5f)));
    EXPECT_FALSE(Cyan(at(d, 0.05f, 0.95f)));
}

TEST_F(RendererTest, AButtonWithoutSpriteFileIsARoundedPanelUnderItsLabel) {
    Image* img = AddImage(hud, "Play", {0.5f, 0}, {0.5f, 0}, {0, 120}, {500, 140}, {0.95f, 0.55f, 0.1f, 1}, "ButtonOrange");
    img->Owner()->AddComponent<Button>();
    Text* label = AddText(img->Owner(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 120}, "PLAY", 60, {1, 1, 1, 1});
    Picture p = Draw(*camera);
    Rect r = PixelsOf(img);
    EXPECT_TRUE(Orange(p.At(r.min + Vec2(30, r.size.y * 0.5f))));
    EXPECT_TRUE(Greenish(p.At(r.min + Vec2(1, 1)))) << "a rounded corner shows the ground below";
    Rect t = PixelsOf(label);
    auto white = [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    EXPECT_GT(p.Count(static_cast<int>(t.min.x), static_cast<int>(t.min.y), static_cast<int>(t.Max().x),
                      static_cast<int>(t.Max().y), white),
              300);
}

TEST_F(RendererTest, IconsComeFromPngFilesOrArePlaceholdersAndNeverStopTheFrame) {
    auto folder = std::filesystem::temp_directory_path() / ("stackade-icons-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> cyan(8 * 8 * 4);
    for (std::size_t i = 0; i < cyan.size(); i += 4) cyan[i] = 0, cyan[i + 1] = cyan[i + 2] = cyan[i + 3] = 255;
    ASSERT_TRUE(stbi_write_png((folder / "Star.png").c_str(), 8, 8, 4, cyan.data(), 32));
    std::ofstream(folder / "Broken.png") << "not a png";
    renderer->Sprites().SetFolder(folder.string());
    // The images are tinted white, so the blue or magenta seen in a tile is the placeholder's own
    // colour and the cyan is the file's.
    renderer->Sprites().SetPlaceholderColor("Nope", {1, 0, 1, 1});
    renderer->Sprites().SetPlaceholderColor("Broken", {0.1f, 0.2f, 0.9f, 1});
    renderer->Sprites().SetPlaceholderColor("../../etc/passwd", {0.1f, 0.2f, 0.9f, 1});

    Image* star = AddImage(hud, "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {160, 160}, {1, 1, 1, 1}, "Star");
    Image* broken = AddImage(hud, "Broken", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}, {1, 1, 1, 1}, "Broken");
    Image* escape = AddImage(hud, "Escape", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {160, 160}, {1, 1, 1, 1},
                             "../../etc/passwd");
    Text* inline_ = AddText(hud, "Price", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {400, 120}, "<sprite name=Nope>", 100,
                            {1, 1, 1, 1});
    LogCapture log;
    Picture p = Draw(*camera);
    Draw(*camera);  // a second frame reports nothing again
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(Cyan(p.At(PixelsOf(star).Center()))) << p.At(PixelsOf(star).Center());
    // Placeholders: a tile in the name's colour with its first letter.
    EXPECT_TRUE(Bluish(p.At(PixelsOf(broken).min + Vec2(12, 12)))) << p.At(PixelsOf(broken).min + Vec2(12, 12));
    EXPECT_TRUE(Bluish(p.At(PixelsOf(escape).min + Vec2(12, 12))));
    EXPECT_GT(p.Count(static_cast<int>(PixelsOf(inline_).min.x), static_cast<int>(PixelsOf(inline_).min.y),
                      static_cast<int>(PixelsOf(inline_).Max().x), static_cast<int>(PixelsOf(inline_).Max().y), Magenta),
              200);
    // One warning each for the unreadable file and for the name that leads out of the folder. The
    // absent Nope.png is passed over in silence, and the second frame adds nothing.
    EXPECT_EQ(log.Count(Log::Level::Warning), 2) << log.Text();
    EXPECT_TRUE(log.Contains("Broken.png"));
    EXPECT_TRUE(log.Contains("../../etc/passwd"));
}

TEST_F(RendererTest, WorldCanvasesFaceTheCameraAndHideBehindShapes) {
    // Turned a quarter round, the canvas' plane holds the camera: seen exactly edge-on.
    Canvas* label = MakeWorldCanvas(scene, "Label", {0, 2.5f, 2.5f}, {100, 100});
    label->GetTransform().SetLocalEulerAngles({0, 90, 0});
    AddImage(label->Owner(), "Square", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 0.5f, 0, 1});
    Vec2 at = ScreenOf(*camera, {0, 2.5f, 2.5f});
    // Counts orange in a 40 x 40 window round the canvas' centre. Upper bounds are excluded, so a
    // completely covered window gives exactly 1600.
    auto around = [&](const Picture& p) {
        return p.Count(static_cast<int>(at.x) - 20, static_cast<int>(at.y) - 20, static_cast<int>(at.x) + 20,
                       static_cast<int>(at.y) + 20, Orange);
    };
    Picture facing = Draw(*camera);
    EXPECT_EQ(around(facing), 1600) << "a square metre, facing the camera";
    renderer->Settings().billboardWorldCanvases = false;
    EXPECT_LT(around(Draw(*camera)), 80);
    // Behind a wall standing between it and the camera it does not show.
    renderer->Settings().billboardWorldCanvases = true;
    GameObject* wall = Place(scene, "Wall", {0, 0, 0.8f});
    // The wall fills y = 0 to 6. The sight line from the camera at (0, 12, -4) to the canvas at
    // (0, 2.5, 2.5) crosses z = 0.8 at a height of about 5, so the wall covers it.
    AddShape(wall, Shape::Box, {4, 6, 0.3f}, {0, 3, 0}, {0.8f, 0.8f, 0.8f, 1});
    EXPECT_EQ(around(Draw(*camera)), 0);
}

TEST_F(RendererTest, ParticlesAndTrailsShowWhereTheyAre) {
    GameObject* fx = Place(scene, "Fx", {-3, 1, -1});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->shape = ParticleSystem::ShapeType::Sphere;
    ps->radius = 0;
    ps->startSize = 1.2f;
    ps->startColor = {1, 1, 1, 1};
    ps->Emit(5);
    GameObject* shot = Place(scene, "Shot", {2, 0.5f, -2});
    auto* trail = shot->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = {1, 0, 1, 1};
    trail->minVertexDistance = 0.1f;
    // Moves the shot from x = 2 to 4 in steps of 0.5, well over the 0.1 vertex distance, and ticks
    // after each move so that the trail can pick up the new position. The sample at x = 3 is the
    // middle of this path.
    for (int i = 0; i <= 4; ++i) {
        shot->GetTransform().SetLocalPosition({2 + 0.5f * i, 0.5f, -2});
        trail->Tick(0.01f);
    }
    Picture p = Draw(*camera);
    Rgb puff = p.At(ScreenOf(*camera, {-3, 1, -1}));
    EXPECT_GT(puff.Brightness(), 600) << puff;
    EXPECT_TRUE(Magenta(p.At(ScreenOf(*camera, {3, 0.5f, -2})))) << p.At(ScreenOf(*camera, {3, 0.5f, -2}));
    EXPECT_EQ(renderer->LastFrame().particles, 5);
}

TEST_F(RendererTest, TheJoystickIsDrawnWhereThePressBeganOnlyWhilePressed) {
    FloatingJoystick stick(120);
    Vec2 press(140, Height - 700);  // screen pixels, y up
    Vec2 onScreen = press;
    // Drawn before Press: this frame is the baseline that the held one is compared with at the
    // same pixels.
    Picture idle = Draw(*camera, &stick);
    stick.Press(press);
    stick.Drag(press + Vec2(60, 0));
    Picture held = Draw(*camera, &stick);
    Vec2 knob = stick.Knob();
    EXPECT_GT(held.At(knob).Brightness(), 690) << held.At(knob);
    EXPECT_LT(idle.At(knob).Brightness(), 600);
    // The base is a darker disc around the press point: between the knob and the rim.
    Vec2 inBase = onScreen + Vec2(-80, 0);
    EXPECT_LT(held.At(inBase).Brightness(), idle.At(inBase).Brightness() - 30);
}

TEST_F(RendererTest, DrawingChangesNothingInTheScene) {
    Camera* c = BuildDemoScene(scene, *renderer);
    // Settles the canvases before the versions are recorded, so that layout work done here does
    // not count as a change made by drawing.
    Canvas::UpdateAll(scene);
    std::vector<std::pair<GameObject*, unsigned>> versions;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        versions.push_back({o, o->GetTransform().Version()});
        for (GameObject* ch : o->Children()) collect(ch);
    };
    for (GameObject* r : scene.Roots()) collect(r);
    for (int i = 0; i < 3; ++i) {
        Time::BeginFrame(1.0f / 60);
        Draw(*c);
    }
    for (auto& [o, v] : versions) EXPECT_EQ(o->GetTransform().Version(), v) << o->Path();
}

TEST_F(RendererTest, AnEmptySceneOrAZeroViewportIsHarmless) {
    Scene empty;
    // The renderer is called directly here, not through the fixture's Draw, so the target is bound
    // first and its pixels are read back by hand.
    target->Bind();
    renderer->Draw(empty, *camera, {0, 0});
    // Coming after the zero-sized draw, this normal frame also shows that the renderer is still
    // usable. The green expected below is the ground, which needs no object in the scene.
    renderer->Draw(empty, *camera, {Width, Height});
    Picture p(Width, Height, target->ReadPixels());
    EXPECT_TRUE(Greenish(p.At(Width / 2, Height / 2)));
    EXPECT_EQ(render::TakeGlErrors(), "");
}

TEST_F(RendererTest, WithoutItsFontFileTheFrameStillDrawsAndSaysWhy) {
    // The old renderer is destroyed before its replacement is made, and the capture starts before
    // Init because the missing font is reported there.
    renderer.reset();
    LogCapture log;
    renderer = std::make_unique<render::Renderer>();
    ASSERT_TRUE(renderer->Init("/nonexistent-data", "/nonexistent-fonts"));
    EXPECT_TRUE(log.Contains("/nonexistent-fonts/DejaVuSans-Bold.json")) << log.Text();
    AddText(hud, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}, "No font <sprite name=Soft>", 50, {1, 1, 0, 1});
    Picture p = Draw(*camera);
    EXPECT_TRUE(Reddish(p.At(ScreenOf(*camera, {0, 1, 0}))));
    EXPECT_EQ(render::TakeGlErrors(), "");
}

TEST_F(RendererTest, AWorldDrawnAtHalfResolutionIsStretchedOverTheWindowUnderAFullResolutionInterface) {
    Image* panel = AddImage(hud, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {301, 81}, {1, 0, 1, 1});
    renderer->Settings().resolutionScale = 0.5f;
    Picture p = Draw(*camera);
    EXPECT_FLOAT_EQ(renderer->LastFrame().resolutionScale, 0.5f);
    EXPECT_EQ(renderer->LastFrame().shadowMapSize, 512);  // the map shrinks with the world
    EXPECT_TRUE(Greenish(p.At(ScreenOf(*camera, {-4, 0, 4})))) << p.At(ScreenOf(*camera, {-4, 0, 4}));
    EXPECT_TRUE(Reddish(p.At(ScreenOf(*camera, {0, 1, 0})))) << p.At(ScreenOf(*camera, {0, 1, 0}));
    EXPECT_TRUE(Bluish(p.At(ScreenOf(*camera, {3, 0.6f, 0})))) << p.At(ScreenOf(*camera, {3, 0.6f, 0}));
    // The panel's edge is sharp to the pixel: one pixel inside it is all magenta, one
    // outside none of it.
    Rect r = PixelsOf(panel);
    int y = static_cast<int>(r.min.y + r.size.y * 0.5f);
    // The panel's 301 units are 150.5 pixels, so its left edge falls at 270 - 75.25 = 194.75,
    // rounded to 195. Pixel 196 must then be magenta and 193 must not. An interface drawn at half
    // size and stretched would smear this edge.
    int left = static_cast<int>(std::lround(r.min.x));
    EXPECT_TRUE(Magenta(p.At(left + 1, y))) << p.At(left + 1, y);
    EXPECT_FALSE(Magenta(p.At(left - 2, y))) << p.At(left - 2, y);
    EXPECT_EQ(render::TakeGlErrors(), "");

    // Back to full resolution: the full map again.
    renderer->Settings().resolutionScale = 1.0f;
    Draw(*camera);
    EXPECT_FLOAT_EQ(renderer->LastFrame().resolutionScale, 1.0f);
    EXPECT_EQ(renderer->LastFrame().shadowMapSize, 1024);
}
