#pragma once
// Which keys are held, and which went down or up during the current frame. A down and an up
// within one frame (a quick stroke, a scripted key) still report the press.
#include <array>
#include <string_view>

#include "engine/input/Key.h"

namespace engine {

class Keyboard {
public:
    // Repeated downs of a held key (auto-repeat) are not new presses.
    void Down(Key key);
    void Up(Key key);
    // Forgets this frame's presses and releases (held keys stay held).
    void EndFrame();
    // Lets go of every key (the window lost the focus).
    void ReleaseAll();

    bool IsHeld(Key key) const { return Get(_held, key); }
    bool WasPressed(Key key) const { return Get(_pressed, key); }
    bool WasReleased(Key key) const { return Get(_released, key); }
    bool IsHeld(std::string_view name) const { return IsHeld(KeyFromName(name)); }
    bool WasPressed(std::string_view name) const { return WasPressed(KeyFromName(name)); }
    bool WasReleased(std::string_view name) const { return WasReleased(KeyFromName(name)); }

private:
    using Flags = std::array<bool, KeyCount>;
    static bool Get(const Flags& f, Key k) { return k != Key::Unknown && k < Key::Count && f[static_cast<std::size_t>(k)]; }

    Flags _held{};
    Flags _pressed{};
    Flags _released{};
};

}  // namespace engine
