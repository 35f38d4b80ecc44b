// The shipped windows in the real game scene, driven through their buttons by path as the
// headless runner's script does.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSystem.h"
#include "game/core/SceneData.h"
#include "game/ui/BaseGamePlayElement.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/economy/GameSettings.h"
#include "game/ui/CurrencyText.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/VictoryWindow.h"
#include "game/ui/WindowsSystem.h"
#include "UIGameScene.h"

using namespace game;
using ui_test::UIGameScene;

namespace {
std::string TextAt(UIGameScene& g, const std::string& path) {
    engine::GameObject* o = g.runtime.GetScene().Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
}
}  // namespace

TEST(GameWindows, VictoryPaysRaisesTheLevelAndTheMenuStartsTheNext) {
    UIGameScene g;  // a release build: level 1 starts by itself
    auto& windows = g.Get<WindowsSystem>();
    auto& game = g.installer.Game();
    ASSERT_EQ(windows.OpenWindowNames(), std::vector<std::string>{"GameWindow"});
    // Read before the reward, so the payment is checked as a difference and not against a fixed
    // starting balance.
    const float soft = game.Currency(GameParamType::Soft);

    // The 10 passed here is the reward: it must appear as "+10" on the window, and the balance
    // must be 10 higher after the button is clicked.
    auto* victory = windows.OpenWindow<VictoryWindow>({10});
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(TextAt(g, "GameScene/UI/VictoryWindow/Window/Reward/Amount"), "+10");
    engine::Transform& panel = victory->WindowRect()->GetTransform();
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 0.0f);
    // The panel opens by growing from scale 0, and 1.4 seconds must be enough for it to reach
    // exactly full size.
    g.Seconds(1.4f);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);

    // This one click must pay the reward, raise the level number and load the new level. The test
    // advances no time of its own before checking all three.
    ASSERT_TRUE(g.Click("VictoryWindow/Window/PlayButton"));
    EXPECT_EQ(game.Currency(GameParamType::Soft), soft + 10);
    EXPECT_EQ(game.Level(), 2);
    ASSERT_NE(g.Get<LevelSystem>().CurrentLevel(), nullptr);
    EXPECT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), 2);
    // Level 2 does not start by itself: the menu offers it, over nothing else.
    EXPECT_EQ(windows.OpenWindowNames(), std::vector<std::string>{"MainWindow"});
    EXPECT_EQ(TextAt(g, "GameScene/UI/MainWindow/Window/LevelText"), "LEVEL 2");
    EXPECT_TRUE(windows.IsWindowOpened());

    ASSERT_TRUE(g.Click("MainWindow/Window/PlayButton"));
    g.Seconds(0.2f);
    EXPECT_EQ(windows.OpenWindowNames(), std::vector<std::string>{"GameWindow"});
    // GameWindow is listed among the open windows, yet IsWindowOpened is false with it alone and
    // was true with MainWindow. Code that asks this question therefore does not count the in-game
    // window.
    EXPECT_FALSE(windows.IsWindowOpened());
    EXPECT_EQ(TextAt(g, "GameScene/UI/GameWindow/Window/LevelText"), "LEVEL 2");
}

TEST(GameWindows, MoneyCounterHandsOutMoneyOnlyInADevelopmentBuild) {
    for (bool dev : {false, true}) {
        // The build kind is handed over when the scene is constructed, so each pass of the loop
        // needs a scene of its own.
        UIGameScene g(std::map<std::string, std::string>{{"DevBuild", dev ? "true" : "false"}});
        auto& game = g.installer.Game();
        const float soft = game.Currency(GameParamType::Soft);
        ASSERT_TRUE(g.Click("GameWindow/Window/SoftCounter"));
        // In a release build the click must still land on the counter but add 0, so the balance
        // stays equal to the starting one.
        EXPECT_EQ(game.Currency(GameParamType::Soft), soft + (dev ? GameWindow::DebugMoney : 0.0f)) << "dev=" << dev;
        // The counter must show the new balance in whole units straight after the click, in both
        // kinds of build.
        EXPECT_EQ(TextAt(g, "GameScene/UI/GameWindow/Window/SoftCounter/Amount"),
                  CurrencyText::Whole(game.Currency(GameParamType::Soft)));
    }
}

TEST(GameWindows, SettingsSwitchesFlipTheSettings) {
    UIGameScene g;
    auto& settings = g.Get<GameSettings>();
    ASSERT_TRUE(g.Click("GameWindow/Window/SettingsButton"));
    // Any state but Closed will do, so the check does not depend on the opening having finished.
    EXPECT_NE(g.Get<WindowsSystem>().GetWindow<SettingsWindow>()->State(), BaseWindow::WindowState::Closed);
    EXPECT_EQ(TextAt(g, "GameScene/UI/SettingsWindow/Window/MusicToggle/State"), "ON");

    ASSERT_TRUE(g.Click("SettingsWindow/Window/MusicToggle"));
    ASSERT_TRUE(g.Click("SettingsWindow/Window/SoundToggle"));
    ASSERT_TRUE(g.Click("SettingsWindow/Window/NotificationsToggle"));
    // The settings hold the opposite of what the switches show: turning music from ON to OFF makes
    // the mute flag true.
    EXPECT_TRUE(settings.IsMuteMusic());
    EXPECT_TRUE(settings.IsMuteSound());
    // Notifications go the other way: one click leaves them ON with the disable flag false, so a
    // flip can only have begun from OFF.
    EXPECT_FALSE(settings.IsDisablePushNotifications());
    EXPECT_EQ(TextAt(g, "GameScene/UI/SettingsWindow/Window/MusicToggle/State"), "OFF");
    EXPECT_EQ(TextAt(g, "GameScene/UI/SettingsWindow/Window/NotificationsToggle/State"), "ON");

    g.Seconds(0.4f);
    ASSERT_TRUE(g.Click("SettingsWindow/Back"));  // a tap beside the panel closes it
    g.Seconds(0.2f);
    EXPECT_EQ(g.Get<WindowsSystem>().OpenWindowNames(), std::vector<std::string>{"GameWindow"});
}

// The suffix is picked from the value before rounding to at most two decimals. So 999.999 stays
// below the K step and rounds to "1000", and 999999 / 1000 = 999.999 becomes "1000K", not "1M". T
// is the last suffix, so 7e15 gives "7000T", and a negative amount is left unshortened.
TEST(CurrencyText, ShortFormDividesByPowersOfAThousand) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {12.5, "12.5"},     {999, "999"},       {999.999, "1000"}, {1000, "1K"},
        {1500, "1.5K"},    {1234, "1.23K"},    {1235, "1.24K"},    {999999, "1000K"}, {2345678, "2.35M"},
        {3e9, "3B"},       {4.5e12, "4.5T"},   {7e15, "7000T"},    {-2500, "-2500"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CurrencyText::Short(value), text) << value;
    // Plain keeps the fraction and writes large amounts in full digits, with neither a suffix nor
    // an exponent. Whole cuts the fraction off instead of rounding, so 49.9 shows as 49.
    EXPECT_EQ(CurrencyText::Plain(2.5f), "2.5");
    EXPECT_EQ(CurrencyText::Plain(100000.0f), "100000");
    EXPECT_EQ(CurrencyText::Whole(49.9f), "49");
}

TEST(GameWindows, HeadsUpElementsLiftAboveTheWindowsAndReturn) {
    UIGameScene g;
    auto& windows = g.Get<WindowsSystem>();
    BaseGamePlayElement* soft = windows.GetGamePlayElement(GamePlayElement::Soft);
    ASSERT_NE(soft, nullptr);
    // This scene has no Res1 counter, so the lookup gives null. The same kind is passed to
    // MoveToOverlay below, which must skip it and still lift Soft.
    EXPECT_EQ(windows.GetGamePlayElement(GamePlayElement::Res1), nullptr);
    windows.CloseWindow<GameWindow>();
    // Parent, world position and anchored position are all noted before the lift: the world
    // position must survive the change of parent, and the other two must be restored on return.
    engine::GameObject* counters = soft->Owner()->Parent();
    const engine::Vec3 where = soft->GetTransform().Position();
    const engine::Vec2 anchored = soft->Owner()->GetComponent<engine::UIRect>()->AnchoredPosition();

    windows.MoveToOverlay({GamePlayElement::Soft, GamePlayElement::Res1});
    EXPECT_EQ(soft->Owner()->Parent(), g.Get<SceneData>().WindowsOverlay()->Owner());
    EXPECT_TRUE(soft->Owner()->ActiveInHierarchy());  // shown though its window is closed
    const engine::Vec3 lifted = soft->GetTransform().Position();
    // Only x and y are compared, since the element has to stay at the same place on the screen;
    // its depth under the new parent is left open.
    EXPECT_NEAR(lifted.x, where.x, 1e-3f);
    EXPECT_NEAR(lifted.y, where.y, 1e-3f);

    windows.ReturnFromOverlay({GamePlayElement::Soft});
    EXPECT_EQ(soft->Owner()->Parent(), counters);
    // Compared exactly, so repeated lifts and returns cannot be allowed to shift the counter
    // little by little.
    EXPECT_EQ(soft->Owner()->GetComponent<engine::UIRect>()->AnchoredPosition(), anchored);
}

TEST(GameWindows, TheLoadingWindowShowsTheNearestWholePercentage) {
    UIGameScene g;
    auto* loading = g.Get<WindowsSystem>().GetWindow<LoadingWindow>();
    ASSERT_NE(loading, nullptr);
    // The label is looked up from the window's own object, and the window is fetched without being
    // opened.
    engine::GameObject* label = loading->Owner()->Find("Window/ProgressText");
    ASSERT_NE(label, nullptr);
    // The loader's steps report 1/6, 1/5, 1/4, 1/3, 1/2 and 1.
    const std::pair<float, const char*> cases[] = {{1.f / 6, "17%"}, {1.f / 5, "20%"}, {1.f / 3, "33%"},
                                                   {0.999f, "100%"}, {1.f, "100%"}, {0.f, "0%"}};
    // Rounding to nearest shows in 1/6, which is 16.67 and gives 17%, and in 0.999, which gives
    // 100%; cutting off would give 16% and 99%. The last case drops from 100% to 0%, so the text
    // must follow the value down as well as up.
    for (const auto& [value, text] : cases) {
        loading->ShowProgress(value);
        EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), text) << value;
    }
}
