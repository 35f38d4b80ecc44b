// The shipped upgrade window in the real game scene: its pages, its rows' prices, buttons,
// value lines and pips, and purchases through its buttons.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameSystem.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/economy/BasePointConfig.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/trucks/UpgradeTruckWindow.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ParamLevelUI.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/PlayerView.h"
#include "UIGameScene.h"

using namespace game;
using ui_test::UIGameScene;
using W = UpgradeWindowType;

namespace {

const std::string Row = "UpgradePoliceWindow/Window/Pages/";

// GoogleTest builds a new fixture for each TEST_F, so each one loads its own scene, and money,
// levels and open windows do not carry over between tests.
struct UpgradeWindow : ::testing::Test {
    UIGameScene g;
    WindowsSystem& Windows() { return g.Get<WindowsSystem>(); }
    UpgradePoliceWindow* Open(std::vector<W> pages) { return Windows().OpenWindow<UpgradePoliceWindow>({pages}); }
    UpgradePoliceWindow& Window() { return *Windows().GetWindow<UpgradePoliceWindow>(); }
    std::string TextAt(const std::string& path) {
        engine::GameObject* o = g.runtime.GetScene().Find("GameScene/UI/" + path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // The path is relative to Row and must name an existing row with an UpgradeItemUI, because
    // both lookups are dereferenced without a check.
    UpgradeItemUI& Item(const std::string& path) {
        return *g.runtime.GetScene().Find("GameScene/UI/" + Row + path)->GetComponent<UpgradeItemUI>();
    }
    // Spends the whole balance before adding, so the player ends with exactly this amount whatever
    // the scene started with.
    void SetMoney(float amount) {
        GameSystem& game = g.installer.Game();
        game.SpendCurrency(GameParamType::Soft, game.Currency(GameParamType::Soft));
        game.AddCurrency(GameParamType::Soft, amount);
    }
};

TEST_F(UpgradeWindow, OpensExactlyThePagesAskedForAndNothingForAMissingPage) {
    int panels = 0;
    auto sub = g.Get<AppEventProvider>().OnTriggered.Subscribe([&](AppEventType t, GameEvents e) {
        if (t == AppEventType::Tutorial && e == GameEvents::OpenUpgradePanel) ++panels;
    });
    // Lists the pages whose body is active, in the order of the window's configs rather than the
    // order asked for, so the expected lists below must follow the config order.
    auto active = [&] {
        std::vector<W> shown;
        for (const UpgradeWindowConfig& c : Window().WindowConfigs())
            if (c.Body->ActiveSelf()) shown.push_back(c.UpgradeWindowType);
        return shown;
    };
    ASSERT_NE(Open({W::Player, W::Mechanics}), nullptr);
    g.Seconds(0.4f);  // the window grows into view
    EXPECT_TRUE(Window().IsOpened());
    EXPECT_EQ(active(), (std::vector<W>{W::Player, W::Mechanics}));
    EXPECT_EQ(Window().GetWindowConfig(W::Player).size(), 3u);
    ASSERT_TRUE(g.Click("UpgradePoliceWindow/Window/CloseButton"));
    g.Seconds(0.2f);
    // OpenWindow answers null for a window that is still open, so the close has to finish before
    // the later Open calls can test anything.
    ASSERT_TRUE(Window().IsClosed());

    // The shipped window has no weapon page.
    engine::LogCapture log;
    // Workers exists and Weapon does not: one missing page refuses the whole request, and the
    // window does not open with just the page it has.
    Open({W::Workers, W::Weapon});
    EXPECT_TRUE(log.Contains("Can`t find UpgradeWindowConfig type of Weapon")) << log.Text();
    EXPECT_TRUE(Window().IsClosed());
    EXPECT_FALSE(Windows().IsWindowOpened());  // the player is not held by an unseen window
    EXPECT_TRUE(Window().GetWindowConfig(W::Weapon).empty());

    ASSERT_NE(Open({W::Workers}), nullptr);
    // The Player and Mechanics pages of the first opening must be switched off again, not merely
    // left beside the new one.
    EXPECT_EQ(active(), std::vector<W>{W::Workers});
    EXPECT_EQ(panels, 2);  // each opening, not the refused one
}

TEST_F(UpgradeWindow, APriceIsPayableFromExactlyThatMuchAndTakesEffectAtOnce) {
    auto& upgrades = g.Get<UpgradePlayerSystem>();
    ASSERT_EQ(upgrades.GetPrice(GameParamType::Health), 40);
    const std::string button = Row + "Player/Health/BuyButton";
    // One less than the price of 40, to pin the boundary from below; the same button is tried
    // again with exactly 40.
    SetMoney(39);
    Open({W::Player});
    UpgradeItemUI& health = Item("Player/Health");
    EXPECT_EQ(TextAt(button + "/Price"), "40<sprite name=Soft>");
    EXPECT_FALSE(health.BuyButton()->Interactable());
    EXPECT_FALSE(g.Click(button));

    SetMoney(40);
    // The balance changed while the window was open, so the row is redrawn before its button is
    // read.
    Window().Redraw();
    EXPECT_TRUE(health.BuyButton()->Interactable());
    EXPECT_EQ(TextAt(Row + "Player/Health/Value"), "Health: 100<color=#51C445>+50</color>");
    ASSERT_TRUE(g.Click(button));
    EXPECT_EQ(g.installer.Game().Currency(GameParamType::Soft), 0);
    EXPECT_EQ(upgrades.GetLevel(GameParamType::Health), 2);
    // The gain promised in the value line is the gain received: 100 + 50 = 150, read from the
    // player in the scene right after the click, with no frame run in between.
    EXPECT_EQ(g.Get<PlayerView>().Health(), 150);
    // Redrawn after the purchase: the next price, which 0 money cannot pay.
    EXPECT_EQ(TextAt(button + "/Price"), "120<sprite name=Soft>");
    EXPECT_FALSE(health.BuyButton()->Interactable());
}

TEST_F(UpgradeWindow, AStaffRowAtItsLastLevelReadsMaxWithoutAGain) {
    auto& police = g.Get<AIPoliceSystem>();
    // Plenty of money, so that the loop below ends on the last level and not on a price that
    // cannot be paid.
    SetMoney(100000);
    Open({W::Mechanics});
    EXPECT_EQ(TextAt(Row + "Mechanics/MechanicCount/Value"), "Count: 0<color=#51C445>+1</color>");
    while (police.CanUpgrade(GameParamType::MechanicCount)) ASSERT_TRUE(g.Click(Row + "Mechanics/MechanicCount/BuyButton"));
    EXPECT_EQ(TextAt(Row + "Mechanics/MechanicCount/BuyButton/Price"), "MAX");
    EXPECT_FALSE(Item("Mechanics/MechanicCount").BuyButton()->Interactable());
    // The whole string is compared, so a leftover gain tag after the 4 would fail here.
    EXPECT_EQ(TextAt(Row + "Mechanics/MechanicCount/Value"), "Count: 4");
}

TEST_F(UpgradeWindow, PipsFillUpToTheLevelAndPulseBeyondIt) {
    Open({W::Player});
    UpgradeItemUI& capacity = Item("Player/ItemCapacity");
    g.Seconds(1.5f);  // the fill and empty animations
    const auto& pips = capacity.Pips();
    ASSERT_EQ(pips.size(), 3u);
    EXPECT_EQ(pips[0]->GetImage()->GetColor(), pips[0]->FillColor());
    EXPECT_FALSE(pips[0]->IsPulsing());
    // The row is at level 1 of 3: pip 0 is filled and still, while pips 1 and 2 keep the empty
    // colour and pulse.
    for (int i : {1, 2}) {
        EXPECT_EQ(pips[i]->GetImage()->GetColor(), pips[i]->EmptyColor()) << i;
        EXPECT_TRUE(pips[i]->IsPulsing()) << i;
    }
    // Level 1 of 2 levels: pip 1 stays visible as the empty second level, and pip 2 has no level
    // to stand for.
    capacity.RedrawLevel(1, 2);  // a pip beyond the row's levels is hidden
    EXPECT_TRUE(pips[1]->Owner()->ActiveSelf());
    EXPECT_FALSE(pips[2]->Owner()->ActiveSelf());
}

TEST_F(UpgradeWindow, ATruckTabIsBlackUntilItsTruckIsBoughtAndTabsSwitchPages) {
    const std::string page = "UpgradeTruckWindow/Window/Pages/";
    auto icon = [&](const char* kind) {
        return g.runtime.GetScene()
            .Find(std::string("GameScene/UI/UpgradeTruckWindow/Window/Tabs/") + kind + "/Icon")
            ->GetComponent<engine::Image>()
            ->GetColor();
    };
    auto shown = [&](const char* kind) { return g.runtime.GetScene().Find("GameScene/UI/" + page + kind)->ActiveSelf(); };
    // Exactly the price of the green truck, so the single purchase below is payable.
    SetMoney(200);
    ASSERT_NE(Windows().OpenWindow<UpgradeTruckWindow>(), nullptr);
    EXPECT_TRUE(shown("GreenTruck"));
    EXPECT_FALSE(shown("OrangeTruck"));
    EXPECT_EQ(icon("GreenTruck"), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(TextAt(page + "GreenTruck/Row/BuyButton/Caption"), "Buy");
    EXPECT_EQ(TextAt(page + "GreenTruck/Row/BuyButton/Price"), "200<sprite name=Soft>");
    EXPECT_EQ(TextAt(page + "GreenTruck/Row/Name"), "0Lvl");

    ASSERT_TRUE(g.Click(page + "GreenTruck/Row/BuyButton"));
    EXPECT_EQ(g.Get<UpgradeTruckSystem>().GetLevel(GameParamType::GreenTruck), 1);
    EXPECT_EQ(icon("GreenTruck"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(TextAt(page + "GreenTruck/Row/BuyButton/Caption"), "Upgrade");
    EXPECT_EQ(TextAt(page + "GreenTruck/Row/Value"), "Income <color=#61C539>+20$</color>");
    EXPECT_EQ(TextAt(page + "GreenTruck/Row/Name"), "1Lvl");

    ASSERT_TRUE(g.Click("UpgradeTruckWindow/Window/Tabs/OrangeTruck"));
    EXPECT_TRUE(shown("OrangeTruck"));
    EXPECT_FALSE(shown("GreenTruck"));
    // Its page is now showing but the truck is not bought, so the icon stays black: the colour
    // follows ownership, not the selected tab.
    EXPECT_EQ(icon("OrangeTruck"), engine::Color(0, 0, 0, 1));
}

// A plain TEST, since the static GetPriceText needs no scene. It has its own suite name because
// GoogleTest does not allow TEST and TEST_F to share one.
TEST(UpgradeWindowText, PriceTextListsLevelZerosPrices) {
    BasePointConfig config;
    // Level 1 is written first, yet the text must come from level 0, so the 99 may not appear.
    // Both currencies of that level are listed, each ending in a line break, the last one
    // included.
    config.Prices = {{1, {{GameParamType::Soft, 99}}}, {0, {{GameParamType::Soft, 250}, {GameParamType::Hard, 2}}}};
    EXPECT_EQ(UpgradePoliceWindow::GetPriceText(config), "250<sprite name=Soft>\n2<sprite name=Hard>\n");
}

}  // namespace
