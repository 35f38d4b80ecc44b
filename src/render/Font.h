#pragma once
// The game's font as baked at build time (stackade-fontbake): the metrics the interface lays
// text out with, and one signed-distance atlas holding every glyph the game's texts use, so
// text is crisp at every size, with an outline for free. No GL here: the renderer uploads
// the atlas once it is loaded.
//
//   Font font;
//   if (font.LoadFile("build/fonts/DejaVuSans-Bold.json")) engine::Text::SetFontMetrics(&font);
//
// Font sizes are em sizes in the label's units (pixels on a screen canvas). A code point the
// atlas lacks draws as the font's missing-glyph box (and is named once in a warning).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/FontMetrics.h"

namespace render {

using engine::Vec2;

class Font : public engine::IFontMetrics {
public:
    struct Glyph {
        bool visible = false;  // false for blanks (space, control characters)
        Vec2 offset{0.0f};     // bottom-left of the quad from the pen on the baseline, in em
        Vec2 size{0.0f};       // quad size in em
        Vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};  // atlas coordinates of the cell
        float advance = 0;     // in em
        int index = 0;         // kerning key; 0 for none
    };

    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the baked metrics and the atlas image they name (beside them). False, with one
    // error line naming the file and what is wrong, when either is missing or broken; the
    // font is then unloaded (approximate metrics, no glyphs).
    bool LoadFile(const std::string& metricsPath);
    bool IsLoaded() const { return _loaded; }

    // engine::IFontMetrics.
    float Advance(std::string_view utf8, float fontSize) const override;
    float LineHeight(float fontSize) const override;

    // In em: above the baseline, below it (positive), between lines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }
    // Kerning between two glyphs' indices, in em.
    float Kerning(int leftIndex, int rightIndex) const;

    // The glyph of a code point: the missing-glyph box when the atlas has none.
    const Glyph& GetGlyph(std::uint32_t codePoint) const;
    // Whether the atlas holds the code point's own glyph.
    bool Has(std::uint32_t codePoint) const { return _glyphs.count(codePoint) > 0; }
    const Glyph& Fallback() const { return _fallback; }

    // The atlas: AtlasWidth() x AtlasHeight() bytes of distance, row by row from the top
    // (0.5 on the outline, 1 inside, 0 at the far end of the padding).
    const std::vector<unsigned char>& AtlasPixels() const { return _atlas; }
    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    // Distance-field units per em of outline: an outline of w em moves the edge by
    // w * DistancePerEm() (0.5 is the edge, 0 the far end of the padding).
    float DistancePerEm() const { return _distancePerEm; }

    // Decodes one code point from UTF-8 at `i`, advancing it; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodePoint(std::string_view s, std::size_t& i);

private:
    bool Fail(const std::string& what);

    bool _loaded = false;
    float _ascent = 0.8f, _descent = 0.2f, _lineGap = 0;
    float _distancePerEm = 0.5f * 36 / 6;
    std::unordered_map<std::uint32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, float> _kerning;  // (left << 32 | right) index -> em
    Glyph _fallback;
    Glyph _tab{false, {}, {}, {}, {}, 2.0f, 0};
    std::vector<unsigned char> _atlas;
    int _atlasWidth = 0, _atlasHeight = 0;
    mutable std::unordered_set<std::uint32_t> _warned;  // code points reported missing
};

}  // namespace render
