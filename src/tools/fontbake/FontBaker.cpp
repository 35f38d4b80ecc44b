/*
 * Collects code points with the place each was first seen, then turns them into a distance-field
 * atlas and its metrics. The Add methods fill _characters, which Bake reads without changing, so
 * they have to run before it. Bake looks up a glyph per character, renders the cells, packs them
 * on shelves, copies their pixels into one image and builds the JSON text and the PNG in memory.
 * Only then does it touch the output folder. The faults it checks for are thrown as
 * std::runtime_error.
 */
#include "tools/fontbake/FontBaker.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/ui/Utf8.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// A text quoted in a message: its first few dozen bytes, cut at a character's start.
std::string Quote(std::string_view utf8) {
    constexpr std::size_t Most = 40;
    // A cut inside a character moves back to its first byte: with a three-byte character at bytes
    // 39 to 41, end goes from 40 to 39 and the quote holds 39 bytes.
    std::size_t end = std::min(utf8.size(), Most);
    while (end > 0 && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    std::string out(1, '"');
    out.append(utf8.substr(0, end));
    out.append(end < utf8.size() ? "...\"" : "\"");
    return out;
}

// Walks arrays and objects to any depth. Iterating an object yields its values, so keys are not
// collected; numbers, booleans and nulls are passed over.
void CollectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        out.push_back(j.get<std::string>());
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectStrings(item, out);
    }
}

// One atlas entry, filled in stages by Bake: first the code point and glyph, then the metrics and
// pixels, and the place in the atlas last.
struct Cell {
    std::uint32_t codePoint = 0;  // 0: the missing-glyph box
    int glyph = 0;                // the font's glyph index
    int advance = 0;              // font units
    // x and y are set by the packing; the other four come from the renderer and include the
    // padding. All are pixels, unlike advance.
    int x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0;
    std::vector<unsigned char> pixels;
};

// A grey PNG whose rows are each stored as the difference from the row above (the "up"
// filter: the distance field changes slowly downwards) in uncompressed deflate blocks. The
// page's data file is compressed as a whole on the way, and compressing the image twice
// would only lose: gzip of these bytes is a third smaller than of a deflated PNG.
std::string Png(const std::vector<unsigned char>& grey, int width, int height) {
    std::uint32_t table[256];
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // The bit-reversed CRC-32 polynomial, matching the right shifts here and in chunk.
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The length counts the body alone, while the checksum covers the type and the body.
    auto chunk = [&](const char* type, const std::string& body) {
        be32(png, static_cast<std::uint32_t>(body.size()));
        const std::string typed = std::string(type, 4) + body;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char b : typed) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
        png += typed;
        be32(png, crc ^ 0xFFFFFFFFu);
    };
    std::string header;
    be32(header, static_cast<std::uint32_t>(width));
    be32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits, grey, deflate, filtered rows, no interlace
    chunk("IHDR", header);

    std::string rows;
    // Each row takes one filter byte and then width pixels.
    rows.reserve(static_cast<std::size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        rows += '\x02';  // up
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            // The difference wraps modulo 256, which the reader's addition undoes: 10 below 250 is
            // stored as 16. The first row has nothing above it and is stored as it is.
            rows += static_cast<char>(grey[at] - (y > 0 ? grey[at - width] : 0));
        }
    }
    std::string z("\x78\x01", 2);
    // A stored block has a 16-bit length, so longer data is split: a 512 by 304 image gives 513 *
    // 304 = 155952 bytes, in blocks of 65535, 65535 and 24882.
    constexpr std::size_t Block = 65535;
    for (std::size_t at = 0; at < rows.size(); at += Block) {
        const std::size_t n = std::min(Block, rows.size() - at);
        z += static_cast<char>(at + n >= rows.size() ? 1 : 0);  // the last block says so
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        // The length is repeated with its bits inverted, low byte first, as the format demands.
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(rows, at, n);
    }
    // Adler-32 of the rows before they were cut into blocks. It closes the zlib stream high byte
    // first, unlike the block lengths.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    chunk("IDAT", z);
    chunk("IEND", "");
    return png;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Stream errors stick, so this one check also catches a failed open or write. Without the
    // flush, an error in the last buffered bytes would surface only in the destructor, unnoticed.
    if (!out.flush()) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

void FontBaker::AddAscii() {
    // emplace keeps an entry that is already there, so the place named in a message is the first
    // one added.
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) _characters.emplace(c, "the printable ASCII characters");
}

void FontBaker::AddText(std::string_view utf8, const std::string& where) {
    // The loop has no step of its own: Next moves i past the character it reads.
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = engine::Utf8::Next(utf8, i);
        if (cp < 0x20 || cp == 0x7F) continue;
        _characters.emplace(cp, where + " in " + Quote(utf8));
    }
}

void FontBaker::AddTextTables(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw std::runtime_error(folder + ": not a folder of text tables");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw std::runtime_error(folder + ": cannot be listed (" + ec.message() + ")");
    // Sorted, so a character's first place does not depend on the file system's order.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // With exceptions off, bad JSON comes back as a discarded value, so the error below can
        // name the file.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!in.good() && !in.eof()) throw std::runtime_error(file.string() + ": cannot be read");
        if (doc.is_discarded()) throw std::runtime_error(file.string() + ": not JSON");
        std::vector<std::string> texts;
        CollectStrings(doc, texts);
        for (const std::string& t : texts) AddText(t, file.string());
    }
}

void FontBaker::Bake(const std::string& fontFile, const std::string& outFolder) const {
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) throw std::runtime_error(fontFile + ": cannot read the font file");
    // font keeps a pointer into these bytes, so they must outlive its last use.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    // stb is given no length here, so a file too short for the 12-byte font header is kept from
    // it; -1 leads to the same error as an unknown format.
    const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font, data.data(), offset))
        throw std::runtime_error(fontFile + ": not a TrueType font");
    const std::string fontName = fs::path(fontFile).filename().string();

    // Every character must have its glyph: one the font lacks would draw as a box in the game.
    std::vector<Cell> cells;
    // Gathered over the whole set before throwing, so the message can give the first in code point
    // order and count the rest.
    std::vector<std::uint32_t> missing;
    for (const auto& [cp, where] : _characters) {
        int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
        if (glyph == 0) {
            missing.push_back(cp);
            continue;
        }
        Cell c;
        c.codePoint = cp;
        c.glyph = glyph;
        cells.push_back(std::move(c));
    }
    if (!missing.empty()) {
        std::string more = missing.size() > 1 ? " (and " + std::to_string(missing.size() - 1) + " more)" : "";
        throw std::runtime_error(fontName + " has no glyph for " + engine::Utf8::Name(missing[0]) + ", used in " +
                                 _characters.at(missing[0]) + more);
    }
    // Added after the check above, which rejects glyph 0 for real characters; from here on glyph 0
    // marks this one cell.
    cells.push_back(Cell{});  // the missing-glyph box, glyph 0

    const float unitScale = stbtt_ScaleForMappingEmToPixels(&font, 1.0f);
    // The scale for a one-pixel em is 1 / unitsPerEm, so its inverse gives the units back;
    // rounding removes the float error.
    const int unitsPerEm = static_cast<int>(std::lround(1.0f / unitScale));
    const float scale = _settings.pixelsPerEm * unitScale;
    const int pad = _settings.padding;
    for (Cell& c : cells) {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font, c.glyph, &c.advance, &bearing);
        // The outline gets 128 and each pixel of distance changes the value by 128 / pad. With a
        // padding of 6 that is about 21.3, so the field reaches 0 six pixels outside.
        unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, c.glyph, pad, 128, 128.0f / static_cast<float>(pad), &c.w,
                                               &c.h, &c.xOffset, &c.yOffset);
        if (!sdf) {
            // The cell stays in the list, because a blank still needs its advance in the metrics.
            c.w = c.h = c.xOffset = c.yOffset = 0;  // a blank, such as the space
            continue;
        }
        c.pixels.assign(sdf, sdf + static_cast<std::size_t>(c.w) * c.h);
        stbtt_FreeSDF(sdf, nullptr);
    }

    // Shelves of cells, tallest first; one empty pixel between cells keeps filtering apart.
    std::vector<Cell*> order;
    for (Cell& c : cells)
        if (c.w > 0) order.push_back(&c);
    // Equal heights keep their code point order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Cell* a, const Cell* b) { return a->h > b->h; });
    const int width = _settings.atlasWidth;
    int penX = 0, penY = 0, shelf = 0;
    for (Cell* c : order) {
        // Such a cell would not fit on a fresh shelf either, and its rows would spill into the
        // next ones when copied.
        if (c->w + 1 > width) throw std::runtime_error(fontName + ": a glyph is wider than the atlas");
        // The spare pixel counts too: at penX 480 in a 512 atlas, a cell 32 wide needs 513 and
        // starts a new shelf.
        if (penX + c->w + 1 > width) {
            penX = 0;
            penY += shelf + 1;
            shelf = 0;
        }
        c->x = penX;
        c->y = penY;
        penX += c->w + 1;
        shelf = std::max(shelf, c->h);
    }
    // Adds the empty row below the last shelf and rounds up to a multiple of 4: a single shelf of
    // 39 gives 40, one of 40 gives 44. With no cells to draw the height is still 4.
    const int height = std::max(4, (penY + shelf + 1 + 3) / 4 * 4);
    std::vector<unsigned char> atlas(static_cast<std::size_t>(width) * height, 0);
    for (const Cell* c : order)
        for (int row = 0; row < c->h; ++row)
            std::memcpy(&atlas[static_cast<std::size_t>(c->y + row) * width + c->x], &c->pixels[static_cast<std::size_t>(row) * c->w],
                        static_cast<std::size_t>(c->w));

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    const std::string stem = fs::path(fontFile).stem().string();
    nlohmann::json glyphs = nlohmann::json::array(), kerning = nlohmann::json::array();
    nlohmann::json fallback;
    for (const Cell& c : cells) {
        // Seven numbers for the fallback; the other glyphs get their code point in front, making
        // eight.
        nlohmann::json row = {c.advance, c.x, c.y, c.w, c.h, c.xOffset, c.yOffset};
        if (c.glyph == 0) {
            fallback = row;
        } else {
            row.insert(row.begin(), c.codePoint);
            glyphs.push_back(row);
        }
    }
    // Kerning depends on which glyph is on the left, so both orders of a pair are asked for, and a
    // glyph with itself. Pairs without an entry mean zero.
    for (const Cell& a : cells)
        for (const Cell& b : cells) {
            if (a.glyph == 0 || b.glyph == 0) continue;
            int k = stbtt_GetGlyphKernAdvance(&font, a.glyph, b.glyph);
            if (k != 0) kerning.push_back({a.codePoint, b.codePoint, k});
        }

    // One glyph or pair a line: the file stays readable and its changes small.
    std::string text = "{\n";
    // Ends with a comma each time, so something must follow; the kerning list, written last,
    // leaves its own out.
    auto member = [&](const char* name, const nlohmann::json& v) { text += "  \"" + std::string(name) + "\": " + v.dump() + ",\n"; };
    member("font", fontName);
    member("image", stem + ".png");
    member("width", width);
    member("height", height);
    member("pixelsPerEm", _settings.pixelsPerEm);
    member("padding", pad);
    member("unitsPerEm", unitsPerEm);
    member("ascent", ascent);
    // stb reports depth below the baseline as negative; the file holds it as a positive length.
    member("descent", -descent);
    member("lineGap", gap);
    member("fallback", fallback);
    auto list = [&](const char* name, const nlohmann::json& rows, bool last) {
        text += "  \"" + std::string(name) + "\": [";
        for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n    " : "\n    ") + rows[i].dump();
        text += rows.empty() ? "]" : "\n  ]";
        text += last ? "\n" : ",\n";
    };
    list("glyphs", glyphs, false);
    list("kerning", kerning, true);
    text += "}\n";

    const std::string image = Png(atlas, width, height);

    // Written beside, then renamed: a failed run leaves the last good atlas whole.
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    if (ec) throw std::runtime_error(outFolder + ": cannot be made (" + ec.message() + ")");
    const fs::path out(outFolder);
    // Both files are written in full before either is renamed, so a full disk stops the run while
    // the finished names are untouched.
    WriteFile(out / (stem + ".png.part"), image);
    WriteFile(out / (stem + ".json.part"), text);
    fs::rename(out / (stem + ".png.part"), out / (stem + ".png"), ec);
    // Skipped when the image could not be renamed, so the old metrics stay with the old image.
    if (!ec) fs::rename(out / (stem + ".json.part"), out / (stem + ".json"), ec);
    if (ec) throw std::runtime_error(outFolder + ": the atlas cannot be put in place (" + ec.message() + ")");
}

}  // namespace tools
