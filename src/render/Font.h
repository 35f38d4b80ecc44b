#pragma once
// A TrueType font: the metrics the interface lays text out with, and glyphs rasterised on
// first use into one signed-distance atlas (stb_truetype), so a single small atlas draws
// crisp text at every size, with an outline for free. No GL here: the renderer uploads the
// atlas when it changed.
//
//   Font font;
//   if (font.LoadFile("data/fonts/DejaVuSans-Bold.ttf")) engine::Text::SetFontMetrics(&font);
//
// Font sizes are em sizes in the label's units (pixels on a screen canvas). A code point
// the font lacks draws as the font's missing-glyph box; when the atlas is full, new glyphs
// draw as nothing (one warning) rather than evicting glyphs already in use this frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/FontMetrics.h"

namespace render {

using engine::Vec2;

class Font : public engine::IFontMetrics {
public:
    // Atlas cells are rasterised at this many pixels per em; the distance field reaches
    // Padding pixels beyond the outline, which bounds the widest outline (Padding / em).
    static constexpr int AtlasSize = 1024;
    static constexpr float SdfEm = 36.0f;
    static constexpr int Padding = 6;

    struct Glyph {
        bool visible = false;  // false for blanks (space) and glyphs the atlas has no room for
        Vec2 offset{0.0f};     // bottom-left of the quad from the pen on the baseline, in em
        Vec2 size{0.0f};       // quad size in em
        Vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};  // atlas coordinates of the cell
        float advance = 0;     // in em
        int index = 0;         // the font's glyph index (kerning)
    };

    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False, with one error line naming the file, when it cannot be read or is no font.
    bool LoadFile(const std::string& path);
    bool LoadMemory(std::vector<unsigned char> data, const std::string& name);
    bool IsLoaded() const { return _info != nullptr; }

    // engine::IFontMetrics.
    float Advance(std::string_view utf8, float fontSize) const override;
    float LineHeight(float fontSize) const override;

    // In em: above the baseline, below it (positive), between lines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }
    // Kerning between two glyph indices, in em.
    float Kerning(int leftIndex, int rightIndex) const;

    // The glyph of a code point, rasterised into the atlas on first use.
    const Glyph& GetGlyph(std::uint32_t codePoint);
    // Metrics only (no rasterising): what layout needs.
    const Glyph& Metrics(std::uint32_t codePoint) const;

    // The atlas: AtlasSize x AtlasSize bytes of distance (0.5 on the outline, 1 inside).
    const std::vector<unsigned char>& AtlasPixels() const { return _atlas; }
    // Rows changed since the last MarkUploaded (empty when none): first row, row count.
    bool AtlasDirty() const { return _dirtyRowEnd > _dirtyRowBegin; }
    int DirtyRowBegin() const { return _dirtyRowBegin; }
    int DirtyRowEnd() const { return _dirtyRowEnd; }
    void MarkUploaded() { _dirtyRowBegin = _dirtyRowEnd = 0; }
    // Distance-field units per em of outline: an outline of w em moves the edge by
    // w * DistancePerEm() (0.5 is the edge, 0 the far end of the padding).
    static constexpr float DistancePerEm() { return 0.5f * SdfEm / Padding; }

    // Decodes one code point from UTF-8 at `i`, advancing it; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodePoint(std::string_view s, std::size_t& i);

private:
    struct Info;
    struct Entry {
        Glyph glyph;
        bool rasterised = false;
    };
    Entry& Find(std::uint32_t codePoint) const;
    void Rasterise(Entry& e);

    std::vector<unsigned char> _data;
    std::unique_ptr<Info> _info;
    float _emScale = 0;  // font units to em
    float _ascent = 0.8f, _descent = 0.2f, _lineGap = 0;
    // Every glyph asked for; layout asks for metrics only, drawing rasterises.
    mutable std::unordered_map<std::uint32_t, Entry> _glyphs;
    std::vector<unsigned char> _atlas;
    int _penX = 0, _penY = 0, _rowHeight = 0;  // shelf packing
    int _dirtyRowBegin = 0, _dirtyRowEnd = 0;
    bool _fullWarned = false;
};

}  // namespace render
