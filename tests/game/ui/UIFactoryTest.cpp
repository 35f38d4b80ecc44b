// The interface factory in the real game scene: floating messages, flying currency icons
// and indicators that go back to their pools by themselves.
#include <gtest/gtest.h>

#include <optional>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "engine/ui/Image.h"
#include "game/core/SceneData.h"
#include "game/ui/ProgressBarView.h"
#include "engine/input/Haptics.h"
#include "game/ui/MessageUI.h"
#include "game/ui/ResourceBubbleUI.h"
#include "game/ui/UIFactory.h"
#include "game/ui/WindowsSystem.h"
#include "game/ui/BaseGamePlayElement.h"
#include "UIGameScene.h"

using namespace game;
using ui_test::UIGameScene;

TEST(UIFactory, MessagesStackOldestHighestAndLeaveAfterTheirTime) {
    UIGameScene g;
    auto& ui = g.Get<UIFactory>();
    for (const char* text : {"one", "two", "three"}) ASSERT_NE(ui.SpawnMessage(text), nullptr);
    g.Seconds(0.6f);
    ASSERT_EQ(ui.Messages().size(), 3u);
    std::vector<float> heights;
    for (MessageUI* m : ui.Messages()) heights.push_back(m->GetTransform().LocalPosition().y);
    EXPECT_EQ(heights, (std::vector<float>{360, 240, 120}));
    EXPECT_EQ(ui.Messages().front()->Text(), "one");

    g.Seconds(2.0f);  // 2 s shown, then half a second rising away
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(g.installer.Pool("MessageUI")->ActiveCount(), 0u);
}

TEST(UIFactory, CurrencyIconsCountByConversionWithinOneAndMax) {
    UIGameScene g;  // the shipped money setup: 10 money an icon, at most 5 icons
    auto& ui = g.Get<UIFactory>();
    const engine::Vec3 from(300, 500, 0);
    struct Case {
        GameParamType kind;
        float count;
        std::size_t icons;
    };
    const Case cases[] = {
        {GameParamType::Soft, 25, 2}, {GameParamType::Soft, 3, 1}, {GameParamType::Soft, 1000, 5},
        {GameParamType::Soft, 0, 0},  {GameParamType::Ammo, 50, 0},
    };
    for (const Case& c : cases) {
        const std::size_t before = ui.ResourceBubbles().size();
        ui.SpawnResourceBubble(c.kind, c.count, from);
        EXPECT_EQ(ui.ResourceBubbles().size() - before, c.icons) << c.count;
    }
    const engine::Vec3 counter = g.Get<WindowsSystem>().GetGamePlayElement(GamePlayElement::Soft)->GetTransform().Position();
    EXPECT_EQ(ui.ResourceBubbles().front()->TargetPosition(), engine::Vec2(counter));
}

TEST(UIFactory, CurrencyIconsFreezeOutsidePlay) {
    UIGameScene g;
    auto& ui = g.Get<UIFactory>();
    engine::Haptics::ResetCount();
    ui.SpawnResourceBubble(GameParamType::Soft, 20, {300, 500, 0});
    ASSERT_EQ(ui.ResourceBubbles().size(), 2u);

    g.installer.Game().SetState(GameSystem::GameState::Pause);
    g.Seconds(2.0f);
    EXPECT_EQ(ui.ResourceBubbles().size(), 2u);
    EXPECT_EQ(ui.ResourceBubbles().front()->CurrentPhase(), ResourceBubbleUI::Phase::First);
    EXPECT_EQ(engine::Haptics::Count(), 0u);

    g.installer.Game().SetState(GameSystem::GameState::Play);
    g.Seconds(0.7f);  // hold 0.2, pause 0.2, fly 0.2, and the second one 0.01 s later
    EXPECT_TRUE(ui.ResourceBubbles().empty());
    EXPECT_EQ(engine::Haptics::Count(), 2u);  // one pulse as each icon lands
}

TEST(UIFactory, ProgressBarGoesBackWhenItsTimerIsDespawned) {
    UIGameScene g;
    auto& ui = g.Get<UIFactory>();
    auto& timers = g.Get<GameProgressFactory>();
    GameProgress& timer = timers.CreateProgress(nullptr, GameParamType::Timer, 2, false, true, false);
    timer.Play();
    ProgressBarView* bar = ui.SpawnProgressBar({1, 2, 3}, &timer, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Owner()->Parent(), g.Get<SceneData>().WorldSpaceCanvas()->Owner());
    g.Seconds(1.0f);
    EXPECT_NEAR(bar->Bar()->FillAmount(), 0.5f, 0.02f);

    timers.RemoveProgress(&timer);
    EXPECT_TRUE(ui.ProgressBars().empty());
    EXPECT_EQ(bar->Progress(), nullptr);
    EXPECT_EQ(g.installer.Pool("ProgressBarView")->ActiveCount(), 0u);
}

TEST(UIFactory, ABarDestroyedWithItsCanvasIsLetGoQuietlyWhenItsTimerEnds) {
    // At quit the scene's objects go one top object after another: the world canvas, and
    // the bars on it, can go before the station that holds a bar's timer, which then ends
    // the timer from its own OnDestroy and so hands back a bar already destroyed.
    UIGameScene g;
    auto& ui = g.Get<UIFactory>();
    auto& timers = g.Get<GameProgressFactory>();
    GameProgress& timer = timers.CreateProgress(nullptr, GameParamType::Timer, 2, false, true, false);
    ProgressBarView* bar = ui.SpawnProgressBar({1, 2, 3}, &timer, true);
    ASSERT_NE(bar, nullptr);
    engine::LogCapture log;
    engine::GameObject* canvas = g.Get<SceneData>().WorldSpaceCanvas()->Owner();
    g.runtime.GetScene().Destroy(canvas);
    ASSERT_TRUE(bar->Owner()->IsDestroyed());
    timers.RemoveProgress(&timer);
    EXPECT_TRUE(ui.ProgressBars().empty());
    EXPECT_FALSE(log.Contains("pool '")) << log.Text();
}

TEST(UIFactory, CurrencyIconsAskedForAtThePointerStartWhereItWasLastPressed) {
    UIGameScene g;
    auto& ui = g.Get<UIFactory>();
    // One press on the interface (not on a button), one on the open ground.
    std::optional<engine::Vec2> onInterface, onGround;
    for (float y = 40; y < engine::Screen::Height() && !(onInterface && onGround); y += 40)
        for (float x = 40; x < engine::Screen::Width(); x += 40) {
            const engine::UIRaycastHit hit = g.runtime.UI().Raycast({x, y});
            if (hit && !hit.button && !onInterface) onInterface = engine::Vec2(x, y);
            if (!hit && !onGround) onGround = engine::Vec2(x, y);
        }
    ASSERT_TRUE(onGround);
    std::vector<engine::Vec2> presses{*onGround};
    if (onInterface) presses.push_back(*onInterface);
    for (const engine::Vec2 p : presses) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        g.runtime.PointerDown(p.x, p.y);
        g.Frames(1);
        g.runtime.PointerUp(p.x, p.y);
        g.Frames(1);
        ui.SpawnResourceBubble(GameParamType::Soft, 10, engine::Vec3(0.0f));
        ASSERT_FALSE(ui.ResourceBubbles().empty());
        EXPECT_EQ(ui.ResourceBubbles().back()->StartPosition(), p);
    }
}
