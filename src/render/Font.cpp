/*
 * Turns baked font metrics and their atlas image into glyph and kerning tables, then answers
 * lookups and measurements from them. LoadFile checks the JSON, decodes the image to one byte per
 * pixel and builds the tables in a local Font, moving them into the members once every check has
 * passed. Each failure goes through Fail, which leaves approximate metrics behind, so measuring
 * works without a loaded font. Measuring decodes code points one by one, finds their glyphs with
 * GetGlyph and links neighbours through the glyph indices that key the kerning table.
 */
#include "render/Font.h"

#include <stb_image.h>

#include <nlohmann/json.hpp>

#include "engine/data/FileReader.h"
#include "engine/log/Log.h"
#include "engine/ui/Utf8.h"

namespace render {

namespace {

// Whole numbers of a row of the metrics, each checked.
bool Ints(const nlohmann::json& row, std::size_t count, int* out) {
    // The count must match exactly, and `out` needs room for that many. On failure the entries
    // before the bad one may already have been written.
    if (!row.is_array() || row.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!row[i].is_number_integer()) return false;
        out[i] = row[i].get<int>();
    }
    return true;
}

}  // namespace

// Returns false so that a caller can log, reset and leave in one statement. The values put back
// are the header's initial ones: 0.8 + 0.2 em of line, and a tab of 4 * 0.5 = 2 em to match
// GetGlyph's approximate width.
bool Font::Fail(const std::string& what) {
    engine::Log::Error(std::string_view(what));
    _loaded = false;
    _glyphs.clear();
    _kerning.clear();
    _fallback = _tab = Glyph{};
    _tab.advance = 4 * 0.5f;
    _atlas.clear();
    _atlasWidth = _atlasHeight = 0;
    _ascent = 0.8f;
    _descent = 0.2f;
    _lineGap = 0;
    return false;
}

bool Font::LoadFile(const std::string& path) {
    std::string text, why;
    if (!engine::FileReader::Read(path, text, why)) return Fail(path + ": cannot read the font's metrics");
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(path + ": the font's metrics are not JSON");
    auto number = [&](const char* name, float& out) {
        auto it = doc.find(name);
        if (it == doc.end() || !it->is_number()) return false;
        out = it->get<float>();
        return true;
    };
    float width = 0, height = 0, pixelsPerEm = 0, padding = 0, unitsPerEm = 0, ascent = 0, descent = 0, gap = 0;
    for (auto [name, out] : {std::pair{"width", &width}, {"height", &height}, {"pixelsPerEm", &pixelsPerEm},
                             {"padding", &padding}, {"unitsPerEm", &unitsPerEm}, {"ascent", &ascent},
                             {"descent", &descent}, {"lineGap", &gap}})
        if (!number(name, *out)) return Fail(path + ": the font's metrics lack the number \"" + name + "\"");
    // pixelsPerEm, padding and unitsPerEm are divisors further down, so zero must be refused here.
    if (width < 1 || height < 1 || width > 8192 || height > 8192 || pixelsPerEm <= 0 || padding <= 0 || unitsPerEm <= 0)
        return Fail(path + ": the font's atlas size, pixelsPerEm, padding or unitsPerEm is out of range");
    auto image = doc.find("image");
    // The image is a file beside the metrics, never a path elsewhere.
    if (image == doc.end() || !image->is_string() || image->get<std::string>().empty() ||
        image->get<std::string>().find_first_of("/\\") != std::string::npos || image->get<std::string>() == ".." ||
        image->get<std::string>() == ".")
        return Fail(path + ": the font's metrics lack the \"image\" file name");
    auto glyphs = doc.find("glyphs");
    auto fallback = doc.find("fallback");
    if (glyphs == doc.end() || !glyphs->is_array() || fallback == doc.end())
        return Fail(path + ": the font's metrics lack \"glyphs\" or \"fallback\"");

    const std::size_t slash = path.find_last_of('/');
    // The slash stays with the folder: "a/b/font.json" gives "a/b/" plus the image name, and a
    // path without a slash gives the name alone.
    const std::string imagePath = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + image->get<std::string>();
    std::string bytes;
    if (!engine::FileReader::Read(imagePath, bytes, why)) return Fail(imagePath + ": cannot read the font's atlas");
    int w = 0, h = 0, channels = 0;
    // The upper size limit keeps the cast to int in range. The final 1 asks for a single channel
    // whatever the file holds, so the buffer is exactly w * h bytes.
    unsigned char* pixels = bytes.size() > 8 && bytes.size() < (1u << 30)
                                ? stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        static_cast<int>(bytes.size()), &w, &h, &channels, 1)
                                : nullptr;
    if (!pixels) return Fail(imagePath + ": the font's atlas is not a PNG image");
    // Copied and freed at once, so the returns below have no decoder memory to release.
    std::vector<unsigned char> atlas(pixels, pixels + static_cast<std::size_t>(w) * h);
    stbi_image_free(pixels);
    // Cells are bounds-checked against the decoded size but divided by the stated one, so the two
    // have to agree.
    if (w != static_cast<int>(width) || h != static_cast<int>(height))
        return Fail(imagePath + ": the font's atlas is " + std::to_string(w) + "x" + std::to_string(h) + ", its metrics say " +
                    std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height)));

    // A row: advance (font units), then the cell x, y, w, h and its offset from the pen, in pixels.
    auto glyphOf = [&](const int* r, Glyph& g) {
        const int x = r[1], y = r[2], cw = r[3], ch = r[4];
        // A cell may touch the right or bottom edge of the atlas but not cross it. An empty cell
        // is valid and gives an invisible glyph that still advances the pen.
        if (x < 0 || y < 0 || cw < 0 || ch < 0 || x + cw > w || y + ch > h) return false;
        g.advance = static_cast<float>(r[0]) / unitsPerEm;
        g.visible = cw > 0 && ch > 0;
        // The row's vertical offset runs downwards from the baseline to the cell's top, while the
        // quad wants its bottom with y up. With an offset of -30, a height of 40 and 40 pixels per
        // em, the bottom is at -(-30 + 40) / 40 = -0.25 em.
        g.offset = {static_cast<float>(r[5]) / pixelsPerEm, -static_cast<float>(r[6] + ch) / pixelsPerEm};
        g.size = {static_cast<float>(cw) / pixelsPerEm, static_cast<float>(ch) / pixelsPerEm};
        g.uvTopLeft = {static_cast<float>(x) / width, static_cast<float>(y) / height};
        g.uvBottomRight = {static_cast<float>(x + cw) / width, static_cast<float>(y + ch) / height};
        return true;
    };
    Font loaded;
    int row[8];
    for (std::size_t i = 0; i < glyphs->size(); ++i) {
        Glyph g;
        // The first number is the code point and the other seven go to glyphOf. Control characters
        // are refused because GetGlyph answers for them without looking in the table.
        if (!Ints((*glyphs)[i], 8, row) || row[0] < 0x20 || row[0] > 0x10FFFF || !glyphOf(row + 1, g))
            return Fail(path + ": glyph " + std::to_string(i) + " of the font's metrics is broken or outside its atlas");
        // Counting from 1 leaves 0 to mean "no kerning", which is what the missing-glyph box and
        // the tab keep.
        g.index = static_cast<int>(i) + 1;
        loaded._glyphs[static_cast<std::uint32_t>(row[0])] = g;
    }
    if (!Ints(*fallback, 7, row) || !glyphOf(row, loaded._fallback))
        return Fail(path + ": the font's missing-glyph box is broken or outside its atlas");
    // Kerning is optional: without an array the table stays empty and Kerning returns 0.
    if (auto kerning = doc.find("kerning"); kerning != doc.end() && kerning->is_array()) {
        for (const nlohmann::json& pair : *kerning) {
            // A malformed row takes the same way out as an unknown glyph: `left` becomes end(),
            // then `right` does, and the pair is skipped.
            auto left = Ints(pair, 3, row) ? loaded._glyphs.find(static_cast<std::uint32_t>(row[0])) : loaded._glyphs.end();
            auto right = left != loaded._glyphs.end() ? loaded._glyphs.find(static_cast<std::uint32_t>(row[1])) : loaded._glyphs.end();
            if (right == loaded._glyphs.end()) continue;  // a pair of glyphs the atlas does not hold
            // The file names pairs by code point, but they are stored by glyph index, left in the
            // high 32 bits and right in the low ones.
            loaded._kerning[static_cast<std::uint64_t>(left->second.index) << 32 | static_cast<std::uint32_t>(right->second.index)] =
                static_cast<float>(row[2]) / unitsPerEm;
        }
    }

    _glyphs = std::move(loaded._glyphs);
    _kerning = std::move(loaded._kerning);
    _fallback = loaded._fallback;
    _atlas = std::move(atlas);
    _atlasWidth = w;
    _atlasHeight = h;
    _ascent = ascent / unitsPerEm;
    _descent = descent / unitsPerEm;
    _lineGap = gap / unitsPerEm;
    // Half of the distance range is spread over the padding. 36 pixels per em with a padding of 6
    // gives 0.5 * 36 / 6 = 3 units per em, so an outline of 0.05 em moves the edge by 0.15.
    _distancePerEm = 0.5f * pixelsPerEm / padding;
    _tab = Glyph{};
    // Needs the new glyphs in place, since GetGlyph takes the space from them.
    _tab.advance = 4 * GetGlyph(' ').advance;
    _warned.clear();
    _loaded = true;
    return true;
}

std::uint32_t Font::NextCodePoint(std::string_view s, std::size_t& i) { return engine::Utf8::Next(s, i); }

// The reference points into the font's own tables or at a static glyph, so do not keep one across
// LoadFile, which replaces the tables.
const Font::Glyph& Font::GetGlyph(std::uint32_t cp) const {
    static const Glyph blank{};
    static const Glyph approximate{false, {}, {}, {}, {}, 0.5f, 0};  // no font: the approximate metrics' width
    if (cp < 0x20) {
        // A tab is four spaces; other control characters take no room.
        return cp == '\t' ? _tab : blank;
    }
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) return it->second;
    if (!_loaded) return approximate;
    // insert reports true just the first time, so text measured again and again logs a missing
    // code point once.
    if (_warned.insert(cp).second)
        engine::Log::Warning("The font's atlas has no glyph for {0}: it draws as a box", engine::Utf8::Name(cp));
    return _fallback;
}

float Font::Kerning(int left, int right) const {
    if (left == 0 || right == 0 || _kerning.empty()) return 0;
    auto it = _kerning.find(static_cast<std::uint64_t>(left) << 32 | static_cast<std::uint32_t>(right));
    return it == _kerning.end() ? 0 : it->second;
}

float Font::Advance(std::string_view utf8, float fontSize) const {
    float em = 0;
    int previous = 0;
    // No increment here: NextCodePoint moves `i` past the bytes it read.
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph& g = GetGlyph(NextCodePoint(utf8, i));
        // Kerning goes by the previous glyph's index, 0 at the start. Advances of 0.6 and 0.5 em
        // with a kerning of -0.05 make 1.05 em, or 21 units at size 20.
        em += g.advance + Kerning(previous, g.index);
        previous = g.index;
    }
    return em * fontSize;
}

float Font::LineHeight(float fontSize) const { return (_ascent + _descent + _lineGap) * fontSize; }

}  // namespace render
