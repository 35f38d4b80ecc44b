// The engine's own components built from templates: values arrive and behave.
#include <gtest/gtest.h>

#include "engine/anim/AnimWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Container.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {
class EngineComponents : public ::testing::Test {
protected:
    EngineComponents() : library(STACKADE_TEST_DATA_DIR "/templates", registry) { RegisterEngineComponents(registry); }
    // Wider than the reference: with the canvas matching height the scale is 0.5, matching
    // width it would be 1, so the scale shows which one arrived.
    void SetUp() override { Screen::SetSize({1080, 960}); }
    void TearDown() override { Screen::SetSize(Screen::DefaultSize); }

    ComponentRegistry registry;
    TemplateLibrary library;
    Scene scene;
    AnimWorld world{scene};
    Container container;
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

TEST_F(EngineComponents, InterfaceFromTemplateIsLaidOutAndHitTestable) {
    GameObject* demo = library.Load("engine/demo").Instantiate(scene, container);
    ASSERT_NE(demo, nullptr);
    auto* canvas = demo->Find("UI")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->Mode(), Canvas::RenderMode::ScreenSpace);
    EXPECT_EQ(canvas->SortingOrder(), 2);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);

    // Laid out by Init already, before any layout pass: the stretched panel fills the
    // canvas (2160 x 1920 reference units) less its size delta, the button sits on its
    // bottom edge plus 100 units.
    ExpectNear(demo->Find("UI/Panel")->GetComponent<UIRect>()->Size(), {2060, 1720});
    ExpectNear(Vec2(demo->Find("UI/Panel/Play")->GetTransform().Position()), {540, 100});

    auto* bar = demo->Find("UI/Panel/Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->Sprite(), "Bar");
    Rect filled = bar->FilledRect({{0, 0}, {400, 40}});  // a quarter, from the right
    ExpectNear(filled.min, {300, 0});
    ExpectNear(filled.size, {100, 40});

    auto* title = demo->Find("UI/Panel/Title")->GetComponent<Text>();
    EXPECT_EQ(RichText::PlainText(title->Runs()), "Wave 3\nReady");
    EXPECT_EQ(title->Layout().LineCount(), 2);
    EXPECT_EQ(title->GetAlignment(), Alignment::MiddleCenter);
    EXPECT_FLOAT_EQ(title->FontSize(), 48);

    // The row: 10 of left padding, children 100 and 50 wide, 20 apart, from the left.
    canvas->UpdateLayout();
    GameObject* a = demo->Find("UI/Panel/Row/A");
    GameObject* b = demo->Find("UI/Panel/Row/B");
    EXPECT_FLOAT_EQ(a->GetComponent<UIRect>()->Size().x, 100);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, -200 + 10 + 50);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, -200 + 10 + 100 + 20 + 25);

    UIEventSystem events(scene);
    auto* play = demo->Find("UI/Panel/Play")->GetComponent<Button>();
    int clicks = 0;
    play->OnClick.Listen([&] { ++clicks; });
    EXPECT_EQ(events.Raycast({540, 130}).button, play);
    EXPECT_EQ(events.Raycast({470, 155}).button, play);
    EXPECT_EQ(events.Raycast({540, 170}).button, nullptr);  // above it: the panel
    // The bar is no raycast target: the panel's image below it takes the pointer.
    EXPECT_EQ(events.Raycast({540, 630}).graphic, demo->Find("UI/Panel")->GetComponent<Image>());
    EXPECT_TRUE(events.PointerDown({540, 130}));
    events.PointerUp({540, 130});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineComponents, AnimatedObjectFromTemplatePlaysItsStatesCuesAndBursts) {
    GameObject* hero = library.Load("engine/demo").Instantiate(scene, container)->Find("Hero");
    auto* animator = hero->GetComponent<Animator>();
    auto* clips = hero->GetComponent<ClipPlayer>();
    auto* fx = hero->GetComponent<ParticleSystem>();
    std::vector<std::string> cues;
    clips->OnCue.Listen([&](const std::string& cue) { cues.push_back(cue); });

    world.Step(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->HasParameter("Speed"));
    EXPECT_TRUE(clips->IsPlaying("Cycle"));  // the default clip, played automatically
    EXPECT_TRUE(cues.empty());
    ASSERT_EQ(fx->ParticleCount(), 12);  // the burst at 0, nothing from the rate
    EXPECT_FLOAT_EQ(fx->Particles()[0].lifetime, 1);
    EXPECT_EQ(fx->Particles()[0].color, Vec4(1, 0.5f, 0, 1));

    animator->SetFloat("Speed", 1);
    world.Step(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_EQ(cues, (std::vector<std::string>{"Start"}));

    animator->SetFloat("Speed", 0);
    world.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->IsInTransition());  // the 0.2 s cross-fade
    world.Step(1.0f);                          // past the one-shot's cycle and lifetime
    EXPECT_FALSE(fx->IsAlive());

    EXPECT_FLOAT_EQ(hero->Find("Eye")->GetComponent<Camera>()->FieldOfView(), 40);
    EXPECT_FLOAT_EQ(hero->Find("Eye")->GetComponent<Camera>()->FarClip(), 200);
}

TEST_F(EngineComponents, BadFieldsAreRefusedWithOneLine) {
    struct Case {
        const char* component;  // one component entry
        const char* rest;       // the line after "id: components[0]."
    };
    const Case cases[] = {
        {R"({"type": "UIRect", "_anchorMin": [0, 0, 0]})", "UIRect._anchorMin: expected 2 numbers"},
        {R"({"type": "Canvas", "_mode": "World"})", "Canvas._mode: expected a whole number, found a text"},
        {R"({"type": "Text", "_txt": "hi"})", "Text._txt: unknown field"},
        {R"({"type": "Animator", "states": [{"name": "Idle", "lenght": 1}]})",
         "Animator.states[0].lenght: unknown field"},
        {R"({"type": "ClipPlayer", "clips": [{"name": "A", "cues": [{"time": "late"}]}]})",
         "ClipPlayer.clips[0].cues[0].time: expected a number, found a text"},
        {R"({"type": "ParticleSystem", "startLifetime": 2})",
         "ParticleSystem.startLifetime: expected an object, found a whole number"},
        {R"({"type": "Graphic"})", "type: unknown component type \"Graphic\""},  // bases are not registered
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string id = "bad" + std::to_string(n++);
        std::string got;
        try {
            library.Add(id, std::string(R"({"components": [)") + c.component + "]}");
        } catch (const DataError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, id + ": components[0]." + c.rest);
    }
}
