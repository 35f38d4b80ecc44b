/*
 * Checks the label markup parser by comparing strings: Describe flattens the parsed runs into one
 * line, so each table row tests kinds, order, text and tints in a single equality. That notation
 * shows colours as 8-bit RGB and leaves alpha out, so the second test calls ParseColor directly to
 * cover alpha, the short forms and rejected input.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {
// Runs as one line: text as-is, icons as [name], breaks as |, tinted text as {#rrggbb:text}.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (r.kind == TextRun::Kind::LineBreak) {
            out += "|";
        } else if (r.kind == TextRun::Kind::Icon) {
            // Icons are handled before the colour check, so an icon inside a colour tag prints
            // without its tint.
            out += "[" + r.value + "]";
        } else if (r.color) {
            char hex[8];
            // Adding 0.5 rounds where the cast alone would truncate: 0x51 / 255 * 255 may land
            // just under 81 and would then print as 50. Six digits and the terminator take 7 of
            // the 8 bytes.
            std::snprintf(hex, sizeof hex, "%02x%02x%02x", int(r.color->x * 255 + 0.5f), int(r.color->y * 255 + 0.5f),
                          int(r.color->z * 255 + 0.5f));
            out += "{#" + std::string(hex) + ":" + r.value + "}";
        } else {
            out += "'" + r.value + "'";
        }
    }
    return out;
}
}  // namespace

TEST(RichText, ParsesTheTagsLabelsUse) {
    struct Case {
        const char* input;
        const char* runs;
    } cases[] = {
        // What the game writes: prices, price lists, buttons, banners, upgrade rows.
        {"<br>150", "|'150'"},
        {"150<br><sprite name=Soft>", "'150'|[Soft]"},
        {"250<sprite name=Soft>", "'250'[Soft]"},
        {"Wave 3\nSTARTED", "'Wave 3'|'STARTED'"},
        {"Capacity: 5<color=#51C445>+1</color>", "'Capacity: 5'{#51c445:+1}"},
        // Tolerated forms.
        {"<sprite name=\"Hard\">", "[Hard]"},
        {"<sprite name='Soft' tint=1>x", "[Soft]'x'"},
        {"<BR/>a<br />b", "|'a'|'b'"},
        {"a\r\nb", "'a'|'b'"},
        {"<color=red>a<color=#00F>b</color>c</color>d", "{#ff0000:a}{#0000ff:b}{#ff0000:c}'d'"},
        {"x</color>y", "'xy'"},  // a stray closing tag is dropped
        // Unknown or malformed tags stay as text.
        {"<b>bold</b>", "'<b>bold</b>'"},
        {"1 < 2 > 0", "'1 < 2 > 0'"},
        {"<sprite name=>x", "'<sprite name=>x'"},
        {"<sprite=3>", "'<sprite=3>'"},
        {"<color=#zzz>a", "'<color=#zzz>a'"},
        {"a<<br>b", "'a<'|'b'"},
        {"open <", "'open <'"},
        {"", ""},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed input tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.input)), c.runs) << "input: " << c.input;
}

TEST(RichText, ColoursParseInLongAndShortHexAndByName) {
    auto c = RichText::ParseColor("#51C44580");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 0x51 / 255.0f, 1e-6f);
    EXPECT_NEAR(c->w, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(RichText::ParseColor("#fff"), Color(1.0f));
    // Short forms double each digit, so the alpha digit 8 becomes 0x88, not 0x80 or 0x08.
    EXPECT_EQ(RichText::ParseColor("#0F08"), Color(0, 1, 0, 0x88 / 255.0f));
    EXPECT_EQ(RichText::ParseColor("White"), Color(1.0f));
    // Five digits match none of the accepted lengths of 3, 4, 6 and 8.
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("teal"));
}
