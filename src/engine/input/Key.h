#pragma once
// Keyboard keys by what is printed on them, independent of the window system. Front ends
// translate their own codes; scripts and tools use the names ("S", "Space", "Left", "F11").
#include <cstddef>
#include <string_view>

namespace engine {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

// "A", "0", "Space", "Left", "F11"...; "Unknown" for Unknown.
std::string_view KeyName(Key key);
// The key of a name, case-insensitive; also the browser's names ("KeyS", "Digit1",
// "ArrowLeft", " "). Unknown when there is none.
Key KeyFromName(std::string_view name);

}  // namespace engine
