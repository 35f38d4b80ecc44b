#pragma once
// UTF-8 text read one code point at a time (drawing, the font's glyph set) and written back
// (messages that name a character).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr std::uint32_t Replacement = 0xFFFD;

    // Decodes one code point from `s` at `i`, advancing it; malformed bytes read as U+FFFD.
    static std::uint32_t Next(std::string_view s, std::size_t& i);
    // The UTF-8 bytes of a code point (U+FFFD for one beyond U+10FFFF).
    static std::string Encode(std::uint32_t codePoint);
    // "U+0416 'Ж'": a character named for a message, its glyph shown when printable.
    static std::string Name(std::uint32_t codePoint);
};

}  // namespace engine
