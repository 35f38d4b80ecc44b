/*
 * Checks what a draw list takes from a scene: each test sets up real components, builds the list
 * and reads the shapes, particles or trails it then holds. The contents describe the scene as it
 * was at the last Build, so a change shows only after building again. Walking poses are carried
 * from one Build to the next and advance by the time passed in, which is why those tests build
 * many times in a row. Drawn positions are read by sending points of the unit shape through the
 * item's placement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "render/DrawList.h"
#include "render/LookPalette.h"

using namespace engine;
using render::DrawList;
using render::LookPalette;
using render::MeshKind;
using render::ShapeItem;

namespace {

// Colour and look are left at their defaults, which draw as plain white. The returned component
// lets a test change one property in the same statement.
ShapeRenderer* AddShape(GameObject* o, ShapeRenderer::Shape shape, Vec3 size = Vec3(1), Vec3 centre = Vec3(0)) {
    auto* s = o->AddComponent<ShapeRenderer>();
    s->SetShape(shape);
    s->SetSize(size);
    s->SetCenter(centre);
    return s;
}

// Unit shapes reach from -0.5 to 0.5 on each axis, so {0, 0.5, 0} is the middle of the top and {0,
// -0.5, 0} that of the bottom.
Vec3 At(const ShapeItem& item, Vec3 unitPoint) { return item.WorldPoint(unitPoint); }

class DrawListTest : public ::testing::Test {
protected:
    // The default step is one frame at 60 per second; 0 stands for a game at rest.
    void Build(float dt = 1.0f / 60) { list.Build(scene, looks, dt); }
    Scene scene;
    LookPalette looks;
    DrawList list;
};

}  // namespace

// Five shapes go in, and four of them each fail a single condition: inactive object, hidden,
// disabled component, or zero alpha. Only the one on the root is left.
TEST_F(DrawListTest, TakesOnlyActiveEnabledVisibleShapes) {
    GameObject* root = scene.Create("Root");
    AddShape(root, ShapeRenderer::Shape::Box);
    GameObject* off = root->CreateChild("Off");
    AddShape(off, ShapeRenderer::Shape::Box);
    off->SetActive(false);
    AddShape(root->CreateChild("Hidden"), ShapeRenderer::Shape::Box)->SetVisible(false);
    AddShape(root->CreateChild("Disabled"), ShapeRenderer::Shape::Box)->SetEnabled(false);
    AddShape(root->CreateChild("Clear"), ShapeRenderer::Shape::Box)->SetColor({1, 1, 1, 0});
    Build();
    EXPECT_EQ(list.Shapes().size(), 1u);
}

// A model below a screen-space canvas is an interface preview: the world leaves it out, while
// one below a world-space canvas stands in the scene like any other.
TEST_F(DrawListTest, ShapesBelowAScreenCanvasAreNotPartOfTheWorld) {
    GameObject* hud = scene.Create("HUD");
    hud->AddComponent<Canvas>();
    // The shape sits two levels below the canvas, so looking at the direct parent alone would not
    // find it.
    AddShape(hud->CreateChild("Preview")->CreateChild("Truck"), ShapeRenderer::Shape::Box);
    GameObject* sign = scene.Create("Sign");
    sign->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::WorldSpace);
    AddShape(sign->CreateChild("Post"), ShapeRenderer::Shape::Cylinder);
    Build();
    ASSERT_EQ(list.Shapes().size(), 1u);
    // The two shapes have different meshes, which shows that the right one was kept and not just
    // that one is missing.
    EXPECT_EQ(list.Shapes()[0].mesh, MeshKind::Cylinder);
}

TEST_F(DrawListTest, PlacesShapesThroughTheObjectAndItsOwnPlacement) {
    GameObject* o = scene.Create("Crate");
    o->GetTransform().SetLocalPosition({10, 0, 5});
    o->GetTransform().SetLocalScale(Vec3(2));
    AddShape(o, ShapeRenderer::Shape::Box, {1, 2, 1}, {0, 1, 0});
    Build();
    ASSERT_EQ(list.Shapes().size(), 1u);
    Vec3 top = At(list.Shapes()[0], {0, 0.5f, 0});
    EXPECT_NEAR(top.x, 10, 1e-5f);
    EXPECT_NEAR(top.y, 4, 1e-5f);  // (centre 1 + half height 1) times scale 2
}

TEST_F(DrawListTest, TheLookColourIsTintedByTheShapeColour) {
    looks.Set("Wood", {{0.8f, 0.6f, 0.4f, 1}, 0.25f});
    GameObject* o = scene.Create("o");
    AddShape(o, ShapeRenderer::Shape::Box)->SetLook("Wood");
    auto* tinted = AddShape(o, ShapeRenderer::Shape::Box);
    tinted->SetLook("Wood");
    tinted->SetColor({0.5f, 1, 1, 1});
    AddShape(o, ShapeRenderer::Shape::Box)->SetLook("NoSuchLook");
    Build();
    // The indices below rely on shapes of one object being listed in the order they were added.
    ASSERT_EQ(list.Shapes().size(), 3u);
    EXPECT_EQ(list.Shapes()[0].color, Vec4(0.8f, 0.6f, 0.4f, 1));
    EXPECT_FLOAT_EQ(list.Shapes()[0].emission, 0.25f);
    // Look and shape colour are multiplied by component: 0.8 times 0.5 is 0.4.
    EXPECT_FLOAT_EQ(list.Shapes()[1].color.x, 0.4f);
    // An unknown look name is no error: the shape is drawn white and without emission.
    EXPECT_EQ(list.Shapes()[2].color, Vec4(1));
    EXPECT_FLOAT_EQ(list.Shapes()[2].emission, 0);
}

TEST_F(DrawListTest, ACapsuleSpansItsHeightWithEndsAsRoundAsItIsWide) {
    struct Case {
        Vec3 size;
        float top, endRadius;
    };
    // The ends' radius is half the narrower width; too short a capsule is a ball.
    const Case cases[] = {{{0.6f, 2, 0.6f}, 2, 0.3f}, {{1, 2, 0.5f}, 2, 0.25f}, {{0.6f, 0.4f, 0.6f}, 0.4f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.y);
        // A new scene for each case keeps the list at one shape, so index 0 is the capsule under
        // test.
        Scene local;
        AddShape(local.Create("Unit"), ShapeRenderer::Shape::Capsule, c.size, {0, 0.5f * c.size.y, 0});
        list.Build(local, looks, 0);
        ASSERT_EQ(list.Shapes().size(), 1u);
        const ShapeItem& s = list.Shapes()[0];
        EXPECT_EQ(s.mesh, MeshKind::Capsule);
        EXPECT_NEAR(s.WorldPoint({0, -0.5f, 0}).y, 0, 1e-5f);
        EXPECT_NEAR(s.WorldPoint({0, 0.5f, 0}).y, c.top, 1e-5f);
        EXPECT_NEAR(s.WorldPoint({0.5f, 0, 0}).x, 0.5f * c.size.x, 1e-5f);
        // Where the top end's curve begins: its middle, one end radius below the top.
        Vec3 rim = s.WorldPoint({0, 1e-4f, 0.5f});
        // The point lies just above the middle, so it belongs to the upper end. For the first case
        // it is expected at 2 - 0.3 = 1.7, and for the ball at its middle, 0.2.
        EXPECT_NEAR(rim.y, std::max(c.top - c.endRadius, 0.5f * c.top), 1e-3f);
        // The bounding sphere has to reach the ends of the capsule, or it could be taken as out of
        // view while part of it still shows.
        EXPECT_GE(s.BoundingRadius(), 0.5f * c.top);
    }
}

TEST_F(DrawListTest, ParticlesAndTrailsAreListedOnlyWithSomethingToShow) {
    GameObject* fx = scene.Create("Fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    auto* trail = fx->AddComponent<TrailRenderer>();
    Build();
    EXPECT_TRUE(list.Particles().empty());
    EXPECT_TRUE(list.Trails().empty());
    ps->Emit(3);
    // A trail needs movement between its points, so the object is moved before the tick.
    fx->GetTransform().SetLocalPosition({1, 0, 0});
    trail->Tick(0.01f);
    Build();
    // The list holds one entry for the whole system, not one for each of its three particles.
    EXPECT_EQ(list.Particles().size(), 1u);
    EXPECT_EQ(list.Trails().size(), 1u);
    fx->SetActive(false);
    Build();
    EXPECT_TRUE(list.Particles().empty());
}

namespace {
// A walker: an Animator on the root, a body on it, legs and arms on children hanging from
// hips and shoulders.
struct Walker {
    GameObject* root;
    Animator* animator;
    GameObject* legL;
    GameObject* legR;
    GameObject* armL;
    explicit Walker(Scene& scene) {
        root = scene.Create("Walker");
        animator = root->AddComponent<Animator>();
        // The body is added first and the limbs follow, which fixes the order the tests index by:
        // body 0, LegL 1, LegR 2, ArmL 3.
        AddShape(root, ShapeRenderer::Shape::Capsule, {0.5f, 1, 0.5f}, {0, 1, 0});
        auto limb = [&](const char* name, Vec3 joint) {
            GameObject* l = root->CreateChild(name);
            l->GetTransform().SetLocalPosition(joint);
            // Hung half its length below the joint, so a leg jointed at 0.5 has its foot exactly
            // at height 0 when at rest.
            AddShape(l, ShapeRenderer::Shape::Box, {0.2f, 0.5f, 0.2f}, {0, -0.25f, 0});
            return l;
        };
        legL = limb("LegL", {-0.15f, 0.5f, 0});
        legR = limb("LegR", {0.15f, 0.5f, 0});
        armL = limb("ArmL", {-0.35f, 1.2f, 0});
    }
};

// The bottom end of the shape drawn at `index` (a limb's foot or hand).
Vec3 DrawnTip(const DrawList& list, std::size_t index) { return At(list.Shapes()[index], {0, -0.5f, 0}); }
}  // namespace

TEST_F(DrawListTest, AWalkingCharacterSwingsItsLimbsAgainstEachOtherAndBobs) {
    Walker w(scene);
    w.animator->SetFloat("Speed", 1);
    // Taken before the builds and compared afterwards: the swing must not be written into the
    // Transform, where game code would see it.
    unsigned versionBefore = w.legL->GetTransform().Version();
    // A quarter of a stride in: the pose has eased in fully and the legs are far apart.
    for (int i = 0; i < 12; ++i) Build(1.0f / 60);
    // Shapes: the body, LegL, LegR, ArmL.
    ASSERT_EQ(list.Shapes().size(), 4u);
    Vec3 footL = DrawnTip(list, 1), footR = DrawnTip(list, 2), handL = DrawnTip(list, 3);
    // Makes sure the leg is clearly off its rest position, so the sign tests below do not hang on
    // rounding noise around zero.
    EXPECT_GT(std::fabs(footL.z), 0.05f);
    EXPECT_LT(footL.z * footR.z, 0) << "legs swing against each other";
    EXPECT_LT(footL.z * handL.z, 0) << "an arm swings against its leg";
    EXPECT_EQ(w.legL->GetTransform().Version(), versionBefore) << "the pose is only drawn";
}

TEST_F(DrawListTest, AStandingCharacterIsDrawnExactlyAsItsTransformsSay) {
    Walker w(scene);
    // Walking first gives the list a pose to ease out of; a figure that never moved would pass
    // even if the pose got stuck.
    w.animator->SetFloat("Speed", 1);
    for (int i = 0; i < 20; ++i) Build();
    w.animator->SetFloat("Speed", 0);
    for (int i = 0; i < 20; ++i) Build();  // eases out within a fraction of a second
    Vec3 footL = DrawnTip(list, 1);
    EXPECT_NEAR(footL.x, -0.15f, 1e-5f);
    EXPECT_NEAR(footL.y, 0.0f, 1e-5f);
    EXPECT_NEAR(footL.z, 0.0f, 1e-5f);
    EXPECT_NEAR(At(list.Shapes()[0], {0, 0, 0}).y, 1.0f, 1e-5f) << "no bob";
}

TEST_F(DrawListTest, APausedGameHoldsThePose) {
    Walker w(scene);
    // Ten frames leave the leg in mid-swing, so both a pose that moves on and one that falls back
    // to rest would shift the foot.
    w.animator->SetFloat("Speed", 1);
    for (int i = 0; i < 10; ++i) Build();
    Vec3 before = DrawnTip(list, 1);
    // With no time passed, neither the stride nor the easing may advance, although the list is
    // built afresh.
    Build(0);
    Vec3 after = DrawnTip(list, 1);
    EXPECT_NEAR(glm::length(after - before), 0, 1e-6f);
}
