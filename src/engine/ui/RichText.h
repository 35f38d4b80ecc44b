#pragma once
// The tags the game's labels use, turned into runs the layout and the renderer walk:
//   <br> (also <br/>, <br />) and a newline character: a line break;
//   <sprite name=X>, <sprite name="X">, <sprite name='X'> (other attributes ignored):
//       an inline icon, X being a sprite name such as a currency ("Soft");
//   <color=#RRGGBB>, #RRGGBBAA, #RGB, #RGBA or a plain colour name ... </color>: tints the
//       text in between (nestable; an unmatched </color> is dropped).
// Tag names are case-insensitive. Any other tag, and anything malformed (a "<" never
// closed, a sprite without a name, a colour that does not parse), stays as literal text, so
// a stray "<" in a message still shows and an unsupported tag is visible rather than lost.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UITypes.h"

namespace engine {

struct TextRun {
    enum class Kind { Text = 0, Icon = 1, LineBreak = 2 };
    Kind kind = Kind::Text;
    std::string value;            // the text, or the sprite name of an icon
    std::optional<Color> color;   // from a colour tag; none: the label's colour

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Adjacent text of one colour comes out as one run.
    static std::vector<TextRun> Parse(std::string_view text);
    // "#51C445", "#51C445FF", "#5C4", "red"...; none if it does not parse.
    static std::optional<Color> ParseColor(std::string_view s);
    // The runs written back as plain text: icons as their name in brackets, breaks as "\n"
    // (what a state dump or a log line shows).
    static std::string PlainText(const std::vector<TextRun>& runs);
};

}  // namespace engine
