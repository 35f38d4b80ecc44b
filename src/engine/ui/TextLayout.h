#pragma once
// Lines of a parsed label, word-wrapped and aligned inside a box: the pieces the renderer
// draws, and the measures preferred sizes are made of. Lines break at spaces only; a word
// wider than the box overflows its line rather than being cut.
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"

namespace engine {

struct TextPiece {
    bool icon = false;
    std::string text;  // the glyphs, or the sprite name of an icon
    Color color{1.0f};
    Rect box;          // in the box's coordinates, Y up; height is one line
    int line = 0;
};

struct TextLayoutSettings {
    float fontSize = 36.0f;
    float lineSpacing = 1.0f;  // multiplier of the font's line height
    bool wrap = true;          // break lines to fit the box width (a box width of 0 never wraps)
    Rect box;                  // where the lines go
    Alignment alignment = Alignment::UpperLeft;
    Color color{1.0f};         // the label's colour; tagged runs replace its RGB
    const IFontMetrics* metrics = nullptr;  // none: the approximate metrics
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<float> lineWidths;
    Vec2 size{0.0f};  // widest line by the total line height

    int LineCount() const { return static_cast<int>(lineWidths.size()); }
    static TextLayout Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings);
};

}  // namespace engine
