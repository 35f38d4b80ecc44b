#include <cmath>
#include <functional>

#include "UITestScene.h"

using namespace engine;
using namespace uitest;

using UIRectTest = UIScene;

TEST_F(UIRectTest, ScaleWithScreenSizeBlendsWidthAndHeight) {
    Canvas* c = MakeCanvas("UI");
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    ExpectRect(c->GetRect().LocalRect(), {-540, -960}, {1080, 1920});
    ExpectRect(c->GetRect().WorldRect(), {0, 0}, {540, 960});

    // A square screen: width says 1, height says 0.5625; halfway in log space is 0.75.
    Screen::SetSize({1080, 1080});
    c->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(c->ScaleFactor(), 0.75f, 1e-5f);
    ExpectRect(c->GetRect().WorldRect(), {0, 0}, {1080, 1080});

    c->SetScaling(Canvas::ScaleMode::ConstantPixelSize);
    c->SetConstantScale(2.0f);
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.0f);
}

TEST_F(UIRectTest, ScaleWithShorterSideKeepsThePortraitSizeInLandscape) {
    Canvas* c = MakeCanvas("UI");
    c->SetScaling(Canvas::ScaleMode::ScaleWithShorterSide);
    Screen::SetSize({1170, 2532});  // a phone held upright, then turned
    const float portrait = c->ScaleFactor();
    EXPECT_NEAR(portrait, 1170.0f / 1080.0f, 1e-5f);
    Screen::SetSize({2532, 1170});
    EXPECT_FLOAT_EQ(c->ScaleFactor(), portrait);
    // The reference width spans the height of the landscape screen: the rest shows the scene.
    ExpectRect(c->GetRect().WorldRect(), {0, 0}, {2532, 1170});
    EXPECT_NEAR(c->GetRect().LocalRect().Height(), 1080.0f, 0.01f);
}

TEST_F(UIRectTest, StretchAndCornerAnchorsWithPivotUnderScaledCanvas) {
    Canvas* c = MakeCanvas("UI");
    GameObject* panel = c->Owner()->CreateChild("Panel");
    // Stretched, 100 units narrower and 200 lower than the screen; with the pivot at
    // (0.25, 0.75) the margins split 25/75 left/right and 150/50 bottom/top.
    UIRect* p = AddRect(panel, {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {-100, -200});
    ExpectRect(p->WorldRect(), {12.5f, 75}, {490, 860});

    // Pinned to the panel's top-right corner, 10 left and 20 down, by its own top-right.
    GameObject* badge = panel->CreateChild("Badge");
    UIRect* b = AddRect(badge, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
    ExpectRect(b->WorldRect(), {447.5f, 900}, {50, 25});

    // Local scale grows it about its pivot (the top-right corner stays put).
    badge->GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(b->WorldRect(), {397.5f, 875}, {100, 50});

    // A resized screen keeps the anchored layout: now 10 px in from the corner at scale 1.
    badge->GetTransform().SetLocalScale({1, 1, 1});
    Screen::SetSize({1080, 1920});
    ExpectRect(p->WorldRect(), {25, 150}, {980, 1720});
    ExpectRect(b->WorldRect(), {895, 1800}, {100, 50});
}

TEST_F(UIRectTest, MovingTheTransformIsReadBackAsAnchoredPosition) {
    Canvas* c = MakeCanvas("UI");
    GameObject* o = c->Owner()->CreateChild("Icon");
    UIRect* r = AddRect(o, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 40});
    EXPECT_NEAR(o->GetTransform().Position().x, 50.0f, 1e-4f);  // pixels: 100 units at scale 0.5

    // World coordinates under a screen canvas are pixels (flying icons, off-screen pointers).
    o->GetTransform().SetPosition({200, 300, 0});
    Vec2 ap = r->AnchoredPosition();
    EXPECT_NEAR(ap.x, 400.0f, 1e-3f);
    EXPECT_NEAR(ap.y, 600.0f, 1e-3f);

    // Re-parenting with the world pose kept keeps the element where it is on screen.
    GameObject* other = c->Owner()->CreateChild("Overlay");
    AddRect(other, {1, 1}, {1, 1}, {1, 1}, {-100, -100}, {300, 300});
    o->SetParent(other, true);
    ExpectRect(r->WorldRect(), {190, 290}, {20, 20});

    r->SetWorldPosition({10, 20});
    ExpectRect(r->WorldRect(), {0, 10}, {20, 20});
}

TEST_F(UIRectTest, SetRectInParentKeepsAnchorsAndHitsRotatedAndZeroScaledRects) {
    Canvas* c = MakeCanvas("UI");
    GameObject* o = c->Owner()->CreateChild("Bar");
    UIRect* r = AddRect(o, {0.2f, 0.5f}, {0.8f, 0.5f}, {0, 1}, {0, 0}, {0, 10});
    r->SetRectInParent({{-500, 100}, {200, 40}});
    ExpectRect(r->LocalRect(), {0, -40}, {200, 40});
    EXPECT_EQ(r->AnchorMin(), Vec2(0.2f, 0.5f));
    auto corners = r->WorldCorners();
    EXPECT_NEAR(corners[0].x, 20.0f, 1e-3f);   // (-500 + 540) * 0.5
    EXPECT_NEAR(corners[0].y, 530.0f, 1e-3f);  // (100 + 960) * 0.5
    EXPECT_NEAR(corners[2].x, 120.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 550.0f, 1e-3f);

    // A long thin box turned 90 degrees about its centre is hit along the turned axis.
    GameObject* arrow = c->Owner()->CreateChild("Arrow");
    UIRect* a = AddBox(arrow, {0, 0}, {200, 20});
    arrow->GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(a->ContainsWorldPoint({270, 480 + 45}));
    EXPECT_FALSE(a->ContainsWorldPoint({270 + 45, 480}));

    // A banner scaled to (0, 1, 0) before it grows contains nothing.
    arrow->GetTransform().SetLocalEulerAngles({0, 0, 0});
    arrow->GetTransform().SetLocalScale({0, 1, 0});
    EXPECT_FALSE(a->ContainsWorldPoint({270, 480}));
}

TEST_F(UIRectTest, WorldSpaceCanvasPlacesRectanglesInTheScene) {
    GameObject* o = scene.Create("WorldCanvas");
    auto* c = o->AddComponent<Canvas>();
    c->SetMode(Canvas::RenderMode::WorldSpace);
    c->Init();  // a world canvas keeps its own pose
    EXPECT_EQ(o->GetTransform().Position(), Vec3(0.0f));
    c->GetRect().SetSizeDelta({100, 100});
    o->GetTransform().SetLocalScale(Vec3(0.01f));  // 100 units a metre

    GameObject* bar = o->CreateChild("Bar");
    UIRect* r = AddBox(bar, {0, 0}, {60, 10});
    bar->GetTransform().SetPosition({5, 2, 7});  // over a station
    auto corners = r->WorldCorners();
    EXPECT_NEAR(corners[0].x, 4.7f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 1.95f, 1e-4f);
    EXPECT_NEAR(corners[0].z, 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 1.0f);
    EXPECT_TRUE(Canvas::Ordered(scene, Canvas::RenderMode::ScreenSpace).empty());
}

// A world canvas placed inside a station by its template stays where it was put.
TEST_F(UIRectTest, AWorldCanvasInsideAnObjectKeepsItsPlace) {
    GameObject* station = scene.Create("Station");
    station->GetTransform().SetPosition({-5, 0, 14});
    GameObject* gauge = station->CreateChild("Gauge");
    gauge->GetTransform().SetLocalPosition({0, 2.2f, -0.3f});
    auto* c = gauge->AddComponent<Canvas>();
    c->SetMode(Canvas::RenderMode::WorldSpace);
    c->Init();
    GameObject* bar = gauge->CreateChild("Bar");
    AddBox(bar, {0, 0}, {60, 10});
    Canvas::UpdateAll(scene);
    EXPECT_EQ(gauge->GetTransform().LocalPosition(), Vec3(0, 2.2f, -0.3f));
    EXPECT_EQ(gauge->GetTransform().Position(), Vec3(-5, 2.2f, 13.7f));
    // Moved later by the game, it follows as before.
    c->GetRect().SetAnchoredPosition({1, 3});
    Canvas::UpdateAll(scene);
    EXPECT_EQ(Vec2(gauge->GetTransform().LocalPosition()), Vec2(1, 3));
}

// The frame's layout pass places every rectangle of a deep tree from its parent's as laid
// out in the same pass: after a resize of the screen and of a panel, the Transforms read
// right without any query of their own.
TEST_F(UIRectTest, TheLayoutPassPlacesADeepTreeAfterTheScreenAndAPanelChange) {
    Canvas* c = MakeCanvas("UI");
    GameObject* panel = c->Owner()->CreateChild("Panel");
    UIRect* p = AddRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});  // 40 in on each side
    GameObject* row = panel->CreateChild("Row");
    AddRect(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100});  // across the top, 10 down
    GameObject* icon = row->CreateChild("Icon");
    AddRect(icon, {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50});  // the row's bottom-right corner
    GameObject* dot = icon->CreateChild("Dot");
    AddRect(dot, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});  // the icon's top-left corner
    auto local = [](GameObject* o) { return Vec2(o->GetTransform().LocalPosition()); };

    struct Case {
        const char* what;
        Vec2 screen, panelSizeDelta;
        Vec2 row, icon, dot;  // local positions (pivots) in reference units
    };
    const Case cases[] = {
        // 540 x 960 at scale 0.5: 1080 x 1920 units; the panel 1000 x 1840.
        {"as built", {540, 960}, {-80, -80}, {0, 910}, {495, -95}, {-50, 50}},
        {"a taller screen", {540, 1080}, {-80, -80}, {0, 1030}, {495, -95}, {-50, 50}},
        {"a narrower panel", {540, 1080}, {-280, -80}, {0, 1030}, {395, -95}, {-50, 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Screen::SetSize(k.screen);
        p->SetSizeDelta(k.panelSizeDelta);
        Canvas::UpdateAll(scene);
        EXPECT_EQ(local(row), k.row);
        EXPECT_EQ(local(icon), k.icon);
        EXPECT_EQ(local(dot), k.dot);
    }
}

// Whether a canvas is a root follows re-parenting and a canvas added above it.
TEST_F(UIRectTest, ACanvasIsARootUntilItIsPutUnderAnother) {
    Canvas* screen = MakeCanvas("UI");
    GameObject* o = scene.Create("Marker");
    auto* marker = o->AddComponent<Canvas>();
    marker->SetMode(Canvas::RenderMode::WorldSpace);
    marker->Init();
    EXPECT_TRUE(marker->IsRoot());
    EXPECT_EQ(marker->EffectiveMode(), Canvas::RenderMode::WorldSpace);

    o->SetParent(screen->Owner(), false);
    EXPECT_FALSE(marker->IsRoot());
    EXPECT_EQ(marker->RootCanvas(), screen);
    EXPECT_EQ(marker->EffectiveMode(), Canvas::RenderMode::ScreenSpace);

    o->SetParent(nullptr, false);
    EXPECT_TRUE(marker->IsRoot());

    GameObject* holder = scene.Create("Holder");
    o->SetParent(holder, false);
    EXPECT_TRUE(marker->IsRoot());
    auto* above = holder->AddComponent<Canvas>();
    EXPECT_FALSE(marker->IsRoot());
    EXPECT_EQ(marker->RootCanvas(), above);
}

// The pass keeps the order of its tree between frames; a child shown, added, moved under
// another parent or given a rectangle later is laid out from the next pass on.
TEST_F(UIRectTest, TheLayoutPassFollowsChildrenShownAddedAndMoved) {
    Canvas* c = MakeCanvas("UI");
    GameObject* left = c->Owner()->CreateChild("Left");
    AddRect(left, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {200, 0});  // a 200-unit column on the left
    GameObject* right = c->Owner()->CreateChild("Right");
    AddRect(right, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {300, 0});  // a 300-unit column on the right
    GameObject* tip = left->CreateChild("Tip");
    AddRect(tip, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});  // its parent's top-right corner
    tip->SetActive(false);
    Canvas::UpdateAll(scene);
    auto local = [](GameObject* o) { return Vec2(o->GetTransform().LocalPosition()); };

    // A layout that missed the change would leave the Transform where the previous step put it.
    struct Step {
        const char* what;
        std::function<GameObject*()> act;  // returns the object to check
        Vec2 want, wantTaller;             // on 540 x 960, then on 540 x 1080 (2160 units high)
    };
    const Step steps[] = {
        {"shown", [&] { tip->SetActive(true); return tip; }, {200, 960}, {200, 1080}},
        // Re-parented, it keeps its place (the position it had wins), then follows the new column.
        {"moved to the other column", [&] { tip->SetParent(right, false); return tip; }, {200, 960}, {200, 1080}},
        {"a child added and given a rectangle",
         [&] {
             GameObject* late = right->CreateChild("Late");
             late->AddComponent<UIRect>()->SetAnchors({0, 0}, {0, 0});
             return late;
         },
         {-300, -960}, {-300, -1080}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        GameObject* o = s.act();
        Canvas::UpdateAll(scene);
        EXPECT_EQ(local(o), s.want);
        Screen::SetSize({540, 1080});
        Canvas::UpdateAll(scene);
        EXPECT_EQ(local(o), s.wantTaller);
        Screen::SetSize({540, 960});
        Canvas::UpdateAll(scene);
        EXPECT_EQ(local(o), s.want);
    }
}
