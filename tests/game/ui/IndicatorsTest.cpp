// World-space indicators, effects, guide arrows and the full label, built from the shipped
// templates inside the real game scene.
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/fx/FxFactory.h"
#include "game/base/AnimationEventsSender.h"
#include "game/ui/Bubble.h"
#include "game/ui/HealthBarView.h"
#include "game/base/IAnimationEventsListener.h"
#include "game/ui/ITutorialTargetMarker.h"
#include "game/ui/PlayerArrow.h"
#include "game/ui/ProgressBarView.h"
#include "game/ui/TargetArrow.h"
#include "game/fx/UniversalFx.h"
#include "game/ui/UIFactory.h"
#include "UIGameScene.h"

using namespace game;
using ui_test::UIGameScene;

namespace {

// Compares axis by axis, so a failure names the coordinate that is off; the tolerance leaves room
// for float rounding in the transforms.
void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Indicators, ProgressBarStartsHiddenAndEmptiesAsItsTimerRuns) {
    UIGameScene g;
    GameProgress& timer = g.Get<GameProgressFactory>().CreateProgress(nullptr, GameParamType::Timer, 4, false, true, false);
    // Paused before the bar is made, so the timer is still at 0 after the first second and the bar
    // has a reason to stay hidden.
    timer.Pause();
    ProgressBarView* bar = g.Get<UIFactory>().SpawnProgressBar({2, 0, 3}, &timer, true);
    ASSERT_NE(bar, nullptr);
    g.Seconds(1.0f);
    EXPECT_FALSE(bar->IsShown());  // a paused timer at 0

    timer.Play();
    g.Seconds(2.0f);
    EXPECT_TRUE(bar->IsShown());
    // Two of the timer's four seconds have run, so the fill is 2 / 4 = 0.5. The tolerance of 0.01
    // equals 0.04 seconds of this timer.
    EXPECT_NEAR(bar->Bar()->FillAmount(), 0.5f, 0.01f);
    ExpectNear(bar->GetTransform().Position(), {2, 0, 3});
}

TEST(Indicators, HealthBarClampsBetweenZeroAndItsTarget) {
    UIGameScene g;
    HealthBarView* bar = g.Get<UIFactory>().SpawnHealthBar({0, 2, 0});
    ASSERT_NE(bar, nullptr);
    bar->SetTarget(100);
    bar->SetValue(100);
    bar->UpdateProgress(1.0f);
    // 100 - 150 would be -50, so the value stops at 0. It changes at once while the drawn fill
    // lags behind: still above 0 after 0.25 seconds, and exactly 0 after 0.55.
    bar->Change(-150);
    EXPECT_EQ(bar->CurrentValue(), 0);
    g.Seconds(0.25f);
    EXPECT_GT(bar->Fill()->FillAmount(), 0.0f);  // easing down
    g.Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->Fill()->FillAmount(), 0.0f);
    // 0 + 500 is cut to the target of 100, and the fill has 0.6 seconds to ease back up to 1.
    bar->Change(+500);
    g.Seconds(0.6f);
    EXPECT_EQ(bar->CurrentValue(), 100);
    EXPECT_FLOAT_EQ(bar->Fill()->FillAmount(), 1.0f);
}

TEST(Indicators, BubbleTextBackgroundFollowsTheTextUpToTheWrapWidth) {
    UIGameScene g;
    Bubble* bubble = g.Get<UIFactory>().SpawnBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->Owner()->ActiveSelf());  // a re-issued bubble starts hidden
    // Init is what makes the spawned bubble active, so it comes before any text is shown.
    bubble->Init();
    EXPECT_TRUE(bubble->Owner()->ActiveSelf());
    bubble->ShowText("Hi");
    const engine::Vec2 shortBg = bubble->TextBackground()->Size();
    // A short text stays under the widest background, 85, and keeps the height of a single line.
    EXPECT_LT(shortBg.x, 85.0f);
    EXPECT_FLOAT_EQ(shortBg.y, Bubble::TextHeight);

    bubble->ShowText("Where is my coffee? I have been waiting here for a very long time");
    // The size is read with no frame in between, so ShowText has to lay out the text and fit the
    // background before it returns.
    const engine::Vec2 longBg = bubble->TextBackground()->Size();
    EXPECT_FLOAT_EQ(longBg.x, 85.0f);  // wrapped at 75, plus 10
    EXPECT_GT(longBg.y, Bubble::TextHeight);
    // Showing text must switch the icon off, or both would share the bubble.
    EXPECT_FALSE(bubble->Icon()->Owner()->ActiveSelf());
}

TEST(Indicators, BubbleIconTintsAndSizes) {
    UIGameScene g;
    Bubble* bubble = g.Get<UIFactory>().SpawnBubble();
    ASSERT_NE(bubble, nullptr);
    struct Case {
        const char* sprite;
        bool oneColored;
        bool tinted;  // keeps the prisoner colour rather than white
        bool small;   // the prisoner size
    };
    // In these cases the size goes with the sprite and the tint with the flag: both prisoners are
    // small, but only the one shown as one-coloured is tinted. The same bubble is reused, so
    // Prisoner2 after Prisoner1 also proves that an earlier tint is put back to white.
    const Case cases[] = {{"Coffee", false, false, false}, {"Prisoner1", true, true, true}, {"Prisoner2", false, false, true}};
    for (const Case& c : cases) {
        bubble->Show(c.sprite, c.oneColored);
        EXPECT_EQ(bubble->Icon()->Sprite(), c.sprite);
        // Both sides are booleans: the icon must differ from white exactly when the case says it
        // is tinted.
        EXPECT_EQ(bubble->Icon()->GetColor() != engine::Color(1.0f), c.tinted) << c.sprite;
        EXPECT_EQ(bubble->Background()->GetTransform().LocalScale().x < 1.0f, c.small) << c.sprite;
    }
}

TEST(Indicators, EffectReturnsToItsPoolAfterItsTimeWhereverItWasParented) {
    UIGameScene g;
    auto& fx = g.Get<FxFactory>();
    auto* pool = g.installer.Pool("UniversalFx");
    engine::GameObject* holder = g.runtime.GetScene().Create("Holder");
    holder->GetTransform().SetPosition({10, 0, 0});

    // The holder stands at x = 10 and the effect is asked for at {1, 1, 1}. The position is a
    // world one: read as local to the holder, it would end up at {11, 1, 1}.
    UniversalFx* e = fx.PlayFx(FXType::EnemyExplosion, 2.0f, {1, 1, 1}, {0, 90, 0}, &holder->GetTransform());
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->Config().ParticleSystem, nullptr);
    EXPECT_EQ(e->Config().Type, FXType::EnemyExplosion);
    EXPECT_TRUE(e->Config().ParticleSystem->IsPlaying());
    EXPECT_EQ(e->Owner()->Parent(), holder);
    ExpectNear(e->GetTransform().Position(), {1, 1, 1});

    // The effect lasts 2 seconds, so it is checked on both sides of its end: still out at 1.9,
    // back at 2.1.
    g.Seconds(1.9f);
    EXPECT_EQ(pool->ActiveCount(), 1u);
    g.Seconds(0.2f);
    EXPECT_EQ(pool->ActiveCount(), 0u);
    // The return must also take the effect off the holder and put it under the pool's group;
    // otherwise it would remain a child of a scene object that may be destroyed.
    EXPECT_EQ(e->Owner()->Parent(), pool->Group());

    // A level change drops pending returns; the effects still out come back with it.
    fx.PlayFx(FXType::Poof, 5.0f, {}, {});
    g.Get<LevelSystem>().LoadNextLevel();
    EXPECT_EQ(pool->ActiveCount(), 0u);
}

namespace {
// Supplies the hover offset through the interface. It sits on a child of the target, so the arrow
// has to search below the target to find it.
class Marker : public engine::Component, public ITutorialTargetMarker {
public:
    engine::Vec3 Offset() const override { return {0, 3, 0}; }
};
}  // namespace

TEST(Indicators, ArrowsPointAtAndHoverOverTheirTarget) {
    UIGameScene g;
    auto& scene = g.runtime.GetScene();
    engine::GameObject* player = scene.Create("Player");
    engine::GameObject* target = scene.Create("Target");
    scene.Create("Marker", target)->AddComponent<Marker>();
    target->GetTransform().SetPosition({5, 2, 5});

    auto& playerArrow = g.Get<PlayerArrow>();
    playerArrow.SetPlayer(&player->GetTransform());
    playerArrow.Show(&target->GetTransform());
    auto& targetArrow = g.Get<TargetArrow>();
    targetArrow.Show(&target->GetTransform());  // no offset: the marker's
    EXPECT_TRUE(playerArrow.Body()->ActiveSelf());

    // Both objects move after Show, so the arrows must follow the live transforms and not
    // positions taken when they were shown.
    player->GetTransform().SetPosition({0, 0, 5});
    target->GetTransform().SetPosition({5, 2, 8});
    // Each tick turns from where the arrow is, then moves it onto the player: from the
    // second tick on it faces the target from the player, along the ground.
    g.Frames(2);
    ExpectNear(playerArrow.GetTransform().Position(), {0, 0, 5});
    // From the player at {0, 0, 5} to the target at {5, 2, 8} is {5, 2, 3}; the height is dropped
    // before normalizing, which leaves {5, 0, 3}.
    ExpectNear(playerArrow.GetTransform().Forward(), glm::normalize(engine::Vec3(5, 0, 3)));
    // The target's height of 2 plus the marker's 3 gives 5.
    ExpectNear(targetArrow.GetTransform().Position(), {5, 5, 8});

    // An offset given here wins over the marker's: 2 + 1 = 3. No frame runs before the check, so
    // Show itself must place the arrow.
    targetArrow.Show(&target->GetTransform(), {0, 1, 0});
    ExpectNear(targetArrow.GetTransform().Position(), {5, 3, 8});
    playerArrow.Hide();
    targetArrow.Hide();
    // The two arrows hide differently: the player's switches off its body, while the target's
    // forgets its target and switches off its whole object.
    EXPECT_EQ(playerArrow.State(), ArrowState::Hide);
    EXPECT_EQ(targetArrow.Target(), nullptr);
    EXPECT_FALSE(playerArrow.Body()->ActiveSelf());
    EXPECT_FALSE(targetArrow.Owner()->ActiveSelf());
}

namespace {
// Keeps the events in the order they arrive, so the test can check order and count together.
struct Listener : IAnimationEventsListener {
    std::vector<AnimationEventType> events;
    void ExecuteEvent(AnimationEventType e) override { events.push_back(e); }
};
}  // namespace

TEST(Indicators, AnimationRelayForwardsClipCuesToItsListener) {
    UIGameScene g;
    engine::GameObject* model = g.runtime.GetScene().Create("Model");
    auto* clips = model->AddComponent<engine::ClipPlayer>();
    // The cue names must be turned into the matching event types, in time order. The clip plays
    // once, so running for its full second sends each cue a single time.
    clips->AddClip({"Attack", 1.0f, engine::ClipPlayer::WrapMode::Once, {{0.2f, "Shoot"}, {0.5f, "SpawnPrisoner"}}});
    auto* sender = model->AddComponent<AnimationEventsSender>();
    sender->Init();
    // This call must neither fail nor be saved up for a later listener: the final list holds only
    // one Shoot, the one from the clip.
    sender->Shoot();  // no listener yet: nothing to tell
    Listener listener;
    sender->AssignListener(&listener);
    clips->Play("Attack");
    g.Seconds(1.0f);
    EXPECT_EQ(listener.events, (std::vector<AnimationEventType>{AnimationEventType::Shoot, AnimationEventType::SpawnPrisoner}));
}
