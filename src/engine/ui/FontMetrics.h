#pragma once
// How wide text is. The renderer installs the metrics of the loaded font (Text::
// SetFontMetrics); until then, and in headless runs, ApproximateFontMetrics keeps layout
// and preferred sizes plausible and deterministic.
#include <string_view>

namespace engine {

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // Advance of a UTF-8 string on one line, in the label's units.
    virtual float Advance(std::string_view utf8, float fontSize) const = 0;
    // Distance between two baselines at line spacing 1.
    virtual float LineHeight(float fontSize) const = 0;
    // Width of an inline icon (square, one em, unless the font says otherwise).
    virtual float IconAdvance(std::string_view sprite, float fontSize) const { return fontSize; }
};

// Every code point half an em wide, lines 1.2 em apart.
class ApproximateFontMetrics : public IFontMetrics {
public:
    float Advance(std::string_view utf8, float fontSize) const override {
        int codePoints = 0;
        for (unsigned char c : utf8) codePoints += (c & 0xC0) != 0x80;
        return static_cast<float>(codePoints) * 0.5f * fontSize;
    }
    float LineHeight(float fontSize) const override { return 1.2f * fontSize; }
};

}  // namespace engine
