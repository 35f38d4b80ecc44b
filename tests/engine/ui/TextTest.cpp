#include "UITestScene.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

// The approximate metrics make widths easy to reason about: half an em per character,
// one em per icon, lines 1.2 em apart. At font size 10: 5 per character, lines 12.
class TextTest : public UIScene {
protected:
    Text* MakeLabel(Vec2 size, const char* text) {
        GameObject* o = MakeCanvas("UI")->Owner()->CreateChild("Label");
        AddBox(o, {0, 0}, size);
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(10);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextTest, WrapsAtSpacesAndAlignsLines) {
    Text* t = MakeLabel({45, 100}, "aaaa bbbb cc");
    t->SetAlignment(Alignment::UpperCenter);
    TextLayout l = t->Layout();
    ASSERT_EQ(l.LineCount(), 2);  // "aaaa bbbb" is exactly 45 wide and fits; "cc" wraps
    EXPECT_FLOAT_EQ(l.lineWidths[0], 45.0f);
    EXPECT_FLOAT_EQ(l.lineWidths[1], 10.0f);  // the space before a wrap is dropped
    ASSERT_EQ(l.pieces.size(), 2u);
    EXPECT_EQ(l.pieces[1].text, "cc");
    // The box runs from (-22.5, -50) to (22.5, 50): the second line is centred, one line down.
    ExpectRect(l.pieces[1].box, {-5, 50 - 24}, {10, 12});

    t->SetAlignment(Alignment::LowerRight);
    ExpectRect(t->Layout().pieces[1].box, {12.5f, -50}, {10, 12});
}

TEST_F(TextTest, IconsAndTintsBecomePiecesAndBreaksStartLines) {
    Text* t = MakeLabel({200, 100}, "250<sprite name=Soft> <color=#FF0000>+1</color><br>x");
    t->SetColor({1, 1, 1, 0.5f});
    TextLayout l = t->Layout();
    ASSERT_EQ(l.LineCount(), 2);
    ASSERT_EQ(l.pieces.size(), 5u);  // "250", icon, " ", "+1", "x"
    EXPECT_TRUE(l.pieces[1].icon);
    EXPECT_EQ(l.pieces[1].text, "Soft");
    EXPECT_FLOAT_EQ(l.pieces[1].box.min.x, -100 + 15.0f);
    EXPECT_FLOAT_EQ(l.pieces[1].box.size.x, 10.0f);
    EXPECT_EQ(l.pieces[3].color, Color(1, 0, 0, 0.5f));  // the tag's tint, the label's fade
    EXPECT_EQ(l.pieces[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(l.pieces[4].line, 1);
}

TEST_F(TextTest, PreferredSizeMeasuresAndWrapsLikeASpeechBubble) {
    Text* t = MakeLabel({10, 10}, "short");
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 25.0f);
    t->SetText("a message that is longer than the bubble");  // 40 characters: 200 wide
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 200.0f);
    Vec2 wrapped = t->PreferredSize(75);  // 15 characters a line
    EXPECT_FLOAT_EQ(wrapped.x, 70.0f);      // "a message that" / "is longer than" / "the bubble"
    EXPECT_FLOAT_EQ(wrapped.y, 3 * 12.0f);
    t->GetRect()->SetSize({75, 6});
    EXPECT_FLOAT_EQ(t->PreferredHeight(), wrapped.y);
    t->SetText("");
    EXPECT_EQ(t->PreferredSize(), Vec2(0.0f));
}

TEST_F(TextTest, AutoSizeFindsTheLargestFittingSize) {
    Text* t = MakeLabel({100, 12}, "aaaa aaaa");
    t->SetAutoSize(true);
    t->SetFontSizeRange(4, 72);
    // One line of 9 characters needs 4.5 s wide and 1.2 s high: the height limits s to 10.
    float s = t->ResolvedFontSize();
    EXPECT_LE(s, 10.0f);
    EXPECT_GT(s, 9.9f);
    t->GetRect()->SetSize({1, 1});
    EXPECT_FLOAT_EQ(t->ResolvedFontSize(), 4.0f);  // nothing fits: the smallest, overflowing
    t->SetAutoSize(false);
    EXPECT_FLOAT_EQ(t->ResolvedFontSize(), 10.0f);
}
