#include "render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace render {

struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font() : _atlas(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0) {}
Font::~Font() = default;

bool Font::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("{0}: cannot read the font file", path);
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadMemory(std::move(data), path);
}

bool Font::LoadMemory(std::vector<unsigned char> data, const std::string& name) {
    auto info = std::make_unique<Info>();
    int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info->font, data.data(), offset)) {
        engine::Log::Error("{0}: not a TrueType font", name);
        return false;
    }
    // The font info points into the bytes: keep them, then publish.
    _data = std::move(data);
    info->font.data = _data.data();
    _info = std::move(info);
    _emScale = stbtt_ScaleForMappingEmToPixels(&_info->font, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _emScale;
    _descent = static_cast<float>(-descent) * _emScale;
    _lineGap = static_cast<float>(gap) * _emScale;
    _glyphs.clear();
    std::fill(_atlas.begin(), _atlas.end(), 0);
    _penX = _penY = _rowHeight = 0;
    _dirtyRowBegin = 0;
    _dirtyRowEnd = AtlasSize;
    _fullWarned = false;
    return true;
}

std::uint32_t Font::NextCodePoint(std::string_view s, std::size_t& i) {
    constexpr std::uint32_t Replacement = 0xFFFD;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return Replacement;
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp <= 0x10FFFF ? cp : Replacement;
}

Font::Entry& Font::Find(std::uint32_t cp) const {
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) return it->second;
    Entry e;
    if (_info && cp >= 32) {
        e.glyph.index = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(cp));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&_info->font, e.glyph.index, &advance, &bearing);
        e.glyph.advance = static_cast<float>(advance) * _emScale;
    } else if (cp == '\t') {
        e.glyph.advance = 4 * Find(' ').glyph.advance;
    } else if (!_info && cp >= 32) {
        e.glyph.advance = 0.5f;  // no font: the approximate metrics' width
    }
    // Other control characters take no room and draw nothing.
    e.rasterised = !_info || cp < 32;
    return _glyphs.emplace(cp, e).first->second;
}

const Font::Glyph& Font::Metrics(std::uint32_t cp) const { return Find(cp).glyph; }

const Font::Glyph& Font::GetGlyph(std::uint32_t cp) {
    Entry& e = Find(cp);
    if (!e.rasterised) Rasterise(e);
    return e.glyph;
}

void Font::Rasterise(Entry& e) {
    e.rasterised = true;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&_info->font, SdfEm * _emScale, e.glyph.index, Padding, 128,
                                           128.0f / Padding, &w, &h, &xoff, &yoff);
    if (!sdf) return;  // a blank glyph
    if (_penX + w + 1 > AtlasSize) {
        _penX = 0;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (w + 1 > AtlasSize || _penY + h + 1 > AtlasSize) {
        if (!_fullWarned)
            engine::Log::Warning("The glyph atlas is full: further new characters are not drawn");
        _fullWarned = true;
        stbtt_FreeSDF(sdf, nullptr);
        return;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&_atlas[static_cast<std::size_t>(_penY + row) * AtlasSize + _penX], sdf + row * w,
                    static_cast<std::size_t>(w));
    stbtt_FreeSDF(sdf, nullptr);

    Glyph& g = e.glyph;
    g.visible = true;
    g.offset = {static_cast<float>(xoff) / SdfEm, -static_cast<float>(yoff + h) / SdfEm};
    g.size = {static_cast<float>(w) / SdfEm, static_cast<float>(h) / SdfEm};
    const float a = static_cast<float>(AtlasSize);
    g.uvTopLeft = {static_cast<float>(_penX) / a, static_cast<float>(_penY) / a};
    g.uvBottomRight = {static_cast<float>(_penX + w) / a, static_cast<float>(_penY + h) / a};

    if (_dirtyRowEnd <= _dirtyRowBegin) {
        _dirtyRowBegin = _penY;
        _dirtyRowEnd = _penY + h;
    } else {
        _dirtyRowBegin = std::min(_dirtyRowBegin, _penY);
        _dirtyRowEnd = std::max(_dirtyRowEnd, _penY + h);
    }
    _penX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
}

float Font::Kerning(int left, int right) const {
    if (!_info || left == 0 || right == 0) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->font, left, right)) * _emScale;
}

float Font::Advance(std::string_view utf8, float fontSize) const {
    float em = 0;
    int previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph& g = Find(NextCodePoint(utf8, i)).glyph;
        em += g.advance + Kerning(previous, g.index);
        previous = g.index;
    }
    return em * fontSize;
}

float Font::LineHeight(float fontSize) const { return (_ascent + _descent + _lineGap) * fontSize; }

}  // namespace render
