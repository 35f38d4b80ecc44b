/*
 * Keeps a label's string and its parsed runs in step and turns them into placed pieces on request.
 * No layout is cached: Layout, ResolvedFontSize and the preferred sizes run LayoutAt afresh on the
 * current fields, rectangle and metrics, so the setters have nothing to invalidate. Layout draws
 * at ResolvedFontSize, while the preferred sizes use the plain font size even when auto-size is
 * on.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
const IFontMetrics*& InstalledMetrics() {
    static const IFontMetrics* m = nullptr;
    return m;
}
}  // namespace

void Text::SetFontMetrics(const IFontMetrics* metrics) { InstalledMetrics() = metrics; }

const IFontMetrics& Text::FontMetrics() {
    static const ApproximateFontMetrics approximate;
    const IFontMetrics* m = InstalledMetrics();
    return m ? *m : approximate;
}

void Text::DescribeFields(FieldVisitor& f) {
    Graphic::DescribeFields(f);
    f("_text", _text);
    f("_fontSize", _fontSize);
    f.Enum("_alignment", _alignment);
    f("_wordWrap", _wordWrap);
    f("_lineSpacing", _lineSpacing);
    f("_autoSize", _autoSize);
    f("_fontSizeMin", _fontSizeMin);
    f("_fontSizeMax", _fontSizeMax);
}

void Text::Init() {
    // A template writes _text directly, past SetText: the runs are still those of "".
    _runs = RichText::Parse(_text);
    SetFontSize(_fontSize);
    SetFontSizeRange(_fontSizeMin, _fontSizeMax);
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _runs = RichText::Parse(_text);
}

void Text::SetFontSizeRange(float min, float max) {
    // A reversed range collapses onto max instead of being swapped: (40, 20) gives 20 to 20.
    // Negative bounds become 0.
    _fontSizeMin = std::max(0.0f, std::min(min, max));
    _fontSizeMax = std::max(_fontSizeMin, max);
}

Rect Text::Box() const {
    UIRect* r = GetRect();
    return r ? r->LocalRect() : engine::Rect{};
}

TextLayout Text::LayoutAt(float fontSize, const engine::Rect& box) const {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.lineSpacing = _lineSpacing;
    s.wrap = _wordWrap;
    s.box = box;
    s.alignment = _alignment;
    s.color = GetColor();
    s.metrics = &FontMetrics();
    return TextLayout::Build(_runs, s);
}

float Text::ResolvedFontSize() const {
    if (!_autoSize) return _fontSize;
    engine::Rect box = Box();
    auto fits = [&](float size) {
        Vec2 used = LayoutAt(size, box).size;
        return used.x <= box.size.x + 1e-3f && used.y <= box.size.y + 1e-3f;
    };
    if (fits(_fontSizeMax)) return _fontSizeMax;
    if (!fits(_fontSizeMin)) return _fontSizeMin;  // too long even at the smallest: overflow
    // Wrapping makes "fits" step-shaped but still monotonic in the size: bisect.
    float lo = _fontSizeMin, hi = _fontSizeMax;
    // lo fits and hi does not throughout the loop, so returning lo never overflows the box. The
    // default range of 62 shrinks to about 0.03 in 11 steps; the cap of 16 bounds the layouts
    // built for wider ranges.
    for (int i = 0; i < 16 && hi - lo > 0.05f; ++i) {
        float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

Vec2 Text::PreferredSize(float maxWidth) const {
    // A box width of 0 turns wrapping off. The zero height only shifts the pieces, which are
    // dropped here, and leaves the size alone.
    return LayoutAt(_fontSize, engine::Rect{{0, 0}, {maxWidth > 0 ? maxWidth : 0.0f, 0}}).size;
}

float Text::PreferredHeight() const { return PreferredSize(Box().size.x).y; }

TextLayout Text::Layout() const { return LayoutAt(ResolvedFontSize(), Box()); }

}  // namespace engine
