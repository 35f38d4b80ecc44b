/*
 * Parses label markup into a flat list of runs in one pass from left to right. Parse remembers
 * where the pending literal text starts, hands it to a Builder at each line break or possible tag,
 * and lets ApplyTag decide whether the tag counts. The Builder holds the stack of open colours and
 * stamps the innermost one on text as it arrives, so pending text must be flushed before a tag
 * changes that stack. PlainText flattens the runs again and drops their colours.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {

// The unsigned char cast is required: tolower is undefined for negative values, which UTF-8 bytes
// become where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one pair of matching quotes; a lone quote or a mismatched pair is returned unchanged.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of `name` among space-separated attributes (name=value, value maybe quoted).
std::optional<std::string_view> Attribute(std::string_view attrs, std::string_view name) {
    std::size_t i = 0;
    while (i < attrs.size()) {
        while (i < attrs.size() && attrs[i] == ' ') ++i;
        std::size_t eq = attrs.find('=', i);
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = Trim(attrs.substr(i, eq - i));
        std::size_t v = eq + 1;
        while (v < attrs.size() && attrs[v] == ' ') ++v;
        std::size_t end;
        if (v < attrs.size() && (attrs[v] == '"' || attrs[v] == '\'')) {
            // A quoted value runs to its own kind of quote, so it may contain spaces. If the quote
            // is never closed the whole lookup fails.
            end = attrs.find(attrs[v], v + 1);
            if (end == std::string_view::npos) return std::nullopt;
            ++end;
        } else {
            end = attrs.find(' ', v);
            if (end == std::string_view::npos) end = attrs.size();
        }
        if (Lower(key) == name) return Unquote(attrs.substr(v, end - v));
        // The end lies beyond the '=' just found, so each round advances and the loop terminates.
        i = end;
    }
    return std::nullopt;
}

class Builder {
public:
    void AddText(std::string_view s) {
        if (s.empty()) return;
        // With no colour tag open the run carries no colour, which is distinct from any explicit
        // one, white included.
        std::optional<Color> c = _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
        if (!_runs.empty() && _runs.back().kind == TextRun::Kind::Text && _runs.back().color == c)
            _runs.back().value += s;
        else
            _runs.push_back({TextRun::Kind::Text, std::string(s), c});
    }
    // Icons take no colour, even inside a colour tag, and they separate the text runs on either
    // side.
    void AddIcon(std::string_view name) { _runs.push_back({TextRun::Kind::Icon, std::string(name), std::nullopt}); }
    void AddBreak() { _runs.push_back({TextRun::Kind::LineBreak, {}, std::nullopt}); }
    void PushColor(const Color& c) { _colors.push_back(c); }
    bool PopColor() {
        if (_colors.empty()) return false;
        _colors.pop_back();
        return true;
    }
    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    std::vector<TextRun> _runs;
    std::vector<Color> _colors;
};

// Applies one tag (the text between '<' and '>'); false leaves it as literal text.
bool ApplyTag(std::string_view inner, Builder& b) {
    std::string_view t = Trim(inner);
    // The slash counts as part of the name, so "/color" and "br/" arrive whole, while "color=#5C4"
    // stops at the '='. For "br /" the slash ends up in the rest instead.
    std::size_t nameEnd = 0;
    while (nameEnd < t.size() && (std::isalpha(static_cast<unsigned char>(t[nameEnd])) || t[nameEnd] == '/')) ++nameEnd;
    std::string name = Lower(t.substr(0, nameEnd));
    std::string_view rest = Trim(t.substr(nameEnd));
    if (name == "br" || name == "br/") {
        if (!rest.empty() && rest != "/") return false;
        b.AddBreak();
        return true;
    }
    if (name == "sprite") {
        auto n = Attribute(rest, "name");
        if (!n || n->empty()) return false;
        b.AddIcon(*n);
        return true;
    }
    if (name == "color") {
        if (rest.empty() || rest.front() != '=') return false;
        auto c = RichText::ParseColor(Unquote(Trim(rest.substr(1))));
        if (!c) return false;
        b.PushColor(*c);
        return true;
    }
    if (name == "/color" && rest.empty()) {
        b.PopColor();  // a stray closing tag is harmless: drop it
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '#') {
        std::string_view h = s.substr(1);
        // This length check also bounds the writes into digits, which has room for eight.
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        int digits[8];
        for (std::size_t i = 0; i < h.size(); ++i)
            if ((digits[i] = HexDigit(h[i])) < 0) return std::nullopt;
        // Starting from 1 leaves alpha opaque when the text gives only three channels.
        Color c{1.0f};
        bool shortForm = h.size() <= 4;
        int channels = static_cast<int>(shortForm ? h.size() : h.size() / 2);
        for (int ch = 0; ch < channels; ++ch) {
            // Multiplying by 17 doubles the digit: in "#5C4" the 5 becomes 85, the same as "55".
            // In the long form "51" is 5 * 16 + 1 = 81.
            int v = shortForm ? digits[ch] * 17 : digits[2 * ch] * 16 + digits[2 * ch + 1];
            c[ch] = static_cast<float>(v) / 255.0f;
        }
        return c;
    }
    static const struct {
        const char* name;
        Color color;
    } named[] = {
        {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    std::string l = Lower(s);
    for (const auto& n : named)
        if (l == n.name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    Builder b;
    // The text from literalStart up to i is what has been scanned but not yet handed to the
    // builder.
    std::size_t i = 0, literalStart = 0;
    auto flush = [&](std::size_t end) {
        b.AddText(text.substr(literalStart, end - literalStart));
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            flush(i);
            if (c == '\n') b.AddBreak();  // "\r\n" is one break; a lone "\r" is dropped
            literalStart = ++i;
            continue;
        }
        if (c == '<') {
            std::size_t close = text.find('>', i + 1);
            std::size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the '>' rules this one out as a tag: in "a < b <br>" the first
            // stays literal and the second is still parsed.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                // Text before the tag goes out first; a refused tag then simply continues
                // the literal (runs of one colour merge again).
                flush(i);
                // Restarting at the '<' itself keeps a refused tag in the text: "a<b>c" goes out
                // as "a" and then "<b>c", which merge into one run.
                literalStart = i;
                if (ApplyTag(text.substr(i + 1, close - i - 1), b)) {
                    literalStart = i = close + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    // Sends the tail after the last tag or break. A colour still open here needs no closing tag;
    // it has tinted everything up to the end.
    flush(text.size());
    return b.Take();
}

std::string RichText::PlainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (r.kind == TextRun::Kind::Text)
            out += r.value;
        else if (r.kind == TextRun::Kind::Icon)
            out += "[" + r.value + "]";
        else
            out += '\n';
    }
    return out;
}

}  // namespace engine
