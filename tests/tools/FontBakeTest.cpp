// The font baker as the build runs it: the atlas holds the characters of the data's texts,
// and a character the font lacks stops it with one line naming the character and the file,
// the atlas already there left whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/Headless.h"
#include "support/TempDataDir.h"

namespace {

using BakeRun = testing_support::GameRun;

// Runs the baker through a shell. The single quotes keep paths with spaces whole, so a path must
// not contain a quote itself. 2>&1 joins the error stream to the output, which is where the tests
// look for the fault line.
BakeRun Bake(const std::string& font, const std::string& data, const std::string& out) {
    return testing_support::RunCommand(std::string(STACKADE_BIN_DIR) + "/stackade-fontbake --font '" + font +
                                       "' --data '" + data + "' --out '" + out + "' 2>&1");
}

// Binary, because it also reads the PNG and compares atlases byte for byte. A missing file gives
// an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joined by the preprocessor's neighbouring literals, so the macro must be a string literal. The
// outputs take the font's name: DejaVuSans-Bold.json and .png.
const std::string Ttf = STACKADE_DATA_DIR "/fonts/DejaVuSans-Bold.ttf";

}  // namespace

TEST(FontBake, TheAtlasHoldsTheAsciiSetAndEveryCharacterOfTheTexts) {
    testing_support::TempDir scratch;
    // The second text goes into a subfolder, so its characters are found only if the baker also
    // looks below the data folder.
    std::filesystem::create_directories(scratch.Path() / "data" / "ui");
    std::ofstream(scratch / "data/Texts.json") << R"({"list": [{"Token": "bug", "Translations": ["Жук", "Bug"]}]})";
    std::ofstream(scratch / "data/ui/Window.json") << R"({"_text": "Ünïcode — ok"})";
    const BakeRun r = Bake(Ttf, scratch / "data", scratch / "out");
    // Asserted, because parsing the metrics of a failed bake would throw and hide the baker's own
    // message.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json metrics = nlohmann::json::parse(Read(scratch / "out/DejaVuSans-Bold.json"));
    std::set<std::uint32_t> held;
    for (const nlohmann::json& g : metrics["glyphs"]) held.insert(g[0].get<std::uint32_t>());
    // The first three are Ж, у and к, then Ü, ï and the long dash, all from the two texts. Letters
    // such as 'A' and 'z', the digits and signs like '%' occur in neither, so they can only come
    // from the fixed ASCII set.
    for (std::uint32_t cp : std::initializer_list<std::uint32_t>{0x416, 0x443, 0x43A, 0xDC, 0xEF, 0x2014, 'A', 'z', '0', '9', '%', '+', '/', ' '})
        EXPECT_TRUE(held.count(cp)) << "U+" << std::hex << cp;
    // Only the capital Ж was written, so the small letter shows whether the baker adds the other
    // case by itself.
    EXPECT_EQ(held.count(0x436), 0u) << "ж is in no text";
    EXPECT_EQ(metrics["fallback"].size(), 7u) << "the missing-glyph box";
    EXPECT_FALSE(metrics["kerning"].empty());
    const std::string png = Read(scratch / "out/DejaVuSans-Bold.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG begins with an eight-byte signature whose bytes 1 to 3 are these letters; byte 0 is
    // not text.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(FontBake, AFaultIsOneLineAndTheAtlasThereIsKept) {
    struct Case {
        const char* name;
        const char* file;  // written into the data folder
        const char* text;
        const char* font;  // null: the real one
        std::vector<std::string> named;
    };
    // The texts in the last column must all occur in the output. For "中文" only the first lacking
    // character is named, with the whole string it stands in. The last case passes the JSON text
    // itself as the font.
    const Case cases[] = {
        {"a character the font lacks", "Localization.json", R"({"t": ["ok", "中文"]})", nullptr,
         {"U+4E2D '中'", "Localization.json", "\"中文\""}},
        {"a text table not JSON", "ui/Broken.json", R"({"_text": )", nullptr, {"Broken.json", "not JSON"}},
        {"no font", "Texts.json", R"({"t": "ok"})", "missing.ttf", {"missing.ttf"}},
        {"a font that is no font", "Texts.json", R"({"t": "ok"})", "Texts.json", {"not a TrueType font"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir scratch;
        std::filesystem::create_directories(scratch.Path() / "data" / "ui");
        std::ofstream(scratch / "data/Texts.json") << R"({"t": "Hello"})";
        // A good bake comes first, so that there is an atlas for the faulty run to spoil. The
        // faulty file is written only afterwards.
        ASSERT_EQ(Bake(Ttf, scratch / "data", scratch / "out").exitCode, 0);
        const std::string before = Read(scratch / "out/DejaVuSans-Bold.json");
        std::ofstream(scratch / ("data/" + std::string(c.file))) << c.text;
        // missing.ttf is never created, which makes the "no font" case.
        const std::string font = c.font ? scratch / ("data/" + std::string(c.font)) : Ttf;
        const BakeRun r = Bake(font, scratch / "data", scratch / "out");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        // Exactly one newline means one complete line: neither a second message nor an unfinished
        // one.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        for (const std::string& n : c.named) EXPECT_NE(r.output.find(n), std::string::npos) << r.output;
        EXPECT_EQ(Read(scratch / "out/DejaVuSans-Bold.json"), before);
    }
}
