#pragma once
// A scene with one screen-space canvas (reference 1080 x 1920, matching width) and helpers
// to hang rectangles, images and buttons under it.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace uitest {

using namespace engine;

inline UIRect* AddRect(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 sizeDelta) {
    auto* r = o->AddComponent<UIRect>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(sizeDelta);
    r->SetAnchoredPosition(pos);
    return r;
}

// A centred box of `size` at `pos` from the parent's centre.
inline UIRect* AddBox(GameObject* o, Vec2 pos, Vec2 size) {
    return AddRect(o, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), pos, size);
}

inline void ExpectRect(const Rect& r, Vec2 min, Vec2 size, float eps = 1e-3f) {
    EXPECT_NEAR(r.min.x, min.x, eps);
    EXPECT_NEAR(r.min.y, min.y, eps);
    EXPECT_NEAR(r.size.x, size.x, eps);
    EXPECT_NEAR(r.size.y, size.y, eps);
}

class UIScene : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize({540, 960}); }  // half the reference: scale 0.5
    void TearDown() override { Screen::SetSize(Screen::DefaultSize); }

    Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* o = scene.Create(name);
        o->AddComponent<UIRect>();
        auto* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        c->Init();
        return c;
    }
    // A button with an image of `size` centred at `pos` (reference units from the centre).
    Button* MakeButton(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject* o = parent->CreateChild(name);
        AddBox(o, pos, size);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }

    Scene scene;
};

}  // namespace uitest
