#pragma once
// Bakes a TrueType font into a signed-distance atlas of the characters the game's texts use:
// one grey image (0.5 on the outline, 1 inside, 0 at the far end of the padding) and its
// metrics, read by the renderer's Font. Every printable ASCII character is in it (the numbers
// and signs the code prints), with every character of every text in the data's JSON files
// (the translations, the labels of the interface templates), and the font's missing-glyph
// box, drawn for any character the atlas lacks.
//
//   FontBaker baker;
//   baker.AddAscii();
//   baker.AddTextTables("data");
//   baker.Bake("data/fonts/DejaVuSans-Bold.ttf", "build/fonts");  // DejaVuSans-Bold.png, .json
//
// The metrics (all lengths in font units, unitsPerEm to an em; atlas rectangles in pixels):
//   {"font": "DejaVuSans-Bold.ttf", "image": "DejaVuSans-Bold.png", "width": 512, "height": 304,
//    "pixelsPerEm": 36, "padding": 6, "unitsPerEm": 2048, "ascent": .., "descent": .., "lineGap": ..,
//    "glyphs": [[codePoint, advance, x, y, w, h, xOffset, yOffset], ..],
//    "fallback": [advance, x, y, w, h, xOffset, yOffset],
//    "kerning": [[leftCodePoint, rightCodePoint, units], ..]}
// (xOffset, yOffset) is the top-left of the cell from the pen on the baseline, in pixels, y down.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tools {

class FontBaker {
public:
    struct Settings {
        float pixelsPerEm = 36;  // the distance field's resolution
        int padding = 6;         // how far the field reaches beyond the outline, in pixels
        int atlasWidth = 512;
    };

    FontBaker() = default;
    explicit FontBaker(const Settings& settings) : _settings(settings) {}

    void AddAscii();
    // Every character of `utf8`, remembered with where it was first seen (for the message
    // when the font lacks it). Control characters (line breaks) are skipped.
    void AddText(std::string_view utf8, const std::string& where);
    // Every string value of every .json file under `folder`; throws std::runtime_error
    // naming the file when one is not JSON.
    void AddTextTables(const std::string& folder);

    // Writes `outFolder`/<font name>.png and .json. Throws std::runtime_error, before writing
    // anything, when the font cannot be read, lacks one of the characters (the message names
    // it and where it is used) or the atlas cannot be written.
    void Bake(const std::string& fontFile, const std::string& outFolder) const;

    const std::map<std::uint32_t, std::string>& Characters() const { return _characters; }

private:
    Settings _settings;
    std::map<std::uint32_t, std::string> _characters;  // code point -> where first seen
};

}  // namespace tools
