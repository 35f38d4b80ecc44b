/*
 * Parses a cell's text as a float by first rewriting it into the form from_chars accepts, then
 * requiring that the whole text is consumed.
 */
#include "tools/balance/EntityConverter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tools {

bool EntityConverter::TryParseFloat(const std::string& str, float& value) {
    std::string text;
    text.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // "1 234,5" becomes "1234.5". A text with both separators, "1,234.5", becomes "1.234.5"
        // and is refused below, because from_chars stops before the second point.
        if (c == ',') {
            text += '.';
        } else if (c == ' ') {
            continue;
        } else if (c == '\xC2' && i + 1 < str.size() && str[i + 1] == '\xA0') {
            ++i;  // U+00A0 in UTF-8
        } else {
            text += c;
        }
    }
    auto isSpace = [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    // from_chars accepts a leading minus but no plus, so the plus is stepped over here.
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end || text[begin] == '+') return false;
    // Digits must lead (after a sign): from_chars would also take "inf" and "nan".
    const char lead = text[begin] == '-' && begin + 1 < end ? text[begin + 1] : text[begin];
    if (!(lead >= '0' && lead <= '9') && lead != '.') return false;
    double d = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, d, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + end) return false;
    // Checked while still a double: 1e39 is finite here but has no float value.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(d);
    return true;
}

}  // namespace tools
