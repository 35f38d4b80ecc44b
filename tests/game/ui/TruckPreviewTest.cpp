// The truck window's 3D preview in the real game scene: which model and parts it shows at
// each level, its paint (black before the purchase), the upgrade burst, and its turning by
// itself and by a drag on the preview area.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSystem.h"
#include "game/trucks/TruckRenderer.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/trucks/UpgradeTruckWindow.h"
#include "game/ui/WindowsSystem.h"
#include "UIGameScene.h"

using namespace game;
using ui_test::UIGameScene;

namespace {

const std::string Window = "UpgradeTruckWindow/Window/";

struct TruckPreview : ::testing::Test {
    UIGameScene g;
    TruckRenderer& Renderer() { return g.Get<TruckRenderer>(); }
    engine::GameObject* Find(const std::string& path) { return g.runtime.GetScene().Find("GameScene/UI/" + path); }
    void Open() {
        GameSystem& game = g.installer.Game();
        game.AddCurrency(GameParamType::Soft, 100000);
        ASSERT_NE(g.Get<WindowsSystem>().OpenWindow<UpgradeTruckWindow>(), nullptr);
        g.Frames(30);  // the opening animation
    }
    // The colour of the first shape of a part of a model (the template lists the painted
    // shape first where a part has one).
    engine::Vec4 ColourOf(const std::string& part, int shape = 0) {
        auto shapes = Find(Window + "Preview/Models/" + part)->GetComponents<engine::ShapeRenderer>();
        return shapes[static_cast<std::size_t>(shape)]->GetColor();
    }
    engine::Vec2 PreviewCentre() {
        engine::Rect r = Find(Window + "Preview")->GetComponent<engine::UIRect>()->WorldRect();
        return r.Center();
    }
};

TEST_F(TruckPreview, ShowsEachLevelsPartsBlackUntilBoughtWithABurstOnEveryPurchase) {
    Open();
    const nlohmann::json start = Renderer().Dump();
    EXPECT_EQ(start["type"], "GreenTruck");
    EXPECT_EQ(start["level"], 0);
    EXPECT_TRUE(start["black"]);
    EXPECT_FALSE(start["burst"]);
    EXPECT_EQ(start["parts"], nlohmann::json({"Flatbed", "Wheels"}));
    const engine::Vec4 black = ColourOf("GreenTruck/Flatbed", 1);
    EXPECT_LT(black.x + black.y + black.z, 0.3f);
    EXPECT_FALSE(Find(Window + "Preview/Models/BaseWeapon")->ActiveSelf());

    // Level by level: the parts of the level in their slots, painted green, the hubs grey
    // and then yellow at the top level.
    const struct {
        int level;
        nlohmann::json parts;
        bool yellow;
    } levels[] = {{1, {"Flatbed", "Wheels"}, false},
                  {2, {"BoxBody", "Wheels"}, false},
                  {3, {"BoxBody", "LightBar", "BigWheels"}, true}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        ASSERT_TRUE(g.Click(Window + "Pages/GreenTruck/Row/BuyButton"));
        const nlohmann::json d = Renderer().Dump();
        EXPECT_EQ(d["level"], l.level);
        EXPECT_FALSE(d["black"]);
        EXPECT_EQ(d["parts"], l.parts);
        EXPECT_EQ(d["yellow_wheels"], l.yellow);
        EXPECT_TRUE(d["burst"]);
        EXPECT_TRUE(Find(Window + "Preview/Burst")->ActiveSelf());
        const std::string wheels = l.level == 3 ? "GreenTruck/BigWheels" : "GreenTruck/Wheels";
        const engine::Vec4 hub = ColourOf(wheels, 1);
        EXPECT_EQ(hub.x > 0.9f && hub.z < 0.3f, l.yellow) << hub.x << " " << hub.z;  // yellow: much red, little blue
        g.Seconds(TruckRenderer::BuyAnimationSeconds + 0.1f);
        EXPECT_FALSE(Renderer().BurstPlaying());
    }
    const engine::Vec4 paint = ColourOf("GreenTruck/BoxBody");
    EXPECT_GT(paint.y, paint.x);  // green
    EXPECT_TRUE(g.Get<UpgradeTruckSystem>().IsCap(GameParamType::GreenTruck));

    // Another tab shows its own kind, not bought: black, at the default angle.
    ASSERT_TRUE(g.Click(Window + "Tabs/OrangeTruck"));
    const nlohmann::json orange = Renderer().Dump();
    EXPECT_EQ(orange["type"], "OrangeTruck");
    EXPECT_TRUE(orange["black"]);
    EXPECT_FALSE(Find(Window + "Preview/Models/GreenTruck")->ActiveSelf());
    EXPECT_TRUE(Find(Window + "Preview/Models/OrangeTruck")->ActiveSelf());
    EXPECT_FLOAT_EQ(Renderer().Yaw(), 215.0f);
}

TEST_F(TruckPreview, TurnsByItselfAndFollowsADragThatStartsOnThePreview) {
    Open();
    engine::ModelView& view = *Renderer().View();
    float yaw = view.Yaw();
    g.Seconds(1.0f);
    EXPECT_NEAR(view.Yaw(), yaw + 24.0f, 0.5f);  // its own turn: 24 degrees a second

    // A drag across the preview: the turn follows the finger (0.5 degrees a unit) and the
    // automatic one waits until the finger is lifted.
    // Through the runtime, as the window and the page feed a finger: a press on the interface
    // goes to the event system, not to the game's pointer.
    engine::Runtime& input = g.runtime;
    const engine::Vec2 at = PreviewCentre();
    const float scale = view.GetCanvas()->RootCanvas()->ScaleFactor();
    input.PointerDown(at.x, at.y);
    g.Frames(1);
    EXPECT_TRUE(Renderer().RotatedByPlayer());
    yaw = view.Yaw();
    input.PointerMove(at.x + 100 * scale, at.y);
    g.Frames(1);
    EXPECT_NEAR(view.Yaw(), yaw - 50.0f + (yaw < 50.0f ? 360.0f : 0.0f), 0.01f);
    yaw = view.Yaw();
    g.Frames(30);  // held still: no turn
    EXPECT_NEAR(view.Yaw(), yaw, 0.01f);
    input.PointerUp(at.x + 100 * scale, at.y);
    g.Frames(1);
    EXPECT_FALSE(Renderer().RotatedByPlayer());
    g.Seconds(0.5f);
    EXPECT_GT(view.Yaw(), yaw + 10.0f);

    // A press on the row below the preview turns nothing.
    engine::Rect row = Find(Window + "Pages/GreenTruck/Row")->GetComponent<engine::UIRect>()->WorldRect();
    input.PointerDown(row.min.x + 10, row.Center().y);
    g.Frames(1);
    EXPECT_FALSE(Renderer().RotatedByPlayer());
    input.PointerUp(row.min.x + 10, row.Center().y);
    g.Frames(1);
}

}  // namespace
