/*
 * Tests the baked font from its metrics file up to its use in text layout. Most tests load the
 * real metrics into a fresh Font and compare measurements, glyphs or atlas pixels with known
 * facts. The failure cases write altered copies into a scratch folder and read a LogCapture to see
 * what was reported. The last test feeds the shipped texts through the decoder and asks the font
 * for each character, so a new translation can fail it without any change to the code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "game/economy/GameConfigs.h"
#include "game/economy/Localization.h"
#include "render/Font.h"
#include "support/TempDataDir.h"

using namespace render;

namespace {
const char* FontPath = STACKADE_FONT_DIR "/DejaVuSans-Bold.json";

// A missing file reads as empty input, and parse throws on that as on broken JSON, so a wrong path
// fails the calling test instead of giving an empty value.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}
}  // namespace

TEST(Font, BakedFontGivesProportionalMetricsWithKerning) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    EXPECT_GT(f.Advance("W", 10), f.Advance("i", 10));
    EXPECT_NEAR(f.Advance("Hello", 20), 2 * f.Advance("Hello", 10), 1e-4f);
    // The pair A and V moves closer together, so the text is narrower than the sum of its letters.
    // Without kerning the two sides would be equal.
    EXPECT_LT(f.Advance("AV", 10), f.Advance("A", 10) + f.Advance("V", 10)) << "kerned";
    EXPECT_FLOAT_EQ(f.Advance("", 10), 0);
    EXPECT_NEAR(f.Advance("\t", 10), 4 * f.Advance(" ", 10), 1e-4f);
    // DejaVu: about 0.93 em above the baseline and 0.24 below.
    EXPECT_NEAR(f.LineHeight(10), 11.6f, 0.3f);
    // The ascent is in em, while LineHeight takes a size: (0.93 + 0.24) * 10 = 11.7, within the
    // 0.3 allowed around 11.6.
    EXPECT_NEAR(f.Ascent(), 0.93f, 0.02f);
}

TEST(Font, AMissingOrBrokenAtlasIsOneErrorLineAndLeavesApproximateMetrics) {
    const nlohmann::json good = ReadJson(FontPath);
    const std::string image = STACKADE_FONT_DIR "/" + good["image"].get<std::string>();
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;  // of the metrics; none: the file is not JSON
        const char* imageBytes;                      // the atlas beside them; null: a copy of the real one
        const char* named;                           // what the error line names
    };
    // Each edit breaks one thing in otherwise good metrics, so the error can only come from that.
    const Case cases[] = {
        {"not JSON", nullptr, nullptr, "metrics.json"},
        {"no image named", [](nlohmann::json& j) { j.erase("image"); }, nullptr, "\"image\""},
        {"an image outside its folder", [](nlohmann::json& j) { j["image"] = "../atlas.png"; }, nullptr, "\"image\""},
        {"the image missing", [](nlohmann::json& j) { j["image"] = "gone.png"; }, nullptr, "gone.png"},
        {"the image no PNG", nullptr, "not a picture", "atlas.png"},
        {"the image of another size", [](nlohmann::json& j) { j["width"] = 256; }, nullptr, "atlas.png"},
        {"a glyph outside the atlas", [](nlohmann::json& j) { j["glyphs"][3][2] = 100000; }, nullptr, "glyph 3"},
        {"a glyph row cut short", [](nlohmann::json& j) { j["glyphs"][0] = {65, 1200}; }, nullptr, "glyph 0"},
        {"no missing-glyph box", [](nlohmann::json& j) { j.erase("fallback"); }, nullptr, "\"fallback\""},
        {"a size of zero", [](nlohmann::json& j) { j["pixelsPerEm"] = 0; }, nullptr, "pixelsPerEm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no atlas or metrics of an earlier case can be found by a
        // later one.
        testing_support::TempDir scratch;
        nlohmann::json metrics = good;
        // Set before the edit runs, so the cases that erase or rename the image have the last
        // word, and the others point at the atlas written beside the metrics.
        metrics["image"] = "atlas.png";
        if (c.edit) c.edit(metrics);
        // Only the first case has neither an edit nor image bytes, so it alone gets the cut-off
        // JSON. The stream is a temporary: it closes at the end of the statement, and the file is
        // complete before LoadFile reads it.
        std::ofstream(scratch / "metrics.json") << (c.edit || c.imageBytes ? metrics.dump() : std::string("{\"glyphs\": ["));
        if (c.imageBytes)
            std::ofstream(scratch / "atlas.png") << c.imageBytes;
        else
            std::filesystem::copy_file(image, scratch / "atlas.png");
        // Capturing starts after the files are prepared, just before the load, and ends with the
        // case, so the count of one belongs to this load.
        engine::LogCapture log;
        Font f;
        EXPECT_FALSE(f.LoadFile(scratch / "metrics.json"));
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.named)) << log.Text();
        EXPECT_FALSE(f.IsLoaded());
        EXPECT_GT(f.Advance("abc", 10), 0) << "still measures (approximately)";
        EXPECT_FALSE(f.GetGlyph('a').visible);
    }
    engine::LogCapture log;
    Font f;
    EXPECT_FALSE(f.LoadFile("/nonexistent/font.json"));
    EXPECT_TRUE(log.Contains("/nonexistent/font.json"));
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codePoints;
    };
    // In the last case E2 announces a three-byte sequence, but 28 is no continuation byte. Only E2
    // is replaced, 28 is read again as '(', and the lone A1 is replaced in turn.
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
        // The loop has no step of its own: NextCodePoint moves i forward. It must consume at least
        // one byte even of malformed text, or the loop would not end.
        for (std::size_t i = 0; i < c.text.size();) out.push_back(Font::NextCodePoint(c.text, i));
        EXPECT_EQ(out, c.codePoints) << c.text;
        std::string back;
        for (std::uint32_t cp : out) back += engine::Utf8::Encode(cp);
        // Only well-formed text survives the round trip. A replaced byte such as FF encodes back
        // as the three bytes of U+FFFD, so those cases are left out.
        if (std::find(out.begin(), out.end(), engine::Utf8::Replacement) == out.end()) {
            EXPECT_EQ(back, c.text);
        }
    }
}

TEST(Font, GlyphsAreDistancesInTheAtlas) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    const Font::Glyph& o = f.GetGlyph('O');
    ASSERT_TRUE(o.visible);
    // The ring of the O is inside (above 0.5), its hole and the margin outside.
    const int aw = f.AtlasWidth(), ah = f.AtlasHeight();
    // One byte per pixel. Asserted before the lookups below, which index the buffer without a
    // bounds check.
    ASSERT_EQ(f.AtlasPixels().size(), static_cast<std::size_t>(aw) * ah);
    // Texture coordinates run from 0 to 1, so multiplying by the atlas size gives the glyph's cell
    // in pixels.
    int w = static_cast<int>((o.uvBottomRight.x - o.uvTopLeft.x) * aw);
    int h = static_cast<int>((o.uvBottomRight.y - o.uvTopLeft.y) * ah);
    int x0 = static_cast<int>(o.uvTopLeft.x * aw), y0 = static_cast<int>(o.uvTopLeft.y * ah);
    // Reads a pixel relative to the glyph's top left corner, with y counting down the rows of the
    // atlas.
    auto at = [&](int x, int y) { return f.AtlasPixels()[static_cast<std::size_t>(y0 + y) * aw + x0 + x]; };
    EXPECT_LT(at(0, 0), 64);
    EXPECT_LT(at(w / 2, h / 2), 128);
    // Walks from the left edge towards the middle until a pixel reaches 128, about half of 255 and
    // so the outline. If none does, ringX ends at w / 2 and the check below fails.
    int ringX = 0;
    while (ringX < w / 2 && at(ringX, h / 2) < 128) ++ringX;
    EXPECT_LT(ringX, w / 2) << "the left side of the ring is found on the middle row";
    EXPECT_FALSE(f.GetGlyph(' ').visible);
    EXPECT_GT(f.GetGlyph(' ').advance, 0);
    EXPECT_TRUE(f.GetGlyph(0x416).visible) << "Ж";
}

TEST(Font, ACharacterTheAtlasLacksDrawsAsTheBoxAndIsNamedOnce) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    // Made after the load, so only warnings from the lookups below are counted.
    engine::LogCapture log;
    const std::string twice = "\xE4\xB8\xAD\xE4\xB8\xAD";  // 中中
    EXPECT_FALSE(f.Has(0x4E2D));
    const Font::Glyph& g = f.GetGlyph(0x4E2D);
    EXPECT_TRUE(g.visible) << "a box, not nothing";
    // Compares addresses: the lookup hands out the fallback glyph itself, not a copy of it.
    EXPECT_EQ(&g, &f.Fallback());
    EXPECT_NEAR(f.Advance(twice, 10), 2 * f.Fallback().advance * 10, 1e-4f);
    // The character is looked up by GetGlyph and measured twice by Advance, yet warned about once.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("U+4E2D")) << log.Text();
}

TEST(Font, InstalledAsTextMetricsItDrivesLabelLayout) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    // This setting is shared by the whole program and points at a local font, so it has to be
    // cleared before the test returns.
    engine::Text::SetFontMetrics(&f);
    engine::TextLayoutSettings s;
    s.fontSize = 20;
    s.box = {{0, 0}, {1000, 100}};
    s.metrics = &engine::Text::FontMetrics();
    auto narrow = engine::TextLayout::Build(engine::RichText::Parse("iiii"), s);
    auto wide = engine::TextLayout::Build(engine::RichText::Parse("WWWW"), s);
    // Cleared once both layouts are built and before the font goes out of scope, so later tests do
    // not measure with a dead object.
    engine::Text::SetFontMetrics(nullptr);
    EXPECT_LT(narrow.size.x * 2, wide.size.x);
    EXPECT_NEAR(narrow.size.y, f.LineHeight(20), 1e-4f);
}

// The texts the game shows: the text tables in every language, the labels of the interface
// templates, and the numbers and signs the code prints. Each character must have its own
// glyph in the atlas the build baked, or it would draw as a box.
TEST(Font, TheAtlasHoldsEveryCharacterOfTheShippedTexts) {
    Font f;
    ASSERT_TRUE(f.LoadFile(FontPath));
    // Code points already reported, so a letter missing from a whole language gives one failure,
    // not one for each text.
    std::set<std::uint32_t> reported;
    auto check = [&](const std::string& text, const std::string& where) {
        for (std::size_t i = 0; i < text.size();) {
            std::uint32_t cp = Font::NextCodePoint(text, i);
            // The order matters: insert comes last, so only missing characters enter the set.
            // Control characters such as line breaks need no glyph and are passed over.
            if (cp < 0x20 || f.Has(cp) || !reported.insert(cp).second) continue;
            ADD_FAILURE() << engine::Utf8::Name(cp) << " of \"" << text << "\" (" << where << ") is not in the font's atlas";
        }
    };
    // Covers the printable ASCII characters, 0x20 to 0x7E. Stopping before 0x7F also keeps a
    // signed char from overflowing.
    for (char c = 0x20; c < 0x7F; ++c) check(std::string(1, c), "printed by the code");

    const auto texts = game::GameConfigs::LoadAsset<game::Localization>(STACKADE_DATA_DIR "/" +
                                                                       std::string(game::GameConfigs::LocalizationFile));
    std::size_t checked = 0;
    for (const auto* list : {&texts.Entries(), &texts.ExpEntries(), &texts.TutorialEntries()})
        for (const game::LocalizationData& entry : *list)
            for (const std::string& t : entry.Translations) {
                check(t, "the text of " + entry.Token);
                ++checked;
            }
    // Empty tables would pass all the checks above without testing anything.
    EXPECT_GT(checked, 20u) << "the text tables were read";

    // A named std::function rather than auto, because the lambda calls itself to go down through
    // nested objects and arrays.
    std::function<void(const nlohmann::json&, const std::string&)> labels = [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Only strings under "_text" are checked. The descent below still visits every
                // member, and ends at values that are neither object nor array.
                if (it.key() == "_text" && it->is_string()) check(it->get<std::string>(), file);
                labels(*it, file);
            }
        else if (j.is_array())
            for (const nlohmann::json& item : j) labels(item, file);
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STACKADE_DATA_DIR))
        if (entry.path().extension() == ".json") labels(ReadJson(entry.path().string()), entry.path().string());
}
