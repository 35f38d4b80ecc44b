/*
 * Converts between UTF-8 bytes and code points. Next and Encode both answer bad input with U+FFFD
 * instead of an error, and Name builds its quoted glyph with Encode.
 */
#include "engine/ui/Utf8.h"

#include <cstdio>

namespace engine {

// The caller keeps i below s.size(): the lead byte is read before any bounds test.
std::uint32_t Utf8::Next(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return Replacement;
    // Drops the length bits of the lead byte. For D0 96, D0 leaves 0x10 and 96 adds 0x16, giving
    // 0x416.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call starts on it and a
        // good character after a cut one is still read.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return Replacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp <= 0x10FFFF ? cp : Replacement;
}

std::string Utf8::Encode(std::uint32_t cp) {
    if (cp > 0x10FFFF) cp = Replacement;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Utf8::Name(std::uint32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    // Control characters and the surrogates have nothing to show.
    bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && !(cp >= 0xD800 && cp < 0xE000);
    return printable ? std::string(code) + " '" + Encode(cp) + "'" : std::string(code);
}

}  // namespace engine
