/*
 * Turns key events into held flags plus press and release marks that last until EndFrame.
 */
#include "engine/input/Keyboard.h"

namespace engine {

void Keyboard::Down(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    auto i = static_cast<std::size_t>(key);
    if (!_held[i]) _pressed[i] = true;
    _held[i] = true;
}

void Keyboard::Up(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    auto i = static_cast<std::size_t>(key);
    // Only a held key reports a release, so a stray up leaves no mark.
    if (_held[i]) _released[i] = true;
    _held[i] = false;
}

void Keyboard::EndFrame() {
    _pressed.fill(false);
    _released.fill(false);
}

void Keyboard::ReleaseAll() {
    // Uses Up so that each held key also reports its release.
    for (std::size_t i = 1; i < KeyCount; ++i)
        if (_held[i]) Up(static_cast<Key>(i));
}

}  // namespace engine
