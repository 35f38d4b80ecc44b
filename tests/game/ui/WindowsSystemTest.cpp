// The window system on a hand-built interface: the single stack slot, closing events,
// window animations on real time, and buttons with the tutorial restriction.
#include <gtest/gtest.h>

#include "engine/core/Container.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/ui/BaseButton.h"
#include "game/ui/CloseWindowButton.h"
#include "game/ui/ScaleGuiAnim.h"
#include "game/ui/WindowBack.h"
#include "game/ui/WindowFit.h"
#include "game/ui/WindowsSystem.h"

using namespace game;

namespace {

// Distinct classes, since windows are opened by class.
template <int N>
class TestWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "TestWindow"; }
    void Configure(bool stacked, bool overStack, bool animated) {
        _addToOpenedStack = stacked;
        _toOpenedOverStack = overStack;
        _ignoreAnimations = !animated;
    }
};
using Stacked = TestWindow<0>;
using Stacked2 = TestWindow<1>;
using Plain = TestWindow<2>;  // neither stacked nor over the stack
using Over = TestWindow<3>;   // over the stack
using Animated = TestWindow<4>;

struct Interface {
    Interface() {
        tweens.MakeCurrent();
        engine::Time::ResetClock();
        ui = scene.Create("UI");
        ui->AddComponent<engine::UIRect>();
    }
    ~Interface() { BaseButton::ClearTutorialButton(); }

    template <typename W>
    W* Add(bool stacked, bool overStack = false, bool animated = false) {
        engine::GameObject* o = scene.Create("Window" + std::to_string(ui->ChildCount()), ui);
        o->AddComponent<engine::UIRect>();
        scene.Create(BaseWindow::INNER_WINDOW, o)->AddComponent<engine::UIRect>();
        auto* w = o->AddComponent<W>();
        w->Configure(stacked, overStack, animated);
        return w;
    }
    BaseButton* AddButton(engine::GameObject* parent, const std::string& name, bool closes = false) {
        engine::GameObject* o = scene.Create(name, parent);
        o->AddComponent<engine::UIRect>();
        o->AddComponent<engine::Button>();
        BaseButton* b = closes ? o->AddComponent<CloseWindowButton>() : o->AddComponent<BaseButton>();
        b->Init();
        return b;
    }
    void Frames(int n, float timeScale = 1.0f) {
        engine::Time::SetTimeScale(timeScale);
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame(engine::Time::FixedStep);
            tweens.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        }
        engine::Time::SetTimeScale(1.0f);
    }

    engine::Scene scene;
    engine::TweenManager tweens;
    engine::GameObject* ui = nullptr;
    WindowsSystem windows;
};

}  // namespace

TEST(WindowsSystem, OneStackedWindowAtATime) {
    Interface f;
    auto* first = f.Add<Stacked>(true);
    auto* second = f.Add<Stacked2>(true);
    f.windows.InitWindows(f.ui);
    EXPECT_FALSE(first->Owner()->ActiveSelf());  // discovery closes every window

    EXPECT_EQ(f.windows.OpenWindow<Stacked>(), first);
    EXPECT_TRUE(f.windows.IsWindowOpened());
    // The slot is taken: the second is answered but stays closed and off the stack.
    EXPECT_EQ(f.windows.OpenWindow<Stacked2>(), second);
    EXPECT_TRUE(second->IsClosed());
    EXPECT_EQ(f.windows.Stack(), std::vector<BaseWindow*>{first});
    // Already open, or not among the windows: none.
    EXPECT_EQ(f.windows.OpenWindow<Stacked>(), nullptr);
    EXPECT_EQ(f.windows.OpenWindow<Plain>(), nullptr);

    f.windows.CloseWindow(first);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_TRUE(second->IsClosed());  // nothing else re-opens
    EXPECT_FALSE(f.windows.IsWindowOpened());
}

TEST(WindowsSystem, AWindowOffTheStackClosesTheStackedOneUnlessItOpensOverIt) {
    Interface f;
    auto* stacked = f.Add<Stacked>(true);
    auto* over = f.Add<Over>(false, true);
    auto* plain = f.Add<Plain>(false, false);
    f.windows.InitWindows(f.ui);

    f.windows.OpenWindow<Stacked>();
    f.windows.OpenWindow<Over>();
    EXPECT_TRUE(stacked->IsOpened());
    EXPECT_TRUE(over->IsOpened());

    f.windows.OpenWindow<Plain>();
    EXPECT_TRUE(stacked->IsClosed());
    EXPECT_TRUE(plain->IsOpened());
    EXPECT_TRUE(over->IsOpened());
    EXPECT_FALSE(f.windows.IsWindowOpened());  // neither of those takes the slot
}

TEST(WindowsSystem, CloseWindowReportsTheCloseTwice) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        Interface f;
        auto* w = f.Add<Animated>(true, false, animated);
        f.windows.InitWindows(f.ui);
        std::vector<BaseWindow*> closed;
        f.windows.WindowClosedEvent.Listen([&](BaseWindow* c) { closed.push_back(c); });

        f.windows.OpenWindow<Animated>();
        f.Frames(30);
        ASSERT_TRUE(w->IsOpened());
        f.windows.CloseWindow(w);
        // Once from CloseWindow; once more when the window reports Closed, which with an
        // animation is when the animation ends.
        EXPECT_EQ(closed.size(), animated ? 1u : 2u);
        EXPECT_FALSE(f.windows.IsWindowOpened());
        f.Frames(30);
        EXPECT_EQ(closed, (std::vector<BaseWindow*>{w, w}));
        EXPECT_TRUE(w->IsClosed());
        EXPECT_FALSE(w->Owner()->ActiveSelf());
    }
}

TEST(WindowsSystem, WindowAnimationsRunOnRealTime) {
    Interface f;
    auto* w = f.Add<Animated>(true, false, true);
    f.windows.InitWindows(f.ui);
    ASSERT_EQ(w->Animations().size(), 1u);  // a ScaleGuiAnim given by default
    engine::Transform& inner = w->WindowRect()->GetTransform();

    f.windows.OpenWindow<Animated>();
    EXPECT_EQ(w->State(), BaseWindow::WindowState::PlayingAnim);
    EXPECT_FLOAT_EQ(inner.LocalScale().x, 0.5f);
    // The game's clock is stopped; the window still grows to full size in 0.3 s.
    f.Frames(20, 0.0f);
    EXPECT_TRUE(w->IsOpened());
    EXPECT_FLOAT_EQ(inner.LocalScale().x, 1.0f);

    f.windows.CloseWindow(w);
    f.Frames(7, 0.0f);
    EXPECT_TRUE(w->IsClosed());
    EXPECT_NEAR(inner.LocalScale().x, 0.7f, 1e-5f);
}

// A panel taller than the screen (the upgrade window on a landscape desktop) opens shrunk to
// fit with a margin, grows back when the screen turns to portrait, and one that fits keeps
// its full size.
TEST(WindowsSystem, APanelLargerThanTheScreenShrinksToFitAndRefitsWhenTheScreenTurns) {
    Interface f;
    auto* w = f.Add<Animated>(true, false, true);
    auto* root = w->Owner()->GetComponent<engine::UIRect>();
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    f.windows.InitWindows(f.ui);
    engine::UIRect* panel = w->WindowRect();
    panel->SetSizeDelta({1010, 1800});
    engine::Transform& t = panel->GetTransform();
    auto screen = [&](float width, float height) { f.ui->GetComponent<engine::UIRect>()->SetSizeDelta({width, height}); };

    screen(1920, 1080);
    f.windows.OpenWindow<Animated>();
    const float landscape = (1080 - 2 * WindowFit::Margin) / 1800;
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.5f * landscape);  // the opening starts from half of it
    f.Frames(20);
    ASSERT_TRUE(w->IsOpened());
    EXPECT_FLOAT_EQ(t.LocalScale().x, landscape);
    EXPECT_FLOAT_EQ(t.LocalScale().y, landscape);

    screen(1080, 2337);  // a phone in portrait: room for all of it
    f.windows.Tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    screen(1000, 2337);  // narrower than the panel: the width decides
    f.windows.Tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, (1000 - 2 * WindowFit::Margin) / 1010);
}

TEST(WindowsSystem, CloseButtonAndBackgroundCloseTheWindow) {
    Interface f;
    auto* w = f.Add<Stacked>(true);
    BaseButton* close = f.AddButton(w->Owner()->Find(BaseWindow::INNER_WINDOW), "CloseButton", true);
    BaseButton* back = f.AddButton(w->Owner(), "Back");
    back->Owner()->AddComponent<WindowBack>();
    f.windows.InitWindows(f.ui);
    ASSERT_EQ(w->CloseButton(), close);

    int closes = 0;
    f.windows.WindowClosedEvent.Listen([&](BaseWindow*) { ++closes; });
    for (BaseButton* b : {close, back}) {
        f.windows.OpenWindow<Stacked>();
        ASSERT_TRUE(w->IsOpened());
        b->Clickable()->Click();
        EXPECT_TRUE(w->IsClosed());
        EXPECT_FALSE(f.windows.IsWindowOpened());
    }
    EXPECT_EQ(closes, 2);  // a window closing by itself is reported once
}

TEST(BaseButton, TutorialRestrictionLetsOnlyTheAllowedButtonReactOnce) {
    Interface f;
    BaseButton* a = f.AddButton(f.ui, "A");
    BaseButton* b = f.AddButton(f.ui, "B");
    std::vector<std::string> clicks;
    a->SetCallback([&] { clicks.push_back("A"); });
    b->SetCallback([&] { clicks.push_back("B"); });
    int any = 0;
    std::vector<int> sounds;
    engine::ScopedSubscription s1 = BaseButton::AnyButtonClickedEvent.Subscribe([&] { ++any; });
    engine::ScopedSubscription s2 = BaseButton::ClickSoundEvent.Subscribe([&](int id) { sounds.push_back(id); });

    b->MakeTutorialButton();
    a->Clickable()->Click();
    a->SimulateClick();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(BaseButton::AllowedTutorialButton(), b);

    b->Clickable()->Click();  // lifts the restriction and goes through
    EXPECT_EQ(BaseButton::AllowedTutorialButton(), nullptr);
    a->Clickable()->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(any, 2);
    EXPECT_EQ(sounds, (std::vector<int>{1, 1}));  // an unset sound is sound 1

    a->SetInteractable(false);
    a->SimulateClick();
    EXPECT_EQ(clicks.size(), 2u);
}
