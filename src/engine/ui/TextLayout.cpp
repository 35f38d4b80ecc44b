/*
 * Turns parsed runs into positioned pieces in three passes: the runs are cut into measured atoms,
 * the atoms are gathered into lines word by word, and each line is placed in the box. Lines hold
 * pointers into the atom vector, so that vector must not change until the pieces are built.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

enum class AtomKind { Glyphs, Space, Icon, Break };

// The smallest unit the line breaker moves, with its width already measured at the layout's font
// size. For an icon the text is the sprite name.
struct Atom {
    AtomKind kind;
    std::string text;
    Color color;
    float width = 0;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::vector<Atom> Atomize(const std::vector<TextRun>& runs, const TextLayoutSettings& s, const IFontMetrics& m) {
    std::vector<Atom> atoms;
    for (const TextRun& r : runs) {
        if (r.kind == TextRun::Kind::LineBreak) {
            atoms.push_back({AtomKind::Break, {}, s.color, 0});
        } else if (r.kind == TextRun::Kind::Icon) {
            // Icons keep their own colours; only the label's fade reaches them.
            atoms.push_back({AtomKind::Icon, r.value, Color(1, 1, 1, s.color.w), m.IconAdvance(r.value, s.fontSize)});
        } else {
            // A tagged colour replaces the label's RGB, but the alphas multiply: a run at 0.5 in a
            // label at 0.5 draws at 0.25, so fading the label also fades its tagged text.
            Color c = r.color ? Color(Vec3(*r.color), r.color->w * s.color.w) : s.color;
            const std::string& v = r.value;
            for (std::size_t i = 0; i < v.size();) {
                bool space = IsSpace(v[i]);
                // Cut wherever spaces and other characters meet, so a row of spaces stays one atom
                // and a word within a run is measured as a whole.
                std::size_t j = i;
                while (j < v.size() && IsSpace(v[j]) == space) ++j;
                std::string part = v.substr(i, j - i);
                float w = m.Advance(part, s.fontSize);
                atoms.push_back({space ? AtomKind::Space : AtomKind::Glyphs, std::move(part), c, w});
                i = j;
            }
        }
    }
    return atoms;
}

struct Line {
    std::vector<const Atom*> atoms;
    float width = 0;
};

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const TextLayoutSettings& s) {
    static const ApproximateFontMetrics approximate;
    const IFontMetrics& m = s.metrics ? *s.metrics : approximate;
    std::vector<Atom> atoms = Atomize(runs, s, m);
    float wrapWidth = s.wrap ? s.box.size.x : 0.0f;

    std::vector<Line> lines;
    // Empty text has no lines and zero height, while a single break already makes two lines.
    if (!atoms.empty()) lines.emplace_back();
    // Spaces wait here until a word follows on the same line. A break, a wrap or the end of the
    // text drops them, so trailing spaces do not shift centred or right-aligned lines. Spaces at
    // the start of the text or after a break are kept.
    std::vector<const Atom*> spaces;
    float spacesWidth = 0;
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.kind == AtomKind::Break) {
            spaces.clear();  // trailing spaces never count
            spacesWidth = 0;
            lines.emplace_back();
            ++i;
            continue;
        }
        if (a.kind == AtomKind::Space) {
            spaces.push_back(&a);
            spacesWidth += a.width;
            ++i;
            continue;
        }
        // A word: glyphs and icons up to the next space or break, across runs.
        std::size_t end = i;
        float wordWidth = 0;
        while (end < atoms.size() && (atoms[end].kind == AtomKind::Glyphs || atoms[end].kind == AtomKind::Icon))
            wordWidth += atoms[end++].width;
        // A line that is still empty takes the word however wide it is, so an overlong word gets
        // no blank line before it. With a box width of 100, a word of 60, a space of 5 and a word
        // of 50 need 115: the second word wraps and the space disappears.
        Line* line = &lines.back();
        // The small slack keeps a word that fits exactly from wrapping on rounding.
        if (!line->atoms.empty() && wrapWidth > 0 && line->width + spacesWidth + wordWidth > wrapWidth + 1e-3f) {
            lines.emplace_back();
            // Adding a line may have moved the vector's storage, so the address is taken again.
            line = &lines.back();
        } else {
            line->atoms.insert(line->atoms.end(), spaces.begin(), spaces.end());
            line->width += spacesWidth;
        }
        spaces.clear();
        spacesWidth = 0;
        for (; i < end; ++i) {
            line->atoms.push_back(&atoms[i]);
            line->width += atoms[i].width;
        }
    }

    TextLayout out;
    float lineHeight = m.LineHeight(s.fontSize) * s.lineSpacing;
    for (const Line& l : lines) {
        out.lineWidths.push_back(l.width);
        out.size.x = std::max(out.size.x, l.width);
    }
    out.size.y = lineHeight * static_cast<float>(lines.size());

    Vec2 align = AlignmentFactors(s.alignment);
    // The factor shares out the spare height: with a box of 100, text of 40 and a factor of 0.5,
    // the text starts 30 below the upper edge. For text taller than the box the spare height is
    // negative, and the text sticks out by the same shares.
    float top = s.box.Max().y - (s.box.size.y - out.size.y) * (1.0f - align.y);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = s.box.min.x + (s.box.size.x - l.width) * align.x;
        // Y points up and a piece's box starts at its lower edge, hence li + 1 for the first line.
        float y = top - lineHeight * static_cast<float>(li + 1);
        for (const Atom* a : l.atoms) {
            bool icon = a->kind == AtomKind::Icon;
            // The line check stops a piece from running on into the next line when the colour
            // stays the same; an icon also ends the stretch.
            TextPiece* last = out.pieces.empty() ? nullptr : &out.pieces.back();
            if (!icon && last && !last->icon && last->line == static_cast<int>(li) && last->color == a->color) {
                last->text += a->text;  // one piece per colour stretch of a line
                last->box.size.x += a->width;
            } else {
                out.pieces.push_back({icon, a->text, a->color, Rect{{x, y}, {a->width, lineHeight}}, static_cast<int>(li)});
            }
            x += a->width;
        }
    }
    return out;
}

}  // namespace engine
