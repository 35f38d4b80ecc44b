/*
 * Builds whole scenes out of small helpers: the lower ones create an object, place it and attach
 * one component, and the props, characters and bars are put together from those. The helpers
 * return the new object or component, so a caller can hang children on it or change one more
 * setting. Positions are local to the parent, so a group moves and turns as one. Both scene
 * builders fill the scene they are given and finish by adding the camera they return; the demo
 * scene also registers sprite colours with the renderer, while the crowd needs just the scene.
 * Nothing here is random, so repeated runs give the same layout.
 */
#pragma once
// Scenes for the render tests, the screenshot and the frame-time benchmark: a small walled
// compound as the game shows it (stations, a walking carrier, enemies at the gate, labels
// and a heads-up display), and a crowd of simple models for measuring.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "render/Renderer.h"

namespace rendertest {

using namespace engine;
using Shape = ShapeRenderer::Shape;

inline ShapeRenderer* AddShape(GameObject* o, Shape shape, Vec3 size, Vec3 centre, Vec4 color,
                               Vec3 euler = Vec3(0.0f)) {
    auto* s = o->AddComponent<ShapeRenderer>();
    s->SetShape(shape);
    s->SetSize(size);
    s->SetCenter(centre);
    s->SetColor(color);
    s->SetEulerAngles(euler);
    return s;
}

// The position and the yaw in degrees are relative to the parent, or to the world when there is
// none.
inline GameObject* Place(Scene& scene, const char* name, Vec3 position, float yaw = 0, GameObject* parent = nullptr) {
    GameObject* o = scene.Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    return o;
}

// A positive pitch tilts the view down towards the ground ahead, along +z.
inline Camera* MakeCamera(Scene& scene, Vec3 position, float pitch, float fov) {
    GameObject* o = scene.Create("Camera");
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles({pitch, 0, 0});
    auto* c = o->AddComponent<Camera>();
    c->SetFieldOfView(fov);
    return c;
}

// A rectangle under an interface parent, anchored at one point of it.
inline UIRect* AddRect(GameObject* o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* r = o->AddComponent<UIRect>();
    // With both anchors at the same point nothing stretches with the parent, so the size delta set
    // below is the full size of the rectangle.
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// The picture gets a child object of its own. Callers that need to nest further elements reach
// that object through Owner() of the returned component.
inline Image* AddImage(GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                       Vec4 color, const std::string& sprite = "") {
    GameObject* o = parent->CreateChild(name);
    AddRect(o, anchor, pivot, pos, size);
    auto* i = o->AddComponent<Image>();
    i->SetColor(color);
    i->SetSprite(sprite);
    return i;
}

inline Text* AddText(GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                     const std::string& text, float fontSize, Vec4 color, Alignment align = Alignment::MiddleCenter) {
    GameObject* o = parent->CreateChild(name);
    AddRect(o, anchor, pivot, pos, size);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    return t;
}

// The mode is left at its default, which is screen space. The rectangle is there before the canvas
// is initialised.
inline Canvas* MakeScreenCanvas(Scene& scene, const char* name) {
    GameObject* o = scene.Create(name);
    o->AddComponent<UIRect>();
    auto* c = o->AddComponent<Canvas>();
    c->Init();
    return c;
}

// A world-space canvas of `size` units at 1 cm per unit, hovering at `position`.
inline Canvas* MakeWorldCanvas(Scene& scene, const char* name, Vec3 position, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = Place(scene, name, position, 0, parent);
    // The scale turns interface units into world units: a canvas of 170 by 40 becomes 1.7 by 0.4
    // in the scene.
    o->GetTransform().SetLocalScale(Vec3(0.01f));
    auto* r = o->AddComponent<UIRect>();
    r->SetSizeDelta(size);
    // A rectangle at the top of an interface tree keeps its Transform's x and y equal to
    // its anchored position, which is what the first layout would otherwise reset them to.
    r->SetAnchoredPosition(Vec2(position));
    auto* c = o->AddComponent<Canvas>();
    // A canvas starts out in screen space, so without this the label would be laid over the
    // picture instead of hanging in the world.
    c->SetMode(Canvas::RenderMode::WorldSpace);
    return c;
}

namespace palette {
inline const Vec4 Paving{0.88f, 0.82f, 0.68f, 1};
inline const Vec4 Stone{0.80f, 0.76f, 0.70f, 1};
inline const Vec4 StoneTop{0.66f, 0.62f, 0.58f, 1};
inline const Vec4 Wood{0.74f, 0.50f, 0.29f, 1};
inline const Vec4 DarkWood{0.52f, 0.33f, 0.19f, 1};
inline const Vec4 Crate{0.47f, 0.58f, 0.29f, 1};
inline const Vec4 CrateBand{0.35f, 0.44f, 0.21f, 1};
inline const Vec4 Machine{0.98f, 0.62f, 0.20f, 1};
inline const Vec4 Iron{0.32f, 0.34f, 0.39f, 1};
inline const Vec4 Steel{0.60f, 0.65f, 0.71f, 1};
inline const Vec4 Shirt{0.20f, 0.53f, 0.94f, 1};
inline const Vec4 Trousers{0.19f, 0.23f, 0.40f, 1};
inline const Vec4 Skin{1.00f, 0.80f, 0.63f, 1};
inline const Vec4 Hair{0.36f, 0.22f, 0.13f, 1};
inline const Vec4 Enemy{0.86f, 0.28f, 0.32f, 1};
inline const Vec4 Horn{0.97f, 0.93f, 0.84f, 1};
inline const Vec4 Gold{1.00f, 0.80f, 0.22f, 1};
inline const Vec4 Trunk{0.50f, 0.34f, 0.21f, 1};
inline const Vec4 Leaves{0.30f, 0.63f, 0.31f, 1};
inline const Vec4 LeavesLight{0.40f, 0.72f, 0.35f, 1};
// The one see-through entry of the palette: the scene shows through the panels behind the labels.
inline const Vec4 Panel{0.09f, 0.10f, 0.16f, 0.55f};
}  // namespace palette

// The origin is at the bottom of the crate, so `at` is the point it stands on. With a height of
// 0.32, callers stack crates in steps of 0.33 or 0.34, which leaves a thin gap between them.
inline void AmmoCrate(Scene& scene, GameObject* parent, Vec3 at, float yaw = 0) {
    GameObject* c = Place(scene, "Crate", at, yaw, parent);
    AddShape(c, Shape::Box, {0.5f, 0.32f, 0.4f}, {0, 0.16f, 0}, palette::Crate);
    // The band is 0.02 wider and deeper than the box, so it stands out by 0.01 on each side and
    // its faces do not coincide with those of the crate.
    AddShape(c, Shape::Box, {0.52f, 0.08f, 0.42f}, {0, 0.2f, 0}, palette::CrateBand);
}

// Body and head sit on the root itself, while legs and arms are children, so each can turn about
// its own joint. The limb names and the Animator on the root match the walker in the draw list
// tests, where Speed 1 makes the limbs swing.
inline GameObject* Character(Scene& scene, const char* name, Vec3 at, float yaw, Vec4 body, Vec4 legs, Vec4 head,
                             float speed) {
    GameObject* u = Place(scene, name, at, yaw);
    auto* a = u->AddComponent<Animator>();
    a->SetFloat("Speed", speed);
    AddShape(u, Shape::Capsule, {0.62f, 0.9f, 0.5f}, {0, 0.95f, 0}, body);
    AddShape(u, Shape::Sphere, {0.5f, 0.5f, 0.5f}, {0, 1.62f, 0}, head);
    // The object sits at the joint and its shape hangs half a length below, so a rotation of the
    // object swings the limb from hip or shoulder. An arm of 0.55 hung at 1.25 ends at 0.70;
    // centred on the joint it would spin about its middle.
    auto limb = [&](const char* n, Vec3 joint, Vec3 size, Vec4 color) {
        GameObject* l = Place(scene, n, joint, 0, u);
        AddShape(l, Shape::Capsule, size, {0, -0.5f * size.y, 0}, color);
    };
    limb("LegL", {-0.15f, 0.55f, 0}, {0.2f, 0.58f, 0.2f}, legs);
    limb("LegR", {0.15f, 0.55f, 0}, {0.2f, 0.58f, 0.2f}, legs);
    limb("ArmL", {-0.39f, 1.25f, 0}, {0.16f, 0.55f, 0.16f}, body);
    limb("ArmR", {0.39f, 1.25f, 0}, {0.16f, 0.55f, 0.16f}, body);
    return u;
}

// `size` multiplies both extents and heights, so the parts keep fitting together. At size 1 the
// trunk reaches 1.0, the lower cone spans 0.75 to 2.25 and the upper one 1.6 to 2.8, and the
// overlaps hide the joins.
inline void Tree(Scene& scene, Vec3 at, float size) {
    GameObject* t = Place(scene, "Tree", at);
    AddShape(t, Shape::Cylinder, {0.3f * size, 1.0f * size, 0.3f * size}, {0, 0.5f * size, 0}, palette::Trunk);
    AddShape(t, Shape::Cone, {1.6f * size, 1.5f * size, 1.6f * size}, {0, 1.5f * size, 0}, palette::Leaves);
    AddShape(t, Shape::Cone, {1.2f * size, 1.2f * size, 1.2f * size}, {0, 2.2f * size, 0}, palette::LeavesLight);
}

// `fill` is a share from 0 to 1. The back is created before the fill, so the fill lies over it.
inline void Bar(GameObject* canvas, float fill, Vec4 color) {
    AddImage(canvas, "Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 30}, {0.1f, 0.1f, 0.14f, 0.75f}, "BarBack");
    // At 150 by 20 inside 160 by 30, the fill leaves a border of 5 units around it.
    auto* f = AddImage(canvas, "Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 20}, color, "BarFill");
    f->SetFillAmount(fill);
}

// The compound as the game shows it; answers the camera. Portrait, about 9 x 16.
inline Camera* BuildDemoScene(Scene& scene, render::Renderer& renderer) {
    using namespace palette;
    // These names are used as sprites further down, by the two counters and the price label, so
    // the renderer has a colour to draw for them.
    renderer.Sprites().SetPlaceholderColor("Soft", {1.0f, 0.76f, 0.15f, 1});
    renderer.Sprites().SetPlaceholderColor("Hard", {0.55f, 0.36f, 0.95f, 1});

    // Floor and walls: the compound spans x -6..6, z -5..11; the gate is in the far wall.
    GameObject* yard = Place(scene, "Yard", {0, 0, 0});
    // Raised slightly off the ground level, as is the path beyond the gate, and kept out of the
    // shadow pass because a flat sheet on the ground has no useful shadow to cast.
    AddShape(yard, Shape::Plane, {12, 1, 16}, {0, 0.01f, 3}, Paving)->SetCastShadows(false);
    AddShape(yard, Shape::Plane, {2.4f, 1, 6}, {0, 0.011f, 14}, {0.80f, 0.70f, 0.52f, 1})->SetCastShadows(false);
    // `centre` is the foot of the wall, not its middle: the box is lifted by half its height. The
    // top slab overhangs the wall by 0.06 on each side.
    auto wall = [&](Vec3 centre, Vec3 size) {
        GameObject* w = Place(scene, "Wall", centre, 0, yard);
        AddShape(w, Shape::Box, size, {0, 0.5f * size.y, 0}, Stone);
        AddShape(w, Shape::Box, {size.x + 0.12f, 0.16f, size.z + 0.12f}, {0, size.y, 0}, StoneTop);
    };
    // The side walls are 16.5 long for a yard of 16, so with walls 0.5 thick they reach the outer
    // faces of the end walls and close the corners.
    wall({-6, 0, 3}, {0.5f, 1.1f, 16.5f});
    wall({6, 0, 3}, {0.5f, 1.1f, 16.5f});
    wall({0, 0, -5}, {12.5f, 1.1f, 0.5f});
    // The two halves run from -6 to -1.5 and from 1.5 to 6, leaving an opening of 3 for the gate.
    // The towers, at 1.4 with a radius of 0.4, cover the cut ends.
    wall({-3.75f, 0, 11}, {4.5f, 1.1f, 0.5f});
    wall({3.75f, 0, 11}, {4.5f, 1.1f, 0.5f});
    // The gate: two towers and a wooden door.
    for (float x : {-1.4f, 1.4f}) {
        GameObject* post = Place(scene, "GatePost", {x, 0, 11}, 0, yard);
        AddShape(post, Shape::Cylinder, {0.8f, 1.9f, 0.8f}, {0, 0.95f, 0}, Stone);
        // The factor darkens the colour by a fifth; its last component is 1 so that the alpha
        // stays as it is.
        AddShape(post, Shape::Cone, {1.0f, 0.7f, 1.0f}, {0, 2.25f, 0}, Enemy * Vec4(0.8f, 0.8f, 0.8f, 1));
    }
    GameObject* door = Place(scene, "Door", {0, 0, 11}, 0, yard);
    // Four planks of width 0.5 have their middles at -0.75, -0.25, 0.25 and 0.75, so together they
    // fill -1 to 1 without gaps, in alternating wood.
    for (int i = 0; i < 4; ++i)
        AddShape(door, Shape::Box, {0.5f, 1.3f, 0.22f}, {-0.75f + 0.5f * i, 0.65f, 0}, i % 2 ? Wood : DarkWood);
    // At 0.3 the iron bar is deeper than the planks at 0.22, so it shows on both faces of the
    // door.
    AddShape(door, Shape::Box, {2.1f, 0.14f, 0.3f}, {0, 1.0f, 0}, Iron);

    // The ammunition line: a conveyor into a machine, with boxes on it.
    GameObject* line = Place(scene, "AmmoLine", {-3.6f, 0, 0.5f}, 0, yard);
    AddShape(line, Shape::Box, {1.6f, 1.5f, 1.6f}, {0, 0.75f, 1.8f}, Machine);
    AddShape(line, Shape::Box, {1.2f, 0.5f, 1.2f}, {0, 1.75f, 1.8f}, Iron);
    AddShape(line, Shape::Cylinder, {0.3f, 0.6f, 0.3f}, {0.35f, 2.2f, 1.9f}, Steel);
    // The conveyor runs from z -2.3 to 1.1 and the machine begins at 1.0, so the belt ends just
    // inside it.
    AddShape(line, Shape::Box, {1.0f, 0.5f, 3.4f}, {0, 0.25f, -0.6f}, Iron);
    AddShape(line, Shape::Box, {0.84f, 0.06f, 3.4f}, {0, 0.52f, -0.6f}, {0.2f, 0.21f, 0.24f, 1});
    // The belt's upper face is at 0.55, so crates placed at 0.54 sink in by a hair and no gap
    // shows below them.
    for (int i = 0; i < 3; ++i) AmmoCrate(scene, line, {0, 0.54f, -1.6f + 0.9f * i});
    Canvas* lineBar = MakeWorldCanvas(scene, "Progress", {0, 3.0f, 1.8f}, {170, 40}, line);
    Bar(lineBar->Owner(), 0.62f, {0.42f, 0.85f, 0.32f, 1});

    // A stack of boxes waiting at the line's end.
    GameObject* stack = Place(scene, "Stack", {-1.9f, 0, -1.2f}, 0, yard);
    // The remainder picks the left or right column and the integer division picks the layer,
    // giving three layers of two at heights 0, 0.34 and 0.68.
    for (int i = 0; i < 6; ++i) AmmoCrate(scene, stack, {i % 2 ? 0.3f : -0.3f, 0.34f * (i / 2), 0}, 0);

    // Two weapons by the gate.
    for (float x : {-3.0f, 3.0f}) {
        // A positive yaw turns +z towards +x, so the left weapon at 12 degrees and the right one
        // at -18 both point inwards, at the approach to the gate.
        GameObject* gun = Place(scene, "Weapon", {x, 0, 8.6f}, x < 0 ? 12.0f : -18.0f, yard);
        AddShape(gun, Shape::Cylinder, {1.5f, 0.35f, 1.5f}, {0, 0.18f, 0}, Iron);
        AddShape(gun, Shape::Cylinder, {1.1f, 0.5f, 1.1f}, {0, 0.6f, 0}, Steel);
        AddShape(gun, Shape::Box, {0.8f, 0.5f, 0.9f}, {0, 1.05f, 0}, Machine);
        // A cylinder stands along y; turning it by 90 degrees about x lays it along z, as a barrel
        // from 0.3 to 1.5 in front of the weapon.
        AddShape(gun, Shape::Cylinder, {0.2f, 1.2f, 0.2f}, {0, 1.1f, 0.9f}, Iron, {90, 0, 0});
        Canvas* ammo = MakeWorldCanvas(scene, "Ammo", {0, 2.0f, 0}, {170, 40}, gun);
        Bar(ammo->Owner(), x < 0 ? 0.8f : 0.3f, {1.0f, 0.72f, 0.2f, 1});
    }

    // Coins left by the last wave, in a money store.
    GameObject* coins = Place(scene, "MoneyStore", {3.4f, 0, 2.4f}, 0, yard);
    AddShape(coins, Shape::Cylinder, {1.8f, 0.08f, 1.8f}, {0, 0.04f, 0}, {0.95f, 0.88f, 0.70f, 1});
    for (int i = 0; i < 9; ++i) {
        float x = -0.45f + 0.45f * (i % 3), z = -0.45f + 0.45f * (i / 3);
        // Since 7 leaves 1 when divided by 3, the limit equals i % 3, so the columns of the grid
        // get stacks of 1, 2 and 3 coins. The lowest coin rests on the disc, whose top is at 0.08,
        // and the step of 0.09 leaves a line between coins 0.08 thick.
        for (int h = 0; h <= (i * 7) % 3; ++h)
            AddShape(coins, Shape::Cylinder, {0.36f, 0.08f, 0.36f}, {x, 0.12f + 0.09f * h, z}, Gold);
    }

    // A buy spot: a pale square with its price over it.
    GameObject* buy = Place(scene, "BuySpot", {3.2f, 0, -2.2f}, 0, yard);
    AddShape(buy, Shape::Plane, {2, 1, 2}, {0, 0.02f, 0}, {1, 1, 1, 0.7f})->SetCastShadows(false);
    // The blue sheet lies 0.005 above the pale one, which is itself above the paving at 0.01; at
    // equal heights they would flicker through each other. Being 0.3 smaller, it leaves a pale
    // border of 0.15.
    AddShape(buy, Shape::Plane, {1.7f, 1, 1.7f}, {0, 0.025f, 0}, {0.36f, 0.74f, 0.96f, 0.9f})->SetCastShadows(false);
    Canvas* price = MakeWorldCanvas(scene, "Price", {0, 0.9f, 0}, {220, 80}, buy);
    AddImage(price->Owner(), "Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 70}, Panel, "Bubble");
    // The sprite tag puts the coin picture inside the line of text, so the icon and the price are
    // centred together.
    AddText(price->Owner(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 70}, "<sprite name=Soft> 150", 44,
            {1, 1, 1, 1});

    // The carrier, walking with a stack on its back.
    GameObject* player = Character(scene, "Player", {0.2f, 0, 1.0f}, 20, Shirt, Trousers, Skin, 1.0f);
    AddShape(player, Shape::Box, {0.52f, 0.2f, 0.45f}, {0, 1.88f, -0.02f}, Hair);
    // A child of the player placed towards -z, which is behind it, so the carried crates follow
    // its position and heading.
    GameObject* back = Place(scene, "Back", {0, 0.9f, -0.55f}, 0, player);
    for (int i = 0; i < 4; ++i) AmmoCrate(scene, back, {0, 0.33f * i, 0});

    // Enemies marching on the gate.
    const Vec3 foes[] = {{-0.8f, 0, 13.3f}, {0.9f, 0, 13.8f}, {-2.2f, 0, 15.0f}, {0.1f, 0, 15.6f}, {2.3f, 0, 14.6f}};
    for (int i = 0; i < 5; ++i) {
        // At 180 degrees they face -z, towards the gate. The offset fans them out from 164 to 196
        // degrees, so they do not march in exact parallel.
        GameObject* e = Character(scene, "Enemy", foes[i], 180 + 8.0f * (i - 2), Enemy, Enemy * Vec4(0.7f, 0.7f, 0.7f, 1),
                                  Enemy, 1.0f);
        // The angle takes its sign from x: 0.14 gives -16.8 degrees about z and -0.14 gives 16.8,
        // so both horns lean outwards.
        for (float x : {-0.14f, 0.14f}) AddShape(e, Shape::Cone, {0.12f, 0.3f, 0.12f}, {x, 1.95f, 0}, Horn, {0, 0, x * -120});
        Canvas* hp = MakeWorldCanvas(scene, "Health", {0, 2.5f, 0}, {120, 24}, e);
        AddImage(hp->Owner(), "Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 20}, {0.1f, 0.1f, 0.14f, 0.75f}, "BarBack");
        // The fill runs from 0.35 for the first enemy to 0.87 for the fifth, so the picture shows
        // bars at several levels.
        AddImage(hp->Owner(), "Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 14}, {0.95f, 0.26f, 0.26f, 1}, "BarFill")
            ->SetFillAmount(0.35f + 0.13f * i);
    }

    // Trees around the walls.
    const Vec4 trees[] = {{-8.2f, 0, -3, 1.0f}, {-8.6f, 0, 2.5f, 1.2f}, {-8.0f, 0, 8, 0.9f}, {8.3f, 0, -1, 1.1f},
                          {8.5f, 0, 5, 0.95f},  {8.1f, 0, 10, 1.25f},  {-5.5f, 0, 14.5f, 1.0f}, {5.2f, 0, 15.5f, 1.1f}};
    // The fourth component is the size of the tree; the conversion to Vec3 drops it and keeps the
    // position.
    for (const Vec4& t : trees) Tree(scene, Vec3(t), t.w);

    // A shot: a spark at the left weapon's muzzle and a bullet with its trail.
    GameObject* spark = Place(scene, "Spark", {-2.8f, 1.2f, 9.6f});
    auto* fx = spark->AddComponent<ParticleSystem>();
    fx->shape = ParticleSystem::ShapeType::Sphere;
    fx->radius = 0.35f;
    fx->startSize = ParticleSystem::Range(0.15f, 0.35f);
    fx->startColor = {1.0f, 0.85f, 0.35f, 0.9f};
    // Comes after the settings above because a particle takes its starting size, colour and place
    // at the moment it is emitted.
    fx->Emit(14);
    GameObject* bullet = Place(scene, "Bullet", {-2.7f, 1.2f, 9.9f});
    AddShape(bullet, Shape::Sphere, {0.18f, 0.18f, 0.18f}, {0, 0, 0}, {1.0f, 0.9f, 0.5f, 1});
    auto* trail = bullet->AddComponent<TrailRenderer>();
    // The nine ticks below add up to 0.15 seconds, well within this lifetime, so the first point
    // of the trail is still there when the picture is taken.
    trail->time = 1;
    trail->startWidth = 0.16f;
    trail->endWidth = 0.02f;
    trail->startColor = {1.0f, 0.95f, 0.7f, 0.9f};
    trail->endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    // A trail grows from the positions its object passes through, so the bullet is moved and the
    // trail ticked by hand. It ends at about (-0.94, 1.2, 13.5), close to the first enemy.
    for (int i = 0; i <= 8; ++i) {
        bullet->GetTransform().SetLocalPosition({-2.7f + 0.22f * i, 1.2f, 9.9f + 0.45f * i});
        trail->Tick(1.0f / 60);
    }

    // The heads-up display.
    Canvas* hud = MakeScreenCanvas(scene, "HUD");
    GameObject* h = hud->Owner();
    // Anchor and pivot name the same corner, so `pos` is the inset from it with y pointing up:
    // {36, -60} is 36 to the right of and 60 below the top left, and the gems mirror this with
    // -36.
    auto counter = [&](const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, const char* icon, const char* value) {
        Image* panel = AddImage(h, name, anchor, pivot, pos, {290, 96}, Panel, "Panel");
        GameObject* p = panel->Owner();
        AddImage(p, "Icon", {0, 0.5f}, {0, 0.5f}, {14, 0}, {72, 72}, {1, 1, 1, 1}, icon);
        AddText(p, "Value", {1, 0.5f}, {1, 0.5f}, {-22, 0}, {190, 80}, value, 54, {1, 1, 1, 1}, Alignment::MiddleRight);
    };
    counter("Money", {0, 1}, {0, 1}, {36, -60}, "Soft", "1 250");
    counter("Gems", {1, 1}, {1, 1}, {-36, -60}, "Hard", "35");
    Image* wave = AddImage(h, "Wave", {0.5f, 1}, {0.5f, 1}, {0, -190}, {420, 110}, Panel, "Panel");
    AddText(wave->Owner(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -6}, {400, 56}, "WAVE 3 / 5", 40, {1, 1, 1, 1});
    AddImage(wave->Owner(), "Back", {0.5f, 0}, {0.5f, 0}, {0, 18}, {360, 30}, {0.05f, 0.05f, 0.08f, 0.8f}, "BarBack");
    // Both bars hang from the bottom edge, so the fill starts at 18 + 4 = 22 to leave the same
    // border of 4 below as above.
    AddImage(wave->Owner(), "Fill", {0.5f, 0}, {0.5f, 0}, {0, 22}, {352, 22}, {1.0f, 0.45f, 0.3f, 1}, "BarFill")
        ->SetFillAmount(0.6f);
    Image* button = AddImage(h, "UpgradeButton", {0.5f, 0}, {0.5f, 0}, {0, 90}, {460, 130}, {0.32f, 0.78f, 0.30f, 1},
                             "ButtonGreen");
    AddImage(button->Owner(), "Shade", {0.5f, 0}, {0.5f, 0}, {0, 0}, {460, 18}, {0, 0, 0, 0.12f}, "ButtonShade");
    // Raised by 4 to sit centred on the part of the button that the shade strip leaves free.
    AddText(button->Owner(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {440, 110}, "UPGRADE", 58, {1, 1, 1, 1});

    // Looking down at 60 degrees from a height of 25, the middle of the view meets the ground
    // about 14.4 ahead, near z 4.9, which lies between the yard's middle and the gate.
    return MakeCamera(scene, {0, 25.0f, -9.5f}, 60, 46);
}

// `models` little three-shape units on a grid (a capsule counts one): the stress scene.
inline Camera* BuildCrowd(Scene& scene, int shapes) {
    // Counts shapes, not units. A unit is always finished, so the total is rounded up to a
    // multiple of three: asking for 100 gives 34 units with 102 shapes, and zero or less gives
    // just the camera.
    int n = 0;
    for (int i = 0; n < shapes; ++i) {
        // Rows of 21 units, 1.4 apart, run from x -14 to 14; further rows go back from z -8, so a
        // larger crowd gets deeper, not wider.
        Vec3 at(-14.0f + 1.4f * static_cast<float>(i % 21), 0, -8.0f + 1.4f * static_cast<float>(i / 21));
        GameObject* u = Place(scene, "Unit", at, static_cast<float>(i * 37 % 360));
        // One unit in five has a walking Animator, so the measurement covers animated objects as
        // well as still ones.
        if (i % 5 == 0) u->AddComponent<Animator>()->SetFloat("Speed", 1);
        AddShape(u, Shape::Capsule, {0.5f, 1.0f, 0.4f}, {0, 0.6f, 0}, palette::Shirt);
        AddShape(u, Shape::Sphere, {0.4f, 0.4f, 0.4f}, {0, 1.3f, 0}, palette::Skin);
        AddShape(u, Shape::Box, {0.5f, 0.3f, 0.4f}, {0, 0.8f, -0.35f}, palette::Crate);
        n += 3;
    }
    return MakeCamera(scene, {0, 26, -26}, 50, 50);
}

}  // namespace rendertest
