// The shipped windows laid out with the real font on phone and desktop screens, portrait and
// landscape: no label runs out of its box and no two labels of a window cover each other
// ("NOTIFICATIONS" beside its "ON").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ui/UIGameScene.h"
#include "render/Font.h"

namespace {

struct Drawn {
    std::string name;
    engine::Rect ink;  // where the glyphs go, in screen pixels
    engine::Rect box;  // the label's own rectangle, in screen pixels
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.5f;  // a shared edge is not an overlap
    return a.min.x + e < b.Max().x && b.min.x + e < a.Max().x && a.min.y + e < b.Max().y && b.min.y + e < a.Max().y;
}

std::vector<Drawn> Labels(engine::GameObject& window) {
    std::vector<Drawn> out;
    for (engine::Text* t : window.GetComponentsInChildren<engine::Text>()) {
        if (!t->Owner()->ActiveInHierarchy() || t->GetText().empty()) continue;
        auto* rect = t->Owner()->GetComponent<engine::UIRect>();
        if (!rect) continue;
        const engine::Rect local = rect->LocalRect(), world = rect->WorldRect();
        if (local.size.x <= 0 || local.size.y <= 0) continue;
        const engine::Vec2 scale = world.size / local.size;
        engine::Vec2 lo(1e9f), hi(-1e9f);
        for (const engine::TextPiece& p : t->Layout().pieces) {
            lo = glm::min(lo, p.box.min);
            hi = glm::max(hi, p.box.Max());
        }
        if (hi.x < lo.x) continue;
        const engine::Rect ink{world.min + (lo - local.min) * scale, (hi - lo) * scale};
        out.push_back({t->Owner()->Name() + " \"" + t->GetText() + "\"", ink, world});
    }
    return out;
}

}  // namespace

TEST(InterfaceFit, SettingsLabelsStayInTheirBoxesAndApart) {
    render::Font font;
    ASSERT_TRUE(font.LoadFile(STACKADE_FONT_DIR "/DejaVuSans-Bold.json"));
    engine::Text::SetFontMetrics(&font);
    for (engine::Vec2 screen : {engine::Vec2{360, 640}, engine::Vec2{640, 360}, engine::Vec2{1170, 2532},
                                engine::Vec2{844, 390}, engine::Vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        engine::Screen::SetSize(screen);
        ui_test::UIGameScene g;
        ASSERT_TRUE(g.Click("GameWindow/Window/SettingsButton"));
        g.Frames(30);  // the window's opening animation
        engine::Canvas::UpdateAll(g.runtime.GetScene());
        engine::GameObject* window = g.runtime.GetScene().Find("GameScene/UI/SettingsWindow/Window");
        ASSERT_NE(window, nullptr);
        const std::vector<Drawn> labels = Labels(*window);
        ASSERT_GE(labels.size(), 6u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Drawn& a = labels[i];
            EXPECT_LE(a.ink.size.x, a.box.size.x + 1.0f) << a.name << " runs out of its box";
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(Overlap(a.ink, labels[j].ink)) << a.name << " covers " << labels[j].name;
        }
    }
    engine::Screen::SetSize(engine::Screen::DefaultSize);
    engine::Text::SetFontMetrics(nullptr);
}
