#include <map>

#include "UITestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"

using namespace engine;
using namespace uitest;

// Screen 540 x 960 at scale 0.5: reference point (x, y) from the centre is pixel
// (270 + x / 2, 480 + y / 2).
class UIEventSystemTest : public UIScene {
protected:
    static Vec2 Px(Vec2 fromCentre) { return Vec2(270, 480) + fromCentre * 0.5f; }
    int Clicks(Button* b) {
        auto it = _clicks.find(b);
        return it == _clicks.end() ? 0 : it->second;
    }
    Button* Counted(Button* b) {
        b->OnClick.Listen([this, b] { ++_clicks[b]; });
        return b;
    }

    UIEventSystem events{scene};

private:
    std::map<Button*, int> _clicks;
};

TEST_F(UIEventSystemTest, TopMostActiveGraphicTakesThePointer) {
    Canvas* ui = MakeCanvas("UI");
    Button* back = Counted(MakeButton(ui->Owner(), "Back", {0, 0}, {400, 400}));   // a window's dimmed back
    Button* front = Counted(MakeButton(ui->Owner(), "Front", {0, 0}, {100, 100}));  // later sibling: on top

    EXPECT_EQ(events.Raycast(Px({0, 0})).button, front);
    EXPECT_EQ(events.Raycast(Px({150, 0})).button, back);
    EXPECT_FALSE(events.Raycast(Px({300, 0})));

    // A label on a button is hit and the press goes to the button above it.
    GameObject* label = front->Owner()->CreateChild("Label");
    AddBox(label, {0, 0}, {80, 40});
    label->AddComponent<Text>();
    EXPECT_EQ(events.Raycast(Px({0, 0})).graphic, label->GetComponent<Text>());
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, front);

    // A non-interactable button still blocks: the greyed buy button must not close the window.
    front->SetInteractable(false);
    EXPECT_TRUE(events.PointerDown(Px({0, 0})));
    events.PointerUp(Px({0, 0}));
    EXPECT_EQ(Clicks(front) + Clicks(back), 0);

    // Inactive objects, disabled graphics and non-raycast graphics let the pointer through.
    front->SetInteractable(true);
    front->Owner()->SetActive(false);
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, back);
    front->Owner()->SetActive(true);
    front->Owner()->GetComponent<Image>()->SetRaycastTarget(false);
    label->GetComponent<Text>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, back);
}

TEST_F(UIEventSystemTest, SortingOrderBeatsHierarchyOrderAcrossCanvases) {
    Canvas* popup = MakeCanvas("Popup", 5);  // earlier in the hierarchy, higher order
    Canvas* hud = MakeCanvas("Hud", 0);
    Button* onPopup = MakeButton(popup->Owner(), "Ok", {0, 0}, {100, 100});
    Button* onHud = MakeButton(hud->Owner(), "Money", {0, 0}, {100, 100});
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, onPopup);
    popup->SetSortingOrder(-1);
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, onHud);

    // A nested canvas follows its parent's order unless it overrides it.
    GameObject* overlay = hud->Owner()->CreateChild("Overlay");
    AddRect(overlay, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* nested = overlay->AddComponent<Canvas>();
    Button* onOverlay = MakeButton(overlay, "Soft", {0, 0}, {50, 50});
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, onOverlay);
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-5);
    EXPECT_EQ(events.Raycast(Px({0, 0})).button, onHud);
}

TEST_F(UIEventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Canvas* ui = MakeCanvas("UI");
    Button* a = Counted(MakeButton(ui->Owner(), "A", {-200, 0}, {100, 100}));
    Button* b = Counted(MakeButton(ui->Owner(), "B", {200, 0}, {100, 100}));

    EXPECT_TRUE(events.PointerDown(Px({-200, 0})));
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(events.IsPressOverUI());
    events.PointerUp(Px({200, 0}));  // dragged onto B
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(Clicks(a) + Clicks(b), 0);

    events.PointerDown(Px({-200, 0}));
    events.PointerUp(Px({-190, 10}));
    EXPECT_EQ(Clicks(a), 1);

    // Two fingers: each pointer clicks its own button.
    events.PointerDown(Px({-200, 0}), 1);
    events.PointerDown(Px({200, 0}), 2);
    events.PointerUp(Px({200, 0}), 2);
    events.PointerUp(Px({-200, 0}), 1);
    EXPECT_EQ(Clicks(a), 2);
    EXPECT_EQ(Clicks(b), 1);

    // The button goes away or turns off while held: no click.
    events.PointerDown(Px({-200, 0}));
    a->Owner()->SetActive(false);
    a->Owner()->SetActive(true);
    events.PointerUp(Px({-200, 0}));
    events.PointerDown(Px({-200, 0}));
    a->SetInteractable(false);
    a->SetInteractable(true);
    events.PointerUp(Px({-200, 0}));
    events.PointerDown(Px({200, 0}));
    scene.Destroy(b->Owner());
    events.PointerUp(Px({200, 0}));
    scene.FlushDestroyed();  // as the frame does at its end
    EXPECT_EQ(Clicks(a), 2);

    // A press on the playfield is not the interface's: the joystick takes it.
    EXPECT_FALSE(events.PointerDown(Px({0, 300})));
    EXPECT_FALSE(events.IsPressOverUI());
    events.PointerUp(Px({0, 300}));
}

TEST_F(UIEventSystemTest, ClickByPathFromACanvasOrTheSceneTop) {
    Canvas* ui = MakeCanvas("UI");
    GameObject* window = ui->Owner()->CreateChild("GameWindow");
    window->AddComponent<UIRect>();
    Button* play = Counted(MakeButton(window, "PlayButton", {0, 0}, {100, 100}));
    window->CreateChild("Title");

    using R = UIEventSystem::ClickResult;
    EXPECT_EQ(events.Click("GameWindow/PlayButton"), R::Clicked);
    EXPECT_EQ(events.Click("UI/GameWindow/PlayButton"), R::Clicked);
    EXPECT_EQ(Clicks(play), 2);
    EXPECT_EQ(events.Click("GameWindow/Missing"), R::NotFound);
    EXPECT_EQ(events.Click("GameWindow/Title"), R::NoButton);
    play->SetInteractable(false);
    EXPECT_EQ(events.Click("GameWindow/PlayButton"), R::NotInteractable);
    play->SetInteractable(true);
    window->SetActive(false);
    EXPECT_EQ(events.Click("GameWindow/PlayButton"), R::Inactive);
    EXPECT_EQ(Clicks(play), 2);
    EXPECT_STREQ(UIEventSystem::Describe(R::Inactive), "the button is not active");

    // Two canvases with the same window name: the one whose button can be clicked wins.
    Canvas* other = MakeCanvas("Other");
    GameObject* w2 = other->Owner()->CreateChild("GameWindow");
    w2->AddComponent<UIRect>();
    Button* play2 = Counted(MakeButton(w2, "PlayButton", {0, 0}, {100, 100}));
    EXPECT_EQ(events.Click("GameWindow/PlayButton"), R::Clicked);
    EXPECT_EQ(Clicks(play2), 1);
}

// A drag surface without a button (a 3D preview) asks which graphic a held press went down
// on: it stays that graphic wherever the finger moves, and is gone once the finger is up or
// the graphic is destroyed.
TEST_F(UIEventSystemTest, AHeldPressRemembersTheGraphicItWentDownOn) {
    Canvas* ui = MakeCanvas("UI");
    GameObject* area = ui->Owner()->CreateChild("Area");
    AddBox(area, {0, 0}, {400, 400});
    Image* surface = area->AddComponent<Image>();
    MakeButton(ui->Owner(), "Button", {0, 400}, {100, 100});

    EXPECT_TRUE(events.PointerDown(Px({0, 0})));
    EXPECT_EQ(events.PressedGraphic(), surface);
    EXPECT_EQ(events.PressedButton(), nullptr);
    events.PointerUp(Px({300, 0}));
    EXPECT_EQ(events.PressedGraphic(), nullptr);

    events.PointerDown(Px({0, 400}));  // on the button's image
    EXPECT_NE(events.PressedGraphic(), surface);
    events.PointerUp(Px({0, 400}));
    events.PointerDown(Px({0, -400}));  // beside the interface
    EXPECT_EQ(events.PressedGraphic(), nullptr);
    events.PointerUp(Px({0, -400}));

    events.PointerDown(Px({0, 0}));
    scene.Destroy(area);
    scene.FlushDestroyed();
    EXPECT_EQ(events.PressedGraphic(), nullptr);
    events.PointerUp(Px({0, 0}));
}
