/*
 * Appends single JSON values to the caller's string without clearing it. Plain ASCII and integers
 * are written directly, while other text and finite floats go through the JSON library to get its
 * exact output.
 */
#include "engine/data/JsonText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

void JsonText::String(std::string& out, std::string_view text) {
    // Looks through the whole text before appending, so the library can take over with nothing
    // half written; its dump brings its own quotes.
    for (unsigned char c : text) {
        if (c >= 0x80) {
            out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c <= 0x1F) {
                    const char code[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
                    out.append(code, sizeof code);
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void JsonText::Integer(std::string& out, long long value) {
    // The longest value, the lowest long long, takes 20 characters, so the conversion always fits.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

void JsonText::Float(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The library's own shortest-digits printer, so the digits are the very ones it writes.
    char buf[64];
    const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

}  // namespace engine
