#include <cmath>

#include "UITestScene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

class LayoutGroupTest : public UIScene {
protected:
    // A 300 x 100 panel at the canvas centre with children of the given sizes.
    LayoutGroup* MakeRow(std::initializer_list<Vec2> sizes) {
        GameObject* panel = MakeCanvas("UI")->Owner()->CreateChild("Row");
        panel->AddComponent<UIRect>()->SetSizeDelta({300, 100});
        int i = 0;
        for (Vec2 s : sizes) {
            GameObject* c = panel->CreateChild("c" + std::to_string(i++));
            AddBox(c, {0, 0}, s);
        }
        return panel->AddComponent<LayoutGroup>();
    }
    // The child's rectangle in the panel's space: its own rect moved by its local position.
    static Rect ChildRect(LayoutGroup* g, int i) {
        GameObject* c = g->Owner()->Child(i);
        Rect r = c->GetComponent<UIRect>()->LocalRect();
        return {r.min + Vec2(c->GetTransform().LocalPosition()), r.size};
    }
};

TEST_F(LayoutGroupTest, HorizontalRowWithPaddingSpacingAndCentredAlignment) {
    LayoutGroup* g = MakeRow({{40, 20}, {60, 50}, {30, 30}});
    g->SetSpacing(10);
    g->SetPadding({20, 0, 0, 0});
    g->SetChildAlignment(Alignment::MiddleCenter);
    g->Owner()->Child(1)->SetActive(false);  // inactive children take no room
    g->Apply();
    // Inner box from x = -130 to 150 (280 wide); content 40 + 10 + 30 = 80, centred.
    ExpectRect(ChildRect(g, 0), {-30, -10}, {40, 20});
    ExpectRect(ChildRect(g, 2), {20, -15}, {30, 30});

    g->Owner()->Child(1)->SetActive(true);
    g->SetChildAlignment(Alignment::UpperLeft);
    g->SetPadding({0, 0, 5, 0});
    g->Apply();
    ExpectRect(ChildRect(g, 0), {-150, 25}, {40, 20});
    ExpectRect(ChildRect(g, 1), {-100, -5}, {60, 50});
    ExpectRect(ChildRect(g, 2), {-30, 15}, {30, 30});
}

TEST_F(LayoutGroupTest, VerticalColumnControllingAndExpandingChildSizes) {
    LayoutGroup* g = MakeRow({{40, 20}, {60, 30}});
    g->SetAxis(LayoutGroup::Axis::Vertical);
    g->SetSpacing(10);
    g->SetControlChildSize(true, true);
    g->SetChildForceExpand(true, true);
    auto* pref = g->Owner()->Child(0)->AddComponent<LayoutElement>();
    pref->SetPreferredHeight(30);
    // Heights: preferred 30 and 0 (controlled, nothing preferred) share the 60 left over.
    for (int pass = 0; pass < 2; ++pass) {  // a second pass must not grow anything
        g->Apply();
        ExpectRect(ChildRect(g, 0), {-150, -10}, {300, 60});
        ExpectRect(ChildRect(g, 1), {-150, -50}, {300, 30});
    }
    // A label is as tall as its text (approximate metrics: 1.2 em a line).
    auto* label = g->Owner()->Child(1)->AddComponent<Text>();
    label->SetFontSize(10);
    label->SetText("one<br>two");
    g->SetChildForceExpand(true, false);
    g->Apply();
    ExpectRect(ChildRect(g, 0), {-150, 50 - 30}, {300, 30});
    ExpectRect(ChildRect(g, 1), {-150, 50 - 30 - 10 - 24}, {300, 24});
    EXPECT_EQ(g->PreferredSize(), Vec2(15, 30 + 10 + 24));  // widths: 0 (controlled) and "one"
}

TEST_F(LayoutGroupTest, CanvasUpdateLayoutAppliesGroupsAndKeepsChildAnchors) {
    LayoutGroup* g = MakeRow({{50, 50}, {50, 50}});
    UIRect* second = g->Owner()->Child(1)->GetComponent<UIRect>();
    second->SetAnchors({1, 0}, {1, 1});  // stretched vertically from the right edge
    g->SetControlChildSize(false, true);
    g->SetChildForceExpand(true, true);
    g->Owner()->GetComponentInParent<Canvas>()->UpdateLayout();
    // Two equal cells of 150; upper-left alignment puts each child at its cell's left.
    ExpectRect(ChildRect(g, 0), {-150, -50}, {50, 100});
    ExpectRect(ChildRect(g, 1), {0, -50}, {50, 100});
    EXPECT_EQ(second->AnchorMin(), Vec2(1, 0));
    EXPECT_EQ(second->AnchorMax(), Vec2(1, 1));
}

TEST_F(LayoutGroupTest, TheFrameLaysOutEveryLiveCanvasOfItsSceneAndNoOther) {
    // A row whose first child the layout moves to the upper left, under its own canvas.
    auto row = [](Scene& s, const char* name) {
        GameObject* o = s.Create(name);
        o->AddComponent<UIRect>();
        o->AddComponent<Canvas>()->Init();
        GameObject* panel = o->CreateChild("Row");
        panel->AddComponent<UIRect>()->SetSizeDelta({300, 100});
        AddBox(panel->CreateChild("c0"), {0, 0}, {40, 20});
        return panel->AddComponent<LayoutGroup>();
    };
    auto laidOut = [](LayoutGroup* g) { return std::fabs(ChildRect(g, 0).min.x - -150.0f) < 1e-3f; };
    Scene other;
    LayoutGroup* live = row(scene, "Live");
    LayoutGroup* later = row(scene, "Later");
    LayoutGroup* off = row(scene, "Off");
    LayoutGroup* elsewhere = row(other, "Elsewhere");
    LayoutGroup* gone = row(scene, "Gone");
    later->Owner()->Parent()->SetActive(false);
    off->Owner()->Parent()->GetComponent<Canvas>()->SetEnabled(false);
    later->Owner()->Parent()->SetActive(true);  // back from its pool, say
    scene.DestroyImmediate(gone->Owner()->Parent());

    Canvas::UpdateAll(scene);
    EXPECT_TRUE(laidOut(live));
    EXPECT_TRUE(laidOut(later));
    EXPECT_FALSE(laidOut(off));
    EXPECT_FALSE(laidOut(elsewhere)) << "another scene's canvases wait for that scene's frame";
    Canvas::UpdateAll(other);
    EXPECT_TRUE(laidOut(elsewhere));
}
