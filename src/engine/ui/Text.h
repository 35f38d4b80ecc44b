#pragma once
// A text label: rich text (see RichText.h for the tags) laid out inside its UIRect.
// The runs are parsed once per SetText; Layout() places them for the renderer with the
// installed font metrics, and the preferred sizes measure them (speech bubbles size
// their background from these).
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::vector<TextRun>& Runs() const { return _runs; }

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0 ? size : 0; }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment a) { _alignment = a; }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool on) { _wordWrap = on; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float m) { _lineSpacing = m; }

    // Auto-size picks the largest font size in [min, max] whose layout fits the rectangle.
    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool on) { _autoSize = on; }
    float FontSizeMin() const { return _fontSizeMin; }
    float FontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeRange(float min, float max);
    // The size the label is drawn at: FontSize, or the auto-size result.
    float ResolvedFontSize() const;

    // Content size at FontSize: wrapped at maxWidth when word wrap is on and maxWidth > 0.
    Vec2 PreferredSize(float maxWidth = 0) const;
    float PreferredWidth() const { return PreferredSize().x; }
    // Height when wrapped at the rectangle's current width.
    float PreferredHeight() const;

    // The pieces inside the rectangle (its local coordinates: the pivot is the origin).
    TextLayout Layout() const;

    // The font metrics every label measures with; none restores the approximate ones.
    // The pointer is kept: the metrics must outlive their use.
    static void SetFontMetrics(const IFontMetrics* metrics);
    static const IFontMetrics& FontMetrics();

    // Graphic's fields, then _text, _fontSize, _alignment, _wordWrap, _lineSpacing,
    // _autoSize, _fontSizeMin, _fontSizeMax.
    void DescribeFields(FieldVisitor& f) override;
    // Parses a template-written text and brings the sizes into the setters' ranges.
    void Init() override;

private:
    TextLayout LayoutAt(float fontSize, const Rect& box) const;
    Rect Box() const;

    std::string _text;
    std::vector<TextRun> _runs;
    float _fontSize = 36.0f;
    Alignment _alignment = Alignment::UpperLeft;
    bool _wordWrap = true;
    float _lineSpacing = 1.0f;
    bool _autoSize = false;
    float _fontSizeMin = 10.0f;
    float _fontSizeMax = 72.0f;
};

}  // namespace engine
