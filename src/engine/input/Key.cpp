/*
 * Translates between Key values and their names through one table indexed by the enum value.
 * KeyFromName first strips the browser's prefixes, then tries the aliases, then searches the table
 * without regard to case.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
// The order must match the Key enum, since the value is the index: a key added there needs its
// name at the same place here.
const std::array<std::string_view, KeyCount>& Names() {
    static const std::array<std::string_view, KeyCount> names = {
        "Unknown",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "Space", "Enter", "Escape", "Tab", "Backspace",
        "Left", "Right", "Up", "Down",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    };
    return names;
}

// The casts matter because tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The text must be longer than the prefix, so a bare "Arrow" does not match and is not stripped to
// an empty name.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() > prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}
}  // namespace

std::string_view KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < KeyCount ? Names()[i] : Names()[0];
}

Key KeyFromName(std::string_view name) {
    if (name == " ") return Key::Space;
    // The browser's KeyboardEvent.code forms.
    if (name.size() == 4 && name.substr(0, 3) == "Key" && std::isupper(static_cast<unsigned char>(name[3])))
        name.remove_prefix(3);
    else if (name.size() == 6 && name.substr(0, 5) == "Digit")
        name.remove_prefix(5);
    else if (StartsWith(name, "Arrow"))
        name.remove_prefix(5);
    if (SameText(name, "Esc")) return Key::Escape;
    if (SameText(name, "Return")) return Key::Enter;
    const auto& names = Names();
    // "ArrowLeft" arrives here as "Left" and matches at index 42, the value of Key::Left. Index 0
    // is skipped, as the text "Unknown" ends in the same result below.
    for (std::size_t i = 1; i < KeyCount; ++i)
        if (SameText(names[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace engine
