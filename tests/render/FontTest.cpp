#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "render/Font.h"

using namespace render;

namespace {
const char* FontPath = STACKADE_DATA_DIR "/fonts/DejaVuSans-Bold.ttf";
}

TEST(Font, BundledFontGivesProportionalMetricsWithKerning) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    EXPECT_GT(f.Advance("W", 10), f.Advance("i", 10));
    EXPECT_NEAR(f.Advance("Hello", 20), 2 * f.Advance("Hello", 10), 1e-4f);
    EXPECT_LT(f.Advance("AV", 10), f.Advance("A", 10) + f.Advance("V", 10)) << "kerned";
    EXPECT_FLOAT_EQ(f.Advance("", 10), 0);
    // DejaVu: about 0.93 em above the baseline and 0.24 below.
    EXPECT_NEAR(f.LineHeight(10), 11.6f, 0.3f);
    EXPECT_NEAR(f.Ascent(), 0.93f, 0.02f);
}

TEST(Font, AMissingOrBrokenFileIsOneErrorLine) {
    engine::LogCapture log;
    Font f;
    EXPECT_FALSE(f.LoadFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(f.LoadMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, "junk.ttf"));
    EXPECT_FALSE(f.LoadMemory({}, "empty.ttf"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 3);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    EXPECT_TRUE(log.Contains("junk.ttf"));
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_GT(f.Advance("abc", 10), 0) << "still measures (approximately)";
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codePoints;
    };
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},                   // é
        {"\xD0\x96", {0x416}},                  // Ж
        {"\xE2\x82\xAC", {0x20AC}},             // €
        {"\xF0\x9F\x99\x82", {0x1F642}},        // four bytes
        {"\xC3", {0xFFFD}},                     // cut short
        {"\xFF" "A", {0xFFFD, 'A'}},            // never a lead byte
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // a broken sequence resumes at the next byte
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> out;
        for (std::size_t i = 0; i < c.text.size();) out.push_back(Font::NextCodePoint(c.text, i));
        EXPECT_EQ(out, c.codePoints) << c.text;
    }
}

TEST(Font, GlyphsAreRasterisedOnceIntoTheAtlasAsDistances) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    f.MarkUploaded();
    const Font::Glyph& o = f.GetGlyph('O');
    ASSERT_TRUE(o.visible);
    EXPECT_TRUE(f.AtlasDirty());
    // The ring of the O is inside (above 0.5), its hole and the margin outside.
    int w = static_cast<int>((o.uvBottomRight.x - o.uvTopLeft.x) * Font::AtlasSize);
    int h = static_cast<int>((o.uvBottomRight.y - o.uvTopLeft.y) * Font::AtlasSize);
    int x0 = static_cast<int>(o.uvTopLeft.x * Font::AtlasSize), y0 = static_cast<int>(o.uvTopLeft.y * Font::AtlasSize);
    auto at = [&](int x, int y) { return f.AtlasPixels()[static_cast<std::size_t>(y0 + y) * Font::AtlasSize + x0 + x]; };
    EXPECT_LT(at(0, 0), 64);
    EXPECT_LT(at(w / 2, h / 2), 128);
    int ringX = 0;
    while (ringX < w / 2 && at(ringX, h / 2) < 128) ++ringX;
    EXPECT_LT(ringX, w / 2) << "the left side of the ring is found on the middle row";
    f.MarkUploaded();
    f.GetGlyph('O');
    EXPECT_FALSE(f.AtlasDirty()) << "asked again, nothing new is drawn";
    EXPECT_FALSE(f.GetGlyph(' ').visible);
    EXPECT_GT(f.GetGlyph(' ').advance, 0);
}

TEST(Font, InstalledAsTextMetricsItDrivesLabelLayout) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    engine::Text::SetFontMetrics(&f);
    engine::TextLayoutSettings s;
    s.fontSize = 20;
    s.box = {{0, 0}, {1000, 100}};
    s.metrics = &engine::Text::FontMetrics();
    auto narrow = engine::TextLayout::Build(engine::RichText::Parse("iiii"), s);
    auto wide = engine::TextLayout::Build(engine::RichText::Parse("WWWW"), s);
    engine::Text::SetFontMetrics(nullptr);
    EXPECT_LT(narrow.size.x * 2, wide.size.x);
    EXPECT_NEAR(narrow.size.y, f.LineHeight(20), 1e-4f);
}
